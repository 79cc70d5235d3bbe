// Table arrangements: rows fill the label height exactly, size groups, dropped strip cells,
// destination styles, the barcode cell and labels too small for their rows.
#include "labels/classic/klasik_olcum.h"
#include "labels/classic/klasik_tablo.h"
#include "ortak/klasik_yardimci.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// Checks the two table arrangements by measuring their scenes, first with tests that run for both
// and then with tests for what sets them apart. Unlike the strip, whose height follows its
// content, a table shares a fixed label height among its rows, and texts of one group share a
// size. The helpers here build a design and a scene; the tests pick items out by kind, by exact
// text or by their place in the scene, where the frame comes first and the white box second.
// Coordinates are in millimetres, with the inner area starting 6.2 mm from the edge.
EtiketTasarimi tasarim(EtiketDuzeni duzen, EtiketTasarimiDegisikligi d = {})
{
    EtiketTasarimi t = EtiketTasarimi{}.kopyala(d);
    t.duzen = duzen;
    return t;
}

// Leaves piece index and total empty, so the counter cell shows the shipment's own count.
EtiketSahnesi tablo(const Gonderi& g, const EtiketTasarimi& t, double w = 104, double h = 101.6,
                    const std::optional<QByteArray>& logo = std::nullopt, bool varisGri = false)
{
    return tabloSahnesiKur(g, klasikKatalog(), t, logo, std::nullopt, std::nullopt, w, h, varisGri);
}

// Lowest bottom edge of all items but the frame and the white box.
double icerikAlti(const EtiketSahnesi& s)
{
    double alt = 0;
    const auto& o = s.ogeler();
    // Starts at 2 because frame and white box reach lower than the content and would hide its true
    // end.
    for (size_t i = 2; i < o.size(); ++i)
        std::visit(
            [&](const auto& oge) {
                using T = std::decay_t<decltype(oge)>;
                // A horizontal rule reaches down by its thickness, a vertical one by its length.
                if constexpr (std::is_same_v<T, SahneCizgisi>)
                    alt = std::max(alt, oge.y + (oge.yatay ? oge.kalinlik : oge.uzunluk));
                else
                    alt = std::max(alt, oge.y + oge.yukseklik);
            },
            o[i]);
    return alt;
}

class TabloDuzenleri : public testing::TestWithParam<EtiketDuzeni>
{
};

TEST_P(TabloDuzenleri, SatirlarEtiketYuksekliginiTamDoldurur)
{
    for (double h : {101.6, 150.0, 80.0}) {
        SCOPED_TRACE(h);
        // The footer is optional; with and without it the rows must use up the same height.
        for (const QString& alt : {QString(), QStringLiteral("kırılacak eşya")}) {
            const EtiketSahnesi s = tablo(kayitliOrnek(), tasarim(GetParam(), {.altYazi = alt}), 104, h);
            const SahneKutusu beyaz = ogeler<SahneKutusu>(s)[1];
            // For 101.6 mm the white box ends at 95.4 mm, whatever the rows contain.
            EXPECT_NEAR(beyaz.y + beyaz.yukseklik, h - 4 - 2.2, 1e-9);
            // The last row (barcode or footer) ends 0.8 mm or 0.3 mm above the white box's bottom.
            const double bosluk = alt.isEmpty() ? 0.8 : 0.3;
            // At 101.6 mm the content thus ends at 94.6 mm without a footer and at 95.1 mm with
            // one.
            EXPECT_NEAR(icerikAlti(s) + bosluk, beyaz.y + beyaz.yukseklik, 1e-9);
            // The first row's cell rules start at the white box's top.
            double ust = 1e9;
            // Vertical rules separate cells, so the highest one marks the top of the first row.
            for (const SahneCizgisi& c : ogeler<SahneCizgisi>(s))
                if (!c.yatay)
                    ust = std::min(ust, c.y);
            EXPECT_NEAR(ust, beyaz.y, 1e-9);
            EXPECT_EQ(s.yukseklikMm(), h);
        }
    }
}

TEST_P(TabloDuzenleri, DegerGrubuTekPuntoda)
{
    Gonderi g = kayitliOrnek();
    g.alici.unvan =
        QStringLiteral("ÇOK UZUN ADLI ULUSLARARASI TAŞIMACILIK LOJİSTİK VE DAĞITIM ANONİM ŞİRKETİ");
    const EtiketSahnesi s = tablo(g, tasarim(GetParam()));
    const SahneYazisi gonderen = yazilar(s, QStringLiteral("ÖRNEK TİCARET"))[0];
    const SahneYazisi alici = yazilar(s, g.alici.unvan)[0];
    // The short sender name would fit at a larger size, but it shrinks along with the long
    // recipient name.
    EXPECT_EQ(gonderen.punto, alici.punto);
    EXPECT_LT(alici.punto, alici.istenenPunto);
    // The minimum is 5 pt, lowered to the requested size when that is smaller, so it never exceeds
    // what was asked for.
    EXPECT_EQ(alici.enKucukPunto, std::min(alici.istenenPunto, 5.0));
    // The recipient's lines are counted at the group size.
    EXPECT_EQ(*alici.enFazlaSatir,
              std::max(1, int(std::floor(alici.yukseklik * mmBasinaPunto / (alici.punto * 1.2)))));
}

TEST_P(TabloDuzenleri, SeritKapaliysaBaslikHucreleriDuser)
{
    const EtiketSahnesi s = tablo(kayitliOrnek(), tasarim(GetParam(), {.seritGoster = false}));
    for (const char* m : {"GÖNDERİCİ", "ALICI", "VARIŞ", "ALICI TEL", "GÖNDER TEL"})
        EXPECT_TRUE(yazilar(s, QString::fromUtf8(m)).empty()) << m;
    // The values take the whole inner width.
    const SahneYazisi alici = yazilar(s, QStringLiteral("ÖRNEK ALICI"))[0];
    EXPECT_NEAR(alici.x, 6.2 + 1, 1e-9);
    // The inner width is 91.6 mm and 1 mm is kept free on both sides, which leaves 89.6 mm.
    EXPECT_NEAR(alici.genislik, 104 - 8 - 4.4 - 2, 1e-9);
}

TEST_P(TabloDuzenleri, KucukEtikettekiHucrelerBosKalirNegatifYok)
{
    Gonderi g = kayitliOrnek(1234567890123);
    g.alici.unvan = QString(300, QChar(u'W'));
    g.gonderen = {};
    // The sizes go from a low but full-width label down to ones where the two 6.2 mm borders
    // together exceed the width and the height, as 12 - 12.4 is below zero.
    for (auto [w, h] : {std::pair{104.0, 50.0}, {50.0, 30.0}, {30.0, 20.0}, {12.0, 12.0}, {5.0, 5.0}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const EtiketSahnesi s = tablo(g, tasarim(GetParam()), w, h);
        for (const SahneYazisi& y : ogeler<SahneYazisi>(s)) {
            // A text whose cell leaves 1 mm or less is omitted, so the texts that remain must
            // exceed that limit. Rules and boxes stay in the scene and may have size zero.
            EXPECT_GT(y.genislik, 1);
            EXPECT_GT(y.yukseklik, 1);
            EXPECT_GT(y.punto, 0);
        }
        for (const SahneCizgisi& c : ogeler<SahneCizgisi>(s))
            EXPECT_GE(c.uzunluk, 0);
        for (const SahneKutusu& k : ogeler<SahneKutusu>(s)) {
            EXPECT_GE(k.genislik, 0);
            EXPECT_GE(k.yukseklik, 0);
        }
    }
}

TEST_P(TabloDuzenleri, AileDegisimiVeBosDegerler)
{
    Gonderi g = kayitliOrnek();
    g.gonderen = {};
    g.alici.adres.clear();
    g.kargoCinsi.clear();
    const EtiketSahnesi s = tablo(g, tasarim(GetParam(), {.aile = QStringLiteral("carlito")}));
    EXPECT_GE(yazilar(s, QStringLiteral("—")).size(), 2u); // sender name and destination (and phone)
    // An empty cargo kind must not leave the sample's value behind.
    EXPECT_TRUE(yazilar(s, QStringLiteral("PAKET")).empty());
    EXPECT_EQ(yazilar(s, QStringLiteral("1")).size(), 1u); // the counter stays
    for (const SahneYazisi& y : ogeler<SahneYazisi>(s))
        EXPECT_EQ(y.yaziAilesi, QStringLiteral("carlito"));
}

INSTANTIATE_TEST_SUITE_P(Klasik, TabloDuzenleri,
                         testing::Values(EtiketDuzeni::tabloOrta, EtiketDuzeni::tabloSol));

TEST(KlasikTablo, OrtaliDuzenSatirlari)
{
    const EtiketSahnesi s = tablo(kayitliOrnek(), tasarim(EtiketDuzeni::tabloOrta));
    // Presence is enough here, because a text such as a phone number may stand in more than one
    // cell.
    for (const char* m :
         {"TARİH", "05.03.2024 14:07", "DENEME ŞUBESİ", "0500 000 00 00", "GÖNDERİCİ", "GÖNDER TEL",
          "ÖRNEK TİCARET", "ALICI", "ALICI TEL", "ÖRNEK ALICI", "0555 123 45 67", "CİNSİ", "PAKET", "ADET",
          "1", "VARIŞ", "KAHRAMANMARAŞ", "TR 0000 0000 0123"})
        EXPECT_FALSE(yazilar(s, QString::fromUtf8(m)).empty()) << m;
    // The header texts share one size, the section titles another.
    EXPECT_EQ(yazilar(s, QStringLiteral("TARİH"))[0].punto,
              yazilar(s, QStringLiteral("DENEME ŞUBESİ"))[0].punto);
    EXPECT_EQ(yazilar(s, QStringLiteral("ALICI"))[0].punto, yazilar(s, QStringLiteral("CİNSİ"))[0].punto);
    // Black band behind inverse destination text.
    EXPECT_TRUE(yazilar(s, QStringLiteral("KAHRAMANMARAŞ"))[0].ters);
}

TEST(KlasikTablo, SolaYasliDuzenSatirlari)
{
    const EtiketSahnesi s = tablo(kayitliOrnek(), tasarim(EtiketDuzeni::tabloSol));
    // This arrangement puts office name and phone into one cell, joined by a line break, so the
    // lookup needs the combined text.
    EXPECT_EQ(yazilar(s, QStringLiteral("DENEME ŞUBESİ\n0500 000 00 00")).size(), 1u);
    EXPECT_EQ(yazilar(s, QStringLiteral("ÇIKIŞ\nOFİS")).size(), 1u);
    EXPECT_EQ(yazilar(s, QStringLiteral("KARGO\nCİNSİ")).size(), 1u);
    EXPECT_EQ(yazilar(s, QStringLiteral("ALICI TEL")).size(), 1u);
    // The sender's phone has no title cell of its own here.
    EXPECT_TRUE(yazilar(s, QStringLiteral("GÖNDER TEL")).empty());
    // A line-by-line cell allows exactly its lines.
    EXPECT_EQ(*yazilar(s, QStringLiteral("DENEME ŞUBESİ\n0500 000 00 00"))[0].enFazlaSatir, 2);
    EXPECT_EQ(yazilar(s, QStringLiteral("GÖNDERİCİ"))[0].yatayHiza, YatayHiza::sag);
}

TEST(KlasikTablo, BosAliciBasligiVeTelefonBasligi)
{
    // The phone title is made from the recipient title plus a fixed ending, so an empty title
    // leaves the ending with its leading blank.
    const EtiketSahnesi s = tablo(kayitliOrnek(), tasarim(EtiketDuzeni::tabloOrta, {.aliciAdi = QString()}));
    EXPECT_TRUE(yazilar(s, QStringLiteral("ALICI")).empty());
    EXPECT_EQ(yazilar(s, QStringLiteral(" TEL")).size(), 1u);
}

TEST(KlasikTablo, CerceveliVarisKalinCizgilerleIcerden)
{
    const EtiketSahnesi s =
        tablo(kayitliOrnek(), tasarim(EtiketDuzeni::tabloSol, {.varisStili = VarisStili::cerceve}));
    // The destination's frame consists of single rules, told apart from the table's own by their
    // 1.5 mm thickness.
    std::vector<SahneCizgisi> kalinlar;
    for (const SahneCizgisi& c : ogeler<SahneCizgisi>(s))
        if (std::abs(c.kalinlik - 1.5) < 1e-12)
            kalinlar.push_back(c);
    // Four sides are required, and the check also guards the access to the first rule below.
    ASSERT_EQ(kalinlar.size(), 4u);
    const SahneYazisi varis = yazilar(s, QStringLiteral("KAHRAMANMARAŞ"))[0];
    // The text keeps its 1 mm padding from the inside of the thick rule, not from the cell edge.
    EXPECT_NEAR(varis.x, kalinlar[0].x + 1.5 + 1, 1e-9);
    EXPECT_FALSE(varis.ters);
    EXPECT_FALSE(varis.griZemin);
}

TEST(KlasikTablo, GriVarisVeSadeVaris)
{
    const SahneYazisi gri =
        yazilar(tablo(kayitliOrnek(), tasarim(EtiketDuzeni::tabloOrta), 104, 101.6, std::nullopt, true),
                QStringLiteral("KAHRAMANMARAŞ"))[0];
    // The grey option takes the place of the default black band, so the text must not be inverse
    // as well.
    EXPECT_TRUE(gri.griZemin);
    EXPECT_FALSE(gri.ters);
    const EtiketSahnesi sade =
        tablo(kayitliOrnek(), tasarim(EtiketDuzeni::tabloOrta, {.varisStili = VarisStili::sade}));
    // The plain style draws no band behind the destination, so no third box may appear.
    EXPECT_EQ(ogeler<SahneKutusu>(sade).size(), 2u); // frame and white box only
}

TEST(KlasikTablo, BarkodHucresiModulVeAlcakSatir)
{
    const EtiketSahnesi s = tablo(kayitliOrnek(), tasarim(EtiketDuzeni::tabloOrta));
    const auto b = ogeler<SahneBarkodu>(s);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].veri, QStringLiteral("TR000000000123"));
    EXPECT_DOUBLE_EQ(b[0].modulMm, 4 * modulBirimiMm);
    EXPECT_NEAR(b[0].x - b[0].solBosluk, 6.2, 1e-9); // centred in the full-width cell
    // Width and module size must agree: 134 modules of about 0.5005 mm make 67.066 mm.
    EXPECT_NEAR(b[0].genislik, modulSayisi(b[0].veri) * b[0].modulMm, 1e-12);

    // 30 mm high: the barcode row is too low for 3 mm of bars; no bars, no readable code.
    const EtiketSahnesi alcak = tablo(kayitliOrnek(), tasarim(EtiketDuzeni::tabloOrta), 104, 30);
    // Ten millimetres of border and rule leave 30 - 12.4 = 17.6 mm for the rows together.
    EXPECT_TRUE(ogeler<SahneBarkodu>(alcak).empty());
    EXPECT_TRUE(yazilar(alcak, QStringLiteral("TR 0000 0000 0123")).empty());
}

TEST(KlasikTablo, LogoHucreyeOraniKorunarakSigar)
{
    QImage resim(400, 100, QImage::Format_RGB32);
    resim.fill(Qt::black);
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    const EtiketSahnesi s = tablo(kayitliOrnek(), tasarim(EtiketDuzeni::tabloOrta), 104, 101.6, png);
    const auto r = ogeler<SahneResmi>(s);
    ASSERT_EQ(r.size(), 1u);
    // The image is 400 x 100 pixels, and this 4:1 ratio must survive the fitting.
    EXPECT_NEAR(r[0].genislik / r[0].yukseklik, 4.0, 1e-9);
    // Brand cell: 0.3 of the inner width less one rule, logo 1 mm inside each side.
    const double hucre = 0.3 * (104 - 8 - 4.4 - 0.6);
    // The width is the limit here: 0.3 x 91 = 27.3 mm of cell, less 2 mm, gives a logo 25.3 mm
    // wide and about 6.3 mm high.
    EXPECT_NEAR(r[0].genislik, hucre - 2, 1e-9);
    EXPECT_NEAR(r[0].x, 6.2 + 1, 1e-9);

    // Without a logo the brand text shows.
    const EtiketSahnesi marka =
        tablo(kayitliOrnek(), tasarim(EtiketDuzeni::tabloOrta,
                                      {.buyukHarf = true, .markaYazisi = QStringLiteral("derava kargo")}));
    // The brand text follows the design's upper-case switch like the shipment's own texts.
    EXPECT_EQ(yazilar(marka, QStringLiteral("DERAVA KARGO")).size(), 1u);
}

} // namespace
