// ZPL jobs, LF line ends. The darkness command stands before every ^XA, so each label sets it.
#include "labels/zpl_yazici.h"

#include "labels/isci_gorevi.h"

namespace nuvelo {
namespace {

using S = QByteArray;

// Opens a label and leaves its ^XA block open; the caller must close it with ^XZ. Width and height
// are in dots, and ~SD is a scale up to 30, unlike the 15 of TSPL.
void etiketBasiYaz(QByteArray& is, int genislik, int yukseklik, int hiz, int koyuluk)
{
    is += "~SD" + S::number(koyulukKodu(koyuluk, 30)) + "\n^XA\n^PW" + S::number(genislik) + "\n^LL" +
          S::number(yukseklik) + "\n^LH0,0\n^PR" + S::number(hizKodu(hiz)) + "\n";
}

// ^GFA with the byte count as both the total and the field size, uncompressed hexadecimal.
QByteArray grafikAlani(int x, int y, int satirBayti, QByteArrayView bitler)
{
    // The counts are of image bytes, not of hexadecimal digits: two rows of 3 bytes give 6,
    // followed by 12 digits.
    const S n = S::number(bitler.size());
    return "^FO" + S::number(x) + "," + S::number(y) + "^GFA," + n + "," + n + "," + S::number(satirBayti) +
           "," + onaltiliYaz(bitler) + "^FS\n";
}

} // namespace

QByteArray zplResimIsi(const std::vector<EtiketResmi>& resimler, int hiz, int koyuluk)
{
    QByteArray is;
    for (const EtiketResmi& resim : resimler) {
        const int w = resim.genislik();
        const int h = resim.yukseklik();
        // An empty raster throws and the whole job is dropped, including the labels already built.
        if (w <= 0 || h <= 0)
            throw GecersizArgumanHatasi("Etiket boyutu geçersiz.");
        // Rows take whole bytes: a width of 812 dots gives (812 + 7) / 8 = 102 bytes, and 800
        // gives 100.
        etiketBasiYaz(is, w, h, hiz, koyuluk);
        is += grafikAlani(0, 0, (w + 7) / 8, resim.bitlereCevir(128));
        is += "^XZ\n";
    }
    return is;
}

QByteArray zplBitmapYaz(const BitmapParcasi& parca)
{
    // Uses the bits as they are, since a set bit prints black in ZPL; the TSPL writer takes the
    // inverted ones.
    return grafikAlani(parca.konum().x, parca.konum().y, parca.satirBayti(), parca.bitler());
}

QByteArray zplBarkodYaz(const BarkodYerlesimi& yer, const QString& veri)
{
    // The height goes into both ^BY and ^BC. The ratio 3 has no effect on Code 128, whose widths
    // are fixed multiples of the module. The three N switch off the readable text and the extra
    // check digit, and A lets the printer choose the code subsets.
    const S h = S::number(yer.yukseklik);
    return "^BY" + S::number(yer.modul) + ",3," + h + "^FO" + S::number(yer.x) + "," + S::number(yer.y) +
           "^BCN," + h + ",N,N,N,A^FD" + veri.toLatin1() + "^FS\n";
}

QByteArray zplProgramiOlustur(const std::vector<EtiketSahnesi>& sahneler, int dpi, int hiz, int koyuluk,
                              const BitmapUretici& bitmapUret)
{
    isDenetle(sahneler, dpi);
    QByteArray is;
    for (const EtiketSahnesi& sahne : sahneler) {
        // Computed per scene, because labels of one job may differ in width and the barcode
        // placement depends on it.
        const int w = nokta(dpi, sahne.genislikMm());
        etiketBasiYaz(is, w, nokta(dpi, sahne.yukseklikMm()), hiz, koyuluk);
        if (const auto parca = bitmapUret(sahne, dpi))
            is += zplBitmapYaz(*parca);
        for (const SahneBarkodu& barkod : sahneBarkodlari(sahne))
            is += zplBarkodYaz(BarkodYerlesimi::hesapla(barkod, dpi, w), barkod.veri);
        is += "^XZ\n";
    }
    return is;
}

QCoro::Task<QByteArray> zplProgramiYaz(std::vector<EtiketSahnesi> sahneler, int dpi, int hiz, int koyuluk)
{
    // The closure owns the scenes, so they live until the worker has finished with them.
    return isciyeYaptir([sahneler = std::move(sahneler), dpi, hiz, koyuluk] {
        return zplProgramiOlustur(sahneler, dpi, hiz, koyuluk);
    });
}

} // namespace nuvelo
