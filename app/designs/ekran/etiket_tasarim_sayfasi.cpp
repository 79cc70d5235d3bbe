// The label design editor's screen.
#include "designs/ekran/etiket_tasarim_sayfasi.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "designs/ekran/etiket_tasarim_paneli.h"
#include "designs/ekran/tasarim_denetimleri.h"
#include "designs/ekran/tasarim_penceresi.h"
#include "designs/ekran/tasarim_yukle_penceresi.h"
#include "designs/tasarim_test_baskisi.h"
#include "print/baski_servisi.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace nuvelo {

namespace {

// One card of the preset grid: a tap anywhere chooses the preset.
class HazirAyarKarti : public DokunulanKart
{
public:
    HazirAyarKarti(const HazirAyarSecenegi& secenek, std::function<void()> dokununca, SahneGorunumu*& sahne,
                   QWidget* ust)
        : DokunulanKart(std::move(dokununca), ust)
    {
        setObjectName(QStringLiteral("sablon-") + secenek.id);
        auto* duzen = new QVBoxLayout(this);
        duzen->setContentsMargins(8, 8, 8, 8);
        duzen->setSpacing(0);
        sahne = new SahneGorunumu(this, 400, false);
        duzen->addWidget(sahne);
        duzen->addSpacing(8);
        auto* satir = new QHBoxLayout;
        auto* ad = new QLabel(secenek.ad, this);
        ad->setFont(tema::yazi(13, 800));
        ad->setWordWrap(true);
        ad->setMaximumHeight(QFontMetrics(ad->font()).lineSpacing() * 2 + 2);
        satir->addWidget(ad, 1);
        isaret_ = new QLabel(this);
        isaret_->setPixmap(tema::simgeResmi(QStringLiteral("check_circle"), tema::birincil, 18));
        satir->addWidget(isaret_, 0, Qt::AlignTop);
        duzen->addLayout(satir);
        auto* aciklama = griYazi(secenek.aciklama, this);
        aciklama->setFont(tema::yazi(11.5));
        aciklama->setMaximumHeight(QFontMetrics(aciklama->font()).lineSpacing() * 4 + 2);
        aciklama->setToolTip(secenek.aciklama);
        duzen->addWidget(aciklama);
        duzen->addStretch(1);
    }

    void seciliAyarla(bool secili)
    {
        isaret_->setVisible(secili);
        setStyleSheet(
            QStringLiteral("QFrame#%1 { border: %2px solid %3; border-radius: 10px; background: %4; }")
                .arg(objectName(), secili ? QStringLiteral("2") : QStringLiteral("1"),
                     tema::css(secili ? tema::birincil : tema::cizgi),
                     tema::css(secili ? tema::acikBirincil : tema::yuzey)));
    }

private:
    QLabel* isaret_;
};

// Calls back whenever the watched widget changes size.
class BoyutIzleyici : public QObject
{
public:
    BoyutIzleyici(QWidget* izlenen, std::function<void()> degisti)
        : QObject(izlenen), degisti_(std::move(degisti))
    {
        izlenen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() == QEvent::Resize)
            degisti_();
        return QObject::eventFilter(nesne, olay);
    }

private:
    std::function<void()> degisti_;
};

} // namespace

EtiketTasarimSayfasi::EtiketTasarimSayfasi(Ayarlar ayarlar, const YaziTipiKatalogu& katalog,
                                           BaskiServisi* baskiServisi, QString sube,
                                           TasarimIslemleri islemler, QWidget* ust)
    : QWidget(ust)
{
    setObjectName(QStringLiteral("etiketTasarimSayfasi"));
    EtiketTasarimSorulari sorular;
    sorular.yeniMotor = [this] { return yeniMotorSor(this); };
    sorular.cikis = [this] { return kaydedilmemisDegisiklikSor(this, true); };
    sorular.yuklemeHatasi = [this](QString mesaj) { return yuklemeHatasiGoster(this, std::move(mesaj)); };
    sorular.mesaj = [this](const QString& metin, int sureMs, bool turuncu) {
        mesajGoster(this, metin, sureMs, turuncu);
    };
    sorular.yukle = [this](EtiketTasarimi dosyadaki) {
        return tasarimYukleSor(this, durum_, std::move(dosyadaki));
    };
    if (baskiServisi) {
        const YaziTipiKatalogu kopya = katalog;
        sorular.testBas = [baskiServisi, kopya](Ayarlar a, EtiketTasarimi t, Gonderi g) {
            return tasarimTestEtiketiBas(*baskiServisi, std::move(a), std::move(t), kopya, std::move(g));
        };
        sorular.pdfKlasoru = [baskiServisi] { return baskiServisi->pdfKlasoru(); };
    }
    durum_ =
        new EtiketTasarimSayfasiDurumu(std::move(ayarlar), katalog, std::move(sube),
                                       baskiServisi ? baskiServisi->logolar().etiketLogosu : std::nullopt,
                                       std::move(islemler), std::move(sorular), this);

    QPushButton* yukle = dugme(QStringLiteral("Yükle"), true, {}, this);
    yukle->setObjectName(QStringLiteral("tasarim-yukle"));
    QPushButton* disari = dugme(QStringLiteral("Dışarı aktar"), true, {}, this);
    disari->setObjectName(QStringLiteral("tasarim-disari-aktar"));
    connect(yukle, &QPushButton::clicked, this, [this] { bekleyensizBaslat(durum_->iceAktar()); });
    connect(disari, &QPushButton::clicked, this, [this] { bekleyensizBaslat(durum_->disariAktar()); });
    baslik_ = new SayfaBasligi(
        QStringLiteral("Tasarım"),
        QStringLiteral("Değişiklikleri önizlemede anında görün; Kaydet’e basana kadar etiketlere geçmez"),
        {yukle, disari}, this);

    mevcutSerit_ = new QFrame(this);
    mevcutSerit_->setObjectName(QStringLiteral("mevcut-motor-seridi"));
    mevcutSerit_->setStyleSheet(
        QStringLiteral("QFrame#mevcut-motor-seridi { background: #EEF3F8; border-radius: 10px; }"));
    {
        auto* satir = new QHBoxLayout(mevcutSerit_);
        satir->setContentsMargins(14, 10, 14, 10);
        auto* yazi = new QLabel(
            QStringLiteral("Etiketler şu an Mevcut motorla basılıyor. Burada kaydettiğiniz tasarım Yeni "
                           "motor açılınca kullanılır."),
            mevcutSerit_);
        yazi->setWordWrap(true);
        yazi->setFont(tema::yazi(13));
        satir->addWidget(yazi, 1);
        QPushButton* ac = dugme(QStringLiteral("Yeni motoru aç"), false, {}, mevcutSerit_);
        ac->setObjectName(QStringLiteral("yeni-motoru-ac"));
        connect(ac, &QPushButton::clicked, this, [this] { bekleyensizBaslat(durum_->yeniMotoruAc()); });
        satir->addWidget(ac);
    }
    denemeSerit_ = renkliNot(
        QStringLiteral("Deneme motoru açık: etiketler bu ekrandaki yeni şablonlarla basılır. Sorun "
                       "olursa Ayarlar → Etiket yazıcısı → Etiket motoru: Mevcut ile eskisine dönün."),
        QStringLiteral("deneme-motoru-seridi"), tema::ikincil, tema::acikBirincil, this);

    izgara_ = hazirIzgarasiKur();
    panel_ = new EtiketTasarimPaneli(
        katalog, izgara_, [this](const EtiketTasarimi& t) { durum_->taslagiDegistir(t); },
        [this] { durum_->hazirAyaraDon(); }, this);
    islemCubugu_ = new TasarimIslemCubugu([this] { bekleyensizBaslat(durum_->testBaskisiAl()); },
                                          [this] { bekleyensizBaslat(durum_->tasarimiKaydet()); },
                                          [this] { durum_->vazgec(); }, this);
    onizleme_ = new SahneGorunumu(this);
    onizleme_->setObjectName(QStringLiteral("tasarim-onizleme"));
    onizlemePaneli_ = onizlemePaneliKur();

    // Two columns side by side on a wide page, one column on a narrow one; the shell's page area is
    // the only thing that scrolls.
    kontroller_ = new QWidget(this);
    kontroller_->setObjectName(QStringLiteral("tasarim-kontroller"));
    kontrollerDuzeni_ = new QVBoxLayout(kontroller_);
    kontrollerDuzeni_->setContentsMargins(0, 0, 10, 0);
    kontrollerDuzeni_->setSpacing(0);

    onizlemeSutunu_ = new QWidget(this);
    onizlemeSutunu_->setObjectName(QStringLiteral("tasarim-onizleme-sutunu"));
    onizlemeSutunuDuzeni_ = new QVBoxLayout(onizlemeSutunu_);
    onizlemeSutunuDuzeni_->setContentsMargins(10, 0, 0, 0);

    sabitOnizleme_ = new QWidget(kontroller_);
    sabitOnizleme_->setObjectName(QStringLiteral("tasarim-sabit-onizleme"));
    sabitDuzen_ = new QVBoxLayout(sabitOnizleme_);
    sabitDuzen_->setContentsMargins(0, 0, 0, 0);
    sabitDuzen_->setSpacing(0);

    auto* yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(0, 0, 0, 0);
    yatay->setSpacing(0);
    yatay->addWidget(kontroller_, 5);
    yatay->addWidget(onizlemeSutunu_, 4);

    connect(durum_, &EtiketTasarimSayfasiDurumu::guncellendi, this, &EtiketTasarimSayfasi::yenile);
    duzenUygula(true);
    yenile();
    bekleyensizBaslat(durum_->logoYukle());
}

EtiketTasarimSayfasi::~EtiketTasarimSayfasi()
{
    durum_->kapat();
}

QWidget* EtiketTasarimSayfasi::hazirIzgarasiKur()
{
    auto* izgara = new QWidget;
    izgara->setObjectName(QStringLiteral("sablon-izgarasi"));
    new QGridLayout(izgara);
    for (const HazirAyarSecenegi& secenek : hazirAyarSecenekleri()) {
        SahneGorunumu* sahne = nullptr;
        const EtiketTasarimi tasarim = secenek.tasarim;
        auto* karti = new HazirAyarKarti(
            secenek, [this, tasarim] { durum_->taslagiDegistir(tasarim); }, sahne, izgara);
        kartlar_[secenek.id] = karti;
        kartSahneleri_[secenek.id] = sahne;
    }
    new BoyutIzleyici(izgara, [this] { izgarayiDiz(); });
    return izgara;
}

void EtiketTasarimSayfasi::izgarayiDiz()
{
    const int genislik = std::max(izgara_->width(), 1);
    const int n = std::clamp(genislik / 170, 2, 5);
    if (n == izgaraSutunu_)
        return;
    izgaraSutunu_ = n;
    auto* duzen = static_cast<QGridLayout*>(izgara_->layout());
    duzeniBosalt(duzen);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(12);
    int sira = 0;
    for (const HazirAyarSecenegi& secenek : hazirAyarSecenekleri()) {
        duzen->addWidget(kartlar_[secenek.id], sira / n, sira % n);
        ++sira;
    }
    for (int i = 0; i < 5; ++i)
        duzen->setColumnStretch(i, i < n ? 1 : 0);
}

QWidget* EtiketTasarimSayfasi::onizlemePaneliKur()
{
    auto* icerik = new QWidget;
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    auto* ust = new QWidget(icerik);
    ust->setObjectName(QStringLiteral("onizlemeUstKisim"));
    new QVBoxLayout(ust);
    ust->layout()->setContentsMargins(0, 0, 0, 12);
    duzen->addWidget(ust);
    boyutYazisi_ = new QLabel(icerik);
    boyutYazisi_->setAlignment(Qt::AlignCenter);
    boyutYazisi_->setWordWrap(true);
    boyutYazisi_->setFont(tema::yazi(13));
    duzen->addWidget(boyutYazisi_);
    duzen->addSpacing(14);
    duzen->addWidget(kucukNot(QStringLiteral("Örnek gönderi"), icerik));
    QList<std::pair<QString, QString>> ornekler;
    for (const auto& kayit : DegerKumesi<EtiketOrnegi>::degerler)
        ornekler.append({QString::fromUtf8(kayit.anahtar), QString::fromUtf8(kayit.baslik)});
    ornekSecimi_ = new SecimSeridi(QStringLiteral("ornek-gonderi"), ornekler, [this](const QString& anahtar) {
        if (const auto ornek = anahtardanCoz<EtiketOrnegi>(anahtar))
            durum_->ornekSec(*ornek);
    });
    duzen->addWidget(ornekSecimi_);
    okunurluk_ = new QWidget(icerik);
    auto* okunurlukDuzeni = new QVBoxLayout(okunurluk_);
    okunurlukDuzeni->setContentsMargins(0, 14, 0, 0);
    okunurlukDuzeni->setSpacing(4);
    okunurlukDuzeni->addWidget(
        kucukNot(QStringLiteral("Gece okunurluğu (büyük harf yüksekliği)"), okunurluk_));
    auto* satirlar = new QWidget(okunurluk_);
    okunurlukSatirlari_ = new QVBoxLayout(satirlar);
    okunurlukSatirlari_->setContentsMargins(0, 0, 0, 0);
    okunurlukSatirlari_->setSpacing(4);
    okunurlukDuzeni->addWidget(satirlar);
    okunurlukUyarisi_ =
        renkliNot(QStringLiteral("Bu tasarımda bazı yazılar gece, uzaktan okumak için küçük. Yazı boyutunu "
                                 "büyütün ya da daha az bilgi gösterin."),
                  QStringLiteral("olcut-uyari"), kehribar, kehribarZemin, okunurluk_);
    okunurlukDuzeni->addWidget(okunurlukUyarisi_);
    duzen->addWidget(okunurluk_);
    sigmiyor_ =
        renkliNot(QStringLiteral("Bu tasarım etiketin altına sığmıyor; baskıda alt kısım kesilir. Bölüm "
                                 "yüksekliklerini küçültün ya da bir bölümü gizleyin."),
                  QStringLiteral("tasarim-sigmiyor"), kehribar, kehribarZemin, icerik);
    duzen->addSpacing(14);
    duzen->addWidget(sigmiyor_);
    duzen->addSpacing(10);
    duzen->addWidget(
        griYazi(QStringLiteral("Önizleme ekrandır; yazıcıda çıkan etiket aynı yerleşimi kullanır. İlk "
                               "baskıyı Ayarlar → Deneme baskısıyla kontrol edin."),
                icerik));
    return new BaslikliKart(QStringLiteral("ÖNİZLEME"), icerik);
}

void EtiketTasarimSayfasi::duzenUygula(bool genis)
{
    genis_ = genis;
    duzenKuruldu_ = true;
    auto* ust = onizlemePaneli_->findChild<QWidget*>(QStringLiteral("onizlemeUstKisim"));
    duzeniBosalt(ust->layout());
    duzeniBosalt(sabitDuzen_);
    duzeniBosalt(kontrollerDuzeni_);
    duzeniBosalt(onizlemeSutunuDuzeni_);
    kontrollerDuzeni_->addWidget(mevcutSerit_);
    kontrollerDuzeni_->addWidget(denemeSerit_);
    kontrollerDuzeni_->addSpacing(genis ? 20 : 16);
    if (genis) {
        ust->layout()->addWidget(islemCubugu_);
        static_cast<QVBoxLayout*>(ust->layout())->addSpacing(12);
        ust->layout()->addWidget(onizleme_);
        ust->show();
        onizleme_->setMinimumSize(0, 0);
        onizleme_->setMaximumSize(448, QWIDGETSIZE_MAX);
        onizlemeSutunuDuzeni_->addWidget(onizlemePaneli_);
        onizlemeSutunuDuzeni_->addStretch(1);
    } else {
        // Under the notices: the label and its actions, then what describes it, then the controls.
        ust->hide();
        sabitDuzen_->addWidget(onizleme_, 0, Qt::AlignHCenter);
        sabitDuzen_->addSpacing(6);
        sabitDuzen_->addWidget(islemCubugu_);
        kontrollerDuzeni_->addWidget(sabitOnizleme_);
        kontrollerDuzeni_->addSpacing(16);
        kontrollerDuzeni_->addWidget(onizlemePaneli_);
        kontrollerDuzeni_->addSpacing(16);
    }
    kontrollerDuzeni_->addWidget(panel_);
    kontrollerDuzeni_->addStretch(1);
    sabitOnizleme_->setVisible(!genis);
    onizlemeSutunu_->setVisible(genis);
    kontrollerDuzeni_->setContentsMargins(0, 0, genis ? 10 : 0, 0);
    yenile();
}

void EtiketTasarimSayfasi::resizeEvent(QResizeEvent* olay)
{
    QWidget::resizeEvent(olay);
    const bool genis = olay->size().width() >= genisSinir;
    if (genis != genis_ || !duzenKuruldu_)
        duzenUygula(genis);
    else if (!genis)
        yenile();
}

void EtiketTasarimSayfasi::yenile()
{
    EtiketTasarimSayfasiDurumu& d = *durum_;
    const EtiketSahnesi sahne = d.taslakSahnesi();
    onizleme_->sahneAyarla(sahne, d.resimler());
    if (!genis_ && !sahne.bos()) {
        // From the window, not from this page, whose height follows its content.
        const int h = std::clamp(int(window()->height() * 0.34), 140, 260);
        const int w = int(std::ceil(h * sahne.genislikMm() / sahne.yukseklikMm()));
        onizleme_->setFixedSize(w + 8, h + 8);
    }
    const bool degisti = d.degisti();
    islemCubugu_->guncelle(d.yaziciVar(), d.testBasiliyor(), degisti);
    // The strip goes with the button just pressed in it: the focus must not send the column on
    // to the next control.
    kullanimdaAyarla(mevcutSerit_, !d.yeniMotorAcik(), true);
    kullanimdaAyarla(denemeSerit_, d.yeniMotorAcik(), true);

    const std::optional<HazirAyarSecenegi> secili = d.seciliHazirAyar();
    panel_->guncelle(d.taslak(),
                     secili && d.hazirAyarDegisti() ? std::optional<QString>(secili->ad) : std::nullopt);
    for (const HazirAyarSecenegi& secenek : hazirAyarSecenekleri()) {
        static_cast<HazirAyarKarti*>(kartlar_[secenek.id])->seciliAyarla(secenek.id == d.taslak().sablon);
        kartSahneleri_[secenek.id]->sahneAyarla(d.kartSahnesi(secenek), d.resimler());
    }

    boyutYazisi_->setText(QStringLiteral("Etiket boyutu: ") + etiketBoyutuMetni(d.ayarlar()) +
                          QStringLiteral(" (Ayarlar → Etiket yazıcısı)"));
    ornekSecimi_->seciliAyarla(degerAdi(d.ornek()));

    duzeniBosalt(okunurlukSatirlari_);
    for (QWidget* eski :
         okunurlukSatirlari_->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete eski;
    const std::vector<OkunurlukOlcutu> olcutler =
        d.yeniMotorAcik() ? geceOkunurlugunuOlc(sahne) : std::vector<OkunurlukOlcutu>{};
    bool hepsiGeciyor = true;
    for (const OkunurlukOlcutu& o : olcutler) {
        auto* satir = new QWidget(okunurlukSatirlari_->parentWidget());
        satir->setObjectName(QStringLiteral("olcut-") + o.ad);
        auto* duzen = new QHBoxLayout(satir);
        duzen->setContentsMargins(0, 0, 0, 0);
        auto* simge = new QLabel(satir);
        simge->setPixmap(
            tema::simgeResmi(o.geciyor() ? QStringLiteral("check_circle") : QStringLiteral("error_outline"),
                             o.geciyor() ? tema::birincil : kehribar, 16));
        duzen->addWidget(simge);
        auto* ad = new QLabel(o.ad, satir);
        ad->setFont(tema::yazi(13));
        duzen->addWidget(ad, 1);
        auto* deger = new QLabel(QString::number(o.olculenMm, 'f', 2).replace(u'.', u',') +
                                     QStringLiteral(" mm (en az ") + QString::number(o.enAzMm, 'f', 0) +
                                     QLatin1Char(')'),
                                 satir);
        deger->setObjectName(QStringLiteral("olcut-degeri"));
        deger->setFont(tema::yazi(13, 700));
        deger->setStyleSheet(
            QStringLiteral("color: %1;").arg(tema::css(o.geciyor() ? tema::soluk : kehribar)));
        duzen->addWidget(deger);
        okunurlukSatirlari_->addWidget(satir);
        hepsiGeciyor = hepsiGeciyor && o.geciyor();
    }
    okunurluk_->setVisible(!olcutler.empty());
    okunurlukUyarisi_->setVisible(!hepsiGeciyor);
    sigmiyor_->setVisible(!sigiyorMu(sahne));
}

} // namespace nuvelo
