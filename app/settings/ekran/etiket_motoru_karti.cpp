// Engine segments, their explanation and the comparison print.
#include "settings/ekran/etiket_motoru_karti.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "print/baski_basari_metni.h"
#include "settings/ekran/adimlayici.h"
#include "settings/ekran/ayar_ogeleri.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvelo {

EtiketMotoruKarti::EtiketMotoruKarti(Ayarlar ayarlar, std::function<void(Ayarlar)> kaydet,
                                     Karsilastir karsilastir, QWidget* ust)
    : QWidget(ust), ayarlar_(std::move(ayarlar)), kaydet_(std::move(kaydet)),
      karsilastir_(std::move(karsilastir))
{
    setObjectName(QStringLiteral("etiket-motoru-karti"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(kucukNot(QStringLiteral("Etiket motoru (gelişmiş)"), this));
    QList<SecimDizisi::Secenek> segmentler;
    for (EtiketMotoru m : {EtiketMotoru::mevcut, EtiketMotoru::yeni})
        segmentler.push_back({etiketMotoruAnahtari(m), etiketMotoruYazisi(m)});
    motor_ = new SecimDizisi(
        QStringLiteral("etiket-motoru"), segmentler,
        [this](const QString& anahtar) {
            if (const std::optional<EtiketMotoru> m = etiketMotoruCoz(anahtar); m && kaydet_)
                kaydet_(ayarlar_.kopyala({.etiketMotoru = *m}));
        },
        this);
    duzen->addWidget(motor_);
    duzen->addSpacing(8);
    aciklama_ = new QLabel(this);
    aciklama_->setObjectName(QStringLiteral("etiket-motoru-aciklama"));
    aciklama_->setWordWrap(true);
    aciklama_->setFont(tema::yazi(12.5));
    aciklama_->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
    duzen->addWidget(aciklama_);
    duzen->addSpacing(12);
    dugme_ =
        dugme(QStringLiteral("Karşılaştırma baskısı (Mevcut + Yeni)"), true, QStringLiteral("compare"), this);
    dugme_->setObjectName(QStringLiteral("karsilastirma-bas"));
    bekleme_ = new DugmeDonencesi(dugme_);
    connect(dugme_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(karsilastirmaBas()); });
    duzen->addWidget(dugme_, 0, Qt::AlignLeft);
    mesajEtiketi_ = new QLabel(this);
    mesajEtiketi_->setObjectName(QStringLiteral("karsilastirma-mesaj"));
    mesajEtiketi_->setWordWrap(true);
    mesajEtiketi_->setFont(tema::yazi(12.5, 600));
    duzen->addWidget(mesajEtiketi_);
    guncelle();
}

void EtiketMotoruKarti::ayarlarAyarla(const Ayarlar& ayarlar)
{
    ayarlar_ = ayarlar;
    guncelle();
}

void EtiketMotoruKarti::guncelle()
{
    motor_->seciliAyarla(etiketMotoruAnahtari(ayarlar_.etiketMotoru));
    aciklama_->setText(
        ayarlar_.etiketMotoru == EtiketMotoru::yeni
            ? QStringLiteral("Yeni motor açık: etiketler Tasarım menüsündeki yeni şablonlarla basılır. "
                             "Baskıda sorun görürseniz Mevcut'a dönün; bir sonraki etiket eskisi gibi "
                             "çıkar. Tasarımlarınız kaybolmaz.")
            : QStringLiteral("Mevcut motor (önerilen): etiketler her zamanki gibi basılır. Yeni motoru "
                             "denemek isterseniz seçin; iki motorun tasarımı ayrı saklanır."));
    kullanimdaAyarla(dugme_, !ayarlar_.etiketYazici.isEmpty() && !karsilastiriliyor_ && karsilastir_);
    bekleme_->calis(karsilastiriliyor_);
    mesajEtiketi_->setVisible(mesaj_.has_value());
    mesajEtiketi_->setText(mesaj_.value_or(QString()));
    // A failure in amber, as the diagnostic label's and the wizard's print results.
    mesajEtiketi_->setStyleSheet(QStringLiteral("color: %1; padding-top: 8px;")
                                     .arg(tema::css(mesajBasarili_ ? tema::govde : tema::rozet)));
}

QCoro::Task<> EtiketMotoruKarti::karsilastirmaBas()
{
    if (karsilastiriliyor_ || !karsilastir_)
        co_return;
    QPointer<EtiketMotoruKarti> ben(this);
    karsilastiriliyor_ = true;
    mesaj_.reset();
    guncelle();
    QString mesaj;
    bool basarili = false;
    const QString yazici = ayarlar_.etiketYazici;
    const QString klasor = pdfKlasoru_;
    try {
        auto gorev = karsilastir_(ayarlar_);
        // Awaited in a statement of its own: with the await in the condition of ?:, g++ 12 freed the
        // chosen text before it was copied (a form core/isci_gorevi.h's measurements do not cover).
        basarili = co_await std::move(gorev);
        mesaj =
            basarili
                ? baskiBasariMetni(
                      QStringLiteral("İki etiket"),
                      QStringLiteral("gönderildi: önce MEVCUT, sonra YENİ motor. Yan yana karşılaştırın."),
                      yazici, klasor)
                : QStringLiteral("Etiketler gönderilemedi. Yazıcının açık ve bağlı olduğunu kontrol edin.");
    } catch (const std::exception& e) {
        mesaj = QStringLiteral("Etiketler gönderilemedi: ") + QString::fromUtf8(e.what());
    }
    if (!ben)
        co_return;
    karsilastiriliyor_ = false;
    mesaj_ = mesaj;
    mesajBasarili_ = basarili;
    guncelle();
}

} // namespace nuvelo
