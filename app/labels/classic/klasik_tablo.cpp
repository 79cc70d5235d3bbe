// Layout of the table arrangements: the row tables of both and the row, cell and group layout.
// Millimetres throughout; text sizes in points.
#include "labels/classic/klasik_tablo.h"

#include "core/bicimlendirici.h"
#include "labels/classic/klasik_olcum.h"
#include "labels/classic/klasik_ortak.h"
#include "labels/scene/resim_haritasi.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace nuvelo {

namespace {

// Turns a shipment and a label design into a scene in two steps: SatirKurucu describes the table
// as weighted rows of cells, then TabloDuzeni converts the weights to millimetres and emits boxes,
// rules, texts, logo and barcode. tabloSahnesiKur picks the arrangement and joins the two.
// Placement recurses, because a cell may hold rows of its own. Ungrouped texts enter the scene as
// soon as they are measured, while grouped ones wait for gruplariBitir, so placement has to finish
// first. Both classes keep references to the shipment and design, which must outlive them.
enum class HucreTuru { yazi, logo, barkod };

// Cells hold rows and rows hold cells, so one of the two has to be declared ahead; std::vector
// accepts the incomplete type as a member.
struct TabloSatiri;

struct TabloHucresi
{
    // A weight, not a fraction: it is divided by the sum of the weights in the row, so a lone cell
    // of 0.35 still fills the whole width.
    double genislikOrani = 1;
    QString metin;
    YaziTipi yaziTipi = YaziTipi::normal;
    // Wanted text size as a share of the cell's usable height, before the design's overall text
    // scale. Blank cells leave it at 0, which is harmless because empty text is skipped before
    // sizing.
    double puntoOrani = 0;
    YatayHiza hiza = YatayHiza::sol;
    HucreTuru tur = HucreTuru::yazi;
    // A title cell that satirlariYerlestir drops when the design hides the strip, provided it
    // comes first in a row of two or more cells.
    bool serit = false;
    bool varis = false;
    // When not empty, these rows fill the cell and its text, kind and flags are ignored.
    std::vector<TabloSatiri> altSatirlar;
    // Sizes the text by its widest newline-separated line and fixes the line limit at the number
    // of those lines, instead of deriving the limit from the height.
    bool satirSatir = false;
    QString grup; // empty: sized alone
};

// Rows are built by position as {weight, {cells}}, so the two fields must keep this order.
struct TabloSatiri
{
    double yukseklikOrani = 1;
    std::vector<TabloHucresi> hucreler;
};

TabloHucresi yaziHucresi(double oran, const QString& metin, YaziTipi tip, double punto, YatayHiza hiza)
{
    TabloHucresi h;
    h.genislikOrani = oran;
    h.metin = metin;
    h.yaziTipi = tip;
    h.puntoOrani = punto;
    h.hiza = hiza;
    return h;
}

TabloHucresi satirSatir(TabloHucresi h)
{
    h.satirSatir = true;
    return h;
}

TabloHucresi grupta(TabloHucresi h, const char* grup)
{
    h.grup = QString::fromLatin1(grup);
    return h;
}

TabloHucresi seritte(TabloHucresi h)
{
    h.serit = true;
    return h;
}

// The title is trimmed before it is cut to six characters, so leading blanks do not use up the
// allowance: "GÖNDEREN" becomes "GÖNDER TEL".
QString telefonBasligi(const QString& baslik)
{
    return turkceBuyukHarf(baslik).trimmed().left(6) + QStringLiteral(" TEL");
}

const QString tire = QStringLiteral("—");

// Keeps a missing value visible as a dash; an empty string would make yaziHucresiCiz leave the
// cell blank.
QString dolu(const QString& metin)
{
    return metin.isEmpty() ? tire : metin;
}

// The rows of both arrangements, from the shipment and the design.
class SatirKurucu
{
public:
    SatirKurucu(const Gonderi& g, const EtiketTasarimi& t, bool logoVar, std::optional<int> sira,
                std::optional<int> toplam)
        : g_(g), t_(t), logoVar_(logoVar), sayac_(sayacMetni(g, sira, toplam))
    {
    }

    // Two columns weighted 0.3 and 0.7, except in the piece-count row, which splits the 0.7 into
    // 0.26, 0.34 and 0.1 so that its title lines up with the others. Optional rows are left out
    // altogether, and the remaining rows grow to take their height.
    std::vector<TabloSatiri> orta() const
    {
        std::vector<TabloSatiri> s;
        const YatayHiza kisi = klasik::yatayHiza(t_.kisiHiza);
        const YatayHiza sube = klasik::yatayHiza(t_.subeHiza);
        if (t_.baslikGoster) {
            // The right side of the header is a nested table: a date row when enabled, and below
            // it the branch row. With the date off, the branch row gets the full header height.
            // Its texts share the group "ust", so they come out at one size.
            TabloHucresi sag;
            sag.genislikOrani = 0.7;
            if (t_.tarihGoster)
                sag.altSatirlar.push_back(
                    {1,
                     {grupta(
                          yaziHucresi(0.35, QStringLiteral("TARİH"), YaziTipi::normal, 0.4, YatayHiza::sol),
                          "ust"),
                      grupta(satirSatir(yaziHucresi(0.65, tarihSaatYaz(g_.tarih), YaziTipi::normal,
                                                    0.42 * t_.subeOlcegi, sube)),
                             "ust")}});
            TabloSatiri subeSatiri{
                1,
                {grupta(yaziHucresi(0.35, buyuk(g_.sube), YaziTipi::normal, 0.42 * t_.subeOlcegi, sube),
                        "ust")}};
            // Without this second cell the branch name's 0.35 is the only weight in the row and
            // spans the full width.
            if (t_.duzenleyenGoster)
                subeSatiri.hucreler.push_back(
                    grupta(satirSatir(yaziHucresi(0.65, g_.duzenleyenTelefon, YaziTipi::normal,
                                                  0.42 * t_.subeOlcegi, sube)),
                           "ust"));
            sag.altSatirlar.push_back(subeSatiri);
            s.push_back({1.7 * t_.baslikYukOlcegi, {marka(0.3, YaziTipi::normal, 0.42), sag}});
        }
        const double ko = t_.kisiOlcegi;
        const double kyo = t_.kisiYukOlcegi;
        // Names and phones of both parties go into the group "deger", so one long name shrinks the
        // other values along with it. Phones also ask for line-by-line sizing.
        auto deger = [&](const QString& m, bool satirli) {
            TabloHucresi h = grupta(yaziHucresi(0.7, m, YaziTipi::kalin, 0.5 * ko, kisi), "deger");
            return satirli ? satirSatir(h) : h;
        };
        s.push_back({kyo, {ortaBaslik(t_.gondericiAdi), deger(dolu(buyuk(g_.gonderen.unvan)), false)}});
        if (t_.telefonGoster)
            s.push_back(
                {kyo, {ortaBaslik(telefonBasligi(t_.gondericiAdi)), deger(dolu(g_.gonderen.telefon), true)}});
        s.push_back({kyo, {ortaBaslik(t_.aliciAdi), deger(dolu(buyuk(g_.alici.unvan)), false)}});
        if (t_.telefonGoster)
            s.push_back(
                {kyo, {ortaBaslik(telefonBasligi(t_.aliciAdi)), deger(dolu(g_.alici.telefon), true)}});
        if (t_.adetKutusuGoster)
            s.push_back({kyo,
                         {ortaBaslik(QStringLiteral("CİNSİ")),
                          yaziHucresi(0.26, buyuk(g_.kargoCinsi), YaziTipi::normal, 0.42 * t_.adetOlcegi,
                                      YatayHiza::orta),
                          yaziHucresi(0.34, QStringLiteral("ADET"), YaziTipi::normal, 0.36, YatayHiza::orta),
                          satirSatir(yaziHucresi(0.1, sayac_, YaziTipi::kalin, 0.45 * t_.adetOlcegi,
                                                 YatayHiza::orta))}});
        s.push_back({1.25 * t_.varisYukOlcegi, {ortaBaslik(t_.varisAdi), varis(0.7, 0.62)}});
        sonSatirlar(s);
        return s;
    }

    // Rows are weighted to total 1: a 0.24 title column, then 0.76 that is split further where
    // needed. The 0.34 right-hand cells of the phone, office and count rows therefore nearly line
    // up. They differ only by the rules taken out first: at 100 mm width with 0.5 mm rules, 33.66
    // mm in a three-cell row and 33.49 mm in a four-cell row.
    std::vector<TabloSatiri> sol() const
    {
        std::vector<TabloSatiri> s;
        const YatayHiza kisi = klasik::yatayHiza(t_.kisiHiza);
        const double ko = t_.kisiOlcegi;
        const double kyo = t_.kisiYukOlcegi;
        if (t_.baslikGoster) {
            TabloSatiri baslik{t_.baslikYukOlcegi, {marka(0.24, YaziTipi::kalin, 0.4)}};
            if (t_.tarihGoster) {
                baslik.hucreler.push_back(solBaslik(QStringLiteral("TARİH"), YatayHiza::sol, false));
                baslik.hucreler.push_back(satirSatir(yaziHucresi(
                    0.52, tarihSaatYaz(g_.tarih), YaziTipi::normal, 0.46 * t_.subeOlcegi, YatayHiza::sol)));
            } else {
                // The blank cell stands in for the date caption and value (0.24 + 0.52), which
                // keeps the brand cell at 0.24 rather than letting it fill the row.
                baslik.hucreler.push_back(yaziHucresi(0.76, QString(), YaziTipi::normal, 0, YatayHiza::sol));
            }
            s.push_back(baslik);
        }
        const QString gonderen = dolu(buyuk(g_.gonderen.unvan));
        // The sender's phone shares the name's row here, and 0.42 + 0.34 equals the 0.76 used
        // without it. That phone is in no group, so its narrow cell does not pull down the size of
        // the other values.
        if (t_.telefonGoster)
            s.push_back({kyo,
                         {solBaslik(turkceBuyukHarf(t_.gondericiAdi)),
                          grupta(yaziHucresi(0.42, gonderen, YaziTipi::kalin, 0.46 * ko, kisi), "deger"),
                          satirSatir(yaziHucresi(0.34, dolu(g_.gonderen.telefon), YaziTipi::kalin, 0.46 * ko,
                                                 kisi))}});
        else
            s.push_back({kyo,
                         {solBaslik(turkceBuyukHarf(t_.gondericiAdi)),
                          grupta(yaziHucresi(0.76, gonderen, YaziTipi::kalin, 0.46 * ko, kisi), "deger")}});

        QString ofis = buyuk(g_.sube);
        // The newline is added only with a phone to follow; a trailing one would count as an extra
        // line in satirSiniri.
        if (t_.duzenleyenGoster && !g_.duzenleyenTelefon.isEmpty())
            ofis += QStringLiteral("\n") + g_.duzenleyenTelefon;
        // The first blank cell is marked as a strip so that it disappears together with the titles
        // above and below it. The second one stays and holds the 0.24 column that the cargo kind
        // fills in the next row.
        s.push_back({1.3 * kyo,
                     {seritte(yaziHucresi(0.24, QString(), YaziTipi::normal, 0, YatayHiza::sol)),
                      yaziHucresi(0.24, QString(), YaziTipi::normal, 0, YatayHiza::sol),
                      grupta(yaziHucresi(0.18, QStringLiteral("ÇIKIŞ\nOFİS"), YaziTipi::kalinItalik, 0.42,
                                         YatayHiza::sol),
                             "baslik"),
                      satirSatir(yaziHucresi(0.34, ofis, YaziTipi::kalinItalik, 0.3 * t_.subeOlcegi,
                                             klasik::yatayHiza(t_.subeHiza)))}});
        if (t_.adetKutusuGoster)
            s.push_back({1.1 * kyo,
                         {solBaslik(QStringLiteral("KARGO\nCİNSİ")),
                          yaziHucresi(0.24, buyuk(g_.kargoCinsi), YaziTipi::kalinItalik, 0.4 * t_.adetOlcegi,
                                      YatayHiza::sol),
                          grupta(yaziHucresi(0.18, QStringLiteral("ADET"), YaziTipi::kalinItalik, 0.42,
                                             YatayHiza::sol),
                                 "baslik"),
                          satirSatir(yaziHucresi(0.34, sayac_, YaziTipi::kalinItalik, 0.44 * t_.adetOlcegi,
                                                 YatayHiza::sol))}});
        s.push_back({kyo,
                     {solBaslik(turkceBuyukHarf(t_.aliciAdi)),
                      grupta(yaziHucresi(0.76, dolu(buyuk(g_.alici.unvan)), YaziTipi::kalin, 0.46 * ko, kisi),
                             "deger")}});
        if (t_.telefonGoster)
            s.push_back({kyo,
                         {solBaslik(telefonBasligi(t_.aliciAdi)),
                          grupta(satirSatir(yaziHucresi(0.76, dolu(g_.alici.telefon), YaziTipi::kalin,
                                                        0.46 * ko, kisi)),
                                 "deger")}});
        s.push_back({1.4 * t_.varisYukOlcegi, {solBaslik(turkceBuyukHarf(t_.varisAdi)), varis(0.76, 0.62)}});
        sonSatirlar(s);
        return s;
    }

private:
    QString buyuk(const QString& metin) const { return klasik::tasarimHarfi(t_, metin); }

    TabloHucresi ortaBaslik(const QString& baslik) const
    {
        return grupta(
            seritte(yaziHucresi(0.3, turkceBuyukHarf(baslik), YaziTipi::normal, 0.3, YatayHiza::sol)),
            "baslik");
    }

    // The left column's titles; the date caption of the header is one of them but not a strip cell.
    TabloHucresi solBaslik(const QString& baslik, YatayHiza hiza = YatayHiza::sag, bool serit = true) const
    {
        TabloHucresi h = grupta(yaziHucresi(0.24, baslik, YaziTipi::kalinItalik, 0.42, hiza), "baslik");
        h.serit = serit;
        return h;
    }

    // Falls back to the brand text when there is no logo with a known size, so the header cell
    // keeps its weight either way. The size ratio and font apply to the text only.
    TabloHucresi marka(double oran, YaziTipi tip, double punto) const
    {
        if (logoVar_) {
            TabloHucresi h;
            h.genislikOrani = oran;
            h.tur = HucreTuru::logo;
            return h;
        }
        return yaziHucresi(oran, buyuk(t_.markaYazisi), tip, punto * t_.subeOlcegi, YatayHiza::orta);
    }

    // Belongs to no group, so the destination is sized by its own cell alone and long names
    // elsewhere cannot shrink it.
    TabloHucresi varis(double oran, double punto) const
    {
        TabloHucresi h = yaziHucresi(oran, dolu(buyuk(g_.alici.adres)), YaziTipi::kalin,
                                     punto * t_.varisOlcegi, klasik::yatayHiza(t_.varisHiza));
        h.varis = true;
        return h;
    }

    // Closes both arrangements. The barcode cell keeps the default weight 1 and so spans the row;
    // the footer row exists only when there is text for it.
    void sonSatirlar(std::vector<TabloSatiri>& s) const
    {
        if (t_.barkodGoster) {
            TabloHucresi b;
            b.tur = HucreTuru::barkod;
            s.push_back({1.15 * t_.barkodYukOlcegi, {b}});
        }
        const QString alt = buyuk(t_.altYazi);
        if (!alt.isEmpty())
            s.push_back({0.55, {yaziHucresi(1.0, alt, YaziTipi::kalin, 0.5, YatayHiza::orta)}});
    }

    // Held by reference, so the builder must not outlive the shipment or the design.
    const Gonderi& g_;
    const EtiketTasarimi& t_;
    const bool logoVar_;
    const QString sayac_;
};

// A grouped text waiting for its group's common size.
struct GrupUyesi
{
    // Already placed and measured; only the size and the line limit are still to change.
    SahneYazisi yazi;
    // Usable height in points, kept because the line limit has to be worked out again at the
    // common size.
    double thp = 0;
    bool satirSatir = false;
};

// Good for one call of kur: the result is moved out and the collected groups are not cleared.
// Texts are measured with the catalogue selected for the design's family.
class TabloDuzeni
{
public:
    TabloDuzeni(const Gonderi& g, const YaziTipiKatalogu& katalog, const EtiketTasarimi& t,
                const std::optional<QByteArray>& logo, std::optional<QSize> logoBoyutu, bool varisGri)
        : g_(g), k_(katalog.aileSec(t.aile)), t_(t), logo_(logo), logoBoyutu_(logoBoyutu),
          stil_(klasik::etkinVarisStili(t, varisGri))
    {
    }

    std::vector<SahneOgesi> kur(const std::vector<TabloSatiri>& satirlar, double W, double H)
    {
        const double fw = t_.disCerceveMm;
        // The outer frame is two filled boxes: a black one 4 mm in from the label's edge, then a
        // white one inset by the frame width. The order matters, since the white box has to cover
        // the black one and leave only the border.
        if (fw > 0)
            ogeler_.push_back(
                SahneKutusu{4, 4, std::max(0.0, W - 8), std::max(0.0, H - 8), SahneRengi::siyah, 0});
        const double w = std::max(0.0, W - 8 - 2 * fw);
        const double h = std::max(0.0, H - 8 - 2 * fw);
        ogeler_.push_back(SahneKutusu{4 + fw, 4 + fw, w, h, SahneRengi::beyaz, 0});
        satirlariYerlestir(satirlar, 4 + fw, 4 + fw, w, h);
        // Must come after placement, when the group members are known, and before aileyiUygula, so
        // that the grouped texts are among the elements it is given.
        gruplariBitir();
        klasik::aileyiUygula(ogeler_, t_.aile);
        // A member is not moved implicitly on return; without std::move the vector would be
        // copied.
        return std::move(ogeler_);
    }

private:
    void cizgi(double x, double y, double uzunluk, bool yatay)
    {
        ogeler_.push_back(SahneCizgisi{x, y, std::max(0.0, uzunluk), t_.icCizgiMm, yatay, SahneRengi::siyah});
    }

    // Shares the height among rows and the width among cells by weight, after setting aside one
    // rule between neighbours. With h = 90, rules of 0.5 and weights 1, 1 and 2, 89 mm remain and
    // the rows get 22.25, 22.25 and 44.5 mm; adding the two rules gives 90 again. The rows are
    // taken by value because strip cells may be erased from them.
    void satirlariYerlestir(std::vector<TabloSatiri> satirlar, double x, double y, double w, double h)
    {
        const double r = t_.icCizgiMm;
        if (!t_.seritGoster)
            for (TabloSatiri& s : satirlar)
                if (s.hucreler.size() >= 2 && s.hucreler.front().serit)
                    s.hucreler.erase(s.hucreler.begin());
        if (satirlar.empty())
            return;
        double P = 0;
        for (const TabloSatiri& s : satirlar)
            P += s.yukseklikOrani;
        const double kalanYuk = std::max(0.0, h - double(satirlar.size() - 1) * r);
        double sy = y;
        for (size_t i = 0; i < satirlar.size(); ++i) {
            const TabloSatiri& satir = satirlar[i];
            const double sh = satir.yukseklikOrani * kalanYuk / P;
            double Q = 0;
            for (const TabloHucresi& c : satir.hucreler)
                Q += c.genislikOrani;
            const double kalanGen = std::max(0.0, w - double(satir.hucreler.size() - 1) * r);
            double hx = x;
            for (size_t j = 0; j < satir.hucreler.size(); ++j) {
                const TabloHucresi& hucre = satir.hucreler[j];
                const double hw = hucre.genislikOrani * kalanGen / Q;
                hucreCiz(hucre, hx, sy, hw, sh);
                hx += hw;
                if (j + 1 < satir.hucreler.size()) {
                    // The rule starts exactly where the cell ends, and the position then moves on
                    // by its thickness, so rules take space of their own instead of overlapping
                    // cells.
                    cizgi(hx, sy, sh, false);
                    hx += r;
                }
            }
            sy += sh;
            if (i + 1 < satirlar.size()) {
                cizgi(x, sy, w, true);
                sy += r;
            }
        }
    }

    // The order of the tests is the precedence: nested rows first, then barcode and logo, then the
    // destination styles, and plain text last.
    void hucreCiz(const TabloHucresi& hucre, double x, double y, double w, double h)
    {
        if (!hucre.altSatirlar.empty())
            satirlariYerlestir(hucre.altSatirlar, x, y, w, h);
        else if (hucre.tur == HucreTuru::barkod)
            barkodHucresi(x, y, w, h);
        else if (hucre.tur == HucreTuru::logo)
            logoHucresi(x, y, w, h);
        else if (hucre.varis)
            varisHucresi(hucre, x, y, w, h);
        else
            yaziHucresiCiz(hucre, x, y, w, h, false, false);
    }

    // Largest number of lines the text may take. With fixed lines it is the newline count plus
    // one; otherwise it is how many lines of 1.2 times the size fit, at least one. A height of 40
    // pt at 12 pt gives 40 / 14.4 = 2.77, so 2 lines.
    static int satirSiniri(const GrupUyesi& u, double punto)
    {
        if (u.satirSatir)
            return int(u.yazi.metin.count(QChar(u'\n'))) + 1;
        return std::max(1, int(std::floor(u.thp / (punto * 1.2))));
    }

    void yaziHucresiCiz(const TabloHucresi& hucre, double x, double y, double w, double h, bool ters,
                        bool gri)
    {
        if (hucre.metin.isEmpty())
            return;
        // Leaves 1 mm at either side and 0.3 mm above and below; a cell with 1 mm or less of
        // usable width or height gets no text.
        const double tw = w - 2;
        const double th = h - 0.6;
        if (tw <= 1 || th <= 1)
            return;
        const double thp = th * mmBasinaPunto;
        const double o = hucre.puntoOrani * thp * t_.yaziOlcegi;
        // The floor is 5 pt, or the wanted size where that is smaller already, so fitting never
        // raises a text above what the design asks for.
        const double mn = std::min(o, 5.0);
        // Letter spacing is taken off the available width beforehand, counted over the whole text
        // even if it has several lines, because the widths are measured without it.
        const double aw = tw * mmBasinaPunto - double(hucre.metin.size()) * t_.harfAraligiOlcegi * 0.2;
        double punto;
        if (hucre.satirSatir) {
            double wl = 0;
            for (const QString& satir : hucre.metin.split(QChar(u'\n')))
                wl = std::max(wl, k_.metinGenisligiPt(hucre.yaziTipi, satir, 1));
            const double f = wl == 0 ? o : std::floor(4 * (aw / wl)) / 4;
            // The minimum is applied last and wins over the width, so a very long line can stay
            // wider than its cell.
            punto = std::max(mn, std::min(o, f));
        } else {
            punto = yuksekligeSigdir(k_, hucre.yaziTipi, hucre.metin, aw, thp, o, mn);
        }

        GrupUyesi u;
        u.yazi = klasik::yaziOgesi(x + 1, y + 0.3, tw, th, hucre.metin, hucre.yaziTipi, punto);
        u.yazi.istenenPunto = o;
        u.yazi.enKucukPunto = mn;
        u.yazi.yatayHiza = hucre.hiza;
        u.yazi.dikeyHiza = DikeyHiza::orta;
        u.yazi.harfAraligi = t_.harfAraligiOlcegi * 0.2;
        u.yazi.ters = ters;
        u.yazi.griZemin = gri;
        u.thp = thp;
        u.satirSatir = hucre.satirSatir;
        if (hucre.grup.isEmpty()) {
            u.yazi.enFazlaSatir = satirSiniri(u, punto);
            ogeler_.push_back(u.yazi);
            return;
        }
        // The name is recorded only on first sight and a member is added straight after, so a
        // listed group is never empty.
        auto [it, yeni] = gruplar_.try_emplace(hucre.grup);
        if (yeni)
            grupSirasi_.push_back(hucre.grup);
        it->second.push_back(u);
    }

    // Gives a group the smallest size found in it: members fitted at 14, 11.5 and 12 pt are all
    // set at 11.5. The line limit is then recomputed, because a smaller size may allow more lines.
    // Members are copied before the change, and the requested and minimum sizes they carry stay
    // their own.
    void gruplariBitir()
    {
        for (const QString& ad : grupSirasi_) {
            const std::vector<GrupUyesi>& uyeler = gruplar_.at(ad);
            double punto = uyeler.front().yazi.punto;
            for (const GrupUyesi& u : uyeler)
                punto = std::min(punto, u.yazi.punto);
            for (GrupUyesi u : uyeler) {
                u.yazi.punto = punto;
                u.yazi.enFazlaSatir = satirSiniri(u, punto);
                ogeler_.push_back(u.yazi);
            }
        }
    }

    void varisHucresi(const TabloHucresi& hucre, double x, double y, double w, double h)
    {
        switch (stil_) {
        case VarisStili::bant:
        case VarisStili::gri:
            // The background goes in before the text so that the text lies on top; the flags
            // passed on tell the text which ground it stands on.
            ogeler_.push_back(
                SahneKutusu{x, y, w, h, stil_ == VarisStili::bant ? SahneRengi::siyah : SahneRengi::gri, 0});
            yaziHucresiCiz(hucre, x, y, w, h, stil_ == VarisStili::bant, stil_ == VarisStili::gri);
            return;
        case VarisStili::cerceve: {
            // The frame is 2.5 times the inner rule and sits 0.8 mm inside the cell. The text gets
            // what is left inside it: with a 0.4 mm rule the frame is 1 mm thick, and a 30 by 12
            // mm cell leaves 26.4 by 8.4 mm. The far edges subtract the thickness because a rule
            // is placed by its top-left corner.
            const double t = 2.5 * t_.icCizgiMm;
            const double kalinlik = t;
            auto kalin = [&](double cx, double cy, double uzunluk, bool yatay) {
                ogeler_.push_back(
                    SahneCizgisi{cx, cy, std::max(0.0, uzunluk), kalinlik, yatay, SahneRengi::siyah});
            };
            kalin(x + 0.8, y + 0.8, w - 1.6, true);
            kalin(x + 0.8, y + h - 0.8 - t, w - 1.6, true);
            kalin(x + 0.8, y + 0.8, h - 1.6, false);
            kalin(x + w - 0.8 - t, y + 0.8, h - 1.6, false);
            yaziHucresiCiz(hucre, x + 0.8 + t, y + 0.8 + t, w - 1.6 - 2 * t, h - 1.6 - 2 * t, false, false);
            return;
        }
        case VarisStili::sade:
            yaziHucresiCiz(hucre, x, y, w, h, false, false);
            return;
        }
    }

    void logoHucresi(double x, double y, double w, double h)
    {
        if (!logoBoyutu_ || w - 2 <= 0 || h - 2 <= 0)
            return;
        const double lw = logoBoyutu_->width();
        const double lh = logoBoyutu_->height();
        // The smaller ratio keeps the proportions and leaves at least 1 mm all round; small images
        // are enlarged too. A 200 by 100 pixel logo in a 32 by 12 mm cell scales by 0.1 to 20 by
        // 10 mm, placed 6 mm in and 1 mm down.
        const double s = std::min((w - 2) / lw, (h - 2) / lh);
        SahneResmi r;
        r.genislik = lw * s;
        r.yukseklik = lh * s;
        r.x = x + (w - r.genislik) / 2;
        r.y = y + (h - r.yukseklik) / 2;
        // Only the size was checked, so a size may be passed to the constructor only along with
        // the image bytes.
        r.resim = *logo_;
        r.pikselGenislik = logoBoyutu_->width();
        r.pikselYukseklik = logoBoyutu_->height();
        ogeler_.push_back(r);
    }

    void barkodHucresi(double x, double y, double w, double h)
    {
        const bool okunur = t_.okunurNoGoster;
        const double nh = okunur ? std::min(h * 0.28, 3.6) : 0;
        // Bars get the height left after 0.8 mm above and below, the number line and a 0.6 mm gap.
        // A 12 mm cell gives 3.36 mm to the number and 6.44 mm to the bars. Under 3 mm of bar
        // height, neither bars nor number are drawn.
        const double bh = h - 1.6 - nh - (okunur ? 0.6 : 0);
        if (bh < 3)
            return;
        const QString veri = barkodVerisi(g_);
        const int n = modulSayisi(veri);
        const double modul = modulKati(n, w) * modulBirimiMm;
        // The width left over is split evenly to centre the bars, and the same figure is passed on
        // as the left blank margin.
        const double sol = (w - n * modul) / 2;
        SahneBarkodu b;
        b.x = x + sol;
        b.y = y + 0.8;
        b.genislik = n * modul;
        b.yukseklik = bh;
        b.veri = veri;
        b.modulMm = modul;
        b.solBosluk = sol;
        ogeler_.push_back(b);
        if (okunur) {
            // The size makes one line, at 1.2 times its point size, exactly as tall as the
            // number's box, which ends 0.8 mm above the cell's bottom edge.
            SahneYazisi s = klasik::yaziOgesi(x + 1, y + 0.8 + bh + 0.6, w - 2, nh, takipNumarasi(g_),
                                              YaziTipi::kalin, nh * mmBasinaPunto / 1.2);
            s.yatayHiza = YatayHiza::orta;
            s.dikeyHiza = DikeyHiza::ust;
            s.tekSatir = true;
            s.harfAraligi = 1.2 * t_.harfAraligiOlcegi;
            ogeler_.push_back(s);
        }
    }

    const Gonderi& g_;
    const YaziTipiKatalogu k_;
    const EtiketTasarimi& t_;
    const std::optional<QByteArray>& logo_;
    const std::optional<QSize> logoBoyutu_;
    const VarisStili stil_;
    std::vector<SahneOgesi> ogeler_;
    std::map<QString, std::vector<GrupUyesi>> gruplar_;
    // Remembers the order in which groups first appear, as the map would hand them out sorted by
    // name.
    std::vector<QString> grupSirasi_;
};

} // namespace

EtiketSahnesi tabloSahnesiKur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                              const EtiketTasarimi& tasarim, const std::optional<QByteArray>& logo,
                              std::optional<int> sira, std::optional<int> toplam, double genislikMm,
                              double yukseklikMm, bool varisGri)
{
    // With the logo turned off, or no size obtained for it, this stays empty and the header shows
    // the brand text.
    const std::optional<QSize> logoBoyutu = tasarim.logoGoster ? logoPikselBoyutu(logo) : std::nullopt;
    const SatirKurucu kurucu(gonderi, tasarim, logoBoyutu.has_value(), sira, toplam);
    TabloDuzeni duzen(gonderi, katalog, tasarim, logo, logoBoyutu, varisGri);
    const auto satirlar = tasarim.duzen == EtiketDuzeni::tabloSol ? kurucu.sol() : kurucu.orta();
    return EtiketSahnesi(genislikMm, yukseklikMm, duzen.kur(satirlar, genislikMm, yukseklikMm),
                         gonderi.deneme);
}

} // namespace nuvelo
