// The values every receipt template prints and the blocks the templates share.
#include "core/bicimlendirici.h"
#include "documents/fis_sablonlari.h"

#include <cmath>

namespace nuvelo {

namespace {

const QString tire = QStringLiteral("—");

// Trimming serves only the test; a text that isn't blank is returned with its outer blanks kept.
QString yoksaTire(const QString& metin)
{
    return metin.trimmed().isEmpty() ? tire : metin;
}

} // namespace

// A name of blanks alone becomes an empty string, so the isEmpty tests in baslikOgeleri and
// subeSutunu drop it together with its gap.
QString fisSubeAdi(const FisBelgesi& b)
{
    return b.gonderi.sube.trimmed().isEmpty() ? QString() : b.gonderi.sube;
}

// The role follows the phone because the name stands alone when no phone line is printed below it.
FisRol fisSubeAdRolu(const FisBelgesi& b)
{
    return b.subeTelefonMetni().isEmpty() ? FisRol::subeAdTek : FisRol::subeAd;
}

// An unsaved shipment has no id and prints a dash. The date passed along is the shipment's own, so
// a later reprint keeps the same number.
QString fisBelgeNo(const Gonderi& g)
{
    return g.id ? belgeNoYaz(g.tarih, altiHane(*g.id)) : tire;
}
QString fisTarihMetni(const Gonderi& g)
{
    return tarihSaatYaz(g.tarih);
}
// Names and addresses pass through metinHazirla, which applies the design's text settings; phone
// numbers are printed as entered.
QString fisGonderenAdi(const FisBelgesi& b)
{
    return yoksaTire(b.metinHazirla(b.gonderi.gonderen.unvan));
}
QString fisGonderenTelefonu(const FisBelgesi& b)
{
    return yoksaTire(b.gonderi.gonderen.telefon);
}
// Unlike the other sender values, a blank address gives an empty string and no dash, which lets
// gonderenBlogu leave out the whole line.
QString fisGonderenAdresi(const FisBelgesi& b)
{
    return b.gonderi.gonderen.adres.trimmed().isEmpty() ? QString()
                                                        : b.metinHazirla(b.gonderi.gonderen.adres);
}
QString fisAliciAdi(const FisBelgesi& b)
{
    return yoksaTire(b.metinHazirla(b.gonderi.alici.unvan));
}
QString fisAliciTelefonu(const FisBelgesi& b)
{
    return yoksaTire(b.gonderi.alici.telefon);
}
// The destination is taken from the receiver's address field; the shipment's office plays no part
// in it.
QString fisVaris(const FisBelgesi& b)
{
    return yoksaTire(b.metinHazirla(b.gonderi.alici.adres));
}
QString fisArac(const FisBelgesi& b)
{
    return yoksaTire(b.gonderi.aracBilgisi);
}

// The separator comes from join, so it appears only between two filled parts: a phone alone is
// printed without it, and with neither the result is empty.
QString duzenleyenMetni(const Gonderi& g)
{
    QStringList parcalar;
    if (!g.duzenleyen.trimmed().isEmpty())
        parcalar << g.duzenleyen;
    if (!g.duzenleyenTelefon.trimmed().isEmpty())
        parcalar << g.duzenleyenTelefon;
    return parcalar.join(QStringLiteral("  ·  "));
}

// A fee of 0 is a value and is printed as an amount; only a missing, infinite or NaN fee becomes a
// dash.
QString ucretMetni(const Gonderi& g)
{
    if (!g.ucret || !std::isfinite(*g.ucret))
        return tire;
    return paraYaz(*g.ucret) + QStringLiteral(" TL");
}

OgeP rolMetni(const FisBelgesi& b, FisRol rol, const QString& yazi, MetinAyari ayar)
{
    return metin(yazi, b.rolStili(rol), ayar);
}

OgeP kutuBasligi(const FisBelgesi& b, const QString& yazi)
{
    return metin(yazi, b.rolStili(FisRol::bolumBasligi, gri616161, 0.4));
}

OgeP kisaCizgi()
{
    return sutun({bosluk(3), yatayCizgiOgesi(0.7, griBDBDBD, 90.0), bosluk(3)});
}

OgeP yatayCizgi(QColor renk)
{
    return yatayCizgiOgesi(0.7, renk);
}

OgeP disCerceve(OgeP icerik)
{
    KutuAyari a = kutuCercevesi(1.2);
    a.ic = QMarginsF(10, 10, 10, 10);
    return kutu(std::move(icerik), a);
}

// The title and short rule lie inside the box with the content, so the sigdir setting covers all
// three together.
OgeP fisKutusu(const FisBelgesi& b, const QString& baslik, OgeP icerik, double ic)
{
    KutuAyari a = kutuCercevesi();
    a.ic = QMarginsF(ic, ic, ic, ic);
    a.sigdir = true;
    return kutu(sutun({kutuBasligi(b, baslik), kisaCizgi(), std::move(icerik)}), a);
}

// The untitled counterpart of fisKutusu: the caller sets each margin and the border, and adds a
// title with baslikliIcerik where one is wanted.
OgeP fisHucresi(OgeP icerik, QMarginsF ic, double cerceve)
{
    KutuAyari a = kutuCercevesi(cerceve);
    a.ic = ic;
    a.sigdir = true;
    return kutu(std::move(icerik), a);
}

OgeP baslikliIcerik(const FisBelgesi& b, const QString& baslik, OgeP icerik, Hiza hiza)
{
    return sutun({kutuBasligi(b, baslik), bosluk(2), std::move(icerik)}, hiza);
}

// Label and value are two runs of one text, so they flow as a single line with one blank between
// them, each in its own style.
OgeP etiketliDeger(const FisBelgesi& b, const QString& baslik, const QString& deger, FisRol rol)
{
    return zenginMetin({{baslik + QLatin1Char(' '), b.rolStili(FisRol::bolumBasligi, gri616161, 1.0)},
                        {deger, b.rolStili(rol)}});
}

// The column is packed towards its end, so any spare height stays above the rule as room to sign.
OgeP imzaYeri(const FisBelgesi& b, const QString& baslik)
{
    return sutun(
        {yatayCizgiOgesi(0.7, gri9E9E9E), bosluk(3), metin(baslik, b.rolStili(FisRol::imza, gri616161, 0.4))},
        Hiza::ger, AnaHiza::son);
}

// Both places are flexible and share the width left after the 10 pt gap.
OgeP imzaSatiri(const FisBelgesi& b)
{
    return satir({esnek(imzaYeri(b, QStringLiteral("TESLİM EDEN — İMZA"))), bosluk(10),
                  esnek(imzaYeri(b, QStringLiteral("TESLİM ALAN — AD SOYAD / İMZA")))},
                 Hiza::ger);
}

// The flexible child takes the column's spare height and holds the signature row at its bottom.
// The box has no vertical margins, so the full yukseklik, 40 by default, goes to the row.
Cocuk imzaAltta(const FisBelgesi& b, double yukseklik, double yanBosluk)
{
    KutuAyari a;
    a.ic = QMarginsF(yanBosluk, 0, yanBosluk, 0);
    a.yukseklik = yukseklik;
    return esnek(sutun({kutu(imzaSatiri(b), a)}, Hiza::ger, AnaHiza::son));
}

namespace {

// The note is flexible and the number isn't, so a long note wraps within its own space and the
// receipt number keeps its width. Callers limit the note to two lines.
OgeP altBilgi(const FisBelgesi& b, OgeP dipnot)
{
    return sutun(
        {bosluk(6), yatayCizgiOgesi(0.6, griBDBDBD), bosluk(4),
         satir({esnek(std::move(dipnot)), bosluk(8), rolMetni(b, FisRol::imza, fisBelgeNo(b.gonderi))},
               Hiza::orta, AnaHiza::arasinda)},
        Hiza::ger);
}

} // namespace

OgeP fisAltBilgisi(const FisBelgesi& b)
{
    return altBilgi(b, metin(b.kimlik.altNot, b.rolStili(FisRol::altNot, gri616161), {MetinKipi::sar, 2}));
}

// The editor's name and the footnote form one wrapped text sharing the two-line limit. The dash
// after the name belongs to the first run, so without an editor only the footnote remains.
OgeP duzenleyenliAltBilgi(const FisBelgesi& b)
{
    std::vector<MetinParcasi> parcalar;
    const QString duzenleyen = duzenleyenMetni(b.gonderi);
    if (!duzenleyen.isEmpty())
        parcalar.push_back({QStringLiteral("Düzenleyen: ") + duzenleyen + QStringLiteral("  —  "),
                            b.rolStili(FisRol::imza)});
    parcalar.push_back({b.kimlik.altNot, b.rolStili(FisRol::altNot, gri616161)});
    return altBilgi(b, zenginMetin(std::move(parcalar), {MetinKipi::sar, 2}));
}

// The gap of 4 is added only along with the address, so a sender without one leaves no empty space
// below the phone.
OgeP gonderenBlogu(const FisBelgesi& b)
{
    std::vector<Cocuk> c{rolMetni(b, FisRol::gonderenAd, fisGonderenAdi(b), {MetinKipi::sar, 2}), bosluk(2),
                         rolMetni(b, FisRol::gonderenTel, fisGonderenTelefonu(b))};
    if (const QString adres = fisGonderenAdresi(b); !adres.isEmpty()) {
        c.push_back(bosluk(4));
        c.push_back(rolMetni(b, FisRol::gonderenAdres, adres));
    }
    return sutun(std::move(c));
}

// Holds only name and phone; the receiver's address is printed as the destination by varisYazisi.
OgeP aliciBlogu(const FisBelgesi& b)
{
    return sutun({rolMetni(b, FisRol::aliciAd, fisAliciAdi(b), {MetinKipi::sar, 2}), bosluk(2),
                  rolMetni(b, FisRol::aliciTel, fisAliciTelefonu(b))});
}

// The smallest size varisYazisi allows when shrinking; aracYazisi passes no limit of its own.
constexpr double enKucukVarisPuntosu = 5;

OgeP varisYazisi(const FisBelgesi& b, bool ortali)
{
    // Shrunk to stay on one line, but not below the smallest print a clerk can read: a destination
    // typed far too long is cut off there rather than printed as a hairline.
    return rolMetni(b, FisRol::varis, fisVaris(b),
                    {MetinKipi::sigdir, 1, ortali ? Qt::AlignHCenter : Qt::AlignLeft, enKucukVarisPuntosu});
}

OgeP aracYazisi(const FisBelgesi& b)
{
    return rolMetni(b, FisRol::arac, fisArac(b), {MetinKipi::sigdir});
}

// Returns loose row children instead of a finished row, so that a caller such as fisBasligi can
// append its own boxes behind them.
std::vector<Cocuk> baslikOgeleri(const FisBelgesi& b)
{
    std::vector<Cocuk> ogeler;
    // Logo and gap are added together, so without a logo the title column starts at the row's
    // edge.
    if (b.logo) {
        ogeler.push_back(resimOgesi(*b.logo, 110, 46));
        ogeler.push_back(bosluk(10));
    }
    std::vector<Cocuk> ustSatir{
        metin(QStringLiteral("TESLİM FİŞİ"), b.rolStili(FisRol::baslik, std::nullopt, 0.5))};
    // The office name shares the title's row and is set to shrink, so a long name gives way to the
    // title.
    if (const QString ad = fisSubeAdi(b); !ad.isEmpty()) {
        ustSatir.push_back(bosluk(10));
        ustSatir.push_back(rolMetni(b, fisSubeAdRolu(b), ad, {MetinKipi::sigdir}));
    }
    std::vector<Cocuk> sutunlar{satir(std::move(ustSatir), Hiza::son)};
    if (const QString tel = b.subeTelefonMetni(); !tel.isEmpty())
        sutunlar.push_back(metin(tel, b.rolStili(FisRol::subeTel, gri424242)));
    // Being flexible, the title column takes the width left over by the logo and by whatever the
    // caller appends, which moves those boxes to the far end.
    ogeler.push_back(esnek(sutun(std::move(sutunlar), Hiza::bas, AnaHiza::orta)));
    return ogeler;
}

namespace {

// Keeps the number and date boxes alike: both captions use the fisNoEtiket style, and only the
// value's role differs.
OgeP numaraKutusu(const FisBelgesi& b, const QString& baslik, const QString& deger, FisRol rol)
{
    KutuAyari a = kutuCercevesi();
    a.ic = QMarginsF(10, 5, 10, 5);
    return kutu(
        sutun({metin(baslik, b.rolStili(FisRol::fisNoEtiket, std::nullopt, 0.4)), rolMetni(b, rol, deger)},
              Hiza::son, AnaHiza::orta),
        a);
}

} // namespace

OgeP fisNoKutusu(const FisBelgesi& b)
{
    return numaraKutusu(b, QStringLiteral("FİŞ NO"), fisBelgeNo(b.gonderi), FisRol::fisNo);
}

OgeP tarihKutusu(const FisBelgesi& b)
{
    return numaraKutusu(b, QStringLiteral("TARİH / SAAT"), fisTarihMetni(b.gonderi), FisRol::tarih);
}

// The boxes come after the flexible title column and so end up at the far side. The default height
// of 48 leaves 2 pt beyond the logo's 46; a smaller yukseklik has to take that logo into account.
Cocuk fisBasligi(const FisBelgesi& b, double yukseklik)
{
    auto ogeler = baslikOgeleri(b);
    ogeler.push_back(fisNoKutusu(b));
    ogeler.push_back(bosluk(6));
    ogeler.push_back(tarihKutusu(b));
    return sabit(satir(std::move(ogeler), Hiza::orta), yukseklik);
}

// With neither name nor phone the column is empty but still returned, so logoluSubeBasligi keeps
// its flexible middle part.
OgeP subeSutunu(const FisBelgesi& b)
{
    std::vector<Cocuk> c;
    if (const QString ad = fisSubeAdi(b); !ad.isEmpty())
        c.push_back(rolMetni(b, fisSubeAdRolu(b), ad, {MetinKipi::sigdir}));
    if (const QString tel = b.subeTelefonMetni(); !tel.isEmpty())
        c.push_back(metin(QStringLiteral("Tel: ") + tel, b.rolStili(FisRol::subeTel, gri424242)));
    return sutun(std::move(c), Hiza::bas, AnaHiza::orta);
}

// Number and date are both set in the tarih role, so a template's fisNo style has no effect in
// this header.
OgeP fisBaslikSutunu(const FisBelgesi& b)
{
    return sutun(
        {metin(QStringLiteral("TESLİM FİŞİ"), b.rolStili(FisRol::baslik, std::nullopt, 3)), bosluk(3),
         satir({etiketliDeger(b, QStringLiteral("NO"), fisBelgeNo(b.gonderi), FisRol::tarih), bosluk(10),
                etiketliDeger(b, QStringLiteral("TARİH"), fisTarihMetni(b.gonderi), FisRol::tarih)})},
        Hiza::son, AnaHiza::orta);
}

// The flexible office column fills the middle and keeps the title column at the far end, with or
// without a logo. The row and its height are left to the caller, who should match logoYuksekligi
// to them.
std::vector<Cocuk> logoluSubeBasligi(const FisBelgesi& b, double logoYuksekligi)
{
    std::vector<Cocuk> c;
    if (b.logo) {
        c.push_back(resimOgesi(*b.logo, 92, logoYuksekligi));
        c.push_back(bosluk(14));
    }
    c.push_back(esnek(subeSutunu(b)));
    c.push_back(fisBaslikSutunu(b));
    return c;
}

} // namespace nuvelo
