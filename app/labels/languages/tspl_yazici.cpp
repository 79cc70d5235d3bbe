// TSPL jobs, CR LF line ends; bitmap rows inverted (a set bit is white).
#include "labels/languages/tspl_yazici.h"

namespace nuvelo {
namespace {

using S = QByteArray;

// SIZE and GAP are given in millimetres, so no dpi is needed here. A 101.6 × 150 label gives "SIZE
// 101.6 mm,150 mm"; darkness 50 gives DENSITY 8 and speed index 1 gives SPEED 4.
void baslikYaz(QByteArray& is, double genislikMm, double yukseklikMm, int hiz, int koyuluk)
{
    is += "SIZE " + komut::mmYaz(genislikMm) + " mm," + komut::mmYaz(yukseklikMm) + " mm\r\nGAP " +
          komut::mmYaz(etiketBoslukMm) + " mm,0 mm\r\nDIRECTION 0\r\nDENSITY " +
          S::number(koyulukKodu(koyuluk, 15)) + "\r\nSPEED " + S::number(hizKodu(hiz)) +
          "\r\nSET TEAR ON\r\n";
}

// Mode 0 before the data: overwrite.
QByteArray bitmapKomutu(int x, int y, int satirBayti, int yukseklik, const QByteArray& tersBitler)
{
    // The raw bytes may themselves contain CR or LF, so the printer finds the end of the data by
    // counting satirBayti × yukseklik bytes; the two numbers must match the array.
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
        // The header needs no dots, so each image is converted in turn and only one converted
        // bitmap is held at a time. A size that comes to no dots throws here, and the header
        // already built is discarded.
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
    // The same module serves as narrow and wide width. Unlike in EPL, the height stands before the
    // widths and directly after the type: module 2 at 149,20 with height 80 gives BARCODE
    // 149,20,"128",80,0,0,2,2 and then the quoted data, which must already be checked.
    const S m = S::number(yer.modul);
    return "BARCODE " + S::number(yer.x) + "," + S::number(yer.y) + ",\"128\"," + S::number(yer.yukseklik) +
           ",0,0," + m + "," + m + ",\"" + veri.toLatin1() + "\"\r\n";
}

void TsplYazici::isBasiYaz(QByteArray& is, const std::vector<EtiketSahnesi>& sahneler, int, int hiz,
                           int koyuluk) const
{
    // SIZE is written once from the first scene, so a differing label has to be refused before the
    // header is built.
    ayniBoyutDenetle(sahneler);
    baslikYaz(is, sahneler.front().genislikMm(), sahneler.front().yukseklikMm(), hiz, koyuluk);
}

// Clears the image buffer so that nothing of the previous label is printed again; size, density
// and speed stay as the job header set them.
void TsplYazici::etiketBasiYaz(QByteArray& is, const EtiketSahnesi&, int, int, int) const
{
    is += "CLS\r\n";
}

QByteArray TsplYazici::etiketSonu() const
{
    return "PRINT 1,1\r\n";
}

QByteArray TsplYazici::bitmapYaz(const BitmapParcasi& parca) const
{
    return tsplBitmapYaz(parca);
}

QByteArray TsplYazici::barkodYaz(const BarkodYerlesimi& yer, const QString& veri) const
{
    return tsplBarkodYaz(yer, veri);
}

} // namespace nuvelo
