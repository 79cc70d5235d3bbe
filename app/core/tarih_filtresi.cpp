#include "core/tarih_filtresi.h"

namespace nuvelo {

namespace {

struct DonemBilgisi
{
    TarihFiltresi donem;
    const char* ad;
    const char* etiket;
};

// One table for the stored names and the menu labels.
constexpr DonemBilgisi donemler[] = {
    {TarihFiltresi::bugun, "bugun", "Bugün"},        {TarihFiltresi::dun, "dun", "Dün"},
    {TarihFiltresi::buHafta, "buHafta", "Bu hafta"}, {TarihFiltresi::buAy, "buAy", "Bu ay"},
    {TarihFiltresi::gecenAy, "gecenAy", "Geçen ay"}, {TarihFiltresi::son30, "son30", "Son 30 gün"},
    {TarihFiltresi::aralik, "aralik", ""},
};

const DonemBilgisi& bilgi(TarihFiltresi donem)
{
    for (const DonemBilgisi& b : donemler)
        if (b.donem == donem)
            return b;
    return donemler[0];
}

QString gunMetni(const QDate& tarih)
{
    return tarih.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

QString TarihAraligi::metin() const
{
    if (bas == bit)
        return gunMetni(bas);
    return gunMetni(bas) + QStringLiteral(" \u2013 ") + gunMetni(bit);
}

QString tarihFiltresiAdi(TarihFiltresi donem)
{
    return QString::fromLatin1(bilgi(donem).ad);
}

std::optional<TarihFiltresi> tarihFiltresiBul(const QString& ad)
{
    for (const DonemBilgisi& b : donemler)
        if (ad == QLatin1String(b.ad))
            return b.donem;
    return std::nullopt;
}

QString tarihFiltresiEtiketi(TarihFiltresi donem)
{
    return QString::fromUtf8(bilgi(donem).etiket);
}

QDateTime gunBasi(const QDateTime& an)
{
    if (!an.isValid())
        return {};
    return an.date().startOfDay();
}

TarihAraligi donemAraligi(TarihFiltresi donem, const QDateTime& an)
{
    // Whole-day arithmetic on dates: subtracting hours would land on the wrong day across a
    // daylight-saving change.
    const QDate d = an.isValid() ? an.date() : QDate::currentDate();
    const QDate ayBasi(d.year(), d.month(), 1);
    switch (donem) {
    case TarihFiltresi::dun:
        return {d.addDays(-1), d.addDays(-1)};
    case TarihFiltresi::buHafta:
        return {d.addDays(1 - d.dayOfWeek()), d}; // dayOfWeek: Monday 1 … Sunday 7
    case TarihFiltresi::buAy:
        return {ayBasi, d};
    case TarihFiltresi::gecenAy:
        return {ayBasi.addMonths(-1), ayBasi.addDays(-1)};
    case TarihFiltresi::son30:
        return {d.addDays(-29), d};
    case TarihFiltresi::bugun:
    case TarihFiltresi::aralik:
        break;
    }
    return {d, d};
}

QString tarihAnahtari(const QDate& tarih)
{
    return QStringLiteral("%1-%2-%3")
        .arg(tarih.year(), 4, 10, QLatin1Char('0'))
        .arg(tarih.month(), 2, 10, QLatin1Char('0'))
        .arg(tarih.day(), 2, 10, QLatin1Char('0'));
}

} // namespace nuvelo
