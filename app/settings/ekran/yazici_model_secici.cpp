#include "settings/ekran/yazici_model_secici.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "core/gunluk_servisi.h"
#include "labels/etiket_ayarlari.h"
#include "labels/printer/yazici_modeli.h"
#include "print/ham_baski_gonderici.h"
#include "print/yazici_tahmini_al.h"
#include "settings/ekran/ayar_ogeleri.h"
#include "settings/ekran/koyuluk_secici.h"
#include "settings/ekran/tani_karti.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include <exception>

namespace nuvelo {

namespace {

constexpr int aciklamaGenisligi = 520;

// The hint of an empty choice in the faint colour, as in text fields. Called again after a change
// made with signals blocked.
void ipucuRenginiGuncelle(QComboBox* k)
{
    const bool bos = k->currentIndex() < 0;
    if (k->property("ipucuGorunur").toBool() == bos && k->property("ipucuGorunur").isValid())
        return;
    k->setProperty("ipucuGorunur", bos);
    k->style()->unpolish(k);
    k->style()->polish(k);
}

QComboBox* acilirListe(QWidget* ust)
{
    auto* k = new QComboBox(ust);
    k->setCursor(Qt::PointingHandCursor);
    k->setFont(tema::yazi(13.5));
    // Long item texts are cut with an ellipsis instead of widening the card.
    k->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    k->setMinimumContentsLength(18);
    k->setMaximumWidth(aciklamaGenisligi);
    k->setMinimumHeight(42);
    // The field look of the program's text fields, with the icon set's chevron.
    k->setStyleSheet(
        QStringLiteral("QComboBox { background: %1; border: 1px solid %2; border-radius: 8px;"
                       " padding: 0 12px; color: %3; }"
                       "QComboBox[ipucuGorunur=\"true\"] { color: %8; }"
                       "QComboBox:hover { background: %4; }"
                       "QComboBox:focus { border: 1.6px solid %5; }"
                       "QComboBox::drop-down { border: none; width: 32px; }"
                       "QComboBox::down-arrow { image: url(:/simgeler/expand_more.svg); width: 20px;"
                       " height: 20px; }"
                       "QComboBox QAbstractItemView { background: %1; selection-background-color: %6;"
                       " selection-color: %7; }")
            .arg(tema::css(tema::yuzey), tema::css(tema::denetimCizgisi), tema::css(tema::murekkep),
                 tema::css(tema::fareUstu), tema::css(tema::birincil), tema::css(tema::acikBirincil),
                 tema::css(tema::ikincil), tema::css(tema::ipucu)));
    QObject::connect(k, &QComboBox::currentIndexChanged, k, [k] { ipucuRenginiGuncelle(k); });
    ipucuRenginiGuncelle(k);
    return k;
}

// Shows the item carrying `veri` without reporting it as a choice.
void sessizceGoster(QComboBox* k, const QString& veri)
{
    {
        const QSignalBlocker sessiz(k);
        k->setCurrentIndex(k->findData(veri));
    }
    ipucuRenginiGuncelle(k);
}

QCoro::Task<YaziciTahmini> biriktiriciyleTani(QString yaziciAdi)
{
    // The sender lives in this frame for as long as the look-up runs.
    const HamBaskiGonderici gonderici;
    QCoro::Task<YaziciTahmini> tanima = yaziciTahminiAl(std::move(yaziciAdi), gonderici);
    co_return co_await tanima;
}

// The owner's save runs on its own; a failure of it would otherwise end unseen inside the
// dropped task, with the clerk believing the change was kept.
QCoro::Task<> kaydiIzle(QCoro::Task<> kayit, QPointer<QWidget> ekran)
{
    QString hata;
    try {
        co_await kayit;
        co_return;
    } catch (const std::exception& h) {
        hata = QString::fromUtf8(h.what());
    } catch (...) {
        hata = QStringLiteral("bilinmeyen hata");
    }
    gunlukUyari(QStringLiteral("genel"), QStringLiteral("Yazıcı ayarı kaydedilemedi"), {.hata = hata});
    if (ekran)
        mesajGoster(ekran, QStringLiteral("Kaydedilemedi: ") + hata, mesajSuresiMs, true);
}

} // namespace

YaziciModelSecici::YaziciModelSecici(Ayarlar ayarlar, AyarKaydetici kaydet, TaniBasici taniBas,
                                     YaziciTanici tanici, QWidget* ust)
    : QWidget(ust), ayarlar_(std::move(ayarlar)), kaydet_(std::move(kaydet)),
      tanici_(tanici ? std::move(tanici) : YaziciTanici(biriktiriciyleTani))
{
    setObjectName(QStringLiteral("yaziciModelSecici"));
    taniKarti_ = new TaniKarti(ayarlar_, std::move(taniBas), this);
    kur();
    guncelle();
    bekleyensizBaslat(tahminYenile());
}

YaziciModelSecici::~YaziciModelSecici() = default;

YaziciProfili YaziciModelSecici::profil() const
{
    return yaziciProfiliOku(ayarlar_);
}

void YaziciModelSecici::kur()
{
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    sutun->addSpacing(14);
    sutun->addWidget(kucukNot(QStringLiteral("Hazır yazıcı modeli (isteğe bağlı)"), this));
    modelKutusu_ = acilirListe(this);
    modelKutusu_->setPlaceholderText(QStringLiteral("Model seçip ayarlarını uygula"));
    for (const YaziciModeli& m : yaziciModelleri())
        modelKutusu_->addItem(m.ad + QStringLiteral(" (doğrulanmadı)"), m.anahtar);
    modelKutusu_->setCurrentIndex(-1);
    connect(modelKutusu_, &QComboBox::activated, this, [this](int sira) { modelSecildi(sira); });
    sutun->addWidget(modelKutusu_);

    sutun->addSpacing(14);
    sutun->addWidget(kucukNot(QStringLiteral("Yazıcı dili"), this));
    dilKutusu_ = acilirListe(this);
    connect(dilKutusu_, &QComboBox::activated, this, [this](int sira) { dilSecildi(sira); });
    sutun->addWidget(dilKutusu_);

    // The suggestion box: 10 above it, a pale green frame with the recognition's message.
    auto* oneriAlani = new QWidget(this);
    oneriAlani->setObjectName(QStringLiteral("profil-oneri-alani"));
    auto* alan = new QVBoxLayout(oneriAlani);
    alan->setContentsMargins(0, 10, 0, 0);
    oneriKutusu_ = new QFrame(oneriAlani);
    oneriKutusu_->setObjectName(QStringLiteral("profil-oneri"));
    oneriKutusu_->setMaximumWidth(aciklamaGenisligi);
    oneriKutusu_->setStyleSheet(QStringLiteral("QFrame#profil-oneri { background: %1; border-radius: 8px; }"
                                               "QLabel { color: %2; background: transparent; }")
                                    .arg(tema::css(tema::acikBirincil), tema::css(tema::ikincil)));
    auto* kutu = new QVBoxLayout(oneriKutusu_);
    kutu->setContentsMargins(10, 10, 10, 10);
    kutu->setSpacing(8);
    oneriMetni_ = new QLabel(oneriKutusu_);
    oneriMetni_->setObjectName(QStringLiteral("profil-oneri-metni"));
    oneriMetni_->setWordWrap(true);
    oneriMetni_->setFont(tema::yazi(12.5));
    auto* uygula = dugme(QStringLiteral("Önerilen dili kullan"), false, {}, oneriKutusu_);
    uygula->setObjectName(QStringLiteral("oneri-uygula"));
    connect(uygula, &QPushButton::clicked, this, [this] { dilUygula(onerilenYaziciDili(tahmin_)); });
    kutu->addWidget(oneriMetni_);
    kutu->addWidget(uygula, 0, Qt::AlignLeft);
    darOgeEkle(alan, oneriKutusu_);
    sutun->addWidget(oneriAlani);

    surucuNotu_ =
        griNot(QStringLiteral("Etiket PDF olarak Windows yazıcı sürücüsüyle basılır. Çözünürlük ve koyuluk "
                              "sürücü ayarlarından gelir."),
               QStringLiteral("profil-surucu-notu"), this);
    surucuNotu_->setContentsMargins(0, 10, 0, 0);
    surucuNotu_->setMaximumWidth(aciklamaGenisligi);
    darOgeEkle(sutun, surucuNotu_);

    dogrudanBolumu_ = new QWidget(this);
    dogrudanBolumu_->setObjectName(QStringLiteral("profil-dogrudan"));
    auto* dogrudan = new QVBoxLayout(dogrudanBolumu_);
    dogrudan->setContentsMargins(0, 14, 0, 0);
    dogrudan->setSpacing(0);
    dogrudan->addWidget(kucukNot(QStringLiteral("Çözünürlük"), dogrudanBolumu_));
    dpiSecimi_ = new SecimDizisi(
        QStringLiteral("etiket-dpi"),
        {{QStringLiteral("203"), QStringLiteral("203 dpi")},
         {QStringLiteral("300"), QStringLiteral("300 dpi")}},
        [this](const QString& dpi) { profilKaydet(profil().kopyala({.dpi = dpi.toInt()})); },
        dogrudanBolumu_);
    dogrudan->addWidget(dpiSecimi_);
    dogrudan->addSpacing(12);
    koyuluk_ = new KoyulukSecici(
        profil().koyuluk, [this](int koyuluk) { profilKaydet(profil().kopyala({.koyuluk = koyuluk})); },
        false, dogrudanBolumu_);
    koyuluk_->setMaximumWidth(aciklamaGenisligi);
    darOgeEkle(dogrudan, koyuluk_);
    sutun->addWidget(dogrudanBolumu_);

    taniKarti_->setMaximumWidth(aciklamaGenisligi);
    darOgeEkle(sutun, taniKarti_);

    gelismis_ = new AcilirBolum(QStringLiteral("profil-gelismis"), QStringLiteral("Gelişmiş"),
                                gelismisIcerigi(), this);
    gelismis_->setContentsMargins(0, 10, 0, 0);
    sutun->addWidget(gelismis_);
}

QWidget* YaziciModelSecici::gelismisIcerigi()
{
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("profil-gelismis-icerik"));
    icerik->setMaximumWidth(aciklamaGenisligi);
    auto* sutun = new QVBoxLayout(icerik);
    sutun->setContentsMargins(0, 0, 0, 8);
    sutun->setSpacing(0);

    dogrudanGelismis_ = new QWidget(icerik);
    auto* dogrudan = new QVBoxLayout(dogrudanGelismis_);
    dogrudan->setContentsMargins(0, 0, 0, 0);
    dogrudan->setSpacing(0);
    dogrudan->addWidget(kucukNot(QStringLiteral("Kâğıt türü"), dogrudanGelismis_));
    kagitKutusu_ = acilirListe(dogrudanGelismis_);
    kagitKutusu_->setObjectName(QStringLiteral("profil-kagit"));
    for (const auto& k : DegerKumesi<KagitTuru>::degerler)
        kagitKutusu_->addItem(degerBasligi(k.deger), depoAnahtari(k.deger));
    connect(kagitKutusu_, &QComboBox::activated, this, [this](int sira) {
        const auto kagit = anahtardanCoz<KagitTuru>(kagitKutusu_->itemData(sira).toString());
        if (kagit)
            profilKaydet(profil().kopyala({.kagit = *kagit}));
        guncelle();
    });
    dogrudan->addWidget(kagitKutusu_);
    dogrudan->addSpacing(12);
    dogrudan->addWidget(kucukNot(QStringLiteral("Baskı hızı"), dogrudanGelismis_));
    QList<SecimDizisi::Secenek> hizlar;
    for (const auto& h : DegerKumesi<YaziciHizi>::degerler)
        hizlar.append({depoAnahtari(h.deger), degerBasligi(h.deger)});
    hizSecimi_ = new SecimDizisi(
        QStringLiteral("profil-hiz"), hizlar,
        [this](const QString& anahtar) {
            if (const auto hiz = anahtardanCoz<YaziciHizi>(anahtar))
                profilKaydet(profil().kopyala({.hiz = *hiz}));
        },
        dogrudanGelismis_);
    dogrudan->addWidget(hizSecimi_);
    dogrudan->addSpacing(8);
    komutlaBas_ = new AnahtarSatiri(
        QStringLiteral("profil-komutla-bas"),
        QStringLiteral("Barkodu yazıcının kendi komutuyla bas (önerilen)"),
        QStringLiteral("Barkod ve çizgiler yazıcıya komut olarak gider; daha keskin ve okunaklı olur. Barkod "
                       "okunmuyorsa ya da baskı bozuksa kapatın: etiket eski yöntemle, tamamen resim olarak "
                       "gönderilir."),
        true, [this](bool acik) { profilKaydet(profil().kopyala({.komutlaBas = acik})); }, dogrudanGelismis_);
    dogrudan->addWidget(komutlaBas_);
    sutun->addWidget(dogrudanGelismis_);

    netResim_ = new AnahtarSatiri(
        QStringLiteral("profil-net-resim"), QStringLiteral("Sürücüde net resim"),
        QStringLiteral(
            "Etiket yazıcının çözünürlüğünde keskin resim olarak gönderilir; yazılar ve barkod daha net "
            "çıkar."),
        true, [this](bool acik) { profilKaydet(profil().kopyala({.surucudeNetResim = acik})); }, icerik);
    sutun->addWidget(netResim_);
    return icerik;
}

void YaziciModelSecici::ayarlariGoster(const Ayarlar& ayarlar)
{
    const bool yaziciDegisti = ayarlar.etiketYazici != ayarlar_.etiketYazici;
    ayarlar_ = ayarlar;
    guncelle();
    if (yaziciDegisti)
        bekleyensizBaslat(tahminYenile());
}

void YaziciModelSecici::profilKaydet(const YaziciProfili& yeni)
{
    kaydiBaslat(yaziciProfiliIle(ayarlar_, yeni));
}

void YaziciModelSecici::kaydiBaslat(Ayarlar yeni)
{
    // Not awaited: the owner answers with ayarlariGoster.
    if (kaydet_)
        bekleyensizBaslat(kaydiIzle(kaydet_(std::move(yeni)), this));
}

void YaziciModelSecici::modelSecildi(int sira)
{
    const auto model = yaziciModeliBul(modelKutusu_->itemData(sira).toString());
    if (model)
        kaydiBaslat(yaziciModeliUygula(*model, ayarlar_));
}

void YaziciModelSecici::dilSecildi(int sira)
{
    const QString secim = sira < 0 ? QString() : dilKutusu_->itemData(sira).toString();
    const auto dil = dilSecimiCoz(secim, onerilenYaziciDili(tahmin_));
    // The list shows the stored language until the owner hands the saved one back.
    sessizceGoster(dilKutusu_, depoAnahtari(profil().dil));
    dilUygula(dil);
}

void YaziciModelSecici::dilUygula(std::optional<YaziciDili> dil)
{
    if (dil)
        profilKaydet(profil().kopyala({.dil = *dil}));
}

void YaziciModelSecici::dilListesiniKur(const YaziciProfili& p, std::optional<YaziciDili> oneri)
{
    {
        const QSignalBlocker sessiz(dilKutusu_);
        dilKutusu_->clear();
        if (oneri)
            dilKutusu_->addItem(oneriSecenegiMetni(*oneri), oneriSecimi);
        for (const auto& d : DegerKumesi<YaziciDili>::degerler)
            dilKutusu_->addItem(degerBasligi(d.deger), depoAnahtari(d.deger));
    }
    sessizceGoster(dilKutusu_, depoAnahtari(p.dil));
    dilKutusu_->setObjectName(dilSeciciAnahtari(p, oneri));
}

void YaziciModelSecici::guncelle()
{
    const YaziciProfili p = profil();
    const bool surucu = p.dil == YaziciDili::surucu;
    const auto oneri = onerilenYaziciDili(tahmin_);

    if (modelListesiProfili_ != p) {
        // `activated` reports only the clerk's choices, so this reset reports nothing.
        modelKutusu_->setCurrentIndex(-1);
        modelKutusu_->setObjectName(modelSeciciAnahtari(p));
        modelListesiProfili_ = p;
    }
    if (dilKutusu_->objectName() != dilSeciciAnahtari(p, oneri))
        dilListesiniKur(p, oneri);

    const bool oneriVar = tahmin_ && oneri != p.dil;
    kullanimdaAyarla(oneriKutusu_->parentWidget(), oneriVar, true);
    oneriMetni_->setText(tahmin_ ? QStringLiteral("Öneri: ") + tahmin_->mesaj : QString());

    surucuNotu_->setVisible(surucu);
    kullanimdaAyarla(dogrudanBolumu_, !surucu, true);
    dpiSecimi_->seciliAyarla(QString::number(p.dpi));
    koyuluk_->koyulukAyarla(p.koyuluk);
    taniKarti_->ayarlariGoster(ayarlar_);

    kullanimdaAyarla(dogrudanGelismis_, !surucu, true);
    kullanimdaAyarla(netResim_, surucu, true);
    sessizceGoster(kagitKutusu_, depoAnahtari(p.kagit));
    hizSecimi_->seciliAyarla(depoAnahtari(p.hiz));
    komutlaBas_->acikAyarla(p.komutlaBas);
    netResim_->acikAyarla(p.surucudeNetResim);
}

QCoro::Task<> YaziciModelSecici::tahminYenile()
{
    const QString ad = ayarlar_.etiketYazici;
    istenenYazici_ = ad;
    if (ad.isEmpty()) {
        tahmin_.reset();
        guncelle();
        co_return;
    }
    QPointer<YaziciModelSecici> ben(this);
    // A copy: the recogniser must outlive a control closed while it runs.
    const YaziciTanici tanici = tanici_;
    std::optional<YaziciTahmini> cevap;
    try {
        QCoro::Task<YaziciTahmini> tanima = tanici(ad);
        cevap = co_await tanima;
    } catch (const std::exception& h) {
        gunlukUyari(QStringLiteral("baski"), QStringLiteral("Yazıcı tanınamadı"),
                    {.hata = QString::fromUtf8(h.what())});
    }
    // A later request for another printer has taken over, or the control is gone.
    if (!ben || ben->istenenYazici_ != ad)
        co_return;
    tahmin_ = cevap;
    guncelle();
}

} // namespace nuvelo
