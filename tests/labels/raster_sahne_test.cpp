// Label scenes drawn into printer dots: fills, text boxes, images, the empty-item rules, and
// the agreement between printed text and the screen painter.
#include "labels/scene/etiket_bitmapi.h"
#include "labels/scene/sahne_cizici.h"
#include "ortak/png_baytlari.h"
#include "ortak/test_yardimci.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <QtConcurrent>

#include <atomic>
#include <limits>
#include <map>
#include <memory>

using namespace nuvelo;

namespace {

// Loads the fonts once for the whole suite, before its first test. The directory is set first
// because the loading step takes no path of its own.
class RasterSahne : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        yaziTipiDiziniAyarla(QDir(test::veriDizini()).filePath(QStringLiteral("fonts")));
        yaziTipleriniYukle();
    }
};

// Reads one dot from the packed rows, where the highest bit of a byte is the leftmost dot and a
// set bit is black. For x = 10 that is byte 1 of the row, shifted right by 5. Coordinates count
// from the corner of the piece, and nothing checks them against its size.
bool siyah(const BitmapParcasi& p, int x, int y)
{
    return (uchar(p.bitler()[y * p.satirBayti() + x / 8]) >> (7 - x % 8)) & 1;
}

// Counts over a half-open area: x1 and y1 are excluded, so a width and height can be passed
// directly when the area starts at 0. The area must lie inside the piece, because siyah does not
// clip.
int siyahSayisi(const BitmapParcasi& p, int x0, int y0, int x1, int y1)
{
    int sayi = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sayi += siyah(p, x, y);
    return sayi;
}

// Turns packed dots into a viewable picture for the output directory. Writing goes through
// scanLine because QImage may pad its rows, so they cannot be treated as one continuous block of
// width × height bytes.
QImage parcaResmi(const BitmapParcasi& p)
{
    QImage resim(p.konum().genislik, p.konum().yukseklik, QImage::Format_Grayscale8);
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            resim.scanLine(y)[x] = siyah(p, x, y) ? 0 : 255;
    return resim;
}

// Sets the requested and the effective point size to the same value. Fields not named here keep
// their defaults, and the tests change them on the returned copy.
SahneYazisi yazi(double x, double y, double w, double h, const QString& metin, double punto)
{
    SahneYazisi o;
    o.x = x;
    o.y = y;
    o.genislik = w;
    o.yukseklik = h;
    o.metin = metin;
    o.punto = o.istenenPunto = punto;
    o.yaziTipi = YaziTipi::siyah;
    return o;
}

// The split halves let a test tell left from right after scaling and predict the black area as
// half of the box.
QByteArray logoPng()
{
    // Left half black, right half white, 40 × 20 pixels.
    QImage resim(40, 20, QImage::Format_RGB32);
    resim.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so the drawing is complete
    // before the image is encoded.
    QPainter(&resim).fillRect(0, 0, 20, 20, Qt::black);
    return test::pngBaytlari(resim);
}

// A label in the shape the layouts make: frame, inverse title, texts, a rule, barcode, logo.
EtiketSahnesi tamEtiket()
{
    // The order of the items is their painting order. The white box must follow the black one to
    // leave a frame of (104 - 99.6) / 2 = 2.2 mm, and the texts must follow the white box or it
    // would cover them.
    std::vector<SahneOgesi> ogeler;
    ogeler.push_back(SahneKutusu{0, 0, 104, 101.6, SahneRengi::siyah, 0});
    ogeler.push_back(SahneKutusu{2.2, 2.2, 99.6, 97.2, SahneRengi::beyaz, 0});
    SahneYazisi baslik = yazi(2.2, 2.2, 99.6, 16, QStringLiteral("KAHRAMANMARAŞ"), 30);
    baslik.ters = true;
    baslik.yatayHiza = YatayHiza::orta;
    baslik.dikeyHiza = DikeyHiza::orta;
    baslik.tekSatir = true;
    ogeler.push_back(baslik);
    ogeler.push_back(yazi(4, 20, 60, 8, QStringLiteral("GÖNDERİCİ: ÖRNEK TİCARET"), 12));
    SahneYazisi alici =
        yazi(4, 30, 60, 16, QStringLiteral("ALICI: ÖRNEK ALICI ŞUBESİ ğüşıöç İSTANBUL OTOGARI"), 12);
    alici.yaziTipi = YaziTipi::normal;
    alici.enFazlaSatir = 2;
    ogeler.push_back(alici);
    SahneYazisi adet = yazi(70, 20, 29, 26, QStringLiteral("1/1"), 40);
    adet.griZemin = true;
    adet.yatayHiza = YatayHiza::orta;
    adet.dikeyHiza = DikeyHiza::orta;
    ogeler.push_back(adet);
    SahneYazisi dik = yazi(95, 50, 5, 40, QStringLiteral("DENEME ŞUBESİ"), 9);
    dik.dondurme = YaziDondurme::yukari90;
    ogeler.push_back(dik);
    ogeler.push_back(SahneCizgisi{2.2, 48, 99.6, 0.6, true, SahneRengi::siyah});
    ogeler.push_back(
        SahneBarkodu{10, 55, 60, 20, BarkodTuru::code128, QStringLiteral("2026121700001"), 0.4, 0, false});
    ogeler.push_back(SahneResmi{10, 80, 30, 15, logoPng(), 40, 20});
    ogeler.push_back(yazi(45, 82, 45, 8, QStringLiteral("2026-12-17 08:00"), 11));
    return EtiketSahnesi(104, 101.6, std::move(ogeler), false);
}

} // namespace

TEST_F(RasterSahne, OgeDolgusu)
{
    // The line is given as white and the expected fill is black, so a line's colour does not reach
    // the fill. For a horizontal line the length becomes the width and the thickness the height.
    EXPECT_EQ(ogeDolgusu(SahneCizgisi{1, 2, 10, 0.5, true, SahneRengi::beyaz}, 203),
              (OgeDolgusu{NoktaDikdortgen::mmden(203, 1, 2, 10, 0.5), SahneRengi::siyah}));
    // A vertical line swaps the two: 0.5 mm becomes the width and 10 mm the height.
    EXPECT_EQ(ogeDolgusu(SahneCizgisi{1, 2, 10, 0.5, false, SahneRengi::siyah}, 203),
              (OgeDolgusu{NoktaDikdortgen::mmden(203, 1, 2, 0.5, 10), SahneRengi::siyah}));
    EXPECT_EQ(ogeDolgusu(SahneKutusu{1, 2, 3, 4, SahneRengi::gri, 0}, 300),
              (OgeDolgusu{NoktaDikdortgen::mmden(300, 1, 2, 3, 4), SahneRengi::gri}));
    // Texts and barcodes are not plain rectangles, so they answer with no fill at all.
    EXPECT_FALSE(ogeDolgusu(yazi(0, 0, 5, 5, "A", 10), 203));
    EXPECT_FALSE(ogeDolgusu(SahneBarkodu{}, 203));
}

// An empty result tells the caller that there is nothing to print as a raster. Each row reaches it
// by another way: no items, items that leave no ink, sizes that are zero, negative or not finite,
// and a box beyond the label's edge.
TEST_F(RasterSahne, SiyahNoktasiOlmayanEtiketParcaVermez)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* ad;
        std::vector<SahneOgesi> ogeler;
    } tablo[] = {
        {"boş", {}},
        {"yalnız barkod", {SahneBarkodu{5, 5, 40, 15, BarkodTuru::code128, "ABC123", 0.4, 0, false}}},
        {"yalnız beyaz kutu", {SahneKutusu{0, 0, 50, 50, SahneRengi::beyaz, 0}}},
        {"boş gri zeminli yazı", {[] {
             // A grey backing alone does not make an empty text printable. An inverse text
             // differs: with a valid box it is filled even when empty, which is why the inverse
             // row further down needs a negative width to give nothing.
             auto o = yazi(0, 0, 40, 10, "", 10);
             o.griZemin = true;
             return o;
         }()}},
        {"boşluktan ibaret yazı", {yazi(0, 0, 40, 10, "  \n ", 10)}},
        {"sıfır genişlikli kutu", {SahneKutusu{5, 5, 0, 20, SahneRengi::siyah, 0}}},
        {"eksi yükseklikli kutu", {SahneKutusu{5, 5, 20, -3, SahneRengi::siyah, 0}}},
        {"sıfır kalınlıklı çizgi", {SahneCizgisi{5, 5, 20, 0, true, SahneRengi::siyah}}},
        {"sonsuz genişlikli yazı", {yazi(0, 0, inf, 10, "X", 10)}},
        {"NaN konumlu kutu", {SahneKutusu{std::nan(""), 0, 10, 10, SahneRengi::siyah, 0}}},
        {"eksi genişlikli ters yazı", {[] {
             auto o = yazi(0, 0, -4, 10, "", 10);
             o.ters = true;
             return o;
         }()}},
        {"sıfır boyutlu resim", {SahneResmi{0, 0, 0, 10, logoPng(), 40, 20}}},
        {"etiketin dışındaki kutu", {SahneKutusu{200, 0, 10, 10, SahneRengi::siyah, 0}}},
    };
    for (const auto& s : tablo)
        EXPECT_FALSE(etiketBitmapiOlustur(EtiketSahnesi(50, 30, s.ogeler), 203)) << s.ad;
    // Here the box is valid and the label itself has no area, first through a zero width, then
    // through a negative width with an infinite height.
    EXPECT_FALSE(
        etiketBitmapiOlustur(EtiketSahnesi(0, 30, {SahneKutusu{0, 0, 5, 5, SahneRengi::siyah, 0}}), 203));
    EXPECT_FALSE(
        etiketBitmapiOlustur(EtiketSahnesi(-5, inf, {SahneKutusu{0, 0, 5, 5, SahneRengi::siyah, 0}}), 203));
}

TEST_F(RasterSahne, KutularSiraylaBirbirininUstuneBoyanir)
{
    // A frame: black box, white box inside it, then a grey box.
    const EtiketSahnesi sahne(20, 20,
                              {SahneKutusu{0, 0, 20, 20, SahneRengi::siyah, 0},
                               SahneKutusu{2, 2, 16, 16, SahneRengi::beyaz, 0},
                               SahneKutusu{4, 4, 8, 8, SahneRengi::gri, 0}});
    const auto parca = etiketBitmapiOlustur(sahne, 203);
    ASSERT_TRUE(parca);
    // The black box covers the whole label, so the piece must start at dot 0 and span W in both
    // directions. Rows are rounded up to whole bytes, as the (W + 7) / 8 below expects.
    const int W = nokta(203, 20);
    EXPECT_EQ(parca->konum(), (NoktaDikdortgen{0, 0, W, W}));
    EXPECT_EQ(parca->satirBayti(), (W + 7) / 8);
    EXPECT_EQ(parca->bitler().size(), parca->satirBayti() * W);
    EXPECT_TRUE(siyah(*parca, 0, 0));
    // One millimetre in is still the 2 mm frame. Three millimetres in is the white ring between
    // the frame and the grey box that starts at 4 mm.
    EXPECT_TRUE(siyah(*parca, nokta(203, 1), nokta(203, 10)));
    EXPECT_FALSE(siyah(*parca, nokta(203, 3), nokta(203, 3)));
    // Grey 184 dithers to 18 of every 64 dots in the middle of its area.
    const int g0 = nokta(203, 4) + 8, g1 = g0 + 32;
    EXPECT_EQ(siyahSayisi(*parca, g0, g0, g1, g1), 18 * 16);
}

TEST_F(RasterSahne, TersYaziKutusunuDoldururDigerYaziYalnizKoyulastirir)
{
    // With no letters to leave white, every dot of an inverse text's box must be black, and the
    // strip to its right must stay empty.
    SahneYazisi bosTers = yazi(0, 0, 10, 5, "", 10);
    bosTers.ters = true;
    const auto tersParca = etiketBitmapiOlustur(EtiketSahnesi(30, 10, {bosTers}), 203);
    ASSERT_TRUE(tersParca);
    const NoktaDikdortgen r = NoktaDikdortgen::mmden(203, 0, 0, 10, 5);
    EXPECT_EQ(siyahSayisi(*tersParca, 0, 0, r.genislik, r.yukseklik), r.genislik * r.yukseklik);
    EXPECT_EQ(
        siyahSayisi(*tersParca, r.genislik, 0, tersParca->konum().genislik, tersParca->konum().yukseklik), 0);

    // A plain text over a black box keeps the box black; an inverse text replaces it.
    SahneYazisi duz = yazi(0, 0, 10, 5, "I", 10);
    // The white around the letter must not erase the box below it, so the count stays at the full
    // area.
    const auto koyu = etiketBitmapiOlustur(
        EtiketSahnesi(10, 5, {SahneKutusu{0, 0, 10, 5, SahneRengi::siyah, 0}, duz}), 203);
    ASSERT_TRUE(koyu);
    EXPECT_EQ(siyahSayisi(*koyu, 0, 0, r.genislik, r.yukseklik), r.genislik * r.yukseklik);
    SahneYazisi ters = duz;
    ters.ters = true;
    // Over a white box the same letter drawn inverse must give more than half of the area black,
    // which shows that the backing was painted, but less than all of it, which shows that the
    // letter was left white.
    const auto acik = etiketBitmapiOlustur(
        EtiketSahnesi(10, 5, {SahneKutusu{0, 0, 10, 5, SahneRengi::beyaz, 0}, ters}), 203);
    ASSERT_TRUE(acik);
    EXPECT_LT(siyahSayisi(*acik, 0, 0, r.genislik, r.yukseklik), r.genislik * r.yukseklik);
    EXPECT_GT(siyahSayisi(*acik, 0, 0, r.genislik, r.yukseklik), r.genislik * r.yukseklik / 2);
}

TEST_F(RasterSahne, YaziResmiKutununBoyundadir)
{
    // The fractional sizes make the raster's dimensions depend on the same rounding that nokta
    // applies.
    SahneYazisi o = yazi(3, 4, 10.1, 5.3, "", 10);
    o.griZemin = true;
    const EtiketResmi gri = resmeCevir(o, 203);
    EXPECT_EQ(gri.genislik(), nokta(203, 10.1));
    EXPECT_EQ(gri.yukseklik(), nokta(203, 5.3));
    EXPECT_EQ(gri.noktalar(), QByteArray(gri.noktalar().size(), char(184)));
    // The grey backing is still switched on here, so this also fixes the precedence: inverse wins
    // and every pixel becomes 0.
    o.ters = true;
    EXPECT_EQ(resmeCevir(o, 203).noktalar(), QByteArray(gri.noktalar().size(), char(0)));
    // Degenerate boxes still answer one dot, never a negative size.
    const EtiketResmi tek = resmeCevir(yazi(0, 0, -3, 0, "A", 10), 203);
    EXPECT_EQ(tek.genislik(), 1);
    EXPECT_EQ(tek.yukseklik(), 1);
}

TEST_F(RasterSahne, EtiketinCokDisinaTasanYaziAlanYalnizGorunenKadarCizilir)
{
    QElapsedTimer sure;
    sure.start();
    // At 203 dpi, 50,000 mm is about 400,000 dots, so the full box would need some 160 billion
    // pixels. The page can only be drawn if the box is first cut to the visible 50 × 20 mm.
    SahneYazisi dev = yazi(0, 0, 50'000, 50'000, "DEV", 20);
    const auto parca = etiketBitmapiOlustur(EtiketSahnesi(50, 20, {dev}), 203);
    ASSERT_TRUE(parca);
    EXPECT_GT(siyahSayisi(*parca, 0, 0, parca->konum().genislik, parca->konum().yukseklik), 50);
    // A generous limit of ten seconds, in milliseconds. It is there to catch work that grows with
    // the box instead of with the label, not to measure speed.
    EXPECT_LT(sure.elapsed(), 10'000);
    // Alone, such a box is a raster no label may have: refused, not allocated.
    EXPECT_THROW(resmeCevir(dev, 203), GecersizArgumanHatasi);
}

TEST_F(RasterSahne, ResimKutuyaGerilirCozulemeyenResimEtiketiDurdurur)
{
    const SahneResmi logo{0, 0, 20, 10, logoPng(), 40, 20};
    // This overload takes the target size in dots. The 40 × 20 source grows four times each way,
    // so the colour change falls near column 80, and columns 10 and 150 are far enough from it not
    // to be touched by smoothing.
    const EtiketResmi resim = resmeCevir(logo, 160, 80);
    EXPECT_EQ(resim.genislik(), 160);
    EXPECT_EQ(resim.yukseklik(), 80);
    EXPECT_EQ(resim.deger(10, 40), 0);
    EXPECT_EQ(resim.deger(150, 40), 255);

    const auto parca = etiketBitmapiOlustur(EtiketSahnesi(30, 10, {logo}), 203);
    ASSERT_TRUE(parca);
    const NoktaDikdortgen r = NoktaDikdortgen::mmden(203, 0, 0, 20, 10);
    // Half of the box should be black. The tolerance equals one column of dots, which allows for
    // where the middle edge lands.
    EXPECT_NEAR(siyahSayisi(*parca, 0, 0, parca->konum().genislik, parca->konum().yukseklik),
                r.genislik / 2 * r.yukseklik, r.yukseklik);

    // Three ways to fail decoding: bytes that are no image, a PNG cut off after 60 bytes, and no
    // data.
    for (const QByteArray& bozuk : {QByteArray("resim değil"), logoPng().left(60), QByteArray()}) {
        const SahneResmi kotu{0, 0, 20, 10, bozuk, 40, 20};
        try {
            // The black box before the bad image is printable by itself, yet the call must throw,
            // so a label is never printed with its picture silently left out.
            etiketBitmapiOlustur(EtiketSahnesi(30, 10, {SahneKutusu{0, 0, 5, 5, SahneRengi::siyah, 0}, kotu}),
                                 203);
            FAIL() << "bozuk resim kabul edildi";
        } catch (const GecersizArgumanHatasi& h) {
            EXPECT_STREQ(h.what(), "Sahnedeki resim çözülemedi.");
        }
    }
}

TEST_F(RasterSahne, BasilanYaziEkrandakiCizimleAyni)
{
    // The screen painter, drawn three times larger and box-reduced, must give the same dots
    // as the printed label: same text drawing step, same wrapping, alignment and rotation.
    const EtiketSahnesi sahne = tamEtiket();
    const int dpi = 203;
    const auto parca = etiketBitmapiOlustur(sahne, dpi);
    ASSERT_TRUE(parca);
    // The outer frame fills the label, so the piece has the size of the full label and both
    // pictures can be compared dot by dot from the same origin.
    const int W = parca->konum().genislik, H = parca->konum().yukseklik;
    parcaResmi(*parca).save(QDir(test::ciktiDizini()).filePath("etiket_sahne_203.png"));

    // Barcodes are left to the printer; the comparison scene has none.
    std::vector<SahneOgesi> barkodsuz;
    for (const SahneOgesi& o : sahne.ogeler())
        if (!std::holds_alternative<SahneBarkodu>(o))
            barkodsuz.push_back(o);
    // The screen painter gets its pictures already decoded, looked up by their encoded bytes, so
    // each image in the scene has to be added here before painting.
    ResimHaritasi resimler;
    for (const SahneOgesi& o : barkodsuz)
        if (const auto* r = std::get_if<SahneResmi>(&o))
            resimler.ekle(r->resim, QImage::fromData(r->resim));
    const SahneCizici cizici(EtiketSahnesi(sahne.genislikMm(), sahne.yukseklikMm(), barkodsuz), resimler);
    // Pixels per millimetre at three times the printer's resolution: 3 × 203 / 25.4 is about
    // 23.98, so the 104 mm width becomes 2494 pixels after rounding up.
    const double olcek = 3.0 * dpi / 25.4;
    QImage ekran(int(std::ceil(sahne.genislikMm() * olcek)), int(std::ceil(sahne.yukseklikMm() * olcek)),
                 QImage::Format_RGB32);
    ekran.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read below.
        QPainter boya(&ekran);
        cizici.ciz(boya, QSizeF(sahne.genislikMm() * olcek, sahne.yukseklikMm() * olcek));
    }
    // Because the size was rounded up, a third of it need not equal W × H: 2494 / 3 is not whole.
    // The last step brings it to the exact size that the loops index.
    const EtiketResmi ekranNoktalari = EtiketResmi::resimden(ekran).kucult(3).boyutla(W, H);
    const BitmapParcasi ekranParcasi({0, 0, W, H}, ekranNoktalari.bitlereCevir(160));
    parcaResmi(ekranParcasi).save(QDir(test::ciktiDizini()).filePath("etiket_ekran_203.png"));

    int farkli = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            farkli += siyah(*parca, x, y) != siyah(ekranParcasi, x, y);
    // Edges of items that do not fall on whole dots may differ; a misplaced text would not.
    EXPECT_LT(farkli, W * H / 100) << farkli;
    // Two blank pictures would also agree, so the printed one must be at least a tenth black. With
    // the limit above, the screen picture cannot be blank either.
    EXPECT_GT(siyahSayisi(*parca, 0, 0, W, H), W * H / 10);
}

TEST_F(RasterSahne, SayfadakiYazilarTekTekCizilenlerleAyni)
{
    // Each text item's dots on the page are exactly those of the item drawn alone, an inverse or
    // grey-backed one replacing what lies under it.
    SahneYazisi ters = yazi(2.3, 3.1, 95.2, 18.4, QStringLiteral("KAHRAMANMARAŞ"), 40);
    ters.ters = true;
    ters.tekSatir = true;
    ters.dikeyHiza = DikeyHiza::orta;
    SahneYazisi uzun = yazi(1.7, 24.2, 60.3, 30.6,
                            QStringLiteral("ÖRNEK ALICI ŞUBESİ ğüşıöç İSTANBUL OTOGARI PERON 12"), 16);
    uzun.yaziTipi = YaziTipi::normal;
    SahneYazisi gri = yazi(64.1, 24.2, 30.3, 30.6, QStringLiteral("3/3"), 44);
    gri.griZemin = true;
    gri.yatayHiza = YatayHiza::orta;
    SahneYazisi dik = yazi(95.5, 24.2, 4.1, 30.6, QStringLiteral("DENEME ŞUBESİ"), 9);
    dik.dondurme = YaziDondurme::yukari90;
    for (int dpi : {203, 300}) {
        const EtiketSahnesi sahne(100, 56, {ters, uzun, gri, dik});
        const auto parca = etiketBitmapiOlustur(sahne, dpi);
        ASSERT_TRUE(parca);
        const int W = parca->konum().genislik, H = parca->konum().yukseklik;
        // The expected page is built by hand, starting white, with one byte per dot. Widening W
        // before the multiplication keeps the size calculation out of int.
        QByteArray sayfa(qsizetype(W) * H, char(255));
        for (const SahneOgesi& oge : sahne.ogeler()) {
            const SahneYazisi& o = std::get<SahneYazisi>(oge);
            const NoktaDikdortgen r = NoktaDikdortgen::mmden(dpi, o.x, o.y, o.genislik, o.yukseklik);
            // Resizing to the rectangle's dot size gives the loops below a source that matches the
            // area they write.
            const EtiketResmi tek = resmeCevir(o, dpi).boyutla(r.genislik, r.yukseklik);
            for (int y = 0; y < r.yukseklik; ++y)
                for (int x = 0; x < r.genislik; ++x) {
                    // Inside this loop the reference hides the function nokta.
                    char& nokta = sayfa[qsizetype(r.y + y) * W + r.x + x];
                    const uchar deger = tek.deger(x, y);
                    // Inverse and grey-backed texts overwrite; other texts keep the darker of the
                    // two values, so their white background erases nothing. The cast to uchar
                    // matters where char is signed: white, 255, would read as -1 and count as
                    // darker than black.
                    nokta = char(o.ters || o.griZemin ? deger : std::min(uchar(nokta), deger));
                }
        }
        // Conversion to dots happens once, on the composed page, not per item. Any pattern used
        // for grey then runs from the page's origin, as it must to match byte for byte.
        const QByteArray beklenen = EtiketResmi::griden(W, H, sayfa).bitlereCevir(160);
        int farkli = 0;
        // This counts differing bytes, each holding up to eight dots. That is enough, because the
        // only accepted count is zero.
        for (qsizetype i = 0; i < beklenen.size(); ++i)
            farkli += beklenen[i] != parca->bitler()[i];
        EXPECT_EQ(farkli, 0) << dpi;
        parcaResmi(*parca).save(
            QDir(test::ciktiDizini()).filePath(QStringLiteral("sayfa_yazilari_%1.png").arg(dpi)));
    }
}

TEST_F(RasterSahne, AyniAndaBirCokIsAyniNoktalar)
{
    // Jobs from several threads at once while this thread paints the same scene as a preview does
    // with the catalogue's fonts: no font data may be shared between threads (a shared engine
    // cache crashed such a run), and every job gives the dots of a job drawn alone.
    const EtiketSahnesi sahne = tamEtiket();
    // The references are drawn before any thread starts, so they come from undisturbed runs.
    // Afterwards the map is only read, which is why the threads can share it without a lock.
    const std::map<int, QByteArray> beklenen{{203, etiketBitmapiOlustur(sahne, 203)->bitler()},
                                             {300, etiketBitmapiOlustur(sahne, 300)->bitler()}};
    constexpr int isParcacigi = 6, turSayisi = 8;
    std::atomic_int biten = 0;
    std::atomic_int yanlis = 0;
    std::vector<std::unique_ptr<QThread>> isler;
    for (int i = 0; i < isParcacigi; ++i) {
        // The index is captured by value because the loop changes it while threads run. Everything
        // else is captured by reference, so these locals must outlive the threads.
        isler.emplace_back(QThread::create([&, i] {
            for (int tur = 0; tur < turSayisi; ++tur) {
                // Neighbouring threads use different resolutions in the same round, and each
                // thread alternates between the two, so both kinds of job overlap in time.
                const int dpi = (i + tur) % 2 ? 300 : 203;
                const auto parca = etiketBitmapiOlustur(sahne, dpi);
                // The empty result is tested first because it has no bits to compare. Mismatches
                // go into an atomic counter that the main thread checks once at the end.
                if (!parca || parca->bitler() != beklenen.at(dpi))
                    ++yanlis;
            }
            ++biten;
        }));
        isler.back()->start();
    }
    const SahneCizici cizici(sahne, ResimHaritasi());
    QImage onizleme(400, 390, QImage::Format_RGB32);
    int onizlemeSayisi = 0;
    // Painting goes on for as long as jobs are running. The second condition forces one pass even
    // if all the jobs finish before the loop begins.
    while (biten < isParcacigi || onizlemeSayisi == 0) {
        QPainter boya(&onizleme);
        cizici.ciz(boya, QSizeF(onizleme.size()));
        ++onizlemeSayisi;
    }
    // A thread raises the finished count while still inside its function, so the count alone does
    // not prove that it has ended. Destroying a QThread that is still running aborts the program,
    // hence the wait.
    for (const auto& is : isler)
        is->wait();
    EXPECT_EQ(yanlis, 0);
}

TEST_F(RasterSahne, IsciIsParcacigindaAyniSonuc)
{
    // The print roads run rasterising through QtConcurrent; fonts and poppler must behave the
    // same off the UI thread.
    const EtiketSahnesi sahne = tamEtiket();
    const auto burada = etiketBitmapiOlustur(sahne, 203);
    ASSERT_TRUE(burada);
    // Two jobs are started before either result is read, so they can overlap on the pool as well
    // as run away from this thread.
    auto isler = QtConcurrent::run([&] { return etiketBitmapiOlustur(sahne, 203); });
    auto ikinci = QtConcurrent::run([&] { return etiketBitmapiOlustur(sahne, 203); });
    // Blocks until the first job has finished; an exception thrown inside it would come out here.
    const auto orada = isler.result();
    ASSERT_TRUE(orada);
    EXPECT_EQ(orada->bitler(), burada->bitler());
    EXPECT_EQ(ikinci.result()->bitler(), burada->bitler());
}
