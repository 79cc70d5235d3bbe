// Grey label rasters in printer dots, the dot rectangle, the 1-bit bitmap part and the one
// millimetre-to-dot conversion of the label engine.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHashFunctions>
#include <QPageLayout>
#include <QString>

#include <memory>
#include <mutex>
#include <stdexcept>

class QImage;

namespace nuvelo {

// A value handed to a raster operation that it cannot work with (short pixel data, a factor
// below 1, an undecodable image, a raster too large to allocate).
class GecersizArgumanHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Dots of a length at a resolution: mm / 25.4 × dpi, halves away from zero. Lengths that are not
// finite give 0 and the result is held within ±2^30 so that no caller overflows an int with it.
int nokta(int dpi, double mm);

struct NoktaDikdortgen
{
    int x = 0;
    int y = 0;
    int genislik = 0;
    int yukseklik = 0;

    // Rectangles sharing an edge in millimetres share it in dots: each edge is converted on its
    // own and the size is the difference. A positive length never becomes 0 dots; a rectangle
    // left of or above the label starts at 0 without losing width.
    static NoktaDikdortgen mmden(int dpi, double xMm, double yMm, double genislikMm, double yukseklikMm);

    // No dot to draw: a zero or negative size (a degenerate scene item).
    bool bosMu() const { return genislik <= 0 || yukseklik <= 0; }
    QString metin() const;
    bool operator==(const NoktaDikdortgen&) const = default;
};

size_t qHash(const NoktaDikdortgen& d, size_t tohum = 0) noexcept;

// One 1-bit part of a label for the command-mode jobs (1 = black, MSB = leftmost dot).
class BitmapParcasi
{
public:
    BitmapParcasi(NoktaDikdortgen konum, QByteArray bitler);

    const NoktaDikdortgen& konum() const { return konum_; }
    int satirBayti() const { return (konum_.genislik + 7) / 8; }
    const QByteArray& bitler() const { return bitler_; }
    // The same rows with 1 = white, for languages that print clear bits; made once and kept.
    const QByteArray& tersBitler() const;
    bool bosMu() const;

private:
    NoktaDikdortgen konum_;
    QByteArray bitler_;
    struct TersBitler
    {
        std::once_flag yapildi;
        QByteArray bitler;
    };
    // Shared by copies so that whichever copy asks first fills it for all, also across threads.
    std::shared_ptr<TersBitler> ters_;
};

// A grey raster of one label or one scene item: 0 black, 255 white, row by row from the top left.
class EtiketResmi
{
public:
    // Rasters above this many dots are refused: a 1 m² label at 600 dpi stays well inside it,
    // a scene with a nonsensical size does not take the machine's memory.
    static constexpr qint64 enFazlaNokta = qint64(1) << 28;

    EtiketResmi() = default;

    int genislik() const { return genislik_; }
    int yukseklik() const { return yukseklik_; }
    const QByteArray& noktalar() const { return noktalar_; }
    uchar deger(int x, int y) const { return uchar(noktalar_[qsizetype(y) * genislik_ + x]); }

    static EtiketResmi bos(int genislik, int yukseklik);
    static EtiketResmi griden(int genislik, int yukseklik, QByteArray noktalar);
    // Each pixel laid over white: g = (299 R + 587 G + 114 B) div 1000, blended by its alpha.
    static EtiketResmi rgbadanOlustur(int genislik, int yukseklik, QByteArrayView rgba);
    // The same rule for a toolkit image of any format, without an intermediate byte copy.
    static EtiketResmi resimden(const QImage& resim);

    // Box reduction by an integer factor; cells past the edges count as white.
    EtiketResmi kucult(int kat) const;
    // resimden(resim).kucult(kat) in one pass over the image, without the full-size grey copy.
    static EtiketResmi resimdenKucult(const QImage& resim, int kat);
    // Crop or extend with white, anchored at the top-left dot.
    EtiketResmi boyutla(int genislik, int yukseklik) const;
    // One bit per dot (1 = black): dark, light and edge dots by esik, flat middle tones by the
    // 8 × 8 ordered dither.
    QByteArray bitlereCevir(int esik = 128) const;
    // A one-page PDF of the given page format whose only content is this raster in sharp black
    // and white, stretched over the whole page (margins ignored).
    QByteArray pdfeCevir(const QPageLayout& sayfa) const;

    bool operator==(const EtiketResmi&) const = default;

private:
    EtiketResmi(int genislik, int yukseklik, QByteArray noktalar);

    int genislik_ = 0;
    int yukseklik_ = 0;
    QByteArray noktalar_;
};

// Supersampling factor for drawing a page or item: the largest of enFazla..2 whose RGBA canvas
// stays within 96 MiB, else 1.
int ornekCarpaniSec(int dpi, double genislikMm, double yukseklikMm, int enFazla = 3);

} // namespace nuvelo
