// Packing grey rasters to printer bits: flat tones, edges, row padding, and the raster
// arithmetic around it (grey from RGBA, box reduction, crop, dot rectangles).
#include "labels/scene/etiket_resmi.h"

#include <gtest/gtest.h>

#include <QImage>

#include <bit>
#include <cmath>
#include <limits>
#include <tuple>

using namespace nuvelo;

namespace {

EtiketResmi duz(int w, int h, uchar gri)
{
    return EtiketResmi::griden(w, h, QByteArray(qsizetype(w) * h, char(gri)));
}

bool siyahMi(const QByteArray& bitler, int satirBayti, int x, int y)
{
    return (uchar(bitler[y * satirBayti + x / 8]) >> (7 - x % 8)) & 1;
}

int blokSiyahSayisi(const QByteArray& bitler, int satirBayti, int bx, int by)
{
    int sayi = 0;
    for (int y = by * 8; y < by * 8 + 8; ++y)
        for (int x = bx * 8; x < bx * 8 + 8; ++x)
            sayi += siyahMi(bitler, satirBayti, x, y);
    return sayi;
}

} // namespace

TEST(Dither, DuzGriHerBloktaAyniSayidaSiyahNoktaVerirEsiktenBagimsiz)
{
    const struct
    {
        int gri;
        int siyah;
    } tablo[] = {
        {23, 64}, {24, 58}, {100, 39}, {128, 32}, {160, 24}, {184, 18}, {232, 6}, {233, 0},
    };
    for (const auto& satir : tablo) {
        for (int esik : {24, 128, 160, 232}) {
            // 24 × 16 dots: blocks in the middle and at the edges of the raster behave alike.
            const QByteArray bitler = duz(24, 16, uchar(satir.gri)).bitlereCevir(esik);
            ASSERT_EQ(bitler.size(), 3 * 16);
            for (int by = 0; by < 2; ++by)
                for (int bx = 0; bx < 3; ++bx)
                    EXPECT_EQ(blokSiyahSayisi(bitler, 3, bx, by), satir.siyah)
                        << "gri " << satir.gri << " esik " << esik << " blok " << bx << "," << by;
        }
    }
}

TEST(Dither, Gri184unSatirlariBayerDesenindenGelir)
{
    // Black where 4 × M + 2 > 184, i.e. matrix values 46 and above.
    const uchar beklenen[8] = {0x00, 0xAA, 0x04, 0xAA, 0x00, 0xAA, 0x40, 0xAA};
    const QByteArray bitler = duz(16, 16, 184).bitlereCevir();
    for (int y = 0; y < 16; ++y)
        for (int b = 0; b < 2; ++b)
            EXPECT_EQ(uchar(bitler[y * 2 + b]), beklenen[y % 8]) << "satır " << y << " bayt " << b;
}

TEST(Dither, KenarNoktasiYalnizEsigeUyar)
{
    // A column of black beside grey 150: the grey dots next to it are edge dots.
    QByteArray noktalar(8 * 8, char(150));
    for (int y = 0; y < 8; ++y)
        noktalar[y * 8] = 0;
    const EtiketResmi resim = EtiketResmi::griden(8, 8, noktalar);
    const QByteArray esik160 = resim.bitlereCevir(160);
    const QByteArray esik128 = resim.bitlereCevir(128);
    for (int y = 0; y < 8; ++y) {
        EXPECT_TRUE(siyahMi(esik160, 1, 1, y)) << y;
        EXPECT_FALSE(siyahMi(esik128, 1, 1, y)) << y;
        EXPECT_TRUE(siyahMi(esik128, 1, 0, y)) << y;
    }
    // Two columns away from the black the tone is flat again and dithered the same for both.
    for (int y = 0; y < 8; ++y)
        for (int x = 3; x < 8; ++x)
            EXPECT_EQ(siyahMi(esik160, 1, x, y), siyahMi(esik128, 1, x, y)) << x << "," << y;
}

TEST(Dither, FarkSekizseDuzTonSayilir)
{
    // 150 beside 142 differs by 8: still a flat tone, so esik does not decide it.
    QByteArray noktalar(8 * 8, char(150));
    noktalar[0] = char(142);
    const EtiketResmi resim = EtiketResmi::griden(8, 8, noktalar);
    EXPECT_EQ(resim.bitlereCevir(24), resim.bitlereCevir(232));
}

TEST(Dither, SatirSonuBitleriSifirKalir)
{
    const QByteArray bitler = duz(9, 3, 0).bitlereCevir();
    ASSERT_EQ(bitler.size(), 2 * 3);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(uchar(bitler[y * 2]), 0xFF);
        EXPECT_EQ(uchar(bitler[y * 2 + 1]), 0x80);
    }
}

TEST(Dither, BitSirasiSoldakiNoktaEnAnlamliBittir)
{
    QByteArray noktalar(16, char(255));
    noktalar[0] = 0;  // x 0
    noktalar[10] = 0; // x 10
    const QByteArray bitler = EtiketResmi::griden(16, 1, noktalar).bitlereCevir();
    EXPECT_EQ(uchar(bitler[0]), 0x80);
    EXPECT_EQ(uchar(bitler[1]), 0x20);
}

TEST(EtiketResmiTest, RgbaBeyazUzerineSerilir)
{
    const struct
    {
        uchar r, g, b, a;
        uchar gri;
    } tablo[] = {
        {255, 0, 0, 255, 76},                                               // 299 × 255 / 1000, truncated
        {0, 255, 0, 255, 149},     {0, 0, 255, 255, 29}, {0, 0, 0, 0, 255}, // fully transparent is paper
        {0, 0, 0, 128, 127},                                                // 255 × 127 / 255
        {100, 100, 100, 128, 177},                                          // (100 × 128 + 255 × 127) / 255
        {255, 255, 255, 255, 255},
    };
    for (const auto& s : tablo) {
        const char rgba[] = {char(s.r), char(s.g), char(s.b), char(s.a), 9, 9}; // extra bytes ignored
        const EtiketResmi resim = EtiketResmi::rgbadanOlustur(1, 1, QByteArrayView(rgba, 6));
        EXPECT_EQ(resim.deger(0, 0), s.gri)
            << int(s.r) << "," << int(s.g) << "," << int(s.b) << "," << int(s.a);
    }
}

TEST(EtiketResmiTest, ResimBicimindenBagimsizAyniGri)
{
    // Straight RGBA pixels, some translucent; every image format must give the byte rule's grey.
    const int w = 7, h = 3;
    QByteArray rgba;
    for (int i = 0; i < w * h; ++i)
        for (int kanal : {i * 37, 255 - i * 11, i * 5, i % 3 == 0 ? 255 : i * 12})
            rgba += char(kanal);
    const EtiketResmi beklenen = EtiketResmi::rgbadanOlustur(w, h, rgba);
    const QImage kaynak(reinterpret_cast<const uchar*>(rgba.constData()), w, h, w * 4,
                        QImage::Format_RGBA8888);
    for (QImage::Format bicim : {QImage::Format_RGBA8888, QImage::Format_ARGB32, QImage::Format_RGBA64}) {
        EXPECT_EQ(EtiketResmi::resimden(kaynak.convertToFormat(bicim)), beklenen) << bicim;
    }
    // Premultiplied storage loses precision in translucent pixels; opaque ones stay exact.
    const QImage opak = kaynak.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(EtiketResmi::resimden(opak),
              EtiketResmi::resimden(opak.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    EXPECT_EQ(EtiketResmi::resimden(opak),
              EtiketResmi::resimden(opak.convertToFormat(QImage::Format_RGBA8888)));
}

TEST(EtiketResmiTest, HataMetinleri)
{
    try {
        EtiketResmi::rgbadanOlustur(2, 1, QByteArray(7, 0));
        FAIL() << "kısa veri kabul edildi";
    } catch (const GecersizArgumanHatasi& h) {
        EXPECT_STREQ(h.what(), "RGBA verisi kısa: 7 bayt, gereken 8.");
    }
    try {
        EtiketResmi::bos(2, 2).kucult(0);
        FAIL() << "kat 0 kabul edildi";
    } catch (const GecersizArgumanHatasi& h) {
        EXPECT_NE(std::string(h.what()).find("1 veya daha büyük olmalı."), std::string::npos) << h.what();
        EXPECT_NE(std::string(h.what()).find("kat"), std::string::npos) << h.what();
    }
    EXPECT_THROW(EtiketResmi::bos(-1, 5), GecersizArgumanHatasi);
    EXPECT_THROW(EtiketResmi::bos(1 << 20, 1 << 20), GecersizArgumanHatasi);
}

TEST(EtiketResmiTest, KucultmeKenarHucreleriniBeyazSayar)
{
    const EtiketResmi kucuk = duz(5, 5, 0).kucult(2);
    ASSERT_EQ(kucuk.genislik(), 3);
    ASSERT_EQ(kucuk.yukseklik(), 3);
    // Right column and bottom row cover two source dots and two white cells: (0 + 510 + 2) / 4.
    const uchar beklenen[3][3] = {{0, 0, 128}, {0, 0, 128}, {128, 128, 191}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(kucuk.deger(x, y), beklenen[y][x]) << x << "," << y;

    // Halves round up: 1 + 2 + 2 + 2 = 7 → (7 + 2) / 4 = 2.
    const EtiketResmi karisik = EtiketResmi::griden(2, 2, QByteArray("\x01\x02\x02\x02", 4));
    EXPECT_EQ(karisik.kucult(2).deger(0, 0), 2);
    EXPECT_EQ(karisik.kucult(1), karisik);
}

TEST(EtiketResmiTest, TekGecisteKucultmeGriyeCevirVeKucultIleAyni)
{
    // Every pixel kind the one-pass reduction treats on its own (white, black, flat grey,
    // colours, see-through) on sizes that leave partial cells at the right and bottom edges.
    const QRgb pikseller[] = {0xFFFFFFFF, 0xFF000000, 0xFFB8B8B8, 0xFFFF0000, 0xFF12AB34,
                              0x80FFFFFF, 0x00000000, 0x7F203040, 0xFFFEFEFE, 0xFF010101};
    for (const QImage::Format bicim : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGBA8888})
        for (const auto& [w, h, kat] : {std::tuple{7, 5, 3}, std::tuple{9, 9, 3}, std::tuple{31, 8, 3},
                                        std::tuple{10, 4, 2}, std::tuple{5, 6, 4}, std::tuple{3, 2, 1}}) {
            QImage resim(w, h, QImage::Format_ARGB32);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    resim.setPixel(x, y, pikseller[(x * 7 + y * 3) % std::size(pikseller)]);
            resim = resim.convertToFormat(bicim);
            EXPECT_EQ(EtiketResmi::resimdenKucult(resim, kat), EtiketResmi::resimden(resim).kucult(kat))
                << bicim << " " << w << "×" << h << " / " << kat;
        }
    EXPECT_THROW(EtiketResmi::resimdenKucult(QImage(3, 3, QImage::Format_RGB32), 0), GecersizArgumanHatasi);
}

TEST(EtiketResmiTest, BoyutlaSolUsttenKirparVeyaBeyazlaUzatir)
{
    const EtiketResmi resim = EtiketResmi::griden(3, 2, QByteArray("\x00\x01\x02\x03\x04\x05", 6));
    EXPECT_EQ(resim.boyutla(3, 2), resim);
    const EtiketResmi kirpik = resim.boyutla(2, 1);
    EXPECT_EQ(kirpik.noktalar(), QByteArray("\x00\x01", 2));
    const EtiketResmi genis = resim.boyutla(4, 3);
    EXPECT_EQ(genis.noktalar(), QByteArray("\x00\x01\x02\xff\x03\x04\x05\xff\xff\xff\xff\xff", 12));
}

TEST(Nokta, YarimlarSifirdanUzagaYuvarlanir)
{
    EXPECT_EQ(nokta(254, 0.05), 1);
    EXPECT_EQ(nokta(254, -0.05), -1);
    EXPECT_EQ(nokta(203, 104.0), 831);
    EXPECT_EQ(nokta(203, 101.6), 812);
    EXPECT_EQ(nokta(203, std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(nokta(203, std::nan("")), 0);
    EXPECT_EQ(nokta(203, 1e300), 1 << 30);
}

TEST(NoktaDikdortgenTest, MilimetredenNoktaya)
{
    EXPECT_EQ(NoktaDikdortgen::mmden(203, 10, 10, 0.1, 0.1), (NoktaDikdortgen{80, 80, 1, 1}));
    // Left of the label: starts at 0 and keeps its width.
    const NoktaDikdortgen sol = NoktaDikdortgen::mmden(203, -2, 0, 10, 5);
    EXPECT_EQ(sol.x, 0);
    EXPECT_EQ(sol.genislik, nokta(203, 8) - nokta(203, -2));
    // Neighbours in millimetres are neighbours in dots.
    const NoktaDikdortgen a = NoktaDikdortgen::mmden(203, 1.3, 0, 2.2, 1);
    const NoktaDikdortgen b = NoktaDikdortgen::mmden(203, 3.5, 0, 2.2, 1);
    EXPECT_EQ(a.x + a.genislik, b.x);
    // Degenerate items are empty, never negative-sized allocations.
    EXPECT_TRUE(NoktaDikdortgen::mmden(203, 5, 5, 0, 3).bosMu());
    EXPECT_TRUE(NoktaDikdortgen::mmden(203, 5, 5, 3, -4).bosMu());
    EXPECT_EQ(NoktaDikdortgen::mmden(203, 1, 2, 3, 4).metin(), QStringLiteral("NoktaDikdortgen(8,16,24,32)"));
    EXPECT_EQ(qHash(NoktaDikdortgen{1, 2, 3, 4}), qHash(NoktaDikdortgen{1, 2, 3, 4}));
    EXPECT_NE(qHash(NoktaDikdortgen{1, 2, 3, 4}), qHash(NoktaDikdortgen{4, 3, 2, 1}));
}

TEST(OrnekCarpani, TuvalSinirinaGoreSecilir)
{
    EXPECT_EQ(ornekCarpaniSec(203, 104.0, 101.6), 3);
    EXPECT_EQ(ornekCarpaniSec(300, 104.0, 101.6), 3);
    EXPECT_EQ(ornekCarpaniSec(600, 104.0, 101.6), 2); // 3 would need 212,284,800 bytes
    EXPECT_EQ(ornekCarpaniSec(600, 104.0, 101.6, 1), 1);
    EXPECT_EQ(ornekCarpaniSec(600, 104.0, 101.6, -4), 1);
    EXPECT_EQ(ornekCarpaniSec(203, 2000.0, 2000.0), 1);
    EXPECT_EQ(ornekCarpaniSec(203, std::numeric_limits<double>::infinity(), 10), 1);
    EXPECT_EQ(ornekCarpaniSec(203, std::nan(""), 10), 1);
    // A huge upper bound is answered at once and still fits the canvas limit.
    const int n = ornekCarpaniSec(203, 1.0, 1.0, std::numeric_limits<int>::max());
    const double kenar = std::ceil(1.0 / 25.4 * 203 * n);
    EXPECT_GE(n, 2);
    EXPECT_LE(kenar * kenar * 4, 100'663'296.0);
}

TEST(BitmapParcasiTest, TersBitlerVeBoslik)
{
    const BitmapParcasi parca({0, 0, 9, 1}, QByteArray("\x80\x00", 2));
    EXPECT_EQ(parca.satirBayti(), 2);
    EXPECT_FALSE(parca.bosMu());
    EXPECT_EQ(parca.tersBitler(), QByteArray("\x7f\xff", 2));
    const BitmapParcasi kopya = parca;
    EXPECT_EQ(&kopya.tersBitler(), &parca.tersBitler()); // made once, shared by copies
    EXPECT_TRUE(BitmapParcasi({0, 0, 8, 2}, QByteArray(2, 0)).bosMu());
}
