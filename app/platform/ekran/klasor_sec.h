// The platform's folder dialog.
#pragma once
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace nuvelo {

// Shows the folder dialog titled `baslik`, opened in `baslangic` when given, with `kabulMetni` on
// its confirm button. Answers the chosen folder, or none when the user cancels.
QCoro::Task<std::optional<QString>> klasorSec(QString baslik, std::optional<QString> baslangic,
                                              QString kabulMetni);

} // namespace nuvelo
