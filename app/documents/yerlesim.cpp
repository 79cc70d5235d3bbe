// Layout kit: rows, columns, boxes, lines, images, drawings, stacks, transforms and flowing lines.
#include "documents/yerlesim.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nuvelo {

namespace {

// Turns infinity and NaN into 0. Elements may be measured with an unlimited width, and one
// infinite size would otherwise spread through the sums of the whole layout.
double sonlu(double deger)
{
    return std::isfinite(deger) ? deger : 0;
}

// Offset of a part `boy` long in a space `alan` long.
double hizaKaydir(Hiza hiza, double alan, double boy)
{
    // With a space of 100 and a part of 40, orta gives 30 and son gives 60. A part of 140 gives
    // -20 and -40, so it spills over the start side. ger falls to the default because a stretched
    // part begins at the start edge.
    switch (hiza) {
    case Hiza::orta:
        return (alan - boy) / 2;
    case Hiza::son:
        return alan - boy;
    default:
        return 0;
    }
}

// Row and column in one class: yatay_ decides which axis is the main one, along which children
// follow each other. A child is fixed (sabit of zero or more), flexible (esnek above zero) or
// takes its natural size. A child without an oge is a spacer and must have a fixed size, or a flex
// share within a finite space, because it cannot be measured.
class Dizi final : public Oge
{
public:
    Dizi(std::vector<Cocuk> cocuklar, bool yatay, Hiza capraz, AnaHiza ana)
        : cocuklar_(std::move(cocuklar)), yatay_(yatay), capraz_(capraz), ana_(ana)
    {
    }

    // Measures within a given width; the height is never limited. A row uses anaBoylar, as drawing
    // does, so both agree on the widths, while a column simply adds up heights.
    QSizeF olc(double genislik) const override
    {
        if (yatay_) {
            // Widths come first, because a child's height, for wrapped text say, depends on the
            // width it will get.
            const auto boylar = anaBoylar(genislik, genislik);
            double w = 0, h = 0;
            bool esnekVar = false;
            for (std::size_t i = 0; i < cocuklar_.size(); ++i) {
                w += boylar[i];
                esnekVar |= cocuklar_[i].esnek > 0;
                if (cocuklar_[i].oge)
                    h = std::max(h, cocuklar_[i].oge->olc(boylar[i]).height());
            }
            // A flex child takes up all spare room, so the row then claims the full width. Offered
            // 200, a fixed 50 beside a flex child reports 200, and the fixed 50 alone reports 50.
            // With an unlimited width the sum is used, since infinity is no usable size.
            return {esnekVar && std::isfinite(genislik) ? genislik : w, h};
        }
        double w = 0, h = 0;
        for (const auto& c : cocuklar_) {
            if (!c.oge) {
                // A spacer adds only its fixed length; max keeps the negative "not fixed" value
                // from shrinking the column.
                h += std::max(0.0, c.sabit);
                continue;
            }
            const QSizeF boy = c.oge->olc(genislik);
            w = std::max(w, std::min(boy.width(), genislik));
            // A fixed height replaces the natural one even when the content is taller. Flex
            // children count with their natural height here, because no total height is known yet.
            h += c.sabit >= 0 ? c.sabit : boy.height();
        }
        return {w, h};
    }

    // Places the children one after another along the main axis and aligns each across it. Nothing
    // is clipped here, so children that do not fit reach beyond alan.
    void ciz(QPainter& boyaci, const QRectF& alan) const override
    {
        const double anaAlan = yatay_ ? alan.width() : alan.height();
        const double caprazAlan = yatay_ ? alan.height() : alan.width();
        // A column passes its own width for measuring, as the heights of its children depend on
        // it.
        const auto boylar = anaBoylar(anaAlan, yatay_ ? anaAlan : caprazAlan);
        double toplam = 0;
        bool esnekVar = false;
        for (std::size_t i = 0; i < cocuklar_.size(); ++i) {
            toplam += boylar[i];
            esnekVar |= cocuklar_[i].esnek > 0;
        }
        // Negative when the children do not fit: end- and centre-aligned children then keep
        // their end (or centre) in place and the overflow goes to the start side.
        const double bos = esnekVar ? 0 : anaAlan - toplam;
        double konum = 0, ara = 0;
        // Spacers are not counted, so arasinda puts its gaps only after real elements.
        int ogeSayisi = 0;
        for (const auto& c : cocuklar_)
            ogeSayisi += c.oge ? 1 : 0;
        switch (ana_) {
        case AnaHiza::orta:
            konum = bos / 2;
            break;
        case AnaHiza::son:
            konum = bos;
            break;
        case AnaHiza::arasinda:
            // Three elements of 60 in total within 100 leave 40, giving two gaps of 20. A single
            // element would divide by zero and gets no gap, and an overflow gives 0 rather than a
            // negative gap.
            ara = ogeSayisi > 1 ? std::max(0.0, bos) / (ogeSayisi - 1) : 0;
            break;
        default:
            break;
        }
        for (std::size_t i = 0; i < cocuklar_.size(); ++i) {
            const auto& c = cocuklar_[i];
            if (c.oge) {
                // A child's own alignment overrides that of the row or column.
                const Hiza hiza = c.hiza.value_or(capraz_);
                double caprazBoy = caprazAlan;
                // A stretched child takes the whole cross size without being measured. The others
                // are measured at the width they will be drawn with and capped to the space, so
                // centring never starts before the area.
                if (hiza != Hiza::ger) {
                    const QSizeF dogal = c.oge->olc(yatay_ ? boylar[i] : caprazAlan);
                    caprazBoy = std::min(caprazAlan, yatay_ ? dogal.height() : dogal.width());
                }
                const double caprazKonum = hizaKaydir(hiza, caprazAlan, caprazBoy);
                const QRectF parca =
                    yatay_ ? QRectF(alan.left() + konum, alan.top() + caprazKonum, boylar[i], caprazBoy)
                           : QRectF(alan.left() + caprazKonum, alan.top() + konum, caprazBoy, boylar[i]);
                c.oge->ciz(boyaci, parca);
                konum += ara;
            }
            // Spacers also move the position on; that is their only effect.
            konum += boylar[i];
        }
    }

private:
    // Sizes along the main axis within `anaAlan`; `olcuGenisligi` is the width children of a
    // column are measured at.
    std::vector<double> anaBoylar(double anaAlan, double olcuGenisligi) const
    {
        // Sizes are settled in three passes: fixed and natural children in list order, then
        // narrowing ones, then flex ones from what remains. A child skipped in one pass keeps 0
        // until its own pass.
        std::vector<double> boylar(cocuklar_.size(), 0);
        double kalan = anaAlan;
        double payToplami = 0;
        // Only rows narrow their children, and only those with neither a fixed size nor a flex
        // share.
        auto daralir = [this](const Cocuk& c) {
            return yatay_ && c.sabit < 0 && c.esnek <= 0 && c.oge->daraltilabilir();
        };
        for (std::size_t i = 0; i < cocuklar_.size(); ++i) {
            const auto& c = cocuklar_[i];
            if (c.esnek > 0) {
                payToplami += c.esnek;
                continue;
            }
            if (daralir(c))
                continue;
            double boy = c.sabit;
            if (boy < 0) {
                // In a row each natural child is offered just what the earlier ones left, so order
                // gives priority: in 100, a fixed 30 followed by a child wanting 90 leaves that
                // child 70.
                const QSizeF dogal = c.oge->olc(yatay_ ? std::max(0.0, kalan) : olcuGenisligi);
                boy = yatay_ ? dogal.width() : dogal.height();
            }
            // Natural children never take more than what is left; fixed ones keep their size.
            if (c.sabit < 0 && std::isfinite(kalan))
                boy = std::min(boy, std::max(0.0, kalan));
            boylar[i] = sonlu(boy);
            // Fixed children may push this below zero, which is why later uses clamp it with max.
            kalan -= boylar[i];
        }
        // Narrowing children share what is left in proportion to their natural widths.
        double dogalToplam = 0;
        for (std::size_t i = 0; i < cocuklar_.size(); ++i)
            if (daralir(cocuklar_[i])) {
                // Measured without a limit to learn the full natural width, which then serves as
                // the child's weight.
                boylar[i] = sonlu(cocuklar_[i].oge->olc(sinirsiz).width());
                dogalToplam += boylar[i];
            }
        if (dogalToplam > 0) {
            // Shrinks only, never widens: with 100 left, natural widths of 120 and 80 give a ratio
            // of 0.5 and become 60 and 40.
            const double oran =
                std::isfinite(kalan) && dogalToplam > kalan ? std::max(0.0, kalan) / dogalToplam : 1;
            for (std::size_t i = 0; i < cocuklar_.size(); ++i)
                if (daralir(cocuklar_[i]))
                    boylar[i] *= oran;
            // Only the narrowed total is taken off, so flex children get nothing when narrowing
            // has used all the space.
            kalan -= dogalToplam * oran;
        }
        if (payToplami > 0) {
            // Size of one share: 90 left for esnek values 1 and 2 makes 30 and 60. When nothing is
            // left the flex children get 0.
            const double pay = std::isfinite(kalan) ? std::max(0.0, kalan) / payToplami : 0;
            for (std::size_t i = 0; i < cocuklar_.size(); ++i) {
                const auto& c = cocuklar_[i];
                if (c.esnek <= 0)
                    continue;
                if (std::isfinite(kalan))
                    boylar[i] = pay * c.esnek;
                else { // measured without a limit: flex children count with their natural size
                    const QSizeF dogal = c.oge->olc(yatay_ ? sinirsiz : olcuGenisligi);
                    boylar[i] = sonlu(yatay_ ? dogal.width() : dogal.height());
                }
            }
        }
        return boylar;
    }

    std::vector<Cocuk> cocuklar_;
    bool yatay_;
    Hiza capraz_;
    AnaHiza ana_;
};

// A box around optional content, with padding, a full border and separate rules per side. kenarlar
// is the one place that adds these up, so measuring and drawing reserve the same room.
class Kutu final : public Oge
{
public:
    Kutu(OgeP icerik, KutuAyari ayar) : icerik_(std::move(icerik)), a_(std::move(ayar)) {}

    QSizeF olc(double genislik) const override
    {
        const QMarginsF k = kenarlar();
        double w = 0, h = 0;
        // The outer width: the fixed one if set, else the offered one. Offered 200 with padding 4
        // and border 0.8 on both sides, the content is measured at 190.4.
        const double dis = a_.genislik.value_or(genislik);
        if (icerik_) {
            const QSizeF ic = icerik_->olc(std::max(0.0, dis - k.left() - k.right()));
            w = ic.width();
            h = ic.height();
        }
        // Without a fixed width the box reports its content plus edges, not the offered width. A
        // fixed height holds even for taller content, which is then clipped or, with sigdir,
        // scaled down.
        return {a_.genislik.value_or(w + k.left() + k.right()),
                a_.yukseklik.value_or(h + k.top() + k.bottom())};
    }

    void ciz(QPainter& boyaci, const QRectF& alan) const override
    {
        QRectF kutu = alan;
        if (a_.genislik)
            kutu.setWidth(std::min(*a_.genislik, alan.width()));
        if (a_.yukseklik)
            kutu.setHeight(std::min(*a_.yukseklik, alan.height()));
        // Drawn before the checks and the clip, so an empty box, or one too small for content,
        // still shows its border and the border is not cut off.
        cerceveCiz(boyaci, kutu);
        if (!icerik_)
            return;
        const QRectF ic = kutu.marginsRemoved(kenarlar());
        if (ic.width() <= 0 || ic.height() <= 0)
            return;
        boyaci.save();
        // Intersecting with the current clip keeps nested boxes inside their parents; replacing it
        // would let inner content escape an outer box. The save and restore around it undo the
        // clip and the scaling for whatever is drawn next.
        boyaci.setClipRect(ic, Qt::IntersectClip);
        if (a_.sigdir) {
            const double h = icerik_->olc(ic.width()).height();
            // Scales down only, and equally on both axes: content 200 high in a space of 100 gets
            // 0.5, while shorter content keeps 1.
            const double olcek = h > ic.height() && h > 0 ? ic.height() / h : 1;
            boyaci.translate(ic.topLeft());
            boyaci.scale(olcek, olcek);
            // The rectangle is in coordinates before scaling. At 0.5 the content still gets the
            // full ic.width() it was measured with, so its line breaks hold, but it appears half
            // as wide at the left. Content that fits is handed the whole inner height.
            icerik_->ciz(boyaci, QRectF(0, 0, ic.width(), std::max(h, ic.height() / olcek)));
        } else {
            QSizeF boy = ic.size();
            if (a_.yatay != Hiza::ger || a_.dikey != Hiza::ger) {
                const QSizeF dogal = icerik_->olc(ic.width());
                if (a_.yatay != Hiza::ger)
                    boy.setWidth(std::min(ic.width(), dogal.width()));
                // Measured again at the final width, because a narrower width can wrap the content
                // onto more lines.
                if (a_.dikey != Hiza::ger)
                    boy.setHeight(std::min(ic.height(), icerik_->olc(boy.width()).height()));
            }
            icerik_->ciz(boyaci, QRectF(ic.left() + hizaKaydir(a_.yatay, ic.width(), boy.width()),
                                        ic.top() + hizaKaydir(a_.dikey, ic.height(), boy.height()),
                                        boy.width(), boy.height()));
        }
        boyaci.restore();
    }

private:
    // The full border and a side's own rule both take room, so a side with border 0.8, rule 1 and
    // padding 4 keeps the content 5.8 away from the edge.
    QMarginsF kenarlar() const
    {
        return QMarginsF(
            a_.ic.left() + a_.cerceve + a_.sol.kalinlik, a_.ic.top() + a_.cerceve + a_.ust.kalinlik,
            a_.ic.right() + a_.cerceve + a_.sag.kalinlik, a_.ic.bottom() + a_.cerceve + a_.alt.kalinlik);
    }

    void cerceveCiz(QPainter& boyaci, const QRectF& r) const
    {
        // Borders and rules are filled rectangles inside the box, so a border never spills
        // into the neighbour's space and stays a crisp vector line in the PDF.
        if (a_.cerceve > 0) {
            const double c = a_.cerceve;
            boyaci.fillRect(QRectF(r.left(), r.top(), r.width(), c), a_.cerceveRengi);
            boyaci.fillRect(QRectF(r.left(), r.bottom() - c, r.width(), c), a_.cerceveRengi);
            boyaci.fillRect(QRectF(r.left(), r.top(), c, r.height()), a_.cerceveRengi);
            boyaci.fillRect(QRectF(r.right() - c, r.top(), c, r.height()), a_.cerceveRengi);
        }
        // The side rules lie inside the full border, in the same order kenarlar assumes. With no
        // border this is the box itself.
        const QRectF ic = r.adjusted(a_.cerceve, a_.cerceve, -a_.cerceve, -a_.cerceve);
        if (a_.ust.kalinlik > 0)
            boyaci.fillRect(QRectF(ic.left(), ic.top(), ic.width(), a_.ust.kalinlik), a_.ust.renk);
        if (a_.alt.kalinlik > 0)
            boyaci.fillRect(QRectF(ic.left(), ic.bottom() - a_.alt.kalinlik, ic.width(), a_.alt.kalinlik),
                            a_.alt.renk);
        if (a_.sol.kalinlik > 0)
            boyaci.fillRect(QRectF(ic.left(), ic.top(), a_.sol.kalinlik, ic.height()), a_.sol.renk);
        if (a_.sag.kalinlik > 0)
            boyaci.fillRect(QRectF(ic.right() - a_.sag.kalinlik, ic.top(), a_.sag.kalinlik, ic.height()),
                            a_.sag.renk);
    }

    OgeP icerik_;
    KutuAyari a_;
};

// A straight line as a filled rectangle. A horizontal one may stretch to the width it is given; a
// vertical one always has the height it was made with.
class Cizgi final : public Oge
{
public:
    Cizgi(double kalinlik, QColor renk, std::optional<double> uzunluk, bool yatay, double yukseklik = 0)
        : kalinlik_(kalinlik), renk_(renk), uzunluk_(uzunluk), yatay_(yatay), yukseklik_(yukseklik)
    {
    }
    QSizeF olc(double genislik) const override
    {
        if (!yatay_)
            return {kalinlik_, yukseklik_};
        // A line without a length takes the offered width, but reports 0 when the width is
        // unlimited, so it does not make its container infinitely wide.
        return {uzunluk_ ? *uzunluk_ : (std::isfinite(genislik) ? genislik : 0), kalinlik_};
    }
    void ciz(QPainter& boyaci, const QRectF& alan) const override
    {
        // A horizontal line sits at the top of its area and is cut to it. A vertical one is
        // centred across: 2 thick in an area 10 wide, it starts 4 from the left.
        if (yatay_)
            boyaci.fillRect(QRectF(alan.left(), alan.top(),
                                   uzunluk_ ? std::min(*uzunluk_, alan.width()) : alan.width(),
                                   std::min(kalinlik_, alan.height())),
                            renk_);
        else
            boyaci.fillRect(QRectF(alan.left() + (alan.width() - kalinlik_) / 2, alan.top(), kalinlik_,
                                   std::min(yukseklik_, alan.height())),
                            renk_);
    }

private:
    double kalinlik_;
    QColor renk_;
    std::optional<double> uzunluk_;
    bool yatay_;
    double yukseklik_;
};

// A picture in a reserved frame of w_ by h_, scaled to fit with its proportions kept and centred
// in its area.
class Resim final : public Oge
{
public:
    Resim(QImage resim, double w, double h) : resim_(std::move(resim)), w_(w), h_(h) {}
    QSizeF olc(double) const override { return {w_, h_}; }
    void ciz(QPainter& boyaci, const QRectF& alan) const override
    {
        // An empty image draws nothing, yet olc still reports the frame, so the rest of the layout
        // does not move. The check also keeps the divisions below away from zero.
        if (resim_.isNull() || resim_.width() <= 0 || resim_.height() <= 0)
            return;
        const double w = std::min(w_, alan.width()), h = std::min(h_, alan.height());
        // The smaller ratio fits both ways: an image of 400 by 200 in 100 by 100 gets 0.25 and is
        // drawn 100 by 50, with 25 free above and below. Small images are enlarged by the same
        // rule.
        const double olcek = std::min(w / resim_.width(), h / resim_.height());
        const QSizeF boy(resim_.width() * olcek, resim_.height() * olcek);
        const QRectF hedef(alan.left() + (alan.width() - boy.width()) / 2,
                           alan.top() + (alan.height() - boy.height()) / 2, boy.width(), boy.height());
        boyaci.save();
        boyaci.setRenderHint(QPainter::SmoothPixmapTransform);
        boyaci.drawImage(hedef, resim_);
        boyaci.restore();
    }

private:
    QImage resim_;
    double w_, h_;
};

// Free drawing through a callback. An infinite w_ or h_ means "fill whatever the parent gives" on
// that axis; a finite one is centred in the area and capped to it.
class Cizim final : public Oge
{
public:
    Cizim(double w, double h, std::function<void(QPainter&, const QRectF&)> f)
        : w_(w), h_(h), f_(std::move(f))
    {
    }
    QSizeF olc(double genislik) const override
    {
        // An infinite height measures as 0, because no height is offered here. Such a drawing
        // needs a parent or sibling that sets the height.
        return {std::isfinite(w_) ? w_ : sonlu(genislik), std::isfinite(h_) ? h_ : 0};
    }
    void ciz(QPainter& boyaci, const QRectF& alan) const override
    {
        const QRectF r(
            alan.left() + (std::isfinite(w_) ? (alan.width() - std::min(w_, alan.width())) / 2 : 0),
            alan.top() + (std::isfinite(h_) ? (alan.height() - std::min(h_, alan.height())) / 2 : 0),
            std::isfinite(w_) ? std::min(w_, alan.width()) : alan.width(),
            std::isfinite(h_) ? std::min(h_, alan.height()) : alan.height());
        boyaci.save();
        // The callback may change pen, transform or clip freely, as the state is restored after
        // it. No clip is set, so it has to keep within r itself, and f_ must hold a function,
        // because calling an empty one throws.
        f_(boyaci, r);
        boyaci.restore();
    }

private:
    double w_, h_;
    std::function<void(QPainter&, const QRectF&)> f_;
};

// Layers that share one area. The size is the largest width and the largest height among them,
// which may come from different layers.
class Yigin final : public Oge
{
public:
    explicit Yigin(std::vector<OgeP> k) : katmanlar_(std::move(k)) {}
    QSizeF olc(double genislik) const override
    {
        QSizeF boy;
        for (const auto& k : katmanlar_)
            boy = boy.expandedTo(k->olc(genislik));
        return boy;
    }
    void ciz(QPainter& boyaci, const QRectF& alan) const override
    {
        // List order is paint order: the first layer lies at the bottom and later ones cover it.
        // Each layer receives the full area, not its own measured size.
        for (const auto& k : katmanlar_)
            k->ciz(boyaci, alan);
    }

private:
    std::vector<OgeP> katmanlar_;
};

// Draws an element with reduced opacity and turned about its centre. The transform changes only
// the picture, never the space reserved for it.
class Donusum final : public Oge
{
public:
    Donusum(OgeP o, double opaklik, double derece) : oge_(std::move(o)), opaklik_(opaklik), derece_(derece) {}
    // Rotation is ignored when measuring, so an element turned by 90 degrees keeps its upright
    // size in the layout and may reach beyond its area.
    QSizeF olc(double genislik) const override { return oge_->olc(genislik); }
    void ciz(QPainter& boyaci, const QRectF& alan) const override
    {
        boyaci.save();
        // Multiplied with the current opacity so that nesting adds up: 0.5 inside 0.5 gives 0.25.
        // Setting the value directly would lose the outer one.
        boyaci.setOpacity(boyaci.opacity() * std::clamp(opaklik_, 0.0, 1.0));
        // The origin moves to the centre before rotating, and the element is then drawn in a
        // rectangle centred on zero. In the other order it would swing around the painter's old
        // origin. Positive angles turn clockwise in QPainter.
        boyaci.translate(alan.center());
        boyaci.rotate(derece_);
        oge_->ciz(boyaci, QRectF(-alan.width() / 2, -alan.height() / 2, alan.width(), alan.height()));
        boyaci.restore();
    }

private:
    OgeP oge_;
    double opaklik_, derece_;
};

// Sets elements side by side and starts a new line when the next one does not fit. olc and ciz
// both break lines through satirlar, so they agree as long as the area drawn into is as wide as
// the width measured.
class Akis final : public Oge
{
public:
    Akis(std::vector<OgeP> o, double x, double y) : ogeler_(std::move(o)), x_(x), y_(y) {}

    QSizeF olc(double genislik) const override
    {
        double w = 0, h = 0;
        for (const auto& s : satirlar(genislik)) {
            w = std::max(w, s.genislik);
            // The vertical gap is added only between lines: two lines of 10 with y_ 3 make 23.
            h += (h > 0 ? y_ : 0) + s.yukseklik;
        }
        return {w, h};
    }

    void ciz(QPainter& boyaci, const QRectF& alan) const override
    {
        double y = alan.top();
        for (const auto& s : satirlar(alan.width())) {
            double x = alan.left();
            for (const auto& [i, boy] : s.parcalar) {
                // An element wider than the space left is given a narrower rectangle ending at the
                // right edge; max below keeps that width from going negative.
                const double w = std::min(boy.width(), alan.right() - x);
                ogeler_[i]->ciz(
                    boyaci, QRectF(x, y + (s.yukseklik - boy.height()) / 2, std::max(0.0, w), boy.height()));
                x += boy.width() + x_;
            }
            y += s.yukseklik + y_;
        }
    }

private:
    // One line of the flow: the index and measured size of each element, so ciz need not measure
    // again, plus the line's total width with gaps and its greatest height.
    struct AkisSatir
    {
        std::vector<std::pair<std::size_t, QSizeF>> parcalar;
        double genislik = 0, yukseklik = 0;
    };

    std::vector<AkisSatir> satirlar(double genislik) const
    {
        std::vector<AkisSatir> sonuc;
        for (std::size_t i = 0; i < ogeler_.size(); ++i) {
            const QSizeF boy = ogeler_[i]->olc(genislik);
            // With width 100 and gap 5, elements of 40 and 50 make 95 and share a line; a further
            // 30 would make 130 and starts a new one. An element wider than the whole width still
            // gets a line of its own, and an unlimited width never breaks.
            if (sonuc.empty() ||
                (!sonuc.back().parcalar.empty() && sonuc.back().genislik + x_ + boy.width() > genislik))
                sonuc.emplace_back();
            // Taken only after a possible emplace_back, which can move the lines in memory and
            // would leave an earlier reference dangling.
            auto& s = sonuc.back();
            s.genislik += (s.parcalar.empty() ? 0 : x_) + boy.width();
            s.yukseklik = std::max(s.yukseklik, boy.height());
            s.parcalar.emplace_back(i, boy);
        }
        return sonuc;
    }

    std::vector<OgeP> ogeler_;
    double x_, y_;
};

} // namespace

// Row: true makes the horizontal axis the main one, so capraz aligns vertically and ana spreads
// the children horizontally.
OgeP satir(std::vector<Cocuk> cocuklar, Hiza capraz, AnaHiza ana)
{
    return std::make_shared<Dizi>(std::move(cocuklar), true, capraz, ana);
}

// Column: the same class with the axes swapped, so capraz now aligns horizontally.
OgeP sutun(std::vector<Cocuk> cocuklar, Hiza capraz, AnaHiza ana)
{
    return std::make_shared<Dizi>(std::move(cocuklar), false, capraz, ana);
}

// icerik may be null, which gives a plain frame or a spacer of the size set in ayar.
OgeP kutu(OgeP icerik, KutuAyari ayar)
{
    return std::make_shared<Kutu>(std::move(icerik), std::move(ayar));
}

// Without uzunluk the line spans the width it is given.
OgeP yatayCizgiOgesi(double kalinlik, QColor renk, std::optional<double> uzunluk)
{
    return std::make_shared<Cizgi>(kalinlik, renk, uzunluk, true);
}

// The height is a fixed number and not stretched to the neighbours, so the caller has to know it.
OgeP dikeyCizgiOgesi(double kalinlik, double yukseklik, QColor renk)
{
    return std::make_shared<Cizgi>(kalinlik, renk, std::nullopt, false, yukseklik);
}

// Copying the QImage is cheap, since Qt shares the pixel data until one copy is changed.
OgeP resimOgesi(const QImage& resim, double genislik, double yukseklik)
{
    return std::make_shared<Resim>(resim, genislik, yukseklik);
}

// Pass an infinite width or height to let the drawing fill that axis. Whatever ciz captures must
// outlive the element, because it runs at drawing time and may run more than once.
OgeP cizimOgesi(double genislik, double yukseklik, std::function<void(QPainter&, const QRectF&)> ciz)
{
    return std::make_shared<Cizim>(genislik, yukseklik, std::move(ciz));
}

// Layers go from bottom to top and must not be null, as they are used unchecked.
OgeP yigin(std::vector<OgeP> katmanlar)
{
    return std::make_shared<Yigin>(std::move(katmanlar));
}

// opaklik is clamped to 0 to 1 when drawing, derece is in degrees, and oge must not be null.
OgeP donustur(OgeP oge, double opaklik, double derece)
{
    return std::make_shared<Donusum>(std::move(oge), opaklik, derece);
}

// yatayAralik separates elements on a line and dikeyAralik separates lines; neither is added at
// the outer edges. The elements must not be null.
OgeP akisSatiri(std::vector<OgeP> ogeler, double yatayAralik, double dikeyAralik)
{
    return std::make_shared<Akis>(std::move(ogeler), yatayAralik, dikeyAralik);
}

} // namespace nuvelo
