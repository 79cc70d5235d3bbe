// Writing a whole file in one step: the bytes go to a temporary file beside the target, which
// replaces the target only once every byte is on the disk. A failure leaves no file behind and an
// existing file as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace nuvelo {

// Writes `baytlar` to `yol`. Answers none on success, else the reason for the failure in Turkish
// (core/dosya_hatasi.h). QSaveFile alone is not enough: its commit() answers true when the final flush found
// the disk full, and renames a short file over the target.
std::optional<QString> butunDosyaYaz(const QString& yol, const QByteArray& baytlar);

} // namespace nuvelo
