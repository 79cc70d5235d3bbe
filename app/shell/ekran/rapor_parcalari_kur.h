// The report pages' borrowed pieces made from the records page's widgets.
#pragma once

#include "reports/ekran/rapor_parcalari.h"

namespace nuvelo {

RaporParcalari kayitParcalari();

} // namespace nuvelo
