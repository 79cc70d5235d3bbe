// The document road of the print service: a built PDF to an installed printer through the
// platform's print service, or to a file under the Documents folder for the pseudo printer.
#include "core/aktif_baski.h"
#include "core/belge_yazdirma_gunlugu.h"
#include "core/dosya_hatasi.h"
#include "core/gunluk_servisi.h"
#include "documents/belge_tasarimi.h"
#include "documents/fis_belgesi.h"
#include "documents/liste_belgesi.h"
#include "labels/scene/rasterlestirici.h"
#include "platform/ozel_klasor.h"
#include "print/baski_servisi.h"
#include "printkit/belge_yapi_taslari.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace nuvelo {

namespace {

platform::SayfaOlcusu olcuye(const QPageLayout& sayfa)
{
    const QSizeF boyut = sayfaBoyutuPt(sayfa);
    const QMarginsF kenar = sayfaKenarlariPt(sayfa);
    return {boyut.width(), boyut.height(), kenar.left(), kenar.top(), kenar.right(), kenar.bottom()};
}

QPageLayout sayfaya(const platform::SayfaOlcusu& o)
{
    return sayfaBicimi(o.genislikPt, o.yukseklikPt, QMarginsF(o.solPt, o.ustPt, o.sagPt, o.altPt));
}

// A new file that no other save can have taken: a second save in the same millisecond, or a file
// left by an earlier run with the same clock value, gets a numbered name instead of replacing it.
// Answers none when written, else the reason.
std::optional<QString> yeniDosyayaYaz(const QString& klasor, const QByteArray& pdf, QString& yol)
{
    const QString kok = QStringLiteral("nuvelo_%1").arg(QDateTime::currentMSecsSinceEpoch());
    for (int sira = 1; sira < 1000; ++sira) {
        yol = QDir(klasor).filePath(sira == 1 ? kok + QStringLiteral(".pdf")
                                              : QStringLiteral("%1_%2.pdf").arg(kok).arg(sira));
        QFile dosya(yol);
        // A receipt names customers: private from its creation, like the folder it is saved in.
        if (!dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
            const QString neden = dosyaHataNedeni(dosya);
            if (dosya.exists())
                continue;
            return neden;
        }
        if (dosya.write(pdf) != pdf.size() || !dosya.flush()) {
            const QString neden = dosyaHataNedeni(dosya);
            dosya.close();
            dosya.remove();
            return neden;
        }
        dosya.close();
        return std::nullopt;
    }
    return QStringLiteral("bu adla kaydedilecek yer kalmadı");
}

// The receipt is always A5 landscape, whatever page the print service lays it out on.
QCoro::Task<QByteArray> fisPdfYap(Gonderi gonderi, YaziTipiKatalogu katalog, SubeKimligi kimlik,
                                  BelgeTasarimi tasarim, int kopya)
{
    co_return fisPdfOlustur(gonderi, katalog, kimlik, tasarim, kopya).pdfYaz();
}

QCoro::Task<QByteArray> listePdfYap(TeslimListesi liste, YaziTipiKatalogu katalog, QString duzenleyen,
                                    SubeKimligi kimlik, QString sube, BelgeTasarimi tasarim,
                                    bool masrafGoster)
{
    co_return listePdfOlustur(liste, katalog, duzenleyen, kimlik, sube, tasarim, masrafGoster).pdfYaz();
}

} // namespace

QCoro::Task<std::optional<bool>> BaskiServisi::listeBas(TeslimListesi liste, Ayarlar ayarlar,
                                                        YaziTipiKatalogu katalog, QString sube)
{
    if (ayarlar.fisYazici.isEmpty())
        co_return std::nullopt;
    const SubeKimligi kimlik = subeKimligiOlustur(logolar_, ayarlar);
    const BelgeTasarimi tasarim = listeTasarimi(ayarlar);
    const bool masrafGoster = ayarlar.masrafModu != MasrafModu::kapali;
    const QString duzenleyen = ayarlar.duzenleyen;
    BelgePdfYapici uret = [liste, katalog, duzenleyen, kimlik, sube, tasarim, masrafGoster](QPageLayout) {
        return listePdfYap(liste, katalog, duzenleyen, kimlik, sube, tasarim, masrafGoster);
    };
    auto gorev = pdfBas(ayarlar.fisYazici, belgeSayfasi(), ayarlar, std::move(uret));
    co_return co_await gorev;
}

QCoro::Task<std::optional<bool>> BaskiServisi::fisBas(Gonderi gonderi, Ayarlar ayarlar,
                                                      YaziTipiKatalogu katalog)
{
    if (ayarlar.fisYazici.isEmpty())
        co_return std::nullopt;
    const SubeKimligi kimlik = subeKimligiOlustur(logolar_, ayarlar);
    const BelgeTasarimi tasarim =
        BelgeTasarimi::jsondanCoz(ayarlar.fisTasarimiJson, fisSablonKimlikleri()).value_or(BelgeTasarimi{});
    const int kopya = ayarlar.fisKopya;
    BelgePdfYapici uret = [gonderi, katalog, kimlik, tasarim, kopya](QPageLayout) {
        return fisPdfYap(gonderi, katalog, kimlik, tasarim, kopya);
    };
    auto gorev = pdfBas(ayarlar.fisYazici, belgeSayfasi(), ayarlar, std::move(uret));
    co_return co_await gorev;
}

QCoro::Task<bool> BaskiServisi::pdfBas(QString yazici, QPageLayout sayfa, Ayarlar ayarlar,
                                       BelgePdfYapici uret, PdfBasSecenekleri secenekler)
{
    const AktifBaski sayac;
    auto gorev = pdfYonlendir(std::move(yazici), std::move(sayfa), std::move(ayarlar), std::move(uret),
                              std::move(secenekler));
    co_return co_await gorev;
}

QCoro::Task<bool> BaskiServisi::pdfYonlendir(QString yazici, QPageLayout sayfa, Ayarlar ayarlar,
                                             BelgePdfYapici uret, PdfBasSecenekleri secenekler)
{
    if (yazici == pdfYazicisi) {
        auto yapim = uret(sayfa);
        const QByteArray pdf = co_await yapim;
        auto kayit = pdfDosyayaKaydet(pdf);
        co_return co_await kayit;
    }

    auto liste = yazicilariListele();
    const std::vector<KuruluYazici> yazicilar = co_await liste;
    const bool kurulu = std::any_of(yazicilar.begin(), yazicilar.end(),
                                    [&](const KuruluYazici& y) { return y.ad == yazici; });
    if (!kurulu)
        co_return false;

    const bool yaziciAyarlari =
        secenekler.ozelKagit && !ayniSayfaBicimi(sayfa, belgeSayfasi()) && ayarlar.etiketSurucuAyari;

    const auto servis = belgeYazdirma_;
    const std::string ad = yazici.toStdString();
    const platform::SayfaOlcusu varsayilan = olcuye(varsayilanYazdirmaSayfasi());
    auto secim = isciyeYaptir([servis, ad, varsayilan, yaziciAyarlari] {
        return servis->sayfaSec(ad, varsayilan, yaziciAyarlari);
    });
    const platform::SayfaOlcusu secilen = co_await secim;
    const QPageLayout surucuSayfasi = sayfaya(secilen);

    if (secenekler.formatBildir)
        secenekler.formatBildir(surucuSayfasi);
    auto yapim = uret(surucuSayfasi);
    QByteArray pdf = co_await yapim;
    if (secenekler.netResimDpi) {
        const int dpi = *secenekler.netResimDpi;
        auto cevirme =
            isciyeYaptir([pdf, surucuSayfasi, dpi] { return pdfNetResmeCevir(pdf, surucuSayfasi, dpi); });
        pdf = co_await cevirme;
    }
    const std::string baytlar(pdf.constData(), std::size_t(pdf.size()));
    auto yazdirma = isciyeYaptir([servis, ad, baytlar, secilen, yaziciAyarlari] {
        return pdfYazdirGunlukle(*servis, ad, "nuvelo", baytlar, secilen, yaziciAyarlari);
    });
    co_return co_await yazdirma;
}

QString BaskiServisi::pdfKlasoru() const
{
    const QString belgeler = belgelerKlasoruBul_ ? belgelerKlasoruBul_() : QString();
    return belgeler.isEmpty() ? QString() : QDir(belgeler).filePath(QStringLiteral("Nuvelo/PDF Çıktıları"));
}

QCoro::Task<bool> BaskiServisi::pdfDosyayaKaydet(QByteArray pdf)
{
    QString yol;
    std::optional<QString> neden;
    QString klasor;
    try {
        klasor = pdfKlasoru();
        if (klasor.isEmpty()) {
            neden = QStringLiteral("Belgeler klasörü bulunamadı");
        } else {
            if (!ozelKlasorHazirla(klasor))
                neden = dosyaHataNedeni(sonSistemKodu(), QFileDevice::OpenError);
            else
                neden = yeniDosyayaYaz(klasor, pdf, yol);
        }
    } catch (const std::exception& e) {
        neden = QString::fromUtf8(e.what());
    }
    // The job answers only false: its reason is in this line, for receipts and labels alike.
    if (neden) {
        gunlukHata(QStringLiteral("baski"), QStringLiteral("PDF kaydedilemedi: ") + klasor, {.hata = *neden});
        co_return false;
    }
    // The file is saved: that is the job's success. A missing viewer is the desktop's matter.
    try {
        if (dosyaAcici_) {
            auto acma = dosyaAcici_(yol);
            co_await acma;
        }
    } catch (const std::exception& e) {
        gunlukUyari(QStringLiteral("baski"), QStringLiteral("PDF kaydedildi ama açılamadı: ") + yol,
                    {.hata = QString::fromUtf8(e.what())});
    }
    co_return true;
}

} // namespace nuvelo
