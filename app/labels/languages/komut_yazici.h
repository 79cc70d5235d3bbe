// One printer command language as the command-job loop sees it, and that loop: every language
// writes a job as an optional job header, then per label a label header, the scene's bitmap, its
// native barcodes and a label end. A new language implements `KomutYazici` and is added to
// `komutYazicisi`.
#pragma once

#include "labels/languages/komut_dili.h"

#include <qcoro/qcorotask.h>

namespace nuvelo {

class KomutYazici
{
public:
    virtual ~KomutYazici() = default;
    // What stands once before the labels. Languages that give the size once per job check here
    // that every label shares it.
    virtual void isBasiYaz(QByteArray& is, const std::vector<EtiketSahnesi>& sahneler, int dpi, int hiz,
                           int koyuluk) const = 0;
    virtual void etiketBasiYaz(QByteArray& is, const EtiketSahnesi& sahne, int dpi, int hiz,
                               int koyuluk) const = 0;
    virtual QByteArray bitmapYaz(const BitmapParcasi& parca) const = 0;
    virtual QByteArray barkodYaz(const BarkodYerlesimi& yer, const QString& veri) const = 0;
    virtual QByteArray etiketSonu() const = 0;
};

// The writer of a command language; throws GecersizArgumanHatasi for the driver road, which
// writes no commands.
const KomutYazici& komutYazicisi(YaziciDili dil);

// Command job of the scenes in one language.
QByteArray komutProgramiOlustur(const KomutYazici& yazici, const std::vector<EtiketSahnesi>& sahneler,
                                int dpi, int hiz, int koyuluk,
                                const BitmapUretici& bitmapUret = etiketBitmapiOlustur);
// The same with the scene bitmaps (text drawing) on a worker thread.
QCoro::Task<QByteArray> komutProgramiYaz(YaziciDili dil, std::vector<EtiketSahnesi> sahneler, int dpi,
                                         int hiz, int koyuluk);

} // namespace nuvelo
