// The document design editor's screen.
#include "designs/ekran/belge_tasarim_sayfasi.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/akis_duzeni.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/onizleme_resmi.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "designs/belge_ornekleri.h"
#include "designs/ekran/tasarim_denetimleri.h"
#include "designs/ekran/tasarim_penceresi.h"
#include "documents/fis_belgesi.h"
#include "documents/liste_belgesi.h"
#include "print/baski_servisi.h"
#include "printkit/belge_yapi_taslari.h"
#include "shipments/onizleme_paneli_durumu.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace nuvelo {

// The preview picture in the A5 landscape frame, with the error over it and a wait mark.
class BelgeOnizlemeAlani : public QWidget
{
public:
    static constexpr double oran = 595.28 / 419.53;

    explicit BelgeOnizlemeAlani(QWidget* ust) : QWidget(ust)
    {
        setObjectName(QStringLiteral("belge-onizleme"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // In one narrow column a full-width A5 page would push the controls far down.
        setMaximumWidth(BelgeTasarimSayfasiDurumu::enFazlaGenislik);
        donen_ = new Donen(this);
        donen_->hide();
    }

    void ayarla(const std::optional<QByteArray>& png, const std::optional<QString>& hata, bool hazirlaniyor)
    {
        if (png && *png != resim_.png())
            resim_.ayarla(*png);
        hata_ = hata;
        donen_->setVisible(hazirlaniyor && resim_.bos());
        update();
    }
    const std::optional<QString>& hata() const { return hata_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override { return int(genislik / oran); }
    QSize sizeHint() const override { return {480, heightForWidth(480)}; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        donen_->move((width() - donen_->width()) / 2, (height() - donen_->height()) / 2);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter boyaci(this);
        boyaci.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect alan = rect().adjusted(0, 0, -1, -1);
        boyaci.fillRect(alan, Qt::white);
        // The copy is scaled to the frame on this screen, so it is drawn pixel for pixel.
        const QImage& resim = resim_.boyutta(alan.size(), devicePixelRatioF());
        if (!resim.isNull())
            boyaci.drawImage(alan.topLeft(), resim);
        boyaci.setPen(QColor(0xE0, 0xE0, 0xE0));
        boyaci.drawRect(alan);
        if (hata_) {
            boyaci.setPen(QColor(0xA8, 0x4B, 0x10));
            boyaci.setFont(tema::yazi(14, 600));
            boyaci.drawText(alan.adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap,
                            QStringLiteral("Önizleme çizilemedi: ") + *hata_);
        }
    }

private:
    GosterilenPng resim_;
    std::optional<QString> hata_;
    Donen* donen_;
};

namespace {

QString sablonYaziAilesi(BelgeTuru tur, const QString& sablon)
{
    return tur == BelgeTuru::fis ? fisSablonuBul(sablon).yaziAilesi : listeSablonuBul(sablon).yaziAilesi;
}

} // namespace

BelgeTasarimSorulari BelgeTasarimSayfasi::belgeYollari(BelgeTuru tur, const YaziTipiKatalogu& katalog,
                                                       BaskiServisi* baskiServisi, const QString& sube)
{
    BelgeTasarimSorulari yollar;
    yollar.rasterlestir = pdfOnizlemeCizici();
    if (baskiServisi)
        yollar.pdfKlasoru = [baskiServisi] { return baskiServisi->pdfKlasoru(); };
    const YaziTipiKatalogu kopya = katalog;
    if (tur == BelgeTuru::liste) {
        yollar.onizlemePdfi = [baskiServisi, kopya, sube](const BelgeTasarimi& taslak, int ornek,
                                                          const Ayarlar& ayarlar) {
            const SubeKimligi kimlik =
                subeKimligiOlustur(baskiServisi ? baskiServisi->logolar() : Logolar{}, ayarlar);
            const QString duzenleyen = ayarlar.duzenleyen.isEmpty() ? ornekDuzenleyen : ayarlar.duzenleyen;
            return listePdfOlustur(ornekListeYap(listeOrnekSatiri(ornek)), kopya, duzenleyen, kimlik, sube,
                                   taslak, true)
                .pdfYaz();
        };
        if (baskiServisi)
            yollar.testBas = [baskiServisi, kopya, sube](Ayarlar ayarlar, int ornek) {
                return baskiServisi->listeBas(ornekListeYap(listeOrnekSatiri(ornek)), std::move(ayarlar),
                                              kopya, sube);
            };
        return yollar;
    }
    yollar.onizlemePdfi = [baskiServisi, kopya, sube](const BelgeTasarimi& taslak, int ornek,
                                                      const Ayarlar& ayarlar) {
        const SubeKimligi kimlik =
            subeKimligiOlustur(baskiServisi ? baskiServisi->logolar() : Logolar{}, ayarlar);
        return fisPdfOlustur(ornekFisGonderisiYap(sube, ornek == 1), kopya, kimlik, taslak, 1).pdfYaz();
    };
    if (baskiServisi)
        yollar.testBas = [baskiServisi, kopya, sube](Ayarlar ayarlar, int ornek) {
            return baskiServisi->fisBas(ornekFisGonderisiYap(sube, ornek == 1), std::move(ayarlar), kopya);
        };
    return yollar;
}

BelgeTasarimSayfasi::BelgeTasarimSayfasi(BelgeTuru tur, Ayarlar ayarlar, const YaziTipiKatalogu& katalog,
                                         BaskiServisi* baskiServisi, QString sube, TasarimIslemleri islemler,
                                         std::function<void(bool)> onDegisiklik, QWidget* ust)
    : QWidget(ust)
{
    setObjectName(QStringLiteral("belgeTasarimSayfasi"));
    BelgeTasarimSorulari sorular = belgeYollari(tur, katalog, baskiServisi, sube);
    sorular.yuklemeHatasi = [this](QString mesaj) { return yuklemeHatasiGoster(this, std::move(mesaj)); };
    sorular.mesaj = [this](const QString& metin, int sureMs, bool turuncu) {
        mesajGoster(this, metin, sureMs, turuncu);
    };
    durum_ = new BelgeTasarimSayfasiDurumu(tur, std::move(ayarlar), std::move(islemler), std::move(sorular),
                                           std::move(onDegisiklik), this);
    durum_->cihazOraniAyarla(devicePixelRatioF());

    baslik_ = new SayfaBasligi(belgeTuruBasligi(tur), belgeTuruAltBasligi(tur), {}, this);

    // ---- controls ----
    kontroller_ = new QWidget(this);
    auto* kontrolDuzeni = new QVBoxLayout(kontroller_);
    kontrolDuzeni->setContentsMargins(0, 0, 0, 0);
    kontrolDuzeni->setSpacing(16);
    sablonIzgarasi_ = new QWidget(kontroller_);
    new QGridLayout(sablonIzgarasi_);
    const auto sablonEkle = [this](const QString& id, const QString& baslik, const QString& aciklama) {
        auto* karti = new SecenekKarti(
            baslik, aciklama, false,
            [this, id] {
                BelgeTasarimiDegisikligi d;
                d.sablon = id;
                durum_->taslagiDegistir(durum_->taslak().kopyala(d));
            },
            sablonIzgarasi_);
        karti->setObjectName(QStringLiteral("belge-sablon-") + id);
        sablonKartlari_[id] = karti;
    };
    if (tur == BelgeTuru::fis)
        for (const FisSablonu& s : fisSablonlari())
            sablonEkle(s.kimlik, s.baslik, s.aciklama);
    else
        for (const ListeSablonu& s : listeSablonlari())
            sablonEkle(s.kimlik, s.baslik, s.aciklama);
    sablonIzgarasi_->installEventFilter(this);
    kontrolDuzeni->addWidget(new BaslikliKart(QStringLiteral("Şablon"), sablonIzgarasi_));

    auto* gorunum = new QWidget(kontroller_);
    auto* gorunumDuzeni = new QVBoxLayout(gorunum);
    gorunumDuzeni->setContentsMargins(0, 0, 0, 0);
    gorunumDuzeni->addWidget(kucukNot(QStringLiteral("Yazı tipi"), gorunum));
    yaziAilesi_ = new QComboBox(gorunum);
    yaziAilesi_->setObjectName(QStringLiteral("belge-yazi-ailesi"));
    yaziAilesi_->addItem(QStringLiteral("Şablonun yazısı (önerilen)"), QString());
    for (const YaziTipiTanimi& t : yaziTipiTanimlari())
        yaziAilesi_->addItem(t.ad, t.kimlik);
    connect(yaziAilesi_, &QComboBox::activated, this, [this](int sira) {
        const QString id = yaziAilesi_->itemData(sira).toString();
        BelgeTasarimiDegisikligi d;
        if (id.isEmpty())
            d.yaziAilesiniSifirla = true;
        else
            d.yaziAilesi = id;
        durum_->taslagiDegistir(durum_->taslak().kopyala(d));
    });
    gorunumDuzeni->addWidget(yaziAilesi_);
    gorunumDuzeni->addSpacing(8);
    struct Anahtar
    {
        const char* id;
        const char* baslik;
        const char* not_;
        std::optional<bool> BelgeTasarimiDegisikligi::*alan;
        bool yalnizListe;
    };
    static const Anahtar anahtarlar[] = {
        {"belge-buyuk-harf", "Ad ve adresleri BÜYÜK HARFLE bas", "", &BelgeTasarimiDegisikligi::buyukHarf,
         false},
        {"belge-logo", "Logoyu göster", "Logo Ayarlar → Firma bölümünden yüklenir",
         &BelgeTasarimiDegisikligi::logoGoster, false},
        {"belge-kimlik-gizle", "Şube adı, telefon ve sorumlu adı yazılmasın",
         "İrsaliyede şube adı, şube telefonu ve düzenleyen kişinin adı basılmaz",
         &BelgeTasarimiDegisikligi::kimlikGizle, true},
        {"belge-acik-gri", "Açık gri zemin",
         "Lazer yazıcıda toner harcar; kapalıyken belge yalnızca çizgilerle basılır",
         &BelgeTasarimiDegisikligi::acikGri, false},
    };
    for (const Anahtar& a : anahtarlar) {
        if (a.yalnizListe && tur != BelgeTuru::liste)
            continue;
        auto* anahtar = new TasarimAnahtari(
            QString::fromLatin1(a.id), QString::fromUtf8(a.baslik), QString::fromUtf8(a.not_),
            [this, a](bool acik) {
                BelgeTasarimiDegisikligi d;
                d.*a.alan = acik;
                durum_->taslagiDegistir(durum_->taslak().kopyala(d));
            },
            gorunum);
        // The switch's own key is the element key, not "anahtar-" + key.
        anahtar->kutu()->setObjectName(QString::fromLatin1(a.id));
        anahtarlar_[QString::fromLatin1(a.id)] = anahtar;
        gorunumDuzeni->addWidget(anahtar);
    }
    sablonYazisi_ = griYazi({}, gorunum);
    gorunumDuzeni->addWidget(sablonYazisi_);
    kontrolDuzeni->addWidget(new BaslikliKart(QStringLiteral("Yazı ve görünüm"), gorunum));

    // ---- preview panel ----
    onizlemePaneli_ = new QWidget(this);
    auto* panelDuzeni = new QVBoxLayout(onizlemePaneli_);
    panelDuzeni->setContentsMargins(0, 0, 0, 0);
    panelDuzeni->setSpacing(0);
    auto* ustSatir = new QHBoxLayout;
    auto* baslik = new QLabel(QStringLiteral("Önizleme"), onizlemePaneli_);
    baslik->setFont(tema::yazi(15, 800));
    ustSatir->addWidget(baslik);
    rozet_ = new QLabel(QStringLiteral("Kaydedilmedi"), onizlemePaneli_);
    rozet_->setObjectName(QStringLiteral("belge-kaydedilmedi"));
    rozet_->setFont(tema::yazi(12.5, 700));
    rozet_->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: 10px; padding: 3px 10px; }")
            .arg(tema::css(kehribar), tema::css(kehribarZemin)));
    ustSatir->addWidget(rozet_);
    ustSatir->addStretch(1);
    panelDuzeni->addLayout(ustSatir);
    panelDuzeni->addSpacing(10);
    QList<std::pair<QString, QString>> ornekler;
    const QStringList basliklar = belgeOrnekBasliklari(tur);
    for (int i = 0; i < basliklar.size(); ++i)
        ornekler.append({QString::number(i), basliklar[i]});
    ornekSecimi_ = new SecimSeridi(QStringLiteral("belge-ornek"), ornekler,
                                   [this](const QString& anahtar) { durum_->ornekSec(anahtar.toInt()); });
    panelDuzeni->addWidget(ornekSecimi_);
    panelDuzeni->addSpacing(10);
    onizleme_ = new BelgeOnizlemeAlani(onizlemePaneli_);
    panelDuzeni->addWidget(onizleme_);
    panelDuzeni->addSpacing(12);
    auto* dugmeler = new QWidget(onizlemePaneli_);
    auto* akis = new AkisDuzeni(10, 8, false, dugmeler);
    kaydet_ = dugme(QStringLiteral("Kaydet"), false, {}, dugmeler);
    kaydet_->setObjectName(QStringLiteral("belge-kaydet"));
    vazgec_ = dugme(QStringLiteral("Vazgeç"), true, {}, dugmeler);
    vazgec_->setObjectName(QStringLiteral("belge-vazgec"));
    QPushButton* disari = dugme(QStringLiteral("Dışarı aktar"), true, {}, dugmeler);
    disari->setObjectName(QStringLiteral("belge-disari-aktar"));
    QPushButton* yukle = dugme(QStringLiteral("Yükle"), true, {}, dugmeler);
    yukle->setObjectName(QStringLiteral("belge-yukle"));
    test_ = dugme(QStringLiteral("Test baskısı al"), true, QStringLiteral("print"), dugmeler);
    test_->setObjectName(QStringLiteral("belge-test-baskisi"));
    for (QPushButton* d : {kaydet_, vazgec_, disari, yukle, test_})
        akis->addWidget(d);
    connect(kaydet_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(durum_->tasarimiKaydet()); });
    connect(vazgec_, &QPushButton::clicked, this, [this] { durum_->vazgec(); });
    connect(disari, &QPushButton::clicked, this, [this] { bekleyensizBaslat(durum_->disariAktar()); });
    connect(yukle, &QPushButton::clicked, this, [this] { bekleyensizBaslat(durum_->iceAktar()); });
    connect(test_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(durum_->testBaskisiAl()); });
    panelDuzeni->addWidget(dugmeler);
    panelDuzeni->addSpacing(8);
    panelDuzeni->addWidget(
        griYazi(QStringLiteral("Değişiklikler önizlemede hemen görünür; baskıya yalnızca Kaydet ile geçer. "
                               "Test baskısı kaydedilmemiş tasarımı örnek veriyle basar, hiçbir şeyi "
                               "kaydetmez."),
                onizlemePaneli_));

    // Two columns on a wide page, one on a narrow one; the shell's page area alone scrolls.
    auto* sol = new QWidget(this);
    sol->setObjectName(QStringLiteral("belge-kontroller"));
    solDuzen_ = new QVBoxLayout(sol);
    solDuzen_->setSpacing(0);
    sag_ = new QWidget(this);
    sag_->setObjectName(QStringLiteral("belge-onizleme-sutunu"));
    sagDuzen_ = new QVBoxLayout(sag_);
    auto* yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(0, 0, 0, 0);
    yatay->setSpacing(0);
    yatay->addWidget(sol, 5);
    yatay->addWidget(sag_, 4);

    connect(durum_, &BelgeTasarimSayfasiDurumu::guncellendi, this, &BelgeTasarimSayfasi::yenile);
    duzenUygula(true);
}

BelgeTasarimSayfasi::~BelgeTasarimSayfasi()
{
    durum_->kapat();
}

bool BelgeTasarimSayfasi::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == sablonIzgarasi_ && olay->type() == QEvent::Resize)
        sablonlariDiz();
    return QWidget::eventFilter(nesne, olay);
}

void BelgeTasarimSayfasi::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    if (!ilkOnizleme_) {
        ilkOnizleme_ = true;
        bekleyensizBaslat(durum_->onizlemeyiYenile());
    }
}

void BelgeTasarimSayfasi::duzenUygula(bool genis)
{
    genis_ = genis;
    duzenKuruldu_ = true;
    duzeniBosalt(solDuzen_);
    duzeniBosalt(sagDuzen_);
    if (genis) {
        solDuzen_->setContentsMargins(0, 0, 10, 0);
        solDuzen_->addWidget(kontroller_);
        sagDuzen_->setContentsMargins(10, 0, 0, 0);
        sagDuzen_->addWidget(onizlemePaneli_);
        sagDuzen_->addStretch(1);
    } else {
        solDuzen_->setContentsMargins(0, 0, 0, 0);
        solDuzen_->addWidget(onizlemePaneli_);
        solDuzen_->addSpacing(16);
        solDuzen_->addWidget(kontroller_);
    }
    solDuzen_->addStretch(1);
    sag_->setVisible(genis);
    yenile();
}

void BelgeTasarimSayfasi::resizeEvent(QResizeEvent* olay)
{
    QWidget::resizeEvent(olay);
    const bool genis = olay->size().width() >= genisSinir;
    if (genis != genis_ || !duzenKuruldu_)
        duzenUygula(genis);
}

void BelgeTasarimSayfasi::sablonlariDiz()
{
    const int genislik = std::max(sablonIzgarasi_->width(), 1);
    const int n = std::clamp(genislik / 190, 1, 3);
    if (n == sablonSutunu_)
        return;
    sablonSutunu_ = n;
    auto* duzen = static_cast<QGridLayout*>(sablonIzgarasi_->layout());
    duzeniBosalt(duzen);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(10);
    int sira = 0;
    for (const QString& id : belgeSablonKimlikleri(durum_->tur())) {
        duzen->addWidget(sablonKartlari_[id], sira / n, sira % n);
        ++sira;
    }
    for (int i = 0; i < 3; ++i)
        duzen->setColumnStretch(i, i < n ? 1 : 0);
}

void BelgeTasarimSayfasi::yenile()
{
    const BelgeTasarimSayfasiDurumu& d = *durum_;
    const BelgeTasarimi& t = d.taslak();
    for (const auto& [id, karti] : sablonKartlari_)
        karti->seciliAyarla(id == t.sablon);
    const int aile = t.yaziAilesi ? yaziAilesi_->findData(*t.yaziAilesi) : 0;
    yaziAilesi_->setCurrentIndex(aile < 0 ? 0 : aile);
    const auto ayarla = [this](const char* id, bool deger) {
        const auto it = anahtarlar_.find(QString::fromLatin1(id));
        if (it != anahtarlar_.end())
            it->second->kutu()->setChecked(deger);
    };
    ayarla("belge-buyuk-harf", t.buyukHarf);
    ayarla("belge-logo", t.logoGoster);
    ayarla("belge-kimlik-gizle", t.kimlikGizle);
    ayarla("belge-acik-gri", t.acikGri);
    sablonYazisi_->setText(QStringLiteral("Şablon yazısı: ") +
                           yaziTipiBul(sablonYaziAilesi(d.tur(), t.sablon)).ad);
    const bool degisti = d.degisti();
    rozet_->setVisible(degisti);
    kullanimdaAyarla(kaydet_, degisti);
    kullanimdaAyarla(vazgec_, degisti);
    ornekSecimi_->seciliAyarla(QString::number(d.ornek()));
    onizleme_->ayarla(d.onizlemeResmi(), d.onizlemeHatasi(), d.onizlemeHazirlaniyor());
}

} // namespace nuvelo
