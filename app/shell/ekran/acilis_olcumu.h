// Start-up timing for the measuring script: when NUVELO_ACILIS_OLCUMU is set, the first paint of
// the home shell writes "[nuvelo] ana ekran hazır <ms>" (milliseconds since the process started)
// to standard error.
#pragma once

namespace nuvelo {

inline constexpr auto acilisOlcumuDegiskeni = "NUVELO_ACILIS_OLCUMU";

void anaEkranHazirOlcumunuYaz();

} // namespace nuvelo
