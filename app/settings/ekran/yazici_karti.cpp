// Printer cards, label size and offset sections of the settings page.
#include "settings/ekran/yazici_karti.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "labels/etiket_ayarlari.h"
#include "printkit/etiket_boyutu.h"
#include "settings/ekran/adimlayici.h"
#include "settings/ekran/ayar_ogeleri.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace nuvelo {

namespace {

QLabel* griNot(const QString& metin, QWidget* ust)
{
    auto* e = new QLabel(metin, ust);
    e->setWordWrap(true);
    e->setFont(tema::yazi(12.5));
    e->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(tema::soluk)));
    return e;
}

QFrame* ayirici(QWidget* ust)
{
    auto* c = new QFrame(ust);
    c->setFixedHeight(1);
    c->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(tema::css(tema::cizgi)));
    return c;
}

} // namespace

static const QString kutuStili = QStringLiteral(
    "QComboBox { background: white; border: 1px solid %1; border-radius: 8px; padding: 9px 12px; color: %2; }"
    "QComboBox:hover { background: %3; }"
    "QComboBox::drop-down { border: none; width: 32px; }"
    "QComboBox::down-arrow { image: url(:/simgeler/expand_more.svg); width: 20px; height: 20px; }");

QComboBox* acilirKutu(const QString& anahtar, QWidget* ust)
{
    // The program-wide control rule (core/ekran/denetim_kurallari.h) keeps the wheel from changing
    // it unless it has the focus.
    auto* k = new QComboBox(ust);
    k->setFocusPolicy(Qt::StrongFocus);
    k->setObjectName(anahtar);
    k->setCursor(Qt::PointingHandCursor);
    k->setFont(tema::yazi(13.5));
    k->setStyleSheet(
        kutuStili.arg(tema::css(tema::denetimCizgisi), tema::css(tema::murekkep), tema::css(tema::fareUstu)));
    k->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    k->setMinimumContentsLength(12);
    return k;
}

QToolButton* yazicilariYenileDugmesi(const QString& anahtar, QWidget* ust)
{
    auto* d = new QToolButton(ust);
    d->setObjectName(anahtar);
    d->setIcon(tema::simge(QStringLiteral("refresh"), tema::govde, 22));
    d->setIconSize(QSize(22, 22));
    d->setToolTip(QStringLiteral("Yazıcıları yenile"));
    d->setCursor(Qt::PointingHandCursor);
    d->setFixedSize(40, 40);
    d->setStyleSheet(
        QStringLiteral("QToolButton { background: transparent; border: none; border-radius: 20px; }"
                       "QToolButton:hover { background: %1; }")
            .arg(tema::css(tema::fareUstu)));
    return d;
}

QString etiketKartiAltBasligi(const Ayarlar& ayarlar)
{
    return mmMetni(ayarlar.etiketGenislikMm) + QStringLiteral("×") + mmMetni(ayarlar.etiketYukseklikMm) +
           QStringLiteral("mm · ") + QString::number(yaziciProfiliOku(ayarlar).dpi) +
           QStringLiteral("dpi · Termal");
}

YaziciKarti::YaziciKarti(const QString& anahtar, const QString& baslik,
                         std::function<void(const QString&)> yaziciSecildi, std::function<void()> testBas,
                         QWidget* ekIcerik, QWidget* ust)
    : QWidget(ust), yaziciSecildi_(std::move(yaziciSecildi))
{
    setObjectName(anahtar + QStringLiteral("-yazici-karti"));
    auto* icerik = new QWidget;
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    altBaslik_ = griNot({}, icerik);
    altBaslik_->setObjectName(anahtar + QStringLiteral("-alt-baslik"));
    duzen->addWidget(altBaslik_);
    duzen->addSpacing(16);
    duzen->addWidget(kucukNot(QStringLiteral("Cihaz"), icerik));
    yaziciKutusu_ = acilirKutu(anahtar + QStringLiteral("-yazici"), icerik);
    duzen->addWidget(yaziciKutusu_);
    ilerleme_ = new QProgressBar(icerik);
    ilerleme_->setObjectName(anahtar + QStringLiteral("-yazici-yukleniyor"));
    ilerleme_->setRange(0, 0);
    ilerleme_->setTextVisible(false);
    ilerleme_->setFixedHeight(4);
    duzen->addWidget(ilerleme_);
    if (ekIcerik) {
        duzen->addSpacing(20);
        duzen->addWidget(ekIcerik);
    }
    duzen->addSpacing(20);
    testDugmesi_ = dugme(QStringLiteral("Test Baskısı"), true, QStringLiteral("print"), icerik);
    testDugmesi_->setObjectName(anahtar + QStringLiteral("-test-baskisi"));
    duzen->addWidget(testDugmesi_);
    bekleme_ = new DugmeDonencesi(testDugmesi_);

    auto* kart = new BaslikliKart(baslik, icerik, QStringLiteral("print"), 20, this);
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(kart);
    // Beside the taller label card the receipt card keeps its own height at the top.
    dis->addStretch(1);

    connect(yaziciKutusu_, &QComboBox::activated, this, [this](int i) {
        const QString deger = yaziciKutusu_->itemData(i).toString();
        if (yaziciSecildi_)
            yaziciSecildi_(deger);
    });
    connect(testDugmesi_, &QPushButton::clicked, this, [testBas = std::move(testBas)] {
        if (testBas)
            testBas();
    });
}

void YaziciKarti::guncelle(const QString& altBaslik, const YaziciSecimi& secim, bool yukleniyor,
                           bool basiliyor)
{
    altBaslik_->setText(altBaslik);
    {
        const QSignalBlocker sessiz(yaziciKutusu_);
        // Refilled only when the list changed, so an open list is not pulled away by a save.
        if (secim.secenekler != gosterilen_) {
            yaziciKutusu_->clear();
            for (const YaziciSecenegi& s : secim.secenekler)
                yaziciKutusu_->addItem(s.yazi, s.deger);
            gosterilen_ = secim.secenekler;
        }
        yaziciKutusu_->setPlaceholderText(secim.ipucu);
        yaziciKutusu_->setCurrentIndex(secim.secili ? yaziciKutusu_->findData(*secim.secili) : -1);
    }
    kullanimdaAyarla(yaziciKutusu_, !yukleniyor, true);
    ilerleme_->setVisible(yukleniyor);
    kullanimdaAyarla(testDugmesi_, !basiliyor);
    bekleme_->calis(basiliyor);
}

bool YaziciKarti::testDonuyor() const
{
    return bekleme_->donuyor();
}

EtiketBoyutuBolumu::EtiketBoyutuBolumu(AyarlarEkraniDurumu& durum, QWidget* ust) : QWidget(ust), durum_(durum)
{
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(kucukNot(QStringLiteral("Hazır ayar"), this));
    hazirAyar_ = acilirKutu(QStringLiteral("hazir-ayar-"), this);
    for (const EtiketBoyutu& b : etiketBoyutlari())
        hazirAyar_->addItem(b.baslik, b.anahtar);
    hazirAyar_->addItem(QStringLiteral("Özel (elle girilir)"), ozelBoyutAnahtari);
    duzen->addWidget(hazirAyar_);
    duzen->addSpacing(16);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(16);
    genislik_ = new Adimlayici(
        QStringLiteral("etiket-genislik"),
        {QStringLiteral("Genişlik"), QStringLiteral("Azalt"), QStringLiteral("Artır")},
        [this](int yon) { durum_.genislikAdimla(yon * boyutAdimiMm); }, {}, this);
    yukseklik_ = new Adimlayici(
        QStringLiteral("etiket-yukseklik"),
        {QStringLiteral("Yükseklik"), QStringLiteral("Azalt"), QStringLiteral("Artır")},
        [this](int yon) { durum_.yukseklikAdimla(yon * boyutAdimiMm); }, {}, this);
    satir->addWidget(genislik_, 1);
    satir->addWidget(yukseklik_, 1);
    duzen->addLayout(satir);

    connect(hazirAyar_, &QComboBox::activated, this,
            [this](int i) { durum_.hazirAyarSec(hazirAyar_->itemData(i).toString()); });
}

void EtiketBoyutuBolumu::guncelle()
{
    const Ayarlar& a = durum_.ayarlar();
    const std::optional<EtiketBoyutu> secim = hazirAyarSecimi(a);
    const QString anahtar = secim ? secim->anahtar : ozelBoyutAnahtari;
    {
        const QSignalBlocker sessiz(hazirAyar_);
        hazirAyar_->setCurrentIndex(hazirAyar_->findData(anahtar));
    }
    hazirAyar_->setObjectName(QStringLiteral("hazir-ayar-") + anahtar);
    genislik_->degerAyarla(a.etiketGenislikMm);
    yukseklik_->degerAyarla(a.etiketYukseklikMm);
}

KaymaBolumu::KaymaBolumu(AyarlarEkraniDurumu& durum, QWidget* ust) : QWidget(ust), durum_(durum)
{
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(ayirici(this));
    duzen->addSpacing(16);

    surucuAnahtari_ = new AnahtarSatiri(
        QStringLiteral("surucu-ayari"), QStringLiteral("Yazıcının kendi kâğıt ve konum ayarlarını kullan"),
        QStringLiteral(
            "Kapalıyken uygulama kâğıt boyutunu sürücüye zorla verir; bu, sürücüdeki hizalama/ofset "
            "ayarlarını sıfırlayabilir. Kayma varsa önce bunu açıp Hizalama Testi basın."),
        durum_.ayarlar().etiketSurucuAyari,
        [this](bool acik) { durum_.kaydet(durum_.ayarlar().kopyala({.etiketSurucuAyari = acik})); }, this);
    duzen->addWidget(surucuAnahtari_);
    duzen->addSpacing(16);

    duzen->addWidget(kucukNot(QStringLiteral("Baskı kayması düzeltmesi (mm)"), this));
    duzen->addWidget(
        griNot(QStringLiteral("1) Hizalama Testi bas. 2) Cetvelde kâğıdın sol ve sağ kenarına denk gelen "
                              "değerleri gir, Uygula'ya bas. Kayma otomatik hesaplanır."),
               this));
    duzen->addSpacing(12);
    if (durum_.islemler().hizalamaSayfasiBas) {
        hizalama_ = dugme(QStringLiteral("Hizalama Testi Bas"), true, QStringLiteral("straighten"), this);
        hizalama_->setObjectName(QStringLiteral("hizalama-testi"));
        hizalamaBekleme_ = new DugmeDonencesi(hizalama_);
        connect(hizalama_, &QPushButton::clicked, this,
                [this] { bekleyensizBaslat(durum_.hizalamaTestiBas()); });
        duzen->addWidget(hizalama_, 0, Qt::AlignLeft);
        duzen->addSpacing(12);
    }

    surucuKutusu_ = new QLabel(this);
    surucuKutusu_->setObjectName(QStringLiteral("surucu-sayfa-kutusu"));
    surucuKutusu_->setWordWrap(true);
    surucuKutusu_->setFont(tema::yazi(12.5));
    surucuKutusu_->setContentsMargins(12, 10, 12, 10);
    duzen->addWidget(surucuKutusu_);
    duzen->addSpacing(12);

    // Digits with one decimal comma or point, as read off the ruler.
    auto* okuma = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]{0,3}([.,][0-9]{0,2})?")), this);
    auto* cetvel = new QHBoxLayout;
    cetvel->setSpacing(8);
    solKenar_ = new QLineEdit(this);
    solKenar_->setObjectName(QStringLiteral("sol-kenar"));
    sagKenar_ = new QLineEdit(this);
    sagKenar_->setObjectName(QStringLiteral("sag-kenar"));
    for (QLineEdit* alan : {solKenar_, sagKenar_}) {
        alan->setValidator(okuma);
        alan->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        alan->setMinimumWidth(90);
    }
    solKenar_->setPlaceholderText(QStringLiteral("Sol kenar (mm)"));
    sagKenar_->setPlaceholderText(QStringLiteral("Sağ kenar (mm)"));
    solKenar_->setText(durum_.solKenar);
    sagKenar_->setText(durum_.sagKenar);
    uygula_ = dugme(QStringLiteral("Uygula"), false, {}, this);
    uygula_->setObjectName(QStringLiteral("cetvel-uygula"));
    cetvel->addWidget(solKenar_, 1);
    cetvel->addWidget(sagKenar_, 1);
    cetvel->addWidget(uygula_);
    duzen->addLayout(cetvel);
    duzen->addSpacing(16);
    connect(solKenar_, &QLineEdit::textChanged, this, [this](const QString& t) { durum_.solKenar = t; });
    connect(sagKenar_, &QLineEdit::textChanged, this, [this](const QString& t) { durum_.sagKenar = t; });
    connect(uygula_, &QPushButton::clicked, this, [this] { durum_.cetveldenKaymaUygula(); });

    solSag_ = new Adimlayici(
        QStringLiteral("sol-ofset"),
        {QStringLiteral("Sol / sağ"), QStringLiteral("Sola kaydır"), QStringLiteral("Sağa kaydır"), true,
         false},
        [this](int yon) {
            durum_.solKaymaAyarla(kaymaAdimla(durum_.profil().solOfsetMm, yon * kaymaAdimiMm));
        },
        [this] { durum_.solKaymaAyarla(0); }, this);
    yukariAsagi_ = new Adimlayici(
        QStringLiteral("ust-ofset"),
        {QStringLiteral("Yukarı / aşağı"), QStringLiteral("Yukarı kaydır"), QStringLiteral("Aşağı kaydır"),
         true, false},
        [this](int yon) {
            durum_.ustKaymaAyarla(kaymaAdimla(durum_.profil().ustOfsetMm, yon * kaymaAdimiMm));
        },
        [this] { durum_.ustKaymaAyarla(0); }, this);
    duzen->addWidget(solSag_);
    duzen->addSpacing(8);
    duzen->addWidget(yukariAsagi_);
}

void KaymaBolumu::guncelle()
{
    const YaziciProfili profil = durum_.profil();
    const bool surucu = profil.dil == YaziciDili::surucu;
    kullanimdaAyarla(surucuAnahtari_, surucu, true);
    surucuAnahtari_->acikAyarla(durum_.ayarlar().etiketSurucuAyari);
    if (hizalama_) {
        const bool basiliyor = durum_.basiliyor(BasilanIs::hizalama);
        kullanimdaAyarla(hizalama_, !basiliyor);
        hizalamaBekleme_->calis(basiliyor);
    }
    if (const std::optional<SurucuSayfaKutusu> kutu = durum_.surucuKutusu()) {
        surucuKutusu_->setText(kutu->metin);
        const QColor zemin = kutu->farkli ? QColor(0xFF, 0xF3, 0xE0) : QColor(0xE8, 0xF5, 0xE9);
        const QColor yazi = kutu->farkli ? QColor(0x8A, 0x4B, 0x00) : QColor(0x1B, 0x5E, 0x20);
        surucuKutusu_->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; }")
                .arg(tema::css(zemin), tema::css(yazi)));
        surucuKutusu_->setProperty("farkli", kutu->farkli);
        surucuKutusu_->show();
    } else {
        surucuKutusu_->hide();
    }
    solSag_->degerAyarla(profil.solOfsetMm);
    yukariAsagi_->degerAyarla(profil.ustOfsetMm);
}

} // namespace nuvelo
