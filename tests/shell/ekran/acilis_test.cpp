// Start-up sequence end to end on the offscreen platform: the home shell on a fresh data folder,
// installation values, and the start-up error screen for each failing step.
#include "core/aktif_baski.h"
#include "ortak/ekran_yardimci.h"
#include "settings/ekran/kurulum_sihirbazi_ekrani.h"
#include "shell/ekran/acilis_hatasi_ekrani.h"
#include "shell/ekran/ana_ekran.h"
#include "shell/ekran/uygulama.h"
#include "shell/ekran/yan_menu.h"
#include "shell/ekran/yukleme_ekrani.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace nuvelo::test {
namespace {

class Acilis : public ::testing::Test
{
protected:
    void SetUp() override { ekranOrtaminiHazirla(); }

    std::unique_ptr<Uygulama> baslat(UygulamaSecenekleri s = {})
    {
        if (s.veriKlasoru.isEmpty())
            s.veriKlasoru = dizin.path();
        auto kok = std::make_unique<Uygulama>(std::move(s));
        kok->resize(1360, 860);
        kok->show();
        return kok;
    }

    static AcilisHatasiEkrani* hataEkrani(Uygulama& k)
    {
        return qobject_cast<AcilisHatasiEkrani*>(k.ekran());
    }
    static AnaEkran* anaEkran(Uygulama& k) { return qobject_cast<AnaEkran*>(k.ekran()); }

    QTemporaryDir dizin;
};

// A fresh data folder is a new installation: the first-run wizard greets it, without a menu.
TEST_F(Acilis, BosVeriKlasorundeKurulumSihirbaziVerilmemisDegerlerle)
{
    // The process's log holds what earlier cases (and earlier rounds) wrote: only this start counts.
    const qsizetype oncekiGunluk = gunlukMetni().size();
    auto kok = baslat();
    EXPECT_TRUE(qobject_cast<YuklemeEkrani*>(kok->ekran()));
    BEKLE_DOGRU(anaEkran(*kok) && anaEkran(*kok)->sihirbaz() && anaEkran(*kok)->sihirbaz()->isVisible());
    EXPECT_FALSE(anaEkran(*kok)->menu()->isVisible());
    EXPECT_TRUE(QFile::exists(dizin.filePath(QStringLiteral("nuvelo.db"))));
    EXPECT_EQ(kok->durum().veritabaniYolu(),
              QDir::toNativeSeparators(dizin.filePath(QStringLiteral("nuvelo.db"))));
    EXPECT_EQ(anaEkran(*kok)->sihirbaz()->subeAdi()->text().toStdString(), "—");
    EXPECT_FALSE(bulutYedekAcik());
    EXPECT_TRUE(kok->durum().kurulum().destekTelefonu.isEmpty());
    EXPECT_FALSE(gunlukMetni().mid(oncekiGunluk).contains(QStringLiteral("[genel] Ayarlar okunamadı")));
}

TEST_F(Acilis, BaskiServisiVeriKlasorundeLogolarlaKurulur)
{
    {
        auto kok = baslat();
        BEKLE_DOGRU(anaEkran(*kok));
        ASSERT_TRUE(kok->durum().baskiServisi());
        EXPECT_EQ(kok->durum().baskiServisi()->veriKlasoru(), kok->durum().veriKlasoru());
        EXPECT_TRUE(kok->durum().baskiServisi()->logolar().bosMu());
    }
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(dizin.filePath(QStringLiteral("logo.png"))));
    ASSERT_TRUE(logo.save(dizin.filePath(QStringLiteral("logo_etiket.png"))));
    auto kok = baslat();
    BEKLE_DOGRU(anaEkran(*kok));
    EXPECT_FALSE(kok->durum().baskiServisi()->logolar().bosMu());
}

TEST_F(Acilis, KurulumDosyasiSubeyiVeBulutYedegiVerir)
{
    dosyaYaz(dizin.filePath(QStringLiteral("kurulum.ini")),
             "[kurulum]\nsube=Kahramanmaraş Otogar\ndestek_telefonu=0850 111 22 33\nbulut_yedek=evet\n");
    auto kok = baslat();
    BEKLE_DOGRU(anaEkran(*kok) && anaEkran(*kok)->sihirbaz());
    EXPECT_EQ(anaEkran(*kok)->sihirbaz()->subeAdi()->text().toStdString(), "Kahramanmaraş Otogar");
    EXPECT_EQ(anaEkran(*kok)->durum().sube(), QStringLiteral("Kahramanmaraş Otogar"));
    EXPECT_TRUE(bulutYedekAcik());
    bulutYedekAcikAyarla(false);
}

TEST_F(Acilis, YuklemeEkraniAdimMetniniVeDestekSatiriniGosterir)
{
    dosyaYaz(dizin.filePath(QStringLiteral("kurulum.ini")), "[kurulum]\ndestek_telefonu=0850 111 22 33\n");
    UygulamaSecenekleri s;
    s.adimBeklemesi = std::chrono::milliseconds(300);
    auto kok = baslat(std::move(s));
    BEKLE_DOGRU(qobject_cast<YuklemeEkrani*>(kok->ekran()) &&
                qobject_cast<YuklemeEkrani*>(kok->ekran())->adimMetni() ==
                    QStringLiteral("Veritabanı açılıyor…"));
    auto* uretici = kok->ekran()->findChild<QLabel*>(QStringLiteral("ureticiSatiri"));
    ASSERT_TRUE(uretici);
    EXPECT_TRUE(uretici->accessibleName().endsWith(QStringLiteral("  ·  Destek: 0850 111 22 33")));
    BEKLE_DOGRU(anaEkran(*kok));
}

struct HataDurumu
{
    const char* ad;
    std::function<void(const QString& dizin, UygulamaSecenekleri&)> hazirla;
    QString adim;
    bool yolVar;
};

TEST_F(Acilis, BasarisizAdimHataEkraniniVeGunlukSatiriniVerir)
{
    const HataDurumu durumlar[] = {
        {"bozuk veritabanı",
         [](const QString& d, UygulamaSecenekleri&) {
             dosyaYaz(d + QStringLiteral("/nuvelo.db"), QByteArray(8192, '\x5a'));
         },
         QStringLiteral("Veritabanı açılıyor…"), true},
        {"klasör yerine dosya",
         [](const QString& d, UygulamaSecenekleri& s) {
             s.veriKlasoru = d + QStringLiteral("/dosya/veri");
             dosyaYaz(d + QStringLiteral("/dosya"), "klasör değil");
         },
         QStringLiteral("Klasörler hazırlanıyor…"), true},
        {"eksik yazı tipi dosyası",
         [](const QString& d, UygulamaSecenekleri& s) {
             const QString bosFontlar = d + QStringLiteral("/bos-fontlar");
             QDir().mkpath(bosFontlar);
             s.yaziTipleriniYukle = [bosFontlar] { return YaziTipiYukleyici(bosFontlar).yukle(); };
         },
         QStringLiteral("Yazı tipleri yükleniyor…"), true},
    };
    for (const HataDurumu& h : durumlar) {
        SCOPED_TRACE(h.ad);
        QTemporaryDir yer;
        UygulamaSecenekleri s;
        s.veriKlasoru = yer.path();
        h.hazirla(yer.path(), s);
        auto kok = baslat(s);
        BEKLE_DOGRU(hataEkrani(*kok));
        const QString metin = hataEkrani(*kok)->hataMetni();
        EXPECT_TRUE(metin.startsWith(QStringLiteral("[") + h.adim + QStringLiteral("] ")))
            << metin.toStdString();
        const QString yol =
            QDir::toNativeSeparators(QDir(s.veriKlasoru).filePath(QStringLiteral("nuvelo.db")));
        EXPECT_TRUE(metin.endsWith(QStringLiteral("\n\nVeritabanı yolu: ") + yol)) << metin.toStdString();
        EXPECT_TRUE(gunlukMetni().contains(QStringLiteral("[HATA] [genel] Açılış hatası (") + h.adim +
                                           QStringLiteral(")")));
        // The error screen is final: nothing replaces it later.
        QTest::qWait(50);
        EXPECT_TRUE(hataEkrani(*kok));
    }
}

TEST_F(Acilis, BozukVeritabaniDosyasinaDokunulmaz)
{
    const QByteArray bozuk(8192, '\x5a');
    dosyaYaz(dizin.filePath(QStringLiteral("nuvelo.db")), bozuk);
    auto kok = baslat();
    BEKLE_DOGRU(hataEkrani(*kok));
    QFile f(dizin.filePath(QStringLiteral("nuvelo.db")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bozuk);
}

TEST_F(Acilis, DahaYeniSurumunVeritabaniAnaEkranaGecerVeSurumuKorunur)
{
    {
        auto vt = veritabaniniAc(dizin.filePath(QStringLiteral("nuvelo.db")));
        vt->veritabani().kullaniciSurumuYaz(99);
    }
    auto kok = baslat();
    BEKLE_DOGRU(anaEkran(*kok) || hataEkrani(*kok));
    ASSERT_TRUE(anaEkran(*kok));
    sqlite::Baglanti b(dizin.filePath(QStringLiteral("nuvelo.db")), sqlite::Baglanti::Kip::SaltOku);
    EXPECT_EQ(b.kullaniciSurumu(), 99);
}

TEST_F(Acilis, KopyalaDugmesiYolSatiriylaBirlikteKopyalar)
{
    dosyaYaz(dizin.filePath(QStringLiteral("nuvelo.db")), QByteArray(4096, '\x01'));
    auto kok = baslat();
    BEKLE_DOGRU(hataEkrani(*kok));
    QGuiApplication::clipboard()->clear();
    auto* dugme = kok->ekran()->findChild<QPushButton*>(QStringLiteral("hatayiKopyala"));
    ASSERT_TRUE(dugme);
    dugme->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kok->durum().acilisHatasiMetni());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Veritabanı yolu: ")));
    QPixmap resim = kok->grab();
    resim.save(ciktiDizini() + QStringLiteral("/acilis-hatasi.png"));
}

TEST_F(Acilis, KokErkenKapanircaAdimlarDurur)
{
    UygulamaSecenekleri s;
    s.adimBeklemesi = std::chrono::milliseconds(100);
    auto kok = baslat(std::move(s));
    kok.reset();
    // With the root gone the sequence must stop before opening the database.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(dizin.filePath(QStringLiteral("nuvelo.db"))));
}

} // namespace
} // namespace nuvelo::test
