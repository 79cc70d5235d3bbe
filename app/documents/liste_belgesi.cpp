// Building the delivery list document: the page frame with its side heading, the footer and the
// flow of the body over as many pages as it needs.
#include "documents/liste_belgesi.h"

#include "core/bicimlendirici.h"

#include <QPainter>

#include <numeric>

namespace nuvelo {

namespace {

// A text set without wrapping and turned a quarter turn counter-clockwise, reading upwards, in a
// box as wide as 1.3 × its size and as tall as the text is long.
OgeP donukYazi(const QString& yazi, const MetinStili& stil)
{
    // The measured width is taken without letter spacing, so the spacing is added per character:
    // the 8 letters of "İRSALİYE" at 6.0 add 48. Without it the spaced text would be longer than
    // its box.
    const double uzunluk =
        metinGenisligi(stil.katalog, stil.tip, yazi, stil.punto) + stil.harfAraligi * yazi.size();
    const double kalinlik = stil.punto * 1.3;
    const OgeP oge = metin(yazi, stil, {MetinKipi::tekSatir, 1, Qt::AlignHCenter});
    // The text element is captured by value because the drawing runs after this function has
    // returned.
    return cizimOgesi(kalinlik, uzunluk, [oge, uzunluk, kalinlik](QPainter& p, const QRectF& r) {
        p.save();
        p.translate(r.center());
        p.rotate(-90);
        // After the turn the origin is the centre of the box and x runs up the page. Starting at
        // minus half the measured height centres the text across the strip, even when it is higher
        // than kalinlik.
        const double h = oge->olc(sinirsiz).height();
        oge->ciz(p, QRectF(-uzunluk / 2, -h / 2, uzunluk, std::max(h, kalinlik)));
        p.restore();
    });
}

OgeP sayfaCercevesi(const ListeBelgesi& b, bool yanBaslik)
{
    const OgeP cerceve = kutu(nullptr, kutuCercevesi(1.2));
    if (!yanBaslik)
        return cerceve;
    KutuAyari sutunAyari;
    sutunAyari.ic = QMarginsF(0, 14, 0, 14);
    // The two flexible empty boxes share the free height equally, which centres the title in the
    // space above the waybill number and pushes the number to the bottom.
    const OgeP yanSutun =
        kutu(sutun({esnek(kutu(nullptr, {})),
                    donukYazi(QStringLiteral("İRSALİYE"), b.rolStili(ListeRol::baslik, std::nullopt, 6.0)),
                    esnek(kutu(nullptr, {})),
                    donukYazi(irsaliyeNoMetni(b.liste.id), b.rolStili(ListeRol::kisiTel, std::nullopt, 1.0))},
                   Hiza::orta),
             sutunAyari);
    return yigin(
        {cerceve,
         satir({sabit(yanSutun, 44),
                sabit(cizimOgesi(2, sinirsiz, [](QPainter& p, const QRectF& r) { p.fillRect(r, Qt::black); }),
                      2),
                esnek(kutu(nullptr, {}))},
               Hiza::ger)});
}

OgeP altBilgi(const ListeBelgesi& b, int sayfa, int toplam)
{
    const OgeP satirOgesi = satir({metin(listeDipnotu, b.rolStili(ListeRol::dipnot, gri757575)),
                                   metin(QStringLiteral("Sayfa %1 / %2").arg(sayfa).arg(toplam),
                                         b.rolStili(ListeRol::sayfaNo, gri616161))},
                                  Hiza::orta, AnaHiza::arasinda);
    return satirOgesi;
}

} // namespace

YerlesikBelge listePdfOlustur(const TeslimListesi& liste, const YaziTipiKatalogu& yaziTipleri,
                              const QString& duzenleyen, const SubeKimligi& kimlik, const QString& subeAdi,
                              const BelgeTasarimi& tasarim, bool masrafGoster)
{
    SubeKimligi gorunenKimlik = kimlik;
    QString gorunenSube = subeAdi, gorunenDuzenleyen = duzenleyen;
    if (tasarim.kimlikGizle) {
        gorunenKimlik.subeTelefonu.clear();
        gorunenSube.clear();
        gorunenDuzenleyen.clear();
    }
    // A cut list counts what it lists: its frozen lines, whatever became of the shipments since.
    TeslimListesi belgedeki = liste;
    if (liste.kesilis) {
        belgedeki.gonderiSayisi = int(liste.kalemler.size());
        belgedeki.toplamAdet =
            std::accumulate(liste.kalemler.cbegin(), liste.kalemler.cend(), 0, listeAdetToplayici);
    }
    const ListeSablonKaydi& kayit = listeSablonKaydiBul(tasarim.sablon);
    const ListeSablonu& sablon = kayit.tanim;
    const ListeSablonCizimi& cizim = kayit.cizim;
    // The values follow the field order of ListeBelgesi, with the base in the inner braces. Office
    // name and issuer are both strings, so swapping them would still compile. A font family chosen
    // in the design overrides the one of the template.
    const ListeBelgesi b{{belgeYaziTipiSec(yaziTipleri, tasarim.yaziAilesi.value_or(sablon.yaziAilesi)),
                          sablon.rolStilleri, tasarim.buyukHarf, gorunenKimlik,
                          tasarim.logoGoster ? logoCoz(gorunenKimlik.belgeLogosu) : std::nullopt},
                         belgedeki,
                         gorunenSube,
                         gorunenDuzenleyen,
                         masrafGoster,
                         tasarim.acikGri,
                         kayit.duzen};

    YerlesikBelge belge;
    belge.sayfaBoyutuPt = QSizeF(a5UzunKenarPt, a5KisaKenarPt);
    belge.kenarPt = cizim.cerceveli ? QMarginsF(listeCerceveKenari, listeCerceveKenari, listeCerceveKenari,
                                                listeCerceveKenari)
                                    : QMarginsF(30, 24, 30, 26);
    belge.baslik = QStringLiteral("İrsaliye ") + irsaliyeNoMetni(liste.id);

    // With a side heading the content has to clear the strip of 44 and its bar of 2; 54 leaves a
    // further 8 between them.
    const double sol = cizim.yanBaslik ? 54 : 10;
    auto iceAl = [&](OgeP oge, double ust, double alt) -> OgeP {
        // A null element stays null: wrapped in a box, a missing repeat header would turn into an
        // element of its own on each new page.
        if (!cizim.cerceveli || !oge)
            return oge;
        KutuAyari a;
        a.ic = QMarginsF(sol, ust, 10, alt);
        return kutu(std::move(oge), a);
    };
    // Built once, so that an open list shows the same "KESİM" time on every page.
    const OgeP ust = iceAl(cizim.ustBilgiCiz(b), 8, 0);
    SayfaAkisi akis;
    akis.ust = [ust](int, int) { return ust; };
    // b is captured by reference, which holds because akis is a local of this function, declared
    // after b. The total is known only once the pages are counted, so the footer is made per page.
    akis.alt = [&b, cerceveli = cizim.cerceveli, iceAl](int sayfa, int toplam) -> OgeP {
        const OgeP satirOgesi = altBilgi(b, sayfa, toplam);
        if (cerceveli)
            return iceAl(sutun({bosluk(4), satirOgesi}, Hiza::ger), 0, 10);
        KutuAyari a;
        a.ic = QMarginsF(0, 3, 0, 0);
        a.ust = {0.6, gri9E9E9E};
        return sutun({bosluk(4), kutu(satirOgesi, a)}, Hiza::ger);
    };
    for (ListeBlogu& parca : cizim.govdeCiz(b)) {
        // Both lists are filled in step, null headers included, so that an index means the same
        // piece in each. Skipping a null header would shift the later ones to the wrong rows.
        akis.bloklar.push_back(iceAl(parca.oge, 0, 0));
        akis.tekrarBasliklari.push_back(iceAl(parca.tekrarBasligi, 0, 0));
    }
    // The content area is asked for after page size and margins are set above; the pages are
    // broken to that size.
    const std::vector<OgeP> sayfalar = akis.sayfala(belge.icerikAlani().size());
    if (cizim.cerceveli) {
        const OgeP cerceve = sayfaCercevesi(b, cizim.yanBaslik);
        // The frame comes first in the stack, so the page content is drawn over it.
        for (const OgeP& s : sayfalar)
            belge.sayfalar.push_back(yigin({cerceve, s}));
    } else {
        belge.sayfalar = sayfalar;
    }
    return belge;
}

} // namespace nuvelo
