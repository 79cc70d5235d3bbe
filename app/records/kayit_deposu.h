// The shipment query shared by the records, analysis, end-of-day and export screens: the WHERE
// condition of a search, a period and a contact (`gonderiKosuluKur`), and the store that reads rows
// and counts under it (`KayitDeposu`). Every value reaches SQLite as a bound argument.
#pragma once

#include "core/gonderi.h"
#include "core/kayit_okuma.h"
#include "core/kisi.h"
#include "core/sqlite.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace nuvelo {

class VeritabaniServisi;

// What the clerk narrowed the shipments to. Absent parts select everything.
struct GonderiSorgusu
{
    QString arama;            // as typed; split into words and folded by the condition
    std::optional<QDate> bas; // first day included
    std::optional<QDate> bit; // last day included (the whole day)
    std::optional<qint64> kisiId;
    std::optional<KisiRolu> rol; // with a contact: which side it must be on; none = either side
    bool iptalHaric = false;     // leave cancelled shipments out (reports and exports)
    // Ids left out: the rows of a page that did not read, so that every figure of the page counts
    // the rows its table can show.
    QList<qint64> haric;

    bool operator==(const GonderiSorgusu&) const = default;
};

// The WHERE text (without "WHERE"; empty when nothing narrows) and its arguments, in this order:
// search words, contact, start day, end day, cancelled, left-out ids. Only fixed fragments and "?" go into
// the text, and the left-out ids travel as one JSON array argument, however many there are. A word of digits
// also matches the shipment with that id when it fits a 64-bit id; a whole receipt number as printed
// ("F-2026-000042") matches that id in that year.
struct GonderiKosulu
{
    QString kosul;
    QVariantList argumanlar;
};
GonderiKosulu gonderiKosuluKur(const GonderiSorgusu& sorgu);

// Reads of table `gonderiler` under a GonderiSorgusu; cheap to make over the open connection.
// Database errors propagate (sqlite::SqliteHatasi, KayitBicimHatasi for an unreadable row).
class KayitDeposu
{
public:
    explicit KayitDeposu(sqlite::Baglanti& baglanti) : vt_(baglanti) {}
    explicit KayitDeposu(VeritabaniServisi& veritabani);

    // Newest id first. With a limit, `atla` rows are skipped first (paging); without one every
    // matching row is answered and `atla` is ignored.
    QList<Gonderi> gonderileriSorgula(const GonderiSorgusu& sorgu, std::optional<int> limit = std::nullopt,
                                      int atla = 0);
    // The same rows for the pages that show them: a row that does not read (a `tarih` that is no
    // date) is set aside with its id instead of failing the whole answer. Paging counts the rows
    // taken from the table, read or not: the next page skips kayitlar + okunamayanlar.
    OkunanKayitlar<Gonderi> gonderileriOku(const GonderiSorgusu& sorgu,
                                           std::optional<int> limit = std::nullopt, int atla = 0);
    // The number of rows under the same condition.
    qint64 gonderiSay(const GonderiSorgusu& sorgu);
    // Every row under the condition that would not read into a shipment, newest first. Reads only
    // the columns the reader refuses on, so a page can afford it over a whole period.
    QList<OkunamayanSatir> okunamayanGonderiler(const GonderiSorgusu& sorgu);

private:
    sqlite::Baglanti& vt_;
};

} // namespace nuvelo
