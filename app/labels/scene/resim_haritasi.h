// Decoded images of scene image items, owned by the screen that paints scenes, and the pixel
// size of a logo that the layouts size image items from.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSize>

#include <optional>

namespace nuvelo {

// Map from an image item's byte object to its decoded image. Keyed by the identity of the byte
// buffer (copies of a QByteArray share it), not by content, so a look-up never hashes a logo.
// Holds a copy of each key, which keeps the buffer, and so the key, alive.
class ResimHaritasi
{
public:
    void ekle(const QByteArray& baytlar, const QImage& resim);
    // The decoded image of exactly these bytes, or null.
    const QImage* bul(const QByteArray& baytlar) const;
    int boyut() const { return int(girdiler_.size()); }

private:
    struct Girdi
    {
        QByteArray baytlar;
        QImage resim;
    };
    QHash<const char*, Girdi> girdiler_;
};

// Width and height in pixels of encoded image bytes; none when the bytes are absent, do not
// decode, or decode to an empty size. Never throws.
std::optional<QSize> logoPikselBoyutu(const std::optional<QByteArray>& baytlar);

} // namespace nuvelo
