// What the label design editor shows beside the draft: the three sample shipments, the preset
// list in the editor's order, and the night-readability rows and the fit check of a laid-out label.
#pragma once

#include "core/ayarlar.h"
#include "core/gonderi.h"
#include "core/yazi_tipi_katalogu.h"
#include "labels/etiket_tasarimi.h"
#include "labels/scene/etiket_sahnesi.h"

#include <QString>

#include <optional>
#include <vector>

namespace nuvelo {

// The sample shipment of the previews and the test print.
enum class EtiketOrnegi { kisa, uzun, cokUzun };

template <> struct DegerKumesi<EtiketOrnegi>
{
    static constexpr const char* ad = "EtiketOrnegi";
    static constexpr std::array<DegerKaydi<EtiketOrnegi>, 3> degerler{{
        {EtiketOrnegi::kisa, "kisa", "kisa", "Kısa"},
        {EtiketOrnegi::uzun, "uzun", "uzun", "Uzun"},
        {EtiketOrnegi::cokUzun, "cokUzun", "cokUzun", "Çok uzun"},
    }};
};

// kisa: the settings' sample shipment for the office; uzun and cokUzun: long names and addresses
// that show how a design copes with real, crowded labels.
Gonderi ornekGonderiYap(EtiketOrnegi ornek, const QString& sube);

// One card of the preset grid.
struct HazirAyarSecenegi
{
    QString id;
    QString ad;
    QString aciklama;
    EtiketTasarimi tasarim;
};

// The featured presets first, then the others (the older labels), catalogue order kept within each.
const std::vector<HazirAyarSecenegi>& hazirAyarSecenekleri();
std::optional<HazirAyarSecenegi> hazirAyarSecenegiBul(const QString& id);

// One row of the night-readability check: cap heights in millimetres.
struct OkunurlukOlcutu
{
    QString ad;
    double enAzMm = 0;
    double olculenMm = 0;

    // A measurement within 0.05 mm below the minimum still passes (rounding of sizes).
    bool geciyor() const { return olculenMm >= enAzMm - 0.05; }
    bool operator==(const OkunurlukOlcutu&) const = default;
};

// For each of destination, recipient name and phone, pieces and office, in this order: the
// smallest cap height among the scene's texts of that field; a field with no text is left out.
std::vector<OkunurlukOlcutu> geceOkunurlugunuOlc(const EtiketSahnesi& sahne);

// True when the lowest edge of every item lies at least 1 mm above the label's bottom edge. A
// position that is not a number never fits.
bool sigiyorMu(const EtiketSahnesi& sahne);

// "104 × 101.6 mm": the width without decimals, the height with one.
QString etiketBoyutuMetni(const Ayarlar& ayarlar);

} // namespace nuvelo
