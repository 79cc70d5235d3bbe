// Drop shadows of cards painted from one small blurred picture shared by every card with the same
// measures, in place of a QGraphicsDropShadowEffect (which keeps a full-size picture per card).
#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPointF>
#include <QSize>

class QWidget;

namespace nuvelo {

// The measures of a shadow in logical pixels, as QGraphicsDropShadowEffect takes them, and the
// corner radius of the card's outline (the shadow is cast by that rounded rectangle). Whole
// pixels keep it exactly the effect's shadow.
struct GolgeOlculeri {
    QColor renk;
    QPointF kayma;
    qreal bulaniklik = 0;
    qreal koseYaricapi = 0;
    bool operator==(const GolgeOlculeri&) const = default;
};

// How far the shadow reaches past each side of the card: the effect's own bounding rectangle.
QMargins golgeKenarlari(const GolgeOlculeri& olculer);

// The shadow of a card of `kart` logical size at device pixel ratio `oran`, the card's top-left at
// golgeKenarlari()'s left and top: the effect's own drawing (offset, blur of the alpha, colour),
// without the card.
QImage golgeResmi(const GolgeOlculeri& olculer, QSize kart, qreal oran);

// Gives `kart` a shadow drawn by a transparent, mouse-transparent sibling kept just beneath it in
// its parent, with its geometry, visibility and stacking; the card's own size and layout stay as
// they are. The sibling follows the card to a new parent and goes with it.
void golgeVer(QWidget* kart, const GolgeOlculeri& olculer);

} // namespace nuvelo
