// What the ZPL, TSPL and EPL job writers share: the value codes, number and bitmap formats, the
// checks of a job and the placement of native Code 128 barcodes.
#pragma once

#include "labels/printer/yazici_kumeleri.h"
#include "labels/scene/etiket_bitmapi.h"
#include "labels/scene/etiket_resmi.h"
#include "labels/scene/etiket_sahnesi.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>
#include <vector>

namespace nuvelo {

// The label gap that EPL and TSPL printers are told to expect between labels.
inline constexpr double etiketBoslukMm = 3.0;

// Whole number nearest to a × k / 100 for k in 0..100, halves away from zero.
int yuzdeYakin(int enFazla, int koyuluk);
// Speed index (yavas 0, normal 1, hizli 2; clamped): ZPL ^PR and TSPL SPEED 2/4/6, EPL S1/S3/S4.
int hizKodu(int hiz);
int eplHizKodu(int hiz);
// Darkness 0..100 (clamped) on a printer scale 0..enFazla: 15 for EPL D and TSPL DENSITY, 30 for ZPL ~SD.
int koyulukKodu(int koyuluk, int enFazla);
// Millimetres for TSPL: one decimal digit, a trailing ".0" dropped (100, 101.6, 57.5, 3). Kept apart
// from the millimetre text of the screens, which uses a decimal comma.
namespace komut {
QByteArray mmYaz(double mm);
}
// Upper-case hexadecimal, two digits per byte, nothing between them.
QByteArray onaltiliYaz(QByteArrayView baytlar);
// Every byte XOR 0xFF: for EPL GW and TSPL BITMAP a set bit is white.
QByteArray tersCevir(QByteArrayView bitler);

// The label's rows for EPL and TSPL raster jobs: cropped or extended to the label in dots, packed
// at threshold 128 and inverted.
struct TersSatirlar
{
    int genislik = 0;
    int yukseklik = 0;
    int satirBayti = 0;
    QByteArray baytlar;
};
TersSatirlar ters1BitSatirlari(const EtiketResmi& resim, int dpi, double genislikMm, double yukseklikMm);

// Command jobs: at least one scene, a positive dpi, every scene with a size.
void isDenetle(const std::vector<EtiketSahnesi>& sahneler, int dpi);
// EPL and TSPL give the size once per job, so all labels of such a job must share it.
void ayniBoyutDenetle(const std::vector<EtiketSahnesi>& sahneler);
// Barcode data goes into the printer command as it is: only letters, digits, blank and hyphen,
// so that no data can end the command or start another one.
void barkodVerisiDenetle(const QString& veri);

// Dots of one module: the item's module width, held within 2..10 dots.
int modulNokta(int dpi, double modulMm);
// Modules of the Code 128 symbol of the data (start, data, check and stop; no quiet zone).
int barkodModulSayisi(const QString& veri);

// Where the printer draws a barcode item: centred on its cell at the printer's own module width,
// moved left to end at the label's right edge when it would pass it, never left of dot 0.
struct BarkodYerlesimi
{
    int x = 0;
    int y = 0;
    int yukseklik = 0;
    int modul = 0;

    static BarkodYerlesimi hesapla(const SahneBarkodu& barkod, int dpi, int etiketGenisligiNokta);
    bool operator==(const BarkodYerlesimi&) const = default;
};

// The barcode items of a scene in scene order, with their data checked; items that cover no
// area draw nothing anywhere and are left out.
std::vector<SahneBarkodu> sahneBarkodlari(const EtiketSahnesi& sahne);

// Raster job: every label one 1-bit image of the whole label.
QByteArray resimliHamIsOlustur(YaziciDili dil, const std::vector<EtiketResmi>& resimler, int dpi, int hiz,
                               int koyuluk, double genislikMm, double yukseklikMm);

// The bitmap part of a scene (everything but the barcodes) at a dpi, none when nothing is black.
using BitmapUretici = std::function<std::optional<BitmapParcasi>(const EtiketSahnesi&, int dpi)>;

} // namespace nuvelo
