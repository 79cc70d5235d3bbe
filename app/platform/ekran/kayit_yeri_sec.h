// The platform's save-location dialog.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace nuvelo {

// A label shown in the dialog's list of file types and its extensions without the dot.
struct TurGrubu
{
    QString etiket;
    QStringList uzantilar;
};

// The dialog's filter line of a type group: "Excel (*.xlsx)".
QString turGrubuSuzgeci(const TurGrubu& grup);

// Shows the save dialog with only the given type groups, the suggested name filled in and, when
// given, opened in `baslangicKlasoru`. Answers the chosen path, or none when the user cancels.
// Adds no extension: each caller appends its own when the name lacks it.
QCoro::Task<std::optional<QString>> kayitYeriSec(QList<TurGrubu> turGruplari, QString onerilenAd,
                                                 std::optional<QString> baslangicKlasoru);

} // namespace nuvelo
