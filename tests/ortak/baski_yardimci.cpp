/*
 * Gives the print tests a log of their own, a look inside PDF files and a print service that only
 * records. The log goes to a temporary folder chosen on first use, so yaziTipleriHazirla must run
 * before anything logs; the line readers then flush the log and filter today's file. PDF bytes are
 * put in a temporary file and handed to poppler's programs through programCiktisi. The fake
 * service answers from fields the test sets and keeps the last job for it to check.
 */
#include "ortak/baski_yardimci.h"

#include "core/gunluk_servisi.h"
#include "core/yazi_tipi_katalogu.h"
#include "ortak/test_yardimci.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace nuvelo::test {

const QString& gunlukKlasoruHazirla();

void yaziTipleriHazirla()
{
    gunlukKlasoruHazirla(); // before any test logs a line
    yaziTipiDiziniAyarla(veriDizini() + QStringLiteral("/fonts"));
    yaziTipleriniYukle();
}

const QString& gunlukKlasoruHazirla()
{
    static QTemporaryDir klasor;
    // A static initializer runs once, so the log is pointed at the folder on the first call only.
    // The folder is static too, because it is deleted when its object is destroyed and must
    // outlast the tests.
    static const bool ayarlandi = [] {
        gunlukVeriKlasoruAyarla(klasor.path());
        return true;
    }();
    Q_UNUSED(ayarlandi);
    static const QString yol = klasor.path();
    return yol;
}

QStringList gunlukSatirlari()
{
    // Lines still waiting in the service would be missing from the file, so they are written out
    // before it is read.
    GunlukServisi::ornek().hemenBosalt();
    QFile dosya(
        QDir(gunlukKlasoru(gunlukKlasoruHazirla())).filePath(gunlukDosyaAdi(QDateTime::currentDateTime())));
    if (!dosya.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(dosya.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList baskiSatirlari()
{
    return gunlukSatirlari().filter(QStringLiteral("[baski]"));
}

QStringList yeniBaskiSatirlari(qsizetype once)
{
    // With 5 lines counted beforehand, this answers from index 5 on, which is empty when nothing
    // was added.
    return baskiSatirlari().mid(once);
}

std::optional<QByteArray> programCiktisi(const QString& program, const QStringList& argumanlar,
                                         const QByteArray& girdi)
{
    QProcess p;
    p.start(program, argumanlar);
    if (!girdi.isEmpty())
        p.write(girdi);
    // Signals the end of input; a program that reads its standard input to the end would otherwise
    // wait until the time limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

namespace {
// The caller owns the file object because the file vanishes with it, and it must exist until the
// program has finished. The flush makes the bytes visible to that other process.
QString geciciPdf(const QByteArray& pdf, QTemporaryFile& dosya)
{
    dosya.setFileTemplate(QDir::temp().filePath(QStringLiteral("nuvelo_baski_XXXXXX.pdf")));
    dosya.open();
    dosya.write(pdf);
    dosya.flush();
    return dosya.fileName();
}
} // namespace

QString pdfMetni(const QByteArray& pdf)
{
    QTemporaryFile dosya;
    const auto cikti = programCiktisi(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-raw"), geciciPdf(pdf, dosya), QStringLiteral("-")});
    return cikti ? QString::fromUtf8(*cikti) : QString();
}

QString pdfBilgisi(const QByteArray& pdf)
{
    QTemporaryFile dosya;
    const auto cikti = programCiktisi(QStringLiteral("pdfinfo"), {geciciPdf(pdf, dosya)});
    return cikti ? QString::fromUtf8(*cikti) : QString();
}

QString pdfPngYap(const QByteArray& pdf, const QString& ad, int dpi)
{
    QTemporaryFile dosya;
    // Has no suffix, since pdftoppm adds .png to the name itself.
    const QString kok = QDir(ciktiDizini()).filePath(ad);
    programCiktisi(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                    QStringLiteral("-singlefile"), geciciPdf(pdf, dosya), kok});
    return kok + QStringLiteral(".png");
}

std::vector<platform::KuruluYazici> SahteBelgeYazdirma::yazicilariListele()
{
    if (listeHatasi)
        throw platform::BelgeYazdirmaHatasi("Yazdırma hizmetine ulaşılamadı.");
    return yazicilar;
}

platform::SayfaOlcusu SahteBelgeYazdirma::sayfaSec(const std::string&, const platform::SayfaOlcusu& istenen,
                                                   bool yaziciAyarlari)
{
    return yaziciAyarlari && surucuSayfasi ? *surucuSayfasi : istenen;
}

bool SahteBelgeYazdirma::pdfYazdir(const std::string& yazici, const std::string& isAdi,
                                   const std::string& pdf, const platform::SayfaOlcusu& sayfa,
                                   bool yaziciAyarlari, std::string* neden)
{
    // The job is recorded before the result is decided, so a test can also check one that was set
    // to fail.
    ++yazdirmaSayisi;
    sonYazici = yazici;
    sonIsAdi = isAdi;
    sonPdf = pdf;
    sonSayfa = sayfa;
    sonYaziciAyarlari = yaziciAyarlari;
    if (!yazdirmaSonucu && neden)
        *neden = basarisizlikNedeni;
    return yazdirmaSonucu;
}

} // namespace nuvelo::test
