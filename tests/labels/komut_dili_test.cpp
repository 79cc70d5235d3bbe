// Value codes, number formats, job checks and barcode placement shared by ZPL, TSPL and EPL.
#include "labels/languages/komut_dili.h"
#include "labels/scene/kod128.h"

#include "ortak/hata_metni.h"

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

using test::hataMetni;

TEST(KomutDili, KoyulukKodlariYarimlarYukari)
{
    struct Satir
    {
        int koyuluk, epl, zpl;
    };
    // 65 → 15 × 0.65 = 9.75 → 10 and 30 × 0.65 = 19.5 → 20; out-of-range values are clamped.
    for (const Satir s : {Satir{0, 0, 0},
                          {35, 5, 11},
                          {50, 8, 15},
                          {65, 10, 20},
                          {100, 15, 30},
                          {-20, 0, 0},
                          {140, 15, 30},
                          {1, 0, 0},
                          {4, 1, 1}}) {
        EXPECT_EQ(koyulukKodu(s.koyuluk, 15), s.epl) << s.koyuluk;
        EXPECT_EQ(koyulukKodu(s.koyuluk, 30), s.zpl) << s.koyuluk;
    }
}

TEST(KomutDili, HizKodlariVeSinirlar)
{
    const int hizlar[] = {-1, 0, 1, 2, 3};
    const int zplTspl[] = {2, 2, 4, 6, 6};
    const int epl[] = {1, 1, 3, 4, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hizKodu(hizlar[i]), zplTspl[i]);
        EXPECT_EQ(eplHizKodu(hizlar[i]), epl[i]);
    }
}

TEST(KomutDili, MilimetreVeOnaltili)
{
    const std::pair<double, const char*> satirlar[] = {
        {100, "100"}, {101.6, "101.6"}, {57.5, "57.5"}, {3, "3"}, {0.04, "0"}, {49.96, "50"}, {104.0, "104"}};
    for (const auto& [mm, beklenen] : satirlar)
        EXPECT_EQ(komut::mmYaz(mm), QByteArray(beklenen)) << mm;

    EXPECT_EQ(onaltiliYaz(QByteArray("\x00\x0f\xa5\xff", 4)), QByteArray("000FA5FF"));
    EXPECT_EQ(tersCevir(QByteArray("\x00\x0f\xff", 3)), QByteArray("\xff\xf0\x00", 3));
}

TEST(KomutDili, BarkodVerisiDenetimi)
{
    for (const char* iyi : {"AB 1234 5678 9012", "NV-2024-000123", "x", "0"})
        EXPECT_NO_THROW(barkodVerisiDenetle(QString::fromUtf8(iyi))) << iyi;

    const QString reddi =
        QStringLiteral("veri: Barkod verisi yalnızca harf, rakam, boşluk ve \"-\" içerebilir "
                       "(yazıcı komutu güvenliği). (%1)");
    // Every character that could end or open a printer command, and Turkish letters.
    for (const char* kotu :
         {"AB^XZ", "AB~JR", "AB\"12", "AB,12", "ŞEKER", "abç", "AB12\n", "AB\r\n12", "AB\t12"}) {
        const QString veri = QString::fromUtf8(kotu);
        EXPECT_EQ(hataMetni([&] { barkodVerisiDenetle(veri); }), reddi.arg(veri)) << kotu;
    }
    EXPECT_EQ(hataMetni([] { barkodVerisiDenetle(QString()); }),
              QStringLiteral("veri: Barkod verisi boş olamaz."));
}

TEST(KomutDili, IsDenetimleriSirasiVeMetinleri)
{
    const EtiketSahnesi iyi(100, 150, {});
    EXPECT_EQ(hataMetni([] { isDenetle({}, 203); }), QStringLiteral("En az bir etiket sahnesi gerekir."));
    EXPECT_EQ(hataMetni([&] { isDenetle({iyi}, 0); }), QStringLiteral("dpi: Pozitif olmalı. (0)"));
    EXPECT_EQ(hataMetni([&] { isDenetle({iyi}, -203); }), QStringLiteral("dpi: Pozitif olmalı. (-203)"));
    for (const EtiketSahnesi& bos :
         {EtiketSahnesi(0, 150, {}), EtiketSahnesi(100, -1, {}), EtiketSahnesi(qQNaN(), 150, {})})
        EXPECT_EQ(hataMetni([&] { isDenetle({iyi, bos}, 203); }), QStringLiteral("Etiket boyutu geçersiz."));
    EXPECT_NO_THROW(isDenetle({iyi}, 203));

    EXPECT_NO_THROW(ayniBoyutDenetle({iyi, EtiketSahnesi(100, 150, {}, true)}));
    EXPECT_EQ(hataMetni([&] {
                  ayniBoyutDenetle({iyi, EtiketSahnesi(100, 150.1, {})});
              }),
              QStringLiteral("Aynı işteki etiketlerin boyutu aynı olmalı."));
}

TEST(KomutDili, ModulNoktaSinirlari)
{
    EXPECT_EQ(modulNokta(203, 0.1), 2);  // 1 dot raised to 2
    EXPECT_EQ(modulNokta(300, 2.0), 10); // 24 dots lowered to 10
    EXPECT_EQ(modulNokta(203, 0.5), 4);
    EXPECT_EQ(modulNokta(300, 0.5), 6);
}

TEST(KomutDili, ModulSayisiKod128Kurali)
{
    // Code set B for "AB", a switch to C and four digit pairs: start, 2 + 1 + 4 symbols, check
    // (11 modules each) and the 13-module stop.
    EXPECT_EQ(barkodModulSayisi(QStringLiteral("AB12345678")), 11 * 9 + 13);
    EXPECT_EQ(barkodModulSayisi(QStringLiteral("A")), 11 * 3 + 13);
}

SahneBarkodu barkod(double xMm, double genislikMm, double modulMm, const char* veri = "A")
{
    SahneBarkodu b;
    b.x = xMm;
    b.y = 10;
    b.genislik = genislikMm;
    b.yukseklik = 15;
    b.veri = QString::fromLatin1(veri);
    b.modulMm = modulMm;
    return b;
}

TEST(BarkodYerlesimi, OrtalanirSagKenaraDayanirSolaTasmaz)
{
    // "A" has 46 modules; at 203 dpi 0.25 mm is 2 dots, so the symbol is 92 dots wide.
    const int w = 46 * 2;
    struct Satir
    {
        const char* ad;
        SahneBarkodu b;
        int etiket;
        int x;
    };
    const Satir satirlar[] = {
        // cell 10 mm = 80 dots from dot 80: centred, overhanging 6 dots on each side
        {"hucredenGenis", barkod(10, 10, 0.25), 799, 80 + (80 - w) / 2},
        // cell 20 mm = 160 dots: centred inside it
        {"hucreyeSigar", barkod(10, 20, 0.25), 799, 80 + (160 - w) / 2},
        // would pass the right edge: moved left to end there
        {"sagKenar", barkod(95, 10, 0.25), 799, 799 - w},
        // wider than the whole label: starts at 0
        {"etikettenGenis", barkod(2, 10, 0.25), 80, 0},
        // cell left of the label: never before dot 0
        {"solaTasma", barkod(-5, 4, 0.25), 799, 0},
    };
    for (const Satir& s : satirlar) {
        const BarkodYerlesimi y = BarkodYerlesimi::hesapla(s.b, 203, s.etiket);
        EXPECT_EQ(y.x, s.x) << s.ad;
        EXPECT_EQ(y.y, 80) << s.ad;
        EXPECT_EQ(y.yukseklik, 120) << s.ad;
        EXPECT_EQ(y.modul, 2) << s.ad;
    }
}

} // namespace
