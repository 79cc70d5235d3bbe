// Scene entry: engine and arrangement choice, one scene per shipment, settings-driven size, logo,
// grey destination and design; typed designs and profile read from and written to the settings.
#include "labels/classic/klasik_serit.h"
#include "labels/classic/klasik_tablo.h"
#include "labels/etiket_ayarlari.h"
#include "labels/etiket_sahnesi_girisi.h"
#include "ortak/klasik_yardimci.h"
#include "ortak/png_baytlari.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// Compares what the entry functions return with scenes built by calling tabloSahnesiKur or
// seritSahnesiKur directly, so a wrongly forwarded argument shows up as unequal scenes. The later
// tests start from varsayilanAyarlar and derive changed settings through kopyala and the Ile
// functions, which return a new value and leave the const source as it was. Values written that
// way are then read back through the matching Oku functions.
QByteArray pngLogo()
{
    QImage resim(50, 20, QImage::Format_RGB32);
    resim.fill(Qt::black);
    return pngBaytlari(resim);
}

EtiketTasarimi duzenli(EtiketDuzeni d)
{
    EtiketTasarimi t;
    t.duzen = d;
    return t;
}

TEST(EtiketSahnesiGirisi, DuzeneGoreDuzenleyiciSecilir)
{
    const YaziTipiKatalogu k = klasikKatalog();
    const Gonderi g = kayitliOrnek();
    for (EtiketDuzeni d : {EtiketDuzeni::tabloOrta, EtiketDuzeni::tabloSol})
        EXPECT_EQ(
            etiketSahnesiOlustur(g, k, std::nullopt, EtiketMotoru::mevcut, duzenli(d), false, 104, 101.6),
            tabloSahnesiKur(g, k, duzenli(d), std::nullopt, std::nullopt, std::nullopt, 104, 101.6, false));
    // An empty design selects the strip. The two builders order their arguments differently: the
    // table takes the counter before the size, the strip after it.
    EXPECT_EQ(etiketSahnesiOlustur(g, k, std::nullopt, EtiketMotoru::mevcut, {}, false, 104, 101.6, 2, 5),
              seritSahnesiKur(g, k, std::nullopt, {}, false, 104, 101.6, 2, 5));
    // The table branch must pass the counter on as well; 2 and 5 appear as one text.
    EXPECT_EQ(yazilar(etiketSahnesiOlustur(g, k, std::nullopt, EtiketMotoru::mevcut,
                                           duzenli(EtiketDuzeni::tabloSol), false, 104, 101.6, 2, 5),
                      QStringLiteral("2/5"))
                  .size(),
              1u);
}

TEST(EtiketSahnesiGirisi, AyarlardanTekSahne)
{
    const YaziTipiKatalogu k = klasikKatalog();
    Gonderi g = kayitliOrnek();
    g.adet = 40;
    const EtiketTasarimi sol = duzenli(EtiketDuzeni::tabloSol);
    // The design-based design is ignored by the classic engine.
    const Ayarlar a =
        etiketTasarimiYeniIle(etiketTasarimiIle(varsayilanAyarlar(), sol), duzenli(EtiketDuzeni::serit))
            .kopyala({.etiketGenislikMm = 100.0, .etiketYukseklikMm = 150.0});
    // Forty pieces still give one scene, because the count is printed on the label and not turned
    // into copies.
    const auto sahneler = etiketSahneleriOlustur(std::nullopt, g, a, k);
    ASSERT_EQ(sahneler.size(), 1u);
    EXPECT_EQ(sahneler[0],
              tabloSahnesiKur(g, k, sol, std::nullopt, std::nullopt, std::nullopt, 100, 150, false));
    EXPECT_EQ(yazilar(sahneler[0], QStringLiteral("40")).size(), 1u);
}

TEST(EtiketSahnesiGirisi, LogoAyarlaAcilirGriVarisProfildenGelir)
{
    const YaziTipiKatalogu k = klasikKatalog();
    const QByteArray logo = pngLogo();
    const Ayarlar kapali = varsayilanAyarlar();
    // The logo bytes are passed in both calls, so the logoVar setting alone decides whether an
    // image is placed.
    EXPECT_TRUE(ogeler<SahneResmi>(etiketSahneleriOlustur(logo, kayitliOrnek(), kapali, k)[0]).empty());
    const Ayarlar acik = kapali.kopyala({.logoVar = true});
    EXPECT_EQ(ogeler<SahneResmi>(etiketSahneleriOlustur(logo, kayitliOrnek(), acik, k)[0]).size(), 1u);

    // The profile is read, changed in one field and written back, which keeps its other values.
    YaziciProfili p = yaziciProfiliOku(acik);
    p.varisGri = true;
    const EtiketSahnesi gri =
        etiketSahneleriOlustur(std::nullopt, kayitliOrnek(), yaziciProfiliIle(acik, p), k)[0];
    EXPECT_TRUE(yazilar(gri, QStringLiteral("KAHRAMANMARAŞ"))[0].griZemin);
}

TEST(EtiketAyarlari, TasarimVeProfilJsonMetnindenOkunurYazilir)
{
    const Ayarlar v = varsayilanAyarlar();
    EXPECT_EQ(etiketTasarimiOku(v), varsayilanEtiketTasarimi); // empty text: default design
    EXPECT_EQ(yaziciProfiliOku(v), YaziciProfili::jsondanCoz(varsayilanYaziciProfiliJson()).value());

    const EtiketTasarimi t = EtiketTasarimi{}.kopyala({.yaziOlcegi = 1.2, .varisStili = VarisStili::cerceve});
    const Ayarlar a = etiketTasarimiIle(v, t);
    EXPECT_EQ(a.etiketTasarimiJson, t.jsonMetni());
    EXPECT_EQ(etiketTasarimiOku(a), t);
    // The two design texts are stored separately: writing the first leaves the second at its
    // default.
    EXPECT_EQ(etiketTasarimiYeniOku(a), varsayilanEtiketTasarimi);
    EXPECT_EQ(etiketTasarimiYeniOku(etiketTasarimiYeniIle(v, t)), t);

    YaziciProfili p;
    p.dpi = 300;
    // A negative offset has to survive the round trip through the text.
    p.solOfsetMm = -2.5;
    EXPECT_EQ(yaziciProfiliOku(yaziciProfiliIle(v, p)), p);

    // Unreadable text gives the defaults; tolerant reading normalises what it takes.
    const Ayarlar bozuk = v.kopyala(
        {.yaziciProfiliJson = QStringLiteral("{bozuk"), .etiketTasarimiJson = QStringLiteral("[1,2]")});
    // The profile text is not valid JSON, while the design text is valid but an array instead of
    // an object; both end in defaults.
    EXPECT_EQ(etiketTasarimiOku(bozuk), varsayilanEtiketTasarimi);
    EXPECT_EQ(yaziciProfiliOku(bozuk), varsayilanYaziciProfili);
    // A readable but too large scale is not rejected: 9 is pulled down to the upper limit 1.6.
    EXPECT_EQ(
        etiketTasarimiOku(v.kopyala({.etiketTasarimiJson = QStringLiteral("{\"yaziOlcegi\":9}")})).yaziOlcegi,
        1.6);
}

} // namespace
