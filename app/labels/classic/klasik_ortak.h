// Small pieces that the strip and the table arrangements of the classic engine both use.
#pragma once

#include "labels/etiket_tasarimi.h"
#include "labels/scene/etiket_sahnesi.h"

#include <vector>

namespace nuvelo::klasik {

YatayHiza yatayHiza(TasarimHiza hiza);

// The design's upper case: turkceBuyukHarf when `buyukHarf` is on, the text unchanged otherwise.
QString tasarimHarfi(const EtiketTasarimi& tasarim, const QString& metin);

// The destination style as drawn: a printer that cannot print a solid black band gets grey.
VarisStili etkinVarisStili(const EtiketTasarimi& tasarim, bool varisGri);

// A text item with the classic defaults (size as asked, no fitting recorded, default family).
// A box that comes out negative on a very narrow label is kept at zero size, which every output
// skips, instead of carrying a negative size into the scene.
SahneYazisi yaziOgesi(double xMm, double yMm, double genislikMm, double yukseklikMm, const QString& metin,
                      YaziTipi tip, double punto);

// Every text set in the design's family when it is not the default one.
void aileyiUygula(std::vector<SahneOgesi>& ogeler, const QString& aile);

} // namespace nuvelo::klasik
