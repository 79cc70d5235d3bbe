#include "core/okuma_yardimcilari.h"

#include "core/gunluk_servisi.h"

namespace nuvelo {

namespace {

// A shipment counts for the destination history when its destination is not blank and it is not
// cancelled; the summary holds, per destination text, how many count, the newest of them and the
// newest of them with a price.
#define NUVELO_SAYILIR(R) "(TRIM(" R ".alici_adres) <> '' AND " R ".iptal = 0)"

constexpr const char* ozetTablosu =
    "CREATE TABLE varis_ozeti (yer TEXT PRIMARY KEY, sayi INTEGER NOT NULL, son INTEGER, "
    "son_ucretli INTEGER)";

constexpr const char* ozetDoldur =
    "INSERT INTO varis_ozeti (yer, sayi, son, son_ucretli) "
    "SELECT alici_adres, COUNT(*), MAX(id), MAX(CASE WHEN ucret IS NOT NULL THEN id END) FROM gonderiler "
    "WHERE TRIM(alici_adres) <> '' AND iptal = 0 GROUP BY alici_adres";

// Adding one counted row; the newest ids only grow.
#define NUVELO_OZETE_EKLE                                                                                    \
    "INSERT INTO varis_ozeti (yer, sayi, son, son_ucretli) "                                                 \
    "SELECT NEW.alici_adres, 1, NEW.id, CASE WHEN NEW.ucret IS NOT NULL THEN NEW.id END "                    \
    "WHERE " NUVELO_SAYILIR(                                                                                 \
        "NEW") " ON CONFLICT (yer) DO UPDATE SET sayi = sayi + 1, son = MAX(son, excluded.son), "            \
               "son_ucretli = COALESCE(MAX(son_ucretli, excluded.son_ucretli), son_ucretli, "                \
               "excluded.son_ucretli);"

// Taking one counted row away (deleted, cancelled, moved to another destination or its price
// cleared; the table already holds the row's new state): when it was the newest, the newest is
// looked up again through the destination index.
#define NUVELO_OZETTEN_CIKAR                                                                                 \
    "UPDATE varis_ozeti SET sayi = sayi - 1, "                                                               \
    "son = CASE WHEN son = OLD.id THEN (SELECT MAX(id) FROM gonderiler WHERE alici_adres = OLD.alici_adres " \
    "AND "                                                                                                   \
    "iptal = 0) ELSE son END, "                                                                              \
    "son_ucretli = CASE WHEN son_ucretli = OLD.id THEN (SELECT MAX(id) FROM gonderiler WHERE alici_adres = " \
    "OLD.alici_adres AND iptal = 0 AND ucret IS NOT NULL) ELSE son_ucretli END "                             \
    "WHERE yer = OLD.alici_adres AND " NUVELO_SAYILIR(                                                       \
        "OLD") ";"                                                                                           \
               "DELETE FROM varis_ozeti WHERE yer = OLD.alici_adres AND sayi <= 0;"

constexpr const char* ozetTetikleyicileri[][2] = {
    {"varis_ozeti_ekle", "CREATE TRIGGER varis_ozeti_ekle AFTER INSERT ON gonderiler WHEN " NUVELO_SAYILIR(
                             "NEW") " BEGIN " NUVELO_OZETE_EKLE " END"},
    {"varis_ozeti_sil", "CREATE TRIGGER varis_ozeti_sil AFTER DELETE ON gonderiler WHEN " NUVELO_SAYILIR(
                            "OLD") " BEGIN " NUVELO_OZETTEN_CIKAR " END"},
    {"varis_ozeti_degistir", "CREATE TRIGGER varis_ozeti_degistir AFTER UPDATE OF id, alici_adres, iptal, "
                             "ucret ON gonderiler WHEN " NUVELO_SAYILIR("OLD") " OR " NUVELO_SAYILIR(
                                 "NEW") " BEGIN " NUVELO_OZETTEN_CIKAR NUVELO_OZETE_EKLE " END"}};

// The trigram index reads its text from `kisiler` (external content); the triggers tell it
// every change.
constexpr const char* aramaTablosu =
    "CREATE VIRTUAL TABLE kisi_ara USING fts5(arama, telefon_rakam, content='kisiler', content_rowid='id', "
    "tokenize='trigram')";

#define NUVELO_ARAMADAN_SIL                                                                                  \
    "INSERT INTO kisi_ara (kisi_ara, rowid, arama, telefon_rakam) VALUES ('delete', OLD.id, OLD.arama, "     \
    "OLD.telefon_rakam);"
#define NUVELO_ARAMAYA_EKLE                                                                                  \
    "INSERT INTO kisi_ara (rowid, arama, telefon_rakam) VALUES (NEW.id, NEW.arama, NEW.telefon_rakam);"

constexpr const char* aramaTetikleyicileri[][2] = {
    {"kisi_ara_ekle",
     "CREATE TRIGGER kisi_ara_ekle AFTER INSERT ON kisiler BEGIN " NUVELO_ARAMAYA_EKLE " END"},
    {"kisi_ara_sil", "CREATE TRIGGER kisi_ara_sil AFTER DELETE ON kisiler BEGIN " NUVELO_ARAMADAN_SIL " END"},
    {"kisi_ara_degistir", "CREATE TRIGGER kisi_ara_degistir AFTER UPDATE OF id, arama, telefon_rakam ON "
                          "kisiler WHEN OLD.id IS NOT "
                          "NEW.id OR OLD.arama IS NOT NEW.arama OR OLD.telefon_rakam IS NOT "
                          "NEW.telefon_rakam BEGIN " NUVELO_ARAMADAN_SIL NUVELO_ARAMAYA_EKLE " END"}};

// Indexes that earlier releases kept for the contact suggestions (usage order, name key without
// case, the search text's last characters). Every contact save had to update all of them; the
// search no longer reads them, so a file that has them loses them.
constexpr const char* eskiKisiYardimcilari[] = {
    "DROP INDEX IF EXISTS kisiler_sira_toplam", "DROP INDEX IF EXISTS kisiler_sira_gonderen",
    "DROP INDEX IF EXISTS kisiler_sira_alici",  "DROP INDEX IF EXISTS kisiler_arama_son_iki",
    "DROP INDEX IF EXISTS kisiler_arama_son",   "DROP INDEX IF EXISTS kisiler_unvan_onek"};

bool varMi(sqlite::Baglanti& vt, const char* tur, const char* ad)
{
    sqlite::Deyim d = vt.hazirla("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?");
    d.bagla(1, QString::fromLatin1(tur)).bagla(2, QString::fromLatin1(ad));
    return d.adim();
}

template <std::size_t N> bool hepsiVarMi(sqlite::Baglanti& vt, const char* const (&tetikleyiciler)[N][2])
{
    for (const auto& t : tetikleyiciler) {
        if (!varMi(vt, "trigger", t[0]))
            return false;
    }
    return true;
}

template <std::size_t N>
void tetikleyicileriSil(sqlite::Baglanti& vt, const char* const (&tetikleyiciler)[N][2])
{
    for (const auto& t : tetikleyiciler)
        vt.calistir((std::string("DROP TRIGGER IF EXISTS ") + t[0]).c_str());
}

template <std::size_t N>
void tetikleyicileriKur(sqlite::Baglanti& vt, const char* const (&tetikleyiciler)[N][2])
{
    for (const auto& t : tetikleyiciler)
        vt.calistir(t[1]);
}

void varisOzetiniKur(sqlite::Baglanti& vt)
{
    if (varMi(vt, "table", "varis_ozeti") && hepsiVarMi(vt, ozetTetikleyicileri))
        return;
    // Missing or no longer kept in step: made again from the shipments.
    tetikleyicileriSil(vt, ozetTetikleyicileri);
    vt.calistir("DROP TABLE IF EXISTS varis_ozeti");
    vt.calistir(ozetTablosu);
    vt.calistir(ozetDoldur);
    tetikleyicileriKur(vt, ozetTetikleyicileri);
}

bool trigramVarMi(sqlite::Baglanti& vt)
{
    // A library built without FTS5 (or too old for its trigram tokenizer) cannot keep the index.
    try {
        vt.calistir("CREATE VIRTUAL TABLE temp.kisi_ara_deneme USING fts5(x, tokenize='trigram')");
        vt.calistir("DROP TABLE temp.kisi_ara_deneme");
        return true;
    } catch (const sqlite::SqliteHatasi&) {
        return false;
    }
}

void kisiAramaIndeksiniKur(sqlite::Baglanti& vt)
{
    if (!trigramVarMi(vt)) {
        // Triggers that write to an index this library cannot open would fail every contact
        // save; without them the index is stale and gets rebuilt by a library that has FTS5.
        tetikleyicileriSil(vt, aramaTetikleyicileri);
        gunlukUyari(
            QStringLiteral("genel"),
            QStringLiteral("SQLite kitaplığında FTS5 yok; kişi araması indekssiz tarama ile yapılacak"));
        return;
    }
    if (!varMi(vt, "table", "kisi_ara") || !hepsiVarMi(vt, aramaTetikleyicileri)) {
        tetikleyicileriSil(vt, aramaTetikleyicileri);
        if (!varMi(vt, "table", "kisi_ara"))
            vt.calistir(aramaTablosu);
        vt.calistir("INSERT INTO kisi_ara (kisi_ara) VALUES ('rebuild')");
        tetikleyicileriKur(vt, aramaTetikleyicileri);
    }
    // Only a library with FTS5 can drop the term list (it needs its module); without one it stays,
    // harmless: it stores nothing and no save touches it.
    vt.calistir("DROP TABLE IF EXISTS kisi_ara_terimler");
}

// First number of a sqlite_stat1 row: the rows of the table when the statistics were taken.
qint64 kayitliSatirSayisi(sqlite::Baglanti& vt, const char* tablo)
{
    if (!varMi(vt, "table", "sqlite_stat1"))
        return -1;
    sqlite::Deyim d = vt.hazirla("SELECT stat FROM sqlite_stat1 WHERE tbl = ? AND idx IS NOT NULL LIMIT 1");
    d.bagla(1, QString::fromLatin1(tablo));
    return d.adim() ? d.metin(0).section(QLatin1Char(' '), 0, 0).toLongLong() : -1;
}

qint64 enBuyukId(sqlite::Baglanti& vt, const char* sql)
{
    sqlite::Deyim d = vt.hazirla(sql);
    return d.adim() ? d.tamsayi(0) : 0;
}

} // namespace

void okumaYardimcilariniKur(sqlite::Baglanti& vt)
{
    // The empty-phone match of a save ("same name, no phone") and the address lookup want both
    // columns in one index; with two single-column indexes the planner may walk every phone-less
    // contact.
    vt.calistir("CREATE INDEX IF NOT EXISTS kisiler_unvan_telefon ON kisiler(unvan_anahtar, telefon_rakam)");
    // The summary's upkeep finds a destination's newest remaining shipment through this one.
    vt.calistir("CREATE INDEX IF NOT EXISTS gonderiler_varis ON gonderiler(alici_adres, iptal)");
    varisOzetiniKur(vt);
    for (const char* sil : eskiKisiYardimcilari)
        vt.calistir(sil);
    kisiAramaIndeksiniKur(vt);
}

void istatistikleriTazele(sqlite::Baglanti& vt)
{
    try {
        // Row counts from the largest ids: one index step each, whatever the size.
        const qint64 kisiler = enBuyukId(vt, "SELECT MAX(id) FROM kisiler");
        const qint64 gonderiler = enBuyukId(vt, "SELECT MAX(id) FROM gonderiler");
        const qint64 eskiKisiler = kayitliSatirSayisi(vt, "kisiler");
        const qint64 eskiGonderiler = kayitliSatirSayisi(vt, "gonderiler");
        auto buyudu = [](qint64 simdi, qint64 once) {
            return simdi >= 1000 && (once <= 0 || simdi > 2 * once);
        };
        // analysis_limit bounds each index's sampling, so this stays well under a second at any size.
        vt.calistir("PRAGMA analysis_limit = 1000");
        if (buyudu(kisiler, eskiKisiler) || buyudu(gonderiler, eskiGonderiler))
            vt.calistir("ANALYZE");
        else
            vt.calistir("PRAGMA optimize");
    } catch (const sqlite::SqliteHatasi& hata) {
        gunlukUyari(QStringLiteral("genel"), QStringLiteral("Veritabanı istatistikleri toplanamadı"),
                    {.hata = QString::fromUtf8(hata.what())});
    }
}

bool varisOzetiVarMi(sqlite::Baglanti& vt)
{
    return varMi(vt, "table", "varis_ozeti") && varMi(vt, "trigger", "varis_ozeti_degistir");
}

bool kisiAramaIndeksiVarMi(sqlite::Baglanti& vt)
{
    return varMi(vt, "table", "kisi_ara") && varMi(vt, "trigger", "kisi_ara_degistir");
}

} // namespace nuvelo
