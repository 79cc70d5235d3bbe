// Design-based layout: filter the tree by the design, add the barcode band, draw the outer area,
// share the content height among the bands by weight, the band width among the cells, and stack
// each cell's items, fitting every text to its box.
#include "labels/designed/yeni_motor.h"

#include "labels/classic/klasik_olcum.h"
#include "labels/designed/hazir_etiket_ayari.h"
#include "labels/scene/resim_haritasi.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace nuvelo {

namespace {

constexpr double kenarBoslugu = 4; // mm kept free on every side of the label
// Floor for the shrinking loops, not a guaranteed minimum: a size that starts below 4 pt stays as
// it is, and one that steps past 4 stops just under it, such as 4.1 to 3.85. A text that is still
// too long at the floor is emitted anyway.
constexpr double enKucukYaziPt = 4;
constexpr double kucultmeAdimiPt = 0.25;

// A rectangle in mm with x and y at its top left corner; y grows down the label.
struct Kutu
{
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    // Smaller on every side; never below zero size.
    Kutu icerle(double sol, double ust, double sag, double alt) const
    {
        // The corner moves by the full inset even when the size is clamped. A 5 mm wide box inset
        // by 4 on both sides gets x + 4 and width 0, so users of the result have to test w and h
        // before drawing.
        return {x + sol, y + ust, std::max(0.0, w - sol - sag), std::max(0.0, h - ust - alt)};
    }
    Kutu icerle(double her) const { return icerle(her, her, her, her); }
};

// The roles whose text alan() may wrap onto a second line.
bool adSatiriRolu(Rol r)
{
    return r == Rol::aliciAd || r == Rol::gonderenAd;
}

// Roles whose field item stays (showing "—") even when the shipment leaves them empty.
bool boskenDeGosterilir(Rol r)
{
    return r == Rol::varis || r == Rol::aliciAd || r == Rol::aliciTel || r == Rol::adet || r == Rol::kod ||
           r == Rol::cikisSube;
}

// Builds a pruned copy of the tree and leaves the input untouched. bantlar() and hucre() call each
// other to go down through nested bands. It keeps references only, so it is meant for use within
// one call.
struct Suzgec
{
    const EtiketTasarimi& tasarim;
    const AlanCozucu& cozucu;
    bool logoVar;

    // Logo items need both the design's switch and a decoded image. Without the second test a
    // missing logo would leave an empty row taking height from its neighbours.
    bool ogeKalir(const HucreOgesi& oge) const
    {
        if (std::holds_alternative<LogoOgesi>(oge))
            return tasarim.logoGoster && logoVar;
        if (std::holds_alternative<BarkodOgesi>(oge))
            return true;
        if (std::holds_alternative<SabitYaziOgesi>(oge))
            return tasarim.seritGoster;
        const AlanOgesi& alan = std::get<AlanOgesi>(oge);
        std::optional<Rol> ilkGorunen;
        // One visible role with text is enough to keep the item; otherwise the first visible role
        // decides. With cikisTel and varis both empty, the item goes while cikisTel is shown, but
        // stays as "—" once cikisTel is hidden, because varis is then the first visible one.
        for (Rol r : alan.roller) {
            if (!cozucu.gorunur(r))
                continue;
            if (!ilkGorunen)
                ilkGorunen = r;
            if (!cozucu.metin(r).isEmpty())
                return true;
        }
        // An item with no visible role, or with an empty role list, ends here with false, so
        // alan() can later take the front role without a check.
        return ilkGorunen && boskenDeGosterilir(*ilkGorunen);
    }

    // An empty result tells bantlar() to drop the cell; the remaining cells of that band then
    // share its width.
    std::optional<YerlesimHucresi> hucre(const YerlesimHucresi& h) const
    {
        if ((h.adetKutusu && !tasarim.adetKutusuGoster) ||
            (h.zemin == ZeminRolu::baslik && !tasarim.baslikGoster))
            return std::nullopt;
        YerlesimHucresi sonuc = h;
        sonuc.ogeler.clear();
        for (const HucreOgesi& o : h.ogeler)
            if (ogeKalir(o))
                sonuc.ogeler.push_back(o);
        // A cell with nested bands stays even if all of them are filtered away, so its width, fill
        // and rules remain. A cell that never had items also stays, as a spacer or a plain filled
        // area; only a cell that the filter itself emptied is dropped.
        if (h.altBantlar)
            sonuc.altBantlar = bantlar(*h.altBantlar);
        else if (!h.ogeler.empty() && sonuc.ogeler.empty())
            return std::nullopt;
        return sonuc;
    }

    // A dropped band takes its weight with it, so the others grow. With weights 20, 10 and 10,
    // losing the last raises the first from 50% to about 67% of the height.
    std::vector<YerlesimBandi> bantlar(const std::vector<YerlesimBandi>& girdi) const
    {
        std::vector<YerlesimBandi> sonuc;
        for (const YerlesimBandi& b : girdi) {
            // The band is copied whole and then cleared of cells, which keeps its weight and rules
            // for the surviving cells.
            YerlesimBandi kalan = b;
            kalan.hucreler.clear();
            for (const YerlesimHucresi& h : b.hucreler)
                if (std::optional<YerlesimHucresi> k = hucre(h))
                    kalan.hucreler.push_back(std::move(*k));
            if (!kalan.hucreler.empty())
                sonuc.push_back(std::move(kalan));
        }
        return sonuc;
    }
};

// How the texts of a cell are set against its fill.
struct Zemin
{
    bool ters = false;
    bool gri = false;
};

// Turns the filtered tree into scene items for one label. Items are appended in painting order, so
// fills must be pushed before the rules and texts that lie on them. Call disAlan() first, pass the
// box it returns to bantlariYerlestir(), then take ogeler. The constructor arguments are mostly
// held by reference and must outlive the object.
class Yerlestirici
{
public:
    Yerlestirici(const Gonderi& gonderi, const YaziTipiKatalogu& katalog, const EtiketTasarimi& tasarim,
                 const AlanCozucu& cozucu, const std::optional<QByteArray>& logo,
                 std::optional<QSize> logoBoyutu, bool varisGri)
        : gonderi_(gonderi), katalog_(katalog), tasarim_(tasarim), cozucu_(cozucu), logo_(logo),
          logoBoyutu_(logoBoyutu), varisGri_(varisGri)
    {
    }

    std::vector<SahneOgesi> ogeler;

    Kutu disAlan(const EtiketYerlesimi& y, double genislik, double yukseklik);
    void bantlariYerlestir(const std::vector<YerlesimBandi>& bantlar, const Kutu& alan, double aralik);

private:
    void bandiYerlestir(const YerlesimBandi& bant, const Kutu& alan);
    void hucreyiYerlestir(const YerlesimHucresi& hucre, double slotX, double slotGenislik, double bantY,
                          double bantYuksekligi, double ustCizgi, double altCizgi);
    void ogeleriYerlestir(const std::vector<HucreOgesi>& ogeler, const Kutu& icerik, Zemin zemin);
    void sabitYazi(const SabitYaziOgesi& oge, const Kutu& kutu, Zemin zemin);
    void alan(const AlanOgesi& oge, const Kutu& kutu, Zemin zemin);
    void logo(const Kutu& kutu);
    void barkod(const Kutu& kutu);

    // x and y are the top left corner of the rule, which runs right or down from there. Zero
    // thickness draws nothing, so callers can pass unset rules without testing them.
    void cizgi(double x, double y, double uzunluk, double kalinlik, bool yatay)
    {
        if (uzunluk > 0 && kalinlik > 0)
            ogeler.push_back(SahneCizgisi{x, y, uzunluk, kalinlik, yatay, SahneRengi::siyah});
    }
    void kutu(const Kutu& k, SahneRengi renk)
    {
        if (k.w > 0 && k.h > 0)
            ogeler.push_back(SahneKutusu{k.x, k.y, k.w, k.h, renk, 0});
    }
    // Four rules of thickness `t` along the inside of the box.
    void cerceve(const Kutu& k, double t)
    {
        // The bottom and right rules are moved back by t so that the frame stays within the box
        // and does not overlap the neighbouring cell.
        cizgi(k.x, k.y, k.w, t, true);
        cizgi(k.x, k.y + k.h - t, k.w, t, true);
        cizgi(k.x, k.y, k.h, t, false);
        cizgi(k.x + k.w - t, k.y, k.h, t, false);
    }

    // Returns the catalogue narrowed to one family, made at the first request and cached. The
    // reference stays valid when more families are added, because std::map does not move its
    // elements.
    const YaziTipiKatalogu& olcumKatalogu(const QString& aile);
    // Size stepped down by 0.25 pt (not below about 4 pt) until the text with its letter spacing
    // fits `uzunlukPt`.
    double kucult(const RolYaziTipi& yt, const QString& metin, double punto, double harfAraligi,
                  double uzunlukPt);

    const Gonderi& gonderi_;
    const YaziTipiKatalogu& katalog_;
    const EtiketTasarimi& tasarim_;
    const AlanCozucu& cozucu_;
    const std::optional<QByteArray>& logo_;
    std::optional<QSize> logoBoyutu_;
    bool varisGri_;
    std::map<QString, YaziTipiKatalogu> olcumKataloglari_;
};

Kutu Yerlestirici::disAlan(const EtiketYerlesimi& y, double genislik, double yukseklik)
{
    const Kutu kenar = Kutu{0, 0, genislik, yukseklik}.icerle(kenarBoslugu);
    const double g = y.disCerceve;
    Kutu icerik = kenar;
    if (y.yalnizCizgiler) {
        cizgi(kenar.x, kenar.y, kenar.w, g, true);
        cizgi(kenar.x, kenar.y + kenar.h - g, kenar.w, g, true);
        icerik = kenar.icerle(0, g, 0, g);
    } else if (y.koseIsareti > 0 && g > 0) {
        // On a very small label the marks are cut to the shorter side, so that they do not run
        // past the box.
        const double c = std::min({y.koseIsareti, kenar.w, kenar.h});
        const double sag = kenar.x + kenar.w;
        const double alt = kenar.y + kenar.h;
        cizgi(kenar.x, kenar.y, c, g, true);
        cizgi(kenar.x, kenar.y, c, g, false);
        cizgi(sag - c, kenar.y, c, g, true);
        cizgi(sag - g, kenar.y, c, g, false);
        cizgi(kenar.x, alt - g, c, g, true);
        cizgi(kenar.x, alt - c, c, g, false);
        cizgi(sag - c, alt - g, c, g, true);
        cizgi(sag - g, alt - c, c, g, false);
        icerik = kenar.icerle(g);
    } else if (g > 0) {
        // The frame is a black box with a smaller white one on top. This has to come before any
        // content, since the white box would paint over it.
        kutu(kenar, SahneRengi::siyah);
        icerik = kenar.icerle(g);
        kutu(icerik, SahneRengi::beyaz);
    }
    // The second frame lies inside the gap, and the content starts inside that frame. A gap of 1
    // and a frame of 0.3 move the content in by 1.3 mm on each side.
    if (y.icCerceve > 0) {
        icerik = icerik.icerle(y.icCerceveAraligi);
        cerceve(icerik, y.icCerceve);
        icerik = icerik.icerle(y.icCerceve);
    }
    const DortKenar& b = y.icBosluk;
    return icerik.icerle(b[0], b[1], b[2], b[3]);
}

// Gaps are taken off first and the rest is shared by weight. A height of 80 with weights 30 and 10
// and a gap of 2 leaves 78, so the bands get 58.5 and 19.5 and the second starts 60.5 below the
// top. A negative weight counts as zero, though its gap is still used. Cells with nested bands
// call this again from hucreyiYerlestir().
void Yerlestirici::bantlariYerlestir(const std::vector<YerlesimBandi>& bantlar, const Kutu& alan,
                                     double aralik)
{
    if (bantlar.empty())
        return;
    double toplam = 0;
    for (const YerlesimBandi& b : bantlar)
        toplam += std::max(0.0, b.agirlik);
    const double pay = alan.h - double(bantlar.size() - 1) * aralik;
    // Weights that add up to nothing, or gaps that eat the whole height, leave no band any room.
    if (!(toplam > 0) || !(pay > 0))
        return;
    double y = alan.y;
    for (const YerlesimBandi& b : bantlar) {
        const double yukseklik = std::max(0.0, b.agirlik) * pay / toplam;
        bandiYerlestir(b, {alan.x, y, alan.w, yukseklik});
        y += yukseklik + aralik;
    }
}

// Draws the band's own rules across its full width and then places the cells from left to right.
// The rule thicknesses are passed on so that each cell starts clear of them and its fill does not
// cover them.
void Yerlestirici::bandiYerlestir(const YerlesimBandi& bant, const Kutu& alan)
{
    if (!(alan.h > 0) || !(alan.w > 0))
        return;
    const double tu = std::max(0.0, bant.ustCizgi);
    const double ta = std::max(0.0, bant.altCizgi);
    cizgi(alan.x, alan.y, alan.w, tu, true);
    cizgi(alan.x, alan.y + alan.h - ta, alan.w, ta, true);

    double sabit = 0;
    int esnek = 0;
    for (const YerlesimHucresi& h : bant.hucreler) {
        if (h.genislik)
            sabit += std::max(0.0, *h.genislik);
        else
            ++esnek;
    }
    // Fixed widths act as proportions when no cell is flexible; they are also scaled down when
    // they alone are wider than the band, so no cell reaches past it.
    const double olcek = sabit > 0 && (esnek == 0 || sabit > alan.w) ? alan.w / sabit : 1;
    // In a 92 mm band, one fixed cell of 30 leaves 31 each for two flexible ones. Fixed cells of
    // 30 and 16 alone are scaled by 2 to 60 and 32. If a fixed cell of 100 meets a flexible one,
    // the fixed cell takes all 92, the flexible one gets 0 and hucreyiYerlestir() skips it.
    const double esnekGenislik = esnek > 0 ? std::max(0.0, (alan.w - sabit * olcek) / esnek) : 0;
    double x = alan.x;
    for (const YerlesimHucresi& h : bant.hucreler) {
        const double genislik = h.genislik ? std::max(0.0, *h.genislik) * olcek : esnekGenislik;
        hucreyiYerlestir(h, x, genislik, alan.y, alan.h, tu, ta);
        x += genislik;
    }
}

// Works from the outside in: margin, fill, edge rules, frame, padding, then nested bands or items.
// The fill also decides the Zemin flags handed to the texts.
void Yerlestirici::hucreyiYerlestir(const YerlesimHucresi& hucre, double slotX, double slotGenislik,
                                    double bantY, double bantYuksekligi, double ustCizgi, double altCizgi)
{
    const DortKenar& d = hucre.disBosluk;
    const Kutu k{slotX + d[0], bantY + ustCizgi + d[1], slotGenislik - d[0] - d[2],
                 bantYuksekligi - ustCizgi - altCizgi - d[1] - d[3]};
    if (!(k.w > 0) || !(k.h > 0))
        return;

    Zemin zemin;
    double fr = hucre.cerceve;
    switch (hucre.zemin) {
    case ZeminRolu::yok:
        break;
    case ZeminRolu::varis: {
        // varisGri only softens the black band style to grey; the other styles of the design are
        // left as chosen.
        const VarisStili stil =
            tasarim_.varisStili == VarisStili::bant && varisGri_ ? VarisStili::gri : tasarim_.varisStili;
        if (stil == VarisStili::bant) {
            kutu(k, SahneRengi::siyah);
            zemin.ters = true;
        } else if (stil == VarisStili::gri) {
            kutu(k, SahneRengi::gri);
            zemin.gri = true;
        } else if (stil == VarisStili::cerceve) {
            // The style asks for at least 1.4 mm; a thicker frame given by the layout is kept.
            fr = std::max(fr, 1.4);
        }
        break;
    }
    case ZeminRolu::adet:
        if (tasarim_.adetZemini == AdetZemini::siyah) {
            kutu(k, SahneRengi::siyah);
            zemin.ters = true;
        } else if (tasarim_.adetZemini == AdetZemini::cerceve) {
            fr = std::max(fr, 0.6);
        }
        break;
    case ZeminRolu::baslik:
        if (tasarim_.baslikZemini) {
            kutu(k, SahneRengi::siyah);
            zemin.ters = true;
        }
        break;
    case ZeminRolu::siyah:
        kutu(k, SahneRengi::siyah);
        zemin.ters = true;
        break;
    case ZeminRolu::beyaz:
        kutu(k, SahneRengi::beyaz);
        break;
    }

    const double L = hucre.solCizgi, R = hucre.sagCizgi, T = hucre.ustCizgi, B = hucre.altCizgi;
    cizgi(k.x, k.y, k.h, L, false);
    cizgi(k.x + k.w - R, k.y, k.h, R, false);
    cizgi(k.x, k.y, k.w, T, true);
    cizgi(k.x, k.y + k.h - B, k.w, B, true);
    if (fr > 0)
        cerceve(k, fr);

    const DortKenar& p = hucre.icBosluk;
    // The frame counts on both sides, the edge rules once each. A 40 mm cell with a left rule of
    // 0.4, a frame of 1.4 and padding of 1 on each side keeps 40 - 0.4 - 2.8 - 2 = 34.8 mm.
    const double bw = k.w - L - R - 2 * fr - p[0] - p[2];
    const double bh = k.h - T - B - 2 * fr - p[1] - p[3];
    // A cell with half a millimetre or less inside keeps its fill, rules and frame but gets no
    // content.
    if (!(bw > 0.5) || !(bh > 0.5))
        return;
    const Kutu icerik{k.x + L + fr + p[0], k.y + T + fr + p[1], bw, bh};
    // The fill is not handed down: texts in nested bands follow the zemin of their own cell.
    if (hucre.altBantlar)
        bantlariYerlestir(*hucre.altBantlar, icerik, 0);
    else
        ogeleriYerlestir(hucre.ogeler, icerik, zemin);
}

// The first pass adds up the fixed rows, the second places every row in order. A 20 mm cell with a
// 4 mm title and two fields gives each field 8 mm.
void Yerlestirici::ogeleriYerlestir(const std::vector<HucreOgesi>& liste, const Kutu& icerik, Zemin zemin)
{
    double sabitToplam = 0;
    int esnekSayisi = 0;
    for (const HucreOgesi& o : liste) {
        if (esnekOgeMi(o))
            ++esnekSayisi;
        else
            sabitToplam += std::get<SabitYaziOgesi>(o).yukseklik;
    }
    const double esnekYukseklik = esnekSayisi > 0 ? std::max(icerik.h - sabitToplam, 0.0) / esnekSayisi : 0;
    double y = icerik.y;
    for (const HucreOgesi& o : liste) {
        const double h = esnekOgeMi(o) ? esnekYukseklik : std::get<SabitYaziOgesi>(o).yukseklik;
        const Kutu kutu{icerik.x, y, icerik.w, h};
        // The position advances before the room check, so a skipped row still uses up its height.
        // The 1e-9 in that check absorbs rounding, which could otherwise drop a last row that fits
        // exactly.
        y += h;
        // Own heights that add up to more than the cell leave the rows below without room: such
        // rows are left out rather than drawn across the cell's edge.
        if (!(h > 0) || kutu.y + kutu.h > icerik.y + icerik.h + 1e-9)
            continue;
        if (const auto* s = std::get_if<SabitYaziOgesi>(&o))
            sabitYazi(*s, kutu, zemin);
        else if (const auto* a = std::get_if<AlanOgesi>(&o))
            alan(*a, kutu, zemin);
        else if (std::holds_alternative<LogoOgesi>(o))
            logo(kutu);
        else
            barkod(kutu);
    }
}

const YaziTipiKatalogu& Yerlestirici::olcumKatalogu(const QString& aile)
{
    auto it = olcumKataloglari_.find(aile);
    if (it == olcumKataloglari_.end())
        it = olcumKataloglari_.emplace(aile, katalog_.aileSec(aile)).first;
    return it->second;
}

double Yerlestirici::kucult(const RolYaziTipi& yt, const QString& metin, double punto, double harfAraligi,
                            double uzunlukPt)
{
    // Widths scale linearly with the size, so one measurement at 1 pt serves every step.
    const double birim = olcumKatalogu(yt.aile).metinGenisligiPt(yt.tip, metin, 1);
    // Letter spacing does not shrink with the size, so it is added apart from the scaled width.
    // With a width of 8 per point, spacing of 5 and a limit of 90, a start of 12 pt steps down to
    // 10.5, where 84 + 5 fits.
    const double aralik = double(metin.size()) * harfAraligi;
    while (punto > enKucukYaziPt && birim * punto + aralik > uzunlukPt)
        punto -= kucultmeAdimiPt;
    return punto;
}

// Common part of both text kinds: one line, vertically centred, with the ground flags copied from
// the cell. The wanted size starts equal to the drawn one; alan() replaces it with the nominal
// size.
SahneYazisi yaziOgesi(const Kutu& kutu, const QString& metin, const RolYaziTipi& yt, double punto,
                      Zemin zemin)
{
    SahneYazisi y;
    y.x = kutu.x;
    y.y = kutu.y;
    y.genislik = kutu.w;
    y.yukseklik = kutu.h;
    y.metin = metin;
    y.yaziTipi = yt.tip;
    y.punto = punto;
    y.istenenPunto = punto;
    y.dikeyHiza = DikeyHiza::orta;
    y.tekSatir = true;
    y.ters = zemin.ters;
    y.griZemin = zemin.gri;
    y.yaziAilesi = yt.aile;
    return y;
}

void Yerlestirici::sabitYazi(const SabitYaziOgesi& oge, const Kutu& kutu, Zemin zemin)
{
    const auto baslik = [](const QString& ad, const char* bosken) {
        return ad.isEmpty() ? QString::fromUtf8(bosken) : ad;
    };
    // The markers are replaced before upper-casing. The other way round "@g" would have become
    // "@G" and no longer match, and the design's own titles would escape the upper-casing.
    QString metin = oge.metin;
    metin.replace(QStringLiteral("@g"), baslik(tasarim_.gondericiAdi, "GÖNDERİCİ"));
    metin.replace(QStringLiteral("@a"), baslik(tasarim_.aliciAdi, "ALICI"));
    metin.replace(QStringLiteral("@v"), baslik(tasarim_.varisAdi, "VARIŞ"));
    metin = turkceBuyukHarf(metin);

    const RolYaziTipi yt = rolYaziTipi(Rol::baslik, tasarim_);
    double punto = std::min(oge.boyut * mmBasinaPunto * tasarim_.yaziOlcegi, 0.96 * kutu.h * mmBasinaPunto);
    const double aralik = oge.harfAraligi * mmBasinaPunto * tasarim_.harfAraligiOlcegi;
    // Vertical text runs along the height of the box, so that is the length it has to fit.
    punto = kucult(yt, metin, punto, aralik, (oge.dikey ? kutu.h : kutu.w) * mmBasinaPunto);

    SahneYazisi y = yaziOgesi(kutu, metin, yt, punto, zemin);
    // Vertical titles are always centred. Horizontal ones pass their own alignment, so the
    // design's alignment does not come into play.
    y.yatayHiza = oge.dikey ? YatayHiza::orta : rolHizasi(Rol::baslik, oge.hiza, tasarim_);
    y.harfAraligi = aralik;
    y.dondurme = oge.dikey ? YaziDondurme::yukari90 : YaziDondurme::yok;
    y.rol = QStringLiteral("baslik");
    ogeler.push_back(std::move(y));
}

// Joins the visible, non-empty values and fits them on one line, at most 96% of the row height.
// "—" stands in when nothing is left, which happens for the roles that the filter keeps while
// empty.
void Yerlestirici::alan(const AlanOgesi& oge, const Kutu& kutu, Zemin zemin)
{
    QStringList parcalar;
    for (Rol r : oge.roller)
        if (cozucu_.gorunur(r))
            if (const QString m = cozucu_.metin(r); !m.isEmpty())
                parcalar << m;
    const QString metin = parcalar.isEmpty() ? QStringLiteral("—") : parcalar.join(QStringLiteral("  ·  "));

    // The first listed role sets the typography even when it is hidden or empty and another role
    // supplies the text.
    const Rol r = oge.roller.front();
    const RolYaziTipi yt = rolYaziTipi(r, tasarim_);
    const double nominal = oge.boyut * mmBasinaPunto * tasarim_.yaziOlcegi;
    const double aralik = oge.harfAraligi * mmBasinaPunto * tasarim_.harfAraligiOlcegi;
    const double genislikPt = kutu.w * mmBasinaPunto;
    const double yukseklikPt = kutu.h * mmBasinaPunto;
    const double punto =
        kucult(yt, metin, std::min(rolOlcegi(r, tasarim_) * nominal, 0.96 * yukseklikPt), aralik, genislikPt);

    SahneYazisi y = yaziOgesi(kutu, metin, yt, punto, zemin);
    y.istenenPunto = nominal;
    y.yatayHiza = rolHizasi(r, oge.hiza, tasarim_);
    y.harfAraligi = aralik;
    y.rol = degerAdi(r);

    // A long name reads better on two lines than squeezed onto one.
    if (adSatiriRolu(r) && punto < 0.62 * nominal) {
        const YaziTipiKatalogu& olcum = olcumKatalogu(yt.aile);
        // The start is a little above what two lines can hold, as the text may still fit on one.
        // In a row 40 pt high it is 18.4 pt, and a text that breaks into two lines steps down to
        // 16.15 pt, the first size where 2 x 1.2 lines stay within 39.2 pt.
        double punto2 = std::min(rolOlcegi(r, tasarim_) * nominal, 0.96 * yukseklikPt / 2 / 1.2 * 1.15);
        int satir = satirSayisi(olcum, yt.tip, metin, genislikPt, punto2);
        while (punto2 > enKucukYaziPt) {
            if (satir <= 2 && double(satir) * punto2 * 1.2 <= 0.98 * yukseklikPt)
                break;
            punto2 -= kucultmeAdimiPt;
            satir = satirSayisi(olcum, yt.tip, metin, genislikPt, punto2);
        }
        // The wrapped form is used only if it is larger than the single line. The line limit of 2
        // also covers a text that still needs more lines at the smallest size. Spacing is dropped
        // because satirSayisi() was asked without it, and added spacing could change the line
        // breaks.
        if (punto2 > punto) {
            y.punto = punto2;
            if (std::min(satir, 2) == 2) {
                y.tekSatir = false;
                y.enFazlaSatir = 2;
                y.harfAraligi = 0;
            }
        }
    }
    ogeler.push_back(std::move(y));
}

void Yerlestirici::logo(const Kutu& kutu)
{
    if (!logo_ || !logoBoyutu_)
        return;
    const double pw = logoBoyutu_->width();
    const double ph = logoBoyutu_->height();
    // Keeps the proportions and at least 0.5 mm free on every side. A 200 x 100 pixel logo in a 41
    // x 11 box gets a scale of 0.1 and is drawn 20 x 10 mm, centred. A box of 1 mm or less gives
    // no positive scale and no logo.
    const double s = std::min((kutu.w - 1) / pw, (kutu.h - 1) / ph);
    if (!(s > 0))
        return;
    ogeler.push_back(SahneResmi{kutu.x + (kutu.w - pw * s) / 2, kutu.y + (kutu.h - ph * s) / 2, pw * s,
                                ph * s, *logo_, logoBoyutu_->width(), logoBoyutu_->height()});
}

// Adds the barcode only if it can be drawn whole; missing data, bars that are too low or a symbol
// that is too wide each leave the row empty.
void Yerlestirici::barkod(const Kutu& kutu)
{
    const QString veri = barkodVerisi(gonderi_);
    if (veri.isEmpty())
        return;
    const double yaziPayi = std::min(0.28 * kutu.h, 3.6);
    // A 10 mm row gives 10 - 1.6 - 2.8 - 0.6 = 5 mm bars. Rows below about 7.2 mm fall under the 3
    // mm minimum and get no barcode.
    const double cubukYuksekligi = kutu.h - 1.6 - yaziPayi - 0.6;
    if (cubukYuksekligi < 3)
        return;
    const int modul = modulSayisi(veri);
    if (modul <= 0)
        return;
    const double modulMm = modulKati(modul, kutu.w) * modulBirimiMm;
    const double genislik = modul * modulMm;
    // Even at two dots a module the symbol may be wider than a very narrow cell; a cut barcode
    // would not scan, so it is left out.
    if (genislik > kutu.w)
        return;
    SahneBarkodu b;
    // The width left over is split evenly, and the left half is also stored with the item, not
    // only added to x.
    b.solBosluk = (kutu.w - genislik) / 2;
    b.x = kutu.x + b.solBosluk;
    b.y = kutu.y + 0.8;
    b.genislik = genislik;
    b.yukseklik = cubukYuksekligi;
    b.veri = veri;
    b.modulMm = modulMm;
    ogeler.push_back(std::move(b));
}

} // namespace

// Built once on first use and kept for the whole process. The scene builder inserts a copy, so the
// shared band itself is not changed.
const YerlesimBandi& barkodBandi()
{
    static const YerlesimBandi bant = [] {
        YerlesimHucresi hucre;
        hucre.ustCizgi = 0.4;
        hucre.ogeler.push_back(BarkodOgesi{});
        return YerlesimBandi{11.0, {hucre}, 0, 0};
    }();
    return bant;
}

bool esnekOgeMi(const HucreOgesi& oge)
{
    // A vertical title is flexible even when it carries a height, so its yukseklik is then
    // ignored.
    const auto* s = std::get_if<SabitYaziOgesi>(&oge);
    return !s || s->dikey || !(s->yukseklik > 0);
}

std::vector<YerlesimBandi> bantlariSuz(const std::vector<YerlesimBandi>& bantlar,
                                       const EtiketTasarimi& tasarim, const AlanCozucu& cozucu, bool logoVar)
{
    return Suzgec{tasarim, cozucu, logoVar}.bantlar(bantlar);
}

EtiketSahnesi yeniMotorSahnesiOlustur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                                      const EtiketYerlesimi& yerlesim, const EtiketTasarimi& tasarim,
                                      const std::optional<QByteArray>& logo, bool varisGri, double genislikMm,
                                      double yukseklikMm)
{
    // The resolver and the placer below keep references to these parameters and locals, so neither
    // may be carried beyond this function.
    const AlanCozucu cozucu(gonderi, tasarim);
    const std::optional<QSize> logoBoyutu = logoPikselBoyutu(logo);
    std::vector<YerlesimBandi> bantlar =
        bantlariSuz(yerlesim.bantlar, tasarim, cozucu, logoBoyutu.has_value());
    // This runs after the filter, so the last band is the last one still shown; the empty test
    // also guards end() - 1. Bands A, B, C become A, B, barcode, C when the readable number is
    // shown, else A, B, C, barcode. The weight of 11 takes height from the others: next to a total
    // of 89 it gets 11% of the height left after the gaps.
    if (tasarim.barkodGoster && !bantlar.empty())
        bantlar.insert(tasarim.okunurNoGoster ? bantlar.end() - 1 : bantlar.end(), barkodBandi());

    Yerlestirici y(gonderi, katalog, tasarim, cozucu, logo, logoBoyutu, varisGri);
    const Kutu icerik = y.disAlan(yerlesim, genislikMm, yukseklikMm);
    y.bantlariYerlestir(bantlar, icerik, yerlesim.bantAraligi);
    return EtiketSahnesi(genislikMm, yukseklikMm, std::move(y.ogeler), gonderi.deneme);
}

EtiketSahnesi yeniMotorEtiketi(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                               const std::optional<QByteArray>& logo, const EtiketTasarimi& tasarim,
                               bool varisGri, double genislikMm, double yukseklikMm)
{
    const HazirEtiketAyari* ayar = hazirAyarBul(tasarim.sablon);
    // Layout and design fall back together, so an unknown sablon does not mix its own settings
    // with the first preset's tree. Both choices are existing objects, so the reference does not
    // bind to a temporary.
    const EtiketTasarimi& etkin = ayar ? tasarim : hazirAyarlar().front().tasarim;
    if (!ayar)
        ayar = &hazirAyarlar().front();
    return yeniMotorSahnesiOlustur(gonderi, katalog, ayar->yerlesim, etkin, logo, varisGri, genislikMm,
                                   yukseklikMm);
}

} // namespace nuvelo
