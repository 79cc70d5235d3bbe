// Receipt templates in the manner of business papers (summary panel, invoice, official, corporate
// form, plain): sag-panel, fatura, ortali, kurumsal-form and sade.
#include "documents/fis_sablonlari.h"

namespace nuvelo {

namespace {

// Builds receipt pages as trees of nested columns, rows and boxes and returns the root element.
// Each layout function reads the same FisBelgesi, turns its shipment into texts through small
// role-based helpers, and wraps these in cells that have either a fixed size or a share of what is
// left. One group of helpers makes margins and single texts; a second, placed before the layouts
// that need it, makes divided cells and a ruled header band. Nothing is kept between calls, so the
// layouts do not depend on each other.
KutuAyari icBoslukla(QMarginsF ic)
{
    KutuAyari a;
    a.ic = ic;
    return a;
}

// Sets a role's text on one line in the sigdir mode, so that a long value is fitted rather than
// wrapped. Texts that may take two lines, such as the names in ortaliFis, give rolMetni their own
// MetinAyari.
OgeP tekSatirRol(const FisBelgesi& b, FisRol rol, const QString& yazi, Qt::Alignment hiza = Qt::AlignLeft)
{
    return rolMetni(b, rol, yazi, {MetinKipi::sigdir, 1, hiza});
}

OgeP adetYazisi(const FisBelgesi& b)
{
    return rolMetni(b, FisRol::adet, QString::number(b.gonderi.adet));
}
OgeP ucretYazisi(const FisBelgesi& b)
{
    return tekSatirRol(b, FisRol::ucret, ucretMetni(b.gonderi));
}
OgeP duzenleyenYazisi(const FisBelgesi& b)
{
    return tekSatirRol(b, FisRol::duzenleyen, duzenleyenMetni(b.gonderi));
}

} // namespace

OgeP sagPanelFis(const FisBelgesi& b)
{
    const QMarginsF ince(10, 3, 10, 3);
    // Fixed rows, gaps and the rule add up to 190.6 before the footnote: 152 for the rows, 38 for
    // the gaps and 0.6 for the rule. The sender and recipient boxes split the rest equally, so a
    // fixed part that grows takes its height from them.
    const auto sol = sutun(
        {
            sabit(satir(baslikOgeleri(b), Hiza::orta), 46),
            bosluk(6),
            sabit(
                satir({esnek(fisHucresi(baslikliIcerik(b, QStringLiteral("FİŞ NO"),
                                                       rolMetni(b, FisRol::fisNo, fisBelgeNo(b.gonderi))),
                                        ince)),
                       bosluk(6),
                       esnek(fisHucresi(baslikliIcerik(b, QStringLiteral("TARİH / SAAT"),
                                                       rolMetni(b, FisRol::tarih, fisTarihMetni(b.gonderi))),
                                        ince))},
                      Hiza::ger),
                34),
            bosluk(6),
            esnek(fisKutusu(b, QStringLiteral("GÖNDEREN"), gonderenBlogu(b), 6)),
            bosluk(6),
            esnek(fisKutusu(b, QStringLiteral("ALICI"), aliciBlogu(b), 6)),
            bosluk(6),
            sabit(satir({esnek(fisHucresi(baslikliIcerik(b, QStringLiteral("ARAÇ"),
                                                         tekSatirRol(b, FisRol::arac, fisArac(b))),
                                          ince)),
                         bosluk(6),
                         esnek(fisHucresi(
                             baslikliIcerik(b, QStringLiteral("DÜZENLEYEN"), duzenleyenYazisi(b)), ince))},
                        Hiza::ger),
                  34),
            bosluk(6),
            sabit(imzaSatiri(b), 38),
            bosluk(4),
            yatayCizgiOgesi(0.6, griBDBDBD),
            bosluk(4),
            metin(b.kimlik.altNot, b.rolStili(FisRol::altNot, gri616161)),
        },
        Hiza::ger);

    KutuAyari varisBolmesi = icBoslukla(QMarginsF(10, 10, 10, 10));
    varisBolmesi.alt = {1.2};
    KutuAyari varisOrtasi;
    varisOrtasi.dikey = Hiza::orta;
    KutuAyari adetBolmesi = icBoslukla(QMarginsF(10, 8, 10, 8));
    adetBolmesi.alt = {1.2};
    KutuAyari ucretBolmesi = icBoslukla(QMarginsF(10, 8, 10, 8));
    ucretBolmesi.dikey = Hiza::orta;
    KutuAyari panel = kutuCercevesi(2.5);
    panel.genislik = 176;
    // The shares 5, 2 and 3 divide the panel's inner height: 300 would give 150 to the
    // destination, 60 to the count and 90 to the fee. The last section has no rule below it
    // because the panel's frame closes it.
    const auto ozet = kutu(
        sutun({esnek(kutu(sutun({kutuBasligi(b, QStringLiteral("VARIŞ")),
                                 esnek(kutu(varisYazisi(b), varisOrtasi))},
                                Hiza::ger),
                          varisBolmesi),
                     5),
               esnek(kutu(satir({kutuBasligi(b, QStringLiteral("ADET")), bosluk(6), adetYazisi(b)},
                                Hiza::orta, AnaHiza::arasinda),
                          adetBolmesi),
                     2),
               esnek(kutu(baslikliIcerik(b, QStringLiteral("TAŞIMA ÜCRETİ"), ucretYazisi(b)), ucretBolmesi),
                     3)},
              Hiza::ger),
        panel);
    // The panel brings its own width of 176 and the gap takes 10, so the left column gets the
    // inner width less 186.
    return disCerceve(satir({esnek(sol), bosluk(10), ozet}, Hiza::ger));
}

// The item table is the flexible part and absorbs any change in the page or the fixed blocks.
// There is no issuer cell here; the footer is duzenleyenliAltBilgi, whereas kurumsalFormFis and
// sadeFis, which have such a cell, use fisAltBilgisi.
OgeP faturaFis(const FisBelgesi& b)
{
    KutuAyari aciklamaBasligi = icBoslukla(QMarginsF(10, 0, 10, 0));
    aciklamaBasligi.dikey = Hiza::orta;
    // One setting serves both the ADET heading and the count below it. The shared width of 70 and
    // the left rule make the two cells meet in one continuous column line, which separate values
    // would break.
    KutuAyari adetSutunu;
    adetSutunu.sol = {0.8};
    adetSutunu.genislik = 70;
    adetSutunu.yatay = Hiza::orta;
    adetSutunu.dikey = Hiza::orta;
    KutuAyari basSatiri;
    basSatiri.alt = {0.8};
    basSatiri.yukseklik = 20;
    KutuAyari toplamKutusu = kutuCercevesi(2);
    toplamKutusu.ic = QMarginsF(12, 5, 12, 5);
    toplamKutusu.genislik = 230;

    // The item row gets what the fixed parts leave; a large destination is scaled, not cut.
    KutuAyari kalemHucresi = icBoslukla(QMarginsF(10, 8, 10, 8));
    kalemHucresi.sigdir = true;
    const auto kalem = sutun(
        {
            kutu(satir({esnek(kutu(kutuBasligi(b, QStringLiteral("AÇIKLAMA")), aciklamaBasligi)),
                        kutu(kutuBasligi(b, QStringLiteral("ADET")), adetSutunu)},
                       Hiza::ger),
                 basSatiri),
            esnek(
                satir({esnek(kutu(sutun({kutuBasligi(b, QStringLiteral("VARIŞ")), varisYazisi(b), bosluk(3),
                                         tekSatirRol(b, FisRol::arac, QStringLiteral("Araç: ") + fisArac(b))},
                                        Hiza::bas, AnaHiza::orta),
                                  kalemHucresi)),
                       kutu(adetYazisi(b), adetSutunu)},
                      Hiza::ger)),
        },
        Hiza::ger);
    // Fixed heights and gaps take 212 (44 + 96 + 40 and four gaps of 8), to which the total box
    // and footer add their own. hizali keeps the total box at its set width at the end of the
    // line, although the column stretches its children.
    return disCerceve(sutun(
        {
            fisBasligi(b, 44),
            bosluk(8),
            sabit(satir({esnek(fisKutusu(b, QStringLiteral("GÖNDEREN"), gonderenBlogu(b))), bosluk(8),
                         esnek(fisKutusu(b, QStringLiteral("ALICI"), aliciBlogu(b)))},
                        Hiza::ger),
                  96),
            bosluk(8),
            esnek(kutu(kalem, kutuCercevesi())),
            bosluk(8),
            hizali(kutu(satir({kutuBasligi(b, QStringLiteral("TAŞIMA ÜCRETİ")), bosluk(8), ucretYazisi(b)},
                              Hiza::orta, AnaHiza::arasinda),
                        toplamKutusu),
                   Hiza::son),
            bosluk(8),
            sabit(imzaSatiri(b), 40),
            duzenleyenliAltBilgi(b),
        },
        Hiza::ger));
}

// Office lines and sender details are first gathered into lists, so that a missing name, phone or
// address leaves neither an empty line nor a stray separator in the centred layout.
OgeP ortaliFis(const FisBelgesi& b)
{
    std::vector<Cocuk> sube;
    if (const QString ad = fisSubeAdi(b); !ad.isEmpty())
        sube.push_back(tekSatirRol(b, fisSubeAdRolu(b), ad, Qt::AlignHCenter));
    if (const QString tel = b.subeTelefonMetni(); !tel.isEmpty())
        sube.push_back(metin(tel, b.rolStili(FisRol::subeTel, gri424242)));

    // Phone and address share one line: "0312" and "Ankara" give "0312 · Ankara", and either one
    // alone stands without the dot. The test trims, so a phone made of spaces counts as missing.
    QStringList gonderenSatiri;
    if (!b.gonderi.gonderen.telefon.trimmed().isEmpty())
        gonderenSatiri << b.gonderi.gonderen.telefon;
    if (const QString adres = fisGonderenAdresi(b); !adres.isEmpty())
        gonderenSatiri << adres;
    // Centring is needed here as well as in the column: Hiza::orta places the box of the text,
    // while this setting places the one or two lines inside that box.
    const MetinAyari ortaliIkiSatir{MetinKipi::sar, 2, Qt::AlignHCenter};
    const auto gonderen = sutun(
        {rolMetni(b, FisRol::gonderenAd, fisGonderenAdi(b), ortaliIkiSatir),
         tekSatirRol(b, FisRol::gonderenTel, gonderenSatiri.join(QStringLiteral(" · ")), Qt::AlignHCenter)},
        Hiza::orta);
    const auto alici = sutun({rolMetni(b, FisRol::aliciAd, fisAliciAdi(b), ortaliIkiSatir),
                              tekSatirRol(b, FisRol::aliciTel, fisAliciTelefonu(b), Qt::AlignHCenter)},
                             Hiza::orta);

    KutuAyari varisBandi = icBoslukla(QMarginsF(0, 6, 0, 6));
    varisBandi.ust = {0.8};
    varisBandi.alt = {0.8};

    // With an issuer the line reads "Düzenleyen: name — note"; without one the note stands alone
    // and no dash is joined.
    QStringList dipnot;
    if (const QString d = duzenleyenMetni(b.gonderi); !d.isEmpty())
        dipnot << QStringLiteral("Düzenleyen: ") + d;
    dipnot << b.kimlik.altNot;

    // The blocks above the signatures get no fixed heights here, so a name that wraps to two lines
    // pushes the destination and the row under it down. The rules beside the title have equal
    // shares, which keeps the title in the middle.
    const auto govde = sutun(
        {
            sutun(std::move(sube), Hiza::orta),
            bosluk(8),
            satir({esnek(yatayCizgi()), bosluk(12),
                   metin(QStringLiteral("TESLİM FİŞİ"), b.rolStili(FisRol::baslik, std::nullopt, 4)),
                   bosluk(12), esnek(yatayCizgi())},
                  Hiza::orta),
            bosluk(8),
            satir({etiketliDeger(b, QStringLiteral("FİŞ NO"), fisBelgeNo(b.gonderi), FisRol::fisNo),
                   bosluk(40),
                   etiketliDeger(b, QStringLiteral("TARİH / SAAT"), fisTarihMetni(b.gonderi), FisRol::tarih)},
                  Hiza::orta, AnaHiza::orta),
            bosluk(10),
            satir({esnek(baslikliIcerik(b, QStringLiteral("GÖNDEREN"), gonderen, Hiza::orta)),
                   kutu(dikeyCizgiOgesi(0.7, 40, gri9E9E9E), icBoslukla(QMarginsF(20, 0, 20, 0))),
                   esnek(baslikliIcerik(b, QStringLiteral("ALICI"), alici, Hiza::orta))},
                  Hiza::bas),
            bosluk(8),
            kutu(baslikliIcerik(b, QStringLiteral("VARIŞ"), varisYazisi(b, true), Hiza::orta), varisBandi),
            bosluk(8),
            satir({baslikliIcerik(b, QStringLiteral("ADET"), adetYazisi(b), Hiza::orta), bosluk(50),
                   baslikliIcerik(b, QStringLiteral("TAŞIMA ÜCRETİ"), ucretYazisi(b), Hiza::orta), bosluk(50),
                   baslikliIcerik(b, QStringLiteral("ARAÇ BİLGİSİ"),
                                  sutun({bosluk(4), aracYazisi(b)}, Hiza::orta), Hiza::orta)},
                  Hiza::bas, AnaHiza::orta),
            imzaAltta(b, 40, 10),
            bosluk(4),
            metin(dipnot.join(QStringLiteral(" — ")), b.rolStili(FisRol::altNot, gri616161),
                  {MetinKipi::sar, 2, Qt::AlignHCenter}),
        },
        Hiza::ger);
    // Two nested frames take the place of disCerceve: the thin inner line goes around the body,
    // and the outer line of 1.2 keeps a distance of 4 from it.
    KutuAyari ic = kutuCercevesi(0.6);
    ic.ic = QMarginsF(24, 10, 24, 10);
    KutuAyari dis = kutuCercevesi(1.2);
    dis.ic = QMarginsF(4, 4, 4, 4);
    return kutu(kutu(govde, ic), dis);
}

namespace {

// Makes one cell of a framed band, with pay as its share of the width. The last cell passes false
// for bolucu, since a rule on its right would double the band's frame. Band heights are fixed,
// hence the scaling of content that is too large.
Cocuk bolmeliHucre(OgeP icerik, double pay, bool bolucu = true)
{
    KutuAyari a = icBoslukla(QMarginsF(10, 7, 10, 7));
    if (bolucu)
        a.sag = {0.8};
    a.sigdir = true;
    return esnek(kutu(std::move(icerik), a), pay);
}

// yukseklik has to hold the logo and the gap below it, so the three numbers change together: 48 +
// 8 fills the 56 of kurumsalFormFis, and 44 + 7 stays within the 52 of sadeFis.
Cocuk ustBilgiBandi(const FisBelgesi& b, double yukseklik, double logoYuksekligi, double altBosluk)
{
    KutuAyari a = icBoslukla(QMarginsF(0, 0, 0, altBosluk));
    a.alt = {2};
    return sabit(kutu(satir(logoluSubeBasligi(b, logoYuksekligi), Hiza::ger), a), yukseklik);
}

} // namespace

OgeP kurumsalFormFis(const FisBelgesi& b)
{
    auto bant = [](std::vector<Cocuk> hucreler, double yukseklik) {
        return sabit(kutu(satir(std::move(hucreler), Hiza::ger), kutuCercevesi()), yukseklik);
    };
    // The middle band is shared 22 to 8 to 16, so a width of 460 would give 220, 80 and 160.
    // Header, bands and the gaps between them take 284 of the height before the signatures.
    return disCerceve(sutun(
        {
            ustBilgiBandi(b, 56, 48, 8),
            bosluk(8),
            bant({bolmeliHucre(baslikliIcerik(b, QStringLiteral("GÖNDEREN"), gonderenBlogu(b)), 1),
                  bolmeliHucre(baslikliIcerik(b, QStringLiteral("ALICI"), aliciBlogu(b)), 1, false)},
                 86),
            bosluk(8),
            bant(
                {bolmeliHucre(baslikliIcerik(b, QStringLiteral("VARIŞ"), varisYazisi(b)), 22),
                 bolmeliHucre(baslikliIcerik(b, QStringLiteral("ADET"), adetYazisi(b)), 8),
                 bolmeliHucre(baslikliIcerik(b, QStringLiteral("TAŞIMA ÜCRETİ"), ucretYazisi(b)), 16, false)},
                66),
            bosluk(8),
            bant({bolmeliHucre(baslikliIcerik(b, QStringLiteral("ARAÇ BİLGİSİ"), aracYazisi(b)), 1),
                  bolmeliHucre(baslikliIcerik(b, QStringLiteral("DÜZENLEYEN"), duzenleyenYazisi(b)), 1,
                               false)},
                 52),
            imzaAltta(b, 40),
            fisAltBilgisi(b),
        },
        Hiza::ger));
}

OgeP sadeFis(const FisBelgesi& b)
{
    // The destination row aligns its children at the bottom, so that values of different text
    // sizes end level; the party and vehicle rows align at the top, where their headings have to
    // match.
    const auto govde = sutun(
        {
            ustBilgiBandi(b, 52, 44, 7),
            bosluk(12),
            satir({esnek(baslikliIcerik(b, QStringLiteral("GÖNDEREN"), gonderenBlogu(b))), bosluk(30),
                   esnek(baslikliIcerik(b, QStringLiteral("ALICI"), aliciBlogu(b)))},
                  Hiza::bas),
            bosluk(12),
            yatayCizgi(gri616161),
            bosluk(10),
            satir({esnek(baslikliIcerik(b, QStringLiteral("VARIŞ"), varisYazisi(b))), bosluk(30),
                   baslikliIcerik(b, QStringLiteral("ADET"), adetYazisi(b)), bosluk(30),
                   baslikliIcerik(b, QStringLiteral("TAŞIMA ÜCRETİ"), ucretYazisi(b), Hiza::son)},
                  Hiza::son),
            bosluk(10),
            yatayCizgi(gri616161),
            bosluk(10),
            satir({esnek(baslikliIcerik(b, QStringLiteral("ARAÇ BİLGİSİ"), aracYazisi(b))), bosluk(30),
                   esnek(baslikliIcerik(b, QStringLiteral("DÜZENLEYEN"), duzenleyenYazisi(b)))},
                  Hiza::bas),
            imzaAltta(b, 40),
            fisAltBilgisi(b),
        },
        Hiza::ger);
    // No frame is drawn around this layout, so its distance from the page edge comes from these
    // margins alone.
    return kutu(govde, icBoslukla(QMarginsF(14, 10, 14, 10)));
}

} // namespace nuvelo
