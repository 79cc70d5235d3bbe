#include "backups/son_bulut_yedegi.h"

namespace nuvelo {

QString sonBulutYedegiMetni(const std::optional<QDateTime>& son, const QDateTime& simdi)
{
    if (!son)
        return QStringLiteral("henüz yok");
    const QDateTime yerel = son->toLocalTime();
    const QString saat = yerel.toString(QStringLiteral("HH:mm"));
    // Counted in calendar days: a day of 23 or 25 hours around a clock change is still one day.
    const qint64 gun = yerel.date().daysTo(simdi.toLocalTime().date());
    if (gun == 0)
        return QStringLiteral("bugün ") + saat;
    if (gun == 1)
        return QStringLiteral("dün ") + saat;
    return yerel.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + saat;
}

} // namespace nuvelo
