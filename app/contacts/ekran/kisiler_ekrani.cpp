// The contacts page; see kisiler_ekrani.h.
#include "contacts/ekran/kisiler_ekrani.h"

#include "contacts/ekran/kisi_duzenleme_penceresi.h"
#include "contacts/ekran/kisi_tablosu.h"
#include "core/bekleyensiz_gorev.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"

#include <QBoxLayout>
#include <QPointer>
#include <QStackedLayout>

namespace nuvelo {

KisilerEkrani::KisilerEkrani(VeritabaniServisi& veritabani, std::function<void()> kayitSonrasi,
                             std::function<void(const KisiKaydi&)> analizAc, QWidget* ust)
    : QWidget(ust)
{
    setObjectName(QStringLiteral("kisilerEkrani"));
    durum_ = new KisilerEkraniDurumu(
        veritabani, std::move(kayitSonrasi),
        [self = QPointer<KisilerEkrani>(this)](std::optional<KisiKaydi> kayit,
                                               KisilerEkraniDurumu::Kaydedici kaydet) {
            return KisiDuzenlemePenceresi::ac(self, std::move(kayit), std::move(kaydet));
        },
        this);

    arama_ = new AramaKutusu(QStringLiteral("İsim veya telefon ile ara"), 260);
    arama_->setObjectName(QStringLiteral("kisiArama"));
    QPushButton* yeni = dugme(QStringLiteral("Yeni Kişi"), false, QStringLiteral("person_add"));
    yeni->setObjectName(QStringLiteral("yeniKisi"));
    baslik_ =
        new SayfaBasligi(QStringLiteral("Kişiler"), QStringLiteral("Yükleniyor…"), {arama_, yeni}, this);

    tablo_ = new KisiTablosu;
    bosAlan_ = new QWidget;
    auto* bosDuzeni = new QVBoxLayout(bosAlan_);
    bosDuzeni->setContentsMargins(0, 0, 0, 0);
    auto* kartIcerigi = new QWidget;
    yigin_ = new QStackedLayout(kartIcerigi);
    yigin_->addWidget(bosAlan_);
    yigin_->addWidget(tablo_);
    // The table reaches nearly to the card's edges (the rounded corners stay visible); its rows
    // carry their own inner spacing.
    auto* kart = new BaslikliKart(QString(), kartIcerigi, {}, 4, this);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(baslik_);
    duzen->addSpacing(20);
    duzen->addWidget(kart);
    duzen->addStretch(1);

    connect(arama_, &QLineEdit::textChanged, durum_, &KisilerEkraniDurumu::aramaDegisti);
    connect(yeni, &QPushButton::clicked, durum_, [this] { bekleyensizBaslat(durum_->yeniKisi()); });
    connect(tablo_, &KisiTablosu::duzenlemeIstendi, durum_,
            [this](const KisiKaydi& k) { bekleyensizBaslat(durum_->kisiDuzenle(k)); });
    connect(tablo_, &KisiTablosu::analizIstendi, this, [analizAc = std::move(analizAc)](const KisiKaydi& k) {
        if (analizAc)
            analizAc(k);
    });
    connect(durum_, &KisilerEkraniDurumu::degisti, this, &KisilerEkrani::guncelle);
    connect(durum_, &KisilerEkraniDurumu::bildirim, this,
            [this](const QString& metin) { mesajGoster(this, metin, mesajSuresiMs, true); });
    guncelle();
    bekleyensizBaslat(durum_->kisileriYukle());
}

void KisilerEkrani::guncelle()
{
    const bool yukleniyor = durum_->yukleniyor();
    baslik_->altBaslikEtiketi()->setText(yukleniyor ? QStringLiteral("Yükleniyor…")
                                                    : QString::number(durum_->satirlar().size()) +
                                                          QStringLiteral(" kayıt"));
    const bool tabloVar = !yukleniyor && !durum_->satirlar().isEmpty();
    if (tabloVar) {
        tablo_->satirlariAyarla(durum_->satirlar());
        yigin_->setCurrentWidget(tablo_);
    } else {
        // Rebuilt each time: the empty state is either the spinner or the text, never both.
        while (QLayoutItem* oge = bosAlan_->layout()->takeAt(0)) {
            delete oge->widget();
            delete oge;
        }
        bosAlan_->layout()->addWidget(new BosDurum(QStringLiteral("Kayıt bulunamadı"),
                                                   QStringLiteral("people_alt_outlined"), yukleniyor));
        yigin_->setCurrentWidget(bosAlan_);
    }
    // The stack takes the height of the page shown, not of the taller one.
    yigin_->parentWidget()->setFixedHeight(tabloVar ? tablo_->maximumHeight()
                                                    : bosAlan_->sizeHint().height());
}

} // namespace nuvelo
