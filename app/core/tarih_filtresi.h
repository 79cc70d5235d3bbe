// Periods of the shipment screens: a date range of whole days (`TarihAraligi`), the period presets
// (`TarihFiltresi`) and the turning of a preset into its range for a given moment.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace nuvelo {

// A range of whole calendar days, both ends included. Days, not moments: a range never shifts
// with a daylight-saving change and its text never depends on a time of day.
struct TarihAraligi
{
    QDate bas;
    QDate bit;

    // True when both ends are valid days and the end is not before the start; stored ranges and
    // the filter accept only such ranges.
    bool gecerliMi() const { return bas.isValid() && bit.isValid() && bas <= bit; }
    // "dd.MM.yyyy" for a one-day range, else start and end joined by " – " (en dash).
    QString metin() const;

    bool operator==(const TarihAraligi&) const = default;
};

// The period presets in menu order; `aralik` is the range the clerk picks in the calendar.
enum class TarihFiltresi { bugun, dun, buHafta, buAy, gecenAy, son30, aralik };

inline constexpr std::array<TarihFiltresi, 7> tumTarihFiltreleri{
    TarihFiltresi::bugun,   TarihFiltresi::dun,   TarihFiltresi::buHafta, TarihFiltresi::buAy,
    TarihFiltresi::gecenAy, TarihFiltresi::son30, TarihFiltresi::aralik};

// The stored name ("bugun", "buHafta", …); the text "tumu" stands for no period and is no preset.
QString tarihFiltresiAdi(TarihFiltresi donem);
// The preset with exactly this stored name; none for "tumu" and any other text.
std::optional<TarihFiltresi> tarihFiltresiBul(const QString& ad);
// What the period menu shows ("Bugün", "Dün", …); empty for `aralik`, which has no row.
QString tarihFiltresiEtiketi(TarihFiltresi donem);

// Local midnight of the moment's calendar day (where a daylight-saving change skips midnight,
// the first moment of that day). An invalid moment stays invalid.
QDateTime gunBasi(const QDateTime& an);

// The range of a preset for the local calendar day of `an`, counted in calendar days. `bugun`
// and `aralik` give that day alone. An invalid moment is taken as now, so the answer is always a
// valid range.
TarihAraligi donemAraligi(TarihFiltresi donem, const QDateTime& an = QDateTime::currentDateTime());

// "yyyy-MM-dd" with the year padded to four digits; the stored form of a range's ends.
QString tarihAnahtari(const QDate& tarih);

} // namespace nuvelo
