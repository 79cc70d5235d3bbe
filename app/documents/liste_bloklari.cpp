// The values the list templates print and the blocks they are put together from: the shipment
// table, the standard header, the information and totals rows and the signature fields.
#include "core/bicimlendirici.h"
#include "documents/liste_belgesi.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace nuvelo {

namespace {

// Builds the parts of a printed shipment list as element trees, reading a ListeBelgesi and a table
// layout without changing them. listeTablosu turns lines into cells, boxes them row by row and
// returns page pieces, each paired with a header row or null; the other builders make the header,
// totals and signature blocks that the templates place around those pieces. Optional values such
// as the charge or the preparer drop out together with the gap beside them.
const QString tire = QStringLiteral("—");
const QColor griF0F0F0(0xF0, 0xF0, 0xF0);

// The trim serves the test alone: text of nothing but spaces becomes the dash, while other text
// comes back with its outer spaces intact.
QString yoksaTire(const QString& metin)
{
    return metin.trimmed().isEmpty() ? tire : metin;
}

// The rules of one ruling style.
struct Cizgiler
{
    KenarCizgisi ust, alt, yan, satirArasi, sutunArasi, baslikAlti;
};

// The initializers follow the field order of Cizgiler, and an empty {} leaves that edge at its
// default. sade is handled after the switch, so a value without a case would get the same light
// rules.
Cizgiler cizgiler(CizgiStili stil)
{
    const KenarCizgisi ince{0.6, gri757575};
    switch (stil) {
    case CizgiStili::tam:
        return {ince, ince, ince, ince, ince, {1.4, Qt::black}};
    case CizgiStili::yatay:
        return {{1.6, Qt::black}, ince, {}, {0.5, gri757575}, {}, {1.6, Qt::black}};
    case CizgiStili::sade:
        break;
    }
    const KenarCizgisi acik{0.5, gri9E9E9E};
    return {{}, acik, {}, acik, {}, {1.2, Qt::black}};
}

// The second member tells how the first is read: false is a fixed width, true a stretch weight.
// Sender and recipient weigh 3.0 each against 2.2 for the destination, which so takes 2.2 of 8.2,
// about 27 percent, of the width they share.
SutunGenisligi varsayilanGenislik(ListeSutunu s)
{
    switch (s) {
    case ListeSutunu::sira:
        return {30, false};
    case ListeSutunu::fisNo:
        return {80, false};
    case ListeSutunu::gonderici:
    case ListeSutunu::alici:
        return {3.0, true};
    case ListeSutunu::varis:
        return {2.2, true};
    case ListeSutunu::adet:
        return {36, false};
    case ListeSutunu::not_:
        break;
    }
    return {62, false};
}

QString sutunBasligi(ListeSutunu s)
{
    switch (s) {
    case ListeSutunu::sira:
        return QStringLiteral("SIRA");
    case ListeSutunu::fisNo:
        return QStringLiteral("FİŞ NO");
    case ListeSutunu::gonderici:
        return QStringLiteral("GÖNDERİCİ");
    case ListeSutunu::alici:
        return QStringLiteral("ALICI");
    case ListeSutunu::varis:
        return QStringLiteral("VARIŞ YERİ");
    case ListeSutunu::adet:
        return QStringLiteral("ADET");
    case ListeSutunu::not_:
        break;
    }
    return QStringLiteral("NOT");
}

bool ortali(ListeSutunu s)
{
    return s == ListeSutunu::sira || s == ListeSutunu::adet;
}

// One row of a table: each cell boxed with its share of the width and the rules of its edges.
OgeP tabloSatiri(const ListeTabloDuzeni& duzen, const std::vector<OgeP>& hucreler, QMarginsF ic,
                 KenarCizgisi ust, KenarCizgisi alt, Hiza dikey, std::optional<QColor> zemin = std::nullopt)
{
    const Cizgiler c = cizgiler(duzen.cizgi);
    std::vector<Cocuk> cocuklar;
    // Cells are matched to columns by index without a check, so the caller must pass one per
    // column in the same order. A null cell gives an empty box that still has its rules.
    for (std::size_t i = 0; i < duzen.sutunlar.size(); ++i) {
        KutuAyari a;
        a.ic = ic;
        a.ust = ust;
        a.alt = alt;
        // Each vertical rule is drawn by one cell: the first draws the left edge, and each cell
        // the one on its right. Three columns get sutunArasi, sutunArasi and yan as right edges,
        // so inner rules are not painted twice.
        a.sol = i == 0 ? c.yan : KenarCizgisi{};
        a.sag = i + 1 == duzen.sutunlar.size() ? c.yan : c.sutunArasi;
        a.dikey = dikey;
        OgeP hucre = kutu(hucreler[i], a);
        // The fill goes first in the stack, under the text and rules of the cell. Its colour is
        // captured by value because painting takes place after this function has returned.
        if (zemin)
            hucre = yigin({cizimOgesi(sinirsiz, sinirsiz,
                                      [renk = *zemin](QPainter& p, const QRectF& r) { p.fillRect(r, renk); }),
                           hucre});
        const auto it = duzen.genislikler.find(duzen.sutunlar[i]);
        const SutunGenisligi g =
            it == duzen.genislikler.end() ? varsayilanGenislik(duzen.sutunlar[i]) : it->second;
        cocuklar.push_back(g.esnek ? esnek(hucre, g.deger) : sabit(hucre, g.deger));
    }
    return satir(std::move(cocuklar), Hiza::ger);
}

// On a shared line name and phone are one text, so the two-line limit covers both. Otherwise the
// limit applies to the name and the phone adds a line below, which can make the row three lines
// high.
OgeP tarafHucresi(const ListeBelgesi& b, const ListeTabloDuzeni& duzen, const QString& ad,
                  const QString& telefon)
{
    const QString yazi = yoksaTire(b.metinHazirla(ad));
    const MetinStili telefonStili = b.rolStili(ListeRol::kisiTel, gri616161);
    if (duzen.telefonAyniSatirda) {
        std::vector<MetinParcasi> parcalar{{yazi, b.rolStili(ListeRol::kisiAd)}};
        if (!telefon.isEmpty())
            parcalar.push_back({QStringLiteral("  ") + telefon, telefonStili});
        return zenginMetin(std::move(parcalar), {MetinKipi::sar, 2});
    }
    std::vector<Cocuk> satirlar{metin(yazi, b.rolStili(ListeRol::kisiAd), {MetinKipi::sar, 2})};
    if (!telefon.isEmpty())
        satirlar.emplace_back(metin(telefon, telefonStili));
    return sutun(std::move(satirlar), Hiza::ger);
}

OgeP govdeHucresi(const ListeBelgesi& b, const ListeTabloDuzeni& duzen, ListeSutunu s, const ListeKalemi& k,
                  int sira)
{
    switch (s) {
    case ListeSutunu::sira:
        return rolYazisi(b, ListeRol::sira, QString::number(sira), {MetinKipi::sigdir, 1, Qt::AlignHCenter});
    case ListeSutunu::fisNo:
        return rolYazisi(b, ListeRol::fisNo, belgeNoYaz(k.tarih, k.fisNo), {MetinKipi::sigdir});
    case ListeSutunu::gonderici:
        return tarafHucresi(b, duzen, k.gonderen, k.gonderenTel);
    case ListeSutunu::alici:
        return tarafHucresi(b, duzen, k.alici, k.aliciTel);
    case ListeSutunu::varis:
        return rolYazisi(b, ListeRol::varis, yoksaTire(b.metinHazirla(k.varis)), {MetinKipi::sigdir});
    case ListeSutunu::adet:
        return rolYazisi(b, ListeRol::adet, QString::number(k.adet),
                         {MetinKipi::sigdir, 1, Qt::AlignHCenter});
    case ListeSutunu::not_:
        break;
    }
    return nullptr;
}

OgeP bosEsnek()
{
    return kutu(nullptr, KutuAyari{});
}

KutuAyari cerceveliKutu(double cerceve, QMarginsF ic)
{
    KutuAyari a = kutuCercevesi(cerceve);
    a.ic = ic;
    return a;
}

} // namespace

OgeP rolYazisi(const ListeBelgesi& b, ListeRol rol, const QString& yazi, MetinAyari ayar)
{
    return metin(yazi, b.rolStili(rol), ayar);
}

OgeP listeKutuEtiketi(const ListeBelgesi& b, const QString& yazi)
{
    return metin(yazi, b.rolStili(ListeRol::kutuEtiketi, gri616161, 0.8));
}

OgeP etiketliMetin(const ListeBelgesi& b, const QString& etiket, const QString& deger, ListeRol rol)
{
    return zenginMetin({{etiket + QLatin1Char(' '), b.rolStili(ListeRol::kutuEtiketi, gri616161, 0.8)},
                        {deger, b.rolStili(rol)}});
}

// Columns line up with the body when both are built from the same layout. The rule under the
// titles is this row's own bottom edge, so the first body row below it must not draw a top edge.
OgeP listeBaslikSatiri(const ListeBelgesi& b, const ListeTabloDuzeni& duzen, Hiza hucreHizasi)
{
    const Cizgiler c = cizgiler(duzen.cizgi);
    std::vector<OgeP> hucreler;
    for (ListeSutunu s : duzen.sutunlar)
        hucreler.push_back(metin(sutunBasligi(s), b.rolStili(ListeRol::tabloBaslik, std::nullopt, 0.8),
                                 {MetinKipi::sigdir, 1, ortali(s) ? Qt::AlignHCenter : Qt::AlignLeft}));
    return tabloSatiri(duzen, hucreler, QMarginsF(5, 3, 5, 3), c.ust, c.baslikAlti, hucreHizasi,
                       b.acikGri ? std::optional<QColor>(griF0F0F0) : std::nullopt);
}

// Returns one piece per line, numbered from ilkSira: 4 with three lines prints 4, 5, 6. Pieces
// after the first carry the header row as their second member; the first has null there because it
// already contains the row. An empty list without a header row gives an empty result, so a caller
// that uses front() must pass at least one line.
ListeGovdesi listeTablosu(const ListeBelgesi& b, const QList<ListeKalemi>& kalemler,
                          const ListeTabloDuzeni& duzen, bool baslikSatiri, int ilkSira)
{
    const Cizgiler c = cizgiler(duzen.cizgi);
    const OgeP baslik = baslikSatiri ? listeBaslikSatiri(b, duzen) : nullptr;
    const QMarginsF ic(5, duzen.hucreDikeyBoslugu, 5, duzen.hucreDikeyBoslugu);
    ListeGovdesi parcalar;
    parcalar.reserve(std::size_t(kalemler.size()) + 1);
    for (qsizetype i = 0; i < kalemler.size(); ++i) {
        std::vector<OgeP> hucreler;
        for (ListeSutunu s : duzen.sutunlar)
            hucreler.push_back(govdeHucresi(b, duzen, s, kalemler[i], ilkSira + int(i)));
        // A row draws its bottom edge and leaves the top to the row above. With a header, three
        // lines end in satirArasi, satirArasi and alt; without one the first line also draws the
        // table's top edge.
        const KenarCizgisi ust = i == 0 && !baslik ? c.ust : KenarCizgisi{};
        const KenarCizgisi alt = i + 1 == kalemler.size() ? c.alt : c.satirArasi;
        OgeP satirOgesi = tabloSatiri(duzen, hucreler, ic, ust, alt, Hiza::orta);
        // The header row never stands alone at the foot of a page: it travels with the first line.
        if (i == 0 && baslik)
            parcalar.push_back({sutun({baslik, satirOgesi}, Hiza::ger), nullptr});
        else
            parcalar.push_back({satirOgesi, baslik});
    }
    if (kalemler.isEmpty() && baslik)
        parcalar.push_back({baslik, nullptr});
    return parcalar;
}

// ---- printed values ----

QString sayimMetni(const TeslimListesi& liste)
{
    return QStringLiteral("%1 gönderi · %2 parça").arg(liste.gonderiSayisi).arg(liste.toplamAdet);
}

// Keeps no charge apart from a charge of zero: {none, 40, 10} gives 50, {none, 0} gives 0, and
// {none, none} or an empty vector gives none.
std::optional<double> ucretToplami(const std::vector<std::optional<double>>& tutarlar)
{
    std::optional<double> toplam;
    for (const auto& t : tutarlar)
        if (t)
            toplam = toplam.value_or(0) + *t;
    return toplam;
}

// None tells callers to leave out the charge block: charges are switched off, or neither a line
// nor the list has an amount. Otherwise lines of 100, none and 50 with 25 on the list itself give
// 175.
std::optional<double> listeUcreti(const ListeBelgesi& b)
{
    if (!b.masrafGoster)
        return std::nullopt;
    std::vector<std::optional<double>> tutarlar;
    for (const ListeKalemi& k : b.liste.kalemler)
        tutarlar.push_back(k.masraf);
    tutarlar.push_back(b.liste.masraf);
    return ucretToplami(tutarlar);
}

QString listeUcretMetni(double ucret)
{
    return paraYaz(ucret) + QStringLiteral(" TL");
}

// Without a stored cut time the clock is read at each call, so such a list shows the time at which
// it was built.
QDateTime kesimZamani(const TeslimListesi& liste)
{
    return liste.kesilis.value_or(QDateTime::currentDateTime());
}

QString irsaliyeNoMetni(qint64 id)
{
    return QStringLiteral("İR-") + altiHane(id);
}

// Groups match on the exact text, so "Ankara" and "ANKARA" stay apart, while empty and blank
// destinations share the dash group. Lines keep their input order inside a group. A group is
// created with its first line, so none is empty, and varisaGoreGovdesi relies on that.
std::vector<std::pair<QString, QList<ListeKalemi>>> varisaGoreGrupla(const QList<ListeKalemi>& kalemler)
{
    std::vector<std::pair<QString, QList<ListeKalemi>>> gruplar;
    for (const ListeKalemi& k : kalemler) {
        const QString anahtar = yoksaTire(k.varis);
        auto it =
            std::find_if(gruplar.begin(), gruplar.end(), [&](const auto& g) { return g.first == anahtar; });
        if (it == gruplar.end())
            gruplar.push_back({anahtar, {k}});
        else
            it->second.push_back(k);
    }
    // QString compares UTF-16 code units: the order is by character codes, not by the alphabet.
    std::stable_sort(gruplar.begin(), gruplar.end(), [](const auto& a, const auto& b) {
        // Names that differ in case alone compare equal, and the stable sort keeps their groups in
        // order of first appearance. Since ç is 0xE7 and z 0x7A, "Çorum" follows "Zonguldak"; the
        // dash, 0x2014, follows both.
        return turkceKucukHarf(a.first) < turkceKucukHarf(b.first);
    });
    return gruplar;
}

// ---- header blocks ----

OgeP subeBlogu(const ListeBelgesi& b)
{
    // The name has a style of its own for when no phone stands under it. With neither, the result
    // is an empty column, which standartUstBilgi still stretches to keep the title block at the
    // right.
    const QString telefon = b.subeTelefonMetni();
    std::vector<Cocuk> cocuklar;
    if (!b.subeAdi.isEmpty())
        cocuklar.emplace_back(rolYazisi(b, telefon.isEmpty() ? ListeRol::subeAdTek : ListeRol::subeAd,
                                        b.subeAdi, {MetinKipi::sigdir}));
    if (!telefon.isEmpty())
        cocuklar.emplace_back(
            metin(QStringLiteral("Tel: ") + telefon, b.rolStili(ListeRol::subeTel, gri424242)));
    return sutun(std::move(cocuklar), Hiza::bas, AnaHiza::orta);
}

OgeP logoKutusu(const ListeBelgesi& b, double enGenislik)
{
    return b.logo ? resimOgesi(*b.logo, enGenislik, 42) : nullptr;
}

OgeP kunyeSatiri(const ListeBelgesi& b, bool listeAdiGoster)
{
    std::vector<Cocuk> cocuklar;
    if (listeAdiGoster) {
        cocuklar.emplace_back(
            etiketliMetin(b, QStringLiteral("LİSTE"), b.metinHazirla(b.liste.ad), ListeRol::kesimTarih));
        cocuklar.push_back(bosluk(10));
    }
    cocuklar.emplace_back(
        etiketliMetin(b, QStringLiteral("NO"), irsaliyeNoMetni(b.liste.id), ListeRol::kesimTarih));
    cocuklar.push_back(bosluk(10));
    cocuklar.emplace_back(
        etiketliMetin(b, QStringLiteral("KESİM"), tarihSaatYaz(kesimZamani(b.liste)), ListeRol::kesimTarih));
    return satir(std::move(cocuklar), Hiza::orta);
}

// The stretched branch block takes the free width and pushes the title and details to the right
// edge. An altCizgi of 0 drops the rule but not the padding of 6 above it.
OgeP standartUstBilgi(const ListeBelgesi& b, const QString& baslik, bool logoGoster, double altCizgi,
                      bool listeAdiGoster)
{
    std::vector<Cocuk> cocuklar;
    if (logoGoster && b.logo) {
        cocuklar.emplace_back(logoKutusu(b));
        cocuklar.push_back(bosluk(12));
    }
    cocuklar.push_back(esnek(subeBlogu(b)));
    cocuklar.emplace_back(sutun({metin(baslik, b.rolStili(ListeRol::baslik, std::nullopt, 3.0)), bosluk(2),
                                 kunyeSatiri(b, listeAdiGoster)},
                                Hiza::son));
    KutuAyari a;
    a.ic = QMarginsF(0, 0, 0, 6);
    if (altCizgi > 0)
        a.alt = {altCizgi, Qt::black};
    return kutu(satir(std::move(cocuklar), Hiza::son), a);
}

OgeP bilgiSatiri(const ListeBelgesi& b)
{
    std::vector<Cocuk> cocuklar{
        etiketliMetin(b, QStringLiteral("AÇIKLAMA"), yoksaTire(b.liste.aciklama), ListeRol::aciklama)};
    if (!b.duzenleyen.isEmpty()) {
        cocuklar.push_back(bosluk(24));
        cocuklar.emplace_back(
            etiketliMetin(b, QStringLiteral("DÜZENLEYEN"), b.duzenleyen, ListeRol::duzenleyen));
    }
    return satir(std::move(cocuklar), Hiza::orta);
}

// ---- totals and signatures ----

std::vector<Cocuk> toplamVeUcret(const ListeBelgesi& b, double aralik)
{
    // Loose children are returned because callers lay them out differently: toplamSeridi in a row
    // with a gap of 30, resmiEvrakGovdesi in a column with 4. aralik is thus a width or a height.
    std::vector<Cocuk> cocuklar{
        etiketliMetin(b, QStringLiteral("TOPLAM"), sayimMetni(b.liste), ListeRol::toplam)};
    if (const auto ucret = listeUcreti(b)) {
        cocuklar.push_back(bosluk(aralik));
        cocuklar.emplace_back(
            etiketliMetin(b, QStringLiteral("ÜCRET"), listeUcretMetni(*ucret), ListeRol::ucret));
    }
    return cocuklar;
}

OgeP toplamSeridi(const ListeBelgesi& b, double altCizgi)
{
    std::vector<Cocuk> cocuklar = toplamVeUcret(b, 30);
    KutuAyari a;
    a.ic = QMarginsF(0, 4, 0, 5);
    if (altCizgi > 0)
        a.alt = {altCizgi, Qt::black};
    return kutu(satir(std::move(cocuklar), Hiza::son, AnaHiza::son), a);
}

OgeP cerceveliToplam(const ListeBelgesi& b)
{
    std::vector<Cocuk> cocuklar{kutu(satir({listeKutuEtiketi(b, QStringLiteral("TOPLAM")), bosluk(10),
                                            rolYazisi(b, ListeRol::toplam, sayimMetni(b.liste))},
                                           Hiza::orta),
                                     cerceveliKutu(0.8, QMarginsF(14, 5, 14, 5)))};
    if (const auto ucret = listeUcreti(b)) {
        cocuklar.push_back(bosluk(8));
        cocuklar.emplace_back(kutu(satir({listeKutuEtiketi(b, QStringLiteral("ÜCRET")), bosluk(12),
                                          rolYazisi(b, ListeRol::ucret, listeUcretMetni(*ucret))},
                                         Hiza::orta),
                                   cerceveliKutu(1.6, QMarginsF(16, 4, 16, 4))));
    }
    return satir(std::move(cocuklar), Hiza::orta, AnaHiza::son);
}

// Both halves get the height of the box and pack their content at the bottom, so the preparer's
// name on the left does not push its signature line out of level with the one on the right.
OgeP imzaCizgileri(const ListeBelgesi& b)
{
    auto yari = [&](const QString& ad, const QString& etiket) {
        std::vector<Cocuk> cocuklar;
        if (!ad.isEmpty())
            cocuklar.emplace_back(rolYazisi(b, ListeRol::imzaAd, ad, {MetinKipi::sigdir}));
        cocuklar.push_back(bosluk(18));
        cocuklar.emplace_back(yatayCizgiOgesi(0.7, gri616161));
        cocuklar.push_back(bosluk(3));
        cocuklar.emplace_back(listeKutuEtiketi(b, etiket));
        return sutun(std::move(cocuklar), Hiza::ger, AnaHiza::son);
    };
    KutuAyari a;
    a.yukseklik = 54;
    return kutu(satir({esnek(yari(b.duzenleyen, QStringLiteral("TESLİM EDEN — AD SOYAD / İMZA"))), bosluk(30),
                       esnek(yari({}, QStringLiteral("TESLİM ALAN (OTOBÜS / ŞOFÖR) — AD SOYAD / İMZA")))},
                      Hiza::ger),
                a);
}

OgeP imzaKutusu(const ListeBelgesi& b, const QString& etiket, const QString& ad)
{
    std::vector<Cocuk> cocuklar{listeKutuEtiketi(b, etiket)};
    if (!ad.isEmpty()) {
        cocuklar.push_back(bosluk(2));
        cocuklar.emplace_back(rolYazisi(b, ListeRol::imzaAd, ad, {MetinKipi::sigdir}));
    }
    // The empty element takes the height that is left, which holds the caption at the foot of the
    // box with or without a name above.
    cocuklar.push_back(esnek(bosEsnek()));
    cocuklar.emplace_back(metin(QStringLiteral("Ad Soyad / İmza"), b.rolStili(ListeRol::dipnot, gri757575)));
    KutuAyari a = cerceveliKutu(0.8, QMarginsF(6, 6, 6, 6));
    a.yukseklik = 54;
    return kutu(sutun(std::move(cocuklar), Hiza::ger), a);
}

OgeP imzaKutulari(const ListeBelgesi& b)
{
    return satir({esnek(imzaKutusu(b, QStringLiteral("TESLİM EDEN"), b.duzenleyen)), bosluk(8),
                  esnek(imzaKutusu(b, QStringLiteral("TESLİM ALAN (OTOBÜS / ŞOFÖR)")))},
                 Hiza::orta);
}

} // namespace nuvelo
