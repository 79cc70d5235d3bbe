// Set-up shared by the label benchmarks (header-only: every .cpp here is its own executable).
#pragma once

#include "core/yazi_tipi_katalogu.h"

namespace nuvelo::bench {

// The bundled fonts from the source tree, as the program loads them at start.
inline YaziTipiKatalogu kaynakYaziTipleri()
{
    yaziTipiDiziniAyarla(QStringLiteral(NUVELO_KAYNAK_DIZINI "/fonts"));
    return yaziTipleriniYukle();
}

} // namespace nuvelo::bench
