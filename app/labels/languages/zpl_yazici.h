// ZPL jobs: raster labels as ^GFA images and command labels with native ^BC barcodes.
#pragma once

#include "labels/languages/komut_yazici.h"

namespace nuvelo {

// One self-contained ^XA … ^XZ block per raster, each at the raster's own size.
QByteArray zplResimIsi(const std::vector<EtiketResmi>& resimler, int hiz, int koyuluk);

QByteArray zplBitmapYaz(const BitmapParcasi& parca);
QByteArray zplBarkodYaz(const BarkodYerlesimi& yer, const QString& veri);

// Command jobs in this language (see komutProgramiOlustur).
class ZplYazici final : public KomutYazici
{
public:
    void isBasiYaz(QByteArray& is, const std::vector<EtiketSahnesi>& sahneler, int dpi, int hiz,
                   int koyuluk) const override;
    void etiketBasiYaz(QByteArray& is, const EtiketSahnesi& sahne, int dpi, int hiz,
                       int koyuluk) const override;
    QByteArray bitmapYaz(const BitmapParcasi& parca) const override;
    QByteArray barkodYaz(const BarkodYerlesimi& yer, const QString& veri) const override;
    QByteArray etiketSonu() const override;
};

} // namespace nuvelo
