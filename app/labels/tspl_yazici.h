// TSPL jobs (CR LF line ends): raster labels as BITMAP commands and command labels with native
// BARCODE "128".
#pragma once

#include "labels/komut_dili.h"

#include <qcoro/qcorotask.h>

namespace nuvelo {

QByteArray tsplResimIsi(const std::vector<EtiketResmi>& resimler, int dpi, int hiz, int koyuluk,
                        double genislikMm, double yukseklikMm);

QByteArray tsplBitmapYaz(const BitmapParcasi& parca);
QByteArray tsplBarkodYaz(const BarkodYerlesimi& yer, const QString& veri);

// Command job; the size is given once, so every label must have the first one's size.
QByteArray tsplProgramiOlustur(const std::vector<EtiketSahnesi>& sahneler, int dpi, int hiz, int koyuluk,
                               const BitmapUretici& bitmapUret = etiketBitmapiOlustur);
// The same with the scene bitmaps (text drawing) on a worker thread.
QCoro::Task<QByteArray> tsplProgramiYaz(std::vector<EtiketSahnesi> sahneler, int dpi, int hiz, int koyuluk);

} // namespace nuvelo
