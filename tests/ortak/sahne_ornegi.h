// Fixtures of the label tests: a hand-built scene with every item kind, a small PNG logo, painting
// to an image and reading barcodes back with zbarimg.
#pragma once

#include "labels/scene/etiket_sahnesi.h"
#include "labels/scene/resim_haritasi.h"

#include <QImage>
#include <QStringList>

#include <ostream>

namespace nuvelo {
// Failure messages show scenes and items in their text form.
inline void PrintTo(const EtiketSahnesi& sahne, std::ostream* akis)
{
    *akis << metin(sahne).toStdString();
}
inline void PrintTo(const SahneOgesi& oge, std::ostream* akis)
{
    *akis << metin(oge).toStdString();
}
} // namespace nuvelo

namespace nuvelo::test {

// Loads the process's font catalogue from the build's data folder.
void yaziTipleriHazirla(); // defined with the print fixtures (baski_yardimci.cpp)

// A 40 × 40 PNG: red left half, blue right half.
QByteArray ornekLogo();

// A 100 × 60 mm label with every item kind (frame, inverse title, logo and an undecoded image,
// wrapping, grey-backed and rotated texts, rules, the Code 128 of "TR000000000123" with its
// readable line) and a few empty items that must be skipped. `logo` is the logo item's bytes.
EtiketSahnesi ornekSahne(const QByteArray& logo);

// The sample scene with its logo decoded into an image map, as a screen holds them.
struct HazirSahne
{
    QByteArray logo;
    ResimHaritasi resimler;
    EtiketSahnesi sahne;
};
HazirSahne hazirSahne();

// Paints a scene with SahneCizici at `pikselMm` pixels per millimetre.
QImage sahneResmi(const EtiketSahnesi& sahne, const ResimHaritasi& resimler, double pikselMm);

// Saves the image as a PNG in the artefact folder and answers the path.
QString pngKaydet(const QImage& resim, const QString& ad);

// Texts of the barcodes zbarimg finds in an image file (empty when none).
QStringList barkodlariOku(const QString& dosya);

// Columns and rows of the image that hold a pixel darker (or, with `acik`, lighter) than mid-grey
// inside `alan`: the ink's bounding box; an empty rectangle when there is none.
QRect murekkepAlani(const QImage& resim, const QRect& alan, bool acik = false);

} // namespace nuvelo::test
