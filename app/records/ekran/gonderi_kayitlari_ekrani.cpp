#include "records/ekran/gonderi_kayitlari_ekrani.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/firma_filtresi.h"
#include "core/ekran/gonderi_tablosu.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tarih_araligi_dugmesi.h"
#include "core/ekran/tema.h"
#include "core/gunluk_servisi.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStackedLayout>

#include <exception>

namespace nuvelo {

GonderiKayitlariEkrani::GonderiKayitlariEkrani(VeritabaniServisi& veritabani, GonderiFiltresi& filtre,
                                               GonderiKayitlariIslevleri islevler, QWidget* ust)
    : QWidget(ust), durum_(new GonderiKayitlariDurumu(veritabani, filtre, this)),
      islevler_(std::move(islevler)), veritabani_(veritabani)
{
    setObjectName(QStringLiteral("gonderiKayitlariEkrani"));
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    arama_ = new AramaKutusu(QStringLiteral("Fiş no, isim veya telefon ile ara"), 320, this);
    arama_->setObjectName(QStringLiteral("kayitArama"));
    excel_ = dugme(QStringLiteral("Excel'e Aktar"), true, QStringLiteral("download"), this);
    excel_->setObjectName(QStringLiteral("excelAktar"));
    baslik_ = new SayfaBasligi(QStringLiteral("Gönderi Kayıtları"), QStringLiteral("Yükleniyor…"),
                               {arama_, excel_}, this);
    sutun->addWidget(baslik_);
    sutun->addSpacing(16);

    auto* filtreSatiri = new QHBoxLayout;
    filtreSatiri->setSpacing(12);
    donem_ = new TarihAraligiDugmesi(true, this);
    donem_->ayarla(filtre.donem(), filtre.aralik());
    firma_ = new FirmaFiltresi(
        [&veritabani](QString metin) { return firmaSecenekleriGetir(veritabani, std::move(metin)); }, this);
    firma_->ayarla(filtre.kisi(), filtre.rol());
    filtreSatiri->addWidget(donem_, 0, Qt::AlignVCenter);
    filtreSatiri->addWidget(firma_, 1, Qt::AlignVCenter);
    sutun->addLayout(filtreSatiri);
    sutun->addSpacing(16);
    okunamayan_ = okunamayanNotu(this);
    okunamayan_->setContentsMargins(0, 0, 0, 10);
    sutun->addWidget(okunamayan_);

    yigin_ = new QStackedLayout;
    bosKart_ = new QFrame(this);
    bosKart_->setObjectName(QStringLiteral("kayitBosKart"));
    bosKart_->setStyleSheet(
        QStringLiteral(
            "QFrame#kayitBosKart { background: white; border: 1px solid %1; border-radius: 12px; }")
            .arg(tema::css(tema::cizgi)));
    new QVBoxLayout(bosKart_);
    auto* bosSarici = new QWidget(this);
    auto* bosSutun = new QVBoxLayout(bosSarici);
    bosSutun->setContentsMargins(0, 0, 0, 0);
    bosSutun->addWidget(bosKart_);
    bosSutun->addStretch(1);
    tablo_ = new GonderiTablosu(true, true, this);
    yigin_->addWidget(bosSarici);
    yigin_->addWidget(tablo_);
    sutun->addLayout(yigin_, 1);

    connect(arama_, &QLineEdit::textChanged, durum_, &GonderiKayitlariDurumu::aramaDegisti);
    connect(donem_, &TarihAraligiDugmesi::degisti, this, [this](const DonemSecimi& secim) {
        if (!durum_->filtre().donemSec(secim.donem, secim.aralik))
            return;
        donem_->ayarla(durum_->filtre().donem(), durum_->filtre().aralik());
        filtreDegisti();
    });
    connect(firma_, &FirmaFiltresi::kisiDegisti, this, [this](const std::optional<KisiKaydi>& kisi) {
        durum_->filtre().kisiSec(kisi);
        // Rebuilt after this signal returns: the element that sent it is replaced.
        QMetaObject::invokeMethod(
            this, [this] { firma_->ayarla(durum_->filtre().kisi(), durum_->filtre().rol()); },
            Qt::QueuedConnection);
        filtreDegisti();
    });
    connect(firma_, &FirmaFiltresi::rolDegisti, this, [this](const std::optional<KisiRolu>& rol) {
        durum_->filtre().rolSec(rol);
        QMetaObject::invokeMethod(
            this, [this] { firma_->ayarla(durum_->filtre().kisi(), durum_->filtre().rol()); },
            Qt::QueuedConnection);
        filtreDegisti();
    });
    connect(excel_, &QPushButton::clicked, this, [this] {
        if (islevler_.exceleAktar)
            bekleyensizBaslat(islevler_.exceleAktar(this, veritabani_, durum_->filtre(), arama_->text()));
    });
    connect(tablo_, &GonderiTablosu::satirSecildi, this,
            [this](const Gonderi& g) { bekleyensizBaslat(detayiAc(g)); });
    connect(tablo_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &GonderiKayitlariEkrani::kaydirmaDenetle);
    connect(tablo_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &GonderiKayitlariEkrani::kaydirmaDenetle);

    connect(durum_, &GonderiKayitlariDurumu::sayfaDegisti, this, [this] {
        tablo_->gonderileriAyarla(durum_->satirlar());
        tablo_->scrollToTop();
    });
    connect(durum_, &GonderiKayitlariDurumu::satirlarEklendi, this,
            [this](int ilk, int adet) { tablo_->gonderileriEkle(durum_->satirlar().mid(ilk, adet)); });
    connect(durum_, &GonderiKayitlariDurumu::satirDegisti, this,
            [this](int sira) { tablo_->gonderiyiDegistir(durum_->satirlar().at(sira)); });
    connect(durum_, &GonderiKayitlariDurumu::durumDegisti, this, &GonderiKayitlariEkrani::durumuGoster);

    durumuGoster();
    bekleyensizBaslat(durum_->sayfaYukle());
}

QLineEdit* GonderiKayitlariEkrani::aramaKutusu() const
{
    return arama_;
}

QLabel* GonderiKayitlariEkrani::altBaslik() const
{
    return baslik_->altBaslikEtiketi();
}

bool GonderiKayitlariEkrani::bosDurumGorunuyor() const
{
    return yigin_->currentIndex() == 0;
}

void GonderiKayitlariEkrani::durumuGoster()
{
    const GonderiKayitlariDurumu& d = *durum_;
    altBaslik()->setText(d.yukleniyor()  ? QStringLiteral("Yükleniyor…")
                         : d.sayiliyor() ? QStringLiteral("Sayılıyor…")
                                         : QStringLiteral("%1 kayıt").arg(d.toplam()));
    kullanimdaAyarla(excel_, islevler_.exceleAktar && !d.yukleniyor() && !d.sayiliyor() && d.toplam() != 0);
    okunamayanNotunuAyarla(okunamayan_, d.yukleniyor() ? QList<OkunamayanSatir>{} : d.okunamayanlar());
    const bool bos = d.yukleniyor() || d.satirlar().isEmpty();
    if (bos)
        bosDurumuKur();
    yigin_->setCurrentIndex(bos ? 0 : 1);
    tablo_->devamGoster(!bos && d.dahaVar(), d.dahaYukleniyor());
}

void GonderiKayitlariEkrani::bosDurumuKur()
{
    // The empty-state element holds no state: it is made again for what it must show.
    QLayout* duzen = bosKart_->layout();
    while (QLayoutItem* oge = duzen->takeAt(0)) {
        delete oge->widget();
        delete oge;
    }
    const QString metin = durum_->hata().isEmpty() ? QStringLiteral("Kayıt bulunamadı") : durum_->hata();
    duzen->addWidget(new BosDurum(metin, QStringLiteral("receipt_long"), durum_->yukleniyor(), bosKart_));
}

void GonderiKayitlariEkrani::filtreDegisti()
{
    tablo_->scrollToTop();
    bekleyensizBaslat(durum_->sayfaYukle());
}

void GonderiKayitlariEkrani::kaydirmaDenetle()
{
    const QScrollBar* cubuk = tablo_->verticalScrollBar();
    if (cubuk->value() >= cubuk->maximum() - devamMesafesi)
        bekleyensizBaslat(durum_->devamYukle());
}

GonderiKayitlariEkrani::~GonderiKayitlariEkrani()
{
    // The table's scroll bar changes its range while QWidget deletes the table, when this page's
    // own part is already gone: its slot must not be called then.
    tablo_->verticalScrollBar()->disconnect(this);
}

QCoro::Task<> GonderiKayitlariEkrani::detayiAc(Gonderi gonderi)
{
    // One dialog at a time: a second tap while one is open does nothing.
    if (!islevler_.detayAc || detayAcik_)
        co_return;
    QPointer<GonderiKayitlariEkrani> self(this);
    detayAcik_ = true;
    std::optional<Gonderi> yeni;
    try {
        QCoro::Task<std::optional<Gonderi>> gorev = islevler_.detayAc(this, gonderi);
        yeni = co_await std::move(gorev);
    } catch (const std::exception& e) {
        gunlukHata(QStringLiteral("genel"), QStringLiteral("Gönderi ayrıntısı açılamadı"),
                   {.hata = QString::fromUtf8(e.what())});
        if (self)
            mesajGoster(this, QStringLiteral("Hata: ") + QString::fromUtf8(e.what()), mesajSuresiMs, true);
    }
    if (!self)
        co_return;
    detayAcik_ = false;
    if (yeni)
        durum_->gonderiyiDegistir(*yeni);
}

} // namespace nuvelo
