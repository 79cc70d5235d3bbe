// The period control's rules without widgets: the button's label, the Turkish month names and the
// calendar's selection and navigation (`TarihAraligiSeciciDurumu`).
#pragma once

#include "core/tarih_filtresi.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace nuvelo {

// The period menu's answer; both absent means all dates.
struct DonemSecimi
{
    std::optional<TarihFiltresi> donem;
    std::optional<TarihAraligi> aralik;

    bool operator==(const DonemSecimi&) const = default;
};

// "Tüm tarihler" without a period or range; the range text alone for a custom range; otherwise
// the preset's label, " · " and the range text ("Bu ay · 01.03.2025 – 14.03.2025").
QString donemDugmesiEtiketi(const std::optional<TarihFiltresi>& donem,
                            const std::optional<TarihAraligi>& aralik);

// "Ocak" … "Aralık" for months 1 … 12 (a fixed table: never the system's language); "" otherwise.
QString ayAdi(int ay);

// The calendar while the menu is open. Made from the control's period when the menu opens, with
// the moment of opening: the limits refer to that day even if the menu stays open past midnight.
class TarihAraligiSeciciDurumu
{
public:
    TarihAraligiSeciciDurumu(const std::optional<TarihAraligi>& aralik, const QDateTime& simdi);

    const QDate& ay() const { return ay_; } // first day of the month shown
    const std::optional<QDate>& baslangic() const { return baslangic_; }
    const std::optional<QDate>& bitis() const { return bitis_; }
    const QDate& bugun() const { return bugun_; }

    // A tap on a day. The second tap on the start day or a later one answers the custom range;
    // any other tap (first tap, both ends already set, a day before the start) starts a new range
    // there and answers none. Days after today are refused (none, nothing changes).
    std::optional<DonemSecimi> gunDokun(const QDate& gun);
    bool dokunulabilirMi(const QDate& gun) const { return gun.isValid() && gun <= bugun_; }

    void oncekiAy() { ay_ = ay_.addMonths(-1); }
    // Only while the first day of the next month is before today.
    bool sonrakiAyAcik() const { return ay_.addMonths(1) < bugun_; }
    void sonrakiAy();

    // Day cells: empty cells before day 1 (Monday first), then the month's days.
    int bosHucreSayisi() const { return ay_.dayOfWeek() - 1; }
    bool ucGunuMu(const QDate& gun) const { return gun == baslangic_ || gun == bitis_; }
    bool aradaMi(const QDate& gun) const;
    // "Bitiş gününü seçin" while only the start is set, else "Başlangıç ve bitiş gününü seçin".
    QString istem() const;
    // "Mart 2025".
    QString ayBasligi() const;

private:
    QDate ay_;
    std::optional<QDate> baslangic_;
    std::optional<QDate> bitis_;
    QDate bugun_;
};

} // namespace nuvelo
