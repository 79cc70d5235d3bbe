// The one entry through which every printed or previewed label gets its scene: picks the engine
// and, for the classic engine, the arrangement the design names.
#pragma once

#include "core/ayarlar.h"
#include "core/gonderi.h"
#include "core/yazi_tipi_katalogu.h"
#include "labels/etiket_tasarimi.h"
#include "labels/scene/etiket_sahnesi.h"

#include <QByteArray>
#include <QPageLayout>

#include <optional>
#include <vector>

namespace nuvelo {

// One scene of the shipment: the design-based engine for `yeni`, else the classic arrangement of
// the design's `duzen` (strip or one of the tables). Index and total only reach the classic
// engine's piece counter.
EtiketSahnesi etiketSahnesiOlustur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                                   const std::optional<QByteArray>& logo, EtiketMotoru motor,
                                   const EtiketTasarimi& tasarim, bool varisGri, double genislikMm,
                                   double yukseklikMm, std::optional<int> sira = std::nullopt,
                                   std::optional<int> toplam = std::nullopt);

// The scenes of one shipment as the settings lay it out: always exactly one, whatever its piece
// count (the counter shows the pieces). `etiketLogosu` is the print service's label logo; it is
// used only when the settings switch logos on.
std::vector<EtiketSahnesi> etiketSahneleriOlustur(const std::optional<QByteArray>& etiketLogosu,
                                                  const Gonderi& gonderi, const Ayarlar& ayarlar,
                                                  const YaziTipiKatalogu& katalog);

// The shipment's label page with the profile's offsets: its scene placed as etiketSayfaKonumu
// places it, on the label-sized page or on the page the driver chose.
QByteArray sahnePdfOlustur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                           const std::optional<QByteArray>& logo, EtiketMotoru motor,
                           const EtiketTasarimi& tasarim, double genislikMm, double solOfsetMm,
                           double ustOfsetMm, double yukseklikMm, bool varisGri,
                           const std::optional<QPageLayout>& sayfa);

} // namespace nuvelo
