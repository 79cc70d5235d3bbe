// The scene entry hands the design-based engine its design, logo, grey flag and label size from the
// settings, and ignores the classic design while doing so.
#include "labels/designed/hazir_etiket_ayari.h"
#include "labels/designed/yeni_motor.h"
#include "labels/etiket_ayarlari.h"
#include "labels/etiket_sahnesi_girisi.h"
#include "ortak/klasik_yardimci.h"
#include "ortak/sahne_ornegi.h"

#include <gtest/gtest.h>

using namespace nuvelo;
using namespace nuvelo::test;

TEST(YeniMotorGirisi, AyarlarinYeniTasarimiKullanilir)
{
    const YaziTipiKatalogu k = klasikKatalog();
    const Gonderi g = kayitliOrnek();
    const QByteArray logo = ornekLogo();
    const EtiketTasarimi yeni =
        hazirAyarBul(QStringLiteral("y-klasik"))->tasarim.kopyala({.yaziOlcegi = 1.2});
    EtiketTasarimi klasik = varsayilanEtiketTasarimi;
    klasik.duzen = EtiketDuzeni::tabloSol;
    const Ayarlar a =
        yaziciProfiliIle(etiketTasarimiIle(etiketTasarimiYeniIle(varsayilanAyarlar(), yeni), klasik),
                         YaziciProfili{}.kopyala({.varisGri = true}))
            .kopyala({.etiketGenislikMm = 100.0,
                      .etiketYukseklikMm = 150.0,
                      .logoVar = true,
                      .etiketMotoru = EtiketMotoru::yeni});
    const auto sahneler = etiketSahneleriOlustur(logo, g, a, k);
    ASSERT_EQ(sahneler.size(), 1u);
    EXPECT_EQ(sahneler[0], yeniMotorEtiketi(g, k, logo, yeni, true, 100, 150));
    EXPECT_EQ(ogeler<SahneResmi>(sahneler[0]).size(), 1u);

    // Logos switched off in the settings never reach the layout.
    const auto logosuz = etiketSahneleriOlustur(logo, g, a.kopyala({.logoVar = false}), k);
    EXPECT_EQ(logosuz.at(0), yeniMotorEtiketi(g, k, std::nullopt, yeni, true, 100, 150));

    // The direct entry lays the design out alike; index and total do not reach this engine.
    EXPECT_EQ(etiketSahnesiOlustur(g, k, std::nullopt, EtiketMotoru::yeni, yeni, false, 104, 101.6, 2, 5),
              yeniMotorEtiketi(g, k, std::nullopt, yeni, false, 104, 101.6));
    // The default design names no preset: the first preset's own design is laid out.
    EXPECT_EQ(etiketSahnesiOlustur(g, k, std::nullopt, EtiketMotoru::yeni, {}, false, 104, 101.6),
              yeniMotorEtiketi(g, k, std::nullopt, hazirAyarlar().front().tasarim, false, 104, 101.6));
}
