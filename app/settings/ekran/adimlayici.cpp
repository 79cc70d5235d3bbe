// Stepper and busy spinner of the settings cards.
#include "settings/ekran/adimlayici.h"

#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "printkit/etiket_boyutu.h"

#include <QHBoxLayout>
#include <QLabel>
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

QToolButton* yuvarlakDugme(const QString& simge, const QString& ipucu, QWidget* ust)
{
    auto* d = new QToolButton(ust);
    d->setIcon(tema::simge(simge, tema::govde, 18));
    d->setToolTip(ipucu);
    d->setCursor(Qt::PointingHandCursor);
    d->setFixedSize(34, 34);
    d->setStyleSheet(
        QStringLiteral("QToolButton { background: white; border: 1px solid %1; border-radius: 8px; }"
                       "QToolButton:hover { background: %2; }")
            .arg(tema::css(tema::denetimCizgisi), tema::css(tema::fareUstu)));
    return d;
}

} // namespace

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
    if (!metinler.baslikUstte && !metinler.baslik.isEmpty()) {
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
        sifirla_->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; color: %1; padding: 6px 10px; }"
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
        kullanimdaAyarla(sifirla_, mm != 0, true);
}

} // namespace nuvelo
