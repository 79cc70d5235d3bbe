// Local date-times as the database stores them: ISO-8601 text without a zone designator.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace nuvelo {

// "yyyy-MM-ddTHH:mm:ss.zzz" in local time; the empty text for an invalid date-time.
QString isoTarihYaz(const QDateTime& an);

// Reads what this program and its older releases wrote: a date, optionally "T" or a blank and a
// time with optional seconds and a fraction of up to nine digits (finer than milliseconds is
// dropped), optionally "Z" or an offset (then turned into local time). None for anything else,
// including impossible dates such as 2025-02-30.
std::optional<QDateTime> isoTarihCoz(const QString& metin);

} // namespace nuvelo
