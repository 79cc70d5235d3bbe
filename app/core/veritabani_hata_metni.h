// What the clerk reads when a database operation fails: the reason in Turkish, chosen by SQLite's
// result code. SQLite's own English text is for the log only.
#pragma once

#include <QString>

#include <exception>

namespace nuvelo {

// The Turkish reason (one or two sentences) for a failed operation. A SQLite error is told by its
// code (locked, disk full, read-only, damaged, input/output, anything else); the program's own
// errors already carry Turkish text and are answered as they are.
QString veritabaniHataMetni(const std::exception& hata);

// SQLite's text and extended code of an error, for a log line; the error's text for any other.
QString veritabaniHataAyrintisi(const std::exception& hata);

} // namespace nuvelo
