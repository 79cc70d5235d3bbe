#include "core/sema.h"

#include "core/gunluk_servisi.h"

namespace nuvelo {

namespace {

// Column order is part of the stored format: a new file gets exactly this order.
constexpr const char* kisilerTablosu = "CREATE TABLE kisiler ("
                                       "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "unvan TEXT NOT NULL, "
                                       "unvan_anahtar TEXT NOT NULL, "
                                       "adres TEXT NOT NULL DEFAULT '', "
                                       "telefon TEXT NOT NULL DEFAULT '', "
                                       "telefon_rakam TEXT NOT NULL DEFAULT '', "
                                       "vergi_no TEXT NOT NULL DEFAULT '', "
                                       "arama TEXT NOT NULL DEFAULT '', "
                                       "gonderen_sayisi INTEGER NOT NULL DEFAULT 0, "
                                       "alici_sayisi INTEGER NOT NULL DEFAULT 0, "
                                       "son_kullanim TEXT NOT NULL DEFAULT '')";

constexpr const char* gonderilerTablosu = "CREATE TABLE gonderiler ("
                                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                          "tarih TEXT NOT NULL, "
                                          "sube TEXT NOT NULL DEFAULT '', "
                                          "duzenleyen TEXT NOT NULL DEFAULT '', "
                                          "duzenleyen_telefon TEXT NOT NULL DEFAULT '', "
                                          "gonderen_id INTEGER REFERENCES kisiler(id) ON DELETE SET NULL, "
                                          "gonderen_unvan TEXT NOT NULL DEFAULT '', "
                                          "gonderen_adres TEXT NOT NULL DEFAULT '', "
                                          "gonderen_telefon TEXT NOT NULL DEFAULT '', "
                                          "gonderen_vergi_no TEXT NOT NULL DEFAULT '', "
                                          "alici_id INTEGER REFERENCES kisiler(id) ON DELETE SET NULL, "
                                          "alici_unvan TEXT NOT NULL DEFAULT '', "
                                          "alici_adres TEXT NOT NULL DEFAULT '', "
                                          "alici_telefon TEXT NOT NULL DEFAULT '', "
                                          "adet INTEGER NOT NULL DEFAULT 1, "
                                          "kargo_cinsi TEXT NOT NULL DEFAULT '', "
                                          "en TEXT NOT NULL DEFAULT '', "
                                          "boy TEXT NOT NULL DEFAULT '', "
                                          "yuks TEXT NOT NULL DEFAULT '', "
                                          "kg TEXT NOT NULL DEFAULT '', "
                                          "arac_bilgisi TEXT NOT NULL DEFAULT '', "
                                          "ucret REAL, "
                                          "masraf REAL, "
                                          "liste_id INTEGER, "
                                          "arama TEXT NOT NULL DEFAULT '', "
                                          "iptal INTEGER NOT NULL DEFAULT 0, "
                                          "iptal_tarih TEXT, "
                                          "iptal_neden TEXT, "
                                          "duzeltme TEXT NOT NULL DEFAULT '')";

// Shared by creation and by the upgrade to version 7 (which adds IF NOT EXISTS in front).
constexpr const char* teslimListeleriSutunlari = "teslim_listeleri ("
                                                 "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                 "ad TEXT NOT NULL, "
                                                 "acilis TEXT NOT NULL, "
                                                 "kesilis TEXT, "
                                                 "aciklama TEXT NOT NULL DEFAULT '', "
                                                 "masraf REAL, "
                                                 "donuk TEXT NOT NULL DEFAULT '')";

} // namespace

void semaOlustur(sqlite::Baglanti& baglanti)
{
    baglanti.calistir(kisilerTablosu);
    baglanti.calistir("CREATE INDEX kisiler_unvan ON kisiler(unvan_anahtar)");
    baglanti.calistir("CREATE INDEX kisiler_telefon ON kisiler(telefon_rakam)");
    baglanti.calistir(gonderilerTablosu);
    baglanti.calistir("CREATE INDEX gonderiler_tarih ON gonderiler(tarih)");
    baglanti.calistir((std::string("CREATE TABLE ") + teslimListeleriSutunlari).c_str());
    baglanti.calistir("CREATE INDEX gonderiler_liste ON gonderiler(liste_id)");
    baglanti.calistir("CREATE TABLE ayarlar (anahtar TEXT PRIMARY KEY, deger TEXT NOT NULL)");
}

void aramaIndeksleriniKur(sqlite::Baglanti& baglanti)
{
    // The contact filter of the shipment pages reads shipments by sender or recipient; without
    // these it scans every shipment.
    baglanti.calistir("CREATE INDEX IF NOT EXISTS gonderiler_gonderen ON gonderiler(gonderen_id)");
    baglanti.calistir("CREATE INDEX IF NOT EXISTS gonderiler_alici ON gonderiler(alici_id)");
}

void semaYukselt(sqlite::Baglanti& baglanti, int eskiSurum)
{
    if (eskiSurum < 2) {
        baglanti.calistir(
            "ALTER TABLE gonderiler ADD COLUMN odeme_tipi TEXT NOT NULL DEFAULT 'Peşin ödendi'");
        baglanti.calistir("ALTER TABLE gonderiler ADD COLUMN duzenleyen_telefon TEXT NOT NULL DEFAULT ''");
    }
    if (eskiSurum < 3) {
        baglanti.calistir("ALTER TABLE gonderiler ADD COLUMN iptal INTEGER NOT NULL DEFAULT 0");
        baglanti.calistir("ALTER TABLE gonderiler ADD COLUMN iptal_tarih TEXT");
        baglanti.calistir("ALTER TABLE gonderiler ADD COLUMN iptal_neden TEXT");
    }
    if (eskiSurum < 5)
        baglanti.calistir("ALTER TABLE gonderiler ADD COLUMN duzeltme TEXT NOT NULL DEFAULT ''");
    if (eskiSurum < 6)
        baglanti.calistir("ALTER TABLE gonderiler ADD COLUMN masraf REAL");
    if (eskiSurum < 7) {
        baglanti.calistir((std::string("CREATE TABLE IF NOT EXISTS ") + teslimListeleriSutunlari).c_str());
        baglanti.calistir("ALTER TABLE gonderiler ADD COLUMN liste_id INTEGER");
        baglanti.calistir("CREATE INDEX IF NOT EXISTS gonderiler_liste ON gonderiler(liste_id)");
    }
    // Version 4 only dropped the payment type. It goes last, after every addition, so a version-1
    // file gains the column and loses it again. A library that cannot drop it leaves it in place
    // with its default; nothing reads it.
    if (eskiSurum < 4) {
        try {
            baglanti.calistir("ALTER TABLE gonderiler DROP COLUMN odeme_tipi");
        } catch (const sqlite::SqliteHatasi& hata) {
            // Disk full or an I/O error can end the whole transaction; then the additions above
            // are gone too and the upgrade must fail rather than stamp the new version.
            if (!baglanti.islemdeMi())
                throw;
            gunlukUyari(QStringLiteral("genel"),
                        QStringLiteral("Eski ödeme tipi sütunu kaldırılamadı; tabloda kalıyor"),
                        {.hata = QString::fromUtf8(hata.what())});
        }
    }
}

namespace {

// Every column of the current version, table by table; an upgraded file has them in another
// order, and a file of a newer release may have more.
constexpr const char* okunanSutunlar[][2] = {
    {"kisiler",
     "id unvan unvan_anahtar adres telefon telefon_rakam vergi_no arama gonderen_sayisi alici_sayisi "
     "son_kullanim"},
    {"gonderiler", "id tarih sube duzenleyen duzenleyen_telefon gonderen_id gonderen_unvan gonderen_adres "
                   "gonderen_telefon gonderen_vergi_no alici_id alici_unvan alici_adres alici_telefon adet "
                   "kargo_cinsi en boy yuks kg arac_bilgisi ucret masraf liste_id arama iptal iptal_tarih "
                   "iptal_neden duzeltme"},
    {"teslim_listeleri", "id ad acilis kesilis aciklama masraf donuk"},
    {"ayarlar", "anahtar deger"}};

} // namespace

void semaDenetle(sqlite::Baglanti& baglanti)
{
    for (const auto& [tablo, sutunlar] : okunanSutunlar) {
        const QString ad = QString::fromLatin1(tablo);
        if (baglanti
                .sorgula(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                         {ad})
                .isEmpty())
            throw SemaEksikHatasi(ad);
        QStringList olanlar;
        for (const sqlite::Satir& s :
             baglanti.sorgula(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {ad}))
            olanlar << s.deger(QStringLiteral("name")).toString();
        for (const QString& sutun : QString::fromLatin1(sutunlar).split(QLatin1Char(' ')))
            if (!olanlar.contains(sutun))
                throw SemaEksikHatasi(ad + QLatin1Char('.') + sutun);
    }
}

void satirlariAktar(sqlite::Baglanti& baglanti, const QString& kaynak)
{
    {
        sqlite::Deyim ekle = baglanti.hazirla("ATTACH DATABASE ? AS kaynak");
        ekle.bagla(1, kaynak);
        ekle.calistir();
    }
    // The rows go in as they stand; a contact reference that points nowhere is cleared below
    // rather than refusing the whole book.
    baglanti.calistir("PRAGMA foreign_keys = OFF");
    try {
        sqlite::Islem islem(baglanti, sqlite::Islem::Kilit::Ozel);
        for (const auto& [tablo, sutunlar] : okunanSutunlar) {
            QStringList adlar = QString::fromLatin1(sutunlar).split(QLatin1Char(' '));
            for (QString& ad : adlar)
                ad = QLatin1Char('"') + ad + QLatin1Char('"');
            const QString liste = adlar.join(QStringLiteral(", "));
            const QString ad = QString::fromLatin1(tablo);
            baglanti.calistir(
                QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM kaynak.%1").arg(ad, liste), {});
            // A number once given is never given again, also when its row was deleted before the
            // backup was taken.
            if (!baglanti
                     .sorgula(
                         QStringLiteral("SELECT 1 FROM kaynak.sqlite_master WHERE type = 'table' AND name = "
                                        "'sqlite_sequence'"))
                     .isEmpty()) {
                const QList<sqlite::Satir> sayac = baglanti.sorgula(
                    QStringLiteral("SELECT max(seq) AS seq FROM kaynak.sqlite_sequence WHERE name = ?"),
                    {ad});
                const QVariant seq =
                    sayac.isEmpty() ? QVariant() : sayac.first().deger(QStringLiteral("seq"));
                if (!seq.isNull() &&
                    baglanti.calistir(
                        QStringLiteral("UPDATE main.sqlite_sequence SET seq = max(seq, CAST(? AS "
                                       "INTEGER)) WHERE name = ?"),
                        {seq, ad}) == 0)
                    baglanti.calistir(
                        QStringLiteral(
                            "INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, CAST(? AS INTEGER))"),
                        {ad, seq});
            }
        }
        for (const char* sutun : {"gonderen_id", "alici_id"})
            baglanti.calistir(
                QStringLiteral("UPDATE main.gonderiler SET %1 = NULL WHERE %1 IS NOT NULL AND %1 NOT "
                               "IN (SELECT id FROM main.kisiler)")
                    .arg(QLatin1String(sutun)),
                {});
        islem.onayla();
    } catch (...) {
        baglanti.calistir("PRAGMA foreign_keys = ON");
        baglanti.calistir("DETACH DATABASE kaynak");
        throw;
    }
    baglanti.calistir("PRAGMA foreign_keys = ON");
    baglanti.calistir("DETACH DATABASE kaynak");
}

void semaIndeksleriniKur(sqlite::Baglanti& baglanti)
{
    baglanti.calistir("CREATE INDEX IF NOT EXISTS kisiler_unvan ON kisiler(unvan_anahtar)");
    baglanti.calistir("CREATE INDEX IF NOT EXISTS kisiler_telefon ON kisiler(telefon_rakam)");
    baglanti.calistir("CREATE INDEX IF NOT EXISTS gonderiler_tarih ON gonderiler(tarih)");
    baglanti.calistir("CREATE INDEX IF NOT EXISTS gonderiler_liste ON gonderiler(liste_id)");
}

} // namespace nuvelo
