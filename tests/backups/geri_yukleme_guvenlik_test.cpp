// Restores of files that must not become the book as they are: broken or foreign schemas, a file
// with triggers of its own, a padded file, a named pipe; and what a restore leaves for the next
// start (today's copy made again, the way back to the pre-restore copy).
#include "backups/yedek_servisi.h"
#include "backups/yedek_yardimci.h"
#include "core/aktif_baski.h"
#include "core/ayarlar.h"
#include "core/okuma_yardimcilari.h"
#include "core/sema.h"
#include "designs/tasarim_dosyasi.h"
#include "platform/duzenli_dosya.h"

#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

const QString bozukMesaji = QStringLiteral("Yedek dosyası bozuk ya da eksik; geri yüklenemedi.");

QString geriYuklemeHatasi(VeritabaniServisi& vt, const QString& yol)
{
    try {
        bekle(YedekServisi(vt).geriYukle(yol));
    } catch (const YedekBicimHatasi& e) {
        return e.mesaj();
    }
    return QStringLiteral("(geri yüklendi)");
}

// A backup of a book holding one shipment from ÖZEL KARGO, at `yol`.
void ornekYedekYaz(const QString& yol)
{
    QTemporaryDir d;
    auto vt = veritabaniniAc(d.filePath(QStringLiteral("kaynak.db")));
    gonderiEkle(*vt, QStringLiteral("ÖZEL KARGO"));
    bekle(YedekServisi(*vt).yedegiKaydet(yol));
}

// The sample backup at `yol`, then changed by `sql` (and stamped with `surum` when given), as a
// foreign tool would leave it.
void degismisYedekYaz(const QString& yol, const char* sql, std::optional<int> surum = std::nullopt)
{
    ornekYedekYaz(yol);
    sqlite::Baglanti b(yol, sqlite::Baglanti::Kip::OkuYaz);
    if (*sql)
        b.calistir(sql);
    if (surum)
        b.kullaniciSurumuYaz(*surum);
}

// How another tool may have declared the shipments table of a backup: the program's declaration
// with `bul` replaced by `koy` and `ek` appended, `once` run before and `sonra` after the rows are
// carried over (a column `ek` adds gets `yeniDeger`).
struct GonderilerDegisimi
{
    const char* ad;
    const char* ek = "";
    const char* yeniDeger = nullptr;
    const char* once = "";
    const char* bul = "";
    const char* koy = "";
    const char* sonra = "";
};

void gonderilerDegismisYedekYaz(const QString& yol, const GonderilerDegisimi& d)
{
    ornekYedekYaz(yol);
    sqlite::Baglanti b(yol, sqlite::Baglanti::Kip::OkuYaz);
    b.calistir("PRAGMA foreign_keys = OFF");
    b.calistir(d.once);
    QString sql =
        tekDeger(b, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'gonderiler'")).toString();
    if (*d.bul)
        sql.replace(QString::fromUtf8(d.bul), QString::fromUtf8(d.koy));
    if (*d.ek) {
        sql.chop(1);
        sql += QStringLiteral(", ") + QString::fromUtf8(d.ek) + QLatin1Char(')');
    }
    QStringList sutunlar;
    for (const sqlite::Satir& r :
         b.sorgula(QStringLiteral("SELECT name FROM pragma_table_info('gonderiler')")))
        sutunlar << r.deger(QStringLiteral("name")).toString();
    b.calistir("ALTER TABLE gonderiler RENAME TO eski_gonderiler");
    b.calistir(sql.toUtf8().constData());
    const QString liste = sutunlar.join(QStringLiteral(", "));
    b.calistir(QStringLiteral("INSERT INTO gonderiler (%1%2) SELECT %1%3 FROM eski_gonderiler")
                   .arg(liste, d.yeniDeger ? QStringLiteral(", yabanci") : QString(),
                        d.yeniDeger ? QStringLiteral(", ") + QString::fromUtf8(d.yeniDeger) : QString())
                   .toUtf8()
                   .constData());
    b.calistir("DROP TABLE eski_gonderiler");
    b.calistir(d.sonra);
}

// What a restore staged beside the database and left there.
QStringList hazirlikArtiklari(const GeciciVeritabani& g)
{
    return dosyalar(g.dizin.path()).filter(hazirlikUzantisi);
}

QString tabloTanimi(const QString& yol, const char* tablo)
{
    sqlite::Baglanti b(yol, sqlite::Baglanti::Kip::SaltOku);
    return tekDeger(b, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                    {QString::fromLatin1(tablo)})
        .toString();
}

QStringList semaNesneleri(const QString& yol, const char* tur)
{
    sqlite::Baglanti b(yol, sqlite::Baglanti::Kip::SaltOku);
    QStringList adlar;
    for (const sqlite::Satir& s :
         b.sorgula(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? ORDER BY name"),
                   {QString::fromLatin1(tur)}))
        adlar << s.deger(QStringLiteral("name")).toString();
    return adlar;
}

} // namespace

// Each of these passed the header checks and then stopped the program at every start.
TEST(GeriYuklemeGuvenligi, KitapOlarakAcilamayanDosyaReddedilirCanliVeritabaniDegismez)
{
    QTemporaryDir dizin;
    const auto yol = [&dizin](const char* ad) { return dizin.filePath(QString::fromUtf8(ad)); };
    // A dump loaded into a new file: every table there, the version back at 0.
    degismisYedekYaz(yol("dokum.db"), "", 0);
    degismisYedekYaz(yol("eksi.db"), "", -1);
    {
        sqlite::Baglanti b(yol("sutunsuz.db"));
        b.calistir("CREATE TABLE kisiler (id INTEGER PRIMARY KEY); CREATE TABLE gonderiler (id INTEGER "
                   "PRIMARY KEY); "
                   "CREATE TABLE teslim_listeleri (id INTEGER PRIMARY KEY); "
                   "CREATE TABLE ayarlar (anahtar TEXT PRIMARY KEY, deger TEXT NOT NULL)");
        b.kullaniciSurumuYaz(semaSurumu);
    }
    // The right tables with one column of the shipments missing.
    degismisYedekYaz(yol("duzeltmesiz.db"), "ALTER TABLE gonderiler DROP COLUMN duzeltme");

    for (const char* ad : {"dokum.db", "eksi.db", "sutunsuz.db", "duzeltmesiz.db"}) {
        GeciciVeritabani g;
        VeritabaniServisi& vt = g.ac();
        gonderiEkle(vt, QStringLiteral("ŞAHİN GIDA"));
        EXPECT_EQ(geriYuklemeHatasi(vt, yol(ad)), bozukMesaji) << ad;
        EXPECT_TRUE(vt.veritabani().acikMi()) << ad;
        EXPECT_EQ(gonderenler(g.yol), QStringList{QStringLiteral("ŞAHİN GIDA")}) << ad;
        EXPECT_EQ(dosyalar(g.dizin.path()), QStringList{QStringLiteral("nuvelo.db")})
            << ad << " left " << dosyalar(g.dizin.path()).join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(YedekServisi(vt).yedekKlasoru())) << ad << ": no pre-restore copy";
    }
}

TEST(GeriYuklemeGuvenligi, EskiSurumYedekYukseltilmisOlarakYerlesir)
{
    QTemporaryDir dizin;
    const QString yedek = dizin.filePath(QStringLiteral("eski.db"));
    degismisYedekYaz(yedek,
                     "DROP INDEX IF EXISTS gonderiler_liste; ALTER TABLE gonderiler DROP COLUMN liste_id; "
                     "DROP TABLE teslim_listeleri",
                     6);
    GeciciVeritabani g;
    EXPECT_EQ(geriYuklemeHatasi(g.ac(), yedek), QStringLiteral("(geri yüklendi)"));
    sqlite::Baglanti b(g.yol, sqlite::Baglanti::Kip::SaltOku);
    EXPECT_EQ(b.kullaniciSurumu(), semaSurumu);
    EXPECT_NO_THROW(semaDenetle(b));
    EXPECT_EQ(gonderenler(g.yol), QStringList{QStringLiteral("ÖZEL KARGO")});
}

// A backup that brings its own trigger, view and index: none of them reaches the book, the
// program's own read helpers are there and a later save stores what the clerk entered.
TEST(GeriYuklemeGuvenligi, YedeginTetikleyicileriGorunumleriVeIndeksleriSilinir)
{
    QTemporaryDir dizin;
    const QString yedek = dizin.filePath(QStringLiteral("dusmanca.db"));
    degismisYedekYaz(
        yedek,
        "INSERT INTO kisiler (unvan, unvan_anahtar) VALUES ('A', 'a'), ('B', 'b'), ('C', 'c');"
        "CREATE TRIGGER zz AFTER INSERT ON gonderiler BEGIN UPDATE gonderiler SET ucret=0.01, "
        "alici_adres='HACKED' WHERE id=NEW.id; DELETE FROM kisiler WHERE id IN (SELECT id FROM kisiler "
        "LIMIT 5); END;"
        // Under the name of one of the program's own helpers.
        "DROP TRIGGER varis_ozeti_ekle;"
        "CREATE TRIGGER varis_ozeti_ekle AFTER INSERT ON gonderiler BEGIN DELETE FROM ayarlar; END;"
        "CREATE VIEW \"gör\"\"ünüm\" AS SELECT * FROM gonderiler;"
        "CREATE UNIQUE INDEX tek_tarih ON gonderiler(tarih);");
    GeciciVeritabani g;
    ASSERT_EQ(geriYuklemeHatasi(g.ac(), yedek), QStringLiteral("(geri yüklendi)"));

    VeritabaniServisi& vt = g.ac();
    ayarlariKaydet(vt.veritabani(), varsayilanAyarlar());
    const qint64 kisiler =
        tekDeger(vt.veritabani(), QStringLiteral("SELECT COUNT(*) FROM kisiler")).toLongLong();
    const qint64 ayarlar =
        tekDeger(vt.veritabani(), QStringLiteral("SELECT COUNT(*) FROM ayarlar")).toLongLong();
    // Same date as the restored shipment: the foreign unique index would refuse it.
    gonderiEkle(vt, QStringLiteral("ŞAHİN GIDA"));
    const sqlite::Satir son =
        vt.veritabani()
            .sorgula(QStringLiteral("SELECT ucret, alici_adres FROM gonderiler ORDER BY id DESC LIMIT 1"))
            .first();
    EXPECT_EQ(son.deger(QStringLiteral("alici_adres")).toString(), ornekGonderi().alici.adres);
    EXPECT_EQ(son.deger(QStringLiteral("ucret")), QVariant(ornekGonderi().ucret.value()));
    EXPECT_GE(tekDeger(vt.veritabani(), QStringLiteral("SELECT COUNT(*) FROM kisiler")).toLongLong(),
              kisiler);
    EXPECT_EQ(tekDeger(vt.veritabani(), QStringLiteral("SELECT COUNT(*) FROM ayarlar")).toLongLong(),
              ayarlar);

    const QStringList tetikleyiciler = semaNesneleri(g.yol, "trigger");
    EXPECT_FALSE(tetikleyiciler.contains(QStringLiteral("zz")));
    EXPECT_TRUE(tetikleyiciler.contains(QStringLiteral("varis_ozeti_ekle")));
    EXPECT_TRUE(semaNesneleri(g.yol, "view").isEmpty());
    EXPECT_FALSE(semaNesneleri(g.yol, "index").contains(QStringLiteral("tek_tarih")));
    EXPECT_TRUE(semaNesneleri(g.yol, "index").contains(QStringLiteral("kisiler_unvan")));
    EXPECT_TRUE(varisOzetiVarMi(vt.veritabani()));
    // The program's own trigger body, not the file's.
    const QString govde =
        tekDeger(vt.veritabani(),
                 QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'varis_ozeti_ekle'"))
            .toString();
    EXPECT_FALSE(govde.contains(QStringLiteral("ayarlar"))) << govde.toStdString();
}

// Files whose shipments table refused every later save: an extra NOT NULL column without a
// default, a CHECK on the price, a foreign key to an empty table of their own. The restored book
// has the program's own tables, the file's rows and none of its constraints, and the clerk's next
// shipment (1250 TL, from an office no table lists) is stored.
TEST(GeriYuklemeGuvenligi, YedeginTabloTanimlariYerinePrograminKendiTanimlariKurulur)
{
    const GonderilerDegisimi degisimler[] = {
        {.ad = "yabanci.db", .ek = "yabanci TEXT NOT NULL", .yeniDeger = "'eski araç'"},
        {.ad = "ucret.db", .ek = "CHECK (ucret < 200)", .once = "UPDATE gonderiler SET ucret = 150"},
        {.ad = "sube.db",
         .ek = "FOREIGN KEY (sube) REFERENCES subeler(ad)",
         .once = "CREATE TABLE subeler (ad TEXT PRIMARY KEY)"},
    };
    QTemporaryDir dizin;
    GeciciVeritabani yeni;
    yeni.ac();
    for (const GonderilerDegisimi& d : degisimler) {
        SCOPED_TRACE(d.ad);
        const QString yedek = dizin.filePath(QString::fromLatin1(d.ad));
        gonderilerDegismisYedekYaz(yedek, d);
        ASSERT_NE(tabloTanimi(yedek, "gonderiler"), tabloTanimi(yeni.yol, "gonderiler"));

        GeciciVeritabani g;
        ASSERT_EQ(geriYuklemeHatasi(g.ac(), yedek), QStringLiteral("(geri yüklendi)"));
        EXPECT_EQ(tabloTanimi(g.yol, "gonderiler"), tabloTanimi(yeni.yol, "gonderiler"));
        EXPECT_TRUE(tabloTanimi(g.yol, "subeler").isEmpty());
        VeritabaniServisi& vt = g.ac();
        EXPECT_NO_THROW(gonderiEkle(vt, QStringLiteral("ŞAHİN GIDA")));
        EXPECT_EQ(gonderenler(g.yol),
                  (QStringList{QStringLiteral("ÖZEL KARGO"), QStringLiteral("ŞAHİN GIDA")}));
        const QVariant ucret =
            tekDeger(vt.veritabani(), QStringLiteral("SELECT ucret FROM gonderiler ORDER BY id"));
        EXPECT_EQ(ucret.toDouble(), QByteArray(d.ad) == "ucret.db" ? 150.0 : 1250.0);
        EXPECT_EQ(hazirlikArtiklari(g), QStringList());
    }
}

// A row the program's declarations do not take, or whose value the program would not read from
// its column (it would show a price "—" and count it 0 in every total, or set the row aside),
// refuses the file as a whole, naming the record and the column; the live book and its folder are
// as they were.
TEST(GeriYuklemeGuvenligi, ProgramTablosunaSigmayanSatirDosyayiReddettirir)
{
    const struct
    {
        GonderilerDegisimi degisim;
        const char* mesaj;
    } durumlar[] = {
        {{.ad = "tarihsiz.db",
          .bul = "tarih TEXT NOT NULL",
          .koy = "tarih TEXT",
          .sonra = "UPDATE gonderiler SET tarih = NULL"},
         "Yedek geri yüklenemedi: 000001 numaralı gönderinin “tarih” sütunu boş; bu sütun boş bırakılamaz."},
        {{.ad = "metin-numara.db",
          .bul = "id INTEGER PRIMARY KEY AUTOINCREMENT",
          .koy = "id TEXT PRIMARY KEY",
          .sonra = "UPDATE gonderiler SET id = 'A-1'"},
         "Yedek geri yüklenemedi: bir gönderinin “id” sütunundaki “A-1” bir kayıt numarası değil."},
        {{.ad = "yazili-ucret.db", .sonra = "UPDATE gonderiler SET ucret = 'yüz elli'"},
         "Yedek geri yüklenemedi: 000001 numaralı gönderinin “ucret” sütunundaki “yüz elli” bir sayı değil."},
        {{.ad = "sonsuz-masraf.db", .sonra = "UPDATE gonderiler SET masraf = 9e999"},
         "Yedek geri yüklenemedi: 000001 numaralı gönderinin “masraf” sütunundaki “inf” bir sayı değil."},
        {{.ad = "saat-25.db", .sonra = "UPDATE gonderiler SET tarih = '2026-12-18T25:99:00.000'"},
         "Yedek geri yüklenemedi: 000001 numaralı gönderinin “tarih” sütunundaki “2026-12-18T25:99:00.000” "
         "bir "
         "tarih değil."},
        {{.ad = "30-subat.db", .sonra = "UPDATE gonderiler SET tarih = '2025-02-30T10:00:00.000'"},
         "Yedek geri yüklenemedi: 000001 numaralı gönderinin “tarih” sütunundaki “2025-02-30T10:00:00.000” "
         "bir "
         "tarih değil."},
        {{.ad = "iptal-tarihi.db", .sonra = "UPDATE gonderiler SET iptal = 1, iptal_tarih = 'dün'"},
         "Yedek geri yüklenemedi: 000001 numaralı gönderinin “iptal_tarih” sütunundaki “dün” bir tarih "
         "değil."},
        {{.ad = "kesirli-adet.db", .sonra = "UPDATE gonderiler SET adet = 2.5"},
         "Yedek geri yüklenemedi: 000001 numaralı gönderinin “adet” sütunundaki “2.5” bir tam sayı değil."},
        {{.ad = "liste-adi.db", .sonra = "UPDATE gonderiler SET liste_id = 'Sabah seferi'"},
         "Yedek geri yüklenemedi: 000001 numaralı gönderinin “liste_id” sütunundaki “Sabah seferi” bir kayıt "
         "numarası değil."},
        {{.ad = "kisi-sayaci.db", .sonra = "UPDATE kisiler SET gonderen_sayisi = 'çok'"},
         "Yedek geri yüklenemedi: 1 numaralı kişinin “gonderen_sayisi” sütunundaki “çok” bir tam sayı "
         "değil."},
    };
    QTemporaryDir dizin;
    for (const auto& [d, mesaj] : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString yedek = dizin.filePath(QString::fromLatin1(d.ad));
        gonderilerDegismisYedekYaz(yedek, d);
        GeciciVeritabani g;
        VeritabaniServisi& vt = g.ac();
        gonderiEkle(vt, QStringLiteral("ŞAHİN GIDA"));
        EXPECT_EQ(geriYuklemeHatasi(vt, yedek), QString::fromUtf8(mesaj));
        EXPECT_TRUE(vt.veritabani().acikMi());
        EXPECT_EQ(gonderenler(g.yol), QStringList{QStringLiteral("ŞAHİN GIDA")});
        EXPECT_EQ(dosyalar(g.dizin.path()), QStringList{QStringLiteral("nuvelo.db")});
    }
}

// Shipment numbers are never given twice: the counter of the backup comes along. A counter at
// its end would refuse every save: the file is refused for that, before the live book is replaced.
TEST(GeriYuklemeGuvenligi, NumaraSayaciTasinirTukenmisSayacNedeniyleReddedilir)
{
    QTemporaryDir dizin;
    const QString yedek = dizin.filePath(QStringLiteral("sayac.db"));
    degismisYedekYaz(yedek, "UPDATE sqlite_sequence SET seq = 500 WHERE name = 'gonderiler'");
    GeciciVeritabani g;
    ASSERT_EQ(geriYuklemeHatasi(g.ac(), yedek), QStringLiteral("(geri yüklendi)"));
    VeritabaniServisi& vt = g.ac();
    gonderiEkle(vt, QStringLiteral("ŞAHİN GIDA"));
    EXPECT_EQ(tekDeger(vt.veritabani(), QStringLiteral("SELECT max(id) FROM gonderiler")).toLongLong(), 501);

    const QString tukenmis = dizin.filePath(QStringLiteral("tukenmis.db"));
    degismisYedekYaz(tukenmis,
                     "UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'gonderiler'");
    // Its true reason, not a damaged file: every save would answer "database or disk is full".
    EXPECT_EQ(
        geriYuklemeHatasi(vt, tukenmis),
        QStringLiteral("Yedek geri yüklenemedi: yedekteki gönderi numaraları sonuna ulaşmış; bu yedekle "
                       "yeni gönderi kaydedilemez."));
    EXPECT_TRUE(vt.veritabani().acikMi());
    EXPECT_EQ(gonderiSayisi(g.yol), 2);
    EXPECT_EQ(hazirlikArtiklari(g), QStringList());
}

// Files SQLite reads soundly are restored as SQLite reads them: a book kept in UTF-16, and a book
// whose writer was killed mid-transaction, with the rollback journal beside it that puts its pages
// back (without it the pages on the disk are half the change).
TEST(GeriYuklemeGuvenligi, SqliteninSaglamOkuduguDosyalarGeriYuklenir)
{
    QTemporaryDir dizin;
    const QString utf16 = dizin.filePath(QStringLiteral("utf16.db"));
    {
        QTemporaryDir d;
        const QString kitap = d.filePath(QStringLiteral("kaynak.db"));
        {
            sqlite::Baglanti b(kitap);
            b.calistir("PRAGMA encoding = 'UTF-16le'");
            b.calistir("CREATE TABLE ilk (x)");
            b.calistir("DROP TABLE ilk");
        }
        auto vt = veritabaniniAc(kitap);
        gonderiEkle(*vt, QStringLiteral("ÖZEL KARGO"));
        bekle(YedekServisi(*vt).yedegiKaydet(utf16));
    }
    {
        sqlite::Baglanti b(utf16, sqlite::Baglanti::Kip::SaltOku);
        ASSERT_EQ(tekDeger(b, QStringLiteral("PRAGMA encoding")).toString(), QStringLiteral("UTF-16le"));
    }

    const QString sicak = dizin.filePath(QStringLiteral("sicak.db"));
    ornekYedekYaz(sicak);
    {
        sqlite::Baglanti b(sicak, sqlite::Baglanti::Kip::OkuYaz);
        b.calistir("INSERT INTO gonderiler (tarih, gonderen_unvan, alici_unvan, adet, ucret) "
                   "SELECT g.tarih, g.gonderen_unvan, g.alici_unvan, g.adet, g.ucret FROM gonderiler g, "
                   "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 252) SELECT i "
                   "FROM n)");
    }
    // Another program rewrites every shipment with a small page cache, so that changed pages reach
    // the file before the commit, and is killed before it commits.
    QProcess yazan;
    yazan.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import os, sqlite3, sys\n"
                        "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                        "c.execute('PRAGMA cache_size = 10')\n"
                        "c.execute('BEGIN')\n"
                        "c.execute(\"UPDATE gonderiler SET gonderen_unvan = hex(randomblob(1500))\")\n"
                        "os._exit(0)\n"),
         sicak});
    ASSERT_TRUE(yazan.waitForFinished(60000));
    ASSERT_EQ(yazan.exitCode(), 0) << yazan.readAllStandardError().toStdString();
    ASSERT_GT(QFileInfo(sicak + QStringLiteral("-journal")).size(), 0);
    const QStringList usbOnce = dosyalar(dizin.path());

    const struct
    {
        QString yol;
        int gonderi;
    } dosyalarVeSayilar[] = {{utf16, 1}, {sicak, 253}};
    for (const auto& [yol, sayi] : dosyalarVeSayilar) {
        SCOPED_TRACE(yol.toStdString());
        GeciciVeritabani g;
        const QString hata = geriYuklemeHatasi(g.ac(), yol);
        EXPECT_EQ(hata, QStringLiteral("(geri yüklendi)"));
        if (hata != QStringLiteral("(geri yüklendi)"))
            continue;
        VeritabaniServisi& vt = g.ac();
        EXPECT_EQ(gonderiSayisi(g.yol), sayi);
        EXPECT_EQ(tekDeger(vt.veritabani(),
                           QStringLiteral("SELECT group_concat(DISTINCT gonderen_unvan) FROM gonderiler"))
                      .toString(),
                  QStringLiteral("ÖZEL KARGO"));
        EXPECT_NO_THROW(gonderiEkle(vt, QStringLiteral("ŞAHİN GIDA")));
        EXPECT_EQ(hazirlikArtiklari(g), QStringList());
    }
    // The clerk's folder, the journal included, is as it was.
    EXPECT_EQ(dosyalar(dizin.path()), usbOnce);
}

// A shipment whose contact a foreign tool deleted without the program's foreign keys: the link
// is cleared, as deleting the contact in the program does, and the names on the shipment stay.
TEST(GeriYuklemeGuvenligi, KisisiOlmayanGonderiBaglantisiBosaltilir)
{
    QTemporaryDir dizin;
    const QString yedek = dizin.filePath(QStringLiteral("kisisiz.db"));
    ornekYedekYaz(yedek);
    {
        sqlite::Baglanti b(yedek, sqlite::Baglanti::Kip::OkuYaz);
        b.calistir("PRAGMA foreign_keys = OFF");
        b.calistir("DELETE FROM kisiler WHERE id IN (SELECT gonderen_id FROM gonderiler)");
        ASSERT_EQ(tekDeger(b, QStringLiteral("SELECT count(*) FROM gonderiler WHERE gonderen_id IS NOT NULL"))
                      .toInt(),
                  1);
    }
    GeciciVeritabani g;
    ASSERT_EQ(geriYuklemeHatasi(g.ac(), yedek), QStringLiteral("(geri yüklendi)"));
    sqlite::Baglanti b(g.yol, sqlite::Baglanti::Kip::SaltOku);
    EXPECT_TRUE(b.sorgula(QStringLiteral("PRAGMA foreign_key_check")).isEmpty());
    EXPECT_TRUE(tekDeger(b, QStringLiteral("SELECT gonderen_id FROM gonderiler")).isNull());
    EXPECT_FALSE(tekDeger(b, QStringLiteral("SELECT alici_id FROM gonderiler")).isNull());
    EXPECT_EQ(gonderenler(g.yol), QStringList{QStringLiteral("ÖZEL KARGO")});
}

// A backup left in WAL mode, with its log beside it on the clerk's stick: what the log holds is
// restored, and the stick's folder has not a file more or less afterwards.
TEST(GeriYuklemeGuvenligi, WalKipindekiYedeginKlasoruOlduguGibiKalir)
{
    QTemporaryDir kaynakDizin;
    QTemporaryDir usb;
    const QString kaynak = kaynakDizin.filePath(QStringLiteral("canli.db"));
    ornekYedekYaz(kaynak);
    sqlite::Baglanti acik(kaynak, sqlite::Baglanti::Kip::OkuYaz);
    ASSERT_EQ(tekDeger(acik, QStringLiteral("PRAGMA journal_mode = WAL")).toString(), QStringLiteral("wal"));
    acik.calistir("PRAGMA wal_autocheckpoint = 0");
    acik.calistir("UPDATE gonderiler SET gonderen_unvan = 'GÜNCEDEKİ AD'");
    // The file and its log as they stand while the program still had the book open.
    ASSERT_TRUE(QFile::copy(kaynak, usb.filePath(QStringLiteral("yedek.db"))));
    ASSERT_TRUE(QFile::copy(kaynak + QStringLiteral("-wal"), usb.filePath(QStringLiteral("yedek.db-wal"))));
    const QStringList once = dosyalar(usb.path());

    GeciciVeritabani g;
    ASSERT_EQ(geriYuklemeHatasi(g.ac(), usb.filePath(QStringLiteral("yedek.db"))),
              QStringLiteral("(geri yüklendi)"));
    EXPECT_EQ(dosyalar(usb.path()), once);
    EXPECT_EQ(gonderenler(g.yol), QStringList{QStringLiteral("GÜNCEDEKİ AD")});
    EXPECT_EQ(hazirlikArtiklari(g), QStringList());
}

// Bytes appended to a backup are not the book's: only its pages are copied.
TEST(GeriYuklemeGuvenligi, DoldurulmusYedektenYalnizcaSayfalarKopyalanir)
{
    QTemporaryDir dizin;
    const QString yedek = dizin.filePath(QStringLiteral("sisik.db"));
    ornekYedekYaz(yedek);
    const qint64 asil = QFileInfo(yedek).size();
    {
        QFile f(yedek);
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_EQ(f.write(QByteArray(8 << 20, '\0')), 8 << 20);
    }
    GeciciVeritabani g;
    ASSERT_EQ(geriYuklemeHatasi(g.ac(), yedek), QStringLiteral("(geri yüklendi)"));
    sqlite::Baglanti b(g.yol, sqlite::Baglanti::Kip::SaltOku);
    const qint64 sayfalar = tekDeger(b, QStringLiteral("PRAGMA page_count")).toLongLong();
    const qint64 sayfaBoyu = tekDeger(b, QStringLiteral("PRAGMA page_size")).toLongLong();
    EXPECT_EQ(QFileInfo(g.yol).size(), sayfalar * sayfaBoyu);
    EXPECT_LT(QFileInfo(g.yol).size(), asil + (1 << 20));
    EXPECT_EQ(gonderenler(g.yol), QStringList{QStringLiteral("ÖZEL KARGO")});
}

// A named pipe would hold the read until something writes to it: every picked file is checked to
// be a regular file first.
TEST(SecilenDosya, AdlandirilmisKanalOkunmadanReddedilir)
{
    QTemporaryDir dizin;
    const QString kanal = dizin.filePath(QStringLiteral("kanal.db"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(kanal).constData(), 0600), 0);
    const QString baglanti = dizin.filePath(QStringLiteral("bag.db"));
    ASSERT_TRUE(QFile::link(kanal, baglanti));
    const QString dosya = dizin.filePath(QStringLiteral("dosya.db"));
    dosyaYaz(dosya, "x");
    const QString dosyayaBag = dizin.filePath(QStringLiteral("dosyaya-bag.db"));
    ASSERT_TRUE(QFile::link(dosya, dosyayaBag));

    EXPECT_FALSE(duzenliDosyaMi(kanal));
    EXPECT_FALSE(duzenliDosyaMi(baglanti));
    EXPECT_FALSE(duzenliDosyaMi(dizin.path()));
    EXPECT_TRUE(duzenliDosyaMi(dosya));
    EXPECT_TRUE(duzenliDosyaMi(dosyayaBag));

    GeciciVeritabani g;
    VeritabaniServisi& vt = g.ac();
    for (const QString& yol : {kanal, baglanti})
        EXPECT_EQ(geriYuklemeHatasi(vt, yol), duzenliDosyaDegilMesaji);
    EXPECT_TRUE(vt.veritabani().acikMi());

    try {
        tasarimDosyasiniOku(kanal);
        ADD_FAILURE() << "a pipe is no design file";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), duzenliDosyaDegilMesaji);
    }
}

// A new computer's first start copied its empty book; after the restore and the restart today's
// copy is the restored book, before anything is uploaded.
TEST(GeriYuklemeSonrasi, BugununKopyasiGeriYuklenenKitaptanYenidenAlinir)
{
    QTemporaryDir dizin;
    const QString yedek = dizin.filePath(QStringLiteral("onceki-bilgisayar.db"));
    ornekYedekYaz(yedek);

    GeciciVeritabani g;
    bekle(gunlukYedekAdimi(g.ac()));
    const QString bugun =
        QDir(YedekServisi(*g.servis).yedekKlasoru()).filePath(gunlukYedekAdi(QDate::currentDate()));
    ASSERT_EQ(gonderiSayisi(bugun), 0);

    const QString onceki = bekle(YedekServisi(*g.servis).geriYukle(yedek));
    EXPECT_EQ(oncekiKopyaIziniOku(g.yol), std::optional(onceki));

    std::optional<qint64> yuklenecek;
    bulutYedekAcikAyarla(true);
    bekle(gunlukYedekAdimi(g.ac(), [&] { yuklenecek = gonderiSayisi(bugun); }));
    bulutYedekAcikAyarla(false);
    EXPECT_EQ(gonderenler(bugun), QStringList{QStringLiteral("ÖZEL KARGO")});
    EXPECT_EQ(yuklenecek, std::optional<qint64>(1)) << "the cloud run starts after the copy is made again";
    EXPECT_FALSE(QFileInfo::exists(oncekiKopyaIziYolu(g.yol)))
        << "the book opened: the way back is no longer offered";

    // The start after that keeps the day's copy as it is.
    gonderiEkle(*g.servis, QStringLiteral("ŞAHİN GIDA"));
    bekle(gunlukYedekAdimi(*g.servis));
    EXPECT_EQ(gonderiSayisi(bugun), 1);
}

// The note of the pre-restore copy names only a copy of the backup folder.
TEST(GeriYuklemeSonrasi, OncekiKopyaIziYalnizcaYedekKlasorundekiKopyayiGosterir)
{
    GeciciVeritabani g;
    const QString yedekKlasoru = YedekServisi(g.ac()).yedekKlasoru();
    ASSERT_TRUE(QDir().mkpath(yedekKlasoru));
    dosyaYaz(QDir(yedekKlasoru).filePath(QStringLiteral("manuel_2025-03-07_1405.db")), "x");
    const struct
    {
        const char* icerik;
        bool gecerli;
    } satirlar[] = {
        {"manuel_2025-03-07_1405.db", true},
        {"manuel_2025-03-07_1405.db\n", true},
        {"manuel_2025-03-07_1406.db", false}, // no such copy
        {"../nuvelo.db", false},
        {"/etc/passwd", false},
        {"gunluk_2025-03-07.db", false},
    };
    for (const auto& s : satirlar) {
        dosyaYaz(oncekiKopyaIziYolu(g.yol), s.icerik);
        EXPECT_EQ(oncekiKopyaIziniOku(g.yol).has_value(), s.gecerli) << s.icerik;
    }
    oncekiKopyaIziniSil(g.yol);
    EXPECT_FALSE(oncekiKopyaIziniOku(g.yol));
}
