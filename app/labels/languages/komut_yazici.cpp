/*
 * Selects the writer for a printer language and runs the loop that turns scenes into one job. The
 * loop checks the scenes, lets the writer open the job, and then appends each label's header,
 * bitmap, barcodes and end in that order. The task version looks up the writer first and hands the
 * same loop to a worker.
 */
#include "labels/languages/komut_yazici.h"

#include "core/isci_gorevi.h"
#include "labels/languages/epl_yazici.h"
#include "labels/languages/tspl_yazici.h"
#include "labels/languages/zpl_yazici.h"

namespace nuvelo {

const KomutYazici& komutYazicisi(YaziciDili dil)
{
    // The writers hold no data and live until the program ends, so one object of each can serve
    // several jobs and threads by reference.
    static const ZplYazici zpl;
    static const TsplYazici tspl;
    static const EplYazici epl;
    switch (dil) {
    case YaziciDili::zpl:
        return zpl;
    case YaziciDili::tspl:
        return tspl;
    case YaziciDili::epl:
        return epl;
    case YaziciDili::surucu:
        break;
    }
    throw GecersizArgumanHatasi("Sürücü dili komutlu iş üretmez.");
}

QByteArray komutProgramiOlustur(const KomutYazici& yazici, const std::vector<EtiketSahnesi>& sahneler,
                                int dpi, int hiz, int koyuluk, const BitmapUretici& bitmapUret)
{
    isDenetle(sahneler, dpi);
    QByteArray is;
    yazici.isBasiYaz(is, sahneler, dpi, hiz, koyuluk);
    for (const EtiketSahnesi& sahne : sahneler) {
        // The label width in dots lets hesapla pull a barcode back from the right edge.
        const int genislik = nokta(dpi, sahne.genislikMm());
        yazici.etiketBasiYaz(is, sahne, dpi, hiz, koyuluk);
        if (const auto parca = bitmapUret(sahne, dpi))
            is += yazici.bitmapYaz(*parca);
        for (const SahneBarkodu& barkod : sahneBarkodlari(sahne))
            is += yazici.barkodYaz(BarkodYerlesimi::hesapla(barkod, dpi, genislik), barkod.veri);
        is += yazici.etiketSonu();
    }
    return is;
}

QCoro::Task<QByteArray> komutProgramiYaz(YaziciDili dil, std::vector<EtiketSahnesi> sahneler, int dpi,
                                         int hiz, int koyuluk)
{
    // The lookup runs in the caller, so the driver language throws here, before any work is handed
    // over. The scenes are moved into the lambda so that the worker owns them.
    const KomutYazici& yazici = komutYazicisi(dil);
    return isciyeYaptir([&yazici, sahneler = std::move(sahneler), dpi, hiz, koyuluk] {
        return komutProgramiOlustur(yazici, sahneler, dpi, hiz, koyuluk);
    });
}

} // namespace nuvelo
