// The delivery receipt: its drawing context, the registry of its ten template drawings and the
// building of the A5 landscape PDF with one identical page per copy.
#pragma once

#include "core/gonderi.h"
#include "documents/sablon_baglami.h"
#include "documents/yerlesim_sayfa.h"

#include <functional>
#include <map>

namespace nuvelo {

struct FisBelgesi : BelgeBaglami<FisRol>
{
    Gonderi gonderi;
};

using FisCizimi = std::function<OgeP(const FisBelgesi&)>;

// Template id → drawing, exactly the ids of fisSablonlari().
const std::map<QString, FisCizimi>& fisSablonCizimleri();
// The page content of the drawing under the id; the klasik drawing for an unknown id.
OgeP fisSablonCizimiBul(const FisBelgesi& baglam, const QString& sablon);

// The receipt's pages never exceed what the settings accept as receipt copies.
inline constexpr int enFazlaFisKopyasi = 10;
inline constexpr double fisKenarBoslugu = 16;
inline constexpr double fisFiligranPuntosu = 96;

// The receipt in the design's template: max(kopya, 1) identical pages, at most
// enFazlaFisKopyasi, "DENEME" over each page of a test shipment. Not yet written as PDF bytes.
YerlesikBelge fisPdfOlustur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                            const SubeKimligi& kimlik, const BelgeTasarimi& tasarim, int kopya = 1);

} // namespace nuvelo
