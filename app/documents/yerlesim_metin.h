// Texts of the document layout: a text style measured with the catalogue's measuring font and
// drawn with the same family's drawing font, and the text element (one line, shrunk to one line,
// or wrapped to at most n lines), made of one or more runs in different styles.
#pragma once

#include "documents/yerlesim.h"

#include <QColor>
#include <QString>

#include <vector>

namespace nuvelo {

struct MetinStili
{
    YaziTipiKatalogu katalog; // its default family is the family the text is set in
    YaziTipi tip = YaziTipi::normal;
    double punto = 10;
    QColor renk = Qt::black;
    double harfAraligi = 0; // points after every character

    // Advance width in points at `olcek` × the size, letter spacing included.
    double genislik(const QString& metin, double olcek = 1) const;
    // Ascent and descent of the face at the style's size, in points.
    double yukselis() const;
    double inis() const;
    double satirYuksekligi() const { return yukselis() + inis(); }
};

struct MetinParcasi
{
    QString metin;
    MetinStili stil;
};

enum class MetinKipi {
    tekSatir, // one line at its size; what does not fit is clipped
    sigdir,   // one line, scaled down uniformly (never up) until it fits the width
    sar,      // wrapped at blanks (long words at characters), at most `satirSiniri` lines
};

struct MetinAyari
{
    MetinKipi kip = MetinKipi::tekSatir;
    int satirSiniri = 1;                // only for sar; at least 1
    Qt::Alignment hiza = Qt::AlignLeft; // of each line within the element's width
    // Only for sigdir: the size in points it stops shrinking at; what still does not fit is cut off.
    double enKucukPunto = 0;
};

OgeP metin(const QString& yazi, const MetinStili& stil, MetinAyari ayar = {});
// One run of text in several styles, laid out and wrapped as one text.
OgeP zenginMetin(std::vector<MetinParcasi> parcalar, MetinAyari ayar = {});

} // namespace nuvelo
