// The delivery receipt: its drawing context, its template rows and the
// building of the A5 landscape PDF with one identical page per copy.
#pragma once

#include "core/gonderi.h"
#include "documents/sablon_baglami.h"
#include "documents/yerlesim_sayfa.h"

#include <functional>
#include <vector>

namespace nuvelo {

struct FisBelgesi : BelgeBaglami<FisRol>
{
    Gonderi gonderi;
};

using FisCizimi = std::function<OgeP(const FisBelgesi&)>;

// A receipt template as one row: what the editor shows of it and the drawing that prints it.
struct FisSablonKaydi
{
    FisSablonu tanim;
    FisCizimi cizim;
};

// The ten receipt templates in the editor's order (documents/sablon_tablolari.cpp).
const std::vector<FisSablonKaydi>& fisSablonKayitlari();
// The row under the id; the first one (klasik) for an id no row has.
const FisSablonKaydi& fisSablonKaydiBul(const QString& kimlik);

// The receipt's pages never exceed what the settings accept as receipt copies.
inline constexpr int enFazlaFisKopyasi = 10;
inline constexpr double fisKenarBoslugu = 16;
inline constexpr double fisFiligranPuntosu = 96;

// The receipt in the design's template: max(kopya, 1) identical pages, at most
// enFazlaFisKopyasi, "DENEME" over each page of a test shipment. Not yet written as PDF bytes.
YerlesikBelge fisPdfOlustur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                            const SubeKimligi& kimlik, const BelgeTasarimi& tasarim, int kopya = 1);

} // namespace nuvelo
