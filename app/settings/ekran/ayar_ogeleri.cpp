#include "settings/ekran/ayar_ogeleri.h"

#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/tema.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTransform>

namespace nuvelo {

namespace {

class DarOge : public QWidgetItem
{
public:
    using QWidgetItem::QWidgetItem;
    int heightForWidth(int genislik) const override
    {
        return QWidgetItem::heightForWidth(std::min(genislik, widget()->maximumWidth()));
    }
};

} // namespace

void darOgeEkle(QBoxLayout* duzen, QWidget* oge)
{
    if (oge->parentWidget() != duzen->parentWidget())
        oge->setParent(duzen->parentWidget());
    duzen->addItem(new DarOge(oge));
}

QLabel* griNot(const QString& metin, const QString& ad, QWidget* ust, double punto)
{
    auto* e = new QLabel(metin, ust);
    e->setObjectName(ad);
    e->setWordWrap(true);
    e->setFont(tema::yazi(punto));
    e->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
    return e;
}

SecimDizisi::SecimDizisi(const QString& anahtar, QList<Secenek> secenekler,
                         std::function<void(const QString&)> secildi, QWidget* ust)
    : QFrame(ust)
{
    setObjectName(anahtar);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    for (const Secenek& s : secenekler) {
        auto* d = new QPushButton(s.metin, this);
        d->setObjectName(anahtar + QLatin1Char('-') + s.anahtar);
        d->setCursor(Qt::PointingHandCursor);
        d->setFont(tema::yazi(13, 600));
        d->setMinimumWidth(84);
        connect(d, &QPushButton::clicked, this, [this, key = s.anahtar, secildi] {
            if (key != secili_ && secildi)
                secildi(key);
        });
        satir->addWidget(d);
        segmentler_.append({s.anahtar, d});
    }
    satir->addStretch(1);
    if (!segmentler_.isEmpty())
        secili_ = segmentler_.front().first;
    gorunumuGuncelle();
}

void SecimDizisi::seciliAyarla(const QString& anahtar)
{
    if (anahtar == secili_)
        return;
    secili_ = anahtar;
    gorunumuGuncelle();
}

QPushButton* SecimDizisi::segment(const QString& anahtar) const
{
    for (const auto& [k, d] : segmentler_)
        if (k == anahtar)
            return d;
    return nullptr;
}

void SecimDizisi::gorunumuGuncelle()
{
    const int son = int(segmentler_.size()) - 1;
    for (int i = 0; i <= son; ++i) {
        QPushButton* d = segmentler_[i].second;
        const bool secili = segmentler_[i].first == secili_;
        // Joined segments: only the outer corners are round and inner borders are drawn once.
        const QString koseler =
            QStringLiteral("border-top-left-radius: %1px; border-bottom-left-radius: %1px;"
                           " border-top-right-radius: %2px; border-bottom-right-radius: %2px;")
                .arg(i == 0 ? 8 : 0)
                .arg(i == son ? 8 : 0);
        d->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; %4"
                                        " border-left-width: %5px; padding: 7px 16px; font-size: 13px;"
                                        " font-weight: %6; }"
                                        "QPushButton:hover { background: %7; }")
                             .arg(tema::css(secili ? tema::acikBirincil : tema::yuzey),
                                  tema::css(secili ? tema::ikincil : tema::menuPasif),
                                  tema::css(tema::denetimCizgisi), koseler, QString::number(i == 0 ? 1 : 0),
                                  secili ? QStringLiteral("700") : QStringLiteral("600"),
                                  tema::css(secili ? tema::acikBirincil : tema::fareUstu)));
        d->setAccessibleDescription(secili ? QStringLiteral("seçili") : QString());
    }
}

Anahtar::Anahtar(QWidget* ust) : QAbstractButton(ust)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // The owner decides the state: a tap only reports.
    connect(this, &QAbstractButton::clicked, this, [this] { setChecked(!isChecked()); });
}

QSize Anahtar::sizeHint() const
{
    return {40, 22};
}

void Anahtar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF iz(1, 2, 38, 18);
    const bool acik = isChecked();
    p.setPen(acik ? Qt::NoPen : QPen(tema::denetimCizgisi, 1.5));
    p.setBrush(acik ? tema::birincil : tema::cizgi);
    p.drawRoundedRect(iz, 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(acik ? QColor(Qt::white) : tema::soluk);
    const double cap = acik ? 14 : 10;
    const double merkezX = acik ? iz.right() - 9 : iz.left() + 9;
    p.drawEllipse(QPointF(merkezX, iz.center().y()), cap / 2, cap / 2);
}

AnahtarSatiri::AnahtarSatiri(const QString& anahtar, const QString& baslik, const QString& aciklama,
                             bool acik, std::function<void(bool)> degisti, QWidget* ust)
    : QFrame(ust), anahtar_(new Anahtar(this)), degisti_(std::move(degisti))
{
    setObjectName(anahtar);
    setCursor(Qt::PointingHandCursor);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 8, 0, 8);
    satir->setSpacing(16);
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    auto* b = new QLabel(baslik, this);
    b->setObjectName(QStringLiteral("anahtarBasligi"));
    b->setFont(tema::yazi(13.5, 600));
    b->setWordWrap(true);
    b->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::murekkep)));
    auto* a = new QLabel(aciklama, this);
    a->setObjectName(QStringLiteral("anahtarAciklamasi"));
    a->setFont(tema::yazi(12));
    a->setWordWrap(true);
    a->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
    metinler->addWidget(b);
    metinler->addWidget(a);
    satir->addLayout(metinler, 1);
    satir->addWidget(anahtar_, 0, Qt::AlignVCenter);
    anahtar_->setAccessibleName(baslik);
    acikAyarla(acik);
    connect(anahtar_, &QAbstractButton::clicked, this, [this] { dokun(); });
}

void AnahtarSatiri::acikAyarla(bool acik)
{
    anahtar_->setChecked(acik);
    anahtar_->update();
}

bool AnahtarSatiri::acik() const
{
    return anahtar_->isChecked();
}

void AnahtarSatiri::mousePressEvent(QMouseEvent* olay)
{
    // Taken, so that the release after it comes to the row.
    olay->accept();
}

void AnahtarSatiri::mouseReleaseEvent(QMouseEvent* olay)
{
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
        dokun();
    QFrame::mouseReleaseEvent(olay);
}

void AnahtarSatiri::dokun()
{
    if (degisti_)
        degisti_(!acik());
}

AcilirBolum::AcilirBolum(const QString& anahtar, const QString& baslik, QWidget* icerik, QWidget* ust)
    : QWidget(ust), baslik_(new QPushButton(this)), ok_(new QLabel(baslik_)), icerik_(icerik)
{
    setObjectName(anahtar);
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    baslik_->setObjectName(anahtar + QStringLiteral("-baslik"));
    baslik_->setCheckable(true);
    baslik_->setCursor(Qt::PointingHandCursor);
    baslik_->setMinimumHeight(44);
    baslik_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; padding: 0; }"
                                          "QPushButton:hover { background: %1; }")
                               .arg(tema::css(tema::fareUstu)));
    auto* ic = new QHBoxLayout(baslik_);
    ic->setContentsMargins(0, 0, 4, 0);
    auto* yazi = new QLabel(baslik, baslik_);
    yazi->setFont(tema::yazi(14, 700));
    yazi->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(tema::govde)));
    yazi->setAttribute(Qt::WA_TransparentForMouseEvents);
    ok_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ok_->setStyleSheet(QStringLiteral("background: transparent;"));
    ic->addWidget(yazi, 1);
    ic->addWidget(ok_);
    sutun->addWidget(baslik_);

    darOgeEkle(sutun, icerik_);
    connect(baslik_, &QPushButton::toggled, this, [this](bool acik) { acikAyarla(acik); });
    acikAyarla(false);
}

bool AcilirBolum::acik() const
{
    return baslik_->isChecked();
}

void AcilirBolum::acikAyarla(bool acik)
{
    baslik_->setChecked(acik);
    kullanimdaAyarla(icerik_, acik, true);
    QPixmap ok = tema::simgeResmi(QStringLiteral("expand_more"), tema::soluk, 22, devicePixelRatioF());
    if (acik) {
        const qreal oran = ok.devicePixelRatio();
        ok = ok.transformed(QTransform().rotate(180));
        ok.setDevicePixelRatio(oran);
    }
    ok_->setPixmap(ok);
}

} // namespace nuvelo
