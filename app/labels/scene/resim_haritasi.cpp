// Image map of the painter and the logo size probe.
#include "labels/scene/resim_haritasi.h"

#include <QBuffer>
#include <QImageReader>

namespace nuvelo {

void ResimHaritasi::ekle(const QByteArray& baytlar, const QImage& resim)
{
    if (baytlar.isEmpty())
        return;
    girdiler_.insert(baytlar.constData(), Girdi{baytlar, resim});
}

const QImage* ResimHaritasi::bul(const QByteArray& baytlar) const
{
    if (baytlar.isEmpty())
        return nullptr;
    const auto it = girdiler_.constFind(baytlar.constData());
    if (it == girdiler_.cend() || it->resim.isNull())
        return nullptr;
    return &it->resim;
}

std::optional<QSize> logoPikselBoyutu(const std::optional<QByteArray>& baytlar)
{
    if (!baytlar || baytlar->isEmpty())
        return std::nullopt;
    QByteArray kopya = *baytlar;
    QBuffer tampon(&kopya);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    // The header's size is not proof of a readable image: decode it.
    const QImage resim = okuyucu.read();
    if (resim.isNull() || resim.width() <= 0 || resim.height() <= 0)
        return std::nullopt;
    return resim.size();
}

} // namespace nuvelo
