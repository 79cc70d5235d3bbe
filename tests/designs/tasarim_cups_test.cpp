// The test print of an unsaved label draft goes through the real label road: a CUPS raw queue
// whose device is a listener of the test receives one job laid out with the draft.
#include "designs/etiket_tasarim_ornekleri.h"
#include "designs/tasarim_test_baskisi.h"
#include "labels/etiket_ayarlari.h"
#include "labels/etiket_sahnesi_girisi.h"
#include "labels/languages/zpl_yazici.h"
#include "labels/scene/etiket_bitmapi.h"
#include "ortak/cups_kuyrugu.h"
#include "tasarim_yardimci.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace nuvelo;

TEST(TasarimCups, TestEtiketiYazicisizBasilmaz)
{
    BaskiServisi servis(std::nullopt);
    EXPECT_FALSE(test::bekle(tasarimTestEtiketiBas(
        servis, varsayilanAyarlar(), hazirAyarSecenekleri().front().tasarim, test::tasarimKatalogu(),
        ornekGonderiYap(EtiketOrnegi::kisa, QStringLiteral("X")))));
}

TEST(TasarimCups, TaslakTestEtiketiKuyrugaBirIsOlarakGider)
{
    CUPS_GEREK();
    test::tasarimKatalogu();
    test::DinleyiciYazici yazici;
    test::GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();

    const YaziciProfili profil = varsayilanYaziciProfili.kopyala({.dil = YaziciDili::zpl});
    // The stored settings print with the classic engine and another design: the test label must not.
    const Ayarlar ayarlar =
        yaziciProfiliIle(varsayilanAyarlar().kopyala({.etiketYazici = kuyruk.ad()}), profil);
    const EtiketTasarimi taslak =
        hazirAyarSecenegiBul(QStringLiteral("y-kurumsal"))->tasarim.kopyala({.yaziOlcegi = 1.2});
    const Gonderi ornek = ornekGonderiYap(EtiketOrnegi::uzun, QStringLiteral("KIRIKKALE"));

    BaskiServisi servis(std::nullopt);
    EXPECT_TRUE(test::bekle(tasarimTestEtiketiBas(servis, ayarlar, taslak, test::tasarimKatalogu(), ornek)));
    QTRY_VERIFY_WITH_TIMEOUT(yazici.kapananBaglanti() > 0, 30000);
    QTest::qWait(300);
    EXPECT_EQ(yazici.kapananBaglanti(), 1);

    const Ayarlar beklenenAyarlar =
        etiketTasarimiYeniIle(ayarlar, taslak).kopyala({.etiketMotoru = EtiketMotoru::yeni});
    const QByteArray beklenen = komutProgramiOlustur(
        ZplYazici(), etiketSahneleriOlustur(std::nullopt, ornek, beklenenAyarlar, test::tasarimKatalogu()),
        profil.dpi, 1, profil.koyuluk, etiketBitmapiOlustur);
    EXPECT_TRUE(yazici.alinan() == beklenen) << yazici.alinan().size() << " / " << beklenen.size();
    EXPECT_EQ(yazici.alinan().count("^XA"), 1);
}
