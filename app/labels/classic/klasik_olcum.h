// What every label layout shares: the tracking code and its Code 128 module count, the piece
// counter, and the text measuring and size-fitting searches, all lengths in points.
#pragma once

#include "core/birimler.h"
#include "core/gonderi.h"
#include "core/yazi_tipi_katalogu.h"
#include "printkit/belge_yapi_taslari.h"

#include <QString>

#include <optional>

namespace nuvelo {

// Points per millimetre; the classic layouts compute in points and place in mm.
inline constexpr double mmBasinaPunto = ptMm;
// One printer dot at 203 dpi: the unit that barcode modules are a whole multiple of.
inline constexpr double modulBirimiMm = noktadanMm(1, 203.0);
// Returned by satirSayisi when one word alone is wider than the line.
inline constexpr int sigmayanSatirSayisi = 1 << 20;

// "TR " and the id (0 without one) padded to 12 digits, in groups of 4 from the left.
QString takipNumarasi(const Gonderi& gonderi);
// The tracking code without blanks, the data of the label barcode.
QString barkodVerisi(const Gonderi& gonderi);

// Modules of the Code 128 symbol of the text: total width over the narrowest black bar; 0 when
// the text cannot be encoded.
int modulSayisi(const QString& veri);
// Multiple of the module unit (4, 3, else 2) at which the symbol and 20 modules of quiet room
// fit the width.
int modulKati(int modul, double genislikMm);

// "2/5" for a label of a series of at least two, otherwise the shipment's pieces (at least 1).
QString sayacMetni(const Gonderi& gonderi, std::optional<int> sira = std::nullopt,
                   std::optional<int> toplam = std::nullopt);

// Width of the text with letter spacing after every character.
double aralikliGenislik(const YaziTipiKatalogu& katalog, YaziTipi tip, const QString& metin, double punto,
                        double harfAraligi = 0);

// Lines the text takes when wrapped at blanks into `genislikPt` at `punto`; every "\n" starts a
// line. sigmayanSatirSayisi when one word does not fit a line on its own.
int satirSayisi(const YaziTipiKatalogu& katalog, YaziTipi tip, const QString& metin, double genislikPt,
                double punto);

// Largest size, in 0.5 pt steps down from `baslangicPt`, at which the text fits one line of
// `genislikPt` (measured in the `siyah` weight); may end up to 0.5 below `enKucukPt`.
double tekSatiraSigdir(const YaziTipiKatalogu& katalog, const QString& metin, double genislikPt,
                       double harfAraligi, double baslangicPt, double enKucukPt);

// Largest size, in 0.5 pt steps down from `baslangicPt`, at which the wrapped text fits the
// height; `enKucukPt` when none above it does.
double yuksekligeSigdir(const YaziTipiKatalogu& katalog, YaziTipi tip, const QString& metin,
                        double genislikPt, double yukseklikPt, double baslangicPt, double enKucukPt = 6);

} // namespace nuvelo
