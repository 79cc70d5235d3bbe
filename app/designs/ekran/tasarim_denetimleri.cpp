// Small controls of the design editors.
#include "designs/ekran/tasarim_denetimleri.h"

#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "labels/scene/sahne_cizici.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace nuvelo {

SecimSeridi::SecimSeridi(const QString& anahtar, const QList<std::pair<QString, QString>>& secenekler,
                         std::function<void(const QString&)> secildi, QWidget* ust)
    : QWidget(ust)
{
    setObjectName(anahtar);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(4);
    for (const auto& [deger, metin] : secenekler) {
        auto* d = new SecimDugmesi(
            anahtar + QLatin1Char('-') + deger, metin, false,
            [this, deger, secildi] {
                if (deger != secili_ && secildi)
                    secildi(deger);
            },
            this);
        dugmeler_.append({deger, d});
        satir->addWidget(d);
    }
    satir->addStretch(1);
}

void SecimSeridi::seciliAyarla(const QString& anahtar)
{
    secili_ = anahtar;
    for (const auto& [deger, d] : dugmeler_)
        d->seciliAyarla(deger == anahtar);
}

TasarimAnahtari::TasarimAnahtari(const QString& id, const QString& baslik, const QString& altBaslik,
                                 std::function<void(bool)> degisti, QWidget* ust)
    : QWidget(ust)
{
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 4, 0, 4);
    auto* sutun = new QVBoxLayout;
    sutun->setSpacing(2);
    baslik_ = new QLabel(baslik, this);
    baslik_->setFont(tema::yazi(14, 600));
    baslik_->setWordWrap(true);
    altBaslik_ = new QLabel(altBaslik, this);
    altBaslik_->setFont(tema::yazi(12.5));
    altBaslik_->setWordWrap(true);
    altBaslik_->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
    altBaslik_->setVisible(!altBaslik.isEmpty());
    sutun->addWidget(baslik_);
    sutun->addWidget(altBaslik_);
    satir->addLayout(sutun, 1);
    kutu_ = new QCheckBox(this);
    kutu_->setObjectName(QStringLiteral("anahtar-") + id);
    kutu_->setCursor(Qt::PointingHandCursor);
    kutu_->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 22px; height: 22px; }"));
    satir->addWidget(kutu_, 0, Qt::AlignVCenter);
    // The box shows the draft; a click reports the wish and the draft answers with the new value.
    connect(kutu_, &QCheckBox::clicked, this, [this, degisti](bool acik) {
        kutu_->setChecked(!acik);
        if (degisti)
            degisti(acik);
    });
}

void TasarimAnahtari::ayarla(bool acik, const QString& baslik, const QString& altBaslik)
{
    kutu_->setChecked(acik);
    baslik_->setText(baslik);
    altBaslik_->setText(altBaslik);
    altBaslik_->setVisible(!altBaslik.isEmpty());
}

QString yuzdeMetni(double deger)
{
    return QLatin1Char('%') + QString::number(std::lround(deger * 100));
}

OlcekKaydirici::OlcekKaydirici(const QString& id, const QString& baslik, double enAz, double enCok,
                               std::function<void(double)> degisti, QWidget* ust)
    : QWidget(ust), enAz_(enAz), enCok_(enCok)
{
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    auto* etiket = new QLabel(baslik, this);
    etiket->setFont(tema::yazi(13.5, 600));
    etiket->setFixedWidth(170);
    satir->addWidget(etiket);
    kaydirici_ = new QSlider(Qt::Horizontal, this);
    kaydirici_->setObjectName(QStringLiteral("kaydirici-") + id);
    kaydirici_->setRange(0, adimSayisi);
    satir->addWidget(kaydirici_, 1);
    yuzde_ = new QLabel(this);
    yuzde_->setFixedWidth(56);
    yuzde_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    yuzde_->setFont(tema::yazi(13.5, 700));
    satir->addWidget(yuzde_);
    connect(kaydirici_, &QSlider::valueChanged, this, [this, degisti](int konum) {
        if (degisti)
            degisti(konumDegeri(konum));
    });
}

double OlcekKaydirici::konumDegeri(int konum) const
{
    const double deger = enAz_ + (enCok_ - enAz_) * konum / adimSayisi;
    return std::round(deger * 20.0) / 20.0;
}

void OlcekKaydirici::ayarla(double deger)
{
    const double konum = (std::clamp(deger, enAz_, enCok_) - enAz_) / (enCok_ - enAz_) * adimSayisi;
    const QSignalBlocker engel(kaydirici_);
    // While the slider is dragged it keeps the exact position under the pointer.
    if (!kaydirici_->isSliderDown())
        kaydirici_->setValue(int(std::lround(std::isfinite(konum) ? konum : 0)));
    yuzde_->setText(yuzdeMetni(deger));
}

TasarimMetinAlani::TasarimMetinAlani(const QString& id, const QString& baslik, const QString& ipucu,
                                     int enFazla, std::function<void(const QString&)> degisti, QWidget* ust)
    : QWidget(ust)
{
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 12);
    sutun->setSpacing(0);
    sutun->addWidget(kucukNot(baslik, this));
    alan_ = new QLineEdit(this);
    alan_->setObjectName(QStringLiteral("metin-") + id);
    alan_->setMaxLength(enFazla);
    alan_->setPlaceholderText(ipucu);
    sutun->addWidget(alan_);
    connect(alan_, &QLineEdit::textEdited, this, [degisti](const QString& metin) {
        if (degisti)
            degisti(metin);
    });
}

void TasarimMetinAlani::ayarla(const QString& deger)
{
    if (deger != onceki_ && deger != alan_->text())
        alan_->setText(deger);
    onceki_ = deger;
}

SahneGorunumu::SahneGorunumu(QWidget* ust, int enGenis, bool golge)
    : QWidget(ust), enGenis_(enGenis), golge_(golge)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMaximumWidth(enGenis + 8);
}

void SahneGorunumu::sahneAyarla(const EtiketSahnesi& sahne, const ResimHaritasi& resimler)
{
    if (sahne_ && *sahne_ == sahne && resimler.boyut() == resimler_.boyut())
        return;
    const bool oranDegisti =
        !sahne_ || sahne_->genislikMm() != sahne.genislikMm() || sahne_->yukseklikMm() != sahne.yukseklikMm();
    sahne_ = sahne;
    resimler_ = resimler;
    if (oranDegisti)
        updateGeometry();
    update();
}

int SahneGorunumu::heightForWidth(int genislik) const
{
    if (!sahne_ || sahne_->bos())
        return genislik;
    const int w = std::min(genislik, enGenis_ + 8) - 8;
    return int(std::ceil(w * sahne_->yukseklikMm() / sahne_->genislikMm())) + 8;
}

QSize SahneGorunumu::sizeHint() const
{
    return {enGenis_ + 8, heightForWidth(enGenis_ + 8)};
}

void SahneGorunumu::paintEvent(QPaintEvent*)
{
    if (!sahne_ || sahne_->bos())
        return;
    QPainter boyaci(this);
    boyaci.setRenderHint(QPainter::Antialiasing);
    const double w = std::min(width(), enGenis_ + 8) - 8;
    const double h = w * sahne_->yukseklikMm() / sahne_->genislikMm();
    const QRectF alan((width() - w) / 2.0, 3, w, h);
    if (golge_)
        boyaci.fillRect(alan.translated(0, 2).adjusted(-1, -1, 1, 1), QColor(0, 0, 0, 28));
    boyaci.fillRect(alan, Qt::white);
    boyaci.save();
    boyaci.translate(alan.topLeft());
    boyaci.setClipRect(QRectF(QPointF(0, 0), alan.size()));
    SahneCizici(*sahne_, resimler_).ciz(boyaci, alan.size());
    boyaci.restore();
    boyaci.setPen(QPen(QColor(0xBD, 0xBD, 0xBD), 1));
    boyaci.drawRect(alan);
}

DokunulanKart::DokunulanKart(std::function<void()> dokununca, QWidget* ust)
    : QFrame(ust), dokununca_(std::move(dokununca))
{
    setCursor(Qt::PointingHandCursor);
}

void DokunulanKart::mouseReleaseEvent(QMouseEvent* olay)
{
    if (rect().contains(olay->position().toPoint()) && dokununca_)
        dokununca_();
}

void duzeniBosalt(QLayout* duzen)
{
    while (QLayoutItem* oge = duzen->takeAt(0))
        delete oge;
}

QLabel* griYazi(const QString& metin, QWidget* ust, const QString& anahtar)
{
    auto* etiket = new QLabel(metin, ust);
    etiket->setObjectName(anahtar);
    etiket->setWordWrap(true);
    etiket->setFont(tema::yazi(12.5));
    etiket->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
    return etiket;
}

QLabel* renkliNot(const QString& metin, const QString& anahtar, const QColor& yazi, const QColor& zemin,
                  QWidget* ust)
{
    auto* etiket = new QLabel(metin, ust);
    etiket->setObjectName(anahtar);
    etiket->setWordWrap(true);
    etiket->setFont(tema::yazi(13, 600));
    etiket->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 10px 12px; }")
            .arg(tema::css(yazi), tema::css(zemin)));
    return etiket;
}

} // namespace nuvelo
