// Scene items to dots on a white page; texts go through the painter's own text drawing, in
// bands drawn side by side.
#include "labels/scene/etiket_bitmapi.h"
#include "core/birimler.h"

#include "printkit/logolar.h"
#include "labels/scene/sahne_yazisi_cizimi.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

namespace nuvelo {

namespace {

constexpr int bitmapEsigi = 160;

uchar noktaDegeri(SahneRengi renk)
{
    switch (renk) {
    case SahneRengi::siyah: return 0;
    case SahneRengi::beyaz: return 255;
    case SahneRengi::gri: return uchar(sahneGriDegeri);
    }
    return 0;
}

// The canvas of a text item: its box in dots (e × f), the supersampling factor and the part that
// is drawn, the top-left tuvalW × tuvalH dots that can land on the page.
struct YaziTuvali {
    int e = 1;
    int f = 1;
    int n = 1;
    int tuvalW = 1;
    int tuvalH = 1;
};

YaziTuvali yaziTuvali(const SahneYazisi& oge, int dpi, int carpan, int gorunurW, int gorunurH)
{
    YaziTuvali t;
    t.e = std::max(1, nokta(dpi, oge.genislik));
    t.f = std::max(1, nokta(dpi, oge.yukseklik));
    t.n = ornekCarpaniSec(dpi, noktadanMm(t.e, dpi), noktadanMm(t.f, dpi), std::max(carpan, 1));
    t.tuvalW = std::min(t.e, gorunurW);
    t.tuvalH = std::min(t.f, gorunurH);
    EtiketResmi::bos(t.tuvalW, t.tuvalH); // refuses sizes no raster may have, before the canvas is made
    return t;
}

// Dot rows [j0, j1) of the item's raster. The painter is only moved up by whole dots, so every
// band holds exactly the dots of those rows of the whole canvas; bands of one item can be drawn
// side by side, and the painter's work for each is bounded by its own canvas.
EtiketResmi yaziBandi(const SahneYazisi& oge, int dpi, const YaziTuvali& t, int j0, int j1)
{
    const int n = t.n;
    QImage tuval(t.tuvalW * n, (j1 - j0) * n, QImage::Format_RGB32);
    if (tuval.isNull())
        throw GecersizArgumanHatasi("Etiket yazısı için çizim alanı ayrılamadı.");
    tuval.fill(Qt::white);
    if (oge.ters)
        tuval.fill(Qt::black);
    else if (oge.griZemin)
        tuval.fill(QColor(sahneGriDegeri, sahneGriDegeri, sahneGriDegeri));
    if (!oge.metin.isEmpty()) {
        QPainter boya(&tuval);
        boya.setRenderHint(QPainter::Antialiasing);
        boya.setRenderHint(QPainter::TextAntialiasing);
        boya.translate(0, -double(j0) * n);
        boya.setClipRect(QRectF(0, 0, double(t.e) * n, double(t.f) * n));
        sahneYazisiCiz(boya, oge, double(t.e) * n, double(t.f) * n, dpi * n / mmInc, dpi * n / ptInc);
    }
    return EtiketResmi::resimdenKucult(tuval, n).boyutla(t.tuvalW, j1 - j0);
}

// Lays `parca` at (x, y) of the page: each dot replaces the page's, or only darkens it.
void yerlestir(QByteArray& sayfa, int W, int H, const EtiketResmi& parca, int x, int y, bool degistir)
{
    const int w = std::min(parca.genislik(), W - x);
    const int h = std::min(parca.yukseklik(), H - y);
    for (int j = 0; j < h; ++j) {
        const uchar* k = reinterpret_cast<const uchar*>(parca.noktalar().constData()) + qsizetype(j) * parca.genislik();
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
    const YaziTuvali t = yaziTuvali(oge, dpi, carpan, std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    return yaziBandi(oge, dpi, t, 0, t.tuvalH);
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
    const QImage olcekli = resim->scaled(genislik, yukseklik, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (olcekli.isNull())
        throw GecersizArgumanHatasi("Sahnedeki resim çözülemedi.");
    return EtiketResmi::resimden(olcekli);
}

namespace {

// A text item of the page with the bands it is drawn in; a failure waits for the item's turn.
struct SayfaYazisi {
    const SahneYazisi* oge = nullptr;
    NoktaDikdortgen r;
    int gorunurW = 0;
    int gorunurH = 0;
    YaziTuvali tuval;
    std::vector<std::pair<int, EtiketResmi>> bantlar; // first dot row, dots
    std::exception_ptr hata;
};

// Lays out the page's text items and draws each whole, as one band.
std::vector<SayfaYazisi> yazilariCiz(const EtiketSahnesi& sahne, int dpi, int W, int H)
{
    std::vector<SayfaYazisi> yazilar;
    for (const SahneOgesi& oge : sahne.ogeler()) {
        const auto* yazi = std::get_if<SahneYazisi>(&oge);
        if (!yazi || ogeBos(oge) || (yazi->metin.trimmed().isEmpty() && !yazi->ters))
            continue;
        const NoktaDikdortgen r = NoktaDikdortgen::mmden(dpi, yazi->x, yazi->y, yazi->genislik, yazi->yukseklik);
        const int gorunurW = std::min(r.genislik, W - r.x);
        const int gorunurH = std::min(r.yukseklik, H - r.y);
        if (gorunurW <= 0 || gorunurH <= 0)
            continue;
        SayfaYazisi s{yazi, r, gorunurW, gorunurH, {}, {}, nullptr};
        try {
            s.tuval = yaziTuvali(*yazi, dpi, 3, gorunurW, gorunurH);
        } catch (...) {
            s.hata = std::current_exception();
        }
        yazilar.push_back(std::move(s));
    }

    // Text items are drawn one after the other on the calling thread. QFont copies share their
    // private data and its engine cache, which is not safe to fill from several threads at once: a
    // test process crashed with a double free while items were drawn side by side.
    for (SayfaYazisi& y : yazilar) {
        if (y.hata)
            continue;
        try {
            y.bantlar = {{0, yaziBandi(*y.oge, dpi, y.tuval, 0, y.tuval.tuvalH)}};
        } catch (...) {
            y.hata = std::current_exception();
        }
    }
    return yazilar;
}

} // namespace

std::optional<BitmapParcasi> etiketBitmapiOlustur(const EtiketSahnesi& sahne, int dpi)
{
    if (sahne.bos())
        return std::nullopt;
    const int W = nokta(dpi, sahne.genislikMm());
    const int H = nokta(dpi, sahne.yukseklikMm());
    if (W <= 0 || H <= 0)
        return std::nullopt;
    QByteArray sayfa = EtiketResmi::bos(W, H).noktalar();
    const std::vector<SayfaYazisi> yazilar = yazilariCiz(sahne, dpi, W, H);
    auto sonraki = yazilar.begin();

    for (const SahneOgesi& oge : sahne.ogeler()) {
        // Same rule as the screen painter: an item without area draws nothing.
        if (ogeBos(oge))
            continue;
        if (const auto dolgu = ogeDolgusu(oge, dpi)) {
            doldur(sayfa, W, H, *dolgu);
        } else if (const auto* yazi = std::get_if<SahneYazisi>(&oge)) {
            if (sonraki == yazilar.end() || sonraki->oge != yazi)
                continue; // nothing of it lands on the page
            const SayfaYazisi& s = *sonraki++;
            if (s.hata)
                std::rethrow_exception(s.hata);
            // Where the box in dots is a dot smaller than its place on the page, the rest of
            // the place is white: it replaces the page under an inverse or grey-backed text.
            const bool degistir = yazi->ters || yazi->griZemin;
            for (const auto& [j0, bant] : s.bantlar)
                yerlestir(sayfa, W, H, bant.boyutla(s.gorunurW, bant.yukseklik()), s.r.x, s.r.y + j0, degistir);
            if (s.gorunurH > s.tuval.tuvalH)
                yerlestir(sayfa, W, H, EtiketResmi::bos(s.gorunurW, s.gorunurH - s.tuval.tuvalH), s.r.x,
                          s.r.y + s.tuval.tuvalH, degistir);
        } else if (const auto* resim = std::get_if<SahneResmi>(&oge)) {
            const NoktaDikdortgen r = NoktaDikdortgen::mmden(dpi, resim->x, resim->y, resim->genislik, resim->yukseklik);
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
