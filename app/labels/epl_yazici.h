// EPL jobs: raster labels as GW graphics and command labels with native B barcodes.
#pragma once

#include "labels/komut_dili.h"

#include <qcoro/qcorotask.h>

namespace nuvelo {

QByteArray eplResimIsi(const std::vector<EtiketResmi>& resimler, int dpi, int hiz, int koyuluk,
                       double genislikMm, double yukseklikMm);

QByteArray eplBitmapYaz(const BitmapParcasi& parca);
QByteArray eplBarkodYaz(const BarkodYerlesimi& yer, const QString& veri);

// Command job; the size is given once, so every label must have the first one's size.
QByteArray eplProgramiOlustur(const std::vector<EtiketSahnesi>& sahneler, int dpi, int hiz, int koyuluk,
                              const BitmapUretici& bitmapUret = etiketBitmapiOlustur);
// The same with the scene bitmaps (text drawing) on a worker thread.
QCoro::Task<QByteArray> eplProgramiYaz(std::vector<EtiketSahnesi> sahneler, int dpi, int hiz, int koyuluk);

} // namespace nuvelo
