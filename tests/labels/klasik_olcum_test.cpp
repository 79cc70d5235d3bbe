// Tracking code, module count and multiple, piece counter, Turkish upper case and the two
// size-fitting searches.
#include "labels/classic/klasik_olcum.h"
#include "ortak/klasik_yardimci.h"

#include <gtest/gtest.h>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

TEST(KlasikOlcum, TakipNumarasiVeBarkodVerisi)
{
    struct Satir
    {
        std::optional<qint64> id;
        const char* kod;
        const char* veri;
    };
    for (const Satir& s :
         {Satir{123, "TR 0000 0000 0123", "TR000000000123"}, Satir{7, "TR 0000 0000 0007", "TR000000000007"},
          Satir{std::nullopt, "TR 0000 0000 0000", "TR000000000000"},
          Satir{123456789012, "TR 1234 5678 9012", "TR123456789012"},
          Satir{1234567890123, "TR 1234 5678 9012 3", "TR1234567890123"}}) {
        Gonderi g;
        g.id = s.id;
        EXPECT_EQ(takipNumarasi(g), QString::fromLatin1(s.kod));
        EXPECT_EQ(barkodVerisi(g), QString::fromLatin1(s.veri));
    }
}

TEST(KlasikOlcum, SayacMetni)
{
    struct Satir
    {
        int adet;
        std::optional<int> sira;
        std::optional<int> toplam;
        const char* beklenen;
    };
    for (const Satir& s : {Satir{3, {}, {}, "3"}, Satir{0, {}, {}, "1"}, Satir{-4, {}, {}, "1"},
                           Satir{9, 2, 5, "2/5"}, Satir{9, {}, 5, "1/5"}, Satir{3, 1, 1, "3"}}) {
        Gonderi g;
        g.adet = s.adet;
        EXPECT_EQ(sayacMetni(g, s.sira, s.toplam), QString::fromLatin1(s.beklenen)) << s.beklenen;
    }
}

TEST(KlasikOlcum, ModulSayisiVeKati)
{
    // Start B, T, R, shift to C, six digit pairs, check, stop (13 modules).
    EXPECT_EQ(modulSayisi(QStringLiteral("TR000000000123")), 11 * 10 + 13 + 11);
    EXPECT_EQ(modulSayisi(QString()), 0);
    EXPECT_EQ(modulSayisi(QStringLiteral("ğ")), 0);
    // 90 modules: 55.05 mm at M = 4, 41.29 mm at M = 3; 2 is never tested against the width.
    EXPECT_EQ(modulKati(90, 55.06), 4);
    EXPECT_EQ(modulKati(90, 55.0), 3);
    EXPECT_EQ(modulKati(90, 50.0), 3);
    EXPECT_EQ(modulKati(90, 40.0), 2);
    EXPECT_EQ(modulKati(90, 1.0), 2);
}

TEST(KlasikOlcum, TurkceBuyukHarf)
{
    EXPECT_EQ(turkceBuyukHarf(QStringLiteral("istanbul ılıca çiğdem öğüş")),
              QStringLiteral("İSTANBUL ILICA ÇİĞDEM ÖĞÜŞ"));
    EXPECT_EQ(turkceBuyukHarf(QString()), QString());
}

TEST(KlasikOlcum, SatirSayisi)
{
    const YaziTipiKatalogu k = klasikKatalog();
    const QString iki = QStringLiteral("AB CD");
    const double ab = k.metinGenisligiPt(YaziTipi::kalin, QStringLiteral("AB"), 10);
    const double hepsi = k.metinGenisligiPt(YaziTipi::kalin, iki, 10);
    EXPECT_EQ(satirSayisi(k, YaziTipi::kalin, iki, hepsi + 1e-6, 10), 1);
    EXPECT_EQ(satirSayisi(k, YaziTipi::kalin, iki, hepsi - 0.01, 10), 2);
    EXPECT_EQ(satirSayisi(k, YaziTipi::kalin, iki, ab - 0.01, 10), sigmayanSatirSayisi);
    // Empty lines count, repeated blanks are no words.
    EXPECT_EQ(satirSayisi(k, YaziTipi::kalin, QStringLiteral("AB\n\nCD"), 1000, 10), 3);
    EXPECT_EQ(satirSayisi(k, YaziTipi::kalin, QString(), 1000, 10), 1);
    EXPECT_EQ(satirSayisi(k, YaziTipi::kalin, QStringLiteral("AB      CD"), hepsi + 1e-6, 10), 1);
}

TEST(KlasikOlcum, TekSatiraSigdir)
{
    const YaziTipiKatalogu k = klasikKatalog();
    const QString m = QStringLiteral("DENEME ŞUBESİ");
    EXPECT_EQ(tekSatiraSigdir(k, QString(), 1, 0, 31, 12), 31);
    const double genislik20 = k.metinGenisligiPt(YaziTipi::siyah, m, 20) + m.size() * 0.4;
    EXPECT_EQ(tekSatiraSigdir(k, m, genislik20, 0.4, 31, 12), 20);
    EXPECT_EQ(tekSatiraSigdir(k, m, genislik20 - 0.001, 0.4, 31, 12), 19.5);
    // Stops at the first size not above the minimum, which may lie 0.5 below it.
    EXPECT_EQ(tekSatiraSigdir(k, m, 1, 0, 31, 12), 12);
    EXPECT_EQ(tekSatiraSigdir(k, m, 1, 0, 30.5, 12.25), 12);
    EXPECT_EQ(tekSatiraSigdir(k, m, 1, 0, 12.4, 12.39), 11.9);
}

TEST(KlasikOlcum, YuksekligeSigdir)
{
    const YaziTipiKatalogu k = klasikKatalog();
    const QString m = QStringLiteral("ÖRNEK TİCARET");
    const double tekSatir24 = k.metinGenisligiPt(YaziTipi::siyah, m, 24);
    EXPECT_EQ(yuksekligeSigdir(k, YaziTipi::siyah, m, tekSatir24, 24 * 1.2, 24), 24);
    // Two lines are needed at 24: shrinks until one line fits the width or two fit the height.
    const double s = yuksekligeSigdir(k, YaziTipi::siyah, m, tekSatir24 - 1, 24 * 1.2, 24);
    EXPECT_LT(s, 24);
    EXPECT_LE(satirSayisi(k, YaziTipi::siyah, m, tekSatir24 - 1, s) * s * 1.2, 24 * 1.2);
    // Nothing fits: the minimum, also when the start is already below it.
    EXPECT_EQ(yuksekligeSigdir(k, YaziTipi::siyah, m, 1, 1, 24), 6);
    EXPECT_EQ(yuksekligeSigdir(k, YaziTipi::siyah, m, 1000, 1000, 4, 6), 6);
}

} // namespace
