// The platform's open-file dialog.
#pragma once
#include "platform/ekran/kayit_yeri_sec.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace nuvelo {

// Shows the open dialog titled `baslik` with only the given type groups. Answers the path of an
// existing file, or none when the user cancels.
QCoro::Task<std::optional<QString>> dosyaSec(QList<TurGrubu> turGruplari, QString baslik);

} // namespace nuvelo
