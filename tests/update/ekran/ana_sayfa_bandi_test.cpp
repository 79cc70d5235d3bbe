// The update banner in the home shell: across the top of the main page, kept closed across
// page changes, absent while the first-run wizard is shown.
#include "core/aktif_baski.h"
#include "core/ayarlar.h"
#include "core/ekran/tema.h"
#include "core/veritabani_servisi.h"
#include "ortak/bekle.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/test_yardimci.h"
#include "print/baski_servisi.h"
#include "shell/ekran/ana_ekran.h"
#include "shell/ekran/yan_menu.h"

#include <QCoro/QCoroTask>
#include <QPushButton>
#include <QToolButton>

namespace nuvelo::test {
namespace {

class AnaSayfaBandiTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ekranOrtaminiHazirla();
        vt = veritabaniniAc(dizin.filePath(QStringLiteral("nuvelo.db")));
        katalog.emplace(yaziTipleriniYukle());
        GuncellemeIslemleri islemler;
        islemler.surumDosyasiniGetir = [](QUrl,
                                          std::chrono::milliseconds) -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral(R"({"surum": "1.6.0", "indirme": "https://guncelleme.ornek/k.exe",
                                         "sha256": "%1"})")
                .arg(QString(64, u'a'));
        };
        servis = std::make_unique<GuncellemeServisi>(
            QUrl(QStringLiteral("https://guncelleme.ornek/surum.json")), baskiSuruyorMu, std::move(islemler));
    }

    AnaEkran& ac(bool kurulumTamam)
    {
        if (kurulumTamam)
            ayarYaz(vt->veritabani(), QStringLiteral("kurulum_tamam"), QStringLiteral("1"));
        ekran = std::make_unique<AnaEkran>(*vt, *katalog, baski, QStringLiteral("Merkez"));
        tema::uygula(ekran.get());
        ekran->resize(1360, 800);
        ekran->show();
        [&] { BEKLE_DOGRU(ekran->durum().ayarlarYuklendi()); }();
        // As the start-up sequence does: the service arrives after the shell is shown.
        ekran->guncellemeServisiniAyarla(servis.get());
        return *ekran;
    }

    QTemporaryDir dizin;
    std::unique_ptr<VeritabaniServisi> vt;
    std::optional<YaziTipiKatalogu> katalog;
    BaskiServisi baski{std::nullopt};
    std::unique_ptr<GuncellemeServisi> servis;
    std::unique_ptr<AnaEkran> ekran;
};

TEST_F(AnaSayfaBandiTesti, BantSayfaAlanininUstundeKapatilincaSayfaDegisseDeGelmez)
{
    AnaEkran& e = ac(true);
    ASSERT_TRUE(e.guncellemeBandi());
    EXPECT_FALSE(e.guncellemeBandi()->isVisible()) << "nothing found yet";
    ASSERT_TRUE(bekle(servis->denetle()));
    QTRY_VERIFY(e.guncellemeBandi()->isVisible());
    const QRect bantYeri(e.guncellemeBandi()->mapTo(&e, QPoint(0, 0)), e.guncellemeBandi()->size());
    const QRect sayfaYeri(e.sayfa()->mapTo(&e, QPoint(0, 0)), e.sayfa()->size());
    // Across the top of the window, over the menu and the page alike.
    EXPECT_LT(bantYeri.bottom(), sayfaYeri.top());
    EXPECT_LT(bantYeri.bottom(), e.menu()->geometry().top());
    EXPECT_EQ(bantYeri.left(), 0);
    EXPECT_EQ(bantYeri.width(), e.width());
    QTRY_COMPARE(e.guncellemeBandi()->arkaPlan(), e.guncellemeBandi()->hedefArkaPlan());
    QApplication::processEvents();
    EXPECT_TRUE(e.grab().save(ciktiDizini() + QStringLiteral("/guncelleme-bandi-ana-sayfa.png")));

    // Offered again after a page change? No: "Kapat" holds for the rest of the run.
    e.guncellemeBandi()->kapatDugmesi()->click();
    QTRY_VERIFY(!e.guncellemeBandi()->isVisible());
    QCoro::waitFor(e.durum().sayfaSec(QStringLiteral("Kişiler")));
    QCoro::waitFor(e.durum().sayfaSec(QStringLiteral("Yeni Gönderi")));
    servis->asamaAyarla(GuncellemeAsamasi::hazir);
    QApplication::processEvents();
    EXPECT_FALSE(e.guncellemeBandi()->isVisible());
    EXPECT_EQ(servis->asama(), GuncellemeAsamasi::hazir);
    // The banner's box gives its room back to the page.
    const QWidget* kutu = e.findChild<QWidget*>(QStringLiteral("guncellemeBandiKutusu"));
    ASSERT_TRUE(kutu);
    QTRY_VERIFY(!kutu->isVisible());
}

TEST_F(AnaSayfaBandiTesti, SihirbazGosterilirkenBantYok)
{
    AnaEkran& e = ac(false);
    ASSERT_TRUE(e.sihirbaz());
    ASSERT_TRUE(bekle(servis->denetle()));
    QApplication::processEvents();
    EXPECT_FALSE(e.guncellemeBandi()->isVisible());
    // Once setup is complete the main page shows the banner.
    e.durum().kurulumBitti();
    QTRY_VERIFY(e.guncellemeBandi()->isVisible());
}

} // namespace
} // namespace nuvelo::test
