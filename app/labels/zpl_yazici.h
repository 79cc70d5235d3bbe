// ZPL jobs: raster labels as ^GFA images and command labels with native ^BC barcodes.
#pragma once

#include "labels/komut_dili.h"

#include <qcoro/qcorotask.h>

namespace nuvelo {

// One self-contained ^XA … ^XZ block per raster, each at the raster's own size.
QByteArray zplResimIsi(const std::vector<EtiketResmi>& resimler, int hiz, int koyuluk);

QByteArray zplBitmapYaz(const BitmapParcasi& parca);
QByteArray zplBarkodYaz(const BarkodYerlesimi& yer, const QString& veri);

// Command job; every label carries its own size, so sizes may differ within a job. The job is
// plain ASCII, one byte per character.
QByteArray zplProgramiOlustur(const std::vector<EtiketSahnesi>& sahneler, int dpi, int hiz, int koyuluk,
                              const BitmapUretici& bitmapUret = etiketBitmapiOlustur);
// The same with the scene bitmaps (text drawing) on a worker thread.
QCoro::Task<QByteArray> zplProgramiYaz(std::vector<EtiketSahnesi> sahneler, int dpi, int hiz, int koyuluk);

} // namespace nuvelo
