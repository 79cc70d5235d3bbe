// EPL jobs: raster labels as GW graphics and command labels with native B barcodes.
#pragma once

#include "labels/languages/komut_yazici.h"

namespace nuvelo {

QByteArray eplResimIsi(const std::vector<EtiketResmi>& resimler, int dpi, int hiz, int koyuluk,
                       double genislikMm, double yukseklikMm);

QByteArray eplBitmapYaz(const BitmapParcasi& parca);
QByteArray eplBarkodYaz(const BarkodYerlesimi& yer, const QString& veri);

// Command jobs in this language (see komutProgramiOlustur).
class EplYazici final : public KomutYazici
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
