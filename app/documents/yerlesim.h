// Layout kit of the documents: elements that measure themselves and draw into the rectangle
// their parent gives them, on any QPainter whose unit is the point (a QPdfWriter at resolution
// 72, or a scaled image). Rows and columns share space by fixed sizes, natural sizes and flex
// shares; boxes add inner margins, borders, edge rules, fixed sizes and fitting; lines, images,
// free drawings, stacks, opacity and rotation complete it. Templates are built from these only.
#pragma once

#include "core/yazi_tipi_katalogu.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace nuvelo {

inline constexpr double sinirsiz = std::numeric_limits<double>::infinity();

class Oge
{
public:
    virtual ~Oge() = default;
    // Natural size when at most `genislik` points wide (sinirsiz: no limit).
    virtual QSizeF olc(double genislik) const = 0;
    // Draws into `alan`; never outside it for boxes, texts and images.
    virtual void ciz(QPainter& boyaci, const QRectF& alan) const = 0;
    // True when the element can be drawn narrower than its natural width by scaling itself down
    // (a text shrunk to one line): a row then gives the other children their room first.
    virtual bool daraltilabilir() const { return false; }
};
using OgeP = std::shared_ptr<const Oge>;

// Cross-axis placement of a child, or of a box's content (ger: stretched to fill).
enum class Hiza { bas, orta, son, ger };
// Where a row's or column's children sit along it when no flex child takes the rest.
enum class AnaHiza { bas, orta, son, arasinda };

// One child of a row or column: natural size (default), fixed size, flex share, or a gap.
struct Cocuk
{
    OgeP oge;
    double sabit = -1;             // fixed width (row) or height (column) when >= 0
    double esnek = 0;              // flex share of the rest when > 0
    std::optional<Hiza> hiza = {}; // overrides the container's cross alignment

    Cocuk(OgeP o) : oge(std::move(o)) {} // NOLINT: a bare element is a natural-size child
    Cocuk(OgeP o, double sabitBoy, double esnekPay, std::optional<Hiza> h)
        : oge(std::move(o)), sabit(sabitBoy), esnek(esnekPay), hiza(h)
    {
    }
};
inline Cocuk bosluk(double pt)
{
    return Cocuk(nullptr, pt, 0, std::nullopt);
}
inline Cocuk sabit(OgeP o, double pt)
{
    return Cocuk(std::move(o), pt, 0, std::nullopt);
}
inline Cocuk esnek(OgeP o, double pay = 1)
{
    return Cocuk(std::move(o), -1, pay, std::nullopt);
}
inline Cocuk hizali(OgeP o, Hiza h)
{
    return Cocuk(std::move(o), -1, 0, h);
}

// Natural-size children are given their natural size in order, each at most what is left; in a
// row, children that can narrow themselves come last and share what the others leave. Flex
// children then share what remains. Without flex children the free space follows `ana`.
OgeP satir(std::vector<Cocuk> cocuklar, Hiza capraz = Hiza::orta, AnaHiza ana = AnaHiza::bas);
OgeP sutun(std::vector<Cocuk> cocuklar, Hiza capraz = Hiza::bas, AnaHiza ana = AnaHiza::bas);

struct KenarCizgisi
{
    double kalinlik = 0;
    QColor renk = Qt::black;
};

struct KutuAyari
{
    QMarginsF ic{};     // inner margin inside border and edge rules
    double cerceve = 0; // border on all four sides
    QColor cerceveRengi = Qt::black;
    KenarCizgisi sol{}, ust{}, sag{}, alt{};
    std::optional<double> genislik{}; // fixed outer size
    std::optional<double> yukseklik{};
    Hiza yatay = Hiza::ger; // content placement inside the inner area
    Hiza dikey = Hiza::ger;
    bool sigdir = false; // content laid out at the inner width, scaled down when too tall
};
// A box around one element (or around nothing). Its content is clipped to the inner area.
OgeP kutu(OgeP icerik, KutuAyari ayar);

// A filled rule: across the whole width given (uzunluk none) or of a fixed length.
OgeP yatayCizgiOgesi(double kalinlik, QColor renk, std::optional<double> uzunluk = std::nullopt);
OgeP dikeyCizgiOgesi(double kalinlik, double yukseklik, QColor renk);

// The image scaled to fit within genislik × yukseklik keeping its proportions, centred there.
OgeP resimOgesi(const QImage& resim, double genislik, double yukseklik);

// A free drawing of a fixed size (sinirsiz: it takes what it is given).
OgeP cizimOgesi(double genislik, double yukseklik, std::function<void(QPainter&, const QRectF&)> ciz);

// Children drawn over one another in the same rectangle, the first at the bottom.
OgeP yigin(std::vector<OgeP> katmanlar);

// The element drawn at an opacity and turned by `derece` about its centre (positive: clockwise).
OgeP donustur(OgeP oge, double opaklik, double derece = 0);

// Items laid out left to right and wrapped to further lines; each line's items centred on it.
OgeP akisSatiri(std::vector<OgeP> ogeler, double yatayAralik, double dikeyAralik);

} // namespace nuvelo
