// Switch row, stepper, segment row and busy spinner of the settings cards.
#include "maintenance/ekran/ayar_ogeleri.h"

#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "maintenance/etiket_boyutu.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

QLabel* etiket(const QString& metin, double boyut, int agirlik, const QColor& renk, QWidget* ust)
{
    auto* e = new QLabel(metin, ust);
    e->setFont(tema::yazi(boyut, agirlik));
    e->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(renk)));
    e->setWordWrap(true);
    return e;
}

// The switch drawn by the style sheet: a pill with the accent colour when on.
const QString anahtarStili = QStringLiteral(
    "QCheckBox::indicator { width: 40px; height: 22px; border-radius: 11px; }"
    "QCheckBox::indicator:unchecked { background: %1; image: url(:/ayar_anahtar/kapali.svg); }"
    "QCheckBox::indicator:checked { background: %2; image: url(:/ayar_anahtar/acik.svg); }");

QToolButton* yuvarlakDugme(const QString& simge, const QString& ipucu, QWidget* ust)
{
    auto* d = new QToolButton(ust);
    d->setIcon(tema::simge(simge, tema::govde, 18));
    d->setToolTip(ipucu);
    d->setCursor(Qt::PointingHandCursor);
    d->setFixedSize(34, 34);
    d->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid %1; border-radius: 8px; }"
                                    "QToolButton:hover { background: %2; }")
                         .arg(tema::css(tema::denetimCizgisi), tema::css(tema::fareUstu)));
    return d;
}

} // namespace

AnahtarSatiri::AnahtarSatiri(const QString& anahtar, const QString& baslik, const QString& altBaslik,
                             std::function<void(bool)> degisince, QWidget* ust)
    : QWidget(ust)
{
    setObjectName(anahtar);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(16);
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(4);
    metinler->addWidget(etiket(baslik, 14, 700, tema::murekkep, this));
    if (!altBaslik.isEmpty())
        metinler->addWidget(etiket(altBaslik, 12.5, 400, tema::soluk, this));
    satir->addLayout(metinler, 1);
    anahtar_ = new QCheckBox(this);
    anahtar_->setObjectName(anahtar + QStringLiteral("-anahtar"));
    anahtar_->setCursor(Qt::PointingHandCursor);
    anahtar_->setStyleSheet(anahtarStili.arg(tema::css(tema::denetimCizgisi), tema::css(tema::birincil)));
    satir->addWidget(anahtar_, 0, Qt::AlignVCenter);
    connect(anahtar_, &QCheckBox::clicked, this, [this, degisince = std::move(degisince)](bool acik) {
        // The page decides what the switch shows once the change is taken.
        anahtar_->setChecked(!acik);
        if (degisince)
            degisince(acik);
    });
}

void AnahtarSatiri::durumAyarla(bool acik)
{
    anahtar_->setChecked(acik);
}

bool AnahtarSatiri::acik() const
{
    return anahtar_->isChecked();
}

Adimlayici::Adimlayici(const QString& anahtar, Metinler metinler, std::function<void(int)> adim,
                       std::function<void()> sifirla, QWidget* ust)
    : QWidget(ust)
{
    setObjectName(anahtar);
    auto* satir = new QHBoxLayout;
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(8);
    azalt_ = yuvarlakDugme(QStringLiteral("remove"), metinler.azaltIpucu, this);
    azalt_->setObjectName(anahtar + QStringLiteral("-azalt"));
    artir_ = yuvarlakDugme(QStringLiteral("add"), metinler.artirIpucu, this);
    artir_->setObjectName(anahtar + QStringLiteral("-artir"));
    deger_ = etiket({}, 14, 800, tema::murekkep, this);
    deger_->setWordWrap(false);
    deger_->setAlignment(Qt::AlignCenter);
    deger_->setMinimumWidth(76);
    deger_->setObjectName(anahtar + QStringLiteral("-deger"));
    if (!metinler.baslikUstte) {
        auto* baslik = etiket(metinler.baslik, 13, 600, tema::govde, this);
        baslik->setWordWrap(false);
        baslik->setMinimumWidth(118);
        satir->addWidget(baslik);
    }
    satir->addWidget(azalt_);
    satir->addWidget(deger_, metinler.baslikUstte ? 1 : 0);
    satir->addWidget(artir_);
    if (metinler.sifirlanir) {
        sifirla_ = new QPushButton(QStringLiteral("Sıfırla"), this);
        sifirla_->setObjectName(anahtar + QStringLiteral("-sifirla"));
        sifirla_->setCursor(Qt::PointingHandCursor);
        sifirla_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; padding: 6px 10px; }"
                                               "QPushButton:hover { background: %2; }")
                                    .arg(tema::css(tema::birincil), tema::css(tema::fareUstu)));
        connect(sifirla_, &QPushButton::clicked, this, [sifirla = std::move(sifirla)] {
            if (sifirla)
                sifirla();
        });
        satir->addWidget(sifirla_);
    }
    if (!metinler.baslikUstte)
        satir->addStretch(1);
    connect(azalt_, &QToolButton::clicked, this, [adim] { adim(-1); });
    connect(artir_, &QToolButton::clicked, this, [adim] { adim(+1); });

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    if (metinler.baslikUstte)
        duzen->addWidget(kucukNot(metinler.baslik, this));
    duzen->addLayout(satir);
}

void Adimlayici::degerAyarla(double mm)
{
    deger_->setText(mmMetni(mm) + QStringLiteral(" mm"));
    if (sifirla_)
        sifirla_->setVisible(mm != 0);
}

SegmentliSecim::SegmentliSecim(const QString& anahtar, std::vector<Segment> segmentler,
                               std::function<void(const QString&)> secilince, QWidget* ust)
    : QWidget(ust)
{
    setObjectName(anahtar);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(8);
    for (const Segment& s : segmentler) {
        auto* d = new SecimDugmesi(anahtar + QLatin1Char('-') + s.deger, s.yazi, false,
                                   [this, deger = s.deger, secilince] {
                                       // The selection cannot be emptied: a tap on the chosen one does nothing.
                                       if (deger != secili_ && secilince)
                                           secilince(deger);
                                   },
                                   this);
        dugmeler_.emplace_back(s.deger, d);
        satir->addWidget(d);
    }
    satir->addStretch(1);
}

void SegmentliSecim::seciliAyarla(const QString& deger)
{
    secili_ = deger;
    for (auto& [d, dugme] : dugmeler_)
        dugme->seciliAyarla(d == deger);
}

SecimDugmesi* SegmentliSecim::dugme(const QString& deger) const
{
    for (const auto& [d, dugme] : dugmeler_)
        if (d == deger)
            return dugme;
    return nullptr;
}

BeklemeSimgesi::BeklemeSimgesi(QPushButton* dugme) : QObject(dugme), dugme_(dugme), asilSimge_(dugme->icon())
{
    zamanlayici_.setInterval(70);
    connect(&zamanlayici_, &QTimer::timeout, this, &BeklemeSimgesi::ciz);
}

void BeklemeSimgesi::calisiyor(bool evet)
{
    if (!dugme_ || evet == zamanlayici_.isActive())
        return;
    if (evet) {
        asilSimge_ = dugme_->icon();
        zamanlayici_.start();
        ciz();
    } else {
        zamanlayici_.stop();
        dugme_->setIcon(asilSimge_);
    }
}

void BeklemeSimgesi::ciz()
{
    if (!dugme_)
        return;
    aci_ = (aci_ + 30) % 360;
    const qreal oran = dugme_->devicePixelRatioF();
    QPixmap resim(QSize(18, 18) * oran);
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    QPen kalem(dugme_->palette().color(QPalette::ButtonText), 2.2);
    kalem.setColor(dugme_->property("dugmeTuru").toString().isEmpty() ? QColor(Qt::white) : tema::birincil);
    kalem.setCapStyle(Qt::RoundCap);
    p.setPen(kalem);
    p.drawArc(QRectF(2.5, 2.5, 13, 13), -aci_ * 16, 270 * 16);
    p.end();
    dugme_->setIcon(QIcon(resim));
}

} // namespace nuvelo
