// Label pages as one-page PDFs: a scene placed on the label-sized page or on the page the driver
// chose (centred, moved by the profile's offsets), scenes centred on a page, and the offset move
// of a scene for command jobs.
#pragma once

#include "core/ayarlar.h"
#include "core/birimler.h"
#include "core/yazi_tipi_katalogu.h"
#include "labels/scene/etiket_sahnesi.h"

#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPointF>
#include <QSizeF>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPainter;

namespace nuvelo {

// A page format in points, exactly as given (no snapping to a standard paper size).
QPageLayout sayfaBicimi(double genislikPt, double yukseklikPt, const QMarginsF& kenarPt = {});
// Width, height and the four margins compared in points.
bool ayniSayfaBicimi(const QPageLayout& a, const QPageLayout& b);
QSizeF sayfaBoyutuPt(const QPageLayout& sayfa);
QMarginsF sayfaKenarlariPt(const QPageLayout& sayfa);

// The label's own page: its size in points, no margins.
QPageLayout etiketSayfaBicimi(const Ayarlar& ayarlar);

// The texts of a one-page PDF's failures: a size that is not a finite positive number, a page that
// cannot be set up, a page that cannot be written.
struct PdfSayfaHatalari
{
    const char* boyut;
    const char* kurulum;
    const char* yazma;
};
// One PDF page of `sayfaPt` points. `ciz` draws on a painter whose unit is the writer's device
// pixel, `pikselPt` of them to a point. A failure goes to `hata` with its text; `hata` throws the
// caller's own error type.
QByteArray tekSayfaPdfYaz(QSizeF sayfaPt, const std::function<void(QPainter& boyaci, double pikselPt)>& ciz,
                          PdfSayfaHatalari metinler, const std::function<void(const char* metin)>& hata);

// Builds the one-page PDF of a label: copy number (always 1), and the page format the driver
// chose or none for the label-sized page.
using EtiketSayfasiKurucusu =
    std::function<QCoro::Task<QByteArray>(int kopya, std::optional<QPageLayout> sayfa)>;

// Where a label lands on its page, in points from the page's top-left corner.
struct EtiketSayfaKonumu
{
    QSizeF sayfaPt;
    QPointF konumPt; // top-left corner of the label

    bool operator==(const EtiketSayfaKonumu&) const = default;
};

// Centred across the page and moved by the left offset, never more than 4 mm beyond either page
// edge; moved down by the top offset, at most 4 mm up. Without a page the label is the page.
EtiketSayfaKonumu etiketSayfaKonumu(double genislikMm, double yukseklikMm, double solOfsetMm,
                                    double ustOfsetMm, const std::optional<QPageLayout>& sayfa);

// The scene drawn on a page of `sayfaPt` with its top-left corner at `konumPt`: items in order,
// images that do not decode left out, the "DENEME" watermark over everything on a test scene.
// Text stays real text. Synchronous; on the thread that loaded the fonts.
QByteArray sahneSayfasiYaz(const EtiketSahnesi& sahne, const YaziTipiKatalogu& katalog, QSizeF sayfaPt,
                           QPointF konumPt);

// The scene centred on the page (either distance may be negative on a smaller page).
QCoro::Task<QByteArray> ortaliSahnePdfOlustur(EtiketSahnesi sahne, YaziTipiKatalogu katalog,
                                              QPageLayout sayfa);

// Page builder of a ready scene: centred on the page it is given, else on the label's own page.
EtiketSayfasiKurucusu sahneSayfaUretici(EtiketSahnesi sahne, YaziTipiKatalogu katalog, Ayarlar ayarlar);

// Every item moved by (dx, dy) mm, all else kept; (0, 0) answers the scene itself.
EtiketSahnesi kaydir(const EtiketSahnesi& sahne, double dxMm, double dyMm);

} // namespace nuvelo
