#include "settings/ekran/koyuluk_secici.h"

#include "core/ekran/akis_duzeni.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "settings/ekran/ayar_ogeleri.h"
#include "settings/yazici_ayari_durumu.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

namespace nuvelo {

KoyulukSecici::KoyulukSecici(int koyuluk, std::function<void(int)> degisti, bool hazirlarGorunsun,
                             QWidget* ust)
    : QWidget(ust), koyuluk_(koyuluk), deger_(koyuluk), degisti_(std::move(degisti))
{
    setObjectName(QStringLiteral("koyulukSecici"));
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    baslik_ = kucukNot(QString(), this);
    baslik_->setObjectName(QStringLiteral("koyulukBasligi"));
    sutun->addWidget(baslik_);

    if (hazirlarGorunsun) {
        auto* satir = new QWidget(this);
        satir->setObjectName(QStringLiteral("koyulukHazirlari"));
        auto* akis = new AkisDuzeni(8, 4, false, satir);
        akis->setContentsMargins(0, 0, 0, 4);
        for (const KoyulukHazirAyari& h : koyulukHazirAyarlari) {
            const int deger = h.deger;
            auto* cip = new SecimDugmesi(QStringLiteral("koyuluk-hazir-%1").arg(deger), h.metin, false,
                                         [this, deger] {
                                             if (degisti_)
                                                 degisti_(deger);
                                         });
            akis->addWidget(cip);
            hazirlar_.append(cip);
        }
        sutun->addWidget(satir);
    }

    auto* kaydirmaSatiri = new QHBoxLayout;
    kaydirmaSatiri->setSpacing(10);
    kaydirici_ = new QSlider(Qt::Horizontal, this);
    kaydirici_->setObjectName(QStringLiteral("profil-koyuluk"));
    kaydirici_->setRange(0, 100);
    kaydirici_->setSingleStep(1);
    kaydirici_->setPageStep(5);
    kaydirici_->setCursor(Qt::PointingHandCursor);
    kaydirici_->setAccessibleName(QStringLiteral("Koyuluk"));
    kaydirici_->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: 4px; background: %1; border-radius: 2px; }"
                       "QSlider::sub-page:horizontal { background: %2; border-radius: 2px; }"
                       "QSlider::handle:horizontal { background: %2; width: 18px; height: 18px;"
                       " margin: -7px 0; border-radius: 9px; }")
            .arg(tema::css(tema::acikBirincil), tema::css(tema::birincil)));
    degerEtiketi_ = new QLabel(this);
    degerEtiketi_->setObjectName(QStringLiteral("koyulukDegeri"));
    degerEtiketi_->setFont(tema::yazi(13, 700));
    degerEtiketi_->setMinimumWidth(30);
    degerEtiketi_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    degerEtiketi_->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::ikincil)));
    kaydirmaSatiri->addWidget(kaydirici_, 1);
    kaydirmaSatiri->addWidget(degerEtiketi_);
    sutun->addLayout(kaydirmaSatiri);

    auto* not_ =
        griNot(QStringLiteral("Baskı silik çıkıyorsa artırın; yazılar kalınlaşıp bulanıklaşıyorsa azaltın."),
               QStringLiteral("koyulukNotu"), this, 12);
    not_->setContentsMargins(0, 2, 0, 0);
    sutun->addWidget(not_);

    // A drag moves only the shown number; the owner hears of it when the thumb is let go. A change
    // without a drag (a click on the track, the keyboard) is finished at once.
    connect(kaydirici_, &QSlider::valueChanged, this, [this](int deger) {
        deger_ = deger;
        degerGoster();
        if (!kaydirici_->isSliderDown() && degisti_)
            degisti_(koyulukYuvarla(deger_));
    });
    connect(kaydirici_, &QSlider::sliderReleased, this, [this] {
        if (degisti_)
            degisti_(koyulukYuvarla(deger_));
    });

    {
        const QSignalBlocker sessiz(kaydirici_);
        kaydirici_->setValue(koyulukYuvarla(deger_));
    }
    degerGoster();
    hazirlariGuncelle();
}

void KoyulukSecici::koyulukAyarla(int koyuluk)
{
    if (koyuluk == koyuluk_)
        return;
    koyuluk_ = koyuluk;
    deger_ = koyuluk;
    {
        const QSignalBlocker sessiz(kaydirici_);
        kaydirici_->setValue(koyulukYuvarla(deger_));
    }
    degerGoster();
    hazirlariGuncelle();
}

void KoyulukSecici::degerGoster()
{
    const QString sayi = QString::number(koyulukYuvarla(deger_));
    baslik_->setText(QStringLiteral("Koyuluk: ") + sayi);
    degerEtiketi_->setText(sayi);
}

void KoyulukSecici::hazirlariGuncelle()
{
    // The chips show the owner's darkness, not the thumb: during a drag they stay put.
    for (int i = 0; i < hazirlar_.size(); ++i)
        hazirlar_[i]->seciliAyarla(koyulukHazirAyarlari[i].deger == koyuluk_);
}

} // namespace nuvelo
