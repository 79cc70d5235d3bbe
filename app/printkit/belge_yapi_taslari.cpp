// Document building blocks.
#include "printkit/belge_yapi_taslari.h"
#include "core/birimler.h"

#include <QPainter>

#include <numbers>

namespace nuvelo {

namespace {

constexpr double filigranAcisiRad = 0.3490658503988659; // 20°
constexpr double filigranOpakligi = 0.35;
const QColor filigranRengi(0x9E, 0x9E, 0x9E);

} // namespace

QString turkceBuyukHarf(const QString& metin)
{
    QString sonuc = metin;
    sonuc.replace(QChar(u'i'), QChar(u'İ'));
    sonuc.replace(QChar(u'ı'), QChar(u'I'));
    return sonuc.toUpper();
}

double metinGenisligi(const YaziTipiKatalogu& katalog, YaziTipi tip, const QString& metin, double punto)
{
    return katalog.metinGenisligiPt(tip, metin, punto);
}

YaziTipiKatalogu belgeYaziTipiSec(const YaziTipiKatalogu& katalog, const QString& kimlik)
{
    return katalog.aileSec(kimlik);
}

SubeKimligi subeKimligiOlustur(const Logolar& logolar, const Ayarlar& ayarlar)
{
    SubeKimligi kimlik{ayarlar.subeTelefon, ayarlar.fisAltNotu, std::nullopt, std::nullopt};
    if (ayarlar.logoVar) {
        kimlik.belgeLogosu = logolar.belgeLogosu;
        kimlik.etiketLogosu = logolar.etiketLogosu;
    }
    return kimlik;
}

DenemeFiligrani::DenemeFiligrani(const YaziTipiKatalogu& katalog, double punto)
    : katalog_(katalog), punto_(punto)
{
}

void DenemeFiligrani::ciz(QPainter& boyaci, const QRectF& alan) const
{
    if (alan.isEmpty() || !boyaci.device())
        return;
    // Whole-pixel font sizes would make the drawn word wider or narrower than measured: the font
    // stays at its reference size and the painter scales it to the size in points.
    const double pikselBoyut = punto_ * boyaci.device()->logicalDpiY() / ptInc;
    const OlcekliYaziTipi yazi = katalog_.varsayilanAile().olcekliYaziTipi(YaziTipi::siyah, pikselBoyut);
    if (yazi.olcek <= 0)
        return;
    boyaci.save();
    boyaci.setOpacity(filigranOpakligi);
    boyaci.setPen(filigranRengi);
    boyaci.setFont(yazi.yazi);
    boyaci.translate(alan.center());
    // y grows downwards, so a counter-clockwise turn on the page is a negative angle here.
    boyaci.rotate(-filigranAcisiRad * 180.0 / std::numbers::pi);
    boyaci.scale(yazi.olcek, yazi.olcek);
    // A box larger than the area in both directions, so the centred text is never cut short.
    const double kenar = 2 * std::max(alan.width(), alan.height()) / yazi.olcek;
    boyaci.drawText(QRectF(-kenar / 2, -kenar / 2, kenar, kenar), Qt::AlignCenter | Qt::TextDontClip, metin);
    boyaci.restore();
}

DenemeFiligrani denemeFiligrani(const YaziTipiKatalogu& katalog, double punto)
{
    return DenemeFiligrani(katalog, punto);
}

} // namespace nuvelo
