// One-page label PDFs to grey dots and back to sharp black-and-white PDFs: the raster print road
// and the driver road share these steps.
#pragma once

#include "labels/scene/etiket_resmi.h"

#include <QByteArray>
#include <QImage>
#include <QPageLayout>

#include <optional>
#include <stdexcept>

namespace nuvelo {

// A page box number in a PDF that is not a real number (for instance "1.2.3").
class PdfSayiHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The PDF could not be opened or its first page could not be drawn.
class PdfRasterHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct PdfSayfaBoyutu
{
    double genislikMm = 0;
    double yukseklikMm = 0;
    bool operator==(const PdfSayfaBoyutu&) const = default;
};

// The first MediaBox found in the first 64 KiB of the PDF, else in its last 64 KiB; none when no
// box is found or the box has no area. Throws PdfSayiHatasi for a malformed number.
std::optional<PdfSayfaBoyutu> pdfSayfaBoyutuOku(const QByteArray& pdf);

// The first page as a grey raster at dpi, drawn whole, supersampled without anti-aliasing and
// box-reduced. Keeps the page's own proportions; callers fit it to the label with
// EtiketResmi::boyutla. Runs synchronously: callers put it on a worker thread.
EtiketResmi pdfSayfasiRasterle(const QByteArray& pdf, int dpi);

// A built PDF replaced by its 1-bit image at dpi on the same page format, for drivers that
// would otherwise smear grey text.
QByteArray pdfNetResmeCevir(const QByteArray& pdf, const QPageLayout& sayfa, int dpi);

} // namespace nuvelo
