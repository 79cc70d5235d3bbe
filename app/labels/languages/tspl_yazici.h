// TSPL jobs (CR LF line ends): raster labels as BITMAP commands and command labels with native
// BARCODE "128".
#pragma once

#include "labels/languages/komut_yazici.h"

namespace nuvelo {

QByteArray tsplResimIsi(const std::vector<EtiketResmi>& resimler, int dpi, int hiz, int koyuluk,
                        double genislikMm, double yukseklikMm);

QByteArray tsplBitmapYaz(const BitmapParcasi& parca);
QByteArray tsplBarkodYaz(const BarkodYerlesimi& yer, const QString& veri);

// Command jobs in this language (see komutProgramiOlustur).
class TsplYazici final : public KomutYazici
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
