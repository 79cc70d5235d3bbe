// The database schema (version 7): creation of a new file and the step-by-step upgrade of files
// written by older releases.
#pragma once

#include "core/sqlite.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace nuvelo {

inline constexpr int semaSurumu = 7;

// Creates the four tables and four indexes of the current version on an empty database.
void semaOlustur(sqlite::Baglanti& baglanti);

// Upgrades a database of version `eskiSurum` (1 to 6) to the current version, statement by
// statement, inside the caller's transaction. Only the removal of the old payment-type column may
// fail without failing the upgrade.
void semaYukselt(sqlite::Baglanti& baglanti, int eskiSurum);

// Indexes that only speed reads up and mean nothing to the stored format (older releases read the
// file as before): made on every open of a file of this version or older, when missing.
void aramaIndeksleriniKur(sqlite::Baglanti& baglanti);

// A table or column the program reads is missing; `eksik` is "table" or "table.column".
class SemaEksikHatasi : public std::runtime_error
{
public:
    explicit SemaEksikHatasi(const QString& eksik)
        : std::runtime_error(("eksik tablo ya da sütun: " + eksik).toStdString()), eksik_(eksik)
    {
    }
    const QString& eksik() const { return eksik_; }

private:
    QString eksik_;
};

// Checks that the four tables of the current version are there with every column the program
// reads (extra columns are allowed). Throws SemaEksikHatasi for the first one missing.
void semaDenetle(sqlite::Baglanti& baglanti);

// The four indexes of the stored format, made when missing.
void semaIndeksleriniKur(sqlite::Baglanti& baglanti);

// Fills the empty tables of a book just made by semaOlustur from the same tables of the database
// file `kaynak`, which is of the current version and has passed semaDenetle: the program's columns
// row by row, the counters of the numbered tables carried over, and a shipment's reference to a
// contact that is not there cleared as deleting the contact would have. Whatever else `kaynak`
// holds (its other tables and columns, its constraints, triggers, views and indexes) stays behind.
// Runs with no transaction open on `baglanti`; throws sqlite::SqliteHatasi for a row that does not
// fit the program's declarations, and then nothing was copied.
void satirlariAktar(sqlite::Baglanti& baglanti, const QString& kaynak);

// A stored value the program cannot read as what it reads from its column: a number that is text,
// a date that is no date, a record number that is no whole number. The readers would quietly take
// it for nothing (a price shown "—" and counted 0) or set its row aside.
struct OkunamayanDeger
{
    enum class Tur { kimlik, tamsayi, sayi, tarih };
    QString tablo;
    QString sutun;
    Tur tur = Tur::sayi;
    std::optional<qint64> id; // none when the row's own number is what cannot be read
    QVariant deger;
};

// The first value of the program's numbered, numeric and date columns, table by table, that its
// readers (core/kayit_okuma.h) would not read; none when every row reads.
std::optional<OkunamayanDeger> okunamayanDegerBul(sqlite::Baglanti& baglanti);

// The first row of a file of the current version, before its rows are carried over, whose own
// number is no whole number (a foreign tool's text key, an empty one): the numbered tables take
// none such, and the record would lose the number the clerk finds it by.
std::optional<OkunamayanDeger> okunamayanNumaraBul(sqlite::Baglanti& kaynak);

} // namespace nuvelo
