// The design-based label engine: lays one shipment out as one scene from a preset's layout tree,
// adjusted by the label design (fonts, scales, alignments, fills, what is shown).
#pragma once

#include "core/gonderi.h"
#include "core/yazi_tipi_katalogu.h"
#include "labels/designed/yeni_motor_alan_cozucu.h"
#include "labels/designed/yerlesim_agaci.h"
#include "labels/etiket_tasarimi.h"
#include "labels/scene/etiket_sahnesi.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace nuvelo {

// The band the engine adds for the barcode: weight 11, one flexible cell with a 0.4 mm top rule.
const YerlesimBandi& barkodBandi();

// The scene of the preset that the design's sablon names; a sablon that names no preset gives the
// first preset with that preset's own design. Never fails: what does not fit is left out.
EtiketSahnesi yeniMotorEtiketi(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                               const std::optional<QByteArray>& logo, const EtiketTasarimi& tasarim,
                               bool varisGri, double genislikMm, double yukseklikMm);

// The scene of one layout tree with one design.
EtiketSahnesi yeniMotorSahnesiOlustur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                                      const EtiketYerlesimi& yerlesim, const EtiketTasarimi& tasarim,
                                      const std::optional<QByteArray>& logo, bool varisGri, double genislikMm,
                                      double yukseklikMm);

// The bands as the design shows them: hidden items, emptied cells and empty bands dropped, order
// kept. `logoVar`: a label logo is set and decodes.
std::vector<YerlesimBandi> bantlariSuz(const std::vector<YerlesimBandi>& bantlar,
                                       const EtiketTasarimi& tasarim, const AlanCozucu& cozucu, bool logoVar);

// Whether the item shares the cell's height with the other flexible items (rather than taking
// its own height): everything except a horizontal fixed text with a positive height.
bool esnekOgeMi(const HucreOgesi& oge);

} // namespace nuvelo
