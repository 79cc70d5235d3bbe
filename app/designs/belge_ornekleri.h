// Sample data of the document design editor: the receipt shipment and the delivery list its
// previews and test prints are drawn with.
#pragma once

#include "core/gonderi.h"
#include "core/teslim_listesi.h"

#include <QString>

namespace nuvelo {

// The receipt sample of the office; `uzun` gives long names and a long vehicle text.
Gonderi ornekFisGonderisiYap(const QString& sube, bool uzun);
// A cut list named "ANKARA" with `satir` lines.
TeslimListesi ornekListeYap(int satir);
// The issuer printed on sample lists when the settings name none.
inline const QString ornekDuzenleyen = QStringLiteral("Ayşe Kaplan");

} // namespace nuvelo
