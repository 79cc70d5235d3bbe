// The update banner in every stage: text, buttons, close, progress bar, colours and its
// accessible name; the pictures of each stage are left in the test output folder.
#include "core/aktif_baski.h"
#include "core/ekran/tema.h"
#include "ortak/bekle.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/test_yardimci.h"
#include "update/ekran/guncelleme_bandi.h"

#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nuvelo::test {
namespace {

// Written out here rather than taken from the theme, so the error stage is checked against a fixed
// colour.
const QColor acikKirmizi{0xFD, 0xEC, 0xEC};

// Runs the real update service and the real banner over replaced actions, so nothing is fetched,
// started or closed. A check leads to `hazir`, the button starts a download that stays open, and
// firing `indirmeBitti` ends it with an error. `kap` is declared after `servis`, so the banner
// inside it is destroyed before the service it was given.
class GuncellemeBandiTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ekranOrtaminiHazirla();
        GuncellemeIslemleri islemler;
        islemler.surumDosyasiniGetir = [](QUrl,
                                          std::chrono::milliseconds) -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral(R"({"surum": "1.6.0", "indirme": "https://guncelleme.ornek/k.exe",
                                         "sha256": "%1"})")
                .arg(QString(64, u'a'));
        };
        // The download holds until the test lets it end; the test moves its progress.
        islemler.dosyaIndir = [this](QUrl, QString, IndirmeIlerlemesi ilerleme) -> QCoro::Task<> {
            // Kept so that the test can report progress itself, at exact values and without a
            // running transfer.
            ilerlet = std::move(ilerleme);
            co_await qCoro(&indirmeBitti, &QTimer::timeout);
            // The held download can only end in failure. The later stages are therefore never
            // reached through it, and the tests set them with asamaAyarla.
            throw GuncellemeIslemHatasi(QStringLiteral("bağlantı koptu"));
        };
        islemler.klasorOlustur = [] { return QString(); };
        islemler.ayrikBaslat = [](QString, QStringList) -> QCoro::Task<> { co_return; };
        islemler.cik = [](int) {};
        // The real print check is passed in, so an AktifBaski object created in a test is enough
        // to block the update.
        servis = std::make_unique<GuncellemeServisi>(
            QUrl(QStringLiteral("https://guncelleme.ornek/surum.json")), baskiSuruyorMu, std::move(islemler));
        // The timer is not started here, so the download waits until a test calls start(0), which
        // fires once on the next turn of the event loop.
        indirmeBitti.setSingleShot(true);

        // The banner as the main page holds it: on the page background, as wide as a page.
        kap = std::make_unique<QWidget>();
        kap->setObjectName(QStringLiteral("nuveloKok"));
        tema::uygula(kap.get());
        auto* duzen = new QVBoxLayout(kap.get());
        duzen->setContentsMargins(28, 20, 28, 20);
        // The container owns the banner as its Qt parent, so the raw pointer is valid for as long
        // as `kap` exists.
        bant = new GuncellemeBandi(servis.get(), kap.get());
        duzen->addWidget(bant);
        duzen->addStretch(1);
        kap->resize(980, 120);
        kap->show();
    }

    void resimKaydet(const QString& ad)
    {
        // After the 200 ms colour change, so the picture shows the stage's own colour.
        QTRY_COMPARE(bant->arkaPlan(), bant->hedefArkaPlan());
        kap->adjustSize();
        // adjustSize may also change the width, so it is set back to 980 and only the height
        // follows the content of the stage.
        kap->resize(980, kap->sizeHint().height());
        QApplication::processEvents();
        EXPECT_TRUE(kap->grab().save(ciktiDizini() + QStringLiteral("/guncelleme-bandi-") + ad +
                                     QStringLiteral(".png")));
    }

    std::unique_ptr<GuncellemeServisi> servis;
    std::unique_ptr<QWidget> kap;
    GuncellemeBandi* bant = nullptr;
    IndirmeIlerlemesi ilerlet;
    QTimer indirmeBitti;
};

TEST_F(GuncellemeBandiTesti, HerAsamaninMetniDugmeleriVeRenkleri)
{
    EXPECT_TRUE(bant->isHidden()) << "stage yok: nothing shown";
    EXPECT_EQ(bant->sizeHint().height() * 0 + (bant->isVisible() ? 1 : 0), 0);

    ASSERT_TRUE(bekle(servis->denetle()));
    ASSERT_FALSE(bant->isHidden());
    EXPECT_EQ(bant->metin(), QStringLiteral("Yeni sürüm hazır — 1.6.0"));
    EXPECT_EQ(bant->accessibleName(), bant->metin());
    EXPECT_FALSE(bant->eylemDugmesi()->isHidden());
    EXPECT_EQ(bant->eylemDugmesi()->text(), QStringLiteral("Güncelle"));
    EXPECT_FALSE(bant->kapatDugmesi()->isHidden());
    EXPECT_EQ(bant->kapatDugmesi()->toolTip(), QStringLiteral("Kapat"));
    EXPECT_TRUE(bant->ilerlemeCubugu()->isHidden());
    // The target colour is set at once, while the shown colour moves towards it. Checks made right
    // after a change of stage therefore read the target.
    EXPECT_EQ(bant->hedefArkaPlan(), tema::acikBirincil);
    EXPECT_EQ(bant->findChild<QLabel*>(QStringLiteral("guncellemeMetni"))->font().weight(), QFont::DemiBold);
    resimKaydet(QStringLiteral("hazir"));

    // "Güncelle": the download starts at 0 %.
    bant->eylemDugmesi()->click();
    // No event loop turn is needed: the click runs the service up to its first wait, so the stage
    // has changed when click() returns.
    ASSERT_EQ(servis->asama(), GuncellemeAsamasi::indiriliyor);
    EXPECT_EQ(bant->metin(), QStringLiteral("Güncelleme indiriliyor… %0"));
    EXPECT_TRUE(bant->eylemDugmesi()->isHidden());
    EXPECT_TRUE(bant->kapatDugmesi()->isHidden());
    ASSERT_FALSE(bant->ilerlemeCubugu()->isHidden());
    EXPECT_EQ(bant->ilerlemeCubugu()->height(), 3);
    EXPECT_EQ(bant->ilerlemeCubugu()->value(), 0);
    resimKaydet(QStringLiteral("indiriliyor-0"));

    ASSERT_TRUE(ilerlet);
    // 4196 of 10000 is 41.96 %, which the text rounds to 42; cutting off the decimals would show
    // 41. The bar is compared as a share of its maximum, so its number of steps is left open.
    ilerlet(4196, 10000);
    EXPECT_EQ(bant->metin(), QStringLiteral("Güncelleme indiriliyor… %42"));
    EXPECT_EQ(bant->accessibleName(), bant->metin());
    EXPECT_EQ(bant->ilerlemeCubugu()->maximum() > 0, true);
    EXPECT_NEAR(double(bant->ilerlemeCubugu()->value()) / bant->ilerlemeCubugu()->maximum(), 0.4196, 0.001);
    resimKaydet(QStringLiteral("indiriliyor-42"));
    ilerlet(10000, 10000);
    EXPECT_EQ(bant->metin(), QStringLiteral("Güncelleme indiriliyor… %100"));

    // No length from the server: no percentage, a bar moving without a value.
    ilerlet(5000, std::nullopt);
    EXPECT_EQ(bant->metin(), QStringLiteral("Güncelleme indiriliyor…"));
    // A QProgressBar whose minimum and maximum are both 0 shows a busy movement instead of a
    // value.
    EXPECT_EQ(bant->ilerlemeCubugu()->maximum(), 0);
    resimKaydet(QStringLiteral("indiriliyor-uzunluksuz"));

    servis->asamaAyarla(GuncellemeAsamasi::dogrulaniyor);
    EXPECT_EQ(bant->metin(), QStringLiteral("Güncelleme doğrulanıyor…"));
    EXPECT_TRUE(bant->ilerlemeCubugu()->isHidden());
    EXPECT_TRUE(bant->eylemDugmesi()->isHidden());
    resimKaydet(QStringLiteral("dogrulaniyor"));

    servis->asamaAyarla(GuncellemeAsamasi::baslatiliyor);
    EXPECT_EQ(bant->metin(), QStringLiteral("Kurulum başlatılıyor, program yeniden açılacak…"));
    resimKaydet(QStringLiteral("baslatiliyor"));

    // The held download fails: the error in red on light red, with "Tekrar dene".
    servis->asamaAyarla(GuncellemeAsamasi::indiriliyor);
    // The timeout resumes the waiting download, which then throws. The banner shows the fixed text
    // for a failed download, not the text of the exception.
    indirmeBitti.start(0);
    QTRY_COMPARE(servis->asama(), GuncellemeAsamasi::hata);
    EXPECT_EQ(bant->metin(), guncelleme_metni::indirilemedi);
    EXPECT_EQ(bant->eylemDugmesi()->text(), QStringLiteral("Tekrar dene"));
    EXPECT_FALSE(bant->eylemDugmesi()->isHidden());
    EXPECT_FALSE(bant->kapatDugmesi()->isHidden());
    EXPECT_EQ(bant->hedefArkaPlan(), acikKirmizi);
    EXPECT_NE(bant->findChild<QLabel*>(QStringLiteral("guncellemeMetni"))
                  ->styleSheet()
                  .indexOf(tema::css(tema::hata)),
              -1);
    resimKaydet(QStringLiteral("hata-indirilemedi"));

    // Without a message the error stage uses the general text, so the earlier download error must
    // not linger.
    servis->asamaAyarla(GuncellemeAsamasi::hata);
    EXPECT_EQ(bant->metin(), QStringLiteral("Güncelleme başarısız oldu."));
    servis->asamaAyarla(GuncellemeAsamasi::hazir);
    QTRY_COMPARE(bant->arkaPlan(), tema::acikBirincil);
}

TEST_F(GuncellemeBandiTesti, BaskiSurerkenMesajVeTekrarDene)
{
    ASSERT_TRUE(bekle(servis->denetle()));
    {
        // The print counts as running only while this object lives. It ends with the block, so the
        // second click below is let through.
        AktifBaski fis;
        bant->eylemDugmesi()->click();
        EXPECT_EQ(servis->asama(), GuncellemeAsamasi::hata);
        EXPECT_EQ(bant->metin(),
                  QStringLiteral("Baskı sürerken güncelleme başlatılmaz. Baskı bitince tekrar deneyin."));
        EXPECT_EQ(bant->eylemDugmesi()->text(), QStringLiteral("Tekrar dene"));
        resimKaydet(QStringLiteral("hata-baski-suruyor"));
    }
    // The repeat goes straight to downloading, without a new check, because the version found
    // earlier is still known.
    bant->eylemDugmesi()->click();
    EXPECT_EQ(servis->asama(), GuncellemeAsamasi::indiriliyor);
    // A second press while downloading is not possible and would change nothing.
    EXPECT_TRUE(bant->eylemDugmesi()->isHidden());
    // Ends the held download, so it is not left waiting on a timer that is destroyed with the
    // fixture.
    indirmeBitti.start(0);
    QTRY_COMPARE(servis->asama(), GuncellemeAsamasi::hata);
}

TEST_F(GuncellemeBandiTesti, KapatBandiGizlerAsamaDegismez)
{
    ASSERT_TRUE(bekle(servis->denetle()));
    bant->kapatDugmesi()->click();
    EXPECT_TRUE(bant->isHidden());
    EXPECT_TRUE(bant->kapatildi());
    EXPECT_EQ(servis->asama(), GuncellemeAsamasi::hazir);
    // Closing is remembered by the banner, not by the service: the stage still changes, but even a
    // new error with its own text does not bring the banner back.
    servis->asamaAyarla(GuncellemeAsamasi::hata, guncelleme_metni::baslatilamadi);
    EXPECT_TRUE(bant->isHidden());
}

} // namespace
} // namespace nuvelo::test
