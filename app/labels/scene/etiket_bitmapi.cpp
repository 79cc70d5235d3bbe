// Scene items to dots on a white page; texts go through the painter's own text drawing, in
// bands drawn side by side.
#include "labels/scene/etiket_bitmapi.h"
#include "core/birimler.h"

#include "printkit/logolar.h"
#include "labels/scene/paralel_cizim.h"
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

// The dots of one piece of the item's raster. The painter is only moved by whole dots, so every
// piece holds exactly the dots of its part of the whole canvas, and pieces can be drawn side by
// side. Narrow pieces also cost less in all: Qt's antialiased filler keeps each pixel row's cells
// in a sorted list, so a row that crosses many glyphs costs about the square of its glyphs, while
// cells outside the canvas are dropped or folded into one.
EtiketResmi yaziParcasi(const SahneYazisi& oge, int dpi, const YaziTuvali& t, const NoktaDikdortgen& p)
{
    const int n = t.n;
    QImage tuval(p.genislik * n, p.yukseklik * n, QImage::Format_RGB32);
    if (tuval.isNull())
        throw GecersizArgumanHatasi("Etiket yazısı için çizim alanı ayrılamadı.");
    tuval.fill(oge.ters ? QColor(Qt::black)
               : oge.griZemin ? QColor(sahneGriDegeri, sahneGriDegeri, sahneGriDegeri)
                              : QColor(Qt::white));
    if (!oge.metin.isEmpty()) {
        QPainter boya(&tuval);
        boya.setRenderHint(QPainter::Antialiasing);
        boya.setRenderHint(QPainter::TextAntialiasing);
        boya.translate(-double(p.x) * n, -double(p.y) * n);
        boya.setClipRect(QRectF(0, 0, double(t.e) * n, double(t.f) * n));
        sahneYazisiCiz(boya, oge, double(t.e) * n, double(t.f) * n, dpi * n / mmInc, dpi * n / ptInc);
    }
    return EtiketResmi::resimdenKucult(tuval, n).boyutla(p.genislik, p.yukseklik);
}

// Where a text may be cut into column pieces that give back its dots exactly: at dot columns that
// no glyph comes within a pixel of. The painter's outline converter rounds negative coordinates away
// from zero, so a glyph that crossed a piece's left edge could land a 64th of a pixel apart from its
// place in the whole canvas; a glyph wholly left of the piece only adds to each pixel row what it
// takes away again. Pieces hold at least `serit` dot columns with ink; the last one takes the rest.
std::vector<NoktaDikdortgen> sutunParcalari(const SahneYazisi& oge, int dpi, const YaziTuvali& t, int serit)
{
    const int n = t.n, w = t.tuvalW;
    // Per dot column: a glyph comes near its left edge (no cut there), and it holds ink at all.
    std::vector<bool> yasak(size_t(w) + 1, false), murekkepli(size_t(w) + 1, false);
    for (const QRectF& kutu : sahneYazisiGlifKutulari(oge, double(t.e) * n, double(t.f) * n, dpi * n / mmInc,
                                                      dpi * n / ptInc)) {
        if (!std::isfinite(kutu.left()) || !std::isfinite(kutu.right()))
            return {{0, 0, w, t.tuvalH}};
        const double bas = std::ceil((kutu.left() - 1) / n), son = std::floor((kutu.right() + 1) / n);
        for (double c = std::max(bas, 0.0); c <= std::min(son, double(w)); ++c)
            yasak[size_t(c)] = true;
        for (double c = std::max(std::floor(kutu.left() / n), 0.0); c <= std::min(son, double(w - 1)); ++c)
            murekkepli[size_t(c)] = true;
    }
    // Columns without ink cost next to nothing: a piece is cut once it holds `serit` inked ones.
    std::vector<NoktaDikdortgen> parcalar;
    int x0 = 0, murekkep = 0;
    for (int c = 0; c < w; ++c) {
        if (murekkep >= serit && !yasak[size_t(c)] && c > x0) {
            parcalar.push_back({x0, 0, c - x0, t.tuvalH});
            x0 = c;
            murekkep = 0;
        }
        murekkep += murekkepli[size_t(c)];
    }
    parcalar.push_back({x0, 0, w - x0, t.tuvalH});
    return parcalar;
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
    return yaziParcasi(oge, dpi, t, {0, 0, t.tuvalW, t.tuvalH});
}

std::vector<NoktaDikdortgen> yaziParcalari(const SahneYazisi& oge, int dpi, int seritNokta)
{
    const YaziTuvali t = yaziTuvali(oge, dpi, 3, std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    return sutunParcalari(oge, dpi, t, seritNokta);
}

EtiketResmi yaziParcasiCiz(const SahneYazisi& oge, int dpi, const NoktaDikdortgen& parca)
{
    const YaziTuvali t = yaziTuvali(oge, dpi, 3, std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    if (parca.bosMu() || parca.x < 0 || parca.y < 0 || parca.x + qint64(parca.genislik) > t.tuvalW ||
        parca.y + qint64(parca.yukseklik) > t.tuvalH)
        throw GecersizArgumanHatasi(QStringLiteral("Yazı parçası yazının dışında: %1.").arg(parca.metin()).toStdString());
    return yaziParcasi(oge, dpi, t, parca);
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

// A text item of the page with the pieces it is drawn in; a failure waits for the item's turn.
struct SayfaYazisi {
    const SahneYazisi* oge = nullptr;
    NoktaDikdortgen r;
    int gorunurW = 0;
    int gorunurH = 0;
    YaziTuvali tuval;
    std::vector<std::pair<NoktaDikdortgen, EtiketResmi>> parcalar;
    std::exception_ptr hata;
};

struct YaziParcasiIsi {
    SayfaYazisi* yazi = nullptr;
    size_t sira = 0;
    NoktaDikdortgen parca;
    qint64 alan() const { return qint64(parca.genislik) * parca.yukseklik; }
};

// Columns of a text are at most this wide: a few glyphs of a large text, so that no pixel row of a
// piece crosses many glyph edges (see yaziParcasi); narrower ones would lay out and walk the whole
// paragraph again for too little drawing.
constexpr double seritGenisligiMm = 8;

// Cuts the page's text items into pieces and draws them all side by side. Every piece lays out
// its own paragraph with a font object of its own (see sahneYaziTipi), so no font data is shared
// between the threads.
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

    // Each item finds its cuts on a core of its own (a paragraph layout each), then all pieces are
    // drawn side by side.
    paralelCiz(int(yazilar.size()), [&](int i) {
        SayfaYazisi& y = yazilar[size_t(i)];
        if (y.hata)
            return;
        try {
            for (const NoktaDikdortgen& p : sutunParcalari(*y.oge, dpi, y.tuval, std::max(1, nokta(dpi, seritGenisligiMm))))
                y.parcalar.push_back({p, {}});
        } catch (...) {
            y.hata = std::current_exception();
        }
    });
    std::vector<YaziParcasiIsi> isler;
    for (SayfaYazisi& y : yazilar)
        for (size_t i = 0; !y.hata && i < y.parcalar.size(); ++i)
            isler.push_back({&y, i, y.parcalar[i].first});
    // The largest pieces first, so that no core is left with a big one at the end.
    std::stable_sort(isler.begin(), isler.end(),
                     [](const YaziParcasiIsi& a, const YaziParcasiIsi& b) { return a.alan() > b.alan(); });
    std::vector<std::exception_ptr> hatalar(isler.size());
    paralelCiz(int(isler.size()), [&](int i) {
        const YaziParcasiIsi& is = isler[size_t(i)];
        try {
            is.yazi->parcalar[is.sira].second = yaziParcasi(*is.yazi->oge, dpi, is.yazi->tuval, is.parca);
        } catch (...) {
            hatalar[size_t(i)] = std::current_exception();
        }
    });
    for (size_t i = 0; i < isler.size(); ++i)
        if (hatalar[i] && !isler[i].yazi->hata)
            isler[i].yazi->hata = hatalar[i];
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
            for (const auto& [p, noktalar] : s.parcalar)
                yerlestir(sayfa, W, H, noktalar, s.r.x + p.x, s.r.y + p.y, degistir);
            if (degistir && s.gorunurW > s.tuval.tuvalW)
                yerlestir(sayfa, W, H, EtiketResmi::bos(s.gorunurW - s.tuval.tuvalW, s.tuval.tuvalH),
                          s.r.x + s.tuval.tuvalW, s.r.y, true);
            if (degistir && s.gorunurH > s.tuval.tuvalH)
                yerlestir(sayfa, W, H, EtiketResmi::bos(s.gorunurW, s.gorunurH - s.tuval.tuvalH), s.r.x,
                          s.r.y + s.tuval.tuvalH, true);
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
