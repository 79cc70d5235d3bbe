#include "core/ekran/kart_golgesi.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <tuple>
#include <vector>

namespace nuvelo {

namespace {

// Fixed-point precisions of the blur: the fall-off factor in 0.12, the running value in 8.10.
constexpr int alfaHassasiyeti = 12;
constexpr int degerHassasiyeti = 10;

// One pass forwards and one back along `adet` bytes `adim` apart: each byte moves towards the
// running value by the fall-off factor, which spreads an edge over about the radius.
void hatBulaniklastir(uchar* bas, int adet, qsizetype adim, int dusus)
{
    int z = 0;
    const auto adimAt = [&](uchar* p) {
        z += dusus * ((int(*p) << degerHassasiyeti) - (z >> alfaHassasiyeti));
        *p = uchar(z >> (degerHassasiyeti + alfaHassasiyeti));
    };
    uchar* p = bas;
    for (int i = 0; i < adet; ++i, p += adim)
        adimAt(p);
    p -= adim;
    for (int i = adet - 2; i >= 0; --i) {
        p -= adim;
        adimAt(p);
    }
}

// Two-sided exponential blur of an alpha picture, rows then columns. The factor is chosen so that
// a full pixel has fallen to 2/255 at `yaricap` pixels.
void alfaBulaniklastir(QImage& alfa, qreal yaricap)
{
    const int dusus = yaricap <= 1e-5
                          ? (1 << alfaHassasiyeti) - 1
                          : qRound((1 << alfaHassasiyeti) * (1 - qPow(2.0 / 255.0, 1.0 / yaricap)));
    const qsizetype satir = alfa.bytesPerLine();
    uchar* bitler = alfa.bits();
    for (int y = 0; y < alfa.height(); ++y)
        hatBulaniklastir(bitler + y * satir, alfa.width(), 1, dusus);
    for (int x = 0; x < alfa.width(); ++x)
        hatBulaniklastir(bitler + x, alfa.height(), satir, dusus);
}

// Half the width and height, each pixel the mean of four.
QImage yariBoyut(const QImage& alfa)
{
    QImage yari(alfa.width() / 2, alfa.height() / 2, QImage::Format_Alpha8);
    for (int y = 0; y < yari.height(); ++y) {
        const uchar* ust = alfa.constScanLine(2 * y);
        const uchar* alt = alfa.constScanLine(2 * y + 1);
        uchar* hedef = yari.scanLine(y);
        for (int x = 0; x < yari.width(); ++x)
            hedef[x] =
                uchar((((ust[2 * x] + ust[2 * x + 1]) >> 1) + ((alt[2 * x] + alt[2 * x + 1]) >> 1)) >> 1);
    }
    return yari;
}

// Past this many pixels from a corner the shadow along a side no longer changes: the picture for a
// card of (2 × this + 1) px is cut into nine and its middle row and column stretched. The blur has
// fallen under half a level after about three radii.
int koseBolgesi(const GolgeOlculeri& olculer)
{
    return qCeil(olculer.koseYaricapi) + qCeil(3 * (olculer.bulaniklik + 1));
}

// The card size the shared picture for `kart` is made for: the corners and a middle row and
// column, one pixel more where needed for its width and height to be odd or even as the card's.
// From a 4 px blur the picture is blurred at half size and drawn back scaled to the whole: an odd
// size moves the far edges by up to a pixel, and the shared picture must do the same.
QSize kalipKarti(const GolgeOlculeri& olculer, QSize kart)
{
    const int k = 2 * koseBolgesi(olculer) + 1;
    return {k + (k + kart.width()) % 2, k + (k + kart.height()) % 2};
}

// One picture per measure, device pixel ratio and odd or even size, made on first use: some ten
// kilobytes each.
const QImage& kalip(const GolgeOlculeri& olculer, QSize kalipKart, qreal oran)
{
    static std::vector<std::tuple<GolgeOlculeri, QSize, qreal, QImage>> kaliplar;
    for (const auto& [o, k, r, resim] : kaliplar)
        if (o == olculer && k == kalipKart && r == oran)
            return resim;
    kaliplar.emplace_back(olculer, kalipKart, oran, golgeResmi(olculer, kalipKart, oran));
    return std::get<QImage>(kaliplar.back());
}

// Draws the shadow of a card of `kart` size from `resim`, the same shadow for a card of `kalipKart`
// size: the corners as they are, the middle row and column (`kose` px in from the card's corners)
// stretched. `hedefKose` is the top-left of the shadow's whole rectangle.
void dokuzParcaCiz(QPainter& boyaci, const QImage& resim, QSize kalipKart, const QMargins& kenar, int kose,
                   QSize kart, QPoint hedefKose)
{
    const qreal oran = resim.devicePixelRatio();
    const int sol = kenar.left() + kose, sag = kenar.right() + kalipKart.width() - kose - 1;
    const int ust = kenar.top() + kose, alt = kenar.bottom() + kalipKart.height() - kose - 1;
    const int hedefG = kart.width() + kenar.left() + kenar.right();
    const int hedefY = kart.height() + kenar.top() + kenar.bottom();
    const int xHedef[] = {0, sol, hedefG - sag, hedefG};
    const int yHedef[] = {0, ust, hedefY - alt, hedefY};
    const int xKaynak[] = {0, sol, sol + 1, sol + 1 + sag};
    const int yKaynak[] = {0, ust, ust + 1, ust + 1 + alt};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const QRectF hedef(QPointF(xHedef[i], yHedef[j]), QPointF(xHedef[i + 1], yHedef[j + 1]));
            const QRectF kaynak(QPointF(xKaynak[i], yKaynak[j]) * oran,
                                QPointF(xKaynak[i + 1], yKaynak[j + 1]) * oran);
            if (!hedef.isEmpty())
                boyaci.drawImage(hedef.translated(hedefKose), resim, kaynak);
        }
}

// The device pixel ratio the painter draws at: the widget's, or the target picture's when a widget
// is rendered into a finer one (the painter's device is the widget even then; the engine's is the
// picture).
qreal cizimOrani(const QPainter& boyaci)
{
    qreal oran = boyaci.device() ? boyaci.device()->devicePixelRatio() : 1.0;
    if (const QPaintEngine* motor = boyaci.paintEngine(); motor && motor->paintDevice())
        oran = qMax(oran, motor->paintDevice()->devicePixelRatio());
    return oran;
}

} // namespace

QMargins golgeKenarlari(const GolgeOlculeri& olculer)
{
    const qreal r = olculer.bulaniklik;
    const QPointF o = olculer.kayma;
    return {qCeil(qMax(0.0, r - o.x())), qCeil(qMax(0.0, r - o.y())), qCeil(qMax(0.0, r + o.x())),
            qCeil(qMax(0.0, r + o.y()))};
}

QString golgePayiCss(const GolgeOlculeri& olculer)
{
    const QMargins k = golgeKenarlari(olculer);
    return QStringLiteral("margin: %1px %2px %3px %4px;")
        .arg(k.top())
        .arg(k.right())
        .arg(k.bottom())
        .arg(k.left());
}

QImage golgeResmi(const GolgeOlculeri& olculer, QSize kart, qreal oran)
{
    const QMargins kenar = golgeKenarlari(olculer);
    const QSize boyut = kart.grownBy(kenar);
    const QSize aygitBoyutu(qCeil(boyut.width() * oran), qCeil(boyut.height() * oran));
    QImage alfa(aygitBoyutu, QImage::Format_Alpha8);
    alfa.setDevicePixelRatio(oran);
    alfa.fill(0);
    QPainterPath anahat;
    anahat.addRoundedRect(QRectF(QPointF(kenar.left(), kenar.top()), kart), olculer.koseYaricapi,
                          olculer.koseYaricapi);
    {
        // The card's outline moved by the offset.
        QPainter boyaci(&alfa);
        boyaci.setRenderHint(QPainter::Antialiasing);
        boyaci.fillPath(anahat.translated(olculer.kayma), Qt::black);
    }
    // A wide blur at half size, as the effect does: the same look for a quarter of the work.
    qreal yaricap = olculer.bulaniklik;
    qreal olcek = 1;
    if (yaricap >= 4 && alfa.width() >= 2 && alfa.height() >= 2) {
        alfa = yariBoyut(alfa);
        olcek = 2;
        yaricap /= 2;
    }
    alfaBulaniklastir(alfa, yaricap);

    QImage golge(aygitBoyutu, QImage::Format_ARGB32_Premultiplied);
    golge.setDevicePixelRatio(oran);
    golge.fill(0);
    QPainter boyaci(&golge);
    boyaci.setRenderHint(QPainter::SmoothPixmapTransform);
    // Whole logical pixels, as the effect draws it back: at a fractional size the picture stretches
    // by up to half a pixel.
    boyaci.drawImage(QRectF(0, 0, qRound(alfa.width() / oran) * olcek, qRound(alfa.height() / oran) * olcek),
                     alfa);
    boyaci.setCompositionMode(QPainter::CompositionMode_SourceIn);
    boyaci.fillRect(golge.rect(), olculer.renk);
    // Nothing under the pixels the card covers whole: a style sheet paints the card's background
    // before the card's paintEvent runs, and the shadow must not tint it. The outline's edge
    // pixels keep their shadow, as under the effect, where the card's edge blends over it.
    QPainterPath ic;
    ic.addRoundedRect(QRectF(QPointF(kenar.left(), kenar.top()), kart).adjusted(1, 1, -1, -1),
                      qMax(0.0, olculer.koseYaricapi - 1), qMax(0.0, olculer.koseYaricapi - 1));
    boyaci.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    boyaci.fillPath(ic, Qt::black);
    return golge;
}

void golgeCiz(QPainter& boyaci, const GolgeOlculeri& olculer, const QRect& kart)
{
    const qreal oran = cizimOrani(boyaci);
    const QMargins kenar = golgeKenarlari(olculer);
    const QPoint kose = kart.topLeft() - QPoint(kenar.left(), kenar.top());
    const QSize kalipKart = kalipKarti(olculer, kart.size());
    if (kart.width() < kalipKart.width() || kart.height() < kalipKart.height()) {
        boyaci.drawImage(kose, golgeResmi(olculer, kart.size(), oran));
        return;
    }
    dokuzParcaCiz(boyaci, kalip(olculer, kalipKart, oran), kalipKart, kenar, koseBolgesi(olculer),
                  kart.size(), kose);
}

} // namespace nuvelo
