// Printer recognition: a proposal of command language and resolution guessed from the printer's
// name and driver name. It only proposes; nothing changes the profile until the user confirms.
#pragma once
#include "labels/printer/yazici_kumeleri.h"
#include <QString>
#include <optional>

namespace nuvelo {

struct YaziciTahmini
{
    TanimaDili dil = TanimaDili::surucu;
    std::optional<int> dpi; // none when recognition does not commit to a resolution
    QString model;          // short model or brand; empty when none is recognised
    QString mesaj;          // Turkish explanation shown to the user
    bool guvenli = false;   // the name identifies the family well enough to apply with confidence

    QString metin() const;
    bool operator==(const YaziciTahmini&) const = default;
};

// Pure; never fails. `surucuAdi` and `bildirilenDpi` are none when the driver could not be asked.
YaziciTahmini yaziciTahminEt(const QString& yaziciAdi, const std::optional<QString>& surucuAdi,
                             std::optional<int> bildirilenDpi);

// The text the recognition rules look at: Turkish letters folded to ASCII, the rest lower-cased,
// every run of white space one blank, trimmed.
QString yaziciAramaMetni(const QString& metin);

} // namespace nuvelo
