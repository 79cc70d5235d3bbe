// The document road of the print service: a built PDF to an installed printer through the
// platform's print service, or to a file under the Documents folder for the pseudo printer.
#include "core/aktif_baski.h"
#include "core/gunluk_servisi.h"
#include "labels/baski_servisi.h"
#include "labels/rasterlestirici.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace nuvelo {

namespace {

platform::SayfaOlcusu olcuye(const QPageLayout& sayfa)
{
    const QSizeF boyut = sayfaBoyutuPt(sayfa);
    const QMarginsF kenar = sayfa.margins(QPageLayout::Point);
    return {boyut.width(), boyut.height(), kenar.left(), kenar.top(), kenar.right(), kenar.bottom()};
}

QPageLayout sayfaya(const platform::SayfaOlcusu& o)
{
    return sayfaBicimi(o.genislikPt, o.yukseklikPt, QMarginsF(o.solPt, o.ustPt, o.sagPt, o.altPt));
}

// A new file that no other save can have taken: a second save in the same millisecond, or a file
// left by an earlier run with the same clock value, gets a numbered name instead of replacing it.
bool yeniDosyayaYaz(const QString& klasor, const QByteArray& pdf, QString& yol)
{
    const QString kok = QStringLiteral("nuvelo_%1").arg(QDateTime::currentMSecsSinceEpoch());
    for (int sira = 1; sira < 1000; ++sira) {
        yol = QDir(klasor).filePath(sira == 1 ? kok + QStringLiteral(".pdf")
                                              : QStringLiteral("%1_%2.pdf").arg(kok).arg(sira));
        QFile dosya(yol);
        if (!dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (dosya.exists())
                continue;
            return false;
        }
        if (dosya.write(pdf) != pdf.size() || !dosya.flush()) {
            dosya.close();
            dosya.remove();
            return false;
        }
        dosya.close();
        return true;
    }
    return false;
}

} // namespace

QCoro::Task<bool> BaskiServisi::pdfBas(QString yazici, QPageLayout sayfa, Ayarlar ayarlar, PdfUretici uret,
                                       PdfBasSecenekleri secenekler)
{
    const AktifBaski sayac;
    co_return co_await pdfYonlendir(std::move(yazici), std::move(sayfa), std::move(ayarlar), std::move(uret),
                                    std::move(secenekler));
}

QCoro::Task<bool> BaskiServisi::pdfYonlendir(QString yazici, QPageLayout sayfa, Ayarlar ayarlar, PdfUretici uret,
                                             PdfBasSecenekleri secenekler)
{
    if (yazici == pdfYazicisi) {
        const QByteArray pdf = co_await uret(sayfa);
        co_return co_await pdfDosyayaKaydet(pdf);
    }

    const std::vector<KuruluYazici> yazicilar = co_await yazicilariListele();
    const bool kurulu = std::any_of(yazicilar.begin(), yazicilar.end(),
                                    [&](const KuruluYazici& y) { return y.ad == yazici; });
    if (!kurulu)
        co_return false;

    const bool yaziciAyarlari =
        secenekler.ozelKagit && !ayniSayfaBicimi(sayfa, belgeSayfasi()) && ayarlar.etiketSurucuAyari;

    const auto servis = belgeYazdirma_;
    const std::string ad = yazici.toStdString();
    const platform::SayfaOlcusu varsayilan = olcuye(varsayilanYazdirmaSayfasi());
    const platform::SayfaOlcusu secilen = co_await QtConcurrent::run(
        [servis, ad, varsayilan, yaziciAyarlari] { return servis->sayfaSec(ad, varsayilan, yaziciAyarlari); });
    const QPageLayout surucuSayfasi = sayfaya(secilen);

    if (secenekler.formatBildir)
        secenekler.formatBildir(surucuSayfasi);
    QByteArray pdf = co_await uret(surucuSayfasi);
    if (secenekler.netResimDpi) {
        const int dpi = *secenekler.netResimDpi;
        pdf = co_await QtConcurrent::run(
            [pdf, surucuSayfasi, dpi] { return pdfNetResmeCevir(pdf, surucuSayfasi, dpi); });
    }
    const std::string baytlar(pdf.constData(), std::size_t(pdf.size()));
    co_return co_await QtConcurrent::run([servis, ad, baytlar, secilen, yaziciAyarlari] {
        return servis->pdfYazdir(ad, "nuvelo", baytlar, secilen, yaziciAyarlari);
    });
}

QCoro::Task<bool> BaskiServisi::pdfDosyayaKaydet(QByteArray pdf)
{
    QString yol;
    try {
        const QString belgeler = belgelerKlasoruBul_ ? belgelerKlasoruBul_() : QString();
        if (belgeler.isEmpty())
            co_return false;
        const QString klasor = QDir(belgeler).filePath(QStringLiteral("Nuvelo/PDF Çıktıları"));
        if (!QDir().mkpath(klasor))
            co_return false;
        if (!yeniDosyayaYaz(klasor, pdf, yol))
            co_return false;
    } catch (const std::exception& e) {
        qDebug() << "[nuvelo] PDF kaydedilemedi:" << e.what();
        co_return false;
    }
    // The file is saved: that is the job's success. A missing viewer is the desktop's matter.
    try {
        if (dosyaAcici_)
            co_await dosyaAcici_(yol);
    } catch (const std::exception& e) {
        gunlukUyari(QStringLiteral("baski"), QStringLiteral("PDF kaydedildi ama açılamadı: ") + yol,
                    {.hata = QString::fromUtf8(e.what())});
    }
    co_return true;
}

} // namespace nuvelo
