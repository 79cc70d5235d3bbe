// What the start-up does for what earlier runs left: a restored book that does not open offers the
// copy taken before the restore; the cloud credentials' file and the temporary leftovers of an
// update download.
#include "backups/yedek_servisi.h"
#include "ortak/bekle.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "shell/ekran/acilis_hatasi_ekrani.h"
#include "shell/ekran/ana_ekran.h"
#include "shell/ekran/uygulama.h"
#include "shipments/gonderi_deposu.h"
#include "update/guncelleme_islemleri.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <utime.h>

namespace nuvelo::test {
namespace {

QStringList gonderenler(const QString& yol)
{
    sqlite::Baglanti b(yol, sqlite::Baglanti::Kip::SaltOku);
    QStringList adlar;
    for (const sqlite::Satir& s :
         b.sorgula(QStringLiteral("SELECT gonderen_unvan FROM gonderiler ORDER BY id")))
        adlar << s.deger(QStringLiteral("gonderen_unvan")).toString();
    return adlar;
}

class GeriYuklemeOncesi : public ::testing::Test
{
protected:
    void SetUp() override { ekranOrtaminiHazirla(); }

    std::unique_ptr<Uygulama> baslat()
    {
        UygulamaSecenekleri s;
        s.veriKlasoru = dizin.path();
        s.adimBeklemesi = std::chrono::milliseconds(0);
        s.yenidenBaslat = [this] { ++yenidenBaslatma; };
        auto kok = std::make_unique<Uygulama>(std::move(s));
        kok->resize(1000, 760);
        kok->show();
        return kok;
    }

    static AcilisHatasiEkrani* hataEkrani(Uygulama& k)
    {
        return qobject_cast<AcilisHatasiEkrani*>(k.ekran());
    }

    QTemporaryDir dizin;
    QString vtYolu = dizin.filePath(QStringLiteral("nuvelo.db"));
    int yenidenBaslatma = 0;
};

// A restore whose book then fails to open: the error screen puts the pre-restore copy back.
TEST_F(GeriYuklemeOncesi, AcilmayanGeriYuklemedeOncekiKopyaGeriKonur)
{
    QTemporaryDir usb;
    const QString yedek = usb.filePath(QStringLiteral("yedek.db"));
    {
        auto vt = veritabaniniAc(vtYolu);
        GonderiDeposu(*vt).gonderiKaydet(ornekGonderi(QStringLiteral("ŞAHİN GIDA")), std::nullopt);
        bekle(YedekServisi(*vt).yedegiKaydet(yedek));
        GonderiDeposu(*vt).gonderiKaydet(ornekGonderi(QStringLiteral("ÖZEL KARGO")), std::nullopt);
        bekle(YedekServisi(*vt).geriYukle(yedek));
    }
    // Whatever went wrong later, this book does not open.
    {
        sqlite::Baglanti b(vtYolu, sqlite::Baglanti::Kip::OkuYaz);
        b.calistir("ALTER TABLE gonderiler DROP COLUMN duzeltme");
    }
    auto kok = baslat();
    BEKLE_DOGRU(hataEkrani(*kok));
    auto* dugme = hataEkrani(*kok)->geriKoyDugmesi();
    ASSERT_TRUE(dugme);
    EXPECT_TRUE(dugme->isVisible());
    kok->grab().save(ciktiDizini() + QStringLiteral("/acilis-hatasi-geri-koy.png"));

    dugme->click();
    BEKLE_DOGRU(yenidenBaslatma == 1);
    EXPECT_EQ(gonderenler(vtYolu), (QStringList{QStringLiteral("ŞAHİN GIDA"), QStringLiteral("ÖZEL KARGO")}));
    kok.reset();

    // The restarted program opens the book as it was before the restore; no way back is offered any more.
    auto ikinci = baslat();
    BEKLE_DOGRU(qobject_cast<AnaEkran*>(ikinci->ekran()));
    ikinci.reset();
    dosyaYaz(vtYolu, QByteArray(4096, '\x01'));
    auto ucuncu = baslat();
    BEKLE_DOGRU(hataEkrani(*ucuncu));
    EXPECT_FALSE(hataEkrani(*ucuncu)->geriKoyDugmesi());
}

// A pre-restore copy that cannot be staged is named on the screen and the book stays as it was.
TEST_F(GeriYuklemeOncesi, GeriKonamayanKopyaEkrandaSoylenir)
{
    const QByteArray bozuk(4096, '\x01');
    dosyaYaz(vtYolu, bozuk);
    ASSERT_TRUE(QDir(dizin.path()).mkpath(QStringLiteral("yedek")));
    dosyaYaz(dizin.filePath(QStringLiteral("yedek/manuel_2025-03-07_1405.db")), "metin");
    dosyaYaz(dizin.filePath(QStringLiteral("geri_yukleme_oncesi.txt")), "manuel_2025-03-07_1405.db");
    auto kok = baslat();
    BEKLE_DOGRU(hataEkrani(*kok));
    ASSERT_TRUE(hataEkrani(*kok)->geriKoyDugmesi());
    hataEkrani(*kok)->geriKoyDugmesi()->click();
    BEKLE_DOGRU(hataEkrani(*kok)->geriKoyHatasi()->isVisible());
    EXPECT_EQ(hataEkrani(*kok)->geriKoyHatasi()->text(),
              QStringLiteral("Kopya geri konamadı: Seçilen dosya bir Nuvelo yedeği değil."));
    EXPECT_TRUE(hataEkrani(*kok)->geriKoyDugmesi()->isEnabled());
    EXPECT_EQ(yenidenBaslatma, 0);
    EXPECT_EQ(dosyaBaytlari(vtYolu), bozuk);
}

TEST_F(GeriYuklemeOncesi, BulutKimligiTutanKurulumDosyasiKullaniciyaDaraltilir)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "file modes are a Unix matter";
#endif
    const QFile::Permissions acik = QFile::Permissions(0x6644);
    const QString ini = dizin.filePath(QStringLiteral("kurulum.ini"));
    for (const bool kimlik : {false, true}) {
        dosyaYaz(ini, kimlik ? "[kurulum]\nsube=Otogar\nbulut_anahtari=gizli\nbulut_makine_kodu=PC-1\n"
                             : "[kurulum]\nsube=Otogar\n");
        ASSERT_TRUE(QFile::setPermissions(ini, acik));
        auto kok = baslat();
        BEKLE_DOGRU(qobject_cast<AnaEkran*>(kok->ekran()));
        const QFile::Permissions baskalari = QFileInfo(ini).permissions() & QFile::Permissions(0x0066);
        EXPECT_EQ(baskalari == QFile::Permissions(), kimlik) << std::hex << int(QFileInfo(ini).permissions());
    }
}

// An update download the program was closed during leaves its folder behind; the start removes
// it once it has been idle an hour, and leaves one that is being written.
TEST_F(GeriYuklemeOncesi, KalanGuncellemeKlasoruSilinirYenisineDokunulmaz)
{
    QTemporaryDir eski(
        QDir(QDir::tempPath()).filePath(guncellemeKlasoruOneki + QStringLiteral("eskiXXXXXX")));
    QTemporaryDir yeni(
        QDir(QDir::tempPath()).filePath(guncellemeKlasoruOneki + QStringLiteral("yeniXXXXXX")));
    dosyaYaz(eski.filePath(QStringLiteral("NuveloKurulum-2.0.0.exe")), QByteArray(1024, 'x'));
    dosyaYaz(yeni.filePath(QStringLiteral("NuveloKurulum-2.0.0.exe")), QByteArray(1024, 'x'));
    const qint64 ikiSaatOnce = QDateTime::currentSecsSinceEpoch() - 7200;
    const utimbuf zaman{ikiSaatOnce, ikiSaatOnce};
    for (const QString& yol : {eski.filePath(QStringLiteral("NuveloKurulum-2.0.0.exe")), eski.path()})
        ASSERT_EQ(::utime(QFile::encodeName(yol).constData(), &zaman), 0);
    auto kok = baslat();
    BEKLE_DOGRU(qobject_cast<AnaEkran*>(kok->ekran()));
    BEKLE_DOGRU(!QFileInfo::exists(eski.path()));
    EXPECT_TRUE(QFileInfo::exists(yeni.filePath(QStringLiteral("NuveloKurulum-2.0.0.exe"))));
}

} // namespace
} // namespace nuvelo::test
