// A label scene drawn straight into printer dots: every item except barcodes, which the job
// writers print with the printer's own barcode command.
#pragma once

#include "labels/scene/etiket_resmi.h"
#include "labels/scene/etiket_sahnesi.h"

#include <optional>

namespace nuvelo {

// The dots a rule or box fills, and with which colour; none for other items.
struct OgeDolgusu
{
    NoktaDikdortgen dikdortgen;
    SahneRengi renk = SahneRengi::siyah;
    bool operator==(const OgeDolgusu&) const = default;
};

// Rules are black whatever colour they carry; boxes are filled whole in their colour.
std::optional<OgeDolgusu> ogeDolgusu(const SahneOgesi& oge, int dpi);

// The item's box in grey dots (background, then the text drawn exactly as on screen), drawn
// with up to `carpan` × supersampling. Runs synchronously; needs the font catalogue loaded.
EtiketResmi resmeCevir(const SahneYazisi& oge, int dpi, int carpan = 3);

// The item's image decoded and stretched to exactly genislik × yukseklik dots, in grey.
// Throws GecersizArgumanHatasi "Sahnedeki resim çözülemedi." for bytes that are not an image.
EtiketResmi resmeCevir(const SahneResmi& oge, int genislik, int yukseklik);

// The whole label as one 1-bit part from (0, 0), items in scene order, packed at esik 160; none
// when nothing outside the barcodes is black. Everything is drawn on the calling thread, one item
// after the other. Returns when done: callers put it on a worker, after the font catalogue has been
// loaded on the UI thread.
std::optional<BitmapParcasi> etiketBitmapiOlustur(const EtiketSahnesi& sahne, int dpi);

} // namespace nuvelo
