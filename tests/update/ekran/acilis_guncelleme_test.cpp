// The start-up sequence with "guncelleme_adresi" in kurulum.ini pointing at the HTTPS test
// server: after the home shell is shown the service checks the manifest once and the banner
// offers the newer version.
#include "core/veritabani_servisi.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/https_sunucusu.h"
#include "shell/ekran/ana_ekran.h"
#include "shell/ekran/uygulama.h"

#include <QFile>

// Designated initializers leave the other fields of a reply at their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace nuvelo::test {
namespace {

TEST(AcilisGuncelleme, AnaEkrandanSonraDenetlenirBantYeniSurumuSunar)
{
    ekranOrtaminiHazirla();
    testKokunuGuvenilirYap();
    HttpsSunucusu sunucu;
    sunucu.yolEkle("/nuvelo/surum.json", [&](const HttpsIstek&) {
        return HttpsCevap{.govde =
                              QStringLiteral(R"({"surum": "9.0.0", "indirme": "%1/nuvelo/NuveloKurulum.exe",
                                                      "sha256": "%2"})")
                                  .arg(sunucu.adres(), QString(64, u'b'))
                                  .toUtf8()};
    });

    QTemporaryDir dizin;
    {
        QFile ini(dizin.filePath(QStringLiteral("kurulum.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[kurulum]\nsube=Merkez\nguncelleme_adresi=" + sunucu.adres().toUtf8() + "/nuvelo/\n");
    }
    {
        // Setup already complete: the main page, not the wizard.
        auto vt = veritabaniniAc(dizin.filePath(QStringLiteral("nuvelo.db")));
        ayarYaz(vt->veritabani(), QStringLiteral("kurulum_tamam"), QStringLiteral("1"));
    }

    UygulamaSecenekleri secenekler;
    secenekler.veriKlasoru = dizin.path();
    Uygulama kok(std::move(secenekler));
    kok.resize(1360, 860);
    kok.show();
    const auto bant = [&]() -> GuncellemeBandi* {
        auto* ana = qobject_cast<AnaEkran*>(kok.ekran());
        return ana ? ana->guncellemeBandi() : nullptr;
    };
    BEKLE_DOGRU(bant() && bant()->isVisible());
    EXPECT_EQ(bant()->metin(), QStringLiteral("Yeni sürüm hazır — 9.0.0"));
    ASSERT_TRUE(kok.durum().guncellemeServisi());
    EXPECT_EQ(kok.durum().guncellemeServisi()->asama(), GuncellemeAsamasi::hazir);
    ASSERT_EQ(sunucu.istekler().size(), 1);
    EXPECT_EQ(sunucu.istekler()[0].yol, "/nuvelo/surum.json");
}

} // namespace
} // namespace nuvelo::test
