#include "core/iso_tarih.h"

#include <QLocale>
#include <QRegularExpression>

namespace nuvelo {

QString isoTarihYaz(const QDateTime& an)
{
    if (!an.isValid())
        return QString();
    return QLocale::c().toString(an.toLocalTime(), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

std::optional<QDateTime> isoTarihCoz(const QString& metin)
{
    static const QRegularExpression bicim(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})"
                       "(?:[T ]([0-9]{2}):([0-9]{2})(?::([0-9]{2})(?:[.,]([0-9]{1,9}))?)?"
                       "(Z|[+-][0-9]{2}(?::?[0-9]{2})?)?)?$"));
    const QRegularExpressionMatch m = bicim.match(metin.trimmed());
    if (!m.hasMatch())
        return std::nullopt;

    const QDate gun(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!gun.isValid())
        return std::nullopt;
    int milisaniye = 0;
    if (m.hasCaptured(7)) {
        // Truncated, not rounded: rounding 59.9996 up would move the time into the next minute.
        const QString kesir = (m.captured(7) + QStringLiteral("00")).left(3);
        milisaniye = kesir.toInt();
    }
    const QTime saat(m.hasCaptured(4) ? m.captured(4).toInt() : 0,
                     m.hasCaptured(5) ? m.captured(5).toInt() : 0,
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0, milisaniye);
    if (!saat.isValid())
        return std::nullopt;

    if (!m.hasCaptured(8)) {
        // A local time that a clock change skipped has no instant; it cannot be one we wrote.
        const QDateTime yerel(gun, saat, Qt::LocalTime);
        return yerel.isValid() ? std::optional<QDateTime>(yerel) : std::nullopt;
    }
    const QString bolge = m.captured(8);
    int saniyeFarki = 0;
    if (bolge != QLatin1String("Z")) {
        const QString rakamlar = bolge.mid(1).remove(QLatin1Char(':'));
        const int saatFarki = rakamlar.left(2).toInt();
        const int dakikaFarki = rakamlar.size() > 2 ? rakamlar.mid(2, 2).toInt() : 0;
        if (saatFarki > 23 || dakikaFarki > 59)
            return std::nullopt;
        saniyeFarki = (saatFarki * 3600 + dakikaFarki * 60) * (bolge.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    return QDateTime(gun, saat, Qt::OffsetFromUTC, saniyeFarki).toLocalTime();
}

} // namespace nuvelo
