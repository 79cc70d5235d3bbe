// The one Code 128 encoder of the program (zint, automatic code sets A/B/C, no readable line, no
// quiet zone): layouts, the painter, label PDFs and printer commands all count modules with it.
#pragma once

#include <QRectF>
#include <QString>

#include <stdexcept>
#include <vector>

namespace nuvelo {

// Data that Code 128 cannot carry here (empty, not printable ASCII, too long) or a zint failure.
class Kod128Hatasi : public std::runtime_error
{
public:
    explicit Kod128Hatasi(const QString& mesaj);
};

// One black bar: where it starts and how wide it is, in modules from the symbol's left edge.
struct Kod128Cubugu
{
    int baslangicModul = 0;
    int genislikModul = 0;
    bool operator==(const Kod128Cubugu&) const = default;
};

// An encoded symbol: its total width in modules (zint's symbol width: start, data, check and stop
// characters, no quiet zone) and its black bars from left to right.
struct Kod128Sembolu
{
    QString veri;
    int modulSayisi = 0;
    std::vector<Kod128Cubugu> cubuklar;

    // The black bars drawn to fill a rectangle: module width = width / modulSayisi, full height.
    std::vector<QRectF> cubukDikdortgenleri(const QRectF& alan) const;
};

// Encodes printable ASCII (blank to tilde), at most 80 characters; throws Kod128Hatasi otherwise.
Kod128Sembolu kod128Kodla(const QString& veri);

} // namespace nuvelo
