/*
 * Turns a period into button text and runs the calendar's two-tap range selection. The constructor
 * seeds both ends and the month from the current range. gunDokun then works from the stored ends:
 * a tap either sets a new start or completes the range, which it hands back without storing the
 * end. The prompt and the in-between test read those same ends.
 */
#include "core/donem_secimi.h"

namespace nuvelo {

QString donemDugmesiEtiketi(const std::optional<TarihFiltresi>& donem,
                            const std::optional<TarihAraligi>& aralik)
{
    if (!donem || !aralik)
        return QStringLiteral("Tüm tarihler");
    if (*donem == TarihFiltresi::aralik)
        return aralik->metin();
    return tarihFiltresiEtiketi(*donem) + QStringLiteral(" · ") + aralik->metin();
}

QString ayAdi(int ay)
{
    static const char* const adlar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    return ay >= 1 && ay <= 12 ? QString::fromUtf8(adlar[ay - 1]) : QString();
}

TarihAraligiSeciciDurumu::TarihAraligiSeciciDurumu(const std::optional<TarihAraligi>& aralik,
                                                   const QDateTime& simdi)
    : bugun_(simdi.isValid() ? simdi.date() : QDate::currentDate())
{
    if (aralik) {
        baslangic_ = aralik->bas;
        bitis_ = aralik->bit;
    }
    // The range's end decides the month: 25.02 to 03.03 opens on March. Day 1 lets the month's
    // weekday give the number of empty cells.
    const QDate gosterilen = aralik ? aralik->bit : bugun_;
    ay_ = QDate(gosterilen.year(), gosterilen.month(), 1);
}

std::optional<DonemSecimi> TarihAraligiSeciciDurumu::gunDokun(const QDate& gun)
{
    if (!dokunulabilirMi(gun))
        return std::nullopt;
    // With the start on 10 March, 14 March answers 10 to 14, and 10 March again answers a one-day
    // range; 8 March becomes the new start.
    if (baslangic_ && !bitis_ && gun >= *baslangic_)
        return DonemSecimi{TarihFiltresi::aralik, TarihAraligi{*baslangic_, gun}};
    baslangic_ = gun;
    bitis_.reset();
    return std::nullopt;
}

void TarihAraligiSeciciDurumu::sonrakiAy()
{
    if (sonrakiAyAcik())
        ay_ = ay_.addMonths(1);
}

bool TarihAraligiSeciciDurumu::aradaMi(const QDate& gun) const
{
    return baslangic_ && bitis_ && gun > *baslangic_ && gun < *bitis_;
}

QString TarihAraligiSeciciDurumu::istem() const
{
    return baslangic_ && !bitis_ ? QStringLiteral("Bitiş gününü seçin")
                                 : QStringLiteral("Başlangıç ve bitiş gününü seçin");
}

QString TarihAraligiSeciciDurumu::ayBasligi() const
{
    return ayAdi(ay_.month()) + QLatin1Char(' ') + QString::number(ay_.year());
}

} // namespace nuvelo
