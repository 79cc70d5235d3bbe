// Timing marks for the measuring script: when NUVELO_ACILIS_OLCUMU is set, the first paint of the
// window (the loading screen) writes "[nuvelo] pencere hazır <ms>", the first paint of the home
// shell "[nuvelo] ana ekran hazır <ms>" and the first finished receipt preview
// "[nuvelo] önizleme hazır <ms>" (milliseconds since the process started) to standard error.
#pragma once

#include <QtGlobal>

namespace nuvelo {

inline constexpr auto acilisOlcumuDegiskeni = "NUVELO_ACILIS_OLCUMU";

// Milliseconds since the process began, from the kernel's record of its start; -1 when unknown.
qint64 surecBaslangicindanBeriMs();

// "[nuvelo] <olay> <ms>" on standard error, when NUVELO_ACILIS_OLCUMU is set.
void olcumIsaretiYaz(const char* olay);

// The same, only for the first call of the process with that `olay`.
void ilkOlcumIsaretiniYaz(const char* olay);

inline void anaEkranHazirOlcumunuYaz()
{
    olcumIsaretiYaz("ana ekran hazır");
}
inline void pencereHazirOlcumunuYaz()
{
    ilkOlcumIsaretiniYaz("pencere hazır");
}
inline void ilkOnizlemeOlcumunuYaz()
{
    ilkOlcumIsaretiniYaz("önizleme hazır");
}

} // namespace nuvelo
