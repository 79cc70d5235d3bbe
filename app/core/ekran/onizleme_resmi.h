// A preview picture kept at the size it is shown: the PNG bytes as they came, and one copy scaled
// to the widget's size in device pixels. The full-resolution page is decoded only to make that
// copy, so a preview costs the memory of its box, not of its page.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace nuvelo {

class GosterilenPng
{
public:
    // New bytes, decoded at once (the old picture stays until then). False, with the old picture
    // kept, when the bytes do not decode.
    bool ayarla(const QByteArray& png);
    void temizle();
    bool bos() const { return kaynakBoyutu_.isEmpty(); }
    const QByteArray& png() const { return png_; }

    // The picture scaled smoothly to `mantiksal` pixels at `oran` device pixels per pixel (decoded
    // again only when that size changes), ready for QPainter::drawImage(QRect, ...).
    const QImage& boyutta(QSize mantiksal, qreal oran);

private:
    QByteArray png_;
    QSize kaynakBoyutu_;
    QImage olcekli_;
    QSize olcekliBoyut_; // logical size of olcekli_
    qreal olcekliOran_ = 0;
};

} // namespace nuvelo
