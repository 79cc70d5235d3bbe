// The font files and brand images the program carries: present in the data folder, intact, loadable
// by Qt, the right cut behind each name, and able to write Turkish.
#include "ortak/test_yardimci.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSvgRenderer>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>

namespace nuvelo::test {
namespace {

struct BeklenenFont
{
    const char* dosya;
    const char* aile; // family name Qt must report, the one the code asks for
    int agirlik;      // numeric weight of the cut
    bool italik;
};

// The label and document families (their three or four cuts) and the screens' face in the weights
// the screens use.
const BeklenenFont kFontlar[] = {
    {"BarlowCondensed-Italic.ttf", "Barlow Condensed", 400, true},
    {"BarlowCondensed-SemiBoldItalic.ttf", "Barlow Condensed", 600, true},
    {"BarlowCondensed-ExtraBoldItalic.ttf", "Barlow Condensed", 800, true},
    {"BarlowCondensed-Regular.ttf", "Barlow Condensed", 400, false},
    {"BarlowCondensed-SemiBold.ttf", "Barlow Condensed", 600, false},
    {"BarlowCondensed-ExtraBold.ttf", "Barlow Condensed", 800, false},
    {"BarlowSemiCondensed-Regular.ttf", "Barlow Semi Condensed", 400, false},
    {"BarlowSemiCondensed-SemiBold.ttf", "Barlow Semi Condensed", 600, false},
    {"BarlowSemiCondensed-ExtraBold.ttf", "Barlow Semi Condensed", 800, false},
    {"FiraSansCondensed-Regular.ttf", "Fira Sans Condensed", 400, false},
    {"FiraSansCondensed-SemiBold.ttf", "Fira Sans Condensed", 600, false},
    {"FiraSansCondensed-ExtraBold.ttf", "Fira Sans Condensed", 800, false},
    {"Arimo-Regular.ttf", "Arimo", 400, false},
    {"Arimo-Bold.ttf", "Arimo", 700, false},
    {"Carlito-Regular.ttf", "Carlito", 400, false},
    {"Carlito-Bold.ttf", "Carlito", 700, false},
    {"Carlito-BoldItalic.ttf", "Carlito", 700, true},
    {"Lato-Regular.ttf", "Lato", 400, false},
    {"Lato-Bold.ttf", "Lato", 700, false},
    {"Lato-Black.ttf", "Lato", 900, false},
    {"IBMPlexMono-Regular.ttf", "IBM Plex Mono", 400, false},
    {"IBMPlexMono-SemiBold.ttf", "IBM Plex Mono", 600, false},
    {"IBMPlexMono-Bold.ttf", "IBM Plex Mono", 700, false},
    {"PT_Serif-Web-Regular.ttf", "PT Serif", 400, false},
    {"PT_Serif-Web-Bold.ttf", "PT Serif", 700, false},
    {"PT_Sans-Narrow-Web-Regular.ttf", "PT Sans Narrow", 400, false},
    {"PT_Sans-Narrow-Web-Bold.ttf", "PT Sans Narrow", 700, false},
    {"Anton-Regular.ttf", "Anton", 400, false},
    {"BebasNeue-Regular.ttf", "Bebas Neue", 400, false},
    {"PlusJakartaSans-Regular.ttf", "Plus Jakarta Sans", 400, false},
    {"PlusJakartaSans-Medium.ttf", "Plus Jakarta Sans", 500, false},
    {"PlusJakartaSans-SemiBold.ttf", "Plus Jakarta Sans", 600, false},
    {"PlusJakartaSans-Bold.ttf", "Plus Jakarta Sans", 700, false},
    {"PlusJakartaSans-ExtraBold.ttf", "Plus Jakarta Sans", 800, false},
};

void PrintTo(const BeklenenFont& b, std::ostream* os)
{
    *os << b.dosya;
}

const QString kTurkceVeRakamlar = QStringLiteral("İıŞşĞğÜüÖöÇç0123456789");

QString fontDizini()
{
    return veriDizini() + QStringLiteral("/fonts");
}
QString markaDizini()
{
    return veriDizini() + QStringLiteral("/assets/marka");
}

QByteArray oku(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// fonts/SHA256SUMS: "<hex>  <relative path>" per line.
std::map<QString, QByteArray> toplamlariOku()
{
    std::map<QString, QByteArray> toplamlar;
    QFile f(fontDizini() + QStringLiteral("/SHA256SUMS"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return toplamlar;
    QTextStream akis(&f);
    while (!akis.atEnd()) {
        const QString satir = akis.readLine();
        const qsizetype ayrac = satir.indexOf(QStringLiteral("  "));
        if (ayrac > 0)
            toplamlar[satir.mid(ayrac + 2)] = satir.left(ayrac).toLatin1();
    }
    return toplamlar;
}

class FontDosyasi : public ::testing::TestWithParam<BeklenenFont>
{
};

TEST_P(FontDosyasi, YukleniyorDogruKesimVeTurkceHarflerVar)
{
    const BeklenenFont& b = GetParam();
    const QString yol = fontDizini() + QLatin1Char('/') + QLatin1String(b.dosya);
    const QByteArray veri = oku(yol);
    ASSERT_FALSE(veri.isEmpty()) << "okunamadı: " << qPrintable(yol);

    const int kimlik = QFontDatabase::addApplicationFontFromData(veri);
    ASSERT_NE(kimlik, -1) << b.dosya;
    const QStringList aileler = QFontDatabase::applicationFontFamilies(kimlik);
    EXPECT_TRUE(aileler.contains(QLatin1String(b.aile)))
        << b.dosya << " ailesi: " << qPrintable(aileler.join(QStringLiteral(", ")));
    QFontDatabase::removeApplicationFont(kimlik);

    const QRawFont font(veri, 12);
    ASSERT_TRUE(font.isValid()) << b.dosya;
    // QRawFont only tells bold from regular; the cut's own numbers are in its OS/2 table.
    const QByteArray os2 = font.fontTable("OS/2");
    ASSERT_GE(os2.size(), 64) << b.dosya;
    const auto u16 = [&os2](int konum) { return (quint8(os2[konum]) << 8) | quint8(os2[konum + 1]); };
    EXPECT_EQ(u16(4), b.agirlik) << b.dosya << " usWeightClass";
    EXPECT_EQ((u16(62) & 1) != 0, b.italik) << b.dosya << " fsSelection italik";
    for (const QChar c : kTurkceVeRakamlar)
        EXPECT_TRUE(font.supportsCharacter(c))
            << b.dosya << " '" << QString(c).toStdString() << "' harfini içermiyor";
}

INSTANTIATE_TEST_SUITE_P(Varliklar, FontDosyasi, ::testing::ValuesIn(kFontlar),
                         [](const ::testing::TestParamInfo<BeklenenFont>& i) {
                             std::string ad = i.param.dosya;
                             for (char& c : ad)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return ad;
                         });

// The copies in the data folder are byte for byte the committed, summed files, and nothing else
// sits among them unsummed.
TEST(FontKlasoru, DosyalarToplamlarlaUyusuyor)
{
    const auto toplamlar = toplamlariOku();
    ASSERT_FALSE(toplamlar.empty()) << "SHA256SUMS okunamadı";

    std::set<QString> beklenen;
    for (const auto& b : kFontlar)
        beklenen.insert(QLatin1String(b.dosya));
    for (const QString& ad : beklenen)
        EXPECT_TRUE(toplamlar.count(ad)) << qPrintable(ad) << " SHA256SUMS içinde yok";

    for (const auto& [ad, hex] : toplamlar) {
        const QByteArray veri = oku(fontDizini() + QLatin1Char('/') + ad);
        ASSERT_FALSE(veri.isEmpty()) << qPrintable(ad);
        EXPECT_EQ(QCryptographicHash::hash(veri, QCryptographicHash::Sha256).toHex().toStdString(),
                  hex.toStdString())
            << qPrintable(ad);
    }

    const QStringList ttfler = QDir(fontDizini()).entryList({QStringLiteral("*.ttf")}, QDir::Files);
    for (const QString& ad : ttfler)
        EXPECT_TRUE(toplamlar.count(ad)) << qPrintable(ad) << " toplamı olmayan yazı tipi";
}

// Every family's licence travels with its files.
TEST(FontKlasoru, HerAileninLisansiVar)
{
    const char* lisanslar[] = {"BarlowCondensed",   "BarlowSemiCondensed",
                               "FiraSansCondensed", "Arimo",
                               "Carlito",           "Lato",
                               "IBMPlexMono",       "PTSerif",
                               "PTSansNarrow",      "Anton",
                               "BebasNeue",         "PlusJakartaSans"};
    for (const char* aile : lisanslar) {
        const QByteArray metin =
            oku(fontDizini() + QStringLiteral("/LICENSES/") + QLatin1String(aile) + QStringLiteral(".txt"));
        EXPECT_TRUE(metin.contains("Open Font License")) << aile;
    }
}

struct BeklenenMarka
{
    const char* ad;    // without extension: .svg source and .png render
    double enBoyOrani; // width / height of the artwork
    int enAzYukseklik; // enough pixels for the largest on-screen size on a dense display
};

const BeklenenMarka kMarkalar[] = {
    {"nuvelo_logo", 1.0, 80},
    {"nuvelo_yazi", 348.0 / 88.0, 128},
    {"derava_logo", 356.0 / 100.0, 40},
};

void PrintTo(const BeklenenMarka& b, std::ostream* os)
{
    *os << b.ad;
}

// Mean absolute difference per channel (0..255) of two equally sized images.
double ortalamaFark(const QImage& a, const QImage& b)
{
    double toplam = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            toplam += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x])) +
                      std::abs(qBlue(p[x]) - qBlue(q[x])) + std::abs(qAlpha(p[x]) - qAlpha(q[x]));
    }
    return toplam / (4.0 * a.width() * a.height());
}

class MarkaResmi : public ::testing::TestWithParam<BeklenenMarka>
{
protected:
    // The SVGs letter their names in the screens' face; register it as the program does.
    static void SetUpTestSuite()
    {
        for (const auto& b : kFontlar)
            if (QLatin1String(b.aile) == QLatin1String("Plus Jakarta Sans"))
                QFontDatabase::addApplicationFont(fontDizini() + QLatin1Char('/') + QLatin1String(b.dosya));
    }
};

// The PNG decodes, has the artwork's proportions and a transparent surround, and is a fresh render
// of its SVG (an SVG edited without re-rendering would leave the screens showing the old picture).
TEST_P(MarkaResmi, PngCozuluyorVeSvgIleAyni)
{
    const BeklenenMarka& b = GetParam();
    const QString taban = markaDizini() + QLatin1Char('/') + QLatin1String(b.ad);
    const QImage png(taban + QStringLiteral(".png"));
    ASSERT_FALSE(png.isNull()) << b.ad << ".png çözülemedi";
    EXPECT_TRUE(png.hasAlphaChannel()) << b.ad;
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0) << b.ad << " köşesi saydam değil";
    EXPECT_GE(png.height(), b.enAzYukseklik) << b.ad;
    EXPECT_NEAR(double(png.width()) / png.height(), b.enBoyOrani, 0.02) << b.ad;

    QSvgRenderer svg(taban + QStringLiteral(".svg"));
    ASSERT_TRUE(svg.isValid()) << b.ad << ".svg";
    EXPECT_NEAR(svg.viewBoxF().width() / svg.viewBoxF().height(), b.enBoyOrani, 0.001) << b.ad;

    QImage cizim(png.size(), QImage::Format_ARGB32_Premultiplied);
    cizim.fill(Qt::transparent);
    {
        QPainter boya(&cizim);
        boya.setRenderHint(QPainter::Antialiasing);
        boya.setRenderHint(QPainter::TextAntialiasing);
        svg.render(&boya);
    }
    const QImage beklenen = png.convertToFormat(QImage::Format_ARGB32);
    cizim = cizim.convertToFormat(QImage::Format_ARGB32);
    cizim.save(ciktiDizini() + QStringLiteral("/marka_") + QLatin1String(b.ad) + QStringLiteral(".png"));
    // Anti-aliasing may differ a little between FreeType versions; a changed shape or colour does not.
    EXPECT_LT(ortalamaFark(cizim, beklenen), 1.5) << b.ad;
}

INSTANTIATE_TEST_SUITE_P(Varliklar, MarkaResmi, ::testing::ValuesIn(kMarkalar),
                         [](const ::testing::TestParamInfo<BeklenenMarka>& i) {
                             return std::string(i.param.ad);
                         });

} // namespace
} // namespace nuvelo::test
