// The classic engine's strip arrangement: full-width blocks stacked in a frame (header, sender,
// recipient, destination, barcode, footer), with an optional column of rotated section titles.
#pragma once

#include "core/gonderi.h"
#include "core/yazi_tipi_katalogu.h"
#include "labels/etiket_tasarimi.h"
#include "labels/scene/etiket_sahnesi.h"

#include <QByteArray>

#include <optional>

namespace nuvelo {

// The strip scene of a shipment on a W × H mm label. The content keeps its own height: a design
// with tall blocks runs below the label rather than being squeezed. Never throws for a
// normalised design.
EtiketSahnesi seritSahnesiKur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                              const std::optional<QByteArray>& logo, const EtiketTasarimi& tasarim,
                              bool varisGri, double genislikMm, double yukseklikMm,
                              std::optional<int> sira = std::nullopt,
                              std::optional<int> toplam = std::nullopt);

} // namespace nuvelo
