// Label size presets offered by the wizard and the settings screen, and the millimetre text shown
// next to sizes and offsets.
#pragma once

#include "core/ayarlar.h"

#include <QString>

#include <optional>
#include <vector>

namespace nuvelo {

struct EtiketBoyutu
{
    QString anahtar; // stored under `etiket_hazir_ayari`
    QString baslik;
    double genislikMm = 0;
    double yukseklikMm = 0;

    // A copy of the settings set to this preset (key, width, height); nothing else changes and
    // nothing is saved.
    Ayarlar uygula(const Ayarlar& ayarlar) const;
    // Whether the size is this preset's, each side within 0.05 mm.
    bool boyutaUyar(double genislikMm, double yukseklikMm) const;

    bool operator==(const EtiketBoyutu&) const = default;
};

// The three presets in picker order.
const std::vector<EtiketBoyutu>& etiketBoyutlari();

// Key of a size entered by hand; no preset has it.
inline const QString ozelBoyutAnahtari = QStringLiteral("ozel");

// The preset with exactly this key; none for any other text.
std::optional<EtiketBoyutu> etiketBoyutuBul(const std::optional<QString>& anahtar);

// The preset the settings stand for; none means a custom size.
std::optional<EtiketBoyutu> hazirAyarSecimi(const Ayarlar& ayarlar);

// 104 for a whole number, "101,6" (one decimal, comma) otherwise.
QString mmMetni(double deger);

} // namespace nuvelo
