// Pages of a laid-out document: the page geometry, the pages as elements, the PDF writing of
// them, and the page flow that spreads blocks over pages under repeated headers and footers.
#pragma once

#include "documents/yerlesim.h"

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

namespace nuvelo {

// A5 (148 × 210 mm) turned to landscape, in points.
inline constexpr double a5UzunKenarPt = 595.275590551181;
inline constexpr double a5KisaKenarPt = 419.5275590551181;

// The PDF writer failed to open or to finish the document.
class BelgeYazmaHatasi : public std::runtime_error
{
public:
    explicit BelgeYazmaHatasi(const QString& mesaj);
};

// A document laid out but not yet written: every page one element inside the page margins.
struct YerlesikBelge
{
    QSizeF sayfaBoyutuPt;
    QMarginsF kenarPt;
    std::vector<OgeP> sayfalar;
    QString baslik; // the PDF's title

    QRectF icerikAlani() const;
    // One page's content into a painter whose unit is the point, origin at the page's corner.
    void sayfaCiz(QPainter& boyaci, std::size_t sayfa) const;
    // The PDF (QPdfWriter at 72 dpi, fonts embedded as subsets, text extractable).
    // Throws BelgeYazmaHatasi.
    QByteArray pdfYaz() const;
};

// Blocks flowed down pages in order: a block that does not fit below the last one starts a new
// page; a block taller than a whole page gets a page of its own and is clipped there. Header and
// footer are built per page with the page number (from 1) and the page count.
struct SayfaAkisi
{
    std::function<OgeP(int sayfa, int toplam)> ust; // may be empty or answer null
    std::function<OgeP(int sayfa, int toplam)> alt;
    std::vector<OgeP> bloklar;
    double blokAraligi = 0;
    // Optional, one per block: drawn again above the block when it opens a page after the first
    // (the column header row of a table that continues there).
    std::vector<OgeP> tekrarBasliklari;

    // The pages for a content area of that size: each a column of header, blocks and footer.
    std::vector<OgeP> sayfala(const QSizeF& icerikBoyutu) const;
};

} // namespace nuvelo
