// The label editor's option panel and action bar.
#include "designs/ekran/etiket_tasarim_paneli.h"

#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "designs/ekran/tasarim_denetimleri.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

template <typename E> QList<std::pair<QString, QString>> kumeSecenekleri()
{
    QList<std::pair<QString, QString>> liste;
    for (const auto& kayit : DegerKumesi<E>::degerler)
        liste.append({QString::fromUtf8(kayit.anahtar), QString::fromUtf8(kayit.baslik)});
    return liste;
}

template <typename E> std::optional<E> anahtardan(const QString& anahtar)
{
    return anahtardanCoz<E>(anahtar);
}

// A caption in a fixed column and a control beside it.
QWidget* basliklaSatir(const QString& baslik, int genislik, QWidget* denetim, QWidget* ust)
{
    auto* satir = new QWidget(ust);
    auto* duzen = new QHBoxLayout(satir);
    duzen->setContentsMargins(0, 0, 0, 10);
    auto* etiket = new QLabel(baslik, satir);
    etiket->setFont(tema::yazi(13.5, 600));
    etiket->setFixedWidth(genislik);
    duzen->addWidget(etiket);
    duzen->addWidget(denetim, 1);
    return satir;
}

struct AnahtarTanimi
{
    const char* id;
    const char* baslik;
    const char* altBaslik;
    std::optional<bool> EtiketTasarimiDegisikligi::*alan;
    bool EtiketTasarimi::*deger;
    bool yalnizBaslikla;
};

const AnahtarTanimi gorunurlukAnahtarlari[] = {
    {"baslik-goster", "Üst başlık bandı", "Şube adı, logo, tarih ve düzenleyen satırı",
     &EtiketTasarimiDegisikligi::baslikGoster, &EtiketTasarimi::baslikGoster, false},
    {"logo-goster", "Logo", "Ayarlar’da logo yüklüyse başlıkta basılır",
     &EtiketTasarimiDegisikligi::logoGoster, &EtiketTasarimi::logoGoster, true},
    {"tarih-goster", "Tarih ve saat", "", &EtiketTasarimiDegisikligi::tarihGoster,
     &EtiketTasarimi::tarihGoster, true},
    {"duzenleyen-goster", "Düzenleyen satırı", "Sorumlu kişi · büro telefonu",
     &EtiketTasarimiDegisikligi::duzenleyenGoster, &EtiketTasarimi::duzenleyenGoster, true},
    {"telefon-goster", "Gönderici ve alıcı telefonu", "", &EtiketTasarimiDegisikligi::telefonGoster,
     &EtiketTasarimi::telefonGoster, false},
    {"adet-kutusu-goster", "Adet kutusu", "", &EtiketTasarimiDegisikligi::adetKutusuGoster,
     &EtiketTasarimi::adetKutusuGoster, false},
    {"serit-goster", "", "", &EtiketTasarimiDegisikligi::seritGoster, &EtiketTasarimi::seritGoster, false},
    {"barkod-goster", "Barkod", "", &EtiketTasarimiDegisikligi::barkodGoster, &EtiketTasarimi::barkodGoster,
     false},
    {"gonderi-no-goster", "Gönderi no", "Etiket kodu (TR 0000 0000 0012)",
     &EtiketTasarimiDegisikligi::okunurNoGoster, &EtiketTasarimi::okunurNoGoster, false},
};

struct KaydiriciTanimi
{
    const char* id;
    const char* baslik;
    std::optional<double> EtiketTasarimiDegisikligi::*alan;
    double EtiketTasarimi::*deger;
    double enAz;
    double enCok;
};

const KaydiriciTanimi kaydiricilar[] = {
    {"yazi-olcegi", "Tüm yazılar", &EtiketTasarimiDegisikligi::yaziOlcegi, &EtiketTasarimi::yaziOlcegi, 0.6,
     1.6},
    {"sube-olcegi", "Şube adı", &EtiketTasarimiDegisikligi::subeOlcegi, &EtiketTasarimi::subeOlcegi, 0.6,
     1.6},
    {"kisi-olcegi", "Gönderici / alıcı", &EtiketTasarimiDegisikligi::kisiOlcegi, &EtiketTasarimi::kisiOlcegi,
     0.6, 1.6},
    {"varis-olcegi", "Varış yeri", &EtiketTasarimiDegisikligi::varisOlcegi, &EtiketTasarimi::varisOlcegi, 0.6,
     1.6},
    {"adet-olcegi", "Adet kutusu", &EtiketTasarimiDegisikligi::adetOlcegi, &EtiketTasarimi::adetOlcegi, 0.6,
     1.2},
    {"harf-araligi", "Harf aralığı", &EtiketTasarimiDegisikligi::harfAraligiOlcegi,
     &EtiketTasarimi::harfAraligiOlcegi, 0.0, 3.0},
};

struct HizaTanimi
{
    const char* baslik;
    std::optional<TasarimHiza> EtiketTasarimiDegisikligi::*alan;
    TasarimHiza EtiketTasarimi::*deger;
};

const HizaTanimi hizalar[] = {
    {"Şube adı", &EtiketTasarimiDegisikligi::subeHiza, &EtiketTasarimi::subeHiza},
    {"Gönderici / alıcı", &EtiketTasarimiDegisikligi::kisiHiza, &EtiketTasarimi::kisiHiza},
    {"Varış yeri", &EtiketTasarimiDegisikligi::varisHiza, &EtiketTasarimi::varisHiza},
};

struct KalinlikTanimi
{
    const char* id;
    const char* baslik;
    std::optional<YaziKalinligi> EtiketTasarimiDegisikligi::*alan;
    YaziKalinligi EtiketTasarimi::*deger;
};

const KalinlikTanimi kalinliklar[] = {
    {"baslik", "Küçük başlıklar", &EtiketTasarimiDegisikligi::kalinlikBaslik,
     &EtiketTasarimi::kalinlikBaslik},
    {"deger", "Alıcı, gönderen, çıkış", &EtiketTasarimiDegisikligi::kalinlikDeger,
     &EtiketTasarimi::kalinlikDeger},
    {"vurgu", "Varış ve adet", &EtiketTasarimiDegisikligi::kalinlikVurgu, &EtiketTasarimi::kalinlikVurgu},
};

struct MetinTanimi
{
    const char* id;
    const char* baslik;
    std::optional<QString> EtiketTasarimiDegisikligi::*alan;
    QString EtiketTasarimi::*deger;
    int enFazla;
    const char* ipucu;
};

const MetinTanimi metinler[] = {
    {"marka-yazisi", "Sol üst köşe yazısı (firma adı)", &EtiketTasarimiDegisikligi::markaYazisi,
     &EtiketTasarimi::markaYazisi, markaYazisiSiniri, "Örn. firmanızın adı · logo basılıyorsa logo gelir"},
    {"gonderici-adi", "Gönderici bölümünün adı", &EtiketTasarimiDegisikligi::gondericiAdi,
     &EtiketTasarimi::gondericiAdi, bolumAdiSiniri, "GÖNDERİCİ"},
    {"alici-adi", "Alıcı bölümünün adı", &EtiketTasarimiDegisikligi::aliciAdi, &EtiketTasarimi::aliciAdi,
     bolumAdiSiniri, "ALICI"},
    {"varis-adi", "Varış bölümünün adı", &EtiketTasarimiDegisikligi::varisAdi, &EtiketTasarimi::varisAdi,
     bolumAdiSiniri, "VARIŞ"},
    {"alt-yazi", "Alt yazı (isteğe bağlı)", &EtiketTasarimiDegisikligi::altYazi, &EtiketTasarimi::altYazi,
     altYaziSiniri, "Örn. KIRILIR · BU YANI YUKARI"},
};

QWidget* kart(const QString& baslik, QWidget* icerik, const QString& simge = {})
{
    return new BaslikliKart(baslik, icerik, simge);
}

QWidget* sutunlu(QWidget*& icerik, QVBoxLayout*& duzen)
{
    icerik = new QWidget;
    duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    return icerik;
}

} // namespace

EtiketTasarimPaneli::EtiketTasarimPaneli(const YaziTipiKatalogu& katalog, QWidget* hazirIzgara,
                                         Degistir degistir, std::function<void()> hazirAyaraDon, QWidget* ust)
    : QWidget(ust), degistir_(std::move(degistir))
{
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(16);

    QWidget* hazir = nullptr;
    QVBoxLayout* hazirDuzen = nullptr;
    sutunlu(hazir, hazirDuzen);
    hazirDuzen->addWidget(
        griYazi(QStringLiteral("Bir şablon seçin, sonra aşağıdan istediğiniz her şeyi değiştirin. "
                               "Şablon seçmek önceki ayarların yerine geçer."),
                hazir));
    hazirDuzen->addSpacing(14);
    hazirDuzen->addWidget(hazirIzgara);
    hazirDegisti_ = new QWidget(hazir);
    auto* degistiSatiri = new QHBoxLayout(hazirDegisti_);
    degistiSatiri->setContentsMargins(0, 12, 0, 0);
    hazirDegistiYazisi_ = new QLabel(hazirDegisti_);
    hazirDegistiYazisi_->setWordWrap(true);
    hazirDegistiYazisi_->setFont(tema::yazi(13, 600));
    degistiSatiri->addWidget(hazirDegistiYazisi_, 1);
    QPushButton* don = dugme(QStringLiteral("Şablona dön"), true, {}, hazirDegisti_);
    don->setObjectName(QStringLiteral("sablona-don"));
    connect(don, &QPushButton::clicked, this, [hazirAyaraDon] {
        if (hazirAyaraDon)
            hazirAyaraDon();
    });
    degistiSatiri->addWidget(don);
    hazirDuzen->addWidget(hazirDegisti_);
    duzen->addWidget(kart(QStringLiteral("HAZIR ŞABLONLAR"), hazir, QStringLiteral("palette_outlined")));

    duzen->addWidget(yaziTipiKarti(katalog));
    duzen->addWidget(kalinlikKarti(katalog));
    duzen->addWidget(boyutKarti());
    duzen->addWidget(yerlesimKarti());
    duzen->addWidget(gorunurlukKarti());
    duzen->addWidget(yaziKarti());

    varsayilanaDon_ = dugme(QStringLiteral("Klasik tasarıma dön"), true, {}, this);
    varsayilanaDon_->setObjectName(QStringLiteral("varsayilana-don"));
    connect(varsayilanaDon_, &QPushButton::clicked, this, [this] {
        if (degistir_)
            degistir_(varsayilanEtiketTasarimi);
    });
    duzen->addWidget(varsayilanaDon_, 0, Qt::AlignLeft);
}

void EtiketTasarimPaneli::degis(const EtiketTasarimiDegisikligi& degisiklik)
{
    if (degistir_)
        degistir_(taslak_.kopyala(degisiklik));
}

QWidget* EtiketTasarimPaneli::yaziTipiKarti(const YaziTipiKatalogu& katalog)
{
    QWidget* icerik = nullptr;
    QVBoxLayout* duzen = nullptr;
    sutunlu(icerik, duzen);
    duzen->setSpacing(6);
    for (const YaziTipiTanimi& tanim : yaziTipiTanimlari()) {
        const QString id = tanim.kimlik;
        auto* karti = new DokunulanKart([this, id] { degis({.aile = id}); }, icerik);
        karti->setObjectName(QStringLiteral("aile-") + id);
        auto* satir = new QHBoxLayout(karti);
        satir->setContentsMargins(12, 8, 12, 8);
        auto* sutun = new QVBoxLayout;
        sutun->setSpacing(2);
        auto* ornek = new QLabel(QStringLiteral("ĞÜŞİ Ankara 0555 123"), karti);
        if (const YaziTipiAilesi* aile = katalog.aile(id)) {
            const auto it = aile->pdfYaziTipleri.find(YaziTipi::siyah);
            if (it != aile->pdfYaziTipleri.end()) {
                QFont f = it->second;
                f.setPointSizeF(20);
                f.setItalic(tanim.italik);
                ornek->setFont(f);
            }
        }
        ornek->setWordWrap(true);
        sutun->addWidget(ornek);
        sutun->addWidget(griYazi(tanim.ad + QStringLiteral(" · ") + tanim.aciklama, karti));
        satir->addLayout(sutun, 1);
        auto* isaret = new QLabel(karti);
        isaret->setPixmap(tema::simgeResmi(QStringLiteral("check_circle"), tema::birincil, 20));
        satir->addWidget(isaret, 0, Qt::AlignVCenter);
        aileKartlari_[id] = karti;
        aileIsaretleri_[id] = isaret;
        duzen->addWidget(karti);
    }
    return kart(QStringLiteral("YAZI TİPİ"), icerik);
}

QWidget* EtiketTasarimPaneli::kalinlikKarti(const YaziTipiKatalogu&)
{
    QWidget* icerik = nullptr;
    QVBoxLayout* duzen = nullptr;
    sutunlu(icerik, duzen);
    duzen->addWidget(kucukNot(QStringLiteral("Varış ve adet için ayrı yazı tipi"), icerik));
    vurguAilesi_ = new QComboBox(icerik);
    vurguAilesi_->setObjectName(QStringLiteral("vurgu-ailesi"));
    vurguAilesi_->addItem(QStringLiteral("Ana yazı tipiyle aynı"), QString());
    for (const YaziTipiTanimi& tanim : yaziTipiTanimlari()) {
        vurguAilesi_->addItem(tanim.ad, tanim.kimlik);
        vurguAilesi_->setItemData(vurguAilesi_->count() - 1, QFont(tanim.aile), Qt::FontRole);
    }
    connect(vurguAilesi_, &QComboBox::activated, this,
            [this](int sira) { degis({.vurguAilesi = vurguAilesi_->itemData(sira).toString()}); });
    duzen->addWidget(vurguAilesi_);
    duzen->addSpacing(4);
    duzen->addWidget(
        griYazi(QStringLiteral("Dar bir yazı tipi (Barlow Condensed, Bebas Neue) uzun illerde varışı daha "
                               "büyük yazar."),
                icerik));
    duzen->addSpacing(14);
    for (const KalinlikTanimi& k : kalinliklar) {
        const QString anahtar = QStringLiteral("kalinlik-") + QString::fromLatin1(k.id);
        auto* serit =
            new SecimSeridi(anahtar, kumeSecenekleri<YaziKalinligi>(), [this, k](const QString& deger) {
                EtiketTasarimiDegisikligi d;
                d.*k.alan = anahtardan<YaziKalinligi>(deger);
                degis(d);
            });
        seritler_[anahtar] = serit;
        duzen->addWidget(basliklaSatir(QString::fromUtf8(k.baslik), 150, serit, icerik));
    }
    duzen->addSpacing(4);
    duzen->addWidget(kucukNot(QStringLiteral("Adet kutusunun zemini"), icerik));
    auto* zemin = new SecimSeridi(
        QStringLiteral("adet-zemini"), kumeSecenekleri<AdetZemini>(),
        [this](const QString& deger) { degis({.adetZemini = anahtardan<AdetZemini>(deger)}); });
    seritler_[QStringLiteral("adet-zemini")] = zemin;
    duzen->addWidget(zemin);
    duzen->addSpacing(12);
    auto* baslikZemini = new TasarimAnahtari(
        QStringLiteral("baslik-zemini"), QStringLiteral("Üst bilgi satırı siyah zeminli"), {},
        [this](bool acik) { degis({.baslikZemini = acik}); }, icerik);
    anahtarlar_[QStringLiteral("baslik-zemini")] = baslikZemini;
    duzen->addWidget(baslikZemini);
    duzen->addWidget(
        griYazi(QStringLiteral("Varış zemini (siyah bant / gri / çerçeveli / sade) aşağıdaki “Hizalama ve "
                               "varış” bölümünde."),
                icerik));
    return kart(QStringLiteral("KALINLIK VE ZEMİNLER"), icerik);
}

QWidget* EtiketTasarimPaneli::boyutKarti()
{
    QWidget* icerik = nullptr;
    QVBoxLayout* duzen = nullptr;
    sutunlu(icerik, duzen);
    duzen->setSpacing(8);
    for (const KaydiriciTanimi& k : kaydiricilar) {
        auto* kaydirici = new OlcekKaydirici(
            QString::fromLatin1(k.id), QString::fromUtf8(k.baslik), k.enAz, k.enCok,
            [this, k](double deger) {
                EtiketTasarimiDegisikligi d;
                d.*k.alan = deger;
                degis(d);
            },
            icerik);
        kaydiricilar_[QString::fromLatin1(k.id)] = kaydirici;
        duzen->addWidget(kaydirici);
    }
    auto* buyukHarf = new TasarimAnahtari(
        QStringLiteral("buyuk-harf"), QStringLiteral("Her şeyi BÜYÜK HARFLE yaz"),
        QStringLiteral("Şube, ünvan, adres ve düzenleyen büyük harfle basılır (İ/ı doğru dönüşür)"),
        [this](bool acik) { degis({.buyukHarf = acik}); }, icerik);
    anahtarlar_[QStringLiteral("buyuk-harf")] = buyukHarf;
    duzen->addWidget(buyukHarf);
    return kart(QStringLiteral("YAZI BOYUTLARI"), icerik);
}

QWidget* EtiketTasarimPaneli::yerlesimKarti()
{
    QWidget* icerik = nullptr;
    QVBoxLayout* duzen = nullptr;
    sutunlu(icerik, duzen);
    for (const HizaTanimi& h : hizalar) {
        const QString anahtar = QStringLiteral("hiza-") + QString::fromUtf8(h.baslik);
        auto* serit =
            new SecimSeridi(anahtar, kumeSecenekleri<TasarimHiza>(), [this, h](const QString& deger) {
                EtiketTasarimiDegisikligi d;
                d.*h.alan = anahtardan<TasarimHiza>(deger);
                degis(d);
            });
        seritler_[anahtar] = serit;
        duzen->addWidget(basliklaSatir(QString::fromUtf8(h.baslik), 150, serit, icerik));
    }
    duzen->addSpacing(4);
    duzen->addWidget(kucukNot(QStringLiteral("Varış satırı"), icerik));
    auto* varis = new SecimSeridi(
        QStringLiteral("varis-stili"), kumeSecenekleri<VarisStili>(),
        [this](const QString& deger) { degis({.varisStili = anahtardan<VarisStili>(deger)}); });
    seritler_[QStringLiteral("varis-stili")] = varis;
    duzen->addWidget(varis);
    griNotu_ = renkliNot(
        QStringLiteral("Gri zemin termal yazıcıda noktalı taranır; en net sonuç için siyah bant önerilir."),
        QStringLiteral("varis-gri-notu"), kehribar, kehribarZemin, icerik);
    duzen->addSpacing(8);
    duzen->addWidget(griNotu_);
    return kart(QStringLiteral("YERLEŞİM, HİZALAMA VE VARIŞ"), icerik);
}

QWidget* EtiketTasarimPaneli::gorunurlukKarti()
{
    QWidget* icerik = nullptr;
    QVBoxLayout* duzen = nullptr;
    sutunlu(icerik, duzen);
    for (const AnahtarTanimi& a : gorunurlukAnahtarlari) {
        auto* anahtar = new TasarimAnahtari(
            QString::fromLatin1(a.id), QString::fromUtf8(a.baslik), QString::fromUtf8(a.altBaslik),
            [this, a](bool acik) {
                EtiketTasarimiDegisikligi d;
                d.*a.alan = acik;
                degis(d);
            },
            icerik);
        anahtarlar_[QString::fromLatin1(a.id)] = anahtar;
        duzen->addWidget(anahtar);
    }
    return kart(QStringLiteral("ETİKETTE NELER GÖRÜNSÜN"), icerik, QStringLiteral("list_alt_outlined"));
}

QWidget* EtiketTasarimPaneli::yaziKarti()
{
    QWidget* icerik = nullptr;
    QVBoxLayout* duzen = nullptr;
    sutunlu(icerik, duzen);
    for (const MetinTanimi& m : metinler) {
        auto* alan = new TasarimMetinAlani(
            QString::fromLatin1(m.id), QString::fromUtf8(m.baslik), QString::fromUtf8(m.ipucu), m.enFazla,
            [this, m](const QString& metin) {
                EtiketTasarimiDegisikligi d;
                d.*m.alan = metin;
                degis(d);
            },
            icerik);
        metinler_[QString::fromLatin1(m.id)] = alan;
        duzen->addWidget(alan);
    }
    return kart(QStringLiteral("YAZILAR"), icerik);
}

void EtiketTasarimPaneli::guncelle(const EtiketTasarimi& taslak, const std::optional<QString>& hazirAdi)
{
    taslak_ = taslak;
    hazirDegisti_->setVisible(hazirAdi.has_value());
    if (hazirAdi)
        hazirDegistiYazisi_->setText(QStringLiteral("“") + *hazirAdi +
                                     QStringLiteral("” şablonunda değişiklik yaptınız"));

    for (const auto& [id, karti] : aileKartlari_) {
        const bool secili = id == taslak.aile;
        karti->setStyleSheet(
            QStringLiteral("QFrame#%1 { border: %2px solid %3; border-radius: 10px; background: %4; }")
                .arg(karti->objectName(), secili ? QStringLiteral("2") : QStringLiteral("1"),
                     tema::css(secili ? tema::birincil : tema::cizgi),
                     tema::css(secili ? tema::acikBirincil : tema::yuzey)));
        aileIsaretleri_[id]->setVisible(secili);
    }
    const int vurgu = vurguAilesi_->findData(taslak.vurguAilesi);
    vurguAilesi_->setCurrentIndex(vurgu < 0 ? 0 : vurgu);

    for (const KalinlikTanimi& k : kalinliklar)
        seritler_[QStringLiteral("kalinlik-") + QString::fromLatin1(k.id)]->seciliAyarla(
            depoAnahtari(taslak.*k.deger));
    seritler_[QStringLiteral("adet-zemini")]->seciliAyarla(depoAnahtari(taslak.adetZemini));
    for (const HizaTanimi& h : hizalar)
        seritler_[QStringLiteral("hiza-") + QString::fromUtf8(h.baslik)]->seciliAyarla(
            depoAnahtari(taslak.*h.deger));
    seritler_[QStringLiteral("varis-stili")]->seciliAyarla(depoAnahtari(taslak.varisStili));
    griNotu_->setVisible(taslak.varisStili == VarisStili::gri);

    for (const KaydiriciTanimi& k : kaydiricilar)
        kaydiricilar_[QString::fromLatin1(k.id)]->ayarla(taslak.*k.deger);
    anahtarlar_[QStringLiteral("buyuk-harf")]->ayarla(
        taslak.buyukHarf, QStringLiteral("Her şeyi BÜYÜK HARFLE yaz"),
        QStringLiteral("Şube, ünvan, adres ve düzenleyen büyük harfle basılır "
                       "(İ/ı doğru dönüşür)"));
    anahtarlar_[QStringLiteral("baslik-zemini")]->ayarla(
        taslak.baslikZemini, QStringLiteral("Üst bilgi satırı siyah zeminli"), {});
    const bool serit = taslak.duzen == EtiketDuzeni::serit;
    for (const AnahtarTanimi& a : gorunurlukAnahtarlari) {
        TasarimAnahtari* anahtar = anahtarlar_[QString::fromLatin1(a.id)];
        QString baslik = QString::fromUtf8(a.baslik);
        QString altBaslik = QString::fromUtf8(a.altBaslik);
        if (QLatin1String(a.id) == QLatin1String("serit-goster")) {
            baslik = serit ? QStringLiteral("Soldaki dikey bölüm adları")
                           : QStringLiteral("Sol sütundaki başlıklar");
            altBaslik = serit ? QStringLiteral("GÖNDERİCİ, ALICI, VARIŞ şeritleri")
                              : QStringLiteral("GÖNDEREN, ALICI, VARIŞ… başlık hücreleri");
        }
        anahtar->ayarla(taslak.*a.deger, baslik, altBaslik);
        anahtar->setVisible(!a.yalnizBaslikla || taslak.baslikGoster);
    }
    for (const MetinTanimi& m : metinler)
        metinler_[QString::fromLatin1(m.id)]->ayarla(taslak.*m.deger);
    metinler_[QStringLiteral("marka-yazisi")]->setVisible(!serit);
    kullanimdaAyarla(varsayilanaDon_, !(taslak == varsayilanEtiketTasarimi));
}

TasarimIslemCubugu::TasarimIslemCubugu(std::function<void()> testBas, std::function<void()> kaydet,
                                       std::function<void()> vazgec, QWidget* ust)
    : QWidget(ust)
{
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(8);
    auto* ilk = new QHBoxLayout;
    kayitli_ =
        griYazi(QStringLiteral("Kayıtlı tasarım gösteriliyor"), this, QStringLiteral("kayitli-yazisi"));
    kayitli_->setWordWrap(false);
    rozet_ = new QLabel(QStringLiteral("Kaydedilmedi"), this);
    rozet_->setObjectName(QStringLiteral("kaydedilmedi-rozeti"));
    rozet_->setFont(tema::yazi(12.5, 700));
    rozet_->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: 10px; padding: 3px 10px; }")
            .arg(tema::css(kehribar), tema::css(kehribarZemin)));
    ilk->addWidget(kayitli_);
    ilk->addWidget(rozet_);
    ilk->addStretch(1);
    vazgec_ = dugme(QStringLiteral("Vazgeç"), true, {}, this);
    vazgec_->setObjectName(QStringLiteral("vazgec"));
    kaydet_ = dugme(QStringLiteral("Kaydet"), false, {}, this);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    ilk->addWidget(vazgec_);
    ilk->addSpacing(6);
    ilk->addWidget(kaydet_);
    duzen->addLayout(ilk);
    auto* ikinci = new QHBoxLayout;
    test_ = dugme(QStringLiteral("Test baskısı al"), true, QStringLiteral("print"), this);
    test_->setObjectName(QStringLiteral("test-baskisi"));
    donence_ = new DugmeDonencesi(test_);
    ikinci->addWidget(test_);
    ikinci->addSpacing(10);
    aciklama_ = griYazi({}, this, QStringLiteral("test-aciklama"));
    ikinci->addWidget(aciklama_, 1);
    duzen->addLayout(ikinci);
    connect(vazgec_, &QPushButton::clicked, this, [vazgec] { vazgec(); });
    connect(kaydet_, &QPushButton::clicked, this, [kaydet] { kaydet(); });
    connect(test_, &QPushButton::clicked, this, [testBas] { testBas(); });
}

void TasarimIslemCubugu::guncelle(bool yaziciVar, bool testBasiliyor, bool degisti)
{
    kayitli_->setVisible(!degisti);
    rozet_->setVisible(degisti);
    kullanimdaAyarla(vazgec_, degisti);
    kullanimdaAyarla(kaydet_, degisti);
    kullanimdaAyarla(test_, yaziciVar && !testBasiliyor);
    if (donence_->donuyor() != testBasiliyor)
        donence_->calis(testBasiliyor);
    aciklama_->setText(yaziciVar ? QStringLiteral("Ekrandaki tasarımı, kaydetmeden yazıcıya basar")
                                 : QStringLiteral("Önce Ayarlar’dan bir etiket yazıcısı seçin"));
}

} // namespace nuvelo
