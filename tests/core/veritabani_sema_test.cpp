// Opening the database: the schema of a new file, upgrades of older files, files from newer
// releases, and failures that must leave the file untouched.
#include "ortak/dolu_disk.h"
#include "ortak/veritabani_yardimci.h"

#include "contacts/kisi_deposu.h"
#include "core/sema.h"
#include "shipments/gonderi_deposu.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sqlite3.h>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

struct Sutun
{
    QString ad;
    QString tur;
    bool bosOlamaz;
    QString varsayilan; // as PRAGMA table_info shows it; null for none
    bool anahtar;
    bool operator==(const Sutun&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Sutun;
// elsewhere a failed comparison would print raw bytes. As an example, metin("adres") prints as
// adres TEXT NOT NULL DEFAULT ''.
void PrintTo(const Sutun& s, std::ostream* os)
{
    *os << s.ad.toStdString() << " " << s.tur.toStdString() << (s.bosOlamaz ? " NOT NULL" : "")
        << (s.varsayilan.isNull() ? "" : " DEFAULT " + s.varsayilan.toStdString())
        << (s.anahtar ? " PK" : "");
}

QList<Sutun> sutunlar(sqlite::Baglanti& vt, const QString& tablo)
{
    QList<Sutun> sonuc;
    for (const sqlite::Satir& s :
         vt.sorgula(QStringLiteral("SELECT * FROM pragma_table_info(?) ORDER BY cid"), {tablo})) {
        // A column without a default reports SQL NULL here; it is kept as a null QString so that
        // PrintTo can tell it from a default that is present.
        const QVariant v = s.deger(QStringLiteral("dflt_value"));
        // pk holds the column's position within the primary key, counted from 1, and 0 for columns
        // outside it, hence the test against zero.
        sonuc << Sutun{s.deger(QStringLiteral("name")).toString(), s.deger(QStringLiteral("type")).toString(),
                       s.deger(QStringLiteral("notnull")).toLongLong() != 0,
                       v.isNull() ? QString() : v.toString(),
                       s.deger(QStringLiteral("pk")).toLongLong() != 0};
    }
    return sonuc;
}

// SQLite reports a default as the SQL text of its expression, so a default of '' arrives as two
// quote characters. These two constants must stay above the expected lists: globals in one source
// file are initialised from top to bottom, and the lists copy their values while being built.
const QString bos = QStringLiteral("''");
const QString yok; // no default

// The commonest column shape in these tables: TEXT NOT NULL DEFAULT ''. A text column that may be
// null, or that must be given a value, goes through sutun instead.
Sutun metin(const char* ad)
{
    return {QString::fromLatin1(ad), QStringLiteral("TEXT"), true, bos, false};
}
Sutun kimlik()
{
    return {QStringLiteral("id"), QStringLiteral("INTEGER"), false, yok, true};
}
// With only a name and a type this describes a nullable column without a default, such as ucret. A
// default is given as SQL text, so the number 1 is passed as "1".
Sutun sutun(const char* ad, const char* tur, bool bosOlamaz = false, const QString& varsayilan = {})
{
    return {QString::fromLatin1(ad), QString::fromLatin1(tur), bosOlamaz, varsayilan, false};
}

// The version-7 tables, column for column.
const QList<Sutun> kisilerBeklenen{kimlik(),
                                   sutun("unvan", "TEXT", true),
                                   sutun("unvan_anahtar", "TEXT", true),
                                   metin("adres"),
                                   metin("telefon"),
                                   metin("telefon_rakam"),
                                   metin("vergi_no"),
                                   metin("arama"),
                                   sutun("gonderen_sayisi", "INTEGER", true, "0"),
                                   sutun("alici_sayisi", "INTEGER", true, "0"),
                                   metin("son_kullanim")};

// The order is that of a newly created file. ALTER TABLE ADD COLUMN appends, so an upgraded file
// has the same columns in another order and has to be compared through adaGore.
const QList<Sutun> gonderilerBeklenen{kimlik(),
                                      sutun("tarih", "TEXT", true),
                                      metin("sube"),
                                      metin("duzenleyen"),
                                      metin("duzenleyen_telefon"),
                                      sutun("gonderen_id", "INTEGER"),
                                      metin("gonderen_unvan"),
                                      metin("gonderen_adres"),
                                      metin("gonderen_telefon"),
                                      metin("gonderen_vergi_no"),
                                      sutun("alici_id", "INTEGER"),
                                      metin("alici_unvan"),
                                      metin("alici_adres"),
                                      metin("alici_telefon"),
                                      sutun("adet", "INTEGER", true, "1"),
                                      metin("kargo_cinsi"),
                                      metin("en"),
                                      metin("boy"),
                                      metin("yuks"),
                                      metin("kg"),
                                      metin("arac_bilgisi"),
                                      sutun("ucret", "REAL"),
                                      sutun("masraf", "REAL"),
                                      sutun("liste_id", "INTEGER"),
                                      metin("arama"),
                                      sutun("iptal", "INTEGER", true, "0"),
                                      sutun("iptal_tarih", "TEXT"),
                                      sutun("iptal_neden", "TEXT"),
                                      metin("duzeltme")};

const QList<Sutun> listelerBeklenen{kimlik(),
                                    sutun("ad", "TEXT", true),
                                    sutun("acilis", "TEXT", true),
                                    sutun("kesilis", "TEXT"),
                                    metin("aciklama"),
                                    sutun("masraf", "REAL"),
                                    metin("donuk")};

// SQLite does not imply NOT NULL for a TEXT primary key, so anahtar is expected as a key that is
// not marked NOT NULL.
const QList<Sutun> ayarlarBeklenen{{QStringLiteral("anahtar"), QStringLiteral("TEXT"), false, yok, true},
                                   sutun("deger", "TEXT", true)};

// Indexes that SQLite makes itself, such as the one behind the text key of ayarlar, have no SQL
// text and are filtered out. The rest come back as the exact CREATE text, so even a difference in
// spacing counts as a difference.
QStringList indeksler(sqlite::Baglanti& vt)
{
    QStringList sonuc;
    for (const sqlite::Satir& s : vt.sorgula(QStringLiteral(
             "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name")))
        sonuc << s.deger(QStringLiteral("sql")).toString();
    return sonuc;
}

// Must stay sorted by index name, because indeksler sorts that way and the lists are compared
// element by element.
const QStringList indekslerBeklenen{
    QStringLiteral("CREATE INDEX gonderiler_alici ON gonderiler(alici_id)"),
    QStringLiteral("CREATE INDEX gonderiler_gonderen ON gonderiler(gonderen_id)"),
    QStringLiteral("CREATE INDEX gonderiler_liste ON gonderiler(liste_id)"),
    QStringLiteral("CREATE INDEX gonderiler_tarih ON gonderiler(tarih)"),
    // Read helpers beside the stored format, made at every open when missing.
    QStringLiteral("CREATE INDEX gonderiler_varis ON gonderiler(alici_adres, iptal)"),
    QStringLiteral("CREATE INDEX kisiler_telefon ON kisiler(telefon_rakam)"),
    QStringLiteral("CREATE INDEX kisiler_unvan ON kisiler(unvan_anahtar)"),
    QStringLiteral("CREATE INDEX kisiler_unvan_telefon ON kisiler(unvan_anahtar, telefon_rakam)")};

// The columns by name, for upgraded tables whose added columns stand at the end.
QList<Sutun> adaGore(QList<Sutun> s)
{
    // Column names are unique within a table, so the sorted order is fully determined and two
    // tables with equal columns always give equal lists.
    std::sort(s.begin(), s.end(), [](const Sutun& a, const Sutun& b) { return a.ad < b.ad; });
    return s;
}

// Builds the schema an older release wrote, from version 1 forward, and stamps the version.
void eskiSemaKur(sqlite::Baglanti& vt, int surum)
{
    vt.calistir(
        "CREATE TABLE kisiler (id INTEGER PRIMARY KEY AUTOINCREMENT, unvan TEXT NOT NULL, unvan_anahtar TEXT "
        "NOT NULL, adres TEXT NOT NULL DEFAULT '', telefon TEXT NOT NULL DEFAULT '', telefon_rakam TEXT NOT "
        "NULL DEFAULT '', vergi_no TEXT NOT NULL DEFAULT '', arama TEXT NOT NULL DEFAULT '', gonderen_sayisi "
        "INTEGER NOT NULL DEFAULT 0, alici_sayisi INTEGER NOT NULL DEFAULT 0, son_kullanim TEXT NOT NULL "
        "DEFAULT '');"
        "CREATE INDEX kisiler_unvan ON kisiler(unvan_anahtar);"
        "CREATE INDEX kisiler_telefon ON kisiler(telefon_rakam);"
        "CREATE TABLE gonderiler (id INTEGER PRIMARY KEY AUTOINCREMENT, tarih TEXT NOT NULL, sube TEXT NOT "
        "NULL DEFAULT '', duzenleyen TEXT NOT NULL DEFAULT '', gonderen_id INTEGER REFERENCES kisiler(id) ON "
        "DELETE SET NULL, gonderen_unvan TEXT NOT NULL DEFAULT '', gonderen_adres TEXT NOT NULL DEFAULT '', "
        "gonderen_telefon TEXT NOT NULL DEFAULT '', gonderen_vergi_no TEXT NOT NULL DEFAULT '', alici_id "
        "INTEGER REFERENCES kisiler(id) ON DELETE SET NULL, alici_unvan TEXT NOT NULL DEFAULT '', "
        "alici_adres "
        "TEXT NOT NULL DEFAULT '', alici_telefon TEXT NOT NULL DEFAULT '', adet INTEGER NOT NULL DEFAULT 1, "
        "kargo_cinsi TEXT NOT NULL DEFAULT '', en TEXT NOT NULL DEFAULT '', boy TEXT NOT NULL DEFAULT '', "
        "yuks TEXT NOT NULL DEFAULT '', kg TEXT NOT NULL DEFAULT '', arac_bilgisi TEXT NOT NULL DEFAULT '', "
        "ucret REAL, arama TEXT NOT NULL DEFAULT '');"
        "CREATE INDEX gonderiler_tarih ON gonderiler(tarih);"
        "CREATE TABLE ayarlar (anahtar TEXT PRIMARY KEY, deger TEXT NOT NULL);");
    // The steps build on each other: for version 4 the tables of version 1 are made, then steps 2,
    // 3 and 4 run. SQLite accepts a NOT NULL column in ADD COLUMN only with a non-null default,
    // which is why both columns here carry one.
    if (surum >= 2)
        vt.calistir("ALTER TABLE gonderiler ADD COLUMN odeme_tipi TEXT NOT NULL DEFAULT 'Peşin ödendi';"
                    "ALTER TABLE gonderiler ADD COLUMN duzenleyen_telefon TEXT NOT NULL DEFAULT '';");
    if (surum >= 3)
        vt.calistir("ALTER TABLE gonderiler ADD COLUMN iptal INTEGER NOT NULL DEFAULT 0;"
                    "ALTER TABLE gonderiler ADD COLUMN iptal_tarih TEXT;"
                    "ALTER TABLE gonderiler ADD COLUMN iptal_neden TEXT;");
    // odeme_tipi exists only in versions 2 and 3. Dropping it here, and not leaving it out above,
    // keeps the position of the remaining columns as the sequence of steps produces it.
    if (surum >= 4)
        vt.calistir("ALTER TABLE gonderiler DROP COLUMN odeme_tipi");
    if (surum >= 5)
        vt.calistir("ALTER TABLE gonderiler ADD COLUMN duzeltme TEXT NOT NULL DEFAULT ''");
    if (surum >= 6)
        vt.calistir("ALTER TABLE gonderiler ADD COLUMN masraf REAL");
    // A file made by hand has user_version 0, so without this stamp the open could not tell which
    // version it has in front of it.
    vt.kullaniciSurumuYaz(surum);
}

// One contact, one shipment using it and one setting, in the columns every old version has.
void eskiSatirlarEkle(sqlite::Baglanti& vt, int surum)
{
    // The first row of an empty table gets id 1, and the shipment below refers to it by that
    // number. The statement therefore has to run first, on a freshly built schema.
    vt.calistir(QStringLiteral("INSERT INTO kisiler (unvan, unvan_anahtar, telefon_rakam, gonderen_sayisi) "
                               "VALUES ('ÖZEL KARGO', 'ozel kargo', '5321112233', 4)"),
                {});
    vt.calistir(QStringLiteral(
                    "INSERT INTO gonderiler (tarih, gonderen_id, gonderen_unvan, alici_unvan, adet, ucret) "
                    "VALUES ('2021-05-04T10:00:00.000', 1, 'ÖZEL KARGO', 'ŞAHİN', 2, 99.5)"),
                {});
    // The cancellation columns come with version 3 and duzeltme with version 5; an UPDATE naming
    // them in an older schema would fail. The upgrade test repeats the same limits in its
    // expectations.
    if (surum >= 3)
        vt.calistir(QStringLiteral("UPDATE gonderiler SET iptal = 1, iptal_neden = 'yanlış' WHERE id = 1"),
                    {});
    if (surum >= 5)
        vt.calistir(QStringLiteral("UPDATE gonderiler SET duzeltme = 'adet 1 → 2' WHERE id = 1"), {});
    vt.calistir(QStringLiteral("INSERT INTO ayarlar VALUES ('fis_yazici', 'HP')"), {});
}

} // namespace

// Columns are compared unsorted here, so a new file must also have them in the listed order. The
// table names are joined in rowid order of sqlite_master, which ties the expected string to the
// order in which the tables are created.
TEST(VeritabaniSema, YeniDosyaSurum7VeTablolarBolumdekiGibi)
{
    GeciciVeritabani g;
    sqlite::Baglanti& vt = g.ac().veritabani();
    EXPECT_EQ(vt.kullaniciSurumu(), 7);
    EXPECT_EQ(sutunlar(vt, QStringLiteral("kisiler")), kisilerBeklenen);
    EXPECT_EQ(sutunlar(vt, QStringLiteral("gonderiler")), gonderilerBeklenen);
    EXPECT_EQ(sutunlar(vt, QStringLiteral("teslim_listeleri")), listelerBeklenen);
    EXPECT_EQ(sutunlar(vt, QStringLiteral("ayarlar")), ayarlarBeklenen);
    EXPECT_EQ(indeksler(vt), indekslerBeklenen);
    // The stored tables; the read helpers (destination summary, trigram index and its shadow
    // tables) stand beside them.
    EXPECT_EQ(tekDeger(vt, QStringLiteral(
                               "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE "
                               "type = 'table' AND name NOT LIKE 'sqlite_%' AND name <> 'varis_ozeti' AND "
                               "name NOT LIKE 'kisi_ara%' ORDER BY rowid)"))
                  .toString(),
              QStringLiteral("kisiler,gonderiler,teslim_listeleri,ayarlar"));
    EXPECT_EQ(tekDeger(vt, QStringLiteral(
                               "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE "
                               "name IN ('varis_ozeti', 'kisi_ara') ORDER BY name)"))
                  .toString(),
              QStringLiteral("kisi_ara,varis_ozeti"));
    // Both contact references clear themselves when a contact goes.
    const QList<sqlite::Satir> yabanci =
        vt.sorgula(QStringLiteral("SELECT \"from\", \"table\", \"to\", on_delete FROM "
                                  "pragma_foreign_key_list('gonderiler') ORDER BY \"from\""));
    // Stops the test on a wrong count, since the loop below would pass without checking anything
    // if the list were empty.
    ASSERT_EQ(yabanci.size(), 2);
    for (const sqlite::Satir& s : yabanci) {
        EXPECT_EQ(s.deger(QStringLiteral("table")).toString(), QStringLiteral("kisiler"));
        EXPECT_EQ(s.deger(QStringLiteral("on_delete")).toString(), QStringLiteral("SET NULL"));
    }
    // Enforcement is a setting of the connection, not of the file. With it off, SQLite would
    // accept the ON DELETE SET NULL clauses and never carry them out.
    EXPECT_EQ(tekDeger(vt, QStringLiteral("PRAGMA foreign_keys")).toLongLong(), 1);
}

TEST(VeritabaniSema, Sqlite3AraciDosyayiOkurVeSemaAyni)
{
    GeciciVeritabani g;
    g.ac();
    // Closed first, so that the separate process reads a file no connection of this test still
    // holds.
    g.servis->kapat();
    QProcess p;
    p.start(QStringLiteral("sqlite3"),
            {g.yol, QStringLiteral("PRAGMA integrity_check; PRAGMA user_version;")});
    // Needs the sqlite3 command-line tool on the search path; if it cannot be started, the wait
    // returns false and the test fails here.
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("ok\n7\n"));
}

// Sender and recipient point to the same contact, so a single delete has to clear two references
// in one row while the shipment itself stays.
TEST(VeritabaniSema, KisiSilinceGonderininKisiKimligiBosalir)
{
    GeciciVeritabani g;
    sqlite::Baglanti& vt = g.ac().veritabani();
    vt.calistir(QStringLiteral("INSERT INTO kisiler (unvan, unvan_anahtar) VALUES ('A', 'a')"), {});
    vt.calistir(
        QStringLiteral(
            "INSERT INTO gonderiler (tarih, gonderen_id, alici_id) VALUES ('2025-01-01T00:00:00.000', 1, 1)"),
        {});
    vt.calistir(QStringLiteral("DELETE FROM kisiler WHERE id = 1"), {});
    EXPECT_TRUE(tekDeger(vt, QStringLiteral("SELECT gonderen_id FROM gonderiler")).isNull());
    EXPECT_TRUE(tekDeger(vt, QStringLiteral("SELECT alici_id FROM gonderiler")).isNull());
}

// Carries no state of its own; the parameter is the schema version that the old file is built
// with.
class EskiSurumYukseltme : public ::testing::TestWithParam<int>
{
};

// Builds a file of the given version with one row in each old table, lets the service upgrade it,
// then checks the structure, the stored values and the integrity of the result.
TEST_P(EskiSurumYukseltme, Surum7OlurSatirlarKalir)
{
    const int surum = GetParam();
    GeciciVeritabani g;
    {
        // Lives in its own block so that the connection is closed before the service opens the
        // same file.
        sqlite::Baglanti vt(g.yol);
        eskiSemaKur(vt, surum);
        eskiSatirlarEkle(vt, surum);
    }
    sqlite::Baglanti& vt = g.ac().veritabani();
    EXPECT_EQ(vt.kullaniciSurumu(), 7);
    // Sorted by name because the added columns stand at the end. The tables below are compared in
    // order: no step of eskiSemaKur alters kisiler, and teslim_listeleri does not exist before the
    // upgrade.
    EXPECT_EQ(adaGore(sutunlar(vt, QStringLiteral("gonderiler"))), adaGore(gonderilerBeklenen));
    EXPECT_EQ(sutunlar(vt, QStringLiteral("kisiler")), kisilerBeklenen);
    EXPECT_EQ(sutunlar(vt, QStringLiteral("teslim_listeleri")), listelerBeklenen);
    // The old files have three of these eight indexes, so the upgrade path has to supply the other
    // five.
    EXPECT_EQ(indeksler(vt), indekslerBeklenen);

    const Gonderi gonderi =
        Gonderi::haritadanOlustur(vt.sorgula(QStringLiteral("SELECT * FROM gonderiler")).first());
    EXPECT_EQ(gonderi.id, 1);
    EXPECT_EQ(gonderi.tarih, QDateTime(QDate(2021, 5, 4), QTime(10, 0)));
    EXPECT_EQ(gonderi.gonderen.unvan, QStringLiteral("ÖZEL KARGO"));
    EXPECT_EQ(gonderi.alici.unvan, QStringLiteral("ŞAHİN"));
    EXPECT_EQ(gonderi.adet, 2);
    EXPECT_EQ(gonderi.ucret, 99.5);
    // The row was cancelled only where the columns existed. From versions 1 and 2 the upgrade must
    // therefore arrive at not cancelled with an empty reason, from version 3 on it must keep the
    // stored values.
    EXPECT_EQ(gonderi.iptal, surum >= 3);
    EXPECT_EQ(gonderi.iptalNeden, surum >= 3 ? QStringLiteral("yanlış") : QString());
    EXPECT_EQ(gonderi.duzeltme, surum >= 5 ? QStringLiteral("adet 1 → 2") : QString());
    // No old row sets masraf, not even in version 6 where the column exists, so it must read as no
    // value and not as zero.
    EXPECT_EQ(gonderi.masraf, std::nullopt);
    EXPECT_TRUE(tekDeger(vt, QStringLiteral("SELECT liste_id FROM gonderiler")).isNull());
    // The reference and the contact's counter must come through as they were: an upgrade that
    // renumbers contacts, clears the link or counts anew from the single shipment would show here,
    // as 4 would become 1.
    EXPECT_EQ(tekDeger(vt, QStringLiteral("SELECT gonderen_id FROM gonderiler")).toLongLong(), 1);
    EXPECT_EQ(tekDeger(vt, QStringLiteral("SELECT gonderen_sayisi FROM kisiler")).toLongLong(), 4);
    EXPECT_EQ(
        tekDeger(vt, QStringLiteral("SELECT deger FROM ayarlar WHERE anahtar = 'fis_yazici'")).toString(),
        QStringLiteral("HP"));
    EXPECT_EQ(tekDeger(vt, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(tekDeger(vt, QStringLiteral("SELECT count(*) FROM pragma_foreign_key_check")).toLongLong(), 0);
}

// The upper end of Range is exclusive, so this runs versions 1 to 6.
INSTANTIATE_TEST_SUITE_P(Surumler, EskiSurumYukseltme, ::testing::Range(1, 7));

// The first open creates whatever is missing; the second finds a complete file and must not write
// at all. Comparing bytes is stricter than comparing contents, because even a rewrite of equal
// data can change SQLite's header counters.
TEST(VeritabaniSema, Surum7DosyasiAcilinceHicDegismez)
{
    GeciciVeritabani g;
    g.ac().veritabani().calistir(QStringLiteral("INSERT INTO ayarlar VALUES ('a', 'b')"), {});
    g.servis->kapat();
    const QByteArray once = dosyaBaytlari(g.yol);
    g.ac();
    g.servis->kapat();
    EXPECT_EQ(dosyaBaytlari(g.yol), once);
}

TEST(VeritabaniSema, DahaYeniSurumDosyasiOlduguGibiAcilir)
{
    GeciciVeritabani g;
    {
        sqlite::Baglanti vt(g.yol);
        // Builds the current schema without the service, then adds an unknown column and stamps
        // version 9. The open has to keep both the number and every byte, so it may neither lower
        // the version nor add anything to such a file.
        semaOlustur(vt);
        vt.calistir("ALTER TABLE gonderiler ADD COLUMN yeni_alan TEXT");
        vt.kullaniciSurumuYaz(9);
    }
    const QByteArray once = dosyaBaytlari(g.yol);
    sqlite::Baglanti& vt = g.ac().veritabani();
    EXPECT_EQ(vt.kullaniciSurumu(), 9);
    g.servis->kapat();
    EXPECT_EQ(dosyaBaytlari(g.yol), once);
}

TEST(VeritabaniSema, YarimKalanYukseltmeDosyayiBaytiBaytinaBirakir)
{
    // A version-4 file that already has `masraf`: the upgrade adds `duzeltme`, then fails on the
    // second `masraf`.
    GeciciVeritabani g;
    {
        sqlite::Baglanti vt(g.yol);
        eskiSemaKur(vt, 4);
        eskiSatirlarEkle(vt, 4);
        vt.calistir("ALTER TABLE gonderiler ADD COLUMN masraf REAL");
    }
    // Taken after the block above has closed its connection, so the snapshot holds the finished
    // version-4 file.
    const QByteArray once = dosyaBaytlari(g.yol);
    try {
        g.ac();
        FAIL() << "yükseltme başarısız olmalıydı";
    } catch (const VeritabaniAcmaHatasi& h) {
        EXPECT_THAT(std::string(h.what()), ::testing::HasSubstr("4. sürümden 7. sürüme yükseltilemedi"));
        EXPECT_THAT(std::string(h.what()), ::testing::HasSubstr("Dosya değiştirilmedi"));
    }
    // The first ALTER has already succeeded when the second one fails, so equal bytes show that
    // the whole upgrade is undone as one unit and not only its last step.
    EXPECT_EQ(dosyaBaytlari(g.yol), once);
    // A journal left behind could be rolled back into the file at the next open.
    EXPECT_FALSE(QFile::exists(g.yol + QStringLiteral("-journal")));
}

TEST(VeritabaniSema, AcilamayanDosyalarTurkceHataVerirVeDokunulmaz)
{
    QTemporaryDir dizin;
    const QString bozuk = dizin.filePath(QStringLiteral("bozuk.db"));
    {
        QFile f(bozuk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content lacks the header that an SQLite file starts with, so the file exists and is
        // readable but is no database.
        f.write(QByteArray(8192, 'x'));
    }
    struct Durum
    {
        QString yol;
        const char* beklenen;
    };
    // Three different failures: a file with foreign content, a path whose parent folders do not
    // exist, and a path that is itself a folder.
    const Durum durumlar[] = {
        {bozuk, "bozuk ya da bir Nuvelo veritabanı değil"},
        {dizin.filePath(QStringLiteral("olmayan/klasor/nuvelo.db")), "açılamadı ya da oluşturulamadı"},
        {dizin.path(), "Veritabanı"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yol.toStdString());
        const QByteArray once = dosyaBaytlari(d.yol);
        try {
            veritabaniniAc(d.yol);
            // ADD_FAILURE records the error and goes on, so the remaining cases still run; FAIL
            // would leave the test function.
            ADD_FAILURE() << "açılmamalıydı";
        } catch (const VeritabaniAcmaHatasi& h) {
            EXPECT_THAT(std::string(h.what()), ::testing::HasSubstr(d.beklenen));
            EXPECT_THAT(std::string(h.what()), ::testing::HasSubstr(d.yol.toStdString()));
        }
        EXPECT_EQ(dosyaBaytlari(d.yol), once);
    }
    // The open must not create missing parent folders on its way to failing.
    EXPECT_FALSE(QDir(dizin.filePath(QStringLiteral("olmayan"))).exists());
}

// A first start on a full disk: SQLite makes the file and then cannot write the schema. The book
// it made is taken away again, so "Dosya değiştirilmedi" stays true and the next start is a first
// start, not a refused empty file. A file that was there before is never removed.
TEST(VeritabaniSema, DoluDiskteIlkAcilisYaptigiBosKitabiBirakmaz)
{
    DoluDisk disk;
    DOLU_DISK_GEREK(disk);
    // Puts an empty file in place for the second round of the loop, while nuvelo.db is absent in
    // the first. The two names thus cover a file the open made itself and one it found.
    disk.dosyaKoy(QStringLiteral("onceden.db"), QByteArray());
    for (const QString& ad : {QStringLiteral("nuvelo.db"), QStringLiteral("onceden.db")}) {
        SCOPED_TRACE(ad.toStdString());
        const QString yol = disk.yol(ad);
        const bool vardi = QFile::exists(yol);
        try {
            veritabaniniAc(yol);
            ADD_FAILURE() << "dolu diskte açılmamalıydı";
        } catch (const VeritabaniAcmaHatasi& h) {
            EXPECT_THAT(std::string(h.what()), ::testing::HasSubstr("Diskte yer kalmadığı için"));
            EXPECT_THAT(std::string(h.what()), ::testing::HasSubstr("Dosya değiştirilmedi"));
        }
        // For nuvelo.db vardi is false, so the file must be gone again; for onceden.db it is true,
        // so the file must still be there.
        EXPECT_EQ(QFile::exists(yol), vardi);
        EXPECT_FALSE(QFile::exists(yol + QStringLiteral("-journal")));
    }
}

TEST(VeritabaniSema, KilitliDosyaBeklenirSonraTurkceHata)
{
    GeciciVeritabani g;
    g.ac();
    g.servis->kapat();
    // Declared before the lock on purpose of order: locals are destroyed in reverse, so the
    // transaction ends while its connection is still open.
    sqlite::Baglanti baska(g.yol);
    sqlite::Islem kilit(baska, sqlite::Islem::Kilit::Ozel);
    try {
        veritabaniniAc(g.yol, 100);
        FAIL() << "kilitli dosya açılmamalıydı";
    } catch (const VeritabaniAcmaHatasi& h) {
        // SQLite's extended result codes keep the primary code in the low byte.
        // SQLITE_BUSY_RECOVERY, for example, is 261, and 261 & 0xff gives 5, which is SQLITE_BUSY.
        EXPECT_EQ(h.sqliteKodu() & 0xff, SQLITE_BUSY);
        EXPECT_THAT(std::string(h.what()), ::testing::HasSubstr("başka bir program tarafından kullanılıyor"));
    }
}

TEST(VeritabaniSema, EksiSurumTaninmaz)
{
    GeciciVeritabani g;
    {
        sqlite::Baglanti vt(g.yol);
        // user_version is a signed number, so a negative value can be stored. It is neither an
        // older version to upgrade nor a newer one to open as it is.
        vt.kullaniciSurumuYaz(-3);
    }
    EXPECT_THROW(g.ac(), VeritabaniAcmaHatasi);
    // Reads the number back over a fresh raw connection, to show that the refused open did not
    // restamp the file.
    sqlite::Baglanti vt(g.yol);
    EXPECT_EQ(vt.kullaniciSurumu(), -3);
}

// A book without a table or column the program reads (a dump loaded by hand, a foreign tool) fails
// at the open with the missing name, not at the first save, and is left as it was.
TEST(VeritabaniSema, OkunanTabloVeSutunlarEksikseAcilmazDosyaDegismez)
{
    // Each row pairs the damage with the name the message must give: table.column for a column,
    // the bare table name for a table. None of the statements touches user_version, so the version
    // number alone would not reveal the damage.
    const struct
    {
        const char* sql;
        const char* eksik;
    } satirlar[] = {
        {"ALTER TABLE gonderiler DROP COLUMN duzeltme", "gonderiler.duzeltme"},
        {"ALTER TABLE kisiler DROP COLUMN son_kullanim", "kisiler.son_kullanim"},
        {"DROP TABLE teslim_listeleri", "teslim_listeleri"},
        {"DROP TABLE ayarlar; CREATE TABLE ayarlar (anahtar TEXT PRIMARY KEY)", "ayarlar.deger"},
    };
    for (const auto& s : satirlar) {
        // A new file for every row, so that the damage of one case does not carry over into the
        // next.
        GeciciVeritabani g;
        g.ac();
        g.servis.reset();
        {
            sqlite::Baglanti vt(g.yol, sqlite::Baglanti::Kip::OkuYaz);
            // Helpers that name the column would stop the drop.
            vt.calistir(
                "DROP INDEX IF EXISTS kisiler_sira_toplam; DROP INDEX IF EXISTS kisiler_sira_gonderen; "
                "DROP INDEX IF EXISTS kisiler_sira_alici; DROP INDEX IF EXISTS kisiler_unvan_onek");
            vt.calistir(s.sql);
        }
        const QByteArray once = dosyaBaytlari(g.yol);
        try {
            g.ac();
            ADD_FAILURE() << s.eksik;
        } catch (const VeritabaniAcmaHatasi& h) {
            // The parentheses pin the whole name: "(teslim_listeleri)" would not match a message
            // that names a column of that table.
            EXPECT_THAT(std::string(h.what()), ::testing::HasSubstr(std::string("(") + s.eksik + ")"));
        }
        EXPECT_EQ(dosyaBaytlari(g.yol), once) << s.eksik;
    }
}

TEST(VeritabaniSema, KapatAcikDeyimVarkenHataVerir)
{
    GeciciVeritabani g;
    VeritabaniServisi& servis = g.ac();
    {
        // A prepared statement is enough to keep the connection from closing, even if it is never
        // stepped. It is released at the end of the block, and the close after it must then
        // succeed, so the failed attempt may not leave the service half closed.
        sqlite::Deyim d = servis.veritabani().hazirla("SELECT 1");
        EXPECT_THROW(servis.kapat(), sqlite::SqliteHatasi);
    }
    EXPECT_NO_THROW(servis.kapat());
    EXPECT_FALSE(servis.veritabani().acikMi());
    // The service object outlives its connection, so repositories can still be built on it; using
    // them has to end in an exception.
    EXPECT_THROW(KisiDeposu(servis).kisiAra(QStringLiteral("ali"), 8), sqlite::SqliteHatasi);
    EXPECT_THROW(GonderiDeposu(servis).gonderiKaydet(ornekGonderi(), std::nullopt), sqlite::SqliteHatasi);
}
