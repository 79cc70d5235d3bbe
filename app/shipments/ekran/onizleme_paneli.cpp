#include "shipments/ekran/onizleme_paneli.h"

#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/kart_golgesi.h"
#include "core/ekran/onizleme_resmi.h"
#include "core/ekran/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvelo {

// The sheet: white with a light border and round corners, the page picture scaled into it; its
// height follows the page's proportions.
class OnizlemeResmi : public QWidget
{
public:
    explicit OnizlemeResmi(QWidget* ebeveyn) : QWidget(ebeveyn)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The sheet inside, the shadow's room around it.
        setContentsMargins(golgeKenarlari(GonderiOnizlemePaneli::resimGolgesi));
        setMaximumWidth(GonderiOnizlemePaneli::enFazlaGenislik + payGenisligi());
    }

    void ayarla(const std::optional<QByteArray>& png, double oran, bool soluk)
    {
        // Each tab shows its own picture or none (never the other tab's, stretched to this shape);
        // a picture that does not decode shows nothing.
        if (!png || (*png != resim_.png() && !resim_.ayarla(*png)))
            resim_.temizle();
        if (oran != oran_) {
            oran_ = oran;
            yuksekligiUydur();
        }
        soluk_ = soluk;
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        const QMargins pay = contentsMargins();
        return qRound((w - payGenisligi()) / oran_) + pay.top() + pay.bottom();
    }
    QSize sizeHint() const override
    {
        const int genislik = GonderiOnizlemePaneli::enFazlaGenislik + payGenisligi();
        return {genislik, heightForWidth(genislik)};
    }

protected:
    // Layouts with an alignment do not ask heightForWidth: the height follows the width here.
    void resizeEvent(QResizeEvent*) override { yuksekligiUydur(); }
    void yuksekligiUydur()
    {
        const int h = heightForWidth(width());
        if (h != height())
            setFixedHeight(h);
    }

    int payGenisligi() const
    {
        const QMargins pay = golgeKenarlari(GonderiOnizlemePaneli::resimGolgesi);
        return pay.left() + pay.right();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect kagit = contentsRect();
        golgeCiz(p, GonderiOnizlemePaneli::resimGolgesi, kagit);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF kutu = QRectF(kagit).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath yol;
        yol.addRoundedRect(kutu, 4, 4);
        p.fillPath(yol, Qt::white);
        p.setPen(QColor(0xE0, 0xE0, 0xE0));
        p.drawPath(yol);
        // Drawn pixel for pixel: the copy is already scaled to this box on this screen.
        const QImage& resim = resim_.boyutta(kagit.size(), devicePixelRatioF());
        if (resim.isNull())
            return;
        p.setClipPath(yol);
        p.setOpacity(soluk_ ? 0.3 : 1.0);
        p.drawImage(kagit, resim);
    }

private:
    GosterilenPng resim_;
    double oran_ = 1.0;
    bool soluk_ = false;
};

GonderiOnizlemePaneli::GonderiOnizlemePaneli(OnizlemeGirdisi girdi, QWidget* ebeveyn)
    : QWidget(ebeveyn), fisSekmesi_(new QPushButton(u"Fiş"_qs, this)),
      etiketSekmesi_(new QPushButton(u"Etiket"_qs, this)), resim_(new OnizlemeResmi(this)),
      hataYazisi_(new QLabel(u"Önizleme oluşturulamadı"_qs, resim_)),
      yenidenDene_(new QPushButton(u"Yeniden dene"_qs, resim_)), donen_(new QProgressBar(resim_)),
      altYazi_(new QLabel(this))
{
    fisSekmesi_->setObjectName(u"onizleme-sekme-fis"_qs);
    etiketSekmesi_->setObjectName(u"onizleme-sekme-etiket"_qs);
    for (QPushButton* d : {fisSekmesi_, etiketSekmesi_}) {
        d->setCheckable(true);
        d->setAutoExclusive(true);
        // The unchecked tab names its text colour: the application's button style draws white text.
        d->setStyleSheet(
            u"QPushButton { border: 1px solid %1; border-radius: 14px; padding: 4px 14px; background: white; "
            u"color: %4; }"
            "QPushButton:checked { background: %2; color: %3; border-color: %3; font-weight: 600; }"_qs.arg(
                tema::css(tema::denetimCizgisi), tema::css(tema::acikBirincil), tema::css(tema::ikincil),
                tema::css(tema::govde)));
    }
    auto* sekmeler = new QHBoxLayout;
    sekmeler->addWidget(fisSekmesi_);
    sekmeler->addWidget(etiketSekmesi_);
    sekmeler->addStretch();

    hataYazisi_->setStyleSheet(u"color: %1; font-weight: 600;"_qs.arg(tema::css(tema::hata)));
    hataYazisi_->setAlignment(Qt::AlignCenter);
    auto* ic = new QVBoxLayout(resim_);
    ic->addStretch();
    ic->addWidget(hataYazisi_, 0, Qt::AlignHCenter);
    ic->addWidget(yenidenDene_, 0, Qt::AlignHCenter);
    ic->addStretch();
    donen_->setRange(0, 0);
    donen_->setTextVisible(false);

    altYazi_->setAlignment(Qt::AlignCenter);
    altYazi_->setStyleSheet(u"color: %1;"_qs.arg(tema::css(tema::soluk)));

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addLayout(sekmeler);
    duzen->addWidget(resim_, 0, Qt::AlignHCenter);
    duzen->addWidget(altYazi_);

    girdi.cihazOrani = devicePixelRatioF();
    durum_ = new GonderiOnizlemePaneliDurumu(std::move(girdi), this);
    connect(durum_, &GonderiOnizlemePaneliDurumu::degisti, this, &GonderiOnizlemePaneli::guncelle);
    connect(fisSekmesi_, &QPushButton::clicked, this, [this] { durum_->sekmeSec(OnizlemeTuru::fis); });
    connect(etiketSekmesi_, &QPushButton::clicked, this, [this] { durum_->sekmeSec(OnizlemeTuru::etiket); });
    connect(yenidenDene_, &QPushButton::clicked, this, [this] { durum_->yenidenDene(); });
    guncelle();
}

GonderiOnizlemePaneli::~GonderiOnizlemePaneli()
{
    durum_->kapat();
}

void GonderiOnizlemePaneli::girdiDegisti(OnizlemeGirdisi girdi)
{
    // The screen's density as it is now: on another screen the next change draws for that one.
    girdi.cihazOrani = devicePixelRatioF();
    durum_->girdiDegisti(std::move(girdi));
}

QPushButton* GonderiOnizlemePaneli::sekmeDugmesi(OnizlemeTuru tur) const
{
    return tur == OnizlemeTuru::fis ? fisSekmesi_ : etiketSekmesi_;
}

void GonderiOnizlemePaneli::guncelle()
{
    const OnizlemeTuru tur = durum_->seciliTur();
    const auto& sekme = durum_->sekme(tur);
    const Ayarlar& ayarlar = durum_->girdi().ayarlar;
    sekmeDugmesi(tur)->setChecked(true);
    resim_->setObjectName(u"onizleme-resim-"_qs + (tur == OnizlemeTuru::fis ? u"fis"_qs : u"etiket"_qs));
    resim_->ayarla(sekme.resim, onizlemeOrani(tur, ayarlar), sekme.hata.has_value());
    hataYazisi_->setVisible(sekme.hata.has_value());
    kullanimdaAyarla(yenidenDene_, sekme.hata.has_value(), true);
    // A large spinner in the middle before the first picture, a small one in the corner after.
    donen_->setVisible(sekme.hazirlaniyor);
    if (sekme.hazirlaniyor) {
        const int boyut = sekme.resim ? 16 : 24;
        const int kenar = 6;
        donen_->setFixedSize(boyut * 2, boyut / 3);
        const QRect kagit = resim_->contentsRect();
        if (sekme.resim)
            donen_->move(kagit.right() + 1 - donen_->width() - kenar, kagit.top() + kenar);
        else
            donen_->move(kagit.center() - QPoint(donen_->width(), donen_->height()) / 2);
        donen_->raise();
    }
    altYazi_->setText(onizlemeAltYazisi(tur, ayarlar));
}

} // namespace nuvelo
