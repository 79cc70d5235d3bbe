// Where a report printed through the system print dialog goes: the bytes of the PDF to the
// chosen printer through the platform's document print service, or into the chosen file.
#pragma once

#include "platform/belge_yazdirma.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace nuvelo {

// What the print dialog chose: a printer by name, or a file (then `dosya` is its path).
struct BaskiHedefi
{
    QString yazici;
    QString dosya;

    bool operator==(const BaskiHedefi&) const = default;
};

// The dialog's initial page: A4 portrait with 20 mm margins on every side.
platform::SayfaOlcusu raporSayfasi();

// Hands the PDF over, off the UI thread: none when the printer took the whole job or the file is
// written, else the clerk's message saying why not (for a file, the disk's reason).
QCoro::Task<std::optional<QString>> raporuGonder(BaskiHedefi hedef, QByteArray pdf, QString belgeAdi,
                                                 std::shared_ptr<platform::BelgeYazdirmaServisi> servis);

} // namespace nuvelo
