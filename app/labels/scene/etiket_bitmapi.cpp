// Scene items to dots on a white page; texts go through the painter's own text drawing.
#include "labels/scene/etiket_bitmapi.h"
#include "core/birimler.h"

#include "labels/scene/sahne_yazisi_cizimi.h"
#include "printkit/logolar.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace nuvelo {

namespace {

constexpr int bitmapEsigi = 160;

uchar noktaDegeri(SahneRengi renk)
{
    switch (renk) {
    case SahneRengi::siyah:
        return 0;
    case SahneRengi::beyaz:
        return 255;
    case SahneRengi::gri:
        return uchar(sahneGriDegeri);
    }
    return 0;
}

// The canvas of a text item: its box in dots, the supersampling factor and the part that is drawn,
// the top-left tuvalW × tuvalH dots that can land on the page.
struct YaziTuvali
{
    int kutuW = 1;
    int kutuH = 1;
    int carpan = 1;
    int tuvalW = 1;
    int tuvalH = 1;
};

YaziTuvali yaziTuvali(const SahneYazisi& oge, int dpi, int carpan, int gorunurW, int gorunurH)
{
    YaziTuvali t;
    t.kutuW = std::max(1, nokta(dpi, oge.genislik));
    t.kutuH = std::max(1, nokta(dpi, oge.yukseklik));
    t.carpan = ornekCarpaniSec(dpi, noktadanMm(t.kutuW, dpi), noktadanMm(t.kutuH, dpi), std::max(carpan, 1));
    t.tuvalW = std::min(t.kutuW, gorunurW);
    t.tuvalH = std::min(t.kutuH, gorunurH);
    EtiketResmi::bos(t.tuvalW, t.tuvalH); // refuses sizes no raster may have, before the canvas is made
    return t;
}

// The dots of the text's canvas, its background and then its text drawn at the canvas's
// supersampling; the parts of the box that cannot land on the page are left out.
EtiketResmi yaziCiz(const SahneYazisi& oge, int dpi, const YaziTuvali& t)
{
    const int n = t.carpan;
    QImage tuval(t.tuvalW * n, t.tuvalH * n, QImage::Format_RGB32);
    if (tuval.isNull())
        throw GecersizArgumanHatasi("Etiket yazısı için çizim alanı ayrılamadı.");
    tuval.fill(oge.ters       ? QColor(Qt::black)
               : oge.griZemin ? QColor(sahneGriDegeri, sahneGriDegeri, sahneGriDegeri)
                              : QColor(Qt::white));
    if (!oge.metin.isEmpty()) {
        QPainter boya(&tuval);
        boya.setRenderHint(QPainter::Antialiasing);
        boya.setRenderHint(QPainter::TextAntialiasing);
        boya.setClipRect(QRectF(0, 0, double(t.kutuW) * n, double(t.kutuH) * n));
        sahneYazisiCiz(boya, oge, double(t.kutuW) * n, double(t.kutuH) * n, dpi * n / mmInc, dpi * n / ptInc);
    }
    return EtiketResmi::resimdenKucult(tuval, n).boyutla(t.tuvalW, t.tuvalH);
}

// Lays `parca` at (x, y) of the page: each dot replaces the page's, or only darkens it.
void yerlestir(QByteArray& sayfa, int W, int H, const EtiketResmi& parca, int x, int y, bool degistir)
{
    const int w = std::min(parca.genislik(), W - x);
    const int h = std::min(parca.yukseklik(), H - y);
    for (int j = 0; j < h; ++j) {
        const uchar* k =
            reinterpret_cast<const uchar*>(parca.noktalar().constData()) + qsizetype(j) * parca.genislik();
        uchar* hedef = reinterpret_cast<uchar*>(sayfa.data()) + qsizetype(y + j) * W + x;
        if (degistir)
            std::copy_n(k, w, hedef);
        else
            for (int i = 0; i < w; ++i)
                hedef[i] = std::min(hedef[i], k[i]);
    }
}

void doldur(QByteArray& sayfa, int W, int H, const OgeDolgusu& dolgu)
{
    const NoktaDikdortgen& d = dolgu.dikdortgen;
    const int x1 = std::min(W, d.x + d.genislik);
    const int y1 = std::min(H, d.y + d.yukseklik);
    const char deger = char(noktaDegeri(dolgu.renk));
    for (int y = d.y; y < y1; ++y)
        if (d.x < x1)
            std::fill(sayfa.data() + qsizetype(y) * W + d.x, sayfa.data() + qsizetype(y) * W + x1, deger);
}

} // namespace

std::optional<OgeDolgusu> ogeDolgusu(const SahneOgesi& oge, int dpi)
{
    if (const auto* c = std::get_if<SahneCizgisi>(&oge)) {
        const NoktaDikdortgen d = c->yatay ? NoktaDikdortgen::mmden(dpi, c->x, c->y, c->uzunluk, c->kalinlik)
                                           : NoktaDikdortgen::mmden(dpi, c->x, c->y, c->kalinlik, c->uzunluk);
        return OgeDolgusu{d, SahneRengi::siyah};
    }
    if (const auto* k = std::get_if<SahneKutusu>(&oge))
        return OgeDolgusu{NoktaDikdortgen::mmden(dpi, k->x, k->y, k->genislik, k->yukseklik), k->renk};
    return std::nullopt;
}

EtiketResmi resmeCevir(const SahneYazisi& oge, int dpi, int carpan)
{
    return yaziCiz(
        oge, dpi,
        yaziTuvali(oge, dpi, carpan, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
}

EtiketResmi resmeCevir(const SahneResmi& oge, int genislik, int yukseklik)
{
    const std::optional<QImage> resim = resimCoz(oge.resim);
    if (!resim)
        throw GecersizArgumanHatasi("Sahnedeki resim çözülemedi.");
    if (genislik <= 0 || yukseklik <= 0)
        return EtiketResmi::bos(std::max(genislik, 0), std::max(yukseklik, 0));
    EtiketResmi::bos(genislik, yukseklik); // refuses sizes no raster may have, before scaling
    // The layout already gave the rectangle the logo's proportions: no aspect correction.
    const QImage olcekli =
        resim->scaled(genislik, yukseklik, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (olcekli.isNull())
        throw GecersizArgumanHatasi("Sahnedeki resim çözülemedi.");
    return EtiketResmi::resimden(olcekli);
}

std::optional<BitmapParcasi> etiketBitmapiOlustur(const EtiketSahnesi& sahne, int dpi)
{
    if (sahne.bos())
        return std::nullopt;
    const int W = nokta(dpi, sahne.genislikMm());
    const int H = nokta(dpi, sahne.yukseklikMm());
    if (W <= 0 || H <= 0)
        return std::nullopt;
    QByteArray sayfa = EtiketResmi::bos(W, H).noktalar();

    for (const SahneOgesi& oge : sahne.ogeler()) {
        // Same rule as the screen painter: an item without area draws nothing.
        if (ogeBos(oge))
            continue;
        if (const auto dolgu = ogeDolgusu(oge, dpi)) {
            doldur(sayfa, W, H, *dolgu);
        } else if (const auto* yazi = std::get_if<SahneYazisi>(&oge)) {
            if (yazi->metin.trimmed().isEmpty() && !yazi->ters)
                continue;
            const NoktaDikdortgen r =
                NoktaDikdortgen::mmden(dpi, yazi->x, yazi->y, yazi->genislik, yazi->yukseklik);
            const int gorunurW = std::min(r.genislik, W - r.x);
            const int gorunurH = std::min(r.yukseklik, H - r.y);
            if (gorunurW <= 0 || gorunurH <= 0)
                continue; // nothing of it lands on the page
            const YaziTuvali t = yaziTuvali(*yazi, dpi, 3, gorunurW, gorunurH);
            // Where the box in dots is a dot smaller than its place on the page, the rest of
            // the place is white: it replaces the page under an inverse or grey-backed text.
            const bool degistir = yazi->ters || yazi->griZemin;
            yerlestir(sayfa, W, H, yaziCiz(*yazi, dpi, t), r.x, r.y, degistir);
            if (degistir && gorunurW > t.tuvalW)
                yerlestir(sayfa, W, H, EtiketResmi::bos(gorunurW - t.tuvalW, t.tuvalH), r.x + t.tuvalW, r.y,
                          true);
            if (degistir && gorunurH > t.tuvalH)
                yerlestir(sayfa, W, H, EtiketResmi::bos(gorunurW, gorunurH - t.tuvalH), r.x, r.y + t.tuvalH,
                          true);
        } else if (const auto* resim = std::get_if<SahneResmi>(&oge)) {
            const NoktaDikdortgen r =
                NoktaDikdortgen::mmden(dpi, resim->x, resim->y, resim->genislik, resim->yukseklik);
            if (r.bosMu())
                continue;
            yerlestir(sayfa, W, H, resmeCevir(*resim, r.genislik, r.yukseklik), r.x, r.y, false);
        }
        // Barcodes: printed with the printer's own barcode command.
    }

    BitmapParcasi parca({0, 0, W, H}, EtiketResmi::griden(W, H, std::move(sayfa)).bitlereCevir(bitmapEsigi));
    if (parca.bosMu())
        return std::nullopt;
    return parca;
}

} // namespace nuvelo
