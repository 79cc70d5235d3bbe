// EPL jobs, LF line ends, beginning with an empty line; bitmap rows inverted (a set bit is white).
#include "labels/languages/epl_yazici.h"

namespace nuvelo {
namespace {

using S = QByteArray;

// The width and height arrive in dots, while the gap is converted here from etiketBoslukMm, which
// is the one use of dpi. For darkness 50 the D value is (15 × 50 + 50) / 100 = 8, and speed index
// 1 gives S3.
void baslikYaz(QByteArray& is, int dpi, int genislik, int yukseklik, int hiz, int koyuluk)
{
    is += "\nq" + S::number(genislik) + "\nQ" + S::number(yukseklik) + "," +
          S::number(nokta(dpi, etiketBoslukMm)) + "\nD" + S::number(koyulukKodu(koyuluk, 15)) + "\nS" +
          S::number(eplHizKodu(hiz)) + "\n";
}

// The bitmap follows the comma as raw bytes with no terminator, so tersBitler must hold exactly
// satirBayti × yukseklik bytes or the printer misreads what comes next.
QByteArray grafikKomutu(int x, int y, int satirBayti, int yukseklik, const QByteArray& tersBitler)
{
    return "GW" + S::number(x) + "," + S::number(y) + "," + S::number(satirBayti) + "," +
           S::number(yukseklik) + "," + tersBitler + "\n";
}

} // namespace

QByteArray eplResimIsi(const std::vector<EtiketResmi>& resimler, int dpi, int hiz, int koyuluk,
                       double genislikMm, double yukseklikMm)
{
    // The images are converted before the header is written because the header needs their size in
    // dots. One dpi and one millimetre size serve every image, so the first result stands for all
    // of them. The list must not be empty, which resimliHamIsOlustur checks.
    std::vector<TersSatirlar> satirlar;
    satirlar.reserve(resimler.size());
    for (const EtiketResmi& resim : resimler)
        satirlar.push_back(ters1BitSatirlari(resim, dpi, genislikMm, yukseklikMm));
    QByteArray is;
    baslikYaz(is, dpi, satirlar.front().genislik, satirlar.front().yukseklik, hiz, koyuluk);
    for (const TersSatirlar& s : satirlar)
        is += "N\n" + grafikKomutu(0, 0, s.satirBayti, s.yukseklik, s.baytlar) + "P1\n";
    return is;
}

QByteArray eplBitmapYaz(const BitmapParcasi& parca)
{
    return grafikKomutu(parca.konum().x, parca.konum().y, parca.satirBayti(), parca.konum().yukseklik,
                        parca.tersBitler());
}

// Rotation 0, type 1 (Code 128, automatic code sets), narrow = wide = one module, no readable line.
QByteArray eplBarkodYaz(const BarkodYerlesimi& yer, const QString& veri)
{
    // The data stands unescaped between quotes, so it must have passed barkodVerisiDenetle, as
    // sahneBarkodlari ensures. Module 2 at 149,20 with height 80 and data AB-1 gives
    // B149,20,0,1,2,2,80,N,"AB-1".
    const S m = S::number(yer.modul);
    return "B" + S::number(yer.x) + "," + S::number(yer.y) + ",0,1," + m + "," + m + "," +
           S::number(yer.yukseklik) + ",N,\"" + veri.toLatin1() + "\"\n";
}

void EplYazici::isBasiYaz(QByteArray& is, const std::vector<EtiketSahnesi>& sahneler, int dpi, int hiz,
                          int koyuluk) const
{
    // An empty list would pass this check and then break front(); komutProgramiOlustur rules that
    // out through isDenetle.
    ayniBoyutDenetle(sahneler);
    const EtiketSahnesi& ilk = sahneler.front();
    baslikYaz(is, dpi, nokta(dpi, ilk.genislikMm()), nokta(dpi, ilk.yukseklikMm()), hiz, koyuluk);
}

void EplYazici::etiketBasiYaz(QByteArray& is, const EtiketSahnesi&, int, int, int) const
{
    is += "N\n";
}

QByteArray EplYazici::etiketSonu() const
{
    return "P1\n";
}

QByteArray EplYazici::bitmapYaz(const BitmapParcasi& parca) const
{
    return eplBitmapYaz(parca);
}

QByteArray EplYazici::barkodYaz(const BarkodYerlesimi& yer, const QString& veri) const
{
    return eplBarkodYaz(yer, veri);
}

} // namespace nuvelo
