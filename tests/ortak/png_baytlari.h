// Images handed to the code under test the way settings hold them: PNG bytes.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace nuvelo::test {

inline QByteArray pngBaytlari(const QImage& resim)
{
    QByteArray baytlar;
    QBuffer tampon(&baytlar);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return baytlar;
}

} // namespace nuvelo::test
