// The ten list templates: each one's page header and the body that flows under it.
#include "core/bicimlendirici.h"
#include "documents/liste_belgesi.h"

#include <numeric>

namespace nuvelo {

namespace {

// Assembles the ten list templates from the shared blocks, reading a ListeBelgesi without changing
// it. For each template one function returns the header as a single element and, where it has a
// body function here, another returns a sequence of page pieces: the table's pieces first, then
// the closing blocks. The two halves of a template belong together: varisa-gore puts its column
// titles in the header and builds its tables without them, and ozet-kutulu shows the totals in the
// header and leaves them out of the body.
const QString tire = QStringLiteral("—");

// Follows the same rule as yoksaTire, which is local to the other source: blank text prints as a
// dash, other text unchanged.
QString aciklamaMetni(const ListeBelgesi& b)
{
    return b.liste.aciklama.trimmed().isEmpty() ? tire : b.liste.aciklama;
}

QString listeAdi(const ListeBelgesi& b)
{
    return b.metinHazirla(b.liste.ad);
}

KutuAyari cerceveli(double cerceve, QMarginsF ic)
{
    KutuAyari a = kutuCercevesi(cerceve);
    a.ic = ic;
    return a;
}

// A piece that keeps `ust` points of space above it.
ListeBlogu aralikli(double ust, OgeP oge)
{
    return {sutun({bosluk(ust), std::move(oge)}, Hiza::ger), nullptr};
}

// The totals and the signatures as one piece, each with its space above: they go to a page
// together, so that signature fields never stand alone on a last page.
ListeBlogu toplamVeImza(double toplamOncesi, OgeP toplam, double imzaOncesi, OgeP imza)
{
    return {sutun({bosluk(toplamOncesi), std::move(toplam), bosluk(imzaOncesi), std::move(imza)}, Hiza::ger),
            nullptr};
}

ListeGovdesi tumTablo(const ListeBelgesi& b)
{
    return listeTablosu(b, b.liste.kalemler, b.duzen);
}

// The header blocks stacked with the gaps between and after them.
OgeP ustBlok(std::vector<Cocuk> cocuklar)
{
    return sutun(std::move(cocuklar), Hiza::ger);
}

OgeP etiketUstundeDeger(const ListeBelgesi& b, const QString& etiket, OgeP deger)
{
    return sutun({listeKutuEtiketi(b, etiket), std::move(deger)}, Hiza::ger);
}

OgeP bosEsnekOge()
{
    return kutu(nullptr, KutuAyari{});
}

// aralik is used twice, above and below the information row, so it counts double in the header
// height: sade passes 6 and varis-onde 5, which makes the sade header 2 points taller.
OgeP standartVeBilgi(const ListeBelgesi& b, double aralik)
{
    return ustBlok({standartUstBilgi(b), bosluk(aralik), bilgiSatiri(b), bosluk(aralik)});
}

// Shared by defter and sade. A toplamCizgisi of 0 makes toplamSeridi leave out the rule under the
// totals: defter passes 1.6, sade 0.
ListeGovdesi cizgiliImzaliGovde(const ListeBelgesi& b, double toplamOncesi, double toplamCizgisi)
{
    ListeGovdesi g = tumTablo(b);
    g.push_back(toplamVeImza(toplamOncesi, toplamSeridi(b, toplamCizgisi), 8, imzaCizgileri(b)));
    return g;
}

} // namespace

// Takes the lines in their stored order; the templates that sort by destination end with the same
// two blocks but build their tables themselves.
ListeGovdesi cerceveliToplamliGovde(const ListeBelgesi& b, double toplamOncesi, double imzaOncesi)
{
    ListeGovdesi g = tumTablo(b);
    g.push_back(toplamVeImza(toplamOncesi, cerceveliToplam(b), imzaOncesi, imzaKutulari(b)));
    return g;
}

// ---- klasik ----

OgeP klasikListeUstu(const ListeBelgesi& b)
{
    const QString telefon = b.subeTelefonMetni();
    std::vector<Cocuk> baslikSatiri{
        metin(QStringLiteral("İRSALİYE"), b.rolStili(ListeRol::baslik, std::nullopt, 0.5))};
    if (!b.subeAdi.isEmpty()) {
        baslikSatiri.push_back(bosluk(10));
        baslikSatiri.push_back(esnek(rolYazisi(b, telefon.isEmpty() ? ListeRol::subeAdTek : ListeRol::subeAd,
                                               b.subeAdi, {MetinKipi::sigdir})));
    }
    std::vector<Cocuk> kimlikSutunu{satir(std::move(baslikSatiri), Hiza::son)};
    if (!telefon.isEmpty())
        kimlikSutunu.emplace_back(metin(telefon, b.rolStili(ListeRol::subeTel, gri424242)));

    auto degerKutusu = [&](const QString& etiket, ListeRol rol, const QString& deger) {
        KutuAyari a = cerceveli(0.8, QMarginsF(9, 4, 9, 4));
        a.dikey = Hiza::orta;
        return kutu(sutun({listeKutuEtiketi(b, etiket), rolYazisi(b, rol, deger)}, Hiza::son), a);
    };
    std::vector<Cocuk> serit;
    if (b.logo) {
        serit.emplace_back(logoKutusu(b, 100));
        serit.push_back(bosluk(10));
    }
    serit.push_back(esnek(sutun(std::move(kimlikSutunu), Hiza::bas, AnaHiza::orta)));
    // The strip centres its parts, and hizali overrides that for the two value boxes so that their
    // frames fill the height of 46 and match.
    serit.push_back(hizali(
        degerKutusu(QStringLiteral("LİSTE NO"), ListeRol::listeNo, irsaliyeNoMetni(b.liste.id)), Hiza::ger));
    serit.push_back(bosluk(6));
    serit.push_back(hizali(degerKutusu(QStringLiteral("KESİM TARİH / SAAT"), ListeRol::kesimTarih,
                                       tarihSaatYaz(kesimZamani(b.liste))),
                           Hiza::ger));

    const QMarginsF ic(9, 4, 9, 4);
    KutuAyari ortali = cerceveli(0.8, ic);
    ortali.dikey = Hiza::orta;
    // Widths follow the weights 4, 5 and 3. Without a preparer the first two share the row as 4/9
    // and 5/9; with one they shrink to 4/12 and 5/12.
    std::vector<Cocuk> bilgi{
        esnek(kutu(satir({listeKutuEtiketi(b, QStringLiteral("LİSTE")), bosluk(8),
                          esnek(rolYazisi(b, ListeRol::listeAdi, listeAdi(b)))},
                         Hiza::orta),
                   ortali),
              4),
        bosluk(6),
        esnek(kutu(satir({listeKutuEtiketi(b, QStringLiteral("AÇIKLAMA")), bosluk(8),
                          esnek(rolYazisi(b, ListeRol::aciklama, aciklamaMetni(b), {MetinKipi::sar, 2}))},
                         Hiza::orta),
                   ortali),
              5)};
    if (!b.duzenleyen.isEmpty()) {
        bilgi.push_back(bosluk(6));
        bilgi.push_back(esnek(kutu(sutun({listeKutuEtiketi(b, QStringLiteral("DÜZENLEYEN")),
                                          rolYazisi(b, ListeRol::duzenleyen, b.duzenleyen)},
                                         Hiza::bas, AnaHiza::orta),
                                   cerceveli(0.8, ic)),
                              3));
    }
    // Both rows have a fixed height, so the header takes 46 + 6 + 34 + 6 = 92 whatever is filled
    // in. Text added to a row must fit in it, as the row does not grow.
    return ustBlok({sabit(satir(std::move(serit), Hiza::orta), 46), bosluk(6),
                    sabit(satir(std::move(bilgi), Hiza::ger), 34), bosluk(6)});
}

ListeGovdesi klasikListeGovdesi(const ListeBelgesi& b)
{
    ListeGovdesi g = tumTablo(b);
    // The total has its own wording in capitals and is not built from sayimMetni, so a change to
    // how the counts are worded must be made in both places. The charge box joins it in one
    // right-aligned row.
    std::vector<Cocuk> toplam{kutu(metin(QStringLiteral("TOPLAM: %1 GÖNDERİ  ·  %2 PARÇA")
                                             .arg(b.liste.gonderiSayisi)
                                             .arg(b.liste.toplamAdet),
                                         b.rolStili(ListeRol::toplam, std::nullopt, 0.3)),
                                   cerceveli(0.8, QMarginsF(12, 5, 12, 5)))};
    if (const auto ucret = listeUcreti(b)) {
        toplam.push_back(bosluk(6));
        toplam.emplace_back(
            kutu(sutun({metin(QStringLiteral("ÜCRET"), b.rolStili(ListeRol::ucretEtiketi, gri616161, 0.4)),
                        rolYazisi(b, ListeRol::ucret, listeUcretMetni(*ucret))},
                       Hiza::son),
                 cerceveli(0.8, QMarginsF(12, 3, 12, 3))));
    }
    g.push_back(toplamVeImza(8, satir(std::move(toplam), Hiza::orta, AnaHiza::son), 10, imzaKutulari(b)));
    return g;
}

// ---- kurumsal-tablo ----

OgeP kurumsalTabloUstu(const ListeBelgesi& b)
{
    // The weights 1, 2 and 1 give the description half of the row. An empty element stands in for
    // a missing preparer; without it the other two would spread to 1/3 and 2/3 and the columns
    // would shift between lists.
    std::vector<Cocuk> bilgi{
        esnek(etiketUstundeDeger(b, QStringLiteral("LİSTE"), rolYazisi(b, ListeRol::listeAdi, listeAdi(b))),
              1),
        esnek(etiketUstundeDeger(b, QStringLiteral("AÇIKLAMA"),
                                 rolYazisi(b, ListeRol::aciklama, aciklamaMetni(b))),
              2),
        esnek(b.duzenleyen.isEmpty() ? bosEsnekOge()
                                     : etiketUstundeDeger(b, QStringLiteral("DÜZENLEYEN"),
                                                          rolYazisi(b, ListeRol::duzenleyen, b.duzenleyen)),
              1)};
    return ustBlok({standartUstBilgi(b, QStringLiteral("İRSALİYE"), true, 2.0, false), bosluk(7),
                    satir(std::move(bilgi), Hiza::bas), bosluk(7)});
}

// ---- varisa-gore ----

OgeP varisaGoreUstu(const ListeBelgesi& b)
{
    ListeTabloDuzeni baslikDuzeni = b.duzen;
    baslikDuzeni.genislikler.clear();
    return ustBlok({standartUstBilgi(b, QStringLiteral("İRSALİYE · VARIŞA GÖRE")), bosluk(5), bilgiSatiri(b),
                    bosluk(5), listeBaslikSatiri(b, baslikDuzeni, Hiza::bas)});
}

ListeGovdesi varisaGoreGovdesi(const ListeBelgesi& b)
{
    const ListeTabloDuzeni& duzen = b.duzen;
    const MetinStili grupStili = b.rolStili(ListeRol::varis, std::nullopt, 0.5);
    ListeGovdesi g;
    // Numbering runs on across groups: with three lines in the first and two in the second, the
    // second starts at 4.
    int sira = 1;
    for (const auto& [anahtar, kalemler] : varisaGoreGrupla(b.liste.kalemler)) {
        KutuAyari bant;
        bant.ic = QMarginsF(6, 1.5, 6, 1.5);
        bant.ust = {1.4, Qt::black};
        bant.alt = {0.8, Qt::black};
        const OgeP baslik =
            sutun({bosluk(3), kutu(metin(b.metinHazirla(anahtar), grupStili), bant)}, Hiza::ger);
        // Without a header row each piece has null as its second member, so no titles are
        // attached, and the first line draws the table's top edge itself. Groups from
        // varisaGoreGrupla hold at least one line, which makes front() valid below. The title must
        // be joined to that piece before the pieces are copied into g.
        ListeGovdesi tablo = listeTablosu(b, kalemler, duzen, false, sira);
        // The group title stays with the group's first line.
        tablo.front().oge = sutun({baslik, tablo.front().oge}, Hiza::ger);
        g.insert(g.end(), tablo.begin(), tablo.end());
        // The subtotal is counted from the lines of the group, 2 shipments of 3 and 4 pieces
        // giving 7, whereas the closing total prints the stored figures of the list.
        const int adet = std::accumulate(kalemler.cbegin(), kalemler.cend(), 0, listeAdetToplayici);
        KutuAyari araToplam;
        araToplam.ic = QMarginsF(0, 2, 6, 2);
        araToplam.yatay = Hiza::son;
        g.push_back({kutu(metin(QStringLiteral("%1 ara toplam: %2 gönderi · %3 parça")
                                    .arg(b.metinHazirla(anahtar))
                                    .arg(kalemler.size())
                                    .arg(adet),
                                b.rolStili(ListeRol::kisiTel, gri424242)),
                          araToplam),
                     nullptr});
        sira += int(kalemler.size());
    }
    // With no lines there are no groups, and this piece is the whole body.
    g.push_back(toplamVeImza(6, cerceveliToplam(b), 8, imzaKutulari(b)));
    return g;
}

// ---- kompakt ----

OgeP kompaktUstu(const ListeBelgesi& b)
{
    // The stretched description takes the free width, so the preparer, when present, ends up at
    // the right edge without a gap of its own.
    std::vector<Cocuk> bilgi{
        etiketliMetin(b, QStringLiteral("LİSTE"), listeAdi(b), ListeRol::listeAdi), bosluk(22),
        esnek(etiketliMetin(b, QStringLiteral("AÇIKLAMA"), aciklamaMetni(b), ListeRol::aciklama))};
    if (!b.duzenleyen.isEmpty())
        bilgi.emplace_back(
            etiketliMetin(b, QStringLiteral("DÜZENLEYEN"), b.duzenleyen, ListeRol::duzenleyen));
    return ustBlok({standartUstBilgi(b), bosluk(4), satir(std::move(bilgi), Hiza::orta), bosluk(5)});
}

// ---- varis-onde ----

OgeP varisOndeUstu(const ListeBelgesi& b)
{
    return standartVeBilgi(b, 5);
}

ListeGovdesi varisOndeGovdesi(const ListeBelgesi& b)
{
    // The groups serve only to order the lines: they are joined into one list, and the table has
    // no group titles or subtotals. Numbers follow the sorted order, so lines to B, A and B print
    // as A 1, B 2 and B 3.
    QList<ListeKalemi> sirali;
    for (const auto& grup : varisaGoreGrupla(b.liste.kalemler))
        sirali.append(grup.second);
    ListeGovdesi g = listeTablosu(b, sirali, b.duzen);
    g.push_back(toplamVeImza(6, cerceveliToplam(b), 8, imzaKutulari(b)));
    return g;
}

// ---- defter ----

OgeP defterUstu(const ListeBelgesi& b)
{
    return ustBlok(
        {standartUstBilgi(b, QStringLiteral("İRSALİYE"), false, 0), bosluk(6), bilgiSatiri(b), bosluk(6)});
}

ListeGovdesi defterGovdesi(const ListeBelgesi& b)
{
    return cizgiliImzaliGovde(b, 2, 1.6);
}

// ---- resmi-evrak ----

OgeP resmiEvrakUstu(const ListeBelgesi& b)
{
    const QString telefon = b.subeTelefonMetni();
    std::vector<Cocuk> baslik{metin(QStringLiteral("İRSALİYE"),
                                    b.rolStili(ListeRol::baslik, std::nullopt, 5.0),
                                    {MetinKipi::tekSatir, 1, Qt::AlignHCenter})};
    if (!b.subeAdi.isEmpty())
        baslik.emplace_back(rolYazisi(b, telefon.isEmpty() ? ListeRol::subeAdTek : ListeRol::subeAd,
                                      b.subeAdi, {MetinKipi::sigdir, 1, Qt::AlignHCenter}));
    if (!telefon.isEmpty())
        baslik.emplace_back(metin(QStringLiteral("Tel: ") + telefon, b.rolStili(ListeRol::subeTel, gri424242),
                                  {MetinKipi::tekSatir, 1, Qt::AlignHCenter}));
    KutuAyari baslikKutusu;
    baslikKutusu.ic = QMarginsF(0, 0, 0, 5);
    baslikKutusu.alt = {2.0, Qt::black};

    // The preparer is the fourth field and may be missing, so its presence decides the right edge
    // of the third: a field draws a divider when another follows, and the outer frame closes the
    // last one. Equal stretch gives three fields a third of the row each and four a quarter.
    const bool duzenleyenVar = !b.duzenleyen.isEmpty();
    auto alan = [&](const QString& etiket, ListeRol rol, const QString& deger, bool sagCizgi) {
        KutuAyari a;
        a.ic = QMarginsF(8, 4, 8, 4);
        if (sagCizgi)
            a.sag = {0.8, Qt::black};
        return esnek(kutu(sutun({listeKutuEtiketi(b, etiket), rolYazisi(b, rol, deger)}, Hiza::ger), a));
    };
    std::vector<Cocuk> alanlar{
        alan(QStringLiteral("LİSTE"), ListeRol::listeAdi, listeAdi(b), true),
        alan(QStringLiteral("LİSTE NO"), ListeRol::listeNo, irsaliyeNoMetni(b.liste.id), true),
        alan(QStringLiteral("KESİM TARİH / SAAT"), ListeRol::kesimTarih, tarihSaatYaz(kesimZamani(b.liste)),
             duzenleyenVar)};
    if (duzenleyenVar)
        alanlar.push_back(alan(QStringLiteral("DÜZENLEYEN"), ListeRol::duzenleyen, b.duzenleyen, false));
    KutuAyari alanSatiri;
    alanSatiri.alt = {0.8, Qt::black};
    KutuAyari aciklama;
    aciklama.ic = QMarginsF(8, 4, 8, 4);
    const OgeP izgara =
        kutu(sutun({kutu(satir(std::move(alanlar), Hiza::ger), alanSatiri),
                    kutu(etiketUstundeDeger(b, QStringLiteral("AÇIKLAMA"),
                                            rolYazisi(b, ListeRol::aciklama, aciklamaMetni(b))),
                         aciklama)},
                   Hiza::ger),
             kutuCercevesi());
    return ustBlok({kutu(sutun(std::move(baslik), Hiza::ger), baslikKutusu), bosluk(5), izgara, bosluk(5)});
}

ListeGovdesi resmiEvrakGovdesi(const ListeBelgesi& b)
{
    ListeGovdesi g = tumTablo(b);
    std::vector<Cocuk> toplam = toplamVeUcret(b, 4);
    KutuAyari toplamKutusu;
    toplamKutusu.ic = QMarginsF(10, 6, 10, 6);
    toplamKutusu.sag = {0.8, Qt::black};
    toplamKutusu.dikey = Hiza::orta;
    toplamKutusu.yatay = Hiza::bas;

    // Works like imzaKutusu, but the cell has no frame or height of its own: it draws at most a
    // divider on its right and takes its height from the frame around it.
    auto imza = [&](const QString& etiket, const QString& ad, bool sagCizgi) {
        std::vector<Cocuk> cocuklar{listeKutuEtiketi(b, etiket)};
        if (!ad.isEmpty()) {
            cocuklar.push_back(bosluk(2));
            cocuklar.emplace_back(rolYazisi(b, ListeRol::imzaAd, ad, {MetinKipi::sigdir}));
        }
        cocuklar.push_back(esnek(bosEsnekOge()));
        cocuklar.emplace_back(
            metin(QStringLiteral("Ad Soyad / İmza"), b.rolStili(ListeRol::dipnot, gri757575)));
        KutuAyari a;
        a.ic = QMarginsF(6, 6, 6, 6);
        if (sagCizgi)
            a.sag = {0.8, Qt::black};
        return kutu(sutun(std::move(cocuklar), Hiza::ger), a);
    };
    KutuAyari kutuAyari = kutuCercevesi();
    kutuAyari.yukseklik = 60;
    // Totals and both signatures lie in one frame and so form a single piece without toplamVeImza.
    // The weights 32, 26 and 26 add up to 84, which gives the totals about 38 percent of the
    // width. Stretching makes the cells as high as the frame, so their dividers run from top to
    // bottom.
    g.push_back(
        aralikli(6, kutu(satir({esnek(kutu(sutun(std::move(toplam), Hiza::bas), toplamKutusu), 32),
                                esnek(imza(QStringLiteral("TESLİM EDEN"), b.duzenleyen, true), 26),
                                esnek(imza(QStringLiteral("TESLİM ALAN (OTOBÜS / ŞOFÖR)"), {}, false), 26)},
                               Hiza::ger),
                         kutuAyari)));
    return g;
}

// ---- yan-baslik ----

OgeP yanBaslikUstu(const ListeBelgesi& b)
{
    // Does not use standartUstBilgi: the block holds the branch at the left and the list name and
    // cut time at the right, with no title, logo or list number.
    KutuAyari a;
    a.ic = QMarginsF(0, 0, 0, 5);
    a.alt = {1.2, Qt::black};
    const OgeP ust = kutu(
        satir({esnek(subeBlogu(b)),
               sutun({etiketliMetin(b, QStringLiteral("LİSTE"), listeAdi(b), ListeRol::listeAdi), bosluk(2),
                      etiketliMetin(b, QStringLiteral("KESİM"), tarihSaatYaz(kesimZamani(b.liste)),
                                    ListeRol::kesimTarih)},
                     Hiza::son)},
              Hiza::son),
        a);
    return ustBlok({ust, bosluk(5), bilgiSatiri(b), bosluk(5)});
}

// ---- ozet-kutulu ----

OgeP ozetKutuluUstu(const ListeBelgesi& b)
{
    auto ozet = [&](const QString& etiket, const QString& deger, ListeRol rol, double pay, double cerceve) {
        return esnek(kutu(etiketUstundeDeger(b, etiket, rolYazisi(b, rol, deger, {MetinKipi::sigdir})),
                          cerceveli(cerceve, QMarginsF(10, 5, 10, 5))),
                     pay);
    };
    // The weights are 2, 1 and 1, so the list name takes half of the stretch width. A charge adds
    // another 2, which brings the name and the charge to a third each and the two counts to a
    // sixth.
    std::vector<Cocuk> kutular{
        ozet(QStringLiteral("LİSTE"), listeAdi(b), ListeRol::listeAdi, 2, 0.8), bosluk(8),
        ozet(QStringLiteral("GÖNDERİ"), QString::number(b.liste.gonderiSayisi), ListeRol::listeAdi, 1, 0.8),
        bosluk(8),
        ozet(QStringLiteral("PARÇA"), QString::number(b.liste.toplamAdet), ListeRol::listeAdi, 1, 0.8)};
    if (const auto ucret = listeUcreti(b)) {
        kutular.push_back(bosluk(8));
        kutular.push_back(ozet(QStringLiteral("ÜCRET"), listeUcretMetni(*ucret), ListeRol::ucret, 2, 1.6));
    }
    return ustBlok({standartUstBilgi(b, QStringLiteral("İRSALİYE"), false, 2.0, false), bosluk(6),
                    satir(std::move(kutular), Hiza::bas), bosluk(5), bilgiSatiri(b), bosluk(5)});
}

ListeGovdesi ozetKutuluGovdesi(const ListeBelgesi& b)
{
    // The signatures follow the table directly, since the counts and the charge are in the page
    // header; toplamSeridi or cerceveliToplam here would print them a second time.
    ListeGovdesi g = tumTablo(b);
    g.push_back(aralikli(8, imzaKutulari(b)));
    return g;
}

// ---- sade ----

OgeP sadeListeUstu(const ListeBelgesi& b)
{
    return standartVeBilgi(b, 6);
}

ListeGovdesi sadeListeGovdesi(const ListeBelgesi& b)
{
    return cizgiliImzaliGovde(b, 6, 0);
}

} // namespace nuvelo
