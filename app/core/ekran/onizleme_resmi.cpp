#include "core/ekran/onizleme_resmi.h"

#include "platform/bellek_iadesi.h"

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

// The full page (1.5 MB for an A5 receipt at 90 dpi) is freed on the UI thread's heap, which keeps
// such blocks resident for reuse; with its scaled copy made, its pages go back to the system.
void tamSayfayiBirak(QImage& tam)
{
    tam = QImage();
    bellegiSistemeGeriVer();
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
    tamSayfayiBirak(tam);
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
        tamSayfayiBirak(tam);
    }
    return olcekli_;
}

} // namespace nuvelo
