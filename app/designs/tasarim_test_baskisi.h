// The test print of an unsaved label draft through the real label road of the settings' printer.
#pragma once

#include "core/ayarlar.h"
#include "core/gonderi.h"
#include "core/yazi_tipi_katalogu.h"
#include "labels/etiket_tasarimi.h"
#include "print/baski_servisi.h"

#include <qcoro/qcorotask.h>

namespace nuvelo {

// The draft printed with the design-based engine under the job name "tasarim-testi"; nothing is
// stored. False, and nothing printed, without a label printer; road errors pass through.
QCoro::Task<bool> tasarimTestEtiketiBas(BaskiServisi& servis, Ayarlar ayarlar, EtiketTasarimi taslak,
                                        YaziTipiKatalogu katalog, Gonderi ornek);

} // namespace nuvelo
