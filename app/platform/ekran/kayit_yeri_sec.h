// The platform's save-location dialog.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QFileDialog;

namespace nuvelo {

// A label shown in the dialog's list of file types and its extensions without the dot.
struct TurGrubu
{
    QString etiket;
    QStringList uzantilar;
};

// The dialog's filter line of a type group: "Excel (*.xlsx)".
QString turGrubuSuzgeci(const TurGrubu& grup);

// A file dialog in Turkish with the given title, mode, accept button text and type groups. No
// parent: a page closed while the dialog is open must not take the dialog (and the awaiting
// caller) with it; deleted later because the dialog is still inside its own signal when the
// awaiting coroutine resumes. It opens in the user's Documents (their home when there is none).
using DosyaPenceresi = std::unique_ptr<QFileDialog, void (*)(QFileDialog*)>;
DosyaPenceresi dosyaPenceresiKur(const QString& baslik, bool kaydet, const QString& kabulMetni,
                                 const QList<TurGrubu>& turGruplari);
// Opens the dialog and answers the chosen path, or none when the user cancels.
QCoro::Task<std::optional<QString>> dosyaPenceresiniAc(DosyaPenceresi pencere);

// Shows the save dialog with only the given type groups, the suggested name filled in and, when
// given, opened in `baslangicKlasoru`. Answers the chosen path, or none when the user cancels.
// Adds no extension: each caller appends its own when the name lacks it.
QCoro::Task<std::optional<QString>> kayitYeriSec(QList<TurGrubu> turGruplari, QString onerilenAd,
                                                 std::optional<QString> baslangicKlasoru);

} // namespace nuvelo
