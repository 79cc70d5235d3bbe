// The darkness steps and the diagnostic and calibration scenes: where the key items sit, that
// everything stays on the label, that texts fit their boxes, and what the printed label looks like.
#include "ortak/baski_yardimci.h"
#include "ortak/test_yardimci.h"

#include "labels/scene/etiket_pdf.h"
#include "labels/scene/kod128.h"
#include "print/test_etiketleri.h"

#include <QFile>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

using namespace nuvelo;

namespace {

// Absolute slack for positions in millimetres that are built from sums and products. It is far
// below one printer dot, about 0.125 mm at 203 dpi, so it hides rounding noise but not a shift
// that could be printed.
constexpr double tolerans = 1e-9;

// Returns copies, so the result may outlive the scene; several tests pass a temporary scene.
// Drawing order is kept, and the tests rely on it when they take the title with front() and the
// last information line with back().
std::vector<SahneYazisi> yazilar(const EtiketSahnesi& sahne)
{
    std::vector<SahneYazisi> sonuc;
    for (const SahneOgesi& oge : sahne.ogeler())
        if (const auto* y = std::get_if<SahneYazisi>(&oge))
            sonuc.push_back(*y);
    return sonuc;
}

// The same filter for any kind of item. T has to be one of the alternatives of SahneOgesi, or
// std::get_if does not compile. Order is kept here too, so an index such as cizgiler[2] means the
// third rule drawn.
template <typename T> std::vector<T> ogeler(const EtiketSahnesi& sahne)
{
    std::vector<T> sonuc;
    for (const SahneOgesi& oge : sahne.ogeler())
        if (const auto* o = std::get_if<T>(&oge))
            sonuc.push_back(*o);
    return sonuc;
}

// The result refers into liste, so the list must live as long as the reference is used; with a
// temporary list the value has to be read in the same expression. The first text with the prefix
// wins.
const SahneYazisi& yaziBul(const std::vector<SahneYazisi>& liste, const QString& basi)
{
    const auto it = std::find_if(liste.begin(), liste.end(),
                                 [&](const SahneYazisi& y) { return y.metin.startsWith(basi); });
    // Throwing makes a missing text fail the test with the wanted prefix in the message;
    // dereferencing end() would be undefined.
    if (it == liste.end())
        throw std::runtime_error(("yazı yok: " + basi).toStdString());
    return *it;
}

// The reference label of these tests: 104 × 101.6 mm, speed 1, darkness 50. The expected positions
// below hold for this size, while the dpi changes the dot sizes.
EtiketSahnesi standartTani(int dpi = 203, const QString& yazici = QStringLiteral("Zebra GK420d"))
{
    return taniEtiketiSahnesi(QStringLiteral("ZPL (Zebra)"), dpi, 1, 50, yazici, 104, 101.6);
}

// Each sample row, caption and information line measured in the family it names: it must fit its box.
void yazilarSigar(const EtiketSahnesi& sahne, const YaziTipiKatalogu& katalog)
{
    for (const SahneYazisi& y : yazilar(sahne)) {
        // The catalogue measures in points and the scene is in millimetres, so the box width is
        // multiplied by ptMm before the comparison.
        const double genislikPt =
            katalog.aileSec(y.yaziAilesi).metinGenisligiPt(y.yaziTipi, y.metin, y.punto);
        EXPECT_LE(genislikPt, y.genislik * ptMm) << y.metin.toStdString() << " " << y.punto << " pt";
        // A line needs 1.2 times its type size in height. A 24 pt text takes 28.8 pt, which is
        // 10.16 mm; the tolerance lets a box of exactly that height pass.
        EXPECT_GE(y.yukseklik + tolerans, y.punto * 1.2 / ptMm) << y.metin.toStdString();
    }
}

// Reduces an item to its bounding rectangle and holds it against the four edges of the label. The
// item's own text goes into the message, because a bare number would not tell which of the many
// items sticks out.
void etiketIcinde(const EtiketSahnesi& sahne)
{
    for (const SahneOgesi& oge : sahne.ogeler()) {
        EXPECT_FALSE(ogeBos(oge)) << metin(oge).toStdString();
        QRectF a;
        // A rule has a length and a thickness instead of a width and a height, and its direction
        // decides which of the two runs along x.
        if (const auto* c = std::get_if<SahneCizgisi>(&oge))
            a = c->yatay ? QRectF(c->x, c->y, c->uzunluk, c->kalinlik)
                         : QRectF(c->x, c->y, c->kalinlik, c->uzunluk);
        else
            a = std::visit(
                [](const auto& o) {
                    // The lambda is compiled for every alternative of the variant, rules included,
                    // so the fields may be named only where they exist. A kind without genislik
                    // yields an empty rectangle at the origin, which passes the edge checks.
                    if constexpr (requires { o.genislik; })
                        return QRectF(o.x, o.y, o.genislik, o.yukseklik);
                    else
                        return QRectF();
                },
                oge);
        EXPECT_GE(a.left(), -tolerans) << metin(oge).toStdString();
        EXPECT_GE(a.top(), -tolerans) << metin(oge).toStdString();
        // An item may end exactly on the edge; the tolerance keeps a rounding error in x + width
        // from failing it.
        EXPECT_LE(a.right(), sahne.genislikMm() + tolerans) << metin(oge).toStdString();
        EXPECT_LE(a.bottom(), sahne.yukseklikMm() + tolerans) << metin(oge).toStdString();
    }
}

// Gives the scene tests their fonts. The darkness tests further down are plain TESTs because they
// work on numbers alone.
class TaniEtiketi : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the bodies can call yaziTipleriniYukle()
    // without preparing the fonts themselves.
    static void SetUpTestSuite() { test::yaziTipleriHazirla(); }
};

} // namespace

// The middle step is the setting clamped to 30..70, and the others lie 15 and 30 to either side,
// which keeps the whole span of 60 within 0..100. A setting of 20 is treated as 30 and gives 0 to
// 60; 71 is treated as 70 and gives 40 to 100.
TEST(KoyulukBasamaklari, SinirlardaKirpilirAltmisAraligi)
{
    struct Satir
    {
        int koyuluk;
        std::array<int, 5> basamaklar;
    };
    const std::vector<Satir> tablo{
        {50, {20, 35, 50, 65, 80}},   {35, {5, 20, 35, 50, 65}},   {30, {0, 15, 30, 45, 60}},
        {20, {0, 15, 30, 45, 60}},    {0, {0, 15, 30, 45, 60}},    {-20, {0, 15, 30, 45, 60}},
        {70, {40, 55, 70, 85, 100}},  {90, {40, 55, 70, 85, 100}}, {100, {40, 55, 70, 85, 100}},
        {150, {40, 55, 70, 85, 100}}, {71, {40, 55, 70, 85, 100}}, {69, {39, 54, 69, 84, 99}},
    };
    for (const Satir& s : tablo)
        EXPECT_EQ(koyulukBasamaklari(s.koyuluk), s.basamaklar) << "koyuluk " << s.koyuluk;
    // Inside the range where nothing is clamped, the middle square stands for the printer's
    // present setting itself.
    for (int k = 30; k <= 70; ++k)
        EXPECT_EQ(koyulukBasamaklari(k)[2], k) << "koyuluk " << k;
}

// The letter belongs to the step nearest to koyuluk, with the steps laid around mevcut. For 42
// around 50 the distance is 7 to step 35 and 8 to step 50, so it is B. Steps are 15 apart, so a
// whole number cannot lie halfway between two of them.
TEST(KoyulukBasamaklari, EnYakinBasamaginHarfi)
{
    struct Satir
    {
        int koyuluk;
        int mevcut;
        char harf;
    };
    // In {60, 0} the steps are 0 to 60, so 60 is already the last one, E; in {40, 100} they are 40
    // to 100, so 40 is the first one, A. The letter therefore has no meaning without the setting
    // it was printed around.
    const std::vector<Satir> tablo{
        {65, 50, 'D'},  {42, 50, 'B'}, {58, 50, 'D'}, {20, 50, 'A'}, {80, 50, 'E'},   {0, 50, 'A'},
        {100, 50, 'E'}, {50, 50, 'C'}, {0, 0, 'A'},   {60, 0, 'E'},  {100, 100, 'E'}, {40, 100, 'A'},
    };
    for (const Satir& s : tablo)
        EXPECT_EQ(koyulukHarfi(s.koyuluk, s.mevcut), s.harf) << s.koyuluk << " / " << s.mevcut;
}

TEST_F(TaniEtiketi, AnaOgelerinYeriVeBoyu)
{
    const EtiketSahnesi sahne = standartTani();
    EXPECT_DOUBLE_EQ(sahne.genislikMm(), 104);
    EXPECT_DOUBLE_EQ(sahne.yukseklikMm(), 101.6);
    EXPECT_FALSE(sahne.deneme());

    const std::vector<SahneYazisi> y = yazilar(sahne);
    // The title is the first text drawn. The calibration label finds it by its wording and
    // shortens it, so its flags and width matter there as well.
    const SahneYazisi& baslik = y.front();
    EXPECT_EQ(baslik.metin, QStringLiteral("TANI ETİKETİ"));
    EXPECT_EQ(baslik.yaziTipi, YaziTipi::siyah);
    EXPECT_DOUBLE_EQ(baslik.x, 3.5);
    // What is left of 104 mm after a margin of 3.5 mm on both sides.
    EXPECT_DOUBLE_EQ(baslik.genislik, 97);
    EXPECT_NEAR(baslik.yukseklik, 3.81, tolerans);
    EXPECT_TRUE(baslik.tekSatir);
    EXPECT_FALSE(baslik.kirp);
    EXPECT_EQ(baslik.yaziAilesi, QStringLiteral("barlow-kosul-italik"));

    // Darkness row: five black squares, each followed by its letter and value.
    const std::vector<SahneKutusu> kutular = ogeler<SahneKutusu>(sahne);
    // A fatal check, since the loop below indexes the vector five times.
    ASSERT_EQ(kutular.size(), 5u);
    const QStringList harfler{"A 20", "B 35", "C 50", "D 65", "E 80"};
    for (int i = 0; i < 5; ++i) {
        // The five columns share the 97 mm between the margins, 19.4 mm apiece. The letter starts
        // 6.8 mm into its column, 0.8 mm after the 6 mm square, and its 12.4 mm box ends 0.2 mm
        // before the next column.
        EXPECT_NEAR(kutular[i].x, 3.5 + i * 19.4, tolerans);
        EXPECT_DOUBLE_EQ(kutular[i].y, 8.31);
        EXPECT_DOUBLE_EQ(kutular[i].genislik, 6);
        const SahneYazisi& h = yaziBul(y, harfler[i]);
        EXPECT_NEAR(h.x, 3.5 + i * 19.4 + 6.8, tolerans);
        EXPECT_DOUBLE_EQ(h.y, 9.405);
        EXPECT_NEAR(h.genislik, 12.4, tolerans);
        EXPECT_EQ(h.yaziTipi, YaziTipi::kalin);
    }

    // Five sample rows, each one line high, stacked from 16.31 mm.
    double satirY = 16.31;
    int satir = 0;
    for (const SahneYazisi& s : y) {
        if (s.metin != QStringLiteral("ĞÜŞİÖÇ ğüşıöç 0123"))
            continue;
        // The rows share one text and differ in size, so they are told apart by their order:
        // smallest first.
        const double z = std::array{6.0, 8.0, 10.0, 14.0, 24.0}[satir++];
        EXPECT_DOUBLE_EQ(s.punto, z);
        EXPECT_NEAR(s.y, satirY, tolerans);
        EXPECT_NEAR(s.yukseklik, z * 1.2 * 25.4 / 72, tolerans);
        satirY += s.yukseklik;
    }
    // Guards the loop above, which would pass without checking anything if no text matched the
    // sample.
    EXPECT_EQ(satir, 5);

    // Barcodes at 2, 3 and 4 dots of 203 dpi, 10.20 mm high, quiet zone of ten modules.
    const double d = 25.4 / 203;
    // The module count comes from the encoder, so the expected width follows the encoding: n
    // modules times dots times dot size, without the quiet zones.
    const int n = kod128Kodla(QStringLiteral("TK0123456")).modulSayisi;
    const std::vector<SahneBarkodu> barkodlar = ogeler<SahneBarkodu>(sahne);
    ASSERT_EQ(barkodlar.size(), 3u);
    const std::array<int, 3> noktalar{2, 3, 4};
    // The sample rows end at 42.56 mm and a gap of 2 mm follows. The added 2.117 mm is the height
    // of a 5 pt caption line (5 × 1.2 × 25.4 / 72), because the caption stands above its barcode.
    double barkodY = 44.556666666666665 + 2.1166666666666663;
    for (int i = 0; i < 3; ++i) {
        const SahneBarkodu& b = barkodlar[i];
        EXPECT_NEAR(b.modulMm, noktalar[i] * d, tolerans);
        // Ten modules of quiet zone begin at the label's left edge, not at the 3.5 mm margin. With
        // modules of 2 dots the bars start at 20 dots, about 2.5 mm.
        EXPECT_NEAR(b.x, 10 * noktalar[i] * d, tolerans);
        EXPECT_NEAR(b.solBosluk, b.x, tolerans);
        EXPECT_NEAR(b.genislik, n * noktalar[i] * d, tolerans);
        EXPECT_NEAR(b.yukseklik, 10.204444444444444, 1e-9);
        EXPECT_NEAR(b.y, barkodY, 1e-9);
        EXPECT_EQ(b.veri, QStringLiteral("TK0123456"));
        EXPECT_FALSE(b.yaziGoster);
        // From one barcode to the next: the bars, a gap of 1.5 mm, then the next caption line.
        barkodY += b.yukseklik + 1.5 + 2.1166666666666663;
    }
    // The real module widths after rounding to whole dots. The captions below keep the nominal
    // width and name the dot count beside it.
    EXPECT_NEAR(barkodlar[0].modulMm, 0.2502, 5e-5);
    EXPECT_NEAR(barkodlar[1].modulMm, 0.3754, 5e-5);
    EXPECT_NEAR(barkodlar[2].modulMm, 0.5005, 5e-5);
    EXPECT_EQ(yaziBul(y, "0,25 mm").metin, QStringLiteral("0,25 mm · 2 nokta · TK0123456"));
    EXPECT_EQ(yaziBul(y, "0,375 mm").metin, QStringLiteral("0,375 mm · 3 nokta · TK0123456"));
    EXPECT_EQ(yaziBul(y, "0,5 mm").metin, QStringLiteral("0,5 mm · 4 nokta · TK0123456"));

    // Rules of one and two dots.
    const std::vector<SahneCizgisi> cizgiler = ogeler<SahneCizgisi>(sahne);
    // Two horizontal rules come first, then two vertical ones; in both pairs the first is one dot
    // thick and the second two. The indices below depend on this order.
    ASSERT_EQ(cizgiler.size(), 4u);
    EXPECT_TRUE(cizgiler[0].yatay);
    EXPECT_DOUBLE_EQ(cizgiler[0].x, 25.5);
    // The first rule ends at 25.5 + 22 = 47.5 mm, so 2 mm stay free between the two horizontal
    // rules.
    EXPECT_DOUBLE_EQ(cizgiler[1].x, 49.5);
    EXPECT_DOUBLE_EQ(cizgiler[0].uzunluk, 22);
    EXPECT_NEAR(cizgiler[1].y - cizgiler[0].y, 2, tolerans);
    EXPECT_NEAR(cizgiler[0].kalinlik, d, tolerans);
    EXPECT_NEAR(cizgiler[1].kalinlik, 2 * d, tolerans);
    EXPECT_FALSE(cizgiler[2].yatay);
    EXPECT_DOUBLE_EQ(cizgiler[2].x, 75.5);
    EXPECT_DOUBLE_EQ(cizgiler[3].x, 79.5);
    EXPECT_DOUBLE_EQ(cizgiler[2].uzunluk, 5);
    EXPECT_NEAR(cizgiler[3].kalinlik, 2 * d, tolerans);

    const SahneYazisi& son = y.back();
    EXPECT_EQ(son.metin, QStringLiteral("Dil: ZPL (Zebra) · 203 dpi · Koyuluk: 50 · Hız: 1"));
    // The information line has the flags the other way round from the title: it may be clipped and
    // is not marked as a single line.
    EXPECT_TRUE(son.kirp);
    EXPECT_FALSE(son.tekSatir);
    EXPECT_NEAR(son.y + son.yukseklik, 101.6 - 3.5, 1e-9); // the last line ends on the bottom margin
    EXPECT_EQ(y[y.size() - 2].metin, QStringLiteral("Yazıcı: Zebra GK420d"));
    // The last text is also the last item of the whole scene, so nothing is drawn after the
    // information lines.
    EXPECT_EQ(std::get<SahneYazisi>(sahne.ogeler().back()).metin, son.metin); // drawing order kept
}

// The dot count is the nominal width divided by the dot size, rounded to the nearest whole dot. A
// dot at 300 dpi is 0.0847 mm, so 0.375 mm is 4.43 dots and becomes 4. A name of blanks is printed
// as a dash.
TEST_F(TaniEtiketi, UcYuzDpiModulNoktalariVeBosAdlar)
{
    const std::vector<SahneYazisi> y = yazilar(standartTani(300, QStringLiteral("   ")));
    EXPECT_EQ(yaziBul(y, "0,25 mm").metin, QStringLiteral("0,25 mm · 3 nokta · TK0123456"));
    EXPECT_EQ(yaziBul(y, "0,375 mm").metin, QStringLiteral("0,375 mm · 4 nokta · TK0123456"));
    EXPECT_EQ(yaziBul(y, "0,5 mm").metin, QStringLiteral("0,5 mm · 6 nokta · TK0123456"));
    EXPECT_EQ(yaziBul(y, "Yazıcı:").metin, QStringLiteral("Yazıcı: -"));

    // The other way round: the language is blank and the printer name has blanks around it, which
    // are trimmed away.
    const std::vector<SahneYazisi> bosDil =
        yazilar(taniEtiketiSahnesi(QStringLiteral(" "), 203, 2, 80, QStringLiteral(" EPL2 "), 104, 101.6));
    EXPECT_EQ(yaziBul(bosDil, "Dil:").metin, QStringLiteral("Dil: - · 203 dpi · Koyuluk: 80 · Hız: 2"));
    EXPECT_EQ(yaziBul(bosDil, "Yazıcı:").metin, QStringLiteral("Yazıcı: EPL2"));
}

// The barcode height follows the label height but stays between 4 and 14 mm. At 101.6 mm it lies
// between the limits, 113.5 mm already reaches the upper one and 80 mm the lower one.
TEST_F(TaniEtiketi, BarkodYuksekligiEtiketBoyunaGoreKirpilir)
{
    struct Satir
    {
        double yukseklik;
        double hb;
    };
    for (const Satir& s :
         std::vector<Satir>{{101.6, 10.204444444444444}, {150, 14}, {113.5, 14}, {80, 4}, {70, 4}}) {
        const EtiketSahnesi sahne =
            taniEtiketiSahnesi(QStringLiteral("EPL"), 203, 0, 50, QStringLiteral("X"), 104, s.yukseklik);
        const std::vector<SahneBarkodu> b = ogeler<SahneBarkodu>(sahne);
        // front() on an empty vector is undefined, and even the 70 mm label must still hold one
        // barcode.
        ASSERT_FALSE(b.empty()) << s.yukseklik;
        EXPECT_NEAR(b.front().yukseklik, s.hb, 1e-9) << s.yukseklik;
    }
}

// Labels wide enough for the full layout: every item on the label, every text within its box.
TEST_F(TaniEtiketi, HerSeyEtiketinIcindeYazilarSigar)
{
    const YaziTipiKatalogu katalog = yaziTipleriniYukle();
    struct Satir
    {
        double genislik;
        double yukseklik;
        int dpi;
    };
    for (const Satir& s :
         std::vector<Satir>{{104, 101.6, 203}, {104, 101.6, 300}, {100, 150, 203}, {108, 120, 300}}) {
        // The helpers report failures from their own lines; the trace adds which label size and
        // dpi was being checked.
        SCOPED_TRACE(testing::Message() << s.genislik << "x" << s.yukseklik << " @" << s.dpi);
        // Long names and a three-digit darkness give wide texts: the steps around 100 run from 40
        // to 100, so the darkness row has a three-digit value as well.
        const EtiketSahnesi tani =
            taniEtiketiSahnesi(QStringLiteral("Windows sürücüsü"), s.dpi, 2, 100,
                               QStringLiteral("ZDesigner GK420d (kopya 1)"), s.genislik, s.yukseklik);
        EXPECT_EQ(tani.ogeler().size(), 29u); // nothing left off
        etiketIcinde(tani);
        yazilarSigar(tani, katalog);
        // The calibration label adds the letter box and shortens the title, so it has to meet both
        // checks on its own.
        const EtiketSahnesi ayar = ayarEtiketiSahnesi(QStringLiteral("TSPL (TSC)"), s.dpi, 0, 100, 100,
                                                      QStringLiteral("TSC TE200"), s.genislik, s.yukseklik);
        etiketIcinde(ayar);
        yazilarSigar(ayar, katalog);
    }
}

// A small label cannot hold the full layout: what would run past an edge is left off whole,
// the rest keeps its place.
TEST_F(TaniEtiketi, KucukEtiketteTasanlarAtilir)
{
    // The barcodes start below 46 mm, so none fits on a label 30 mm high. The darkness squares
    // start at 8.31 mm and do fit, provided their spacing shrinks with the width: at 19.4 mm a
    // third square would pass the 40 mm edge.
    const EtiketSahnesi sahne =
        taniEtiketiSahnesi(QStringLiteral("ZPL (Zebra)"), 203, 1, 50, QStringLiteral("Z"), 40, 30);
    etiketIcinde(sahne);
    const EtiketSahnesi orta =
        taniEtiketiSahnesi(QStringLiteral("ZPL (Zebra)"), 203, 1, 50, QStringLiteral("Z"), 58, 60);
    etiketIcinde(orta);
    // Nothing is asserted about this picture; it is written out to be looked at.
    test::pdfPngYap(sahneSayfasiYaz(orta, yaziTipleriniYukle(), QSizeF(58 * ptMm, 60 * ptMm), {}),
                    QStringLiteral("tani_etiketi_58x60"), 300);
    const std::vector<SahneYazisi> y = yazilar(sahne);
    EXPECT_EQ(y.front().metin, QStringLiteral("TANI ETİKETİ"));
    EXPECT_TRUE(ogeler<SahneBarkodu>(sahne).empty());
    EXPECT_EQ(ogeler<SahneKutusu>(sahne).size(), 5u);
    // With 300 mm of height only the width of 40 mm can push items off the label.
    const EtiketSahnesi tam =
        taniEtiketiSahnesi(QStringLiteral("ZPL (Zebra)"), 203, 1, 50, QStringLiteral("Z"), 40, 300);
    // The horizontal rules have no room below 47 mm of width; the vertical ones stay on the label.
    for (const SahneCizgisi& c : ogeler<SahneCizgisi>(tam))
        EXPECT_FALSE(c.yatay);
    // Together with the loop this says that exactly the two vertical rules remain; the loop alone
    // would also pass with no rules.
    EXPECT_EQ(ogeler<SahneCizgisi>(tam).size(), 2u);
    EXPECT_EQ(yaziBul(yazilar(tam), "Dil:").metin,
              QStringLiteral("Dil: ZPL (Zebra) · 203 dpi · Koyuluk: 50 · Hız: 1"));
}

// Compares the calibration label item by item with the diagnostic label it is derived from. Three
// things may differ: the title, the darkness in the language line and one appended letter box.
// Anything else that changes in one scene alone fails here.
TEST_F(TaniEtiketi, AyarEtiketiHarfKutusuVeKoyulugu)
{
    const EtiketSahnesi tani = standartTani();
    const EtiketSahnesi ayar = ayarEtiketiSahnesi(QStringLiteral("ZPL (Zebra)"), 203, 1, 65, 50,
                                                  QStringLiteral("Zebra GK420d"), 104, 101.6);
    EXPECT_FALSE(ayar.deneme());
    // Fatal, because the loop reads both lists with the same index.
    ASSERT_EQ(ayar.ogeler().size(), tani.ogeler().size() + 1);
    for (size_t i = 0; i < tani.ogeler().size(); ++i) {
        const SahneOgesi& t = tani.ogeler()[i];
        const SahneOgesi& a = ayar.ogeler()[i];
        const auto* ty = std::get_if<SahneYazisi>(&t);
        if (ty && ty->metin == QStringLiteral("TANI ETİKETİ")) {
            SahneYazisi beklenen = *ty;
            // The title gives up 14 mm on the right for the letter box, going from 97 to 83 mm.
            beklenen.genislik -= 14;
            beklenen.metin = QStringLiteral("AYAR ETİKETİ");
            beklenen.kirp = true;
            beklenen.tekSatir = false;
            EXPECT_EQ(a, SahneOgesi(beklenen));
        } else if (ty && ty->metin.startsWith(QStringLiteral("Dil:"))) {
            SahneYazisi beklenen = *ty;
            // This line shows the darkness the label is printed with, 65, while the squares are
            // still laid around the present setting of 50.
            beklenen.metin = QStringLiteral("Dil: ZPL (Zebra) · 203 dpi · Koyuluk: 65 · Hız: 1");
            EXPECT_EQ(a, SahneOgesi(beklenen));
        } else {
            EXPECT_EQ(a, t) << "öğe " << i; // the darkness row stays A 20 .. E 80
        }
    }
    const SahneYazisi harf = std::get<SahneYazisi>(ayar.ogeler().back());
    // The steps around 50 are 20, 35, 50, 65 and 80, so 65 is the fourth, D.
    EXPECT_EQ(harf.metin, QStringLiteral("D"));
    // The 12 mm box ends 3.5 mm before the right edge, on the same margin as the title's full
    // width.
    EXPECT_DOUBLE_EQ(harf.x, 104 - 15.5);
    EXPECT_DOUBLE_EQ(harf.y, 1.2);
    EXPECT_DOUBLE_EQ(harf.genislik, 12);
    // The box ends at 8.0 mm, just above the darkness squares at 8.31 mm.
    EXPECT_DOUBLE_EQ(harf.yukseklik, 6.8);
    EXPECT_DOUBLE_EQ(harf.punto, 16);
    EXPECT_EQ(harf.yaziTipi, YaziTipi::siyah);
    EXPECT_EQ(harf.yatayHiza, YatayHiza::orta);
    EXPECT_EQ(harf.dikeyHiza, DikeyHiza::orta);
    EXPECT_TRUE(harf.ters);
    EXPECT_TRUE(harf.kirp);
    // The shortened title ends before the letter box begins.
    EXPECT_LT(std::get<SahneYazisi>(ayar.ogeler().front()).genislik + 3.5, harf.x);

    // Values that are not steps take the nearest letter on the label too, and an empty printer
    // name does not disturb it.
    for (const auto& [koyuluk, beklenen] :
         std::vector<std::pair<int, QString>>{{42, "B"}, {58, "D"}, {20, "A"}})
        EXPECT_EQ(std::get<SahneYazisi>(
                      ayarEtiketiSahnesi(QStringLiteral("EPL"), 203, 1, koyuluk, 50, {}, 104, 101.6)
                          .ogeler()
                          .back())
                      .metin,
                  beklenen)
            << koyuluk;
}

// The printed labels, drawn as the label page draws them: looked at by eye, and the three
// barcodes must scan.
TEST_F(TaniEtiketi, CizilenEtiketlerVeBarkodlarOkunur)
{
    const YaziTipiKatalogu katalog = yaziTipleriniYukle();
    const EtiketSahnesi tani = standartTani();
    const EtiketSahnesi ayar = ayarEtiketiSahnesi(QStringLiteral("ZPL (Zebra)"), 203, 1, 65, 50,
                                                  QStringLiteral("Zebra GK420d"), 104, 101.6);
    // The page is exactly as large as the label, in points, so a scene position in millimetres
    // scales straight to the picture.
    const QSizeF sayfa(104 * ptMm, 101.6 * ptMm);
    const QString taniPng =
        test::pdfPngYap(sahneSayfasiYaz(tani, katalog, sayfa, {}), QStringLiteral("tani_etiketi"), 300);
    const QString ayarPng =
        test::pdfPngYap(sahneSayfasiYaz(ayar, katalog, sayfa, {}), QStringLiteral("ayar_etiketi_D"), 300);
    // Fatal, since the cutting below reads the picture back from disk.
    ASSERT_TRUE(QFile::exists(taniPng));
    ASSERT_TRUE(QFile::exists(ayarPng));

    // Each barcode cut out with its quiet zone and scanned on its own (zbar reports a repeated
    // symbol of one image only once).
    const QImage resim(taniPng);
    ASSERT_FALSE(resim.isNull());
    // The scale is taken from the picture's real width, so the cut-outs do not depend on the
    // resolution it was drawn at.
    const double pikselMm = resim.width() / 104.0;
    const std::vector<SahneBarkodu> barkodlar = ogeler<SahneBarkodu>(tani);
    ASSERT_EQ(barkodlar.size(), 3u);
    for (size_t i = 0; i < barkodlar.size(); ++i) {
        const SahneBarkodu& b = barkodlar[i];
        // The scene's x and width cover the bars alone, so the quiet zone is added on both sides;
        // without it a scanner may not find the start or the end of the symbol.
        const QRectF alan(b.x - b.solBosluk, b.y - 1, b.genislik + 2 * b.solBosluk, b.yukseklik + 2);
        const QString yol = QStringLiteral("%1/tani_barkod_%2.png").arg(test::ciktiDizini()).arg(i + 1);
        ASSERT_TRUE(
            resim.copy(QRectF(alan.topLeft() * pikselMm, alan.size() * pikselMm).toAlignedRect()).save(yol));
        // zbarimg writes the symbology in front of the data, so the comparison below proves the
        // kind of barcode as well as its content.
        const auto okunan = test::programCiktisi(QStringLiteral("zbarimg"), {QStringLiteral("-q"), yol});
        ASSERT_TRUE(okunan.has_value()) << "barkod " << i + 1 << " okunmadı";
        EXPECT_EQ(QString::fromUtf8(*okunan).trimmed(), QStringLiteral("CODE-128:TK0123456")) << i + 1;
    }

    // The page is written without turning text into a picture, so the Turkish letters can be read
    // back from the PDF itself.
    const QString metin = test::pdfMetni(sahneSayfasiYaz(ayar, katalog, sayfa, {}));
    EXPECT_TRUE(metin.contains(QStringLiteral("AYAR ETİKETİ"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Koyuluk: 65"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("ĞÜŞİÖÇ ğüşıöç 0123"))) << metin.toStdString();
}
