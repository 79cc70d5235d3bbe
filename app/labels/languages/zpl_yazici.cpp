// ZPL jobs, LF line ends. The darkness command stands before every ^XA, so each label sets it.
#include "labels/languages/zpl_yazici.h"

namespace nuvelo {
namespace {

using S = QByteArray;

// Size, darkness and speed are repeated for each label, so labels of different sizes may share a
// job. Darkness 50 gives (30 × 50 + 50) / 100 = 15, hence ~SD15.
void etiketBasiYaz_(QByteArray& is, int genislik, int yukseklik, int hiz, int koyuluk)
{
    is += "~SD" + S::number(koyulukKodu(koyuluk, 30)) + "\n^XA\n^PW" + S::number(genislik) + "\n^LL" +
          S::number(yukseklik) + "\n^LH0,0\n^PR" + S::number(hizKodu(hiz)) + "\n";
}

// ^GFA with the byte count as both the total and the field size, uncompressed hexadecimal.
QByteArray grafikAlani(int x, int y, int satirBayti, QByteArrayView bitler)
{
    // The count is of bitmap bytes, not of the hexadecimal digits, which are twice as many.
    const S n = S::number(bitler.size());
    return "^FO" + S::number(x) + "," + S::number(y) + "^GFA," + n + "," + n + "," + S::number(satirBayti) +
           "," + onaltiliYaz(bitler) + "^FS\n";
}

} // namespace

QByteArray zplResimIsi(const std::vector<EtiketResmi>& resimler, int hiz, int koyuluk)
{
    QByteArray is;
    for (const EtiketResmi& resim : resimler) {
        // The image's own pixels are taken as dots, with no cropping or extension to a label size.
        const int w = resim.genislik();
        const int h = resim.yukseklik();
        if (w <= 0 || h <= 0)
            throw GecersizArgumanHatasi("Etiket boyutu geçersiz.");
        // The rows are not inverted as they are for EPL and TSPL, since a set bit prints black in
        // ZPL. An image 609 dots wide has (609 + 7) / 8 = 77 bytes per row.
        etiketBasiYaz_(is, w, h, hiz, koyuluk);
        is += grafikAlani(0, 0, (w + 7) / 8, resim.bitlereCevir(128));
        is += "^XZ\n";
    }
    return is;
}

QByteArray zplBitmapYaz(const BitmapParcasi& parca)
{
    return grafikAlani(parca.konum().x, parca.konum().y, parca.satirBayti(), parca.bitler());
}

QByteArray zplBarkodYaz(const BarkodYerlesimi& yer, const QString& veri)
{
    // The data follows ^FD without escaping; a caret or tilde in it would start a command, and
    // barkodVerisiDenetle keeps both out.
    const S h = S::number(yer.yukseklik);
    return "^BY" + S::number(yer.modul) + ",3," + h + "^FO" + S::number(yer.x) + "," + S::number(yer.y) +
           "^BCN," + h + ",N,N,N,A^FD" + veri.toLatin1() + "^FS\n";
}

// Empty because etiketBasiYaz writes all settings per label; for the same reason no common size is
// demanded.
void ZplYazici::isBasiYaz(QByteArray&, const std::vector<EtiketSahnesi>&, int, int, int) const {}

void ZplYazici::etiketBasiYaz(QByteArray& is, const EtiketSahnesi& sahne, int dpi, int hiz, int koyuluk) const
{
    etiketBasiYaz_(is, nokta(dpi, sahne.genislikMm()), nokta(dpi, sahne.yukseklikMm()), hiz, koyuluk);
}

QByteArray ZplYazici::etiketSonu() const
{
    // Closes the ^XA opened by etiketBasiYaz_, so the two must stay paired for each label.
    return "^XZ\n";
}

QByteArray ZplYazici::bitmapYaz(const BitmapParcasi& parca) const
{
    return zplBitmapYaz(parca);
}

QByteArray ZplYazici::barkodYaz(const BarkodYerlesimi& yer, const QString& veri) const
{
    return zplBarkodYaz(yer, veri);
}

} // namespace nuvelo
