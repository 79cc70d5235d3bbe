// The one documented way to trust an extra certificate authority for the program's HTTPS calls,
// meant for trying the program against a test server on this machine: the environment variable
// NUVELO_EK_KOK_SERTIFIKASI names a PEM file whose certificates are ADDED to the trusted roots.
// Nothing here switches certificate checks off; every other root stays as the system gives it.
#pragma once

#include <QString>

namespace nuvelo {

inline constexpr auto ekKokSertifikasiDegiskeni = "NUVELO_EK_KOK_SERTIFIKASI";

// Once per process, before the first HTTPS call. An unset variable changes nothing; a file that
// cannot be read or holds no certificate is logged and changes nothing. Safe to call again.
void ekKokSertifikasiniYukle();

// Adds the PEM certificates of `yol` to the default TLS configuration; answers how many were added.
int kokSertifikalariniEkle(const QString& yol);

} // namespace nuvelo
