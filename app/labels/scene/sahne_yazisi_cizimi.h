// Drawing of one scene text: shared by the screen painter and the rasteriser, so a printed text
// is laid out, wrapped, aligned and rotated exactly as on screen.
#pragma once

#include "labels/scene/etiket_sahnesi.h"

#include <QFont>
#include <QPointF>
#include <QTextLayout>

#include <memory>
#include <optional>

class QPainter;

namespace nuvelo {

// The drawing font of a scene text at a size in pixels: the catalogue's face of the text's family
// and weight (the process catalogue; the table's family name if it cannot load), at the reference
// size with its painter scale.
OlcekliYaziTipi sahneYaziTipi(const SahneYazisi& oge, double pikselBoyut);

// A laid-out paragraph of a scene text, in pixels of the device it is drawn on: lines of height
// 1.2 × the font size, each with its extra leading spread evenly above and below, at most the line
// limit of lines. Letter spacing is given in pixels. A line breaks where its advance width would
// pass `genislik`, as layouts measure; it is aligned within `genislik` itself, so a right-aligned or
// centred line never reaches past it for the slant of its last glyph.
class YaziParagrafi
{
public:
    YaziParagrafi(const QString& metin, const OlcekliYaziTipi& yazi, double harfAraligiPiksel,
                  std::optional<int> satirSiniri, Qt::Alignment hiza, double genislik);
    YaziParagrafi(const YaziParagrafi&) = delete;
    YaziParagrafi& operator=(const YaziParagrafi&) = delete;

    int satirSayisi() const { return satirSayisi_; }
    // Advance width of the longest line (its glyphs and letter spacing).
    double enUzunSatir() const { return enUzunSatir_; }
    double yukseklik() const { return yukseklik_; }
    // Draws with the paragraph's top-left corner at `konum` in the painter's pen colour.
    void ciz(QPainter& boyaci, const QPointF& konum) const;

private:
    std::unique_ptr<QTextLayout> yerlesim_; // in units of the reference font size
    double olcek_ = 1;
    int satirSayisi_ = 0;
    double enUzunSatir_ = 0;
    double yukseklik_ = 0;
};

// The paragraph of an item's text at `p` pixels per point, laid out `genislik` pixels wide.
std::unique_ptr<YaziParagrafi> yaziParagrafiKur(const SahneYazisi& oge, std::optional<int> satirSiniri,
                                                Qt::Alignment hiza, double p, double genislik);

// Draws the item's text (no background) into the area W × H pixels from (0, 0) of the painter, at
// `s` pixels per millimetre and `p` pixels per point. The caller clips to the area. Draws nothing
// for an empty text or an area or scale that is not above 0.
void sahneYazisiCiz(QPainter& boyaci, const SahneYazisi& oge, double W, double H, double s, double p);

} // namespace nuvelo
