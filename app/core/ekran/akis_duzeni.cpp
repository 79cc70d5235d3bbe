#include "core/ekran/akis_duzeni.h"

#include <QWidget>

namespace nuvelo {

AkisDuzeni::AkisDuzeni(int yatayBosluk, int dikeyBosluk, bool ustHizali, QWidget* ust)
    : QLayout(ust), yatay_(yatayBosluk), dikey_(dikeyBosluk), ustHizali_(ustHizali)
{
    setContentsMargins(0, 0, 0, 0);
}

AkisDuzeni::~AkisDuzeni()
{
    while (QLayoutItem* oge = takeAt(0))
        delete oge;
}

void AkisDuzeni::addItem(QLayoutItem* oge)
{
    ogeler_.append(oge);
}

QLayoutItem* AkisDuzeni::takeAt(int sira)
{
    return sira >= 0 && sira < ogeler_.size() ? ogeler_.takeAt(sira) : nullptr;
}

// The contents margins lie around the runs, as with Qt's own layouts.
QSize AkisDuzeni::minimumSize() const
{
    QSize boyut(0, 0);
    for (const QLayoutItem* oge : ogeler_)
        boyut = boyut.expandedTo(oge->minimumSize());
    return boyut.grownBy(contentsMargins());
}

QSize AkisDuzeni::sizeHint() const
{
    int genislik = 0;
    int yukseklik = 0;
    for (const QLayoutItem* oge : ogeler_) {
        if (oge->isEmpty())
            continue;
        genislik += (genislik ? yatay_ : 0) + oge->sizeHint().width();
        yukseklik = qMax(yukseklik, oge->sizeHint().height());
    }
    return QSize(genislik, yukseklik).grownBy(contentsMargins());
}

int AkisDuzeni::heightForWidth(int genislik) const
{
    const QMargins k = contentsMargins();
    return yerlestir(QRect(0, 0, genislik - k.left() - k.right(), 0), false) + k.top() + k.bottom();
}

void AkisDuzeni::setGeometry(const QRect& alan)
{
    QLayout::setGeometry(alan);
    yerlestir(alan.marginsRemoved(contentsMargins()), true);
}

// An item wider than a whole run gets the run's width (down to its minimum): a long name gives
// way, cut, instead of pushing the page sideways. Its height then follows the narrower width.
QSize AkisDuzeni::boyut(const QLayoutItem* oge, int genislik)
{
    const QSize b = oge->sizeHint();
    if (b.width() <= genislik)
        return b;
    const int w = qMax(genislik, oge->minimumSize().width());
    return {w, oge->hasHeightForWidth() ? oge->heightForWidth(w) : b.height()};
}

int AkisDuzeni::yerlestir(const QRect& alan, bool uygula) const
{
    // One pass collects the runs, a second places each run once its height is known.
    struct Kosu
    {
        QList<QLayoutItem*> ogeler;
        int yukseklik = 0;
    };
    QList<Kosu> kosular(1);
    int x = 0;
    for (QLayoutItem* oge : ogeler_) {
        if (oge->isEmpty())
            continue;
        const QSize b = boyut(oge, alan.width());
        if (!kosular.last().ogeler.isEmpty() && x + yatay_ + b.width() > alan.width()) {
            kosular.append(Kosu{});
            x = 0;
        }
        x += (kosular.last().ogeler.isEmpty() ? 0 : yatay_) + b.width();
        kosular.last().ogeler.append(oge);
        kosular.last().yukseklik = qMax(kosular.last().yukseklik, b.height());
    }
    int y = alan.y();
    for (const Kosu& kosu : kosular) {
        if (kosu.ogeler.isEmpty())
            continue;
        int kx = alan.x();
        for (QLayoutItem* oge : kosu.ogeler) {
            const QSize b = boyut(oge, alan.width());
            const int oy = ustHizali_ ? y : y + (kosu.yukseklik - b.height()) / 2;
            if (uygula)
                oge->setGeometry(QRect(QPoint(kx, oy), b));
            kx += b.width() + yatay_;
        }
        y += kosu.yukseklik + dikey_;
    }
    return qMax(0, y - alan.y() - dikey_);
}

} // namespace nuvelo
