// The design-based layout on small hand-built trees and on the presets: filtering by the design,
// the barcode band, fills, fixed-text titles, names on two lines, widths, barcode sizing, and the
// cases without room.
#include "labels/classic/klasik_olcum.h"
#include "labels/designed/hazir_etiket_ayari.h"
#include "labels/designed/yeni_motor.h"
#include "ortak/klasik_yardimci.h"
#include "ortak/sahne_ornegi.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

const YaziTipiKatalogu& katalog()
{
    static const YaziTipiKatalogu k = klasikKatalog();
    return k;
}

EtiketTasarimi tasarimi(const char* id, const EtiketTasarimiDegisikligi& d = {})
{
    return hazirAyarBul(QString::fromUtf8(id))->tasarim.kopyala(d);
}

EtiketSahnesi hazir(const char* id, const EtiketTasarimiDegisikligi& d = {},
                    const Gonderi& g = kayitliOrnek(), bool varisGri = false,
                    const std::optional<QByteArray>& logo = std::nullopt)
{
    return yeniMotorEtiketi(g, katalog(), logo, tasarimi(id, d), varisGri, 104, 101.6);
}

// A tree of one band per list element, each with one flexible cell holding the items.
EtiketYerlesimi agac(std::vector<YerlesimBandi> bantlar)
{
    EtiketYerlesimi y;
    y.bantlar = std::move(bantlar);
    return y;
}

YerlesimBandi bant(double agirlik, std::vector<YerlesimHucresi> hucreler)
{
    return YerlesimBandi{agirlik, std::move(hucreler), 0, 0};
}

EtiketSahnesi kur(const EtiketYerlesimi& y, const EtiketTasarimi& t, double genislik = 104,
                  double yukseklik = 101.6, const Gonderi& g = kayitliOrnek())
{
    return yeniMotorSahnesiOlustur(g, katalog(), y, t, std::nullopt, false, genislik, yukseklik);
}

std::vector<SahneYazisi> rolluYazilar(const EtiketSahnesi& s, const QString& rol)
{
    std::vector<SahneYazisi> sonuc;
    for (const SahneYazisi& y : ogeler<SahneYazisi>(s))
        if (y.rol == rol)
            sonuc.push_back(y);
    return sonuc;
}

} // namespace

TEST(YeniMotor, AdetSifirIkenBirGosterilir)
{
    Gonderi g = kayitliOrnek();
    g.adet = 0;
    const auto adet = rolluYazilar(hazir("y-ust-bant", {}, g), QStringLiteral("adet"));
    ASSERT_EQ(adet.size(), 1u);
    EXPECT_EQ(adet[0].metin, QStringLiteral("1"));
    g.adet = 12;
    EXPECT_EQ(rolluYazilar(hazir("y-ust-bant", {}, g), QStringLiteral("adet")).at(0).metin,
              QStringLiteral("12"));
}

TEST(YeniMotor, BarkodBandininYeri)
{
    // Shown readable code: the barcode sits above the code's band (the last one).
    const EtiketSahnesi okunur = hazir("y-ust-bant", {.barkodGoster = true});
    ASSERT_EQ(ogeler<SahneBarkodu>(okunur).size(), 1u);
    const SahneBarkodu b = ogeler<SahneBarkodu>(okunur)[0];
    const auto kod = rolluYazilar(okunur, QStringLiteral("kod"));
    ASSERT_EQ(kod.size(), 1u);
    EXPECT_LT(b.y + b.yukseklik, kod[0].y);

    // Hidden code: its band goes, and the barcode band is the very last, below every text.
    const EtiketSahnesi gizli = hazir("y-ust-bant", {.okunurNoGoster = false, .barkodGoster = true});
    EXPECT_TRUE(rolluYazilar(gizli, QStringLiteral("kod")).empty());
    ASSERT_EQ(ogeler<SahneBarkodu>(gizli).size(), 1u);
    const SahneBarkodu sonda = ogeler<SahneBarkodu>(gizli)[0];
    for (const SahneYazisi& y : ogeler<SahneYazisi>(gizli))
        EXPECT_LT(y.y + y.yukseklik, sonda.y + 1e-9) << y.metin.toStdString();

    EXPECT_TRUE(ogeler<SahneBarkodu>(hazir("y-ust-bant", {.barkodGoster = false})).empty());

    // A tree whose bands all vanish gets no barcode band either.
    const EtiketYerlesimi yalnizTarih =
        agac({bant(10, {YerlesimHucresi{.ogeler = {AlanOgesi{{Rol::tarih}, 4}}}})});
    const EtiketTasarimi t = varsayilanEtiketTasarimi.kopyala({.tarihGoster = false, .barkodGoster = true});
    EXPECT_TRUE(kur(yalnizTarih, t).ogeler().empty());
}

TEST(YeniMotor, TasarimGorunurlukleri)
{
    // Fixed texts go with seritGoster, the company text with baslikGoster.
    EXPECT_FALSE(rolluYazilar(hazir("y-ust-bant"), QStringLiteral("baslik")).empty());
    EXPECT_TRUE(rolluYazilar(hazir("y-ust-bant", {.seritGoster = false}), QStringLiteral("baslik")).empty());
    EXPECT_EQ(
        rolluYazilar(hazir("y-ust-bant", {.markaYazisi = QStringLiteral("derava")}), QStringLiteral("firma"))
            .at(0)
            .metin,
        QStringLiteral("derava"));
    EXPECT_EQ(rolluYazilar(hazir("y-ust-bant", {.buyukHarf = true, .markaYazisi = QStringLiteral("derava")}),
                           QStringLiteral("firma"))
                  .at(0)
                  .metin,
              QStringLiteral("DERAVA"));
    EXPECT_TRUE(
        rolluYazilar(hazir("y-ust-bant", {.baslikGoster = false, .markaYazisi = QStringLiteral("derava")}),
                     QStringLiteral("firma"))
            .empty());
    // Phones and the issuer's phone have their own switches.
    EXPECT_TRUE(
        rolluYazilar(hazir("y-ust-bant", {.telefonGoster = false}), QStringLiteral("aliciTel")).empty());
    EXPECT_TRUE(
        rolluYazilar(hazir("y-ust-bant", {.duzenleyenGoster = false}), QStringLiteral("cikisTel")).empty());
    EXPECT_TRUE(rolluYazilar(hazir("y-ust-bant", {.tarihGoster = false}), QStringLiteral("tarih")).empty());

    // A destination left empty still shows its dash; a date cell without the date disappears.
    Gonderi g = kayitliOrnek();
    g.alici.adres.clear();
    EXPECT_EQ(rolluYazilar(hazir("y-ust-bant", {}, g), QStringLiteral("varis")).at(0).metin,
              QStringLiteral("—"));
}

TEST(YeniMotor, BaslikZeminiVeBosHucreler)
{
    const YerlesimHucresi baslikli{.ogeler = {AlanOgesi{{Rol::cikisSube}, 5}}, .zemin = ZeminRolu::baslik};
    const YerlesimHucresi bosSiyah{.zemin = ZeminRolu::siyah};
    const YerlesimHucresi tarihliSiyah{.ogeler = {AlanOgesi{{Rol::tarih}, 4}}, .zemin = ZeminRolu::siyah};
    const EtiketYerlesimi y = agac({bant(10, {baslikli}), bant(10, {bosSiyah}), bant(10, {tarihliSiyah})});
    const auto kutular = [](const EtiketSahnesi& s) {
        std::vector<SahneKutusu> siyah;
        for (const SahneKutusu& k : ogeler<SahneKutusu>(s))
            if (k.renk == SahneRengi::siyah)
                siyah.push_back(k);
        return siyah;
    };

    // baslikZemini fills the title cell black with white text; the empty cell stays and is filled.
    const EtiketSahnesi dolu =
        kur(y, varsayilanEtiketTasarimi.kopyala({.barkodGoster = false, .baslikZemini = true}));
    EXPECT_EQ(kutular(dolu).size(), 3u);
    EXPECT_TRUE(rolluYazilar(dolu, QStringLiteral("cikisSube")).at(0).ters);

    // baslikGoster false drops the title cell; a hidden date empties and so drops its cell.
    const EtiketSahnesi az =
        kur(y, varsayilanEtiketTasarimi.kopyala(
                   {.baslikGoster = false, .tarihGoster = false, .barkodGoster = false}));
    const auto kalan = kutular(az);
    ASSERT_EQ(kalan.size(), 1u);
    // The one band left takes the whole content height (101.6 − 8).
    EXPECT_NEAR(kalan[0].yukseklik, 93.6, 1e-9);
}

TEST(YeniMotor, VarisZemini)
{
    const auto varisKutusu = [](const EtiketSahnesi& s) {
        const SahneYazisi v = rolluYazilar(s, QStringLiteral("varis")).at(0);
        for (const SahneKutusu& k : ogeler<SahneKutusu>(s))
            // Skips the outer frame's black box, which starts at the 4 mm margin.
            if (k.x > 4 + 1e-9 && k.x <= v.x && k.y <= v.y && k.x + k.genislik >= v.x + v.genislik &&
                k.renk != SahneRengi::beyaz)
                return std::optional<SahneKutusu>(k);
        return std::optional<SahneKutusu>();
    };
    const EtiketSahnesi bant = hazir("y-ust-bant");
    EXPECT_EQ(varisKutusu(bant)->renk, SahneRengi::siyah);
    EXPECT_TRUE(rolluYazilar(bant, QStringLiteral("varis"))[0].ters);

    // A printer without solid black bands gets the band in grey, its text black on grey.
    const EtiketSahnesi gri = hazir("y-ust-bant", {}, kayitliOrnek(), true);
    EXPECT_EQ(varisKutusu(gri)->renk, SahneRengi::gri);
    EXPECT_FALSE(rolluYazilar(gri, QStringLiteral("varis"))[0].ters);
    EXPECT_TRUE(rolluYazilar(gri, QStringLiteral("varis"))[0].griZemin);

    // A framed destination draws at least 1.4 mm rules and no box.
    const EtiketSahnesi cerceve = hazir("y-ust-bant", {.varisStili = VarisStili::cerceve});
    EXPECT_FALSE(varisKutusu(cerceve).has_value());
    const auto cizgiler = ogeler<SahneCizgisi>(cerceve);
    EXPECT_EQ(std::count_if(cizgiler.begin(), cizgiler.end(),
                            [](const SahneCizgisi& c) { return c.kalinlik == 1.4; }),
              4);
}

TEST(YeniMotor, SabitYaziBasliklari)
{
    const YerlesimHucresi h{.ogeler = {SabitYaziOgesi{QStringLiteral("@g tel"), 3, 5},
                                       SabitYaziOgesi{QStringLiteral("@a"), 3, 5},
                                       SabitYaziOgesi{QStringLiteral("@v"), 3, 5, Hz::sag}}};
    const EtiketYerlesimi y = agac({bant(10, {h})});
    const auto metinler = [&](const EtiketTasarimi& t) {
        QStringList sonuc;
        for (const SahneYazisi& s : rolluYazilar(kur(y, t), QStringLiteral("baslik")))
            sonuc << s.metin;
        return sonuc;
    };
    EXPECT_EQ(
        metinler(varsayilanEtiketTasarimi.kopyala({.gondericiAdi = QStringLiteral("gönderici"),
                                                   .aliciAdi = QStringLiteral("alıcı"),
                                                   .varisAdi = QStringLiteral("iniş")})),
        (QStringList{QStringLiteral("GÖNDERİCİ TEL"), QStringLiteral("ALICI"), QStringLiteral("İNİŞ")}));
    EXPECT_EQ(
        metinler(varsayilanEtiketTasarimi.kopyala(
            {.gondericiAdi = QString(), .aliciAdi = QString(), .varisAdi = QString()})),
        (QStringList{QStringLiteral("GÖNDERİCİ TEL"), QStringLiteral("ALICI"), QStringLiteral("VARIŞ")}));

    // Own heights stack from the top of the content box.
    const EtiketSahnesi s = kur(y, varsayilanEtiketTasarimi.kopyala({.barkodGoster = false}));
    const auto b = rolluYazilar(s, QStringLiteral("baslik"));
    ASSERT_EQ(b.size(), 3u);
    EXPECT_NEAR(b[0].y, 4, 1e-9);
    EXPECT_NEAR(b[1].y, 9, 1e-9);
    EXPECT_EQ(b[2].yatayHiza, YatayHiza::sag);
    EXPECT_NEAR(b[0].punto, 3 * 72 / 25.4, 1e-9);
}

TEST(YeniMotor, UzunAdIkiSatira)
{
    Gonderi g = kayitliOrnek();
    g.alici.unvan = QStringLiteral("ÖRNEK ALICI GIDA TEKSTİL İNŞAAT SANAYİ VE TİCARET LİMİTED ŞİRKETİ");
    g.alici.adres = QStringLiteral("KAHRAMANMARAŞ ONİKİŞUBAT İLÇESİ SANAYİ SİTESİ KARŞISI");
    const EtiketSahnesi s = hazir("y-ust-bant", {}, g);
    const SahneYazisi ad = rolluYazilar(s, QStringLiteral("aliciAd")).at(0);
    EXPECT_FALSE(ad.tekSatir);
    EXPECT_EQ(ad.enFazlaSatir, 2);
    EXPECT_EQ(ad.harfAraligi, 0);
    EXPECT_GT(ad.punto, 4);
    const SahneYazisi varis = rolluYazilar(s, QStringLiteral("varis")).at(0);
    EXPECT_TRUE(varis.tekSatir);
    EXPECT_FALSE(varis.enFazlaSatir.has_value());
    // A short name stays on one line at the largest size its row allows.
    const SahneYazisi kisa = rolluYazilar(hazir("y-ust-bant"), QStringLiteral("aliciAd")).at(0);
    EXPECT_TRUE(kisa.tekSatir);
    EXPECT_NEAR(kisa.punto, std::min(12 * 72 / 25.4, 0.96 * kisa.yukseklik * 72 / 25.4), 1e-9);
    EXPECT_NEAR(kisa.istenenPunto, 12 * 72 / 25.4, 1e-9);
}

TEST(YeniMotor, SabitGenisliklerOranOlur)
{
    // No flexible cell: widths 20 and 30 on a 100 mm area become 40 and 60 mm.
    const EtiketYerlesimi y = agac({bant(10, {YerlesimHucresi{.genislik = 20, .solCizgi = 0.5},
                                              YerlesimHucresi{.genislik = 30, .solCizgi = 0.5}})});
    const auto cizgiler =
        ogeler<SahneCizgisi>(kur(y, varsayilanEtiketTasarimi.kopyala({.barkodGoster = false}), 108));
    ASSERT_EQ(cizgiler.size(), 2u);
    EXPECT_NEAR(cizgiler[0].x, 4, 1e-9);
    EXPECT_NEAR(cizgiler[1].x, 44, 1e-9);
}

TEST(YeniMotor, BarkodBoyutu)
{
    const QString veri = barkodVerisi(kayitliOrnek());
    const int modul = modulSayisi(veri);
    ASSERT_GT(modul, 0);
    const EtiketYerlesimi y = agac({bant(1, {YerlesimHucresi{.ogeler = {BarkodOgesi{}}}})});
    const EtiketTasarimi t = varsayilanEtiketTasarimi.kopyala({.barkodGoster = false});
    // The module multiple falls from 4 to 3 to 2 dots as the cell narrows; too narrow: no barcode.
    for (int kat : {4, 3, 2}) {
        const double genislik = (modul + 20) * kat * modulBirimiMm + 0.01;
        const auto b = ogeler<SahneBarkodu>(kur(y, t, genislik + 8, 30));
        ASSERT_EQ(b.size(), 1u) << kat;
        EXPECT_NEAR(b[0].modulMm, kat * modulBirimiMm, 1e-12);
        EXPECT_NEAR(b[0].genislik, modul * kat * modulBirimiMm, 1e-9);
        EXPECT_NEAR(b[0].x - 4, (genislik - b[0].genislik) / 2, 1e-9);
        EXPECT_NEAR(b[0].solBosluk, (genislik - b[0].genislik) / 2, 1e-9);
        EXPECT_EQ(b[0].veri, veri);
        EXPECT_NEAR(b[0].y, 4.8, 1e-9);
        EXPECT_NEAR(b[0].yukseklik, 22 - 1.6 - 3.6 - 0.6, 1e-9);
    }
    EXPECT_TRUE(ogeler<SahneBarkodu>(kur(y, t, modul * 2 * modulBirimiMm - 0.01 + 8, 30)).empty());
    // A flexible height of 6 mm leaves 2.12 mm of bars: below 3 mm, no barcode.
    EXPECT_TRUE(ogeler<SahneBarkodu>(kur(y, t, 108, 14)).empty());
    EXPECT_EQ(ogeler<SahneBarkodu>(kur(y, t, 108, 18)).size(), 1u);
}

TEST(YeniMotor, Logo)
{
    const QByteArray logo = ornekLogo(); // 40 × 40 pixels
    const auto resim = ogeler<SahneResmi>(hazir("y-klasik", {}, kayitliOrnek(), false, logo));
    ASSERT_EQ(resim.size(), 1u);
    EXPECT_EQ(resim[0].pikselGenislik, 40);
    EXPECT_NEAR(resim[0].genislik, resim[0].yukseklik, 1e-9); // aspect kept
    EXPECT_TRUE(
        ogeler<SahneResmi>(hazir("y-klasik", {.logoGoster = false}, kayitliOrnek(), false, logo)).empty());
    EXPECT_TRUE(
        ogeler<SahneResmi>(hazir("y-klasik", {}, kayitliOrnek(), false, QByteArray("bozuk"))).empty());
    EXPECT_TRUE(ogeler<SahneResmi>(hazir("y-ust-bant", {}, kayitliOrnek(), false, logo)).empty());
}

TEST(YeniMotor, BantIciAdetKutusuGizlenince)
{
    const auto beyazKutular = [](const EtiketSahnesi& s) {
        const auto k = ogeler<SahneKutusu>(s);
        return std::count_if(k.begin(), k.end(),
                             [](const SahneKutusu& x) { return x.renk == SahneRengi::beyaz; });
    };
    // The outer frame is a black box with a white one inside; the count box is the second white.
    EXPECT_EQ(beyazKutular(hazir("y-bant-ici-adet")), 2);
    const EtiketSahnesi gizli = hazir("y-bant-ici-adet", {.adetKutusuGoster = false});
    EXPECT_EQ(beyazKutular(gizli), 1);
    EXPECT_TRUE(rolluYazilar(gizli, QStringLiteral("adet")).empty());
    const auto baslik = rolluYazilar(gizli, QStringLiteral("baslik"));
    EXPECT_TRUE(std::any_of(baslik.begin(), baslik.end(), [](const SahneYazisi& y) {
        return y.metin == QStringLiteral("VARIŞ") && y.ters;
    }));
}

TEST(YeniMotor, BilinmeyenSablonIlkHazirAyarla)
{
    const Gonderi g = kayitliOrnek();
    EtiketTasarimi yabanci = tasarimi("y-afis", {.yaziOlcegi = 1.4});
    yabanci.sablon = QStringLiteral("y-yok");
    EXPECT_EQ(
        yeniMotorEtiketi(g, katalog(), std::nullopt, yabanci, false, 104, 101.6),
        yeniMotorEtiketi(g, katalog(), std::nullopt, hazirAyarlar().front().tasarim, false, 104, 101.6));
    // The shipment's test flag reaches the scene.
    Gonderi gercek = g;
    gercek.deneme = false;
    EXPECT_FALSE(hazir("y-afis", {}, gercek).deneme());
    gercek.deneme = true;
    EXPECT_TRUE(hazir("y-afis", {}, gercek).deneme());
}

// Trees the catalogue never holds: weights adding up to nothing, own heights taller than the cell,
// fixed widths wider than the band, and labels too small for the margins. Nothing is emitted that
// has no area, and nothing leaves the label.
TEST(YeniMotor, YerOlmayanDurumlar)
{
    const EtiketTasarimi t = varsayilanEtiketTasarimi.kopyala({.barkodGoster = false});
    const YerlesimHucresi dolu{.ogeler = {AlanOgesi{{Rol::aliciAd}, 5}}, .zemin = ZeminRolu::siyah};
    EXPECT_TRUE(kur(agac({bant(0, {dolu}), bant(0, {dolu})}), t).ogeler().empty());

    const YerlesimHucresi uzun{.ogeler = {SabitYaziOgesi{QStringLiteral("A"), 3, 60},
                                          SabitYaziOgesi{QStringLiteral("B"), 3, 60},
                                          AlanOgesi{{Rol::adet}, 5}}};
    const EtiketSahnesi s = kur(agac({bant(1, {uzun})}), t, 104, 80);
    const auto yazi = ogeler<SahneYazisi>(s);
    ASSERT_EQ(yazi.size(), 1u); // "A" fits the 72 mm content height; "B" and the count do not
    EXPECT_EQ(yazi[0].metin, QStringLiteral("A"));

    const EtiketYerlesimi genis = agac({bant(1, {YerlesimHucresi{.genislik = 150, .solCizgi = 0.4},
                                                 YerlesimHucresi{.ogeler = {AlanOgesi{{Rol::adet}, 5}}}})});
    const auto cizgiler = ogeler<SahneCizgisi>(kur(genis, t));
    ASSERT_EQ(cizgiler.size(), 1u);
    EXPECT_TRUE(rolluYazilar(kur(genis, t), QStringLiteral("adet")).empty());

    for (const HazirEtiketAyari& a : hazirAyarlar())
        for (auto [w, h] : {std::pair{6.0, 6.0}, {20.0, 12.0}, {40.0, 25.0}, {60.0, 40.0}}) {
            const EtiketSahnesi sahne =
                yeniMotorEtiketi(kayitliOrnek(), katalog(), ornekLogo(),
                                 a.tasarim.kopyala({.barkodGoster = true}), false, w, h);
            for (const SahneOgesi& o : sahne.ogeler())
                EXPECT_FALSE(ogeBos(o))
                    << a.id.toStdString() << " " << w << "×" << h << " " << metin(o).toStdString();
        }
}
