// The preview element: a grey caption over the painted scene inside a thin light grey border.
#include "labels/scene/ekran/etiket_onizleme_kutusu.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace nuvelo {

namespace {
// Shows a caption and, below it, a label scene drawn as large as its proportions allow. The outer
// widget lays out the two children and hands each new scene to the inner area, whose painter
// object holds the current one. Width drives height: the layout asks the area how tall it must be,
// so a change of label size needs a new layout as well as any repaint.
constexpr int cerceveKalinligi = 1;
const QColor cerceveRengi(0xd0, 0xd0, 0xd0);
} // namespace

// Keeps the label's aspect ratio through height-for-width.
class EtiketOnizlemeKutusu::SahneAlani : public QWidget
{
public:
    SahneAlani(const EtiketSahnesi& sahne, const ResimHaritasi& resimler, QWidget* ust)
        : QWidget(ust), cizici_(sahne, resimler)
    {
        QSizePolicy politika(QSizePolicy::Expanding, QSizePolicy::Preferred);
        politika.setHeightForWidth(true);
        setSizePolicy(politika);
        setMinimumSize(40, 20);
    }

    void ciziciAyarla(SahneCizici yeni)
    {
        // Both comparisons need the old painter, so they are made before the move below replaces
        // it.
        const bool ciz = yeni.yenidenCizilmeli(cizici_);
        const bool oranDegisti = yeni.sahne().genislikMm() != cizici_.sahne().genislikMm() ||
                                 yeni.sahne().yukseklikMm() != cizici_.sahne().yukseklikMm();
        cizici_ = std::move(yeni);
        // The height depends only on the label's size in millimetres; a change of content alone
        // leaves the layout as it is.
        if (oranDegisti)
            updateGeometry();
        if (ciz)
            update();
    }
    const SahneCizici& cizici() const { return cizici_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override
    {
        const EtiketSahnesi& s = cizici_.sahne();
        // An empty scene gets a square and leaves before its width is used as a divisor.
        if (s.bos())
            return genislik;
        const double ic = std::max(genislik - 2 * cerceveKalinligi, 1);
        // Rounded up so that no part of a pixel is lost: a 100 x 50 mm label at width 240 has 238
        // inside the border, needs 119 and returns 121.
        return int(std::ceil(ic * s.yukseklikMm() / s.genislikMm())) + 2 * cerceveKalinligi;
    }
    QSize sizeHint() const override { return QSize(240, heightForWidth(240)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter boyaci(this);
        const EtiketSahnesi& s = cizici_.sahne();
        // The largest rectangle of the label's proportions inside the border.
        QSizeF ic(width() - 2 * cerceveKalinligi, height() - 2 * cerceveKalinligi);
        if (ic.isEmpty())
            return;
        if (!s.bos())
            ic = QSizeF(s.genislikMm(), s.yukseklikMm()).scaled(ic, Qt::KeepAspectRatio);
        const QRectF dis(QPointF(0, 0), ic + QSizeF(2 * cerceveKalinligi, 2 * cerceveKalinligi));
        // Fills the border's full rectangle; the scene is then drawn one pixel further in, which
        // leaves the edge visible as the frame.
        boyaci.fillRect(dis, cerceveRengi);
        boyaci.translate(cerceveKalinligi, cerceveKalinligi);
        cizici_.ciz(boyaci, ic);
    }

private:
    SahneCizici cizici_;
};

EtiketOnizlemeKutusu::EtiketOnizlemeKutusu(const QString& baslik, const EtiketSahnesi& sahne,
                                           const ResimHaritasi& resimler, QWidget* ust)
    : QWidget(ust), baslik_(new QLabel(baslik, this)), alan_(new SahneAlani(sahne, resimler, this))
{
    QFont yazi = baslik_->font();
    yazi.setPointSizeF(yazi.pointSizeF() * 0.85);
    baslik_->setFont(yazi);
    QPalette renkler = baslik_->palette();
    renkler.setColor(QPalette::WindowText, QColor(0x75, 0x75, 0x75));
    baslik_->setPalette(renkler);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(4);
    duzen->addWidget(baslik_);
    duzen->addWidget(alan_);
    // Takes up spare height, so caption and preview stay together at the top.
    duzen->addStretch(1);
}

void EtiketOnizlemeKutusu::sahneAyarla(const EtiketSahnesi& sahne, const ResimHaritasi& resimler)
{
    alan_->ciziciAyarla(SahneCizici(sahne, resimler));
}

const EtiketSahnesi& EtiketOnizlemeKutusu::sahne() const
{
    return alan_->cizici().sahne();
}

QString EtiketOnizlemeKutusu::baslik() const
{
    return baslik_->text();
}

} // namespace nuvelo
