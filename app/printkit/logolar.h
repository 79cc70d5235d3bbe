// The office logo pair of the print service and the guarded image decoding that documents and
// labels use for logo bytes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace nuvelo {

// "logo.png" for documents and "logo_etiket.png" for labels. The two files count as one logo:
// a loaded pair has both, the empty pair neither.
struct Logolar
{
    std::optional<QByteArray> belgeLogosu;
    std::optional<QByteArray> etiketLogosu;

    bool bosMu() const { return !belgeLogosu && !etiketLogosu; }
    bool operator==(const Logolar&) const = default;
};

inline constexpr auto belgeLogosuDosyasi = "logo.png";
inline constexpr auto etiketLogosuDosyasi = "logo_etiket.png";

// Pictures with more pixels than the office card accepts are refused from their header, before
// anything is allocated.
inline constexpr qint64 enFazlaLogoPikseli = 40'000'000;

// Decodes image bytes, recognising the format from the bytes, or only as `bicim` when given.
// Never throws: bytes that are not a complete image, or whose header announces more than
// enFazlaLogoPikseli pixels, give none.
std::optional<QImage> resimCoz(const QByteArray& baytlar, const char* bicim = nullptr);

// The pair from the data folder: the files' bytes as read, only when both decode as PNG images
// of at least 1 × 1 pixel; otherwise (also without a folder) the empty pair. Never fails.
// Reads files, so the print service calls it off the UI thread.
Logolar logolariYukle(const QString& veriKlasoru);

// Logo bytes as an image for the PDF writer; none for absent or undecodable bytes.
std::optional<QImage> logoCoz(const std::optional<QByteArray>& baytlar);

} // namespace nuvelo
