// The settings page: its cards on the shared working copy, and its queued snack bars.
#include "settings/ekran/ayarlar_ekrani.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/birakilan_oge.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "settings/ekran/ayar_dosyasi_karti.h"
#include "settings/ekran/ayar_ogeleri.h"
#include "settings/ekran/buro_bilgileri_karti.h"
#include "settings/ekran/destek_bilgileri_karti.h"
#include "settings/ekran/etiket_motoru_karti.h"
#include "settings/ekran/tani_karti.h"
#include "settings/ekran/yazici_karti.h"
#include "settings/ekran/yazici_model_secici.h"
#include "settings/ekran/yedek_karti.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

QWidget* kart(const QString& baslik, const QString& simge, QWidget* icerik)
{
    return new BaslikliKart(baslik, icerik, simge);
}

} // namespace

AyarlarEkrani::AyarlarEkrani(Girdiler girdiler, QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("ayarlarEkrani"));
    durum_ = new AyarlarEkraniDurumu(std::move(girdiler.ayarlar), std::move(girdiler.sube),
                                     std::move(girdiler.islemler), std::move(girdiler.ayarlarDegisti), this);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(16);

    yenile_ = yazicilariYenileDugmesi(QStringLiteral("yazicilari-yenile"), this);
    connect(yenile_, &QToolButton::clicked, this, [this] { bekleyensizBaslat(durum_->yazicilariYenile()); });
    QList<QWidget*> eylemler;
    if (girdiler.kurulumuAc) {
        sihirbaz_ = dugme(QStringLiteral("Kurulum Sihirbazı"), true, QStringLiteral("auto_fix_high"), this);
        sihirbaz_->setObjectName(QStringLiteral("kurulum-sihirbazi"));
        connect(sihirbaz_, &QPushButton::clicked, this, [ac = girdiler.kurulumuAc] { ac(); });
        eylemler << sihirbaz_;
    }
    eylemler << yenile_;
    duzen->addWidget(new SayfaBasligi(QStringLiteral("Ayarlar"),
                                      QStringLiteral("Yazıcılar, firma bilgileri ve yedekleme"), eylemler,
                                      this));

    hataKutusu_ = new QFrame(this);
    hataKutusu_->setObjectName(QStringLiteral("yazici-hata-kutusu"));
    hataKutusu_->setStyleSheet(
        QStringLiteral("QFrame#yazici-hata-kutusu { background: #FDECEA; border-radius: 10px; }"));
    auto* hataSatiri = new QHBoxLayout(hataKutusu_);
    hataSatiri->setContentsMargins(14, 12, 14, 12);
    hataSatiri->setSpacing(10);
    auto* hataSimgesi = new QLabel(hataKutusu_);
    hataSimgesi->setPixmap(
        tema::simgeResmi(QStringLiteral("error_outline"), tema::hata, 20, devicePixelRatioF()));
    hataSatiri->addWidget(hataSimgesi, 0, Qt::AlignTop);
    hataYazisi_ = new QLabel(hataKutusu_);
    hataYazisi_->setObjectName(QStringLiteral("yazici-hata-metni"));
    hataYazisi_->setWordWrap(true);
    hataYazisi_->setFont(tema::yazi(13));
    hataYazisi_->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(tema::css(tema::hata)));
    hataSatiri->addWidget(hataYazisi_, 1);
    duzen->addWidget(hataKutusu_);

    baskiServisi_ = girdiler.baskiServisi;
    if (baskiServisi_)
        duzen->addWidget(buro_ = buroKartiKur());
    duzen->addWidget(masrafKarti());
    duzen->addWidget(irsaliyeKarti());
    const auto bildir = [this](const QString& metin, bool turuncu) { bildirimGoster(metin, 4000, turuncu); };
    if (girdiler.veritabani) {
        yedek_ = new YedekKarti(
            *girdiler.veritabani, durum_->sube(),
            [d = QPointer<AyarlarEkraniDurumu>(durum_)] { return d ? d->ayarlar() : Ayarlar{}; },
            [d = QPointer<AyarlarEkraniDurumu>(durum_)](Ayarlar a) -> QCoro::Task<> {
                if (!d)
                    co_return;
                auto kayit = d->kaydetVeBildir(std::move(a));
                co_await std::move(kayit);
            },
            bildir, {}, this);
        duzen->addWidget(yedek_);
    }
    ayarDosyasi_ = new AyarDosyasiKarti(
        *durum_,
        [this](const QString& metin, int sureMs, bool turuncu) { bildirimGoster(metin, sureMs, turuncu); },
        [this] { ofisKartiniYenile(); }, {}, this);
    duzen->addWidget(ayarDosyasi_);

    // Label card: size, engine and offsets under the printer drop-down.
    auto* etiketEk = new QWidget;
    auto* ekDuzen = new QVBoxLayout(etiketEk);
    ekDuzen->setContentsMargins(0, 0, 0, 0);
    ekDuzen->setSpacing(20);
    boyut_ = new EtiketBoyutuBolumu(*durum_, etiketEk);
    const QString pdfKlasoru = durum_->islemler().pdfKlasoru ? durum_->islemler().pdfKlasoru() : QString();
    ekDuzen->addWidget(boyut_);
    if (const auto& tani = durum_->islemler().taniEtiketiBas) {
        modelSecici_ = new YaziciModelSecici(
            durum_->ayarlar(),
            [d = QPointer<AyarlarEkraniDurumu>(durum_)](Ayarlar a) -> QCoro::Task<> {
                if (!d)
                    co_return;
                auto kayit = d->kaydetVeBildir(std::move(a));
                co_await std::move(kayit);
            },
            tani, {}, etiketEk);
        modelSecici_->taniKarti()->pdfKlasoruAyarla(pdfKlasoru);
        ekDuzen->addWidget(modelSecici_);
    }
    motor_ = new EtiketMotoruKarti(
        durum_->ayarlar(), [this](Ayarlar a) { durum_->kaydet(std::move(a)); },
        durum_->islemler().motorKarsilastirmaBas, etiketEk);
    motor_->pdfKlasoruAyarla(pdfKlasoru);
    ekDuzen->addWidget(motor_);
    kayma_ = new KaymaBolumu(*durum_, etiketEk);
    ekDuzen->addWidget(kayma_);

    etiketKarti_ = new YaziciKarti(
        QStringLiteral("etiket"), QStringLiteral("ETİKET YAZICISI"),
        [this](const QString& ad) { durum_->kaydet(durum_->ayarlar().kopyala({.etiketYazici = ad})); },
        [this] { bekleyensizBaslat(durum_->testBaskisiAl(true)); }, etiketEk);
    fisKarti_ = new YaziciKarti(
        QStringLiteral("fis"), QStringLiteral("FİŞ YAZICISI"),
        [this](const QString& ad) { durum_->kaydet(durum_->ayarlar().kopyala({.fisYazici = ad})); },
        [this] { bekleyensizBaslat(durum_->testBaskisiAl(false)); });
    yaziciAlani_ = new QWidget(this);
    yaziciDuzeni_ = new QBoxLayout(QBoxLayout::TopToBottom, yaziciAlani_);
    yaziciDuzeni_->setContentsMargins(0, 0, 0, 0);
    yaziciDuzeni_->setSpacing(16);
    // No alignment on the items: an aligned item is sized by its size hint, not by its height for
    // the width it gets, and wrapped texts in the label card would be cut.
    yaziciDuzeni_->addWidget(etiketKarti_, 1);
    yaziciDuzeni_->addWidget(fisKarti_, 1);
    duzen->addWidget(yaziciAlani_);

    DestekBilgileriKarti::YedekEkleri yedekEkleri;
    if (auto ac = std::move(girdiler.geriYuklemePenceresiAc))
        yedekEkleri.geriYukle = [this, ac]() -> QCoro::Task<> {
            auto pencere = ac(this);
            co_await std::move(pencere);
        };
    yedekEkleri.sonBulutYedegi = std::move(girdiler.sonBulutYedegi);
    destek_ = new DestekBilgileriKarti(std::move(girdiler.veriKlasoru), girdiler.destekTelefonu, bildir, {},
                                       this, std::move(yedekEkleri));
    duzen->addWidget(destek_);
    duzen->addStretch(1);

    connect(durum_, &AyarlarEkraniDurumu::degisti, this, &AyarlarEkrani::guncelle);
    connect(durum_, &AyarlarEkraniDurumu::bildirim, this,
            [this](const AyarBildirimi& b) { bildirimGoster(b.metin, 4000, b.turuncu); });
    guncelle();
    bekleyensizBaslat(durum_->yazicilariYenile());
}

AyarlarEkrani::~AyarlarEkrani()
{
    // The office card's typed-but-unsaved change goes out while the working copy still exists.
    if (buro_)
        buro_->bekleyenKaydiGonder();
    durum_->kapat();
}

BuroBilgileriKarti* AyarlarEkrani::buroKartiKur()
{
    // Saves of the card land on the newest working copy; the card is told nothing else.
    return new BuroBilgileriKarti(
        durum_->ayarlar(), durum_->sube(), *baskiServisi_,
        [d = QPointer<AyarlarEkraniDurumu>(durum_)](
            std::function<Ayarlar(Ayarlar)> degistir) -> QCoro::Task<> {
            if (!d)
                co_return;
            auto kayit = d->ayarDegistir(std::move(degistir));
            co_await std::move(kayit);
        },
        true, this);
}

void AyarlarEkrani::ofisKartiniYenile()
{
    ++firmaKartiSayaci_;
    if (!buro_)
        return;
    auto* duzen = static_cast<QVBoxLayout*>(layout());
    const int yer = duzen->indexOf(buro_);
    buro_->bekleyenKaydiGonder();
    ogeyiBirak(buro_);
    buro_ = buroKartiKur();
    duzen->insertWidget(yer, buro_);
}

QWidget* AyarlarEkrani::masrafKarti()
{
    auto* icerik = new QWidget;
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(12);
    auto* soru = new QLabel(QStringLiteral("Masraf (örn. otobüse verilen tutar) nereden girilsin?"), icerik);
    soru->setWordWrap(true);
    soru->setFont(tema::yazi(14, 600));
    soru->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::murekkep)));
    duzen->addWidget(soru);
    masrafModu_ = new SecimDizisi(
        QStringLiteral("masraf-modu"),
        {{masrafModuAnahtari(MasrafModu::kapali), QStringLiteral("Kapalı")},
         {masrafModuAnahtari(MasrafModu::kargo), QStringLiteral("Kargo başına")},
         {masrafModuAnahtari(MasrafModu::liste), QStringLiteral("Liste başına")}},
        [this](const QString& anahtar) {
            if (const std::optional<MasrafModu> m = masrafModuCoz(anahtar))
                durum_->kaydet(durum_->ayarlar().kopyala({.masrafModu = *m}));
        },
        icerik);
    duzen->addWidget(masrafModu_);
    duzen->addWidget(
        griNot(QStringLiteral("Kargo başına: Kayıtlar'da bir gönderiye tıklayınca masraf girilir. Liste "
                              "başına: irsaliye kesilirken bir kez girilir. Açıkken Analiz'de toplam masraf "
                              "ve kalan görünür."),
               QStringLiteral("masraf-notu"), icerik));
    return kart(QStringLiteral("MASRAF"), QStringLiteral("local_shipping"), icerik);
}

QWidget* AyarlarEkrani::irsaliyeKarti()
{
    teslimListesi_ = new AnahtarSatiri(
        QStringLiteral("teslim-listesi"), QStringLiteral("İrsaliye"),
        QStringLiteral(
            "Açıkken aynı otobüse gidecek gönderiler bir listede toplanır; otobüse teslimde liste kesilip A5 "
            "olarak yazdırılır. Kapalıyken menü ve liste seçimi görünmez; kayıtlı listeler silinmez."),
        durum_->ayarlar().teslimListesi,
        [this](bool acik) { durum_->kaydet(durum_->ayarlar().kopyala({.teslimListesi = acik})); });
    return kart(QStringLiteral("İRSALİYE"), QStringLiteral("list_alt"), teslimListesi_);
}

void AyarlarEkrani::guncelle()
{
    const AyarlarEkraniDurumu& d = *durum_;
    const Ayarlar& a = d.ayarlar();
    kullanimdaAyarla(hataKutusu_, d.yaziciHatasi().has_value(), true);
    hataYazisi_->setText(QStringLiteral("Yazıcılar listelenemedi: ") + d.yaziciHatasi().value_or(QString()));
    masrafModu_->seciliAyarla(masrafModuAnahtari(a.masrafModu));
    teslimListesi_->acikAyarla(a.teslimListesi);
    etiketKarti_->guncelle(etiketKartiAltBasligi(a), d.etiketYaziciSecimi(), d.yazicilarYukleniyor(),
                           d.basiliyor(BasilanIs::etiket));
    fisKarti_->guncelle(QStringLiteral("A5 · Yatay · Lazer"), d.fisYaziciSecimi(), d.yazicilarYukleniyor(),
                        d.basiliyor(BasilanIs::fis));
    boyut_->guncelle();
    motor_->ayarlarAyarla(a);
    if (modelSecici_)
        modelSecici_->ayarlariGoster(a);
    kayma_->guncelle();
    if (yedek_)
        yedek_->guncelle();
    ayarDosyasi_->guncelle();
}

bool AyarlarEkrani::yaziciKartlariYanYana() const
{
    return yaziciDuzeni_->direction() == QBoxLayout::LeftToRight;
}

void AyarlarEkrani::resizeEvent(QResizeEvent* olay)
{
    QWidget::resizeEvent(olay);
    // The printer row spans the page's width, so the page's width decides before it is laid out.
    const bool yanYana = olay->size().width() >= yanYanaSiniri;
    if (yanYana != yaziciKartlariYanYana())
        yaziciDuzeni_->setDirection(yanYana ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void AyarlarEkrani::bildirimGoster(const QString& metin, int sureMs, bool turuncuMu)
{
    if (!isVisible())
        return;
    bekleyenler_.push_back({metin, sureMs, turuncuMu});
    siradakiBildirim();
}

void AyarlarEkrani::siradakiBildirim()
{
    if (bekleyenler_.empty() || !isVisible())
        return;
    // A bar already shown stays its time; the next one follows it.
    if (QWidget* gosterilen = gosterilenMesaj(this)) {
        if (beklenenCubuk_ != gosterilen) {
            beklenenCubuk_ = gosterilen;
            connect(gosterilen, &QObject::destroyed, this,
                    [this] { QTimer::singleShot(0, this, &AyarlarEkrani::siradakiBildirim); });
        }
        return;
    }
    const Bildirim b = bekleyenler_.front();
    bekleyenler_.pop_front();
    QWidget* cubuk = mesajGoster(this, b.metin, b.sureMs, b.turuncu);
    if (!cubuk)
        return;
    bildirimCubugu_ = cubuk;
    beklenenCubuk_ = cubuk;
    connect(cubuk, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, &AyarlarEkrani::siradakiBildirim); });
    cubuk->show();
}

} // namespace nuvelo
