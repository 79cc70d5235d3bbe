// TSPL jobs, CR LF line ends; bitmap rows inverted (a set bit is white).
#include "labels/tspl_yazici.h"

#include "labels/isci_gorevi.h"

namespace nuvelo {
namespace {

using S = QByteArray;

// Written once at the head of a job; the settings stay in force for the labels that follow.
// DENSITY is a scale up to 15 in TSPL, hence the limit passed to koyulukKodu.
void baslikYaz(QByteArray& is, double genislikMm, double yukseklikMm, int hiz, int koyuluk)
{
    is += "SIZE " + komut::mmYaz(genislikMm) + " mm," + komut::mmYaz(yukseklikMm) + " mm\r\nGAP " + komut::mmYaz(etiketBoslukMm) +
          " mm,0 mm\r\nDIRECTION 0\r\nDENSITY " + S::number(koyulukKodu(koyuluk, 15)) + "\r\nSPEED " +
          S::number(hizKodu(hiz)) + "\r\nSET TEAR ON\r\n";
}

// Mode 0 before the data: overwrite.
QByteArray bitmapKomutu(int x, int y, int satirBayti, int yukseklik, const QByteArray& tersBitler)
{
    // The width is given in bytes and the height in dots. The rows follow as raw binary, and the
    // printer takes satirBayti × yukseklik bytes, so these two must match the data exactly.
    return "BITMAP " + S::number(x) + "," + S::number(y) + "," + S::number(satirBayti) + "," +
           S::number(yukseklik) + ",0," + tersBitler + "\r\n";
}

} // namespace

QByteArray tsplResimIsi(const std::vector<EtiketResmi>& resimler, int dpi, int hiz, int koyuluk,
                        double genislikMm, double yukseklikMm)
{
    QByteArray is;
    baslikYaz(is, genislikMm, yukseklikMm, hiz, koyuluk);
    for (const EtiketResmi& resim : resimler) {
        // Each raster is converted for the job's size, because SIZE is sent once for all of them.
        // CLS empties the printer's image buffer, which would otherwise still hold the label
        // before.
        const TersSatirlar s = ters1BitSatirlari(resim, dpi, genislikMm, yukseklikMm);
        is += "CLS\r\n" + bitmapKomutu(0, 0, s.satirBayti, s.yukseklik, s.baytlar) + "PRINT 1,1\r\n";
    }
    return is;
}

QByteArray tsplBitmapYaz(const BitmapParcasi& parca)
{
    return bitmapKomutu(parca.konum().x, parca.konum().y, parca.satirBayti(), parca.konum().yukseklik,
                        parca.tersBitler());
}

QByteArray tsplBarkodYaz(const BarkodYerlesimi& yer, const QString& veri)
{
    // The module serves as both the narrow and the wide width. At x 16, y 40, height 80 and module
    // 2 the command starts BARCODE 16,40,"128",80,0,0,2,2 with no readable text and no rotation.
    const S m = S::number(yer.modul);
    return "BARCODE " + S::number(yer.x) + "," + S::number(yer.y) + ",\"128\"," + S::number(yer.yukseklik) +
           ",0,0," + m + "," + m + ",\"" + veri.toLatin1() + "\"\r\n";
}

QByteArray tsplProgramiOlustur(const std::vector<EtiketSahnesi>& sahneler, int dpi, int hiz, int koyuluk,
                               const BitmapUretici& bitmapUret)
{
    // Both checks stand before front(), which is undefined on an empty vector. With equal sizes, w
    // from the first scene holds for every barcode below.
    isDenetle(sahneler, dpi);
    ayniBoyutDenetle(sahneler);
    const EtiketSahnesi& ilk = sahneler.front();
    const int w = nokta(dpi, ilk.genislikMm());
    QByteArray is;
    baslikYaz(is, ilk.genislikMm(), ilk.yukseklikMm(), hiz, koyuluk);
    for (const EtiketSahnesi& sahne : sahneler) {
        is += "CLS\r\n";
        // The bitmap goes first because it overwrites its area; sent after the barcodes it could
        // wipe out bars. A scene without a bitmap gets its barcodes alone.
        if (const auto parca = bitmapUret(sahne, dpi))
            is += tsplBitmapYaz(*parca);
        for (const SahneBarkodu& barkod : sahneBarkodlari(sahne))
            is += tsplBarkodYaz(BarkodYerlesimi::hesapla(barkod, dpi, w), barkod.veri);
        is += "PRINT 1,1\r\n";
    }
    return is;
}

QCoro::Task<QByteArray> tsplProgramiYaz(std::vector<EtiketSahnesi> sahneler, int dpi, int hiz, int koyuluk)
{
    // The scenes are moved into the closure, so the worker does not depend on the caller's vector.
    return isciyeYaptir([sahneler = std::move(sahneler), dpi, hiz, koyuluk] {
        return tsplProgramiOlustur(sahneler, dpi, hiz, koyuluk);
    });
}

} // namespace nuvelo
