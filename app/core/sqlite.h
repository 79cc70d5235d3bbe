// Thin RAII wrapper over the SQLite C API: a connection, a prepared statement and a transaction.
// Every value goes in as a bound parameter; no SQL is ever built from data.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>
#include <string>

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

class Deyim;

// One open database connection (sqlite3_open_v2). Foreign keys are switched on for every connection.
class Baglanti
{
public:
    enum class Kip { OkuYazOlustur, OkuYaz, SaltOku };

    Baglanti() = default;
    explicit Baglanti(const QString& yol, Kip kip = Kip::OkuYazOlustur);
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
    void kapat();

private:
    [[noreturn]] void hataFirlat(int kod, const char* baglam) const;

    sqlite3* db_ = nullptr;
    QString yol_;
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

    Deyim& bagla(int sira, const QString& deger);     // NULL for a null QString
    Deyim& bagla(int sira, qint64 deger);
    Deyim& bagla(int sira, int deger) { return bagla(sira, static_cast<qint64>(deger)); }
    Deyim& bagla(int sira, double deger);
    Deyim& bagla(int sira, const QByteArray& deger);  // blob
    Deyim& bagla(int sira, std::optional<double> deger);
    Deyim& bagla(int sira, std::optional<qint64> deger);
    Deyim& baglaNull(int sira);
    Deyim& bagla(const char* ad, const QString& deger); // named parameter (":ad")

    // Steps once; true while a row is available (SQLITE_ROW), false when done (SQLITE_DONE).
    bool adim();
    // Steps to completion for statements that return no rows.
    void calistir();
    void sifirla(); // sqlite3_reset + sqlite3_clear_bindings

    int sutunSayisi() const;
    bool nullMi(int sutun) const;
    QString metin(int sutun) const;   // empty for NULL
    qint64 tamsayi(int sutun) const;  // 0 for NULL
    double gercek(int sutun) const;   // 0.0 for NULL
    std::optional<double> gercekVeyaYok(int sutun) const; // NULL or non-numeric text gives none
    QByteArray blob(int sutun) const;
    QString sutunAdi(int sutun) const;

private:
    friend class Baglanti;
    Deyim(const Baglanti* baglanti, sqlite3_stmt* deyim) : baglanti_(baglanti), deyim_(deyim) {}
    void baglamaDenetle(int kod);

    const Baglanti* baglanti_ = nullptr;
    sqlite3_stmt* deyim_ = nullptr;
};

// A transaction that rolls back unless committed. `Kilit::Ozel` takes BEGIN EXCLUSIVE.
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

} // namespace nuvelo::sqlite
