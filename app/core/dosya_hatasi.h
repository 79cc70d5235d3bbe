// The reason a file operation failed, in Turkish. Qt's own texts (errorString) are English on
// Linux for most system errors ("Read-only file system"), so no clerk-visible text takes them.
#pragma once

#include <QFileDevice>
#include <QString>

#include <system_error>

namespace nuvelo {

// `sistemKodu` is errno read right after the failing call (0 when unknown, as on Windows, where Qt
// does not go through errno); without a code it knows, the reason follows `tur`. Lower case, to
// follow a colon.
QString dosyaHataNedeni(int sistemKodu, QFileDevice::FileError tur = QFileDevice::UnspecifiedError);

// The reason for the failure of the call just made on `dosya` (or, for a flush to disk, on its
// handle). Reads errno, so it must be called before anything else runs after the failing call.
QString dosyaHataNedeni(const QFileDevice& dosya);

// The same for a std::filesystem failure.
QString dosyaHataNedeni(const std::error_code& hata, QFileDevice::FileError tur);

// errno as the file calls leave it; 0 where it carries nothing (Windows).
int sonSistemKodu();

} // namespace nuvelo
