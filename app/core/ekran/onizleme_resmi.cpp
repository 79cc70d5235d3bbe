#include "core/ekran/onizleme_resmi.h"

#include <algorithm>
#include <cmath>

namespace nuvelo {

namespace {

QImage olcekle(const QImage& kaynak, QSize mantiksal, qreal oran)
{
    const QSize hedef(std::max(1, int(std::lround(mantiksal.width() * oran))),
                      std::max(1, int(std::lround(mantiksal.height() * oran))));
    QImage olcekli = kaynak.size() == hedef
                         ? kaynak
                         : kaynak.scaled(hedef, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    olcekli.setDevicePixelRatio(oran);
    return olcekli;
}

} // namespace

bool GosterilenPng::ayarla(const QByteArray& png)
{
    if (png == png_ && !bos())
        return true;
    QImage tam;
    if (!tam.loadFromData(png, "PNG"))
        return false;
    png_ = png;
    kaynakBoyutu_ = tam.size();
    // Scaled at once to the size last shown: the page is never kept at full resolution.
    olcekli_ = olcekliBoyut_.isEmpty() ? QImage() : olcekle(tam, olcekliBoyut_, olcekliOran_);
    return true;
}

void GosterilenPng::temizle()
{
    png_.clear();
    kaynakBoyutu_ = QSize();
    olcekli_ = QImage();
    olcekliBoyut_ = QSize();
    olcekliOran_ = 0;
}

const QImage& GosterilenPng::boyutta(QSize mantiksal, qreal oran)
{
    if (bos() || mantiksal.isEmpty()) {
        static const QImage bosResim;
        return bosResim;
    }
    if (olcekli_.isNull() || olcekliBoyut_ != mantiksal || olcekliOran_ != oran) {
        QImage tam;
        tam.loadFromData(png_, "PNG");
        olcekli_ = olcekle(tam, mantiksal, oran);
        olcekliBoyut_ = mantiksal;
        olcekliOran_ = oran;
    }
    return olcekli_;
}

} // namespace nuvelo
