// Picture → logo pair processing and the paired writing of the two logo files.
#include "settings/logo_donusumu.h"
#include "core/dosya_hatasi.h"

#include "core/isci_gorevi.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace nuvelo {

namespace {

QByteArray pngYap(const QImage& resim)
{
    // The buffer writes straight into this array, so the encoded picture needs no copying out.
    QByteArray baytlar;
    QBuffer tampon(&baytlar);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter yazici(&tampon, "png");
    if (!yazici.write(resim))
        throw LogoBicimHatasi(okunamayanResimMesaji);
    return baytlar;
}

// The header only: format and size, without decoding a pixel.
QSize basliktanBoyut(const QByteArray& baytlar)
{
    // Reads from memory only. The reader looks at the header for canRead and size, so this stays
    // cheap for a huge picture.
    QBuffer tampon;
    tampon.setData(baytlar);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    if (!okuyucu.canRead())
        throw LogoBicimHatasi(okunamayanResimMesaji);
    const QSize boyut = okuyucu.size();
    // A format may not tell its size, which gives an invalid one. Zero sides are refused too,
    // because kutuyaSigdir divides by them.
    if (!boyut.isValid() || boyut.width() < 1 || boyut.height() < 1)
        throw LogoBicimHatasi(okunamayanResimMesaji);
    return boyut;
}

std::filesystem::path yolu(const QString& yol)
{
    // Passes the name as UTF-16, so that Turkish letters in a folder name do not go through a
    // narrow code page on Windows.
    return std::filesystem::path(yol.toStdU16String());
}

// Replaces `hedef` by `kaynak` in one step (rename over an existing file, which QFile::rename
// refuses).
void yerineKoy(const QString& kaynak, const QString& hedef)
{
    // The error_code overload does not throw, which lets the failure be reported as a logo file
    // error with the file's name.
    std::error_code hata;
    std::filesystem::rename(yolu(kaynak), yolu(hedef), hata);
    if (hata)
        throw LogoDosyasiHatasi(
            QStringLiteral("%1 kaydedilemedi (%2)")
                .arg(QFileInfo(hedef).fileName(), dosyaHataNedeni(hata, QFileDevice::RenameError)));
}

// A new file, the user's alone from the call that creates it (a twin an interrupted run left goes
// first: opened again it would keep its own mode).
void dosyaYaz(const QString& yol, const QByteArray& baytlar)
{
    QFile dosya(yol);
    // Builds the error at the moment of failure, because the reason is read from the file object's
    // current state.
    const auto hata = [&] {
        const QString neden = dosyaHataNedeni(dosya);
        return LogoDosyasiHatasi(QStringLiteral("%1 yazılamadı (%2)").arg(QFileInfo(yol).fileName(), neden));
    };
    if (dosya.exists())
        dosya.remove();
    // NewOnly refuses an existing file, so a leftover that could not be removed ends as an error
    // here instead of being overwritten.
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw hata();
    // A short write counts as a failure. The flush hands Qt's buffer to the system now, so that a
    // full disk is noticed before the file is renamed into place.
    if (dosya.write(baytlar) != baytlar.size() || !dosya.flush())
        throw hata();
    dosya.close();
    // Closing can fail as well, and QFile reports that only through error().
    if (dosya.error() != QFileDevice::NoError)
        throw hata();
}

// Tells three cases apart for geriKoy: no file before, a file with known contents, and a file that
// could not be read.
struct EskiDosya
{
    bool vardi = false;
    std::optional<QByteArray> baytlar; // none when it existed but could not be read
};

EskiDosya eskiDosyayiOku(const QString& yol)
{
    EskiDosya eski;
    QFile dosya(yol);
    if (!dosya.exists())
        return eski;
    eski.vardi = true;
    if (dosya.open(QIODevice::ReadOnly)) {
        QByteArray baytlar = dosya.readAll();
        // readAll returns what it got even after an error, so only error() tells whether the
        // contents are complete enough to put back.
        if (dosya.error() == QFileDevice::NoError)
            eski.baytlar = std::move(baytlar);
    }
    return eski;
}

// Undoes the first rename after the second failed, so that the document logo and the label logo
// stay from the same picture. Best effort: the error that made us come here is the one reported.
void geriKoy(const QString& yol, const EskiDosya& eski)
{
    // Runs while the caller is handling the failed rename, so an exception leaving here would
    // replace the one to be reported.
    try {
        if (!eski.vardi) {
            // There was no logo before, so the newly placed one is removed. If the old file
            // existed but was unreadable, neither branch runs and the new file stays.
            QFile::remove(yol);
        } else if (eski.baytlar) {
            // The old contents also go through a temporary name, so the final name does not hold a
            // half-written picture.
            const QString gecici = yol + QLatin1String(yeniDosyaEki);
            dosyaYaz(gecici, *eski.baytlar);
            yerineKoy(gecici, yol);
        }
    } catch (const std::exception& hata) {
        qDebug() << "[nuvelo] Eski logo geri konamadı:" << hata.what();
    }
}

} // namespace

QSize kutuyaSigdir(QSize boyut, QSize kutu)
{
    // The 1.0 keeps small pictures from being enlarged. 1000x500 in a 400x400 box gives min(1,
    // 0.4, 0.8) = 0.4 and so 400x200.
    const double olcek =
        std::min({1.0, double(kutu.width()) / boyut.width(), double(kutu.height()) / boyut.height()});
    // A very thin picture would round to nothing: 2000x1 in the same box scales by 0.2, and the
    // height 0.2 rounds to 0 and is raised to 1.
    return {std::max(1, int(std::lround(boyut.width() * olcek))),
            std::max(1, int(std::lround(boyut.height() * olcek)))};
}

QImage beyazaDuzlestir(const QImage& resim)
{
    // Opaque pictures (every camera JPEG) blend to themselves; the per-pixel pass is skipped.
    if (!resim.hasAlphaChannel())
        return resim.convertToFormat(QImage::Format_RGB32);
    // Not premultiplied, so the colour values are still the original ones the blend below expects.
    const QImage kaynak = resim.convertToFormat(QImage::Format_ARGB32);
    QImage sonuc(kaynak.size(), QImage::Format_RGB32);
    for (int y = 0; y < kaynak.height(); ++y) {
        const auto* giris = reinterpret_cast<const QRgb*>(kaynak.constScanLine(y));
        auto* cikis = reinterpret_cast<QRgb*>(sonuc.scanLine(y));
        for (int x = 0; x < kaynak.width(); ++x) {
            const QRgb p = giris[x];
            const int a = qAlpha(p);
            // Blends over white, with 127 added to round the division. Black at alpha 128 gives (0
            // + 32385 + 127) / 255 = 127; alpha 0 gives 255 and alpha 255 gives the colour itself.
            const auto karistir = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            cikis[x] = qRgb(karistir(qRed(p)), karistir(qGreen(p)), karistir(qBlue(p)));
        }
    }
    return sonuc;
}

QImage kutuyaSigdirResim(const QImage& resim, QSize kutu)
{
    const QSize yeni = kutuyaSigdir(resim.size(), kutu);
    if (yeni == resim.size())
        return resim;
    // Qt's smooth reduction averages every source pixel a target pixel covers (area weights).
    return resim.scaled(yeni, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage griyeCevir(const QImage& resim)
{
    const QImage kaynak = resim.convertToFormat(QImage::Format_RGB32);
    QImage gri(kaynak.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < kaynak.height(); ++y) {
        const auto* giris = reinterpret_cast<const QRgb*>(kaynak.constScanLine(y));
        // Fetched per row, because rows are padded to four bytes: a row 5 pixels wide takes 8
        // bytes here.
        uchar* cikis = gri.scanLine(y);
        for (int x = 0; x < kaynak.width(); ++x) {
            const QRgb p = giris[x];
            // The weights add up to 1, so white stays 255. Pure red gives 76.245, stored as 76.
            const long deger = std::lround(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p));
            cikis[x] = uchar(std::clamp(deger, 0L, 255L));
        }
    }
    return gri;
}

QImage floydSteinberg(const QImage& gri, int esik)
{
    const QImage kaynak = gri.convertToFormat(QImage::Format_Grayscale8);
    const int w = kaynak.width();
    const int h = kaynak.height();
    // Kept as doubles because the spread error pushes values below 0 or above 255 and comes in
    // fractions; bytes would lose both.
    std::vector<double> degerler(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            degerler[size_t(y) * w + x] = kaynak.constScanLine(y)[x];

    QImage sonuc(w, h, QImage::Format_Grayscale8);
    const auto ekle = [&](int x, int y, double miktar) {
        // Error pushed past the left, right or bottom edge is dropped. The row is never negative,
        // since only this row and the next receive any.
        if (x >= 0 && x < w && y < h)
            degerler[size_t(y) * w + x] += miktar;
    };
    for (int y = 0; y < h; ++y) {
        uchar* cikis = sonuc.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const double eski = degerler[size_t(y) * w + x];
            const double yeni = eski >= esik ? 255.0 : 0.0;
            cikis[x] = uchar(yeni);
            // With a threshold of 128, grey 100 becomes 0 and leaves 100 to share: 43.75 right,
            // 18.75 below left, 31.25 below and 6.25 below right. All four targets are visited
            // later, so the scan order must not change.
            const double fark = eski - yeni;
            ekle(x + 1, y, fark * 7 / 16);
            ekle(x - 1, y + 1, fark * 3 / 16);
            ekle(x, y + 1, fark * 5 / 16);
            ekle(x + 1, y + 1, fark * 1 / 16);
        }
    }
    return sonuc;
}

Logolar logoResimleriniHazirla(const QByteArray& baytlar)
{
    const QSize boyut = basliktanBoyut(baytlar);
    // Checked before decoding, since a small file can declare a huge picture. The product is
    // 64-bit because 50000 x 50000 already exceeds an int.
    if (qint64(boyut.width()) * boyut.height() > enFazlaLogoPikseli)
        throw LogoBicimHatasi(buyukResimMesaji);
    const std::optional<QImage> resim = resimCoz(baytlar);
    if (!resim)
        throw LogoBicimHatasi(okunamayanResimMesaji);

    // Done before scaling and greying, or the colours hidden under transparent pixels would show
    // up in both logos.
    const QImage beyazda = beyazaDuzlestir(*resim);
    const QImage belge = kutuyaSigdirResim(beyazda, belgeLogosuKutusu).convertToFormat(QImage::Format_RGB888);
    // Dithering comes last, because scaling afterwards would mix the black and white dots into
    // greys again. The label logo is reduced from the full picture, not from the document logo.
    const QImage etiket = floydSteinberg(griyeCevir(kutuyaSigdirResim(beyazda, etiketLogosuKutusu)));
    return {pngYap(belge), pngYap(etiket)};
}

void logoCiftiniYaz(const Logolar& logolar, const QString& klasor)
{
    if (!logolar.belgeLogosu || !logolar.etiketLogosu)
        throw LogoDosyasiHatasi(QStringLiteral("Logo çifti eksik"));
    const QDir dizin(klasor);
    const std::array<QString, 2> sonAdlar{dizin.filePath(QString::fromLatin1(belgeLogosuDosyasi)),
                                          dizin.filePath(QString::fromLatin1(etiketLogosuDosyasi))};
    const std::array<const QByteArray*, 2> icerikler{&*logolar.belgeLogosu, &*logolar.etiketLogosu};
    // The temporary files lie in the same folder as the final ones, so each rename stays on one
    // volume.
    const auto yeniAdi = [&](int i) { return sonAdlar[i] + QLatin1String(yeniDosyaEki); };
    const auto artiklariSil = [&] {
        for (int i = 0; i < 2; ++i)
            if (QFile::exists(yeniAdi(i)))
                QFile::remove(yeniAdi(i));
    };

    try {
        // Both files are complete before either final name is touched, so a failed write leaves
        // the old pair as it was.
        for (int i = 0; i < 2; ++i)
            dosyaYaz(yeniAdi(i), *icerikler[i]);
        // Has to be read before the next line, which replaces the file it comes from.
        const EskiDosya eskiBelge = eskiDosyayiOku(sonAdlar[0]);
        yerineKoy(yeniAdi(0), sonAdlar[0]);
        try {
            yerineKoy(yeniAdi(1), sonAdlar[1]);
        } catch (...) {
            geriKoy(sonAdlar[0], eskiBelge);
            throw;
        }
    } catch (...) {
        // Reached from a failed write as well as a failed rename, so either temporary file may or
        // may not exist.
        artiklariSil();
        throw;
    }
    artiklariSil();
}

QCoro::Task<Logolar> logoDosyalariniYaz(QByteArray baytlar, QString klasor)
{
    // Refused by byte count before any work is handed over.
    if (baytlar.size() > enFazlaLogoBayti)
        throw LogoBicimHatasi(buyukDosyaMesaji);
    Logolar cift;
    try {
        QCoro::Task<Logolar> gorev =
            isciyeYaptir([b = std::move(baytlar)] { return logoResimleriniHazirla(b); });
        cift = co_await gorev;
    } catch (const LogoBicimHatasi&) {
        throw;
    } catch (...) {
        // Any other failure during the conversion is shown to the user as an unreadable picture.
        throw LogoBicimHatasi(okunamayanResimMesaji);
    }
    // Outside the try, so that a failed write keeps its own file error and is not reported as an
    // unreadable picture.
    logoCiftiniYaz(cift, klasor);
    co_return cift;
}

QCoro::Task<> logoDosyalariniSil(QString klasor)
{
    const QDir dizin(klasor);
    // Failures are collected rather than thrown at once, so the second file is still deleted when
    // the first one cannot be. A file that does not exist counts as deleted.
    QStringList kalanlar;
    for (const char* ad : {belgeLogosuDosyasi, etiketLogosuDosyasi}) {
        QFile dosya(dizin.filePath(QString::fromLatin1(ad)));
        if (dosya.exists() && !dosya.remove())
            kalanlar << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(ad), dosyaHataNedeni(dosya));
    }
    if (!kalanlar.isEmpty())
        throw LogoDosyasiHatasi(kalanlar.join(QStringLiteral(", ")));
    // Nothing is awaited here; this statement makes the function a coroutine, so the error above
    // arrives when the task is awaited.
    co_return;
}

} // namespace nuvelo
