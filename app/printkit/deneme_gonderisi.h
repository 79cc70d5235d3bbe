// The fixed sample shipment that every test print and label design preview lays out.
#pragma once

#include "core/gonderi.h"

namespace nuvelo {

// No id, stored nowhere; only the time of the call, the office text and the test flag vary.
Gonderi denemeGonderisiYap(const QString& sube = QStringLiteral("DENEME ŞUBESİ"), bool deneme = true);

} // namespace nuvelo
