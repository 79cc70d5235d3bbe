// The library entry and the process-wide error hooks.
#include "core/hata_kancalari.h"
#include "ortak/ekran_yardimci.h"
#include "shell/ekran/uygulama.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

extern "C" int nuveloUygulamaGirisi(QMainWindow* pencere, const QStringList* argumanlar);

namespace nuvelo::test {
namespace {

QStringList yakalananlar;
QtMessageHandler varsayilanIsleyici = nullptr;

// The handler the hooks find installed before them: it records the critical messages and passes
// every message on to Qt's own, so nothing of the later cases goes unprinted.
void yakalayici(QtMsgType tur, const QMessageLogContext& baglam, const QString& mesaj)
{
    if (tur == QtCriticalMsg)
        yakalananlar << mesaj;
    if (varsayilanIsleyici)
        varsayilanIsleyici(tur, baglam, mesaj);
}

// Kept in one test: the hooks are installed once per process, as the entry does, over this test's
// handler; a repeated run finds them in place and looks only at what it logged itself.
TEST(Giris, KancalarGunlugeYazarVeOncekiIsleyiciyiCagirir)
{
    ekranOrtaminiHazirla();
    static const bool kuruldu = [] {
        varsayilanIsleyici = qInstallMessageHandler(yakalayici);
        hataKancalariniKur();
        return true;
    }();
    ASSERT_TRUE(kuruldu);
    yakalananlar.clear();
    const qsizetype oncekiGunluk = gunlukMetni().size();
    const auto yeniGunluk = [oncekiGunluk] { return gunlukMetni().mid(oncekiGunluk); };
    qCritical("çizim sırasında hata");
    EXPECT_EQ(yakalananlar, QStringList{QStringLiteral("çizim sırasında hata")});
    EXPECT_TRUE(yeniGunluk().contains(QStringLiteral("[HATA] [genel] Arayüz hatası: çizim sırasında hata")));
    // A warning is not an error of the screens.
    qWarning("yalnızca uyarı");
    EXPECT_FALSE(yeniGunluk().contains(QStringLiteral("Arayüz hatası: yalnızca uyarı")));

    EXPECT_TRUE(yakalanmayanHataYakala(QStringLiteral("beklenmeyen durum"), {}));
    EXPECT_TRUE(
        yeniGunluk().contains(QStringLiteral("[HATA] [genel] Yakalanmayan hata | hata: beklenmeyen durum")));
}

TEST(Giris, PencereyeUygulamaKokunuKoyarVeIlkSatiriYazar)
{
    ekranOrtaminiHazirla();
    QTemporaryDir veri;
    qputenv("NUVELO_VERI_KLASORU", veri.path().toUtf8());
    QMainWindow pencere;
    const QStringList argumanlar;
    EXPECT_EQ(nuveloUygulamaGirisi(nullptr, &argumanlar), 1);
    ASSERT_EQ(nuveloUygulamaGirisi(&pencere, &argumanlar), 0);
    qunsetenv("NUVELO_VERI_KLASORU");
    auto* kok = qobject_cast<Uygulama*>(pencere.centralWidget());
    ASSERT_TRUE(kok);
    // The log goes into the data folder unless this process has logged before (the log service
    // keeps the folder of its first line).
    const QString ilkSatir = QStringLiteral("[BILGI] [genel] Uygulama başlatıldı");
    EXPECT_TRUE(gunlukMetni(veri.path()).contains(ilkSatir) || gunlukMetni().contains(ilkSatir));
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Plus Jakarta Sans"));
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 400);
    pencere.show();
    BEKLE_DOGRU(kok->durum().ekran() == UygulamaDurumu::Ekran::anaEkran);
    EXPECT_EQ(kok->durum().veriKlasoru(), QDir::toNativeSeparators(veri.path()));

    // Qt's standard buttons and dialogs speak Turkish once the entry has run.
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Soru"), QStringLiteral("Silinsin mi?"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(kutu.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Evet"));
    EXPECT_EQ(kutu.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Hayır"));
    EXPECT_EQ(kutu.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("İptal"));
}

} // namespace
} // namespace nuvelo::test
