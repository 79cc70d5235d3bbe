// Paints a label scene with QPainter at any pixel width (screen previews, off-screen images).
#pragma once

#include "labels/scene/etiket_sahnesi.h"
#include "labels/scene/resim_haritasi.h"

#include <QSizeF>

class QPainter;

namespace nuvelo {

class SahneCizici
{
public:
    // `resimler` holds the decoded images of the scene's image items; the painter keeps a copy
    // (cheap, shared) and remembers how many it held.
    SahneCizici(EtiketSahnesi sahne, ResimHaritasi resimler);

    // Paints the scene filling the size's width (s = width / genislikMm pixels per millimetre);
    // the height is the host's business. White background, items in order, clipped to the size.
    void ciz(QPainter& boyaci, const QSizeF& boyut) const;

    // A repaint is due when the scene changed or the image map held a different number of images.
    bool yenidenCizilmeli(const SahneCizici& onceki) const;

    const EtiketSahnesi& sahne() const { return sahne_; }

private:
    EtiketSahnesi sahne_;
    ResimHaritasi resimler_;
    int resimSayisi_;
};

// Draws a Code 128 item's bars into the rectangle `alan` (pixels); a bar is never narrower than
// `enKucukCubuk` pixels so that very narrow bars stay visible. Draws nothing for data the encoder
// refuses.
void barkodCiz(QPainter& boyaci, const SahneBarkodu& barkod, const QRectF& alan, double enKucukCubuk = 0.5);

} // namespace nuvelo
