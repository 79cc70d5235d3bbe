// Layout of the strip arrangement. Computed in points, placed in millimetres.
#include "labels/classic/klasik_serit.h"
#include "core/birimler.h"

#include "core/bicimlendirici.h"
#include "labels/classic/klasik_olcum.h"
#include "labels/classic/klasik_ortak.h"
#include "labels/scene/resim_haritasi.h"

#include <algorithm>
#include <cmath>

namespace nuvelo {

namespace {

// Stacks the blocks of a strip label from top to bottom and returns them as a list of scene items.
// The SeritDuzeni constructor derives all block heights and widths from the design, then kur draws
// the frame and calls the blocks in order. The blocks share the cursor y_: each draws at it and
// moves it down by its own height, except the barcode block, which comes last. Sizes are computed
// in points and converted to millimetres when an item is created. Text is shrunk to its box before
// it is added, and the font family is set on all items at the end.
constexpr double kenarPt = 4 * mmBasinaPunto;
constexpr double seritSutunuPt = 11.4;
constexpr double adetKutusuPt = 17 * mmBasinaPunto;
constexpr double satirCarpani = 1.2;
const QString tire = QStringLiteral("—");

// Height of a one-line text box at a size.
double satirKutusu(double punto)
{
    // Adds 2 pt to the line height and rounds up: 24 pt gives 28.8 + 2, so 31.
    return std::ceil(punto * satirCarpani + 2);
}

QString yedekli(const QString& metin, const char* yedek)
{
    return metin.isEmpty() ? QString::fromUtf8(yedek) : metin;
}

class SeritDuzeni
{
public:
    SeritDuzeni(const Gonderi& g, const YaziTipiKatalogu& katalog, const std::optional<QByteArray>& logo,
                const EtiketTasarimi& t, bool varisGri, double genislikMm, std::optional<int> sira,
                std::optional<int> toplam)
        : g_(g), k_(katalog.aileSec(t.aile)), logo_(logo), t_(t), varisGri_(varisGri), sira_(sira),
          toplam_(toplam)
    {
        // The order of these assignments matters: the members have no initial value, and later
        // ones read earlier ones, such as sc_ reading rw_, or C_ reading ax_ and fw_.
        ys_ = t.yaziOlcegi;
        ha_ = t.harfAraligiOlcegi;
        fw_ = t.disCerceveMm * mmBasinaPunto;
        rw_ = t.icCizgiMm * mmBasinaPunto;
        sc_ = t.seritGoster ? seritSutunuPt + rw_ : 0;
        ax_ = genislikMm * mmBasinaPunto - 2 * kenarPt;
        C_ = ax_ - 2 * fw_;
        D_ = kenarPt + fw_;
        // With the strip on, this reserves 14 pt where the column takes 11.4, so names are fitted
        // to a width 2.6 pt narrower than the box they are drawn in.
        E_ = C_ - (t.seritGoster ? rw_ + 14 : 0) - 10;
        Es_ = t.adetKutusuGoster ? E_ - adetKutusuPt : E_;
        tb_ = t.baslikGoster ? 58 * t.baslikYukOlcegi : 0;
        kb_ = 55 * t.kisiYukOlcegi;
        vb_ = 52 * t.varisYukOlcegi;
        bh_ = 14 * t.barkodYukOlcegi;
        nr_ = ys_ * 10 * satirCarpani;
        // Must match the offsets in barkodBlogu: 3 above the bars, 2 below them, the code row,
        // then 2 spare. At scale 1 that is 14 + 5 + 12 + 2 = 33, or 20 without the code row. The
        // footer is placed from this value.
        bb_ = t.barkodGoster ? bh_ + 5 + (t.okunurNoGoster ? nr_ + 2 : 1) : 1;
        altYazi_ = klasik::tasarimHarfi(t, t.altYazi);
        fh_ = ys_ * 9 * satirCarpani;
    }

    // Call it once per object, since the item list is moved out at the end.
    std::vector<SahneOgesi> kur()
    {
        // The header adds no rw_ because tb_ already contains its rule, while the party and
        // destination blocks draw theirs below their height. At scale 1 without a footer the sum
        // is 110 + 58 + 52 + 33 = 253, plus three rules. A change to a block's height or advance
        // has to be repeated here.
        const double F = 2 * (kb_ + rw_) + tb_ + (vb_ + rw_) + bb_ + (altYazi_.isEmpty() ? 0 : fh_ + 2);
        // The frame is a black box with the white one painted over it, leaving a border of fw_
        // visible. The order of the two must stay.
        if (fw_ > 0)
            kutu(kenarPt, kenarPt, ax_, F + 2 * fw_, SahneRengi::siyah);
        kutu(D_, D_, C_, F, SahneRengi::beyaz);
        y_ = D_;
        if (t_.baslikGoster)
            baslik();
        kisiBlogu(yedekli(t_.gondericiAdi, "GÖNDERİCİ"), g_.gonderen, Es_, true);
        kisiBlogu(yedekli(t_.aliciAdi, "ALICI"), g_.alici, E_, false);
        varisBlogu();
        barkodBlogu();
        klasik::aileyiUygula(ogeler_, t_.aile);
        return std::move(ogeler_);
    }

private:
    // --- items, given in points ---
    void kutu(double x, double y, double w, double h, SahneRengi renk)
    {
        ogeler_.push_back(SahneKutusu{ptdenMm(x), ptdenMm(y), std::max(0.0, ptdenMm(w)),
                                      std::max(0.0, ptdenMm(h)), renk, 0});
    }
    void cizgi(double x, double y, double uzunluk, bool yatay, double kalinlik)
    {
        ogeler_.push_back(SahneCizgisi{ptdenMm(x), ptdenMm(y), std::max(0.0, ptdenMm(uzunluk)),
                                       ptdenMm(kalinlik), yatay, SahneRengi::siyah});
    }
    void cizgi(double x, double y, double uzunluk, bool yatay) { cizgi(x, y, uzunluk, yatay, rw_); }
    SahneYazisi yazi(double x, double y, double w, double h, const QString& metin, YaziTipi tip,
                     double punto) const
    {
        return klasik::yaziOgesi(ptdenMm(x), ptdenMm(y), ptdenMm(w), ptdenMm(h), metin, tip, punto);
    }
    // One line, aligned at the top: every single-line text of this arrangement.
    void tekSatirYazi(double x, double y, double w, double h, const QString& metin, YaziTipi tip,
                      double punto, YatayHiza hiza, double harfAraligi)
    {
        SahneYazisi s = yazi(x, y, w, h, metin, tip, punto);
        s.yatayHiza = hiza;
        s.dikeyHiza = DikeyHiza::ust;
        s.tekSatir = true;
        s.harfAraligi = harfAraligi;
        ogeler_.push_back(s);
    }

    double genislik(YaziTipi tip, const QString& metin, double punto) const
    {
        return k_.metinGenisligiPt(tip, metin, punto);
    }

    // --- blocks ---
    void baslik()
    {
        const double dh = tb_ - rw_;
        const QStringList parcalar = tarihSaatYaz(g_.tarih).split(QChar(u' '));
        const QString tarih = t_.tarihGoster ? parcalar.value(0) : QString();
        const QString saat = t_.tarihGoster ? parcalar.value(1) : QString();

        double lwp = 0, lhp = 0, o = 0;
        // A default QSize is invalid and counts as empty, so a logo without a readable size is
        // treated like no logo at all.
        const QSize piksel = t_.logoGoster ? logoPikselBoyutu(logo_).value_or(QSize()) : QSize();
        const bool logoVar = !piksel.isEmpty();
        if (logoVar) {
            // One logo pixel becomes one dot at 203 dpi. The logo keeps this size whatever the
            // height of the header.
            lwp = piksel.width() * ptInc / 203.0;
            lhp = piksel.height() * ptInc / 203.0;
            o = lwp + 4;
        }

        // Shrinks the date column when the heading and two rows are too tall. At text scale 1 they
        // need 44.4 pt: with dh = 40 the factor is 33 / 44.4, about 0.74, and the rows plus the 1
        // pt gap then fill dh - 6 exactly.
        const double R = std::min(1.0, (dh - 6 - 1) / (7 * ys_ * 1.2 + 1 + 15 * ys_ * 2 * 1.2 - 1));
        const double S = 15 * ys_ * R;
        const double Wc = 7 * ys_ * R;
        const QString baslikYazisi = QStringLiteral("TARİH / SAAT");
        const double baslikGenisligi = genislik(YaziTipi::kalin, baslikYazisi, Wc);
        const double U = std::max(genislik(YaziTipi::kalin, tarih, S), baslikGenisligi);
        // Fitting width of the branch name, kept below the width `tw` of its box; the difference
        // is 4 pt when the date is the widest entry of its column.
        const double subeSigmaGenisligi = C_ - o - (t_.tarihGoster ? U + 10 + rw_ : 0) - 9 - 4;

        QString sorumlu;
        if (t_.duzenleyenGoster) {
            QStringList dolu;
            for (const QString& p : {g_.duzenleyen, g_.duzenleyenTelefon})
                if (!p.isEmpty())
                    dolu << p;
            sorumlu = klasik::tasarimHarfi(t_, dolu.join(QStringLiteral("   ")));
        }
        const QString sube = klasik::tasarimHarfi(t_, g_.sube);

        // The extra 3.6 equals 0.3 pt of letter spacing for the 12 characters of the heading.
        const double dw = std::max(baslikGenisligi + 3.6, std::max(genislik(YaziTipi::kalin, tarih, S),
                                                                   genislik(YaziTipi::kalin, saat, S)));
        // Left edge of the rule before the date column, or the inner right edge when there is no
        // such column. The column is dw plus 5 pt on either side.
        const double rx = t_.tarihGoster ? D_ + C_ - (dw + 10) - rw_ : D_ + C_;

        if (logoVar) {
            SahneResmi r;
            r.x = ptdenMm(D_ + 4);
            r.y = ptdenMm(y_ + (dh - lhp) / 2);
            r.genislik = ptdenMm(lwp);
            r.yukseklik = ptdenMm(lhp);
            r.resim = *logo_;
            r.pikselGenislik = piksel.width();
            r.pikselYukseklik = piksel.height();
            ogeler_.push_back(r);
        }

        const double os = 31 * ys_ * t_.subeOlcegi;
        // Taking the smaller value keeps a design size below 12 pt unchanged, as the search then
        // has no room to shrink.
        const double om = std::min(os, 12.0);
        const double subePunto = tekSatiraSigdir(k_, sube, subeSigmaGenisligi, 0.4 * ha_, os, om);
        const double oh = sube.isEmpty() ? 0 : subePunto * 1.2;

        const double tw = rx - (o + D_) - 9;
        const double sp = 11 * ys_;
        int n = 1;
        if (!sorumlu.isEmpty()) {
            n = satirSayisi(k_, YaziTipi::kalin, sorumlu, tw, sp);
            // One word is wider than the line, so the marker value is replaced by an estimate from
            // the total width: 250 pt of text on 100 pt gives 3 lines. Without this, rh would
            // become enormous. A width of zero or less counts as one line.
            if (n >= sigmayanSatirSayisi)
                n = tw > 0 ? std::max(1, int(std::ceil(genislik(YaziTipi::kalin, sorumlu, sp) / tw))) : 1;
        }
        const double rh = n * sp * 1.2;
        const double toplam = oh + (sorumlu.isEmpty() ? 0 : rh + 1);
        // When the name and the contact line do not fit together, the contact line is left out and
        // the name starts 2 pt from the top. Otherwise both are centred: dh = 57 and a total of 43
        // give an offset of 7.
        const bool sigar = toplam <= dh - 4;
        const double ust = sigar ? (dh - 4 - toplam) / 2 + 2 : 2;

        SahneYazisi subeYazisi = yazi(o + D_ + 5, y_ + ust, tw, oh, sube, YaziTipi::siyah, subePunto);
        subeYazisi.istenenPunto = os;
        subeYazisi.enKucukPunto = om;
        subeYazisi.yatayHiza = klasik::yatayHiza(t_.subeHiza);
        subeYazisi.dikeyHiza = DikeyHiza::ust;
        subeYazisi.enFazlaSatir = 1;
        subeYazisi.kirp = true;
        subeYazisi.harfAraligi = 0.4 * ha_;
        ogeler_.push_back(subeYazisi);

        if (!sorumlu.isEmpty() && sigar) {
            SahneYazisi s = yazi(o + D_ + 5, y_ + ust + oh + 1, tw, rh, sorumlu, YaziTipi::kalin, sp);
            s.yatayHiza = klasik::yatayHiza(t_.subeHiza);
            s.dikeyHiza = DikeyHiza::ust;
            ogeler_.push_back(s);
        }

        if (t_.tarihGoster) {
            cizgi(rx, y_, dh, false);
            const double sx = rx + rw_ + 5;
            const double bh = Wc * 1.2;
            const double by = y_ + 3 + (dh - 6 - (bh + 1 + S * 2 * 1.2)) / 2;
            tekSatirYazi(sx, by, dw, bh, baslikYazisi, YaziTipi::kalin, Wc, YatayHiza::sag, 0.3 * ha_);
            tekSatirYazi(sx, by + bh + 1, dw, S * 1.2, tarih, YaziTipi::kalin, S, YatayHiza::sag, 0);
            tekSatirYazi(sx, by + bh + 1 + S * 1.2, dw, S * 1.2, saat, YaziTipi::kalin, S, YatayHiza::sag, 0);
        }
        // This rule lies inside tb_, so the cursor advances by tb_ alone, unlike in the blocks
        // below.
        cizgi(D_, y_ + dh, C_, true);
        y_ += tb_;
    }

    // The title is turned by 90 degrees and runs along the block's height, which is why its width
    // is compared with `h`. The search stops at 4 pt even if the text is still too long. Upper
    // case is applied here whatever the design's setting.
    void seritBasligi(const QString& baslik, double y, double h)
    {
        const QString metin = turkceBuyukHarf(baslik);
        double punto = 7;
        while (punto > 4 && aralikliGenislik(k_, YaziTipi::kalin, metin, punto, 0.3) > h - 4)
            punto -= 0.25;
        SahneYazisi s = yazi(D_, y, seritSutunuPt, h, metin, YaziTipi::kalin, punto);
        s.yatayHiza = YatayHiza::orta;
        s.dikeyHiza = DikeyHiza::orta;
        s.harfAraligi = 0.3;
        s.icBoslukX = ptdenMm(1.5);
        s.dondurme = YaziDondurme::yukari90;
        ogeler_.push_back(s);
        cizgi(D_ + seritSutunuPt, y, h, false);
    }

    // Callers use designated initialisers, which must follow the order of these fields.
    struct DegerSecenekleri
    {
        bool ters{false};
        bool gri{false};
        YatayHiza hiza{YatayHiza::sol};
        std::optional<double> enFazlaYukseklik{};
    };

    void degerYazisi(const QString& metin, double punto, double sigmaGenisligi, double x, double y, double w,
                     const DegerSecenekleri& secenek)
    {
        double kutuYuk = satirKutusu(punto);
        if (secenek.enFazlaYukseklik && *secenek.enFazlaYukseklik < kutuYuk)
            kutuYuk = *secenek.enFazlaYukseklik;
        // The 2 pt are the inner padding above and below. At 24 pt the box is 31 high and leaves
        // 29: text that fits one line stays at 24, while text that needs two lines goes down to
        // 12, as 2 × 12 × 1.2 = 28.8.
        const double sigan = metin.isEmpty() ? punto
                                             : yuksekligeSigdir(k_, YaziTipi::siyah, metin, sigmaGenisligi,
                                                                kutuYuk - 2, punto, 6);
        SahneYazisi s = yazi(x, y, w, kutuYuk, metin, YaziTipi::siyah, sigan);
        s.istenenPunto = punto;
        s.enKucukPunto = 6;
        s.yatayHiza = secenek.hiza;
        s.dikeyHiza = DikeyHiza::orta;
        // Allows as many lines as the chosen size leaves room for, and at least one even in a very
        // low box.
        s.enFazlaSatir = std::max(1, int(std::floor((kutuYuk - 2) / (1.2 * sigan))));
        s.icBoslukY = ptdenMm(1);
        s.ters = secenek.ters;
        s.griZemin = secenek.gri;
        ogeler_.push_back(s);
    }

    // Serves both parties; only the sender passes `kutulu` and so gives up width for the piece
    // counter.
    void kisiBlogu(const QString& baslik, const Kisi& kisi, double sigmaGenisligi, bool kutulu)
    {
        if (t_.seritGoster)
            seritBasligi(baslik, y_, kb_);
        const double pb = kutulu && t_.adetKutusuGoster ? adetKutusuPt : 0;
        double ns = 24 * ys_ * t_.kisiOlcegi;
        double ps = 17.5 * ys_ * t_.kisiOlcegi;
        // Name and phone shrink together until their boxes fit the block, but the loop ends once
        // the name reaches 8 pt, and the phone stays at 6 or above. At scale 1 the boxes are 31 +
        // 23 = 54 in a height of 55, so nothing shrinks.
        while (satirKutusu(ns) + (t_.telefonGoster ? satirKutusu(ps) : 0) > kb_ && ns > 8) {
            ns -= 0.5;
            ps = std::max(ps - 0.5, 6.0);
        }
        const double nb = satirKutusu(ns);
        const double pbx = t_.telefonGoster ? satirKutusu(ps) : 0;
        const double ty = y_ + (kb_ - (nb + pbx)) / 2;
        const double tx = D_ + sc_ + 5;
        const double tw = C_ - sc_ - pb - 10;
        const YatayHiza hiza = klasik::yatayHiza(t_.kisiHiza);

        degerYazisi(kisi.unvan.isEmpty() ? tire : klasik::tasarimHarfi(t_, kisi.unvan), ns, sigmaGenisligi,
                    tx, ty, tw, {.hiza = hiza});
        if (t_.telefonGoster)
            degerYazisi(kisi.telefon.isEmpty() ? tire : kisi.telefon, ps, sigmaGenisligi, tx, ty + nb, tw,
                        {.hiza = hiza});

        if (pb > 0) {
            cizgi(D_ + C_ - pb - rw_ / 2, y_, kb_, false);
            double cs = 26 * ys_ * t_.adetOlcegi;
            double as = 8 * ys_ * t_.adetOlcegi;
            // The number loses three times as much per step as its caption, which roughly keeps
            // their proportion. With adetOlcegi 1.5 and a 55 pt block, 39 and 12 become 32.25 and
            // 9.75 after nine steps.
            while ((as + cs) * 1.2 > kb_ - 4 && cs > 10) {
                cs -= 0.75;
                as -= 0.25;
            }
            const double y0 = y_ + (kb_ - (as * 1.2 + cs * 1.2)) / 2;
            const double kx = D_ + C_ - pb;
            tekSatirYazi(kx, y0, pb, as * 1.2, QStringLiteral("ADET"), YaziTipi::siyah, as, YatayHiza::orta,
                         0.4 * ha_);
            tekSatirYazi(kx, y0 + as * 1.2, pb, cs * 1.2, sayacMetni(g_, sira_, toplam_), YaziTipi::siyah, cs,
                         YatayHiza::orta, 0);
        }
        cizgi(D_, y_ + kb_, C_, true);
        y_ += kb_ + rw_;
    }

    void varisBlogu()
    {
        if (t_.seritGoster)
            seritBasligi(yedekli(t_.varisAdi, "VARIŞ"), y_, vb_);
        // Ground and text flags below must both follow this effective style rather than the
        // design's own, or reversed text could land on a grey ground.
        const VarisStili stil = klasik::etkinVarisStili(t_, varisGri_);
        // The frame lines are drawn inside the block, so the text box is inset by their thickness
        // on all sides.
        const double g = stil == VarisStili::cerceve ? 2 * rw_ : 0;
        switch (stil) {
        case VarisStili::bant:
        case VarisStili::gri:
            kutu(D_ + sc_, y_, C_ - sc_, vb_, stil == VarisStili::bant ? SahneRengi::siyah : SahneRengi::gri);
            break;
        case VarisStili::cerceve:
            cizgi(D_ + sc_, y_, C_ - sc_, true, 2 * rw_);
            cizgi(D_ + sc_, y_ + vb_ - 2 * rw_, C_ - sc_, true, 2 * rw_);
            cizgi(D_ + sc_, y_, vb_, false, 2 * rw_);
            cizgi(D_ + C_ - 2 * rw_, y_, vb_, false, 2 * rw_);
            break;
        case VarisStili::sade:
            break;
        }
        const double vw = C_ - sc_ - 10 - 2 * g;
        const QString varis = klasik::tasarimHarfi(t_, g_.alici.adres);
        // At scale 1 the 41 pt text asks for a 52 pt box, exactly the block's height. A frame with
        // 1 pt rules lowers the cap to 48, and a single line then comes down to 38 pt. The width
        // is the smaller of the two because either the strip allowance or the frame can be the
        // tighter limit.
        degerYazisi(varis.isEmpty() ? tire : varis, 41 * ys_ * t_.varisOlcegi, std::min(E_, vw),
                    D_ + sc_ + 5 + g, y_ + g, vw,
                    {.ters = stil == VarisStili::bant,
                     .gri = stil == VarisStili::gri,
                     .hiza = klasik::yatayHiza(t_.varisHiza),
                     .enFazlaYukseklik = vb_ - 2 * g});
        cizgi(D_, y_ + vb_, C_, true);
        y_ += vb_ + rw_;
    }

    void barkodBlogu()
    {
        if (t_.barkodGoster) {
            const QString veri = barkodVerisi(g_);
            const int n = modulSayisi(veri);
            const double icGenislikMm = C_ / mmBasinaPunto;
            const double modul = modulKati(n, icGenislikMm) * modulBirimiMm;
            // Centres the symbol, in millimetres unlike the rest of the layout. When modulKati
            // found factor 3 or 4 to fit, this leaves at least 10 modules on each side; 100
            // modules at factor 4 on 90 mm leave about 20 mm.
            const double sol = (icGenislikMm - n * modul) / 2;
            SahneBarkodu b;
            b.x = ptdenMm(D_) + sol;
            b.y = ptdenMm(y_ + 3);
            b.genislik = n * modul;
            b.yukseklik = ptdenMm(bh_);
            b.veri = veri;
            b.modulMm = modul;
            b.solBosluk = sol;
            ogeler_.push_back(b);
            if (t_.okunurNoGoster)
                tekSatirYazi(D_ + 4, y_ + 3 + bh_ + 2, C_ - 8, nr_, takipNumarasi(g_), YaziTipi::kalin,
                             10 * ys_, YatayHiza::orta, 1.4 * ha_);
        }
        // Works without a barcode too, because bb_ is then 1 and the footer moves up.
        if (!altYazi_.isEmpty())
            tekSatirYazi(D_ + 4, y_ + bb_ + 1, C_ - 8, fh_, altYazi_, YaziTipi::kalin, 9 * ys_,
                         YatayHiza::orta, 0.8 * ha_);
    }

    // The shipment, logo and design are held by reference and must outlive this object;
    // seritSahnesiKur uses it only within one call.
    const Gonderi& g_;
    const YaziTipiKatalogu k_;
    const std::optional<QByteArray>& logo_;
    const EtiketTasarimi& t_;
    const bool varisGri_;
    const std::optional<int> sira_;
    const std::optional<int> toplam_;

    // All in points. ys_/ha_: text size and letter-spacing factors; fw_/rw_: frame and rule
    // thickness; sc_: strip column width; ax_: label width less both margins; C_: inner width;
    // D_: inner left and top edge; E_/Es_: fitting widths of the recipient and sender names.
    double ys_, ha_, fw_, rw_, sc_, ax_, C_, D_, E_, Es_;
    // Block heights: header, party, destination, bars, readable code row, barcode block, footer.
    double tb_, kb_, vb_, bh_, nr_, bb_, fh_;
    QString altYazi_;
    // Top of the next block in points; kur sets it to the inner edge before the first one.
    double y_ = 0;
    std::vector<SahneOgesi> ogeler_;
};

} // namespace

EtiketSahnesi seritSahnesiKur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                              const std::optional<QByteArray>& logo, const EtiketTasarimi& tasarim,
                              bool varisGri, double genislikMm, double yukseklikMm, std::optional<int> sira,
                              std::optional<int> toplam)
{
    // The label height goes only to the scene, not to the layout, so it has no influence on block
    // sizes.
    SeritDuzeni duzen(gonderi, katalog, logo, tasarim, varisGri, genislikMm, sira, toplam);
    return EtiketSahnesi(genislikMm, yukseklikMm, duzen.kur(), gonderi.deneme);
}

} // namespace nuvelo
