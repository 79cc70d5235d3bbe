#include "settings/ekran/tani_karti.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "settings/ekran/ayar_ogeleri.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace nuvelo {

namespace {

const QColor kehribar{0xA4, 0x62, 0x0C};
const QColor acikKehribar{0xFD, 0xF3, 0xE1};

} // namespace

TaniKarti::TaniKarti(Ayarlar ayarlar, TaniBasici taniBas, QWidget* ust)
    : QWidget(ust), ayarlar_(std::move(ayarlar)), taniBas_(std::move(taniBas))
{
    setObjectName(QStringLiteral("taniKarti"));
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 14, 0, 0);
    sutun->setSpacing(0);
    sutun->addWidget(kucukNot(QStringLiteral("Tanı etiketi"), this));
    sutun->addWidget(griNot(
        QStringLiteral("Yazıcının baskı kalitesini görmek için tek bir etiket basar. Çıktıda şunlara "
                       "bakın: koyuluk basamaklarından (A–E) hangisi en net; 6 punto yazı okunuyor mu; "
                       "barkodlar telefonla ya da okuyucuyla okunuyor mu."),
        QStringLiteral("tani-aciklama"), this));
    sutun->addSpacing(8);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(12);
    dugme_ = dugme(QStringLiteral("Tanı etiketi bas"), true, QStringLiteral("checklist"), this);
    dugme_->setObjectName(QStringLiteral("tani-etiketi-bas"));
    connect(dugme_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(gonder()); });
    // The small turning arc beside the button while the label is on its way.
    donen_ = new Donen(this, 36, 20, 2.5);
    donen_->setObjectName(QStringLiteral("tani-bekleniyor"));
    satir->addWidget(dugme_);
    satir->addWidget(donen_);
    satir->addStretch(1);
    sutun->addLayout(satir);

    ipucu_ = new QLabel(QStringLiteral("Önce yukarıdan etiket yazıcısını seçin."), this);
    ipucu_->setObjectName(QStringLiteral("tani-ipucu"));
    ipucu_->setWordWrap(true);
    ipucu_->setFont(tema::yazi(12.5, 600));
    ipucu_->setContentsMargins(0, 6, 0, 0);
    ipucu_->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(kehribar)));
    sutun->addWidget(ipucu_);

    sonucAlani_ = new QWidget(this);
    auto* alan = new QVBoxLayout(sonucAlani_);
    alan->setContentsMargins(0, 8, 0, 0);
    sonucKutusu_ = new QFrame(sonucAlani_);
    alan->addWidget(sonucKutusu_);
    sonucKutusu_->setObjectName(QStringLiteral("tani-sonuc"));
    auto* kutu = new QVBoxLayout(sonucKutusu_);
    kutu->setContentsMargins(12, 10, 12, 10);
    sonucMetni_ = new QLabel(sonucKutusu_);
    sonucMetni_->setObjectName(QStringLiteral("tani-sonuc-metni"));
    sonucMetni_->setWordWrap(true);
    sonucMetni_->setFont(tema::yazi(12.5));
    sonucMetni_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kutu->addWidget(sonucMetni_);
    sutun->addWidget(sonucAlani_);

    guncelle();
}

void TaniKarti::ayarlariGoster(const Ayarlar& ayarlar)
{
    ayarlar_ = ayarlar;
    guncelle();
}

QCoro::Task<> TaniKarti::gonder()
{
    if (gonderiliyor_)
        co_return;
    gonderiliyor_ = true;
    sonuc_.reset();
    guncelle();

    QPointer<TaniKarti> ben(this);
    // The print action and the settings are copied into the task: a card closed meanwhile
    // leaves nothing behind for it to touch.
    QCoro::Task<TaniSonucu> baski = taniEtiketiGonder(taniBas_, ayarlar_, pdfKlasoru_);
    const TaniSonucu sonuc = co_await baski;
    if (!ben)
        co_return;
    gonderiliyor_ = false;
    sonuc_ = sonuc.metin;
    basarili_ = sonuc.basarili;
    guncelle();
}

void TaniKarti::guncelle()
{
    const bool yaziciVar = !ayarlar_.etiketYazici.isEmpty();
    kullanimdaAyarla(dugme_, !gonderiliyor_, true);
    kullanimdaAyarla(dugme_, yaziciVar && !gonderiliyor_);
    donen_->setVisible(gonderiliyor_);
    ipucu_->setVisible(!yaziciVar);
    sonucAlani_->setVisible(sonuc_.has_value());
    sonucMetni_->setText(sonuc_.value_or(QString()));
    sonucKutusu_->setStyleSheet(QStringLiteral("QFrame#tani-sonuc { background: %1; border-radius: 8px; }"
                                               "QLabel { color: %2; background: transparent; }")
                                    .arg(tema::css(basarili_ ? tema::acikBirincil : acikKehribar),
                                         tema::css(basarili_ ? tema::ikincil : QColor(0x6B, 0x40, 0x08))));
}

} // namespace nuvelo
