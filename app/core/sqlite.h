// Thin RAII wrapper over the SQLite C API: a connection, a prepared statement and a transaction.
// Every value goes in as a bound parameter; no SQL is ever built from data.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace nuvelo::sqlite {

// A failed SQLite call; `kod` is the extended result code (sqlite3_extended_errcode).
class SqliteHatasi : public std::runtime_error
{
public:
    SqliteHatasi(int kod, const std::string& mesaj) : std::runtime_error(mesaj), kod_(kod) {}
    int kod() const { return kod_; }

private:
    int kod_;
};

// One row as named values in column order: rows read from a query and the column maps written by
// inserts and updates. Lookups are linear, which is what a row of a few dozen columns wants.
class Satir
{
public:
    Satir() = default;
    Satir(std::initializer_list<std::pair<QString, QVariant>> degerler);

    // Sets the value of a column; a new column goes to the end, an existing one keeps its place.
    void ekle(const QString& sutun, const QVariant& deger);
    bool iceriyor(const QString& sutun) const { return sira(sutun) >= 0; }
    // The value of a column; an invalid QVariant when the column is missing.
    QVariant deger(const QString& sutun) const;
    const QStringList& sutunlar() const { return sutunlar_; }
    const QVariantList& degerler() const { return degerler_; }
    qsizetype boyut() const { return sutunlar_.size(); }
    bool operator==(const Satir&) const = default;

private:
    qsizetype sira(const QString& sutun) const;
    QStringList sutunlar_;
    QVariantList degerler_;
};

class Deyim;
struct DeyimHavuzu;

// One open database connection (sqlite3_open_v2). Foreign keys are switched on for every connection.
// Compiled statements are kept per connection: `hazirla` hands out an idle one compiled earlier from
// the same SQL text (reset, bindings cleared) or compiles a new one when none is idle, so a
// statement still stepping is never handed out twice; a Deyim going out of scope returns its
// statement for the next call. The kept statements are finalised when the connection closes.
class Baglanti
{
public:
    enum class Kip { OkuYazOlustur, OkuYaz, SaltOku };

    Baglanti() = default;
    // `kilitBeklemesiMs` holds from the first statement on (opening already reads the schema).
    explicit Baglanti(const QString& yol, Kip kip = Kip::OkuYazOlustur, int kilitBeklemesiMs = 5000);
    ~Baglanti();
    Baglanti(Baglanti&& diger) noexcept;
    Baglanti& operator=(Baglanti&& diger) noexcept;
    Baglanti(const Baglanti&) = delete;
    Baglanti& operator=(const Baglanti&) = delete;

    bool acikMi() const { return db_ != nullptr; }
    sqlite3* ham() const { return db_; }
    const QString& yol() const { return yol_; }

    // Runs one or more statements without parameters (sqlite3_exec); for schema and pragmas only.
    void calistir(const char* sql);
    Deyim hazirla(const char* sql);
    Deyim hazirla(const QString& sql);

    qint64 sonEklenenId() const;    // sqlite3_last_insert_rowid
    int degisenSatirSayisi() const; // sqlite3_changes
    int kullaniciSurumu();          // PRAGMA user_version
    void kullaniciSurumuYaz(int surum);
    // How long a statement waits for another connection's lock before SQLITE_BUSY (sqlite3_busy_timeout).
    void kilitBeklemesiAyarla(int milisaniye);
    bool islemdeMi() const; // !sqlite3_get_autocommit

    // Convenience calls over prepared statements. SQL text and table/column names come from the
    // program; every value travels in `argumanlar` as a bound parameter.
    QList<Satir> sorgula(const QString& sql, const QVariantList& argumanlar = {});
    QList<Satir> sorgula(const QString& tablo, const QStringList& sutunlar, const QString& kosul,
                         const QVariantList& argumanlar, const QString& siralama = {},
                         std::optional<qint64> sinir = std::nullopt,
                         std::optional<qint64> atla = std::nullopt);
    // Runs one statement with parameters; answers the number of rows an INSERT, UPDATE or DELETE
    // changed (sqlite3_changes).
    int calistir(const QString& sql, const QVariantList& argumanlar);
    // INSERT (or INSERT OR REPLACE) of a column map; answers the new row id.
    qint64 ekle(const QString& tablo, const Satir& satir, bool degistir = false);
    int guncelle(const QString& tablo, const Satir& degerler, const QString& kosul,
                 const QVariantList& argumanlar);
    int sil(const QString& tablo, const QString& kosul, const QVariantList& argumanlar);

    // Closes the connection and reports a failure (sqlite3_close): statements still open keep the
    // file in use, which a restore that replaces the file must know about.
    void kapatVeDenetle();
    // Closes without reporting (sqlite3_close_v2); for destructors.
    void kapat();

private:
    [[noreturn]] void hataFirlat(int kod, const char* baglam) const;
    void acikOlmali() const;

    void havuzuBosalt();

    sqlite3* db_ = nullptr;
    QString yol_;
    std::shared_ptr<DeyimHavuzu> havuz_;
    friend class Deyim;
};

// A prepared statement (sqlite3_prepare_v3). Parameters are 1-based as in SQLite; columns 0-based.
class Deyim
{
public:
    Deyim(Deyim&& diger) noexcept;
    Deyim& operator=(Deyim&& diger) noexcept;
    Deyim(const Deyim&) = delete;
    Deyim& operator=(const Deyim&) = delete;
    ~Deyim();

    Deyim& bagla(int sira, const QString& deger); // NULL for a null QString
    Deyim& bagla(int sira, qint64 deger);
    Deyim& bagla(int sira, int deger) { return bagla(sira, static_cast<qint64>(deger)); }
    Deyim& bagla(int sira, double deger);
    Deyim& bagla(int sira, const QByteArray& deger); // blob
    Deyim& bagla(int sira, std::optional<double> deger);
    Deyim& bagla(int sira, std::optional<qint64> deger);
    Deyim& baglaNull(int sira);
    Deyim& bagla(const char* ad, const QString& deger); // named parameter (":ad")
    // A QVariant by its type: null/invalid → NULL, integers and bool → INTEGER, reals → REAL,
    // QByteArray → BLOB, QString → TEXT (a null QString too: ""). Any other type is refused rather than
    // guessed.
    Deyim& bagla(int sira, const QVariant& deger);
    Deyim& baglaHepsi(const QVariantList& degerler); // parameters 1..n in order

    // Steps once; true while a row is available (SQLITE_ROW), false when done (SQLITE_DONE).
    bool adim();
    // Steps to completion for statements that return no rows.
    void calistir();
    void sifirla(); // sqlite3_reset + sqlite3_clear_bindings

    int sutunSayisi() const;
    bool nullMi(int sutun) const;
    QString metin(int sutun) const;  // empty for NULL
    qint64 tamsayi(int sutun) const; // 0 for NULL
    double gercek(int sutun) const;  // 0.0 for NULL
    QByteArray blob(int sutun) const;
    QString sutunAdi(int sutun) const;
    // The current row's value of a column by its storage class (NULL → a null QVariant).
    QVariant deger(int sutun) const;
    Satir satir() const;
    QList<Satir> tumSatirlar(); // steps to the end collecting every row

private:
    friend class Baglanti;
    Deyim(const Baglanti* baglanti, sqlite3_stmt* deyim, std::weak_ptr<DeyimHavuzu> havuz)
        : baglanti_(baglanti), deyim_(deyim), havuz_(std::move(havuz))
    {
    }
    void baglamaDenetle(int kod);
    static void boyutDenetle(qsizetype bayt);
    // Gives the statement back to its connection's cache, or finalises it when the connection is gone.
    void birak();

    const Baglanti* baglanti_ = nullptr;
    sqlite3_stmt* deyim_ = nullptr;
    std::weak_ptr<DeyimHavuzu> havuz_;
};

// A transaction that rolls back unless committed. `Kilit::Ozel` takes BEGIN EXCLUSIVE.
// `onayla` throws when COMMIT fails (disk full, I/O error); the transaction is then rolled back.
class Islem
{
public:
    enum class Kilit { Ertelenmis, Hemen, Ozel };
    explicit Islem(Baglanti& baglanti, Kilit kilit = Kilit::Hemen);
    ~Islem();
    Islem(const Islem&) = delete;
    Islem& operator=(const Islem&) = delete;

    void onayla();

private:
    Baglanti& baglanti_;
    bool bitti_ = false;
};

// Runs `govde` inside one transaction: committed when it returns, rolled back when it throws (the
// error then reaches the caller unchanged).
template <typename Govde>
auto islemde(Baglanti& baglanti, Govde&& govde, Islem::Kilit kilit = Islem::Kilit::Hemen)
{
    Islem islem(baglanti, kilit);
    if constexpr (std::is_void_v<decltype(govde())>) {
        govde();
        islem.onayla();
    } else {
        auto sonuc = govde();
        islem.onayla();
        return sonuc;
    }
}

// Table and column names are spliced into SQL text, so they must be plain identifiers; anything
// else is refused with SqliteHatasi.
QString tanimlayici(const QString& ad);

} // namespace nuvelo::sqlite
