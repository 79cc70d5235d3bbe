// The support card's text for the time of the last cloud upload.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace nuvelo {

// "henüz yok" without a time; else "bugün 09:05", "dün 23:50" or "10.03.2025 23:50", by calendar
// days between the two local dates.
QString sonBulutYedegiMetni(const std::optional<QDateTime>& son, const QDateTime& simdi);

} // namespace nuvelo
