// Building the receipt document.
#include "documents/fis_belgesi.h"

#include "documents/fis_sablonlari.h"

#include <algorithm>

namespace nuvelo {

const std::map<QString, FisCizimi>& fisSablonCizimleri()
{
    static const std::map<QString, FisCizimi> cizimler{
        {QStringLiteral("klasik"), klasikFis},
        {QStringLiteral("uc-sutun"), ucSutunFis},
        {QStringLiteral("rota"), rotaFis},
        {QStringLiteral("iki-bolmeli"), ikiBolmeliFis},
        {QStringLiteral("resmi-tablo"), resmiTabloFis},
        {QStringLiteral("sag-panel"), sagPanelFis},
        {QStringLiteral("fatura"), faturaFis},
        {QStringLiteral("ortali"), ortaliFis},
        {QStringLiteral("kurumsal-form"), kurumsalFormFis},
        {QStringLiteral("sade"), sadeFis},
    };
    return cizimler;
}

OgeP fisSablonCizimiBul(const FisBelgesi& baglam, const QString& sablon)
{
    const auto& cizimler = fisSablonCizimleri();
    const auto it = cizimler.find(sablon);
    return (it == cizimler.end() ? klasikFis : it->second)(baglam);
}

YerlesikBelge fisPdfOlustur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                            const SubeKimligi& kimlik, const BelgeTasarimi& tasarim, int kopya)
{
    const FisSablonu& sablon = fisSablonuBul(tasarim.sablon);
    const FisBelgesi baglam{{belgeYaziTipiSec(katalog, tasarim.yaziAilesi.value_or(sablon.yaziAilesi)),
                             sablon.rolStilleri, tasarim.buyukHarf, kimlik,
                             tasarim.logoGoster ? logoCoz(kimlik.belgeLogosu) : std::nullopt},
                            gonderi};

    OgeP icerik = fisSablonCizimiBul(baglam, sablon.kimlik);
    if (gonderi.deneme) {
        const DenemeFiligrani filigran = denemeFiligrani(baglam.yaziTipleri, fisFiligranPuntosu);
        icerik =
            yigin({icerik, cizimOgesi(sinirsiz, sinirsiz, [filigran](QPainter& boyaci, const QRectF& alan) {
                       filigran.ciz(boyaci, alan);
                   })});
    }
    YerlesikBelge belge;
    belge.sayfaBoyutuPt = QSizeF(a5UzunKenarPt, a5KisaKenarPt);
    belge.kenarPt = QMarginsF(fisKenarBoslugu, fisKenarBoslugu, fisKenarBoslugu, fisKenarBoslugu);
    belge.baslik = QStringLiteral("Teslim Fişi");
    belge.sayfalar.assign(std::clamp(kopya, 1, enFazlaFisKopyasi), icerik);
    return belge;
}

} // namespace nuvelo
