#include "shell/ekran/yukleme_ekrani.h"

#include "core/acilis_olcumu.h"
#include "core/ekran/marka.h"
#include "core/ekran/tema.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace nuvelo {

YuklemeEkrani::YuklemeEkrani(const QString& adimMetni, const QString& destekTelefonu, QWidget* ust)
    : QWidget(ust)
{
    setObjectName(QStringLiteral("yuklemeEkrani"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(24, 24, 24, 18);
    duzen->setSpacing(0);
    duzen->addStretch(1);
    duzen->addWidget(new MarkaBasligi(64, true, this), 0, Qt::AlignHCenter);
    duzen->addSpacing(32);
    auto* cubuk = new QProgressBar(this);
    cubuk->setRange(0, 0);
    cubuk->setTextVisible(false);
    cubuk->setFixedSize(180, 3);
    duzen->addWidget(cubuk, 0, Qt::AlignHCenter);
    duzen->addSpacing(14);
    adim_ = new QLabel(adimMetni, this);
    adim_->setObjectName(QStringLiteral("adimMetni"));
    adim_->setFont(tema::yazi(13));
    adim_->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
    adim_->setAlignment(Qt::AlignHCenter);
    duzen->addWidget(adim_);
    duzen->addStretch(1);
    telefon_ = destekTelefonu;
    uretici_ = ureticiSatiri(destekSatiri(destekTelefonu), this);
    duzen->addWidget(uretici_);
}

void YuklemeEkrani::adimMetniAyarla(const QString& metin)
{
    adim_->setText(metin);
    // The start-up pauses 16 ms for this text; painting now does not depend on the pause's timer.
    adim_->repaint();
}

void YuklemeEkrani::destekTelefonuAyarla(const QString& telefon)
{
    if (telefon == telefon_)
        return;
    telefon_ = telefon;
    auto* yeni = ureticiSatiri(destekSatiri(telefon), this);
    layout()->replaceWidget(uretici_, yeni);
    delete uretici_;
    uretici_ = yeni;
}

QString YuklemeEkrani::adimMetni() const
{
    return adim_->text();
}

void YuklemeEkrani::paintEvent(QPaintEvent* olay)
{
    QWidget::paintEvent(olay);
    pencereHazirOlcumunuYaz();
}

} // namespace nuvelo
