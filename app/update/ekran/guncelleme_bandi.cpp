#include "update/ekran/guncelleme_bandi.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace nuvelo {

namespace {

const QColor acikKirmizi{0xFD, 0xEC, 0xEC};
constexpr int simgeBoyu = 22;

} // namespace

std::optional<QString> guncellemeBandiMetni(const GuncellemeServisi& servis)
{
    if (!servis.bilgi())
        return std::nullopt;
    switch (servis.asama()) {
    case GuncellemeAsamasi::yok:
        return std::nullopt;
    case GuncellemeAsamasi::hazir:
        return QStringLiteral("Yeni sürüm hazır — ") + servis.bilgi()->surum;
    case GuncellemeAsamasi::indiriliyor:
        if (!servis.ilerleme())
            return QStringLiteral("Güncelleme indiriliyor…");
        return QStringLiteral("Güncelleme indiriliyor… %") +
               QString::number(std::lround(*servis.ilerleme() * 100));
    case GuncellemeAsamasi::dogrulaniyor:
        return QStringLiteral("Güncelleme doğrulanıyor…");
    case GuncellemeAsamasi::baslatiliyor:
        return QStringLiteral("Kurulum başlatılıyor, program yeniden açılacak…");
    case GuncellemeAsamasi::hata:
        return servis.hata().value_or(QStringLiteral("Güncelleme başarısız oldu."));
    }
    return std::nullopt;
}

GuncellemeBandi::GuncellemeBandi(GuncellemeServisi* servis, QWidget* ust)
    : QWidget(ust), servis_(servis), arkaPlan_(tema::acikBirincil), hedefArkaPlan_(tema::acikBirincil)
{
    setObjectName(QStringLiteral("guncellemeBandi"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* satir = new QHBoxLayout;
    satir->setContentsMargins(16, 8, 8, 8);
    satir->setSpacing(12);
    simge_ = new QLabel(this);
    simge_->setFixedSize(simgeBoyu, simgeBoyu);
    yazi_ = new QLabel(this);
    yazi_->setObjectName(QStringLiteral("guncellemeMetni"));
    yazi_->setFont(tema::yazi(13, 600));
    yazi_->setWordWrap(true);
    eylem_ = new QPushButton(this);
    eylem_->setObjectName(QStringLiteral("guncelle"));
    eylem_->setCursor(Qt::PointingHandCursor);
    kapat_ = new QToolButton(this);
    kapat_->setObjectName(QStringLiteral("guncellemeBandiKapat"));
    kapat_->setToolTip(QStringLiteral("Kapat"));
    kapat_->setAccessibleName(QStringLiteral("Kapat"));
    kapat_->setAutoRaise(true);
    kapat_->setCursor(Qt::PointingHandCursor);
    kapat_->setIconSize(QSize(18, 18));
    kapat_->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; padding: 6px; }"
                       "QToolButton:hover { background: rgba(0,0,0,0.06); border-radius: 6px; }"));
    satir->addWidget(simge_, 0, Qt::AlignVCenter);
    satir->addWidget(yazi_, 1);
    satir->addWidget(eylem_, 0, Qt::AlignVCenter);
    satir->addWidget(kapat_, 0, Qt::AlignVCenter);
    // As tall with or without the button, so the banner does not jump between stages.
    yazi_->setMinimumHeight(eylem_->sizeHint().height());
    sutun->addLayout(satir);

    cubuk_ = new QProgressBar(this);
    cubuk_->setObjectName(QStringLiteral("guncellemeIlerlemesi"));
    cubuk_->setFixedHeight(3);
    cubuk_->setTextVisible(false);
    cubuk_->setStyleSheet(
        QStringLiteral(
            "QProgressBar { background: rgba(15, 110, 86, 0.16); border: none; border-radius: 1px; }"
            "QProgressBar::chunk { background: %1; border-radius: 1px; }")
            .arg(tema::css(tema::birincil)));
    auto* cubukSatiri = new QHBoxLayout;
    cubukSatiri->setContentsMargins(16, 0, 16, 10);
    cubukSatiri->addWidget(cubuk_);
    sutun->addLayout(cubukSatiri);

    renkGecisi_ = new QVariantAnimation(this);
    renkGecisi_->setDuration(animasyonSuresiMs);
    connect(renkGecisi_, &QVariantAnimation::valueChanged, this, [this](const QVariant& deger) {
        arkaPlan_ = deger.value<QColor>();
        update();
    });

    connect(eylem_, &QPushButton::clicked, this, [this] {
        if (servis_)
            bekleyensizBaslat(servis_->guncelle());
    });
    connect(kapat_, &QToolButton::clicked, this, [this] {
        kapatildi_ = true;
        yenile();
    });
    if (servis_)
        connect(servis_, &GuncellemeServisi::degisti, this, &GuncellemeBandi::yenile);
    yenile();
}

QString GuncellemeBandi::metin() const
{
    return yazi_->text();
}

void GuncellemeBandi::yenile()
{
    const std::optional<QString> metin = servis_ ? guncellemeBandiMetni(*servis_) : std::nullopt;
    if (kapatildi_ || !metin) {
        kullanimdaAyarla(this, false, true);
        gosterilenAsama_.reset();
        return;
    }
    const GuncellemeAsamasi asama = servis_->asama();
    const bool hata = asama == GuncellemeAsamasi::hata;
    yazi_->setText(*metin);
    setAccessibleName(*metin);
    // Size and weight in the sheet too: a sheet on the label would otherwise let the frame's win.
    yazi_->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 600;")
                             .arg(tema::css(hata ? tema::hata : tema::ikincil)));

    if (gosterilenAsama_ != asama) {
        gosterilenAsama_ = asama;
        simge_->setPixmap(
            tema::simgeResmi(hata ? QStringLiteral("error_outline") : QStringLiteral("system_update_alt"),
                             hata ? tema::hata : tema::birincil, simgeBoyu, devicePixelRatioF()));
        kapat_->setIcon(tema::simge(QStringLiteral("close"), hata ? tema::hata : tema::ikincil, 18));
        const bool dugmeli = asama == GuncellemeAsamasi::hazir || hata;
        eylem_->setText(hata ? QStringLiteral("Tekrar dene") : QStringLiteral("Güncelle"));
        kullanimdaAyarla(eylem_, dugmeli, true);
        kullanimdaAyarla(kapat_, dugmeli, true);
        const QColor hedef = hata ? acikKirmizi : tema::acikBirincil;
        if (hedef != hedefArkaPlan_) {
            hedefArkaPlan_ = hedef;
            renkGecisi_->stop();
            renkGecisi_->setStartValue(arkaPlan_);
            renkGecisi_->setEndValue(hedef);
            renkGecisi_->start();
        }
    }

    const bool indiriyor = asama == GuncellemeAsamasi::indiriliyor;
    cubuk_->setVisible(indiriyor);
    if (indiriyor) {
        if (const std::optional<double> ilerleme = servis_->ilerleme()) {
            cubuk_->setRange(0, 1000);
            cubuk_->setValue(int(std::lround(*ilerleme * 1000)));
        } else {
            // Moving without a value: the server gave no size.
            cubuk_->setRange(0, 0);
        }
    }
    show();
}

void GuncellemeBandi::paintEvent(QPaintEvent* olay)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(arkaPlan_);
    p.drawRoundedRect(QRectF(rect()), 10, 10);
    QWidget::paintEvent(olay);
}

} // namespace nuvelo
