#include "core/sema.h"

#include "core/gunluk_servisi.h"
#include "core/iso_tarih.h"

#include <QHash>
#include <QTimeZone>

#include <sqlite3.h>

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
        // Deferred: the source is only read, so the commit writes one file alone. A transaction
        // begun IMMEDIATE or EXCLUSIVE counts every attached file as written and commits through a
        // super-journal, a file SQLite makes under the umask and leaves behind when killed.
        sqlite::Islem islem(baglanti, sqlite::Islem::Kilit::Ertelenmis);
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

namespace {

// What the readers of core/kayit_okuma.h take from each numbered, numeric and date column, and
// whether the column may be empty (NULL, and "" for a date).
struct SutunKurali
{
    const char* tablo;
    const char* sutun;
    OkunamayanDeger::Tur tur;
    bool bosOlabilir;
};

using T = OkunamayanDeger::Tur;
constexpr SutunKurali sutunKurallari[] = {
    {"gonderiler", "tarih", T::tarih, false},        {"gonderiler", "gonderen_id", T::kimlik, true},
    {"gonderiler", "alici_id", T::kimlik, true},     {"gonderiler", "adet", T::tamsayi, false},
    {"gonderiler", "ucret", T::sayi, true},          {"gonderiler", "masraf", T::sayi, true},
    {"gonderiler", "liste_id", T::kimlik, true},     {"gonderiler", "iptal", T::tamsayi, false},
    {"gonderiler", "iptal_tarih", T::tarih, true},   {"kisiler", "gonderen_sayisi", T::tamsayi, false},
    {"kisiler", "alici_sayisi", T::tamsayi, false},  {"teslim_listeleri", "acilis", T::tarih, false},
    {"teslim_listeleri", "kesilis", T::tarih, true}, {"teslim_listeleri", "masraf", T::sayi, true},
};

// The column's declared type has already turned numeric text into numbers on the way in, so what
// is left of another type is what the readers drop. An integer column reads into an int.
QString okunamazKosulu(const SutunKurali& k)
{
    const QString c = QLatin1Char('"') + QLatin1String(k.sutun) + QLatin1Char('"');
    QString kosul;
    switch (k.tur) {
    case T::kimlik:
        kosul = QStringLiteral("typeof(%1) <> 'integer'").arg(c);
        break;
    case T::tamsayi:
        kosul = QStringLiteral("typeof(%1) <> 'integer' OR %1 NOT BETWEEN -2147483648 AND 2147483647").arg(c);
        break;
    case T::sayi:
        // An infinity is stored as a real; the readers take finite numbers only.
        kosul = QStringLiteral("typeof(%1) NOT IN ('integer', 'real') OR abs(%1) > 1.7976931348623157e308")
                    .arg(c);
        break;
    case T::tarih:
        kosul = QStringLiteral("typeof(%1) <> 'text' OR NOT nuvelo_tarih_okunur(%1)").arg(c);
        break;
    }
    if (!k.bosOlabilir)
        return kosul;
    const QString bos = k.tur == T::tarih ? QStringLiteral("%1 IS NOT NULL AND %1 <> ''").arg(c)
                                          : QStringLiteral("%1 IS NOT NULL").arg(c);
    return bos + QStringLiteral(" AND (") + kosul + QLatin1Char(')');
}

// The program's own date reader, for the query above. Its costly part is the local time, which
// only a clock change can make invalid: the form the program writes ("yyyy-MM-ddTHH:mm:ss.zzz") on
// a day the local zone does not change its clock is read here digit by digit (a million shipments
// in a fraction of the time); any other text, and every day of a change, goes to isoTarihCoz.
struct TarihDenetimi
{
    QTimeZone bolge = QTimeZone::systemTimeZone();
    QHash<qint64, bool> saatDegisenGun; // by Julian day
};

bool saatDegisirMi(TarihDenetimi& d, const QDate& gun)
{
    const auto bulunan = d.saatDegisenGun.constFind(gun.toJulianDay());
    if (bulunan != d.saatDegisenGun.cend())
        return *bulunan;
    // Without the zone's rules every day counts as one of a change.
    const bool degisir =
        !d.bolge.hasTransitions() || !d.bolge
                                          .transitions(QDateTime(gun.addDays(-1), QTime(0, 0), Qt::UTC),
                                                       QDateTime(gun.addDays(2), QTime(0, 0), Qt::UTC))
                                          .isEmpty();
    d.saatDegisenGun.insert(gun.toJulianDay(), degisir);
    return degisir;
}

bool yazilanBicimdeOkunur(TarihDenetimi& d, const char* m, int uzunluk, bool& okunur)
{
    static constexpr char kalip[] = "dddd-dd-ddTdd:dd:dd.ddd";
    if (uzunluk != int(sizeof kalip) - 1)
        return false;
    for (int i = 0; i < uzunluk; ++i)
        if (kalip[i] == 'd' ? (m[i] < '0' || m[i] > '9') : m[i] != kalip[i])
            return false;
    const auto sayi = [m](int bas, int adet) {
        int n = 0;
        for (int i = bas; i < bas + adet; ++i)
            n = n * 10 + (m[i] - '0');
        return n;
    };
    const QDate gun(sayi(0, 4), sayi(5, 2), sayi(8, 2));
    if (saatDegisirMi(d, gun))
        return false;
    okunur = gun.isValid() && QTime::isValid(sayi(11, 2), sayi(14, 2), sayi(17, 2), sayi(20, 3));
    return true;
}

void tarihOkunurIslevi(sqlite3_context* baglam, int, sqlite3_value** degerler)
{
    auto& denetim = *static_cast<TarihDenetimi*>(sqlite3_user_data(baglam));
    const auto* metin = reinterpret_cast<const char*>(sqlite3_value_text(degerler[0]));
    const int uzunluk = sqlite3_value_bytes(degerler[0]);
    bool okunur = false;
    if (metin && !yazilanBicimdeOkunur(denetim, metin, uzunluk, okunur))
        okunur = isoTarihCoz(QString::fromUtf8(metin, uzunluk)).has_value();
    sqlite3_result_int(baglam, okunur ? 1 : 0);
}

} // namespace

std::optional<OkunamayanDeger> okunamayanDegerBul(sqlite::Baglanti& baglanti)
{
    TarihDenetimi denetim;
    const int kod = sqlite3_create_function_v2(baglanti.ham(), "nuvelo_tarih_okunur", 1,
                                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                               &denetim, tarihOkunurIslevi, nullptr, nullptr, nullptr);
    if (kod != SQLITE_OK)
        throw sqlite::SqliteHatasi(kod, sqlite3_errmsg(baglanti.ham()));
    std::optional<OkunamayanDeger> bulunan;
    for (const char* tablo : {"gonderiler", "kisiler", "teslim_listeleri"}) {
        // One pass over the table for all its columns (a book of a million shipments is read once,
        // not once a column), then the first column of the first row found.
        QStringList kosullar;
        for (const SutunKurali& k : sutunKurallari)
            if (qstrcmp(k.tablo, tablo) == 0)
                kosullar << QLatin1Char('(') + okunamazKosulu(k) + QLatin1Char(')');
        const QList<sqlite::Satir> satirlar =
            baglanti.sorgula(QStringLiteral("SELECT id FROM main.%1 WHERE %2 ORDER BY id LIMIT 1")
                                 .arg(QLatin1String(tablo), kosullar.join(QStringLiteral(" OR "))));
        if (satirlar.isEmpty())
            continue;
        const qint64 id = satirlar.first().deger(QStringLiteral("id")).toLongLong();
        for (const SutunKurali& k : sutunKurallari) {
            if (qstrcmp(k.tablo, tablo) != 0)
                continue;
            const QList<sqlite::Satir> deger =
                baglanti.sorgula(QStringLiteral("SELECT \"%1\" AS deger FROM main.%2 WHERE id = ? AND (%3)")
                                     .arg(QLatin1String(k.sutun), QLatin1String(tablo), okunamazKosulu(k)),
                                 {id});
            if (!deger.isEmpty()) {
                bulunan = OkunamayanDeger{QString::fromLatin1(tablo), QString::fromLatin1(k.sutun), k.tur, id,
                                          deger.first().deger(QStringLiteral("deger"))};
                break;
            }
        }
        if (bulunan)
            break;
    }
    sqlite3_create_function_v2(baglanti.ham(), "nuvelo_tarih_okunur", 1, SQLITE_UTF8, nullptr, nullptr,
                               nullptr, nullptr, nullptr);
    return bulunan;
}

std::optional<OkunamayanDeger> okunamayanNumaraBul(sqlite::Baglanti& kaynak)
{
    for (const char* tablo : {"gonderiler", "kisiler", "teslim_listeleri"}) {
        // The comparison reads numeric text as a number, as the numbered column takes it in.
        const QList<sqlite::Satir> satirlar = kaynak.sorgula(
            QStringLiteral("SELECT id FROM main.%1 WHERE id IS NULL OR CAST(id AS INTEGER) IS NOT id LIMIT 1")
                .arg(QLatin1String(tablo)));
        if (!satirlar.isEmpty())
            return OkunamayanDeger{QString::fromLatin1(tablo), QStringLiteral("id"), T::kimlik, std::nullopt,
                                   satirlar.first().deger(QStringLiteral("id"))};
    }
    return std::nullopt;
}

void semaIndeksleriniKur(sqlite::Baglanti& baglanti)
{
    baglanti.calistir("CREATE INDEX IF NOT EXISTS kisiler_unvan ON kisiler(unvan_anahtar)");
    baglanti.calistir("CREATE INDEX IF NOT EXISTS kisiler_telefon ON kisiler(telefon_rakam)");
    baglanti.calistir("CREATE INDEX IF NOT EXISTS gonderiler_tarih ON gonderiler(tarih)");
    baglanti.calistir("CREATE INDEX IF NOT EXISTS gonderiler_liste ON gonderiler(liste_id)");
}

} // namespace nuvelo
