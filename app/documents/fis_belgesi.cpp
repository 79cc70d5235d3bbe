// Building the receipt document.
#include "documents/fis_belgesi.h"

#include <algorithm>

namespace nuvelo {

YerlesikBelge fisPdfOlustur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                            const SubeKimligi& kimlik, const BelgeTasarimi& tasarim, int kopya)
{
    const FisSablonKaydi& kayit = fisSablonKaydiBul(tasarim.sablon);
    const FisSablonu& sablon = kayit.tanim;
    // A family chosen in the design wins over the template's own. The logo is decoded only when
    // the design shows it, so templates need to test just baglam.logo.
    const FisBelgesi baglam{{belgeYaziTipiSec(katalog, tasarim.yaziAilesi.value_or(sablon.yaziAilesi)),
                             sablon.rolStilleri, tasarim.buyukHarf, kimlik,
                             tasarim.logoGoster ? logoCoz(kimlik.belgeLogosu) : std::nullopt},
                            gonderi};

    OgeP icerik = kayit.cizim(baglam);
    if (gonderi.deneme) {
        const DenemeFiligrani filigran = denemeFiligrani(baglam.yaziTipleri, fisFiligranPuntosu);
        // The watermark is captured by value because the drawing runs after this function has
        // returned.
        icerik =
            yigin({icerik, cizimOgesi(sinirsiz, sinirsiz, [filigran](QPainter& boyaci, const QRectF& alan) {
                       filigran.ciz(boyaci, alan);
                   })});
    }
    YerlesikBelge belge;
    belge.sayfaBoyutuPt = QSizeF(a5UzunKenarPt, a5KisaKenarPt);
    belge.kenarPt = QMarginsF(fisKenarBoslugu, fisKenarBoslugu, fisKenarBoslugu, fisKenarBoslugu);
    belge.baslik = QStringLiteral("Teslim Fişi");
    // The content is built once and repeated for each page: kopya 0 gives 1 page, 3 gives 3 and 25
    // gives 10.
    belge.sayfalar.assign(std::clamp(kopya, 1, enFazlaFisKopyasi), icerik);
    return belge;
}

} // namespace nuvelo
