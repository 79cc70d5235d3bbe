// Receipt templates that divide the page into boxes, columns or a route strip: klasik, uc-sutun,
// rota, iki-bolmeli and resmi-tablo.
#include "documents/fis_sablonlari.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace nuvelo {

namespace {

// Builds receipt pages that are cut into framed boxes, and returns each as one element tree. The
// small text helpers turn the shipment into styled values, the layout functions place these in
// rows and columns, and the outer column stacks header, boxes, signatures and footer from top to
// bottom. Heights are mostly fixed while widths are shared out by weight, so the numbers within
// one row or column have to be changed together. Helpers that serve a single layout stand directly
// before it, and no state passes from one layout to another.
KutuAyari cerceveli(double cerceve, QMarginsF ic)
{
    KutuAyari a = kutuCercevesi(cerceve);
    a.ic = ic;
    return a;
}

OgeP duzenleyenYazisi(const FisBelgesi& b, Qt::Alignment hiza = Qt::AlignLeft)
{
    return rolMetni(b, FisRol::duzenleyen, duzenleyenMetni(b.gonderi), {MetinKipi::sigdir, 1, hiza});
}

// ek is joined to the digits before styling, so it takes the look of the count itself: 3 with "
// PARÇA" becomes "3 PARÇA" in one text.
OgeP adetYazisi(const FisBelgesi& b, const QString& ek = {})
{
    return rolMetni(b, FisRol::adet, QString::number(b.gonderi.adet) + ek);
}

OgeP ucretYazisi(const FisBelgesi& b)
{
    return rolMetni(b, FisRol::ucret, ucretMetni(b.gonderi), {MetinKipi::sigdir});
}

// All points are taken from the rectangle given at drawing time. For one of 100 by 24 at the
// origin the shaft runs from 4 to 96 at height 12, and the head goes from (86, 19) over the tip
// (97, 12) to (86, 5). In a wider one the shaft grows and the head keeps its size.
OgeP rotaOku()
{
    return cizimOgesi(100, 24, [](QPainter& p, const QRectF& r) {
        const double y = r.center().y();
        QPen kalem(Qt::black, 1.6);
        // Qt's default square cap would lengthen the shaft by half the pen width, to 96.8 in a
        // rectangle 100 wide, almost level with the tip at 97. The flat cap ends it at 96.
        kalem.setCapStyle(Qt::FlatCap);
        p.setPen(kalem);
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
        QPainterPath ok;
        ok.moveTo(r.right() - 14, y + 7);
        ok.lineTo(r.right() - 3, y);
        ok.lineTo(r.right() - 14, y - 7);
        p.drawPath(ok);
    });
}

} // namespace

OgeP klasikFis(const FisBelgesi& b)
{
    KutuAyari ucretKutusu = cerceveli(0.8, QMarginsF(10, 6, 10, 6));
    ucretKutusu.dikey = Hiza::bas;
    // The party row is shared 3 to 3 to 4, so a width of 512 less two gaps of 6 gives 150, 150 and
    // 200. Its third column splits the height of 146 again: less the gap, 140 is shared 3 to 2,
    // which makes 84 for the destination and 56 for the vehicle. No child of this outer column is
    // flexible, so space left on the page is not spread among the boxes.
    auto govde = sutun(
        {
            fisBasligi(b, 48),
            bosluk(6),
            sabit(satir({esnek(fisKutusu(b, QStringLiteral("GÖNDEREN"), gonderenBlogu(b)), 3), bosluk(6),
                         esnek(fisKutusu(b, QStringLiteral("ALICI"), aliciBlogu(b)), 3), bosluk(6),
                         esnek(sutun({esnek(fisKutusu(b, QStringLiteral("VARIŞ"), varisYazisi(b)), 3),
                                      bosluk(6),
                                      esnek(fisKutusu(b, QStringLiteral("ARAÇ BİLGİSİ"), aracYazisi(b)), 2)},
                                     Hiza::ger),
                               4)},
                        Hiza::ger),
                  146),
            bosluk(6),
            sabit(satir({esnek(kutu(satir({kutuBasligi(b, QStringLiteral("DÜZENLEYEN")),
                                           esnek(duzenleyenYazisi(b, Qt::AlignHCenter))},
                                          Hiza::orta),
                                    cerceveli(0.8, QMarginsF(10, 4, 10, 4))),
                               3),
                         bosluk(6),
                         esnek(kutu(satir({kutuBasligi(b, QStringLiteral("ADET")), bosluk(6), adetYazisi(b)},
                                          Hiza::orta, AnaHiza::orta),
                                    cerceveli(0.8, QMarginsF(8, 0, 8, 0))),
                               1)},
                        Hiza::ger),
                  36),
            bosluk(6),
            sabit(satir({esnek(imzaYeri(b, QStringLiteral("TESLİM EDEN — İMZA"))), bosluk(10),
                         esnek(imzaYeri(b, QStringLiteral("TESLİM ALAN — AD SOYAD / İMZA"))), bosluk(10),
                         esnek(kutu(sutun({kutuBasligi(b, QStringLiteral("TAŞIMA ÜCRETİ")), kisaCizgi(),
                                           ucretYazisi(b)}),
                                    ucretKutusu))},
                        Hiza::ger),
                  84),
            fisAltBilgisi(b),
        },
        Hiza::ger);
    // The only template as high as its content: the rest of the page stays empty.
    KutuAyari ust;
    // Holds the framed receipt at the top of the page, with the unused space below it.
    ust.dikey = Hiza::bas;
    return kutu(disCerceve(govde), ust);
}

OgeP ucSutunFis(const FisBelgesi& b)
{
    // No vertical margins are needed: the band has a fixed height of 48 and its row centres the
    // heading and the fee.
    KutuAyari ucretBandi = cerceveli(2, QMarginsF(16, 0, 16, 0));
    // In the second row the count gets a seventh of the width: 366 less two gaps of 8 leaves 350,
    // shared as 150, 150 and 50. Header, rows and gaps take 284 of the height before the
    // signatures.
    return disCerceve(sutun(
        {
            fisBasligi(b, 44),
            bosluk(8),
            sabit(satir({esnek(fisKutusu(b, QStringLiteral("GÖNDEREN"), gonderenBlogu(b))), bosluk(8),
                         esnek(fisKutusu(b, QStringLiteral("ALICI"), aliciBlogu(b))), bosluk(8),
                         esnek(fisKutusu(b, QStringLiteral("VARIŞ"), varisYazisi(b)))},
                        Hiza::ger),
                  118),
            bosluk(8),
            sabit(
                satir({esnek(fisHucresi(baslikliIcerik(b, QStringLiteral("ARAÇ BİLGİSİ"), aracYazisi(b))), 3),
                       bosluk(8),
                       esnek(fisHucresi(baslikliIcerik(b, QStringLiteral("DÜZENLEYEN"), duzenleyenYazisi(b))),
                             3),
                       bosluk(8),
                       esnek(fisHucresi(baslikliIcerik(b, QStringLiteral("ADET"), adetYazisi(b))), 1)},
                      Hiza::ger),
                50),
            bosluk(8),
            sabit(kutu(satir({metin(QStringLiteral("TAŞIMA ÜCRETİ"),
                                    b.rolStili(FisRol::bolumBasligi, gri616161, 1.0)),
                              bosluk(8), rolMetni(b, FisRol::ucret, ucretMetni(b.gonderi))},
                             Hiza::orta, AnaHiza::arasinda),
                       ucretBandi),
                  48),
            imzaAltta(b, 40),
            fisAltBilgisi(b),
        },
        Hiza::ger));
}

OgeP rotaFis(const FisBelgesi& b)
{
    KutuAyari cikis;
    cikis.ic = QMarginsF(14, 10, 14, 10);
    cikis.genislik = 150;
    // Copied after the margins are set, so both ends of the route share them; only the width and
    // the rule on the left differ. The arrow gets the strip's inner width less 150 and 290.
    KutuAyari varis = cikis;
    varis.genislik = 290;
    varis.sol = {0.8};
    const QString subeAdi = fisSubeAdi(b);
    // Without an office name the departure shows a dash, so the strip keeps its shape. The name is
    // drawn further down in the aliciAd role, which means that a style change for the recipient's
    // name also changes the departure.
    const QString cikisAdi = subeAdi.isEmpty() ? QStringLiteral("—") : b.metinHazirla(subeAdi);
    KutuAyari ucretHucresi = cerceveli(2, QMarginsF(12, 6, 12, 6));
    ucretHucresi.sigdir = true;
    // Fixed rows and gaps take 306 of the height before the signatures. The issuer has no cell of
    // its own here, and the footer is duzenleyenliAltBilgi instead of the fisAltBilgisi used where
    // such a cell exists.
    return disCerceve(sutun(
        {
            fisBasligi(b, 44),
            bosluk(8),
            sabit(kutu(satir({kutu(sutun({kutuBasligi(b, QStringLiteral("ÇIKIŞ")),
                                          rolMetni(b, FisRol::aliciAd, cikisAdi, {MetinKipi::sar, 2})},
                                         Hiza::bas, AnaHiza::orta),
                                   cikis),
                              esnek(rotaOku()),
                              kutu(sutun({kutuBasligi(b, QStringLiteral("VARIŞ")), varisYazisi(b)}, Hiza::bas,
                                         AnaHiza::orta),
                                   varis)},
                             Hiza::ger),
                       kutuCercevesi(2)),
                  76),
            bosluk(8),
            sabit(satir({esnek(fisKutusu(b, QStringLiteral("GÖNDEREN"), gonderenBlogu(b), 6)), bosluk(8),
                         esnek(fisKutusu(b, QStringLiteral("ALICI"), aliciBlogu(b), 6))},
                        Hiza::ger),
                  100),
            bosluk(8),
            sabit(
                satir({esnek(fisHucresi(baslikliIcerik(b, QStringLiteral("ADET"), adetYazisi(b))), 1),
                       bosluk(8),
                       esnek(fisHucresi(baslikliIcerik(b, QStringLiteral("ARAÇ BİLGİSİ"), aracYazisi(b))), 2),
                       bosluk(8),
                       esnek(kutu(baslikliIcerik(b, QStringLiteral("TAŞIMA ÜCRETİ"), ucretYazisi(b)),
                                  ucretHucresi),
                             2)},
                      Hiza::ger),
                62),
            imzaAltta(b, 38),
            duzenleyenliAltBilgi(b),
        },
        Hiza::ger));
}

namespace {

// A panel of iki-bolmeli: flex = weight × 10 rounded half away from zero.
Cocuk agirlikliBolme(OgeP icerik, double agirlik, bool cizgi = true)
{
    KutuAyari a;
    a.ic = QMarginsF(12, 6, 12, 6);
    // The last panel of a half passes false, because the frame around both halves already closes
    // it at the bottom.
    if (cizgi)
        a.alt = {0.8};
    a.sigdir = true;
    // Rounding shifts the given weights slightly: 1.25, 1.05 and 1.05 become 13, 11 and 11, so a
    // height of 420 is split into 156, 132 and 132. On the other side 1.0, 1.2, 1.0 and 1.0 become
    // 10, 12, 10 and 10, which gives 100, 120, 100 and 100.
    return esnek(kutu(std::move(icerik), a), std::round(agirlik * 10));
}

// Pushes the heading and the value to opposite ends of the line; the gap of 6 keeps them apart
// when the value fills the width.
OgeP iteliSatir(const FisBelgesi& b, const QString& baslik, OgeP deger)
{
    return satir({kutuBasligi(b, baslik), bosluk(6), std::move(deger)}, Hiza::orta, AnaHiza::arasinda);
}

} // namespace

OgeP ikiBolmeliFis(const FisBelgesi& b)
{
    KutuAyari solYari;
    solYari.sag = {1.2};
    const auto sol =
        sutun({agirlikliBolme(baslikliIcerik(b, QStringLiteral("GÖNDEREN"), gonderenBlogu(b)), 1.25),
               agirlikliBolme(baslikliIcerik(b, QStringLiteral("ALICI"), aliciBlogu(b)), 1.05),
               agirlikliBolme(baslikliIcerik(b, QStringLiteral("VARIŞ"), varisYazisi(b)), 1.05, false)},
              Hiza::ger);
    const auto sag = sutun(
        {agirlikliBolme(iteliSatir(b, QStringLiteral("ADET"), adetYazisi(b)), 1.0),
         agirlikliBolme(iteliSatir(b, QStringLiteral("TAŞIMA ÜCRETİ"), ucretYazisi(b)), 1.2),
         agirlikliBolme(baslikliIcerik(b, QStringLiteral("ARAÇ BİLGİSİ"), aracYazisi(b)), 1.0),
         agirlikliBolme(baslikliIcerik(b, QStringLiteral("DÜZENLEYEN"), duzenleyenYazisi(b)), 1.0, false)},
        Hiza::ger);
    // The two halves have equal shares of the width, and the rule between them belongs to the left
    // one. Their box is the flexible part and takes the height that header, signatures and footer
    // leave.
    return disCerceve(sutun(
        {
            fisBasligi(b, 44),
            bosluk(8),
            esnek(kutu(satir({esnek(kutu(sol, solYari)), esnek(sag)}, Hiza::ger), kutuCercevesi())),
            bosluk(8),
            sabit(imzaSatiri(b), 40),
            fisAltBilgisi(b),
        },
        Hiza::ger));
}

namespace {

// Each row is a separate box, so the fixed heading width of 104 is what lines up the vertical
// rules of all rows into one. The last row passes true for son to drop its bottom rule, which
// would double the table's frame.
Cocuk tabloSatiri(const FisBelgesi& b, const QString& baslik, double yukseklik, OgeP deger, bool son = false)
{
    KutuAyari baslikHucresi;
    baslikHucresi.ic = QMarginsF(8, 0, 8, 0);
    baslikHucresi.sag = {0.8};
    baslikHucresi.genislik = 104;
    baslikHucresi.dikey = Hiza::orta;
    KutuAyari degerHucresi;
    degerHucresi.ic = QMarginsF(10, 0, 10, 0);
    degerHucresi.dikey = Hiza::orta;
    KutuAyari satirKutusu;
    if (!son)
        satirKutusu.alt = {0.8};
    return sabit(
        kutu(satir({kutu(kutuBasligi(b, baslik), baslikHucresi), esnek(kutu(std::move(deger), degerHucresi))},
                   Hiza::ger),
             satirKutusu),
        yukseklik);
}

} // namespace

OgeP resmiTabloFis(const FisBelgesi& b)
{
    // Name and phone are always in the list, while the address is added only when there is one, so
    // that no gap is kept for a missing part.
    std::vector<OgeP> gonderen{rolMetni(b, FisRol::gonderenAd, fisGonderenAdi(b)),
                               rolMetni(b, FisRol::gonderenTel, fisGonderenTelefonu(b))};
    if (const QString adres = fisGonderenAdresi(b); !adres.isEmpty())
        gonderen.push_back(rolMetni(b, FisRol::gonderenAdres, adres));
    // The row heights add up to 254 (28 + 44 + 32 + 56 + 28 + 38 + 28). With the header of 44 and
    // its gap of 8 that makes 306, so a taller row takes its space from the signatures and footer.
    const auto tablo = sutun(
        {
            tabloSatiri(b, QStringLiteral("FİŞ NO / TARİH"), 28,
                        satir({rolMetni(b, FisRol::fisNo, fisBelgeNo(b.gonderi)), bosluk(14),
                               rolMetni(b, FisRol::tarih, fisTarihMetni(b.gonderi))},
                              Hiza::orta)),
            tabloSatiri(b, QStringLiteral("GÖNDEREN"), 44, akisSatiri(std::move(gonderen), 14, 2)),
            tabloSatiri(b, QStringLiteral("ALICI"), 32,
                        satir({rolMetni(b, FisRol::aliciAd, fisAliciAdi(b), {MetinKipi::sigdir}), bosluk(14),
                               rolMetni(b, FisRol::aliciTel, fisAliciTelefonu(b))},
                              Hiza::orta)),
            tabloSatiri(b, QStringLiteral("VARIŞ"), 56, varisYazisi(b)),
            tabloSatiri(b, QStringLiteral("ARAÇ BİLGİSİ"), 28, aracYazisi(b)),
            tabloSatiri(b, QStringLiteral("ADET / ÜCRET"), 38,
                        satir({adetYazisi(b, QStringLiteral(" PARÇA")), bosluk(30),
                               rolMetni(b, FisRol::ucret, ucretMetni(b.gonderi))},
                              Hiza::son)),
            tabloSatiri(b, QStringLiteral("DÜZENLEYEN"), 28, duzenleyenYazisi(b), true),
        },
        Hiza::ger);
    auto baslik = baslikOgeleri(b);
    return disCerceve(sutun(
        {
            sabit(satir(std::move(baslik), Hiza::orta), 44),
            bosluk(8),
            kutu(tablo, kutuCercevesi()),
            imzaAltta(b, 40),
            fisAltBilgisi(b),
        },
        Hiza::ger));
}

} // namespace nuvelo
