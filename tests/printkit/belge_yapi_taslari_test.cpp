// Document building blocks: Turkish upper-casing, text widths, font choice, office identity and
// the test watermark checked in a real PDF with poppler's tools.
#include "ortak/test_yardimci.h"
#include "printkit/belge_yapi_taslari.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

using namespace nuvelo;

namespace {

// Checks the helpers that printed documents are built from, using the real fonts in the test data.
// The font directory has to be set before the catalogue is loaded, and the width, font choice and
// watermark tests each start from such a catalogue. Casing, widths, font choice and office
// identity are compared as plain values. The watermark is drawn into a PDF, which external tools
// then read back as text, as a font list and as pixels.
YaziTipiKatalogu katalog()
{
    yaziTipiDiziniAyarla(QDir(test::veriDizini()).filePath(QStringLiteral("fonts")));
    return yaziTipleriniYukle();
}

// Runs a tool to its end and returns its standard output. Failures are recorded with EXPECT
// because ASSERT cannot be used in a function that returns a value, so the caller goes on with
// whatever output there was.
QString calistir(const QString& program, const QStringList& argumanlar)
{
    QProcess surec;
    surec.start(program, argumanlar);
    EXPECT_TRUE(surec.waitForFinished(60'000)) << program.toStdString();
    EXPECT_EQ(surec.exitCode(), 0) << program.toStdString() << ": "
                                   << surec.readAllStandardError().toStdString();
    return QString::fromUtf8(surec.readAllStandardOutput());
}

} // namespace

TEST(TurkceBuyukHarf, NoktaliVeNoktasizIAyrilir)
{
    const struct
    {
        const char16_t* girdi;
        const char16_t* beklenen;
    } tablo[] = {
        {u"izmir ırmak", u"İZMİR IRMAK"},
        {u"şğüöç", u"ŞĞÜÖÇ"},
        {u"İstanbul Iğdır", u"İSTANBUL IĞDIR"},
        {u"kahramanmaraş 46", u"KAHRAMANMARAŞ 46"},
        {u"", u""},
    };
    for (const auto& s : tablo)
        EXPECT_EQ(turkceBuyukHarf(QString::fromUtf16(s.girdi)), QString::fromUtf16(s.beklenen));
}

TEST(MetinGenisligi, OlcumYaziTipiyleToplanirVePuntoylaOlceklenir)
{
    const YaziTipiKatalogu k = katalog();
    EXPECT_EQ(metinGenisligi(k, YaziTipi::siyah, QString(), 12), 0.0);
    // The width at size 1 serves as the unit, so size 14 must measure exactly 14 times as much.
    const double tek = metinGenisligi(k, YaziTipi::normal, QStringLiteral("İZMİR"), 1);
    EXPECT_GT(tek, 1.0);
    EXPECT_NEAR(metinGenisligi(k, YaziTipi::normal, QStringLiteral("İZMİR"), 14), 14 * tek, 1e-9);
    // Splitting the word between Z and M must not change the total, so the width is a plain sum
    // with no kerning across the split.
    EXPECT_NEAR(metinGenisligi(k, YaziTipi::normal, QStringLiteral("İZ"), 10) +
                    metinGenisligi(k, YaziTipi::normal, QStringLiteral("MİR"), 10),
                metinGenisligi(k, YaziTipi::normal, QStringLiteral("İZMİR"), 10), 1e-9);
    // Heavier cuts of a family are wider; another family measures differently.
    EXPECT_GT(metinGenisligi(k, YaziTipi::siyah, QStringLiteral("İZMİR"), 10),
              metinGenisligi(k, YaziTipi::normal, QStringLiteral("İZMİR"), 10));
    EXPECT_NE(metinGenisligi(belgeYaziTipiSec(k, QStringLiteral("lato")), YaziTipi::normal,
                             QStringLiteral("İZMİR"), 10),
              metinGenisligi(k, YaziTipi::normal, QStringLiteral("İZMİR"), 10));
}

TEST(BelgeYaziTipiSec, BilinmeyenAileVarsayilanaDoner)
{
    const YaziTipiKatalogu k = katalog();
    const YaziTipiKatalogu lato = belgeYaziTipiSec(k, QStringLiteral("lato"));
    EXPECT_EQ(lato.varsayilanKimlik(), QStringLiteral("lato"));
    EXPECT_TRUE(lato.ayniAileler(k));
    // The search starts from a catalogue whose default is lato, which shows that an unknown name
    // goes back to the built-in default and does not keep the current one.
    EXPECT_EQ(belgeYaziTipiSec(lato, QStringLiteral("yok-boyle-aile")).varsayilanKimlik(),
              QStringLiteral("barlow-kosul-italik"));
    const YaziTipiKatalogu ayni = belgeYaziTipiSec(lato, QStringLiteral("lato"));
    EXPECT_EQ(ayni.varsayilanKimlik(), QStringLiteral("lato"));
    EXPECT_TRUE(ayni.ayniAileler(lato));
}

TEST(SubeKimligi, LogoBayragiKapaliykenLogoYok)
{
    // These bytes are not pictures, so the test also shows that the logos are passed on without
    // being decoded.
    const Logolar yuklu{QByteArray("belge"), QByteArray("etiket")};
    Ayarlar ayarlar;
    // The surrounding spaces are deliberate: the expected values keep them, so the phone number is
    // not trimmed.
    ayarlar.subeTelefon = QStringLiteral("  0212 000 00 00 ");
    ayarlar.fisAltNotu = QStringLiteral("Teşekkür ederiz.");

    ayarlar.logoVar = false;
    EXPECT_EQ(subeKimligiOlustur(yuklu, ayarlar),
              (SubeKimligi{QStringLiteral("  0212 000 00 00 "), QStringLiteral("Teşekkür ederiz."),
                           std::nullopt, std::nullopt}));
    ayarlar.logoVar = true;
    EXPECT_EQ(subeKimligiOlustur(yuklu, ayarlar),
              (SubeKimligi{QStringLiteral("  0212 000 00 00 "), QStringLiteral("Teşekkür ederiz."),
                           QByteArray("belge"), QByteArray("etiket")}));
    // The flag is still on here, so the logos are absent only because none were loaded.
    const SubeKimligi logosuz = subeKimligiOlustur(Logolar{}, ayarlar);
    EXPECT_FALSE(logosuz.belgeLogosu);
    EXPECT_FALSE(logosuz.etiketLogosu);
}

TEST(DenemeFiligrani, PdfteGercekYaziOlarakVeEgikDurur)
{
    const YaziTipiKatalogu k = katalog();
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("filigran.pdf"));
    {
        // The inner block ends the painter and then the writer, which completes the PDF before the
        // tools open it.
        QPdfWriter yazici(yol);
        yazici.setResolution(300);
        yazici.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        QPainter boya(&yazici);
        boya.drawText(QPointF(10, 100), QStringLiteral("Fiş içeriği"));
        denemeFiligrani(k, 96).ciz(boya, QRectF(0, 0, yazici.width(), yazici.height()));
    }
    // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
    QFile::remove(QDir(test::ciktiDizini()).filePath("deneme_filigrani.pdf"));
    QFile::copy(yol, QDir(test::ciktiDizini()).filePath("deneme_filigrani.pdf"));

    // Text drawn as outlines or as a picture would not be found by pdftotext.
    EXPECT_TRUE(calistir("pdftotext", {"-raw", yol, "-"}).contains(QStringLiteral("DENEME")));
    EXPECT_TRUE(calistir("pdffonts", {yol}).contains(QStringLiteral("BarlowCondensed-ExtraBoldItalic")));

    // At 40 dpi a landscape A5 page is about 331 × 233 pixels. With -singlefile the name is
    // sayfa.pgm, without a page number.
    calistir("pdftoppm", {"-r", "40", "-gray", "-singlefile", yol, dizin.filePath("sayfa")});
    const QImage sayfa = QImage(dizin.filePath("sayfa.pgm")).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(sayfa.isNull());
    // Light grey only (#9E9E9E at 0.35 over white is about 221), never dark; rising to the right:
    // the inked dots of the left third sit lower than those of the right third.
    double solY = 0, sagY = 0;
    int sol = 0, sag = 0, koyu = 0;
    // The top quarter is skipped because the black receipt line sits there, about 28 mm down a 148
    // mm page, and would count as dark ink.
    for (int y = sayfa.height() / 4; y < sayfa.height(); ++y)
        for (int x = 0; x < sayfa.width(); ++x) {
            const int g = sayfa.constScanLine(y)[x];
            // Nearly white pixels are paper or faint edge smoothing.
            if (g > 245)
                continue;
            koyu += g < 190;
            if (x < sayfa.width() / 3) {
                solY += y;
                ++sol;
            }
            if (x > 2 * sayfa.width() / 3) {
                sagY += y;
                ++sag;
            }
        }
    // Enough ink on both sides makes the averages meaningful and rules out a division by zero
    // below.
    ASSERT_GT(sol, 20);
    ASSERT_GT(sag, 20);
    // Image rows count downwards, so a larger average means lower on the page. The margin of 5
    // pixels is about 3 mm at 40 dpi.
    EXPECT_GT(solY / sol, sagY / sag + 5);
    EXPECT_LT(koyu, 10);
}
