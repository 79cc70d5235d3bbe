// The scene painter: every item kind at s pixels per millimetre.
#include "labels/scene/sahne_cizici.h"
#include "core/birimler.h"

#include "labels/scene/kod128.h"
#include "labels/scene/sahne_yazisi_cizimi.h"

#include <QDebug>
#include <QPainter>

namespace nuvelo {

namespace {

// The switch has no default branch; a value that matches none of the cases leaves it and paints
// black.
QColor renk(SahneRengi r)
{
    switch (r) {
    case SahneRengi::siyah:
        return Qt::black;
    case SahneRengi::beyaz:
        return Qt::white;
    case SahneRengi::gri:
        return QColor(sahneGriDegeri, sahneGriDegeri, sahneGriDegeri);
    }
    return Qt::black;
}

// Moves the origin to the item's corner, so the background, the clip and the text all work from
// (0, 0). The black ground of ters wins when griZemin is set as well.
void yaziCiz(QPainter& b, const SahneYazisi& o, double s, double p)
{
    const double W = o.genislik * s;
    const double H = o.yukseklik * s;
    b.save();
    b.translate(o.x * s, o.y * s);
    if (o.ters)
        b.fillRect(QRectF(0, 0, W, H), Qt::black);
    else if (o.griZemin)
        b.fillRect(QRectF(0, 0, W, H), renk(SahneRengi::gri));
    // The ground above is already filled, so an item without text still shows its black or grey
    // box.
    if (!o.metin.isEmpty()) {
        // Intersecting keeps the label clip set by ciz: a box that reaches past the label's edge
        // is still cut there.
        b.setClipRect(QRectF(0, 0, W, H), Qt::IntersectClip);
        sahneYazisiCiz(b, o, W, H, s, p);
    }
    b.restore();
}

void resimCiz(QPainter& b, const SahneResmi& o, const ResimHaritasi& resimler, double s)
{
    const QRectF alan(o.x * s, o.y * s, o.genislik * s, o.yukseklik * s);
    // The look-up goes by buffer, so o.resim must share its buffer with the array given to ekle.
    // The pointer leads into the map, which is not changed while painting.
    if (const QImage* resim = resimler.bul(o.resim)) {
        b.save();
        b.setRenderHint(QPainter::SmoothPixmapTransform, true);
        b.drawImage(alan, *resim);
        b.restore();
    } else {
        // Without a decoded image the area is filled grey, so the item's place stays visible.
        b.fillRect(alan, QColor(resimYerTutucuGriDegeri, resimYerTutucuGriDegeri, resimYerTutucuGriDegeri));
    }
}

} // namespace

// Encoding comes before the first fill, so refused data leaves no partial barcode, just a debug
// line.
void barkodCiz(QPainter& boyaci, const SahneBarkodu& barkod, const QRectF& alan, double enKucukCubuk)
{
    try {
        const Kod128Sembolu sembol = kod128Kodla(barkod.veri);
        for (QRectF cubuk : sembol.cubukDikdortgenleri(alan)) {
            // Widening keeps the left edge: with the default limit a bar 0.3 pixels wide becomes
            // 0.5 and takes the extra 0.2 from the gap on its right.
            cubuk.setWidth(std::max(cubuk.width(), enKucukCubuk));
            boyaci.fillRect(cubuk, Qt::black);
        }
    } catch (const Kod128Hatasi& e) {
        qDebug() << "[nuvelo] barkod çizilmedi:" << e.what();
    }
}

// The count is read from the member resimler_, not from the parameter, which has been moved from
// by then. This relies on resimler_ being declared before resimSayisi_.
SahneCizici::SahneCizici(EtiketSahnesi sahne, ResimHaritasi resimler)
    : sahne_(std::move(sahne)), resimler_(std::move(resimler)), resimSayisi_(resimler_.boyut())
{
}

void SahneCizici::ciz(QPainter& boyaci, const QSizeF& boyut) const
{
    const QRectF alan(QPointF(0, 0), boyut);
    if (boyut.isEmpty())
        return;
    // Filled before the test for an empty scene, so that one still gives a white label. Both early
    // returns also come before the division by the scene's width.
    boyaci.fillRect(alan, Qt::white);
    if (sahne_.bos())
        return;
    // A scene 100 mm wide painted 800 pixels wide gives s = 8; p is the same scale per point, for
    // font sizes and letter spacing.
    const double s = boyut.width() / sahne_.genislikMm();
    const double p = s * mmInc / ptInc;

    boyaci.save();
    boyaci.setClipRect(alan, Qt::IntersectClip);
    boyaci.setPen(Qt::NoPen);
    boyaci.setRenderHint(QPainter::Antialiasing, true);
    for (const SahneOgesi& oge : sahne_.ogeler()) {
        if (ogeBos(oge))
            continue;
        if (const auto* yazi = std::get_if<SahneYazisi>(&oge)) {
            yaziCiz(boyaci, *yazi, s, p);
        } else if (const auto* cizgi = std::get_if<SahneCizgisi>(&oge)) {
            // A line is a filled rectangle, so its thickness scales too: 30 mm by 0.5 mm at s = 8
            // is 240 × 4 pixels when horizontal and 4 × 240 when vertical.
            const QSizeF olcu = cizgi->yatay ? QSizeF(cizgi->uzunluk * s, cizgi->kalinlik * s)
                                             : QSizeF(cizgi->kalinlik * s, cizgi->uzunluk * s);
            boyaci.fillRect(QRectF(QPointF(cizgi->x * s, cizgi->y * s), olcu), Qt::black);
        } else if (const auto* kutu = std::get_if<SahneKutusu>(&oge)) {
            boyaci.fillRect(QRectF(kutu->x * s, kutu->y * s, kutu->genislik * s, kutu->yukseklik * s),
                            renk(kutu->renk));
        } else if (const auto* barkod = std::get_if<SahneBarkodu>(&oge)) {
            barkodCiz(boyaci, *barkod,
                      QRectF(barkod->x * s, barkod->y * s, barkod->genislik * s, barkod->yukseklik * s));
        } else if (const auto* resim = std::get_if<SahneResmi>(&oge)) {
            resimCiz(boyaci, *resim, resimler_, s);
        }
    }
    boyaci.restore();
}

bool SahneCizici::yenidenCizilmeli(const SahneCizici& onceki) const
{
    // An image added to the map after the last paint raises the count, so the placeholder is
    // replaced although the scene is equal.
    return !(onceki.sahne_ == sahne_) || onceki.resimSayisi_ != resimSayisi_;
}

} // namespace nuvelo
