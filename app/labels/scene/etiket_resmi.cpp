// Grey rasters and their packing to printer bits; every per-dot step is integer work on bytes.
#include "labels/scene/etiket_resmi.h"
#include "core/birimler.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace nuvelo {

namespace {

// Converts millimetres to whole dots and images to grey rasters of one byte per dot (0 black, 255
// white), then packs those rasters into printer bits. The size check runs before a raster is
// allocated, whether it comes from raw bytes or from a QImage. Reduction averages square blocks,
// either on a finished raster or directly on a canvas with the same result. bitlereCevir makes the
// black-or-white decision, and pdfeCevir builds on its output to fill a PDF page with the 1-bit
// image.
constexpr qint64 tuvalSiniriBayt = 100'663'296; // 96 MiB of RGBA pixels

// Standard 8 × 8 Bayer index matrix.
constexpr std::array<std::array<uchar, 8>, 8> bayer = {{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

// Zero sides pass and give an empty raster. The product is taken in 64 bits because 65536 × 65536
// would wrap in an int and slip under the limit.
void boyutDenetle(int genislik, int yukseklik)
{
    if (genislik < 0 || yukseklik < 0)
        throw GecersizArgumanHatasi(QStringLiteral("Etiket resmi boyutu geçersiz: %1 × %2 nokta.")
                                        .arg(genislik)
                                        .arg(yukseklik)
                                        .toStdString());
    if (qint64(genislik) * yukseklik > EtiketResmi::enFazlaNokta)
        throw GecersizArgumanHatasi(QStringLiteral("Etiket resmi çok büyük: %1 × %2 nokta.")
                                        .arg(genislik)
                                        .arg(yukseklik)
                                        .toStdString());
}

// The weights add up to 1000, so equal channels give back exactly their own value; the shortcuts
// in ucteBireKucult and resimdenKucult rely on that. Transparency is laid over white: black at
// alpha 128 gives 255 × 127 / 255 = 127, and alpha 0 gives 255.
inline uchar griDegeri(uint r, uint g, uint b, uint a)
{
    const uint gri = (299 * r + 587 * g + 114 * b) / 1000;
    if (a == 255)
        return uchar(gri);
    return uchar((gri * a + 255 * (255 - a)) / 255);
}

// A middle-tone dot on an edge: some 3 × 3 neighbour differs from it by more than 8.
bool kenarMi(const uchar* noktalar, int genislik, int yukseklik, int x, int y, int g)
{
    // The 3 × 3 window is cut at the raster's border, so a border dot is compared only with
    // neighbours that exist.
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, genislik - 1);
    const int y0 = std::max(y - 1, 0), y1 = std::min(y + 1, yukseklik - 1);
    for (int yy = y0; yy <= y1; ++yy) {
        const uchar* satir = noktalar + qsizetype(yy) * genislik;
        for (int xx = x0; xx <= x1; ++xx)
            if (std::abs(int(satir[xx]) - g) > 8)
                return true;
    }
    return false;
}

// Box reduction of a w × hgt raster by kat: `satirTopla(y, toplam)` adds the grey values of row y
// to the sums of its cells (toplam[i] for x in [i × kat, i × kat + kat)); cells past the edges
// count as white.
template <typename SatirToplami>
QByteArray kutuylaKucult(int w, int hgt, int kat, const SatirToplami& satirTopla)
{
    // Rounds up so that a partial block at the right or bottom keeps its own cell: 7 dots by 3
    // give 3 cells.
    const int yeniW = int((qint64(w) + kat - 1) / kat);
    const int yeniH = int((qint64(hgt) + kat - 1) / kat);
    const qint64 alan = qint64(kat) * kat;
    QByteArray sonuc(qsizetype(yeniW) * yeniH, Qt::Uninitialized);
    auto* h = reinterpret_cast<uchar*>(sonuc.data());
    std::vector<qint64> toplam(static_cast<size_t>(yeniW));
    for (int j = 0; j < yeniH; ++j) {
        std::fill(toplam.begin(), toplam.end(), 0);
        const int y0 = j * kat, y1 = std::min(y0 + kat, hgt);
        for (int y = y0; y < y1; ++y)
            satirTopla(y, toplam.data());
        const int satirSayisi = y1 - y0;
        for (int i = 0; i < yeniW; ++i) {
            // The last cell may cover fewer columns: with w = 7 and kat = 3, cell 2 covers 9 cut
            // to 7, minus 6, so 1 column.
            const int sutunSayisi = std::min(i * kat + kat, w) - i * kat;
            const qint64 kapsanan = qint64(satirSayisi) * sutunSayisi;
            // Dividing by the full block area needs the uncovered dots added as white. Three black
            // dots in a 3 × 3 cell give (0 + 6 × 255 + 4) / 9 = 170. The added half area rounds to
            // the nearest value instead of down.
            h[qsizetype(j) * yeniW + i] =
                uchar((toplam[size_t(i)] + (alan - kapsanan) * 255 + alan / 2) / alan);
        }
    }
    return sonuc;
}

// Adds a row of w values, read by deger(x), to the sums of its kat-wide cells.
template <typename Deger> void hucrelereEkle(int w, int kat, qint64* toplam, const Deger& deger)
{
    // Both loops share x0 and i: the fast one takes whole cells and the general one goes on where
    // it stopped. For w = 7 and kat = 3, cells 0 and 1 are done fast and dot 6 is added to cell 2.
    // Sums are added to, not set, because a cell collects several rows.
    int x0 = 0, i = 0;
    // The factor the label road draws at gets a loop the compiler can unroll.
    if (kat == 3)
        for (; x0 + 3 <= w; x0 += 3, ++i)
            toplam[i] += qint64(deger(x0)) + deger(x0 + 1) + deger(x0 + 2);
    for (; x0 < w; x0 += kat, ++i) {
        const int x1 = std::min(x0 + kat, w);
        qint64 hucre = 0;
        for (int x = x0; x < x1; ++x)
            hucre += deger(x);
        toplam[i] += hucre;
    }
}

// The label road's own case, an opaque canvas reduced by 3, in plain 32-bit sums: nearly every
// pixel is white, black or another grey, whose value is any of its channels; the result is that of
// kutuylaKucult.
QByteArray ucteBireKucult(const QImage& resim)
{
    const int w = resim.width(), hgt = resim.height();
    // yeniW counts the partial cell at the right edge, tamW only the cells with all three columns.
    // A cell's sum is at most 9 × 255 = 2295, far inside 32 bits.
    const int yeniW = (w + 2) / 3, yeniH = (hgt + 2) / 3, tamW = w / 3;
    QByteArray sonuc(qsizetype(yeniW) * yeniH, Qt::Uninitialized);
    auto* h = reinterpret_cast<uchar*>(sonuc.data());
    const auto gri = [](QRgb p) -> uint {
        const uint b = p & 0xFFu;
        // Multiplying by 0x010101 copies blue into all three channels, so the XOR is zero there
        // only when the channels are equal. For 0xFF808080 just the top byte is left, and the mask
        // drops it because this format has no alpha.
        return ((p ^ (b * 0x010101u)) & 0xFFFFFFu) == 0 ? b
                                                        : griDegeri(uint(qRed(p)), uint(qGreen(p)), b, 255);
    };
    // Three pixels of one colour, white or black most of all, in one comparison.
    const auto ucGri = [&gri](const QRgb* p) -> uint {
        return (p[0] == p[1] && p[1] == p[2]) ? 3 * gri(p[0]) : gri(p[0]) + gri(p[1]) + gri(p[2]);
    };
    std::vector<uint> toplam(static_cast<size_t>(yeniW));
    for (int j = 0; j < yeniH; ++j) {
        std::fill(toplam.begin(), toplam.end(), 0u);
        const int y0 = j * 3, y1 = std::min(y0 + 3, hgt);
        for (int y = y0; y < y1; ++y) {
            const auto* satir = reinterpret_cast<const QRgb*>(resim.constScanLine(y));
            uint* t = toplam.data();
            for (int i = 0; i < tamW; ++i)
                t[i] += ucGri(satir + 3 * i);
            // The one or two leftover pixels go to the partial cell. When w divides by 3 the loop
            // does not run, which matters because t[tamW] would then lie past the end.
            for (int x = tamW * 3; x < w; ++x)
                t[tamW] += gri(satir[x]);
        }
        const uint satirSayisi = uint(y1 - y0);
        uchar* cikti = h + qsizetype(j) * yeniW;
        for (int i = 0; i < yeniW; ++i) {
            // Same white filling and rounding as in kutuylaKucult, with the area fixed at 9 and
            // its half at 4. The two formulas must change together, or factor 3 would print
            // differently from the rest.
            const uint kapsanan = satirSayisi * uint(std::min(i * 3 + 3, w) - i * 3);
            cikti[i] = uchar((toplam[size_t(i)] + (9 - kapsanan) * 255 + 4) / 9);
        }
    }
    return sonuc;
}

} // namespace

// Rounds to the nearest dot, halves away from zero: 79.5 becomes 80 and -2.5 becomes -3. NaN and
// infinity give 0, and the clamp comes before the cast because converting an out-of-range double
// to int is undefined.
int nokta(int dpi, double mm)
{
    const double deger = std::round(mmdenNoktaKesir(mm, dpi));
    if (!std::isfinite(deger))
        return 0;
    constexpr double sinir = double(1 << 30);
    return int(std::clamp(deger, -sinir, sinir));
}

NoktaDikdortgen NoktaDikdortgen::mmden(int dpi, double xMm, double yMm, double genislikMm, double yukseklikMm)
{
    const int x0 = nokta(dpi, xMm);
    const int y0 = nokta(dpi, yMm);
    // The far edge is rounded and the size taken as the difference, so neighbours sharing an edge
    // in millimetres also share it in dots. A start of 10.4 dots with a width of 10.2 ends at
    // 20.6, giving 21 - 10 = 11, where rounding the width alone would give 10.
    int genislik = nokta(dpi, xMm + genislikMm) - x0;
    // A thin rule can round to nothing; one dot keeps it visible. A width of zero stays zero.
    if (genislikMm > 0 && genislik < 1)
        genislik = 1;
    int yukseklik = nokta(dpi, yMm + yukseklikMm) - y0;
    if (yukseklikMm > 0 && yukseklik < 1)
        yukseklik = 1;
    return {std::max(x0, 0), std::max(y0, 0), genislik, yukseklik};
}

QString NoktaDikdortgen::metin() const
{
    return QStringLiteral("NoktaDikdortgen(%1,%2,%3,%4)").arg(x).arg(y).arg(genislik).arg(yukseklik);
}

// The hash covers position and size; a field that joins the equality comparison can stay out of
// it, but one that leaves the comparison must leave the hash too.
size_t qHash(const NoktaDikdortgen& d, size_t tohum) noexcept
{
    return qHashMulti(tohum, d.x, d.y, d.genislik, d.yukseklik);
}

// The once flag cannot be copied, so it sits behind a pointer together with the inverted bits.
// Copies holding the same pointer share one inversion.
BitmapParcasi::BitmapParcasi(NoktaDikdortgen konum, QByteArray bitler)
    : konum_(konum), bitler_(std::move(bitler)), ters_(std::make_shared<TersBitler>())
{
}

// Inverts on the first call and keeps the result. Threads calling at the same time wait for the
// one doing the work, and if that one throws, the next call tries again. Unused bits at the end of
// a row are inverted as well: a byte 0xA0 becomes 0x5F.
const QByteArray& BitmapParcasi::tersBitler() const
{
    std::call_once(ters_->yapildi, [this] {
        QByteArray ters(bitler_.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bitler_.size(); ++i)
            ters[i] = char(uchar(bitler_[i]) ^ 0xFF);
        ters_->bitler = std::move(ters);
    });
    return ters_->bitler;
}

// A set bit is a black dot, so all bytes zero means nothing to print. A part without bytes counts
// as empty too.
bool BitmapParcasi::bosMu() const
{
    return std::all_of(bitler_.cbegin(), bitler_.cend(), [](char b) { return b == 0; });
}

EtiketResmi::EtiketResmi(int genislik, int yukseklik, QByteArray noktalar)
    : genislik_(genislik), yukseklik_(yukseklik), noktalar_(std::move(noktalar))
{
}

EtiketResmi EtiketResmi::bos(int genislik, int yukseklik)
{
    boyutDenetle(genislik, yukseklik);
    return {genislik, yukseklik, QByteArray(qsizetype(genislik) * yukseklik, char(255))};
}

EtiketResmi EtiketResmi::griden(int genislik, int yukseklik, QByteArray noktalar)
{
    boyutDenetle(genislik, yukseklik);
    // The length must match exactly, since later code finds row y at y × genislik without checking
    // again.
    if (noktalar.size() != qsizetype(genislik) * yukseklik)
        throw GecersizArgumanHatasi(QStringLiteral("Gri veri %1 bayt, gereken %2.")
                                        .arg(noktalar.size())
                                        .arg(qsizetype(genislik) * yukseklik)
                                        .toStdString());
    return {genislik, yukseklik, std::move(noktalar)};
}

EtiketResmi EtiketResmi::rgbadanOlustur(int genislik, int yukseklik, QByteArrayView rgba)
{
    boyutDenetle(genislik, yukseklik);
    const qsizetype gereken = qsizetype(genislik) * yukseklik * 4;
    // Extra bytes at the end are accepted and ignored, unlike in griden.
    if (rgba.size() < gereken)
        throw GecersizArgumanHatasi(QStringLiteral("RGBA verisi kısa: %1 bayt, gereken %2.")
                                        .arg(rgba.size())
                                        .arg(gereken)
                                        .toStdString());
    QByteArray noktalar(qsizetype(genislik) * yukseklik, Qt::Uninitialized);
    const auto* k = reinterpret_cast<const uchar*>(rgba.data());
    auto* h = reinterpret_cast<uchar*>(noktalar.data());
    // Channels are read as single bytes in the order R, G, B, A, so the machine's byte order plays
    // no part.
    for (qsizetype i = 0, n = noktalar.size(); i < n; ++i, k += 4)
        h[i] = griDegeri(k[0], k[1], k[2], k[3]);
    return {genislik, yukseklik, std::move(noktalar)};
}

EtiketResmi EtiketResmi::resimden(const QImage& resim)
{
    boyutDenetle(resim.width(), resim.height());
    const int w = resim.width(), hgt = resim.height();
    QByteArray noktalar(qsizetype(w) * hgt, Qt::Uninitialized);
    auto* h = reinterpret_cast<uchar*>(noktalar.data());
    const auto satirSatir = [&](const QImage& kaynak, auto piksel) {
        for (int y = 0; y < hgt; ++y) {
            // Each row is fetched by itself because QImage may pad its rows, while the grey raster
            // has none.
            const uchar* k = kaynak.constScanLine(y);
            uchar* satir = h + qsizetype(y) * w;
            for (int x = 0; x < w; ++x)
                satir[x] = piksel(k, x);
        }
    };
    // Poppler and off-screen canvases deliver 32-bit pixels; those are read in place.
    if (resim.format() == QImage::Format_RGB32) {
        // The fourth byte carries no alpha in this format, so full opacity is passed instead of
        // reading it.
        satirSatir(resim, [](const uchar* k, int x) {
            const QRgb p = reinterpret_cast<const QRgb*>(k)[x];
            return griDegeri(uint(qRed(p)), uint(qGreen(p)), uint(qBlue(p)), 255);
        });
    } else if (resim.format() == QImage::Format_ARGB32) {
        satirSatir(resim, [](const uchar* k, int x) {
            const QRgb p = reinterpret_cast<const QRgb*>(k)[x];
            return griDegeri(uint(qRed(p)), uint(qGreen(p)), uint(qBlue(p)), uint(qAlpha(p)));
        });
    } else {
        // Straight (not premultiplied) channels, as the alpha rule expects.
        const QImage rgba = resim.convertToFormat(QImage::Format_RGBA8888);
        // A null result from a real image means the conversion failed. A null input is let
        // through: its sides are 0, so no row is read and an empty raster comes back.
        if (rgba.isNull() && !resim.isNull())
            throw GecersizArgumanHatasi("Resim gri noktalara çevrilemedi.");
        satirSatir(rgba, [](const uchar* k, int x) {
            k += 4 * x;
            return griDegeri(k[0], k[1], k[2], k[3]);
        });
    }
    return {w, hgt, std::move(noktalar)};
}

EtiketResmi EtiketResmi::kucult(int kat) const
{
    if (kat < 1)
        throw GecersizArgumanHatasi(
            QStringLiteral("kat: 1 veya daha büyük olmalı. (%1)").arg(kat).toStdString());
    if (kat == 1)
        return *this;
    const auto* k = reinterpret_cast<const uchar*>(noktalar_.constData());
    // The helper sees only this row callback, so the same reduction serves grey bytes here and
    // 32-bit pixels in resimdenKucult.
    QByteArray sonuc = kutuylaKucult(genislik_, yukseklik_, kat, [&](int y, qint64* toplam) {
        const uchar* satir = k + qsizetype(y) * genislik_;
        hucrelereEkle(genislik_, kat, toplam, [satir](int x) { return satir[x]; });
    });
    return {int((qint64(genislik_) + kat - 1) / kat), int((qint64(yukseklik_) + kat - 1) / kat),
            std::move(sonuc)};
}

// Gives what resimden followed by kucult would give, but for 32-bit images turns pixels to grey
// while summing, so no full-size grey raster is held in between. The other formats take the
// two-step way.
EtiketResmi EtiketResmi::resimdenKucult(const QImage& resim, int kat)
{
    if (kat < 1)
        throw GecersizArgumanHatasi(
            QStringLiteral("kat: 1 veya daha büyük olmalı. (%1)").arg(kat).toStdString());
    if (resim.format() != QImage::Format_RGB32 && resim.format() != QImage::Format_ARGB32)
        return resimden(resim).kucult(kat);
    boyutDenetle(resim.width(), resim.height());
    const int w = resim.width(), hgt = resim.height();
    const bool alfali = resim.format() == QImage::Format_ARGB32;
    // The fast routine ignores the alpha byte, so it may be used only for images without alpha.
    if (kat == 3 && !alfali)
        return {(w + 2) / 3, (hgt + 2) / 3, ucteBireKucult(resim)};
    QByteArray sonuc = kutuylaKucult(w, hgt, kat, [&](int y, qint64* toplam) {
        const auto* satir = reinterpret_cast<const QRgb*>(resim.constScanLine(y));
        hucrelereEkle(w, kat, toplam, [satir, alfali](int x) -> uint {
            const QRgb p = satir[x];
            // Opaque white, the usual background, skips splitting the channels. It is only a
            // shortcut: the code below also gives 255.
            if (p == 0xFFFFFFFFu)
                return 255;
            const uint r = uint(qRed(p)), g = uint(qGreen(p)), b = uint(qBlue(p));
            const uint a = alfali ? uint(qAlpha(p)) : 255;
            // Drawn labels are nearly all white, black or one grey: the weighted sum gives those
            // their own value.
            return r == g && g == b && a == 255 ? r : griDegeri(r, g, b, a);
        });
    });
    return {int((qint64(w) + kat - 1) / kat), int((qint64(hgt) + kat - 1) / kat), std::move(sonuc)};
}

// Crops or extends at the right and bottom without scaling. The overlap stays at the top left and
// new dots are white, taken from bos.
EtiketResmi EtiketResmi::boyutla(int genislik, int yukseklik) const
{
    if (genislik == genislik_ && yukseklik == yukseklik_)
        return *this;
    EtiketResmi sonuc = bos(genislik, yukseklik);
    const int w = std::min(genislik, genislik_);
    const int hgt = std::min(yukseklik, yukseklik_);
    char* h = sonuc.noktalar_.data();
    // Copied row by row because the two rasters have different row lengths when the widths differ.
    for (int y = 0; y < hgt; ++y)
        std::copy_n(noktalar_.constData() + qsizetype(y) * genislik_, w, h + qsizetype(y) * genislik);
    return sonuc;
}

QByteArray EtiketResmi::bitlereCevir(int esik) const
{
    const int satirBayti = (genislik_ + 7) / 8;
    // Rows start on a whole byte and all bits start at 0, which is white, so the loop only has to
    // set black dots.
    QByteArray bitler(qsizetype(satirBayti) * yukseklik_, char(0));
    const auto* k = reinterpret_cast<const uchar*>(noktalar_.constData());
    auto* h = reinterpret_cast<uchar*>(bitler.data());
    for (int y = 0; y < yukseklik_; ++y) {
        const uchar* satir = k + qsizetype(y) * genislik_;
        uchar* cikti = h + qsizetype(y) * satirBayti;
        const auto& matrisSatiri = bayer[size_t(y % 8)];
        for (int x = 0; x < genislik_; ++x) {
            const int g = satir[x];
            bool siyah;
            // Nearly black, nearly white and edge dots are cut at esik so that text and lines stay
            // sharp; dithering them would fray their outlines. The neighbour search comes last
            // because it is the costly test.
            if (g < 24 || g > 232 || kenarMi(k, genislik_, yukseklik_, x, y, g))
                siyah = g < esik;
            else
                siyah = g < 4 * matrisSatiri[size_t(x % 8)] + 2;
            if (siyah)
                cikti[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return bitler;
}

QByteArray EtiketResmi::pdfeCevir(const QPageLayout& sayfa) const
{
    if (!sayfa.isValid() || sayfa.fullRectPoints().isEmpty())
        throw GecersizArgumanHatasi("Sayfa biçimi geçersiz.");
    // Format_Mono is the packed layout itself (MSB = leftmost dot). The PDF writer keeps a 1-bit
    // image as a 1-bit image only with the colour table black, white, so the bits are stored
    // inverted (1 = white); any other image it would re-encode, by default as lossy JPEG.
    const QByteArray bitler = bitlereCevir(128);
    const int satirBayti = (genislik_ + 7) / 8;
    // QImage is null when a side is 0, so an empty raster becomes a single dot, which the fill
    // below leaves white.
    QImage resim(std::max(genislik_, 1), std::max(yukseklik_, 1), QImage::Format_Mono);
    if (resim.isNull())
        throw GecersizArgumanHatasi("Etiket resmi PDF için hazırlanamadı.");
    resim.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    resim.fill(1);
    for (int y = 0; y < yukseklik_; ++y) {
        const char* kaynak = bitler.constData() + qsizetype(y) * satirBayti;
        uchar* hedef = resim.scanLine(y);
        // Only the packed bytes are written, as a QImage row is aligned to 4 bytes and can be
        // longer.
        for (int b = 0; b < satirBayti; ++b)
            hedef[b] = uchar(~uchar(kaynak[b]));
    }

    QByteArray pdf;
    QBuffer tampon(&pdf);
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter yazici(&tampon);
        yazici.setCreator(QStringLiteral("Nuvelo"));
        yazici.setResolution(1200);
        // Takes over the page's size and orientation but drops its margins, so that the image can
        // cover the whole sheet.
        const QPageLayout duzen(sayfa.pageSize(), sayfa.orientation(), QMarginsF(0, 0, 0, 0),
                                QPageLayout::Point);
        yazici.setPageLayout(duzen);
        QPainter boya(&yazici);
        boya.setRenderHint(QPainter::LosslessImageRendering);
        const QRectF tamSayfaPt = duzen.fullRectPoints();
        const double olcek = yazici.resolution() / ptInc;
        // Stretches the dots over the full page, whatever their own proportions. The rectangle is
        // in device pixels, hence the scale from points. Painter and writer are destroyed at the
        // end of this block, which finishes the document before the bytes are returned.
        boya.drawImage(QRectF(0, 0, tamSayfaPt.width() * olcek, tamSayfaPt.height() * olcek), resim);
    }
    return pdf;
}

int ornekCarpaniSec(int dpi, double genislikMm, double yukseklikMm, int enFazla)
{
    // Each side of a canvas is at least n pixels, so no factor above this can fit the limit;
    // starting lower keeps a huge enFazla from looping for long.
    constexpr int anlamliEnFazla = 5017;
    // Tries the largest factor first, so the first that fits is the best. The start value follows
    // from the limit: 5017 × 5017 × 4 bytes is just above it and 5016 × 5016 × 4 just below.
    for (int n = std::min(enFazla, anlamliEnFazla); n >= 2; --n) {
        const double w = std::ceil(mmdenNoktaKesir(genislikMm, dpi) * n);
        const double h = std::ceil(mmdenNoktaKesir(yukseklikMm, dpi) * n);
        if (!std::isfinite(w) || !std::isfinite(h))
            continue;
        // Computed in double so that huge sizes cannot overflow. A label of 2000 × 3000 dots needs
        // 216,000,000 bytes at factor 3, too many, but 96,000,000 at factor 2, so 2 is returned.
        if (std::max(1.0, w) * std::max(1.0, h) * 4 <= double(tuvalSiniriBayt))
            return n;
    }
    // Also the answer when enFazla is below 2 or the size is not finite. The limit is not checked
    // for factor 1.
    return 1;
}

} // namespace nuvelo
