// Local backups on real files: the daily copy and its pruning, the extra folder, the checks before a
// restore, the restore itself and a restore stopped half-way.
#include "backups/yedek_servisi.h"
#include "backups/yedek_yardimci.h"
#include "core/ayarlar.h"
#include "core/sema.h"
#include "ortak/olusturma_izleyici.h"
#include "shell/uygulama_durumu.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// The log service takes its folder at its first line, once per process: the shared test folder
// must be set before any test of this program writes one.
class GunlukOrtami : public ::testing::Environment
{
public:
    void SetUp() override { ortamiHazirla(); }
};
[[maybe_unused]] ::testing::Environment* const gunlukOrtami =
    ::testing::AddGlobalTestEnvironment(new GunlukOrtami);

QString bugunAdi()
{
    return gunlukYedekAdi(QDate::currentDate());
}

QString yedekHatasi(const QString& yol)
{
    try {
        bekle(yedekDosyasiniDogrula(yol));
    } catch (const YedekBicimHatasi& e) {
        return e.mesaj();
    }
    return QStringLiteral("(geçti)");
}

// A database of the program's schema at `yol`, closed again.
void veritabaniYap(const QString& yol)
{
    veritabaniniAc(yol);
}

} // namespace

TEST(GunlukYedek, GundeBirKezAlinirIkinciAcilistaHicbirSeySilinmez)
{
    GeciciVeritabani g;
    VeritabaniServisi& vt = g.ac();
    gonderiEkle(vt, QStringLiteral("ÖZEL KARGO"));
    YedekServisi servis(vt);
    const QString klasor = servis.yedekKlasoru();
    EXPECT_EQ(klasor, QFileInfo(g.yol).dir().filePath(QStringLiteral("yedek")));

    const std::optional<QString> ilk = bekle(servis.gunlukYedekAl());
    ASSERT_TRUE(ilk);
    EXPECT_EQ(*ilk, QDir(klasor).filePath(bugunAdi()));
    EXPECT_EQ(gonderenler(*ilk), QStringList{QStringLiteral("ÖZEL KARGO")});
    EXPECT_EQ(dosyalar(klasor), QStringList{bugunAdi()}) << "no temporary file is left behind";

    gonderiEkle(vt, QStringLiteral("ŞAHİN GIDA"));
    EXPECT_FALSE(bekle(servis.gunlukYedekAl()));
    EXPECT_EQ(gonderiSayisi(*ilk), 1) << "the day's copy is not written again";
}

// A copy holds every customer's name and phone: the program's backup folder and the copies are the
// user's alone on Unix.
TEST(GunlukYedek, KlasorVeKopyaYalnizcaKullanicinin)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "file modes are a Unix matter";
#endif
    GeciciVeritabani g;
    VeritabaniServisi& vt = g.ac();
    gonderiEkle(vt, QStringLiteral("ÖZEL KARGO"));
    YedekServisi servis(vt);
    const std::optional<QString> kopya = bekle(servis.gunlukYedekAl());
    ASSERT_TRUE(kopya);
    const QFile::Permissions baskalari = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(servis.yedekKlasoru()).permissions() & baskalari, QFile::Permissions());
    EXPECT_EQ(QFileInfo(*kopya).permissions() & baskalari, QFile::Permissions());
}

TEST(GunlukYedek, OtuzBirGunlukDosyaOtuzaBudanirBaskaDosyalaraDokunulmaz)
{
    GeciciVeritabani g;
    VeritabaniServisi& vt = g.ac();
    YedekServisi servis(vt);
    const QString klasor = servis.yedekKlasoru();
    ASSERT_TRUE(QDir().mkpath(klasor));
    const QDate bugun = QDate::currentDate();
    for (int gun = 1; gun <= 30; ++gun)
        dosyaYaz(QDir(klasor).filePath(gunlukYedekAdi(bugun.addDays(-gun))), "eski");
    const QStringList yabancilar{QStringLiteral("manuel_2020-01-01_0900.db"), QStringLiteral("notlar.txt"),
                                 QStringLiteral("Gunluk_2000-01-01.db"),
                                 QStringLiteral("eski_gunluk_2000-01-01.db")};
    for (const QString& ad : yabancilar)
        dosyaYaz(QDir(klasor).filePath(ad), "dokunma");

    ASSERT_TRUE(bekle(servis.gunlukYedekAl()));
    const QStringList kalan = dosyalar(klasor);
    EXPECT_FALSE(kalan.contains(gunlukYedekAdi(bugun.addDays(-30)))) << "the oldest daily copy goes";
    EXPECT_TRUE(kalan.contains(gunlukYedekAdi(bugun.addDays(-29))));
    EXPECT_TRUE(kalan.contains(bugunAdi()));
    for (const QString& ad : yabancilar)
        EXPECT_TRUE(kalan.contains(ad)) << ad.toStdString();
    EXPECT_EQ(kalan.filter(QRegularExpression(QStringLiteral("^gunluk_"))).size(), 30);
}

TEST(GunlukYedek, YarimKalanKopyaBugununKopyasiSayilmaz)
{
    // A copy that died half-way leaves only its hidden working name; the next start copies again.
    GeciciVeritabani g;
    VeritabaniServisi& vt = g.ac();
    gonderiEkle(vt, QStringLiteral("ÖZEL KARGO"));
    YedekServisi servis(vt);
    ASSERT_TRUE(QDir().mkpath(servis.yedekKlasoru()));
    const QString yarim =
        QDir(servis.yedekKlasoru()).filePath(QStringLiteral(".") + bugunAdi() + QStringLiteral(".yaziliyor"));
    dosyaYaz(yarim, QByteArray("SQLite format 3\0yarim", 21));

    const std::optional<QString> kopya = bekle(servis.gunlukYedekAl());
    ASSERT_TRUE(kopya);
    EXPECT_EQ(gonderiSayisi(*kopya), 1);
    EXPECT_FALSE(QFileInfo::exists(yarim));
}

TEST(GunlukYedekAdimi, YarimKalanDosyalariTemizlerBaskalarinaDokunmaz)
{
    GeciciVeritabani g;
    VeritabaniServisi& vt = g.ac();
    const QDir veri = QFileInfo(g.yol).dir();
    const QDir yedek(YedekServisi(vt).yedekKlasoru());
    ASSERT_TRUE(veri.mkpath(yedek.path()));
    const QStringList artiklar{
        veri.filePath(QStringLiteral("nuvelo.db.geriyukleme")),
        veri.filePath(QStringLiteral("nuvelo.db.geriyukleme-journal")),
        veri.filePath(QStringLiteral("nuvelo.db.geriyukleme-mj1A2B3C4D")),
        veri.filePath(QStringLiteral(".Kopya.db.anlik")),
        veri.filePath(QStringLiteral(".Kopya.db.anlik-journal")),
        veri.filePath(QStringLiteral("geri_yuklenecek.db")),
        veri.filePath(QStringLiteral("geri_yuklenecek.db.indiriliyor")),
        yedek.filePath(QStringLiteral(".gunluk_2020-01-01.db.yaziliyor")),
        yedek.filePath(QStringLiteral(".gunluk_2020-01-01.db.yaziliyor-journal")),
        yedek.filePath(QStringLiteral(".manuel_2020-01-01_0900.db.yaziliyor-journal"))};
    const QStringList kalacaklar{veri.filePath(QStringLiteral("logo.png")),
                                 veri.filePath(QStringLiteral("kurulum.ini")),
                                 yedek.filePath(QStringLiteral("manuel_2020-01-01_0900.db")),
                                 yedek.filePath(QStringLiteral("gunluk_2020-01-01.db"))};
    for (const QString& yol : artiklar + kalacaklar)
        dosyaYaz(yol, "x");
    bekle(gunlukYedekAdimi(vt));
    for (const QString& yol : artiklar)
        EXPECT_FALSE(QFileInfo::exists(yol)) << yol.toStdString();
    for (const QString& yol : kalacaklar)
        EXPECT_TRUE(QFileInfo::exists(yol)) << yol.toStdString();
    EXPECT_TRUE(QFileInfo::exists(yedek.filePath(bugunAdi())));
}

TEST(EkYedekKlasoru, KesmeIsaretliYoldaKopyaAlinirOlmayanKlasorOlusturulmaz)
{
    GeciciVeritabani g;
    VeritabaniServisi& vt = g.ac();
    gonderiEkle(vt, QStringLiteral("ÖZEL KARGO"));
    YedekServisi servis(vt);
    const QString usb = g.dizin.filePath(QStringLiteral("Ali'nin USB'si"));
    ASSERT_TRUE(QDir().mkpath(usb));

    const std::optional<QString> kopya = bekle(servis.ekKlasoreYedekAl(usb));
    ASSERT_TRUE(kopya);
    EXPECT_EQ(*kopya, QDir(usb).filePath(QStringLiteral("Nuvelo Yedekleri/") + bugunAdi()));
    EXPECT_EQ(gonderenler(*kopya), QStringList{QStringLiteral("ÖZEL KARGO")});
    EXPECT_EQ(dosyalar(g.dizin.path()), QStringList{QStringLiteral("nuvelo.db")})
        << "the local snapshot carried to the folder is gone";
    EXPECT_EQ(dosyalar(QFileInfo(*kopya).path()), QStringList{bugunAdi()});
    EXPECT_FALSE(bekle(servis.ekKlasoreYedekAl(usb)));

    // The user copy goes through the same path handling.
    const QString elle = QDir(usb).filePath(QStringLiteral("O'Brien \"yedek\".db"));
    EXPECT_EQ(bekle(servis.yedegiKaydet(elle)), elle);
    EXPECT_EQ(gonderiSayisi(elle), 1);

    const QString takiliDegil = g.dizin.filePath(QStringLiteral("cikarilmis-usb"));
    try {
        bekle(servis.ekKlasoreYedekAl(takiliDegil));
        ADD_FAILURE() << "a missing folder must fail";
    } catch (const YedekDosyaHatasi& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Ek yedek klasörüne ulaşılamıyor: ") + takiliDegil);
    }
    EXPECT_FALSE(QFileInfo::exists(takiliDegil));
}

// The extra folder is often a USB stick: a copy killed half-way there is removed at the next copy,
// and what the program makes there is the user's alone.
TEST(EkYedekKlasoru, YarimKalanKopyaSilinirAltKlasorVeKopyaOzeldir)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "file modes are a Unix matter";
#endif
    GeciciVeritabani g;
    VeritabaniServisi& vt = g.ac();
    gonderiEkle(vt, QStringLiteral("ÖZEL KARGO"));
    QTemporaryDir usb;
    QFile::setPermissions(usb.path(), QFile::Permissions(0x7755));
    const QDir alt(usb.filePath(QStringLiteral("Nuvelo Yedekleri")));
    ASSERT_TRUE(QDir().mkpath(alt.path()));
    // As an older release left it: open to everyone, with a killed copy and its journal in it.
    QFile::setPermissions(alt.path(), QFile::Permissions(0x7755));
    const QStringList artiklar{alt.filePath(QStringLiteral(".gunluk_2020-01-01.db.yaziliyor")),
                               alt.filePath(QStringLiteral(".gunluk_2020-01-01.db.yaziliyor-journal"))};
    for (const QString& yol : artiklar)
        dosyaYaz(yol, "yarim");
    dosyaYaz(alt.filePath(QStringLiteral("notlar.txt")), "dokunma");

    const std::optional<QString> kopya = bekle(YedekServisi(vt).ekKlasoreYedekAl(usb.path()));
    ASSERT_TRUE(kopya);
    EXPECT_EQ(dosyalar(alt.path()), (QStringList{bugunAdi(), QStringLiteral("notlar.txt")}));
    const QFile::Permissions baskalari = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(alt.path()).permissions() & baskalari, QFile::Permissions());
    EXPECT_EQ(QFileInfo(*kopya).permissions() & baskalari, QFile::Permissions());
    EXPECT_NE(QFileInfo(usb.path()).permissions() & QFile::ReadOther, QFile::Permissions())
        << "the folder the clerk chose keeps its modes";
}

TEST(GunlukYedekAdimi, YedekAlinamazsaAcilisSurerVeGunlugeYazilir)
{
    ortamiHazirla();
    GeciciVeritabani g;
    VeritabaniServisi& vt = g.ac();
    // "yedek" is a file, so no folder can be made there; the extra folder is unplugged.
    dosyaYaz(QFileInfo(g.yol).dir().filePath(QStringLiteral("yedek")), "engel");
    ayarlariKaydet(vt.veritabani(),
                   varsayilanAyarlar().kopyala({.ekYedekKlasoru = g.dizin.filePath(QStringLiteral("yok"))}));
    EXPECT_NO_THROW(bekle(gunlukYedekAdimi(vt)));
    EXPECT_EQ(gonderiSayisi(g.yol), 0) << "the database stays usable";
    EXPECT_TRUE(gunlukMetni().contains(QStringLiteral("[yedek] Günlük yedek alınamadı")));
    // The extra-folder copy was started without being awaited.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return gunlukMetni().contains(QStringLiteral("[yedek] Ek yedek klasörüne yedek alınamadı")); },
        5000));
}

TEST(GunlukYedekAdimi, AcilisGunlukVeEkKopyayiAlir)
{
    ortamiHazirla();
    QTemporaryDir veri;
    QTemporaryDir usb;
    {
        auto vt = veritabaniniAc(veri.filePath(QStringLiteral("nuvelo.db")));
        ayarlariKaydet(vt->veritabani(), varsayilanAyarlar().kopyala({.ekYedekKlasoru = usb.path()}));
    }
    UygulamaSecenekleri s;
    s.veriKlasoru = veri.path();
    s.adimBeklemesi = std::chrono::milliseconds(0);
    UygulamaDurumu durum(s);
    QStringList adimlar;
    QObject::connect(&durum, &UygulamaDurumu::degisti, [&] {
        if (adimlar.isEmpty() || adimlar.last() != durum.adimMetni())
            adimlar << durum.adimMetni();
    });
    durum.yuklemeyiBaslat();
    ASSERT_TRUE(QTest::qWaitFor([&] { return durum.ekran() != UygulamaDurumu::Ekran::yukleme; }, 10000));
    ASSERT_EQ(durum.ekran(), UygulamaDurumu::Ekran::anaEkran) << durum.acilisHatasiMetni().toStdString();
    EXPECT_TRUE(adimlar.contains(QStringLiteral("Günlük yedek alınıyor…")));
    EXPECT_TRUE(QFileInfo::exists(veri.filePath(QStringLiteral("yedek/")) + bugunAdi()));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo::exists(usb.filePath(QStringLiteral("Nuvelo Yedekleri/")) + bugunAdi()); },
        5000));
}

TEST(YedekDogrulama, HerHataliDosyaKendiMesajiyla)
{
    QTemporaryDir dizin;
    const auto yol = [&dizin](const char* ad) { return dizin.filePath(QString::fromUtf8(ad)); };

    dosyaYaz(yol("metin.db"), "Bu bir yedek değil, sadece metin.\n");
    dosyaYaz(yol("bos.db"), {});
    dosyaYaz(yol("kisa.db"), "SQLite format");

    veritabaniYap(yol("yeni_surum.db"));
    {
        sqlite::Baglanti b(yol("yeni_surum.db"), sqlite::Baglanti::Kip::OkuYaz);
        b.kullaniciSurumuYaz(semaSurumu + 1);
    }
    {
        sqlite::Baglanti b(yol("tablosuz.db"));
        b.calistir("CREATE TABLE baska (x)");
    }
    // A real database whose pages after the header were overwritten.
    veritabaniYap(yol("bozuk.db"));
    {
        QFile f(yol("bozuk.db"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 boy = f.size();
        ASSERT_GT(boy, 4096);
        f.seek(100);
        f.write(QByteArray(boy - 100, '\x5a'));
    }
    veritabaniYap(yol("saglam.db"));
    {
        // An older schema passes; the program upgrades it after the restart.
        sqlite::Baglanti b(yol("saglam.db"), sqlite::Baglanti::Kip::OkuYaz);
        b.kullaniciSurumuYaz(5);
    }

    const QString degil = QStringLiteral("Seçilen dosya bir Nuvelo yedeği değil.");
    const QString bozuk = QStringLiteral("Yedek dosyası bozuk ya da eksik; geri yüklenemedi.");
    const struct
    {
        const char* ad;
        QString mesaj;
    } satirlar[] = {
        {"metin.db", degil},
        {"bos.db", degil},
        {"kisa.db", degil},
        {"olmayan.db", degil},
        {"yeni_surum.db",
         QStringLiteral("Bu yedek programın daha yeni bir sürümüyle alınmış. Önce programı güncelleyin.")},
        {"tablosuz.db", bozuk},
        {"bozuk.db", bozuk},
        {"saglam.db", QStringLiteral("(geçti)")},
    };
    for (const auto& s : satirlar)
        EXPECT_EQ(yedekHatasi(yol(s.ad)), s.mesaj) << s.ad;
    // The candidate connection is closed every time: the files can be removed at once.
    for (const auto& s : satirlar)
        if (QFileInfo::exists(yol(s.ad))) {
            EXPECT_TRUE(QFile::remove(yol(s.ad))) << s.ad;
        }
}

TEST(GeriYukleme, VeritabaniDegisirOncekiHaliSaklanir)
{
    GeciciVeritabani g;
    VeritabaniServisi& vt = g.ac();
    gonderiEkle(vt, QStringLiteral("ÖZEL KARGO"));
    YedekServisi servis(vt);
    const QString elle = g.dizin.filePath(QStringLiteral("usb/Nuvelo_Yedek.db"));
    bekle(servis.yedegiKaydet(elle));
    gonderiEkle(vt, QStringLiteral("ŞAHİN GIDA"));

    const QString onceki = bekle(servis.geriYukle(elle));
    EXPECT_FALSE(vt.veritabani().acikMi());
    EXPECT_TRUE(QFileInfo(onceki).fileName().startsWith(QStringLiteral("manuel_")));
    EXPECT_EQ(QFileInfo(onceki).dir(), QDir(servis.yedekKlasoru()));
    EXPECT_EQ(gonderenler(onceki), (QStringList{QStringLiteral("ÖZEL KARGO"), QStringLiteral("ŞAHİN GIDA")}));
    EXPECT_FALSE(QFileInfo::exists(g.yol + hazirlikUzantisi));

    // After the restart the program opens the restored file.
    VeritabaniServisi& yeni = g.ac();
    EXPECT_EQ(gonderenler(g.yol), QStringList{QStringLiteral("ÖZEL KARGO")});

    // A second restore within the same minute keeps the first pre-restore copy.
    gonderiEkle(yeni, QStringLiteral("ÜÇÜNCÜ"));
    const QString ikinci = bekle(YedekServisi(yeni).geriYukle(elle));
    if (QFileInfo(ikinci).fileName().left(22) == QFileInfo(onceki).fileName().left(22)) {
        EXPECT_NE(ikinci, onceki);
        EXPECT_TRUE(ikinci.endsWith(QStringLiteral("_2.db"))) << ikinci.toStdString();
    }
    EXPECT_EQ(gonderiSayisi(onceki), 2);
    EXPECT_EQ(gonderenler(ikinci), (QStringList{QStringLiteral("ÖZEL KARGO"), QStringLiteral("ÜÇÜNCÜ")}));
}

// Every file a restore makes beside the book (the staged book and its source copy, their
// journals, the note of the pre-restore copy) is the user's alone from its creation, and the
// staging commit needs no super-journal, which SQLite would make under the umask.
TEST(GeriYukleme, YanindaYapilanDosyalarYaratildigiAndaOzel)
{
    GeciciVeritabani g;
    VeritabaniServisi& vt = g.ac();
    gonderiEkle(vt, QStringLiteral("ÖZEL KARGO"));
    QTemporaryDir usb;
    const QString elle = usb.filePath(QStringLiteral("Nuvelo_Yedek.db"));
    bekle(YedekServisi(vt).yedegiKaydet(elle));

    const OlaganMaske maske;
    OlusturmaIzleyici izleyici({g.dizin.path()});
    ASSERT_TRUE(izleyici.hazir());
    bekle(YedekServisi(vt).geriYukle(elle));

    const QStringList yaratilanlar = izleyici.adlar(IN_CREATE);
    EXPECT_TRUE(yaratilanlar.contains(QStringLiteral("nuvelo.db.geriyukleme")))
        << yaratilanlar.join(u' ').toStdString();
    EXPECT_TRUE(yaratilanlar.contains(QStringLiteral(".geri_yukleme_oncesi.txt.yaziliyor")))
        << yaratilanlar.join(u' ').toStdString();
    EXPECT_EQ(yaratilanlar.filter(QStringLiteral("-mj")), QStringList());
    EXPECT_EQ(izleyici.sonradanDegisenler(), QStringList()) << "a mode was changed after the file was made";
    for (const QString& ad : QDir(g.dizin.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_EQ(dosyaKipi(g.dizin.filePath(ad)), 0600) << ad.toStdString();
}

TEST(GeriYukleme, ReddedilenDosyaCanliVeritabaninaDokunmaz)
{
    GeciciVeritabani g;
    VeritabaniServisi& vt = g.ac();
    gonderiEkle(vt, QStringLiteral("ÖZEL KARGO"));
    const QByteArray once = dosyaBaytlari(g.yol);
    const QString metin = g.dizin.filePath(QStringLiteral("yedek.db"));
    dosyaYaz(metin, "düz metin");
    YedekServisi servis(vt);
    EXPECT_THROW(bekle(servis.geriYukle(metin)), YedekBicimHatasi);
    EXPECT_TRUE(vt.veritabani().acikMi());
    gonderiEkle(vt, QStringLiteral("ŞAHİN GIDA"));
    EXPECT_EQ(gonderiSayisi(g.yol), 2);
    EXPECT_FALSE(QFileInfo::exists(g.yol + hazirlikUzantisi));
    EXPECT_FALSE(QFileInfo::exists(servis.yedekKlasoru())) << "no pre-restore copy for a refused file";
    EXPECT_FALSE(once.isEmpty());
}

TEST(GeriYukleme, YaridaKesilenGeriYuklemeAcilabilirVeritabaniBirakir)
{
    const struct
    {
        const char* asama;
    } asamalar[] = {{"hazirlik"}, {"onceki"}, {"kapandi"}, {"yan"}};
    for (const auto& a : asamalar) {
        GeciciVeritabani g;
        gonderiEkle(g.ac(), QStringLiteral("ÖZEL KARGO"));
        const QString elle = g.dizin.filePath(QStringLiteral("yedek.db"));
        bekle(YedekServisi(*g.servis).yedegiKaydet(elle));
        gonderiEkle(*g.servis, QStringLiteral("ŞAHİN GIDA"));
        g.servis.reset();

        // Another process opens the same files, restores and is killed at the stage.
        QProcess surec;
        surec.start(QStringLiteral(NUVELO_YARIM_GERI_YUKLEME), {g.yol, elle, QString::fromUtf8(a.asama)});
        ASSERT_TRUE(surec.waitForFinished(60000)) << a.asama;
        ASSERT_EQ(surec.exitCode(), 7) << a.asama << surec.readAllStandardError().toStdString();

        // Whatever stage it died at, the database opens and holds the data it had.
        ASSERT_NO_THROW(g.ac()) << a.asama;
        EXPECT_EQ(gonderiSayisi(g.yol), 2) << a.asama;
        EXPECT_EQ(QFileInfo::exists(g.yol + hazirlikUzantisi), true) << a.asama;
        // A restore tried again afterwards completes.
        bekle(YedekServisi(*g.servis).geriYukle(elle));
        EXPECT_EQ(gonderiSayisi(g.yol), 1) << a.asama;
        EXPECT_FALSE(QFileInfo::exists(g.yol + hazirlikUzantisi)) << a.asama;
    }
}

TEST(YedekDosyaAdi, SubeAdiDosyaAdinaUyarlanir)
{
    const QDateTime zaman(QDate(2025, 3, 14), QTime(9, 5));
    const struct
    {
        const char* sube;
        const char* ad;
    } satirlar[] = {
        {"Merkez Şube: 2/B", "Nuvelo_Yedek_Merkez_Şube_2_B_2025-03-14_0905.db"},
        {"", "Nuvelo_Yedek_2025-03-14_0905.db"},
        {"  ", "Nuvelo_Yedek_2025-03-14_0905.db"},
        {"*Otogar*", "Nuvelo_Yedek_Otogar_2025-03-14_0905.db"},
        {"a__b\\c|d?e\"f<g>h", "Nuvelo_Yedek_a_b_c_d_e_f_g_h_2025-03-14_0905.db"},
        {"__x__", "Nuvelo_Yedek_x_2025-03-14_0905.db"},
    };
    for (const auto& s : satirlar)
        EXPECT_EQ(yedekDosyaAdi(QString::fromUtf8(s.sube), zaman), QString::fromUtf8(s.ad)) << s.sube;
}
