// The 31 built-in label presets of the design-based engine: each a layout tree (read from the
// compiled-in layout table) paired with its label design, and the look-ups of a design's preset.
#pragma once

#include "core/ayarlar.h"
#include "labels/designed/yerlesim_agaci.h"
#include "labels/etiket_tasarimi.h"

#include <QString>

#include <vector>

namespace nuvelo {

struct HazirEtiketAyari
{
    QString id;       // "y-" and a name
    QString ad;       // shown to the user
    QString aciklama; // one line, shown to the user
    EtiketYerlesimi yerlesim;
    EtiketTasarimi tasarim; // its sablon is the id
    bool oneCikan = true;   // false for the three that reproduce the older labels

    bool operator==(const HazirEtiketAyari&) const = default;
};

// The settings a preset's design sets beyond the shared base.
struct HazirTasarimSecenekleri
{
    TasarimHiza subeHiza = TasarimHiza::sol;
    TasarimHiza kisiHiza = TasarimHiza::sol;
    TasarimHiza varisHiza = TasarimHiza::sol;
    VarisStili varisStili = VarisStili::bant;
    AdetZemini adetZemini = AdetZemini::sade;
    QString vurguAilesi{};
};

// The base design of a preset: the default design with the preset's id as sablon, its family, no
// barcode and the sender section titled "GÖNDEREN", plus the given settings. Not normalised.
EtiketTasarimi hazirTasarim(const QString& id, const QString& aile,
                            const HazirTasarimSecenekleri& secenekler = {});

// The catalogue in its fixed order, built on the first call and kept for the life of the process.
// Throws YerlesimTablosuHatasi only when the compiled-in table is broken (a build fault).
const std::vector<HazirEtiketAyari>& hazirAyarlar();

// The first preset whose id is exactly `id` (case-sensitive), or null.
const HazirEtiketAyari* hazirAyarBul(const QString& id);

// The design that the design-based engine uses: `tasarim` when its sablon names a preset, else
// the first preset's own design.
EtiketTasarimi etkinTasarimCoz(const EtiketTasarimi& tasarim);
// The same for the design-based engine's design of the settings.
EtiketTasarimi etkinTasarimCoz(const Ayarlar& ayarlar);

} // namespace nuvelo
