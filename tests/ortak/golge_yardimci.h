// Checks of shadows that cards paint themselves: the page rendered at a device pixel ratio and
// compared pixel by pixel. Screen tests only (links QtWidgets).
#pragma once

#include "core/ekran/kart_golgesi.h"
#include "ortak/test_yardimci.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace nuvelo::test {

struct GolgeKarsilastirmasi
{
    int enBuyukFark = 0; // largest channel difference between the page and the expected page
    int boyanGolge = 0;  // pixels the shadow changes
};

inline QImage sayfaResmi(QWidget& kok, qreal oran)
{
    QImage resim(kok.size() * oran, QImage::Format_ARGB32_Premultiplied);
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::black);
    kok.render(&resim);
    return resim.convertToFormat(QImage::Format_RGB32);
}

inline int noktaFarki(QRgb p, QRgb q)
{
    return std::max(
        {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
}

inline int farkliNokta(const QImage& a, const QImage& b, int* enBuyuk = nullptr)
{
    int sayi = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int fark = noktaFarki(a.pixel(x, y), b.pixel(x, y));
            if (fark > 0)
                ++sayi;
            if (enBuyuk)
                *enBuyuk = std::max(*enBuyuk, fark);
        }
    return sayi;
}

// `kart`, shown in `kok`, paints its shadow around `alan` (its outline, in the card's own
// coordinates). In the shadow's room (the card's rectangle outside `alan`) the page must be the
// page without the card with golgeResmi() laid over it: a card whose outline drifts from its
// shadow, or a shadow cut short, shows there. Pictures go to the test output folder as
// <ad>-boyanan / -beklenen.png.
inline GolgeKarsilastirmasi kendiGolgesiniKarsilastir(QWidget& kok, QWidget* kart, const QRect& alan,
                                                      const GolgeOlculeri& olculer, qreal oran,
                                                      const QString& ad)
{
    GolgeKarsilastirmasi sonuc;
    const QImage boyanan = sayfaResmi(kok, oran);
    kart->hide();
    const QImage zemin = sayfaResmi(kok, oran);
    kart->show();
    const QRect kartSayfada(kart->mapTo(&kok, QPoint(0, 0)), kart->size());
    const QRect alanSayfada = alan.translated(kartSayfada.topLeft());
    const QMargins kenar = golgeKenarlari(olculer);
    QImage beklenen = zemin;
    {
        QPainter p(&beklenen);
        p.drawImage(alanSayfada.topLeft() - QPoint(kenar.left(), kenar.top()),
                    golgeResmi(olculer, alan.size(), oran));
    }
    const QString yol = ciktiDizini() + QLatin1Char('/') + ad;
    boyanan.save(yol + QStringLiteral("-boyanan.png"));
    beklenen.save(yol + QStringLiteral("-beklenen.png"));
    for (int y = 0; y < boyanan.height(); ++y)
        for (int x = 0; x < boyanan.width(); ++x) {
            const QPointF nokta((x + 0.5) / oran, (y + 0.5) / oran);
            if (!QRectF(kartSayfada).contains(nokta) || QRectF(alanSayfada).contains(nokta))
                continue;
            sonuc.enBuyukFark =
                std::max(sonuc.enBuyukFark, noktaFarki(boyanan.pixel(x, y), beklenen.pixel(x, y)));
            if (boyanan.pixel(x, y) != zemin.pixel(x, y))
                ++sonuc.boyanGolge;
        }
    return sonuc;
}

} // namespace nuvelo::test
