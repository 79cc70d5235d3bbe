// Puts a card's painted shadow beside the QGraphicsDropShadowEffect of the same measures: the page
// rendered both ways (and once with no shadow at all) at a device pixel ratio, compared pixel by
// pixel. Screen tests only (links QtWidgets).
#pragma once

#include "core/ekran/kart_golgesi.h"
#include "ortak/test_yardimci.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace nuvelo::test {

struct GolgeKarsilastirmasi {
    int enBuyukFark = 0;    // largest channel difference between the two ways
    int etkininGolgesi = 0; // pixels the effect's shadow changes (nothing to compare when 0)
    int boyanGolge = 0;     // pixels the painted shadow changes
};

// The painted shadow sibling of `kart`, or null.
inline QWidget* golgesi(QWidget* kart)
{
    if (!kart->parentWidget())
        return nullptr;
    for (auto* w : kart->parentWidget()->findChildren<QWidget*>(QStringLiteral("kartGolgesi"), Qt::FindDirectChildrenOnly))
        if (w->geometry().contains(kart->geometry()))
            return w;
    return nullptr;
}

inline QImage sayfaResmi(QWidget& kok, qreal oran)
{
    QImage resim(kok.size() * oran, QImage::Format_ARGB32_Premultiplied);
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::black);
    kok.render(&resim);
    return resim.convertToFormat(QImage::Format_RGB32);
}

inline int farkliNokta(const QImage& a, const QImage& b, int* enBuyuk = nullptr)
{
    int sayi = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int fark = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            if (fark > 0)
                ++sayi;
            if (enBuyuk)
                *enBuyuk = std::max(*enBuyuk, fark);
        }
    return sayi;
}

// `kok` shown, `kart` in it with its painted shadow. Pictures go to the test output folder as
// <ad>-boyanan / -etki.png.
inline GolgeKarsilastirmasi etkiyleKarsilastir(QWidget& kok, QWidget* kart, const GolgeOlculeri& olculer, qreal oran,
                                              const QString& ad)
{
    GolgeKarsilastirmasi sonuc;
    QWidget* golge = golgesi(kart);
    if (!golge)
        return sonuc;
    const QImage boyanan = sayfaResmi(kok, oran);
    golge->hide();
    const QImage zemin = sayfaResmi(kok, oran);
    auto* etki = new QGraphicsDropShadowEffect;
    etki->setColor(olculer.renk);
    etki->setOffset(olculer.kayma);
    etki->setBlurRadius(olculer.bulaniklik);
    kart->setGraphicsEffect(etki);
    const QImage etkili = sayfaResmi(kok, oran);
    kart->setGraphicsEffect(nullptr);
    golge->show();
    const QString yol = ciktiDizini() + QLatin1Char('/') + ad;
    boyanan.save(yol + QStringLiteral("-boyanan.png"));
    etkili.save(yol + QStringLiteral("-etki.png"));
    farkliNokta(boyanan, etkili, &sonuc.enBuyukFark);
    sonuc.etkininGolgesi = farkliNokta(etkili, zemin);
    sonuc.boyanGolge = farkliNokta(boyanan, zemin);
    return sonuc;
}

} // namespace nuvelo::test
