// Drop shadows that a card paints itself, under its own outline, from one small blurred picture
// shared by every card with the same measures (a QGraphicsDropShadowEffect would keep a full-size
// picture per card and repaint the card through it).
#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace nuvelo {

// The measures of a shadow in logical pixels, as QGraphicsDropShadowEffect takes them, and the
// corner radius of the card's outline (the shadow is cast by that rounded rectangle).
struct GolgeOlculeri
{
    QColor renk;
    QPointF kayma;
    qreal bulaniklik = 0;
    qreal koseYaricapi = 0;
    bool operator==(const GolgeOlculeri&) const = default;
};

// How far the shadow reaches past each side of the card: the room a card keeps free around its
// outline, inside its own rectangle, to paint its shadow in.
QMargins golgeKenarlari(const GolgeOlculeri& olculer);

// The same room as a style sheet margin ("margin: 2px 3px 4px 3px"), for cards drawn by a style
// sheet: their background and border then keep clear of it.
QString golgePayiCss(const GolgeOlculeri& olculer);

// The shadow of a card of `kart` logical size at device pixel ratio `oran`, the card's top-left at
// golgeKenarlari()'s left and top: the card's outline moved by the offset, its alpha blurred
// (two-sided exponential blur, as the effect's), in the shadow's colour; clear inside the card's
// outline, so the card's background may be painted before the shadow or after it.
QImage golgeResmi(const GolgeOlculeri& olculer, QSize kart, qreal oran);

// Paints the shadow of a card whose outline is `kart` in the painter's coordinates (the shadow
// reaches golgeKenarlari() past it). Call first in the card's paintEvent, then paint the card.
// GUI thread only: the shared pictures are kept without a lock.
void golgeCiz(QPainter& boyaci, const GolgeOlculeri& olculer, const QRect& kart);

} // namespace nuvelo
