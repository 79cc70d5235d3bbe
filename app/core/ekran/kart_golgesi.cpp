#include "core/ekran/kart_golgesi.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <QtMath>

#include <tuple>
#include <vector>

QT_BEGIN_NAMESPACE
// The blur QGraphicsDropShadowEffect draws with (exported by QtWidgets since 4.6): the same call
// keeps the painted shadow the effect's, pixel for pixel.
Q_WIDGETS_EXPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed);
QT_END_NAMESPACE

namespace nuvelo {

namespace {

// Past this many pixels from a corner the shadow along a side no longer changes: the picture for a
// card of (2 × this + 1) px is cut into nine and its middle row and column stretched. The blur is
// two passes of an exponential fall-off of 1 - e^(-2.3 / (r + 1)) per pixel, under half a level
// after 3 (r + 1) pixels: so far the far side of the card must be from the middle.
int koseBolgesi(const GolgeOlculeri& olculer)
{
    return qCeil(olculer.koseYaricapi) + qCeil(3 * (olculer.bulaniklik + 1));
}

// The card size the shared picture for `kart` is made for: the corners and a middle row and
// column, one pixel more where needed for its width and height to be odd or even as the card's.
// From a 4 px blur the effect blurs at half size and draws that back scaled to the whole: an odd
// size moves the far edges by up to a pixel, and the picture must do the same.
QSize kalipKarti(const GolgeOlculeri& olculer, QSize kart)
{
    const int k = 2 * koseBolgesi(olculer) + 1;
    return {k + (k + kart.width()) % 2, k + (k + kart.height()) % 2};
}

// One picture per measure, device pixel ratio and odd or even size, made on first use: some ten
// kilobytes each.
QImage kalip(const GolgeOlculeri& olculer, QSize kalipKart, qreal oran)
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
// stretched.
void dokuzParcaCiz(QPainter& boyaci, const QImage& resim, QSize kalipKart, const QMargins& kenar, int kose, QSize kart)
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
            const QRectF kaynak(QPointF(xKaynak[i], yKaynak[j]) * oran, QPointF(xKaynak[i + 1], yKaynak[j + 1]) * oran);
            if (!hedef.isEmpty())
                boyaci.drawImage(hedef, resim, kaynak);
        }
}

// The shadow itself: a sibling of the card, its rectangle the card's grown by the shadow's reach.
class KartGolgesi : public QWidget
{
    Q_OBJECT
public:
    KartGolgesi(const GolgeOlculeri& olculer, QWidget* ust) : QWidget(ust), olculer_(olculer)
    {
        setObjectName(QStringLiteral("kartGolgesi"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter boyaci(this);
        // The screen's ratio, or the target's when rendered into a finer picture (the painter's
        // device is this widget even then; the engine's is the picture).
        qreal oran = devicePixelRatioF();
        if (const QPaintEngine* motor = boyaci.paintEngine(); motor && motor->paintDevice())
            oran = qMax(oran, motor->paintDevice()->devicePixelRatio());
        const QMargins kenar = golgeKenarlari(olculer_);
        const QSize kart = size().shrunkBy(kenar);
        const int kose = koseBolgesi(olculer_);
        const QSize kalipKart = kalipKarti(olculer_, kart);
        if (kart.width() < kalipKart.width() || kart.height() < kalipKart.height()) {
            boyaci.drawImage(QPoint(0, 0), golgeResmi(olculer_, kart, oran));
            return;
        }
        dokuzParcaCiz(boyaci, kalip(olculer_, kalipKart, oran), kalipKart, kenar, kose, kart);
    }

private:
    GolgeOlculeri olculer_;
};

// Lives on the card and keeps its shadow beside it: made in the card's parent, moved, resized,
// shown, hidden and restacked with the card, moved to a new parent with it, gone with it.
class GolgeIzleyici : public QObject
{
    Q_OBJECT
public:
    GolgeIzleyici(QWidget* kart, const GolgeOlculeri& olculer) : QObject(kart), kart_(kart), olculer_(olculer)
    {
        kart->installEventFilter(this);
        yerlestir();
    }
    ~GolgeIzleyici() override { birak(); }

    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (nesne != kart_)
            return false;
        switch (olay->type()) {
        case QEvent::ParentChange:
            yerlestir();
            break;
        // Explicit show() and hide() of the card, also while its parent is hidden (plain Show and
        // Hide only come when it appears or disappears on screen).
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Move:
        case QEvent::Resize:
            esitle();
            break;
        case QEvent::ZOrderChange:
            if (golge_)
                golge_->stackUnder(kart_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void yerlestir()
    {
        QWidget* ust = kart_->isWindow() ? nullptr : kart_->parentWidget();
        if (golge_ && golge_->parentWidget() == ust)
            return;
        birak();
        if (!ust)
            return;
        golge_ = new KartGolgesi(olculer_, ust);
        golge_->stackUnder(kart_);
        esitle();
    }

    // Hidden at once, deleted later: a page that deletes a list of its children taken beforehand
    // may hold the shadow in that list too.
    void birak()
    {
        if (!golge_)
            return;
        golge_->hide();
        golge_->deleteLater();
        golge_ = nullptr;
    }

    void esitle()
    {
        if (!golge_)
            return;
        golge_->setGeometry(kart_->geometry().marginsAdded(golgeKenarlari(olculer_)));
        golge_->setVisible(kart_->isVisibleTo(golge_->parentWidget()));
    }

    QWidget* kart_;
    GolgeOlculeri olculer_;
    QPointer<KartGolgesi> golge_;
};

} // namespace

QMargins golgeKenarlari(const GolgeOlculeri& olculer)
{
    const qreal r = olculer.bulaniklik;
    const QPointF o = olculer.kayma;
    return {qCeil(qMax(0.0, r - o.x())), qCeil(qMax(0.0, r - o.y())), qCeil(qMax(0.0, r + o.x())),
            qCeil(qMax(0.0, r + o.y()))};
}

QImage golgeResmi(const GolgeOlculeri& olculer, QSize kart, qreal oran)
{
    const QMargins kenar = golgeKenarlari(olculer);
    const QSize boyut = kart.grownBy(kenar);
    QImage kaynak(qCeil(boyut.width() * oran), qCeil(boyut.height() * oran), QImage::Format_ARGB32_Premultiplied);
    kaynak.setDevicePixelRatio(oran);
    kaynak.fill(0);
    {
        // The card's alpha moved by the offset, as the effect moves its picture of the card.
        QPainter boyaci(&kaynak);
        boyaci.setRenderHint(QPainter::Antialiasing);
        QPainterPath yol;
        yol.addRoundedRect(QRectF(QPointF(kenar.left(), kenar.top()) + olculer.kayma, kart), olculer.koseYaricapi,
                           olculer.koseYaricapi);
        boyaci.fillPath(yol, Qt::black);
    }
    QImage golge(kaynak.size(), QImage::Format_ARGB32_Premultiplied);
    golge.setDevicePixelRatio(oran);
    golge.fill(0);
    QPainter boyaci(&golge);
    qt_blurImage(&boyaci, kaynak, olculer.bulaniklik, false, true, 0);
    boyaci.end();
    boyaci.begin(&golge);
    boyaci.setCompositionMode(QPainter::CompositionMode_SourceIn);
    boyaci.fillRect(golge.rect(), olculer.renk);
    boyaci.end();
    return golge;
}

void golgeVer(QWidget* kart, const GolgeOlculeri& olculer)
{
    new GolgeIzleyici(kart, olculer);
}

} // namespace nuvelo

#include "kart_golgesi.moc"
