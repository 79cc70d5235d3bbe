// The first-run wizard's frame, its welcome and office steps, and finishing.
#include "settings/ekran/kurulum_sihirbazi_ekrani.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/marka.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "settings/ekran/ayar_ogeleri.h"
#include "settings/ekran/buro_bilgileri_karti.h"
#include "settings/ekran/sihirbaz_ogeleri.h"
#include "settings/ekran/sihirbaz_yazici_adimlari.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

QLabel* yazi(const QString& metin, double boyut, int agirlik, const QColor& renk, QWidget* ust)
{
    auto* e = new QLabel(metin, ust);
    e->setWordWrap(true);
    e->setFont(tema::yazi(boyut, agirlik));
    e->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(renk)));
    return e;
}

// The light grey page behind the column.
class SihirbazZemini : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), tema::sayfa); }
};

} // namespace

KurulumSihirbaziEkrani::KurulumSihirbaziEkrani(int anahtar, KurulumSihirbaziDurumu::Girdiler girdiler,
                                               BaskiServisi& baskiServisi, QWidget* ust)
    : QWidget(ust), anahtar_(anahtar)
{
    setObjectName(QStringLiteral("kurulumSihirbazi"));
    const Ayarlar ilkAyarlar = girdiler.ayarlar;
    const QString sube = girdiler.sube;
    durum_ = new KurulumSihirbaziDurumu(std::move(girdiler), this);

    gorunum_ = new QStackedLayout(this);
    gorunum_->setContentsMargins(0, 0, 0, 0);

    auto* kaydirma = new QScrollArea;
    kaydirma->setObjectName(QStringLiteral("sihirbazKaydirma"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto* zemin = new SihirbazZemini;
    auto* satir = new QHBoxLayout(zemin);
    satir->setContentsMargins(24, 28, 24, 28);
    auto* sutun = new QWidget(zemin);
    sutun->setMaximumWidth(sutunGenisligi);
    auto* d = new QVBoxLayout(sutun);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    satir->addStretch(1);
    satir->addWidget(sutun, 10000);
    satir->addStretch(1);
    kaydirma->setWidget(zemin);
    adimlarSayfasi_ = kaydirma;

    d->addWidget(baslikSatiri());
    d->addSpacing(24);
    gosterge_ = yazi({}, 13, 800, tema::birincil, sutun);
    gosterge_->setObjectName(QStringLiteral("sihirbaz-adim"));
    d->addWidget(gosterge_);
    d->addSpacing(8);
    ilerleme_ = new QProgressBar(sutun);
    ilerleme_->setObjectName(QStringLiteral("sihirbaz-ilerleme"));
    ilerleme_->setRange(0, kurulumAdimSayisi);
    ilerleme_->setTextVisible(false);
    ilerleme_->setFixedHeight(6);
    d->addWidget(ilerleme_);
    d->addSpacing(24);
    baslik_ = yazi({}, 22, 800, tema::murekkep, sutun);
    baslik_->setObjectName(QStringLiteral("sihirbaz-baslik"));
    d->addWidget(baslik_);
    d->addSpacing(6);
    aciklama_ = yazi({}, 13.5, 400, tema::soluk, sutun);
    aciklama_->setObjectName(QStringLiteral("sihirbaz-aciklama"));
    d->addWidget(aciklama_);
    d->addSpacing(20);

    // One page per step in a column where only the current one is shown, so the column is as
    // tall as that step and not as the tallest.
    auto* adimAlani = new QWidget(sutun);
    auto* adimDuzeni = new QVBoxLayout(adimAlani);
    adimDuzeni->setContentsMargins(0, 0, 0, 0);
    adimSayfalari_.push_back(hosGeldinKarti());
    // Saves of the office card land on the wizard's newest working copy.
    buro_ = new BuroBilgileriKarti(
        ilkAyarlar, sube, baskiServisi,
        [durum = QPointer<KurulumSihirbaziDurumu>(durum_)](
            std::function<Ayarlar(Ayarlar)> degistir) -> QCoro::Task<> {
            if (!durum)
                co_return;
            auto kayit = durum->ayarDegistir(std::move(degistir));
            co_await std::move(kayit);
        },
        false);
    adimSayfalari_.push_back(buro_);
    etiket_ = new EtiketAdimi(*durum_);
    adimSayfalari_.push_back(etiket_);
    fis_ = new FisAdimi(*durum_);
    adimSayfalari_.push_back(fis_);
    deneme_ = new DenemeAdimi(*durum_);
    adimSayfalari_.push_back(deneme_);
    for (QWidget* sayfa : adimSayfalari_) {
        adimDuzeni->addWidget(sayfa);
        sayfa->hide();
    }
    d->addWidget(adimAlani);
    d->addSpacing(16);

    hata_ = yazi({}, 13, 600, tema::hata, sutun);
    hata_->setObjectName(QStringLiteral("sihirbaz-bitirme-hatasi"));
    hata_->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: #FDECEA; border-radius: 10px; padding: 12px 14px; }")
            .arg(tema::css(tema::hata)));
    d->addWidget(hata_);
    d->addSpacing(12);
    d->addWidget(dugmeSatiri());
    d->addStretch(1);

    bitirmeSayfasi_ = new SihirbazZemini;
    bitirmeSayfasi_->setObjectName(QStringLiteral("sihirbaz-bitiriliyor"));
    auto* bd = new QVBoxLayout(bitirmeSayfasi_);
    bd->addStretch(1);
    bd->addWidget(new Donen(bitirmeSayfasi_, 40, 22, 3.5), 0, Qt::AlignCenter);
    bd->addStretch(1);

    gorunum_->addWidget(adimlarSayfasi_);
    gorunum_->addWidget(bitirmeSayfasi_);

    connect(durum_, &KurulumSihirbaziDurumu::degisti, this, &KurulumSihirbaziEkrani::guncelle);
    guncelle();
    durum_->baslat();
}

KurulumSihirbaziEkrani::~KurulumSihirbaziEkrani()
{
    // The state is deleted before the card: a save still waiting must reach it first.
    if (buro_)
        buro_->bekleyenKaydiGonder();
}

QWidget* KurulumSihirbaziEkrani::baslikSatiri()
{
    auto* w = new QWidget;
    auto* satir = new QHBoxLayout(w);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(12);
    satir->addWidget(markaLogosu(40, w));
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    auto* baslik = yazi(QStringLiteral("Nuvelo kurulumu"), 17, 800, tema::murekkep, w);
    baslik->setWordWrap(false);
    metinler->addWidget(baslik);
    auto* alt = yazi(QStringLiteral("İlk açılış sihirbazı · Derava"), 12.5, 500, tema::soluk, w);
    alt->setWordWrap(false);
    metinler->addWidget(alt);
    satir->addLayout(metinler);
    satir->addStretch(1);
    sonraTamamla_ =
        metinDugmesi(QStringLiteral("Kurulumu sonra tamamla"), QStringLiteral("kurulumu-sonra-tamamla"), w);
    satir->addWidget(sonraTamamla_);
    connect(sonraTamamla_, &QPushButton::clicked, this, [this] {
        bekleyenleriGonder();
        bekleyensizBaslat(durum_->bitir());
    });
    return w;
}

QWidget* KurulumSihirbaziEkrani::hosGeldinKarti()
{
    auto* icerik = new QWidget;
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(14);

    auto* subeSatiri = new QHBoxLayout;
    subeSatiri->setSpacing(14);
    auto* karo = new QLabel(icerik);
    karo->setFixedSize(52, 52);
    karo->setAlignment(Qt::AlignCenter);
    karo->setPixmap(tema::simgeResmi(QStringLiteral("storefront"), tema::birincil, 26, devicePixelRatioF()));
    karo->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 12px;").arg(tema::css(tema::acikBirincil)));
    subeSatiri->addWidget(karo);
    auto* subeMetni = new QVBoxLayout;
    subeMetni->setSpacing(2);
    subeMetni->addWidget(yazi(QStringLiteral("Şube"), 12, 700, tema::soluk, icerik));
    const QString sube = durum_->sube().trimmed();
    subeAdi_ = yazi(sube.isEmpty() ? QStringLiteral("—") : sube, 20, 800, tema::murekkep, icerik);
    subeAdi_->setObjectName(QStringLiteral("sihirbaz-sube"));
    subeMetni->addWidget(subeAdi_);
    subeSatiri->addLayout(subeMetni, 1);
    d->addLayout(subeSatiri);

    d->addWidget(
        yazi(QStringLiteral("Sırayla büro bilgilerini, etiket ve fiş yazıcısını ayarlayıp bir deneme baskısı "
                            "alacağız."),
             14, 500, tema::govde, icerik));
    d->addWidget(
        griNot(QStringLiteral("İstediğiniz adımı \"Sonra yap\" ile geçebilirsiniz; program yine de çalışır. "
                              "Sihirbazı daha sonra Ayarlar ekranındaki \"Kurulum Sihirbazı\" düğmesiyle "
                              "yeniden açabilirsiniz."),
               QStringLiteral("sihirbaz-hos-geldin-notu"), icerik));
    if (durum_->geriYukleVar()) {
        geriYukle_ = dugme(QStringLiteral("Önceki bilgisayarımdaki verileri getir"), true,
                           QStringLiteral("cloud_download"), icerik);
        geriYukle_->setObjectName(QStringLiteral("sihirbaz-geri-yukle"));
        connect(geriYukle_, &QPushButton::clicked, this, [this] { durum_->geriYuklemeAc(); });
        d->addWidget(geriYukle_, 0, Qt::AlignLeft);
    }
    icerik->setObjectName(QStringLiteral("sihirbaz-hos-geldin"));
    return new BaslikliKart({}, icerik);
}

QWidget* KurulumSihirbaziEkrani::dugmeSatiri()
{
    auto* w = new QWidget;
    auto* satir = new QHBoxLayout(w);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(8);
    geri_ = dugme(QStringLiteral("Geri"), true, QStringLiteral("arrow_back"), w);
    geri_->setObjectName(QStringLiteral("sihirbaz-geri"));
    satir->addWidget(geri_);
    satir->addStretch(1);
    sonraYap_ = metinDugmesi(QStringLiteral("Sonra yap"), QStringLiteral("sihirbaz-sonra-yap"), w);
    satir->addWidget(sonraYap_);
    devam_ = dugme(QStringLiteral("Devam"), false, {}, w);
    devam_->setObjectName(QStringLiteral("sihirbaz-devam"));
    devam_->setMinimumWidth(110);
    satir->addWidget(devam_);
    connect(geri_, &QPushButton::clicked, this, [this] { durum_->geri(); });
    // Skipping a step and going on are the same action; neither checks anything.
    for (QPushButton* ileri : {sonraYap_, devam_})
        connect(ileri, &QPushButton::clicked, this, [this] {
            bekleyenleriGonder();
            durum_->ileri();
        });
    return w;
}

void KurulumSihirbaziEkrani::bekleyenleriGonder()
{
    if (buro_)
        buro_->bekleyenKaydiGonder();
}

bool KurulumSihirbaziEkrani::bitirmeGorunumunde() const
{
    return gorunum_->currentWidget() == bitirmeSayfasi_;
}

void KurulumSihirbaziEkrani::guncelle()
{
    if (durum_->bitiriliyor()) {
        if (!bitirmeGorunumunde()) {
            gorunum_->setCurrentWidget(bitirmeSayfasi_);
            // Drawn now: finishing waits for this frame before it writes.
            repaint();
        }
        return;
    }
    gorunum_->setCurrentWidget(adimlarSayfasi_);

    const KurulumAdimi adim = durum_->adim();
    const KurulumAdimBilgisi bilgi = kurulumAdimBilgisi(adim);
    gosterge_->setText(adimGostergesiMetni(adim));
    ilerleme_->setValue(bilgi.numara);
    ilerleme_->setAccessibleName(adimIlerlemesiErisimAdi(adim));
    baslik_->setText(bilgi.baslik);
    aciklama_->setText(bilgi.aciklama);
    for (std::size_t i = 0; i < adimSayfalari_.size(); ++i)
        kullanimdaAyarla(adimSayfalari_[i], i == static_cast<std::size_t>(adim), true);
    etiket_->guncelle();
    fis_->guncelle();
    deneme_->guncelle();

    const std::optional<QString>& hata =
        durum_->bitirmeHatasi() ? durum_->bitirmeHatasi() : durum_->kayitHatasi();
    hata_->setVisible(hata.has_value());
    hata_->setText(hata.value_or(QString()));
    // "Geri" goes on the first step, with the focus its click gave it.
    kullanimdaAyarla(geri_, adim != KurulumAdimi::hosGeldin, true);
    devam_->setText(adim == KurulumAdimi::deneme ? QStringLiteral("Bitir") : QStringLiteral("Devam"));
}

} // namespace nuvelo
