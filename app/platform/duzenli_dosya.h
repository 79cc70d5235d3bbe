// The check every reader of a file the clerk picked runs before opening it: a named pipe would
// block the read until something writes to it, and a folder or a device is no file to import.
#pragma once

#include <QString>

namespace nuvelo {

// What the clerk reads when the picked path is not a regular file.
inline const QString duzenliDosyaDegilMesaji = QStringLiteral(
    "Seçilen öğe bir dosya değil (klasör, aygıt ya da adlandırılmış kanal olabilir); okunmadı.");

// True when `yol`, after following links, is a regular file (not a folder, pipe, socket or device).
bool duzenliDosyaMi(const QString& yol);

} // namespace nuvelo
