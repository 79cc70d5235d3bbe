// Set-up shared by the label benchmarks (header-only: every .cpp here is its own executable).
#pragma once

#include "core/yazi_tipi_katalogu.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace nuvelo::bench {

// The bundled fonts from the source tree, as the program loads them at start.
inline YaziTipiKatalogu kaynakYaziTipleri()
{
    yaziTipiDiziniAyarla(QStringLiteral(NUVELO_KAYNAK_DIZINI "/fonts"));
    return yaziTipleriniYukle();
}

// The body of main: the catalogue registers its faces with the font database, which needs a GUI
// application.
inline int gorselBenchCalistir(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace nuvelo::bench
