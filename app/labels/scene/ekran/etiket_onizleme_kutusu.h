// A captioned preview of one label scene, as wide as its space allows and as tall as the label's
// proportions require.
#pragma once

#include "labels/scene/sahne_cizici.h"

#include <QWidget>

class QLabel;

namespace nuvelo {

class EtiketOnizlemeKutusu : public QWidget
{
    Q_OBJECT
public:
    EtiketOnizlemeKutusu(const QString& baslik, const EtiketSahnesi& sahne, const ResimHaritasi& resimler,
                         QWidget* ust = nullptr);

    // Shows another scene or image map; repaints only when the painter says it must.
    void sahneAyarla(const EtiketSahnesi& sahne, const ResimHaritasi& resimler);
    const EtiketSahnesi& sahne() const;
    QString baslik() const;

private:
    class SahneAlani;
    QLabel* baslik_;
    SahneAlani* alan_;
};

} // namespace nuvelo
