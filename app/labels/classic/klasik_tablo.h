// The classic engine's two table arrangements (centred and left-aligned): rows of cells sharing
// the label's inner height by weights, texts of one group set at one common size.
#pragma once

#include "core/gonderi.h"
#include "core/yazi_tipi_katalogu.h"
#include "labels/etiket_tasarimi.h"
#include "labels/scene/etiket_sahnesi.h"

#include <QByteArray>

#include <optional>

namespace nuvelo {

// The table scene of a shipment: `tabloSol` for that arrangement, `tabloOrta` for any other.
// Unlike the strip, the rows always fill the label's height exactly. Never throws for a
// normalised design.
EtiketSahnesi tabloSahnesiKur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                              const EtiketTasarimi& tasarim, const std::optional<QByteArray>& logo,
                              std::optional<int> sira, std::optional<int> toplam, double genislikMm,
                              double yukseklikMm, bool varisGri);

} // namespace nuvelo
