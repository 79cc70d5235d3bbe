#include "shipments/ekran/yeni_gonderi_ekrani.h"

#include "core/bekleyensiz_gorev.h"
#include "core/bicimlendirici.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "core/gunluk_servisi.h"
#include "core/telefon_tutar.h"
#include "core/veritabani_hata_metni.h"
#include "print/baski_servisi.h"
#include "shipments/ekran/kisi_blogu.h"
#include "shipments/ekran/liste_secici.h"
#include "shipments/ekran/onizleme_paneli.h"
#include "shipments/taraf_oneri.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateTime>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace nuvelo {

namespace {

const QColor yesil{0x2E, 0x7D, 0x32};
const QColor amber{0xB2, 0x6A, 0x00};
constexpr int tekrarKartiDolgusu = 14;
constexpr int mesajSuresi = 4000; // this page's messages stay 4 s

// The "₺" after the price: a line edit shows its actions as icons, so the sign is drawn as one.
QIcon liraSimgesi(qreal oran)
{
    constexpr int boyut = 20;
    QPixmap resim(QSize(boyut, boyut) * oran);
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(tema::soluk);
    p.setFont(tema::yazi(19, 600));
    p.drawText(QRect(0, 0, boyut, boyut), Qt::AlignCenter, u"₺"_qs);
    return QIcon(resim);
}

// The name a clerk knows a printer by: the PDF pseudo printer by what it does.
QString yaziciGorunenAdi(const QString& yazici)
{
    return yazici == pdfYazicisi ? pdfYazicisiAdi : yazici;
}

QWidget* yaziciSatiri(const QString& baslik, const QString& yazici, QWidget* ebeveyn)
{
    auto* satir = new QWidget(ebeveyn);
    auto* d = new QHBoxLayout(satir);
    d->setContentsMargins(0, 2, 0, 2);
    const bool var = !yazici.isEmpty();
    auto* nokta = new QLabel(u"●"_qs, satir);
    nokta->setStyleSheet(u"color: %1;"_qs.arg(tema::css(var ? yesil : amber)));
    auto* ad = new QLabel(satir);
    ad->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ad->setToolTip(var ? yaziciGorunenAdi(yazici) : u"Ayarlar ekranından yazıcı seçin"_qs);
    ad->setStyleSheet(var ? u"font-weight: 700;"_qs : u"color: %1;"_qs.arg(tema::css(amber)));
    ad->setText(
        ad->fontMetrics().elidedText(var ? yaziciGorunenAdi(yazici) : u"Seçilmedi"_qs, Qt::ElideRight, 180));
    d->addWidget(nokta);
    d->addWidget(new QLabel(baslik, satir));
    d->addStretch();
    d->addWidget(ad);
    return satir;
}

} // namespace

YeniGonderiEkrani::YeniGonderiEkrani(VeritabaniServisi& vt, Ayarlar ayarlar, YaziTipiKatalogu katalog,
                                     QString subeAdi, YeniGonderiYazicilari yazicilar, SubeKimligi kimlik,
                                     QWidget* ebeveyn)
    : QWidget(ebeveyn), vt_(vt), katalog_(std::move(katalog)), kimlik_(std::move(kimlik)),
      durum_(
          new YeniGonderiEkraniDurumu(vt, std::move(ayarlar), std::move(subeAdi), std::move(yazicilar), this))
{
    setFocusPolicy(Qt::ClickFocus);
    // A button or bar of the page that goes away hands the focus back to the field in use, where
    // F2, F9 and typing work.
    odakKapsamiYap(this);
    auto* baslik = new SayfaBasligi(u"Yeni Gönderi"_qs, QString(), {}, this);
    altBaslik_ = baslik->altBaslikEtiketi();

    tekrarKarti_ = new QFrame(this);
    tekrarKarti_->setObjectName(u"tekrarKarti"_qs);
    tekrarKarti_->setStyleSheet(
        u"#tekrarKarti { background: #E8F5E9; border: 1px solid #A5D6A7; border-radius: 12px; }"_qs);
    auto* metinBlogu = new QWidget;
    auto* metinDuzeni = new QHBoxLayout(metinBlogu);
    metinDuzeni->setContentsMargins(0, 0, 0, 0);
    metinDuzeni->setSpacing(10);
    auto* isaret = new QLabel(metinBlogu);
    isaret->setPixmap(tema::simgeResmi(u"check_circle"_qs, yesil, 22, devicePixelRatioF()));
    tekrarYazisi_ = new QLabel(metinBlogu);
    tekrarYazisi_->setTextFormat(Qt::RichText); // its number is escaped where it is set
    // The text wraps rather than holding the card (and the page) wide.
    tekrarYazisi_->setWordWrap(true);
    tekrarYazisi_->setMinimumWidth(160);
    metinDuzeni->addWidget(isaret, 0, Qt::AlignTop);
    metinDuzeni->addWidget(tekrarYazisi_, 1);
    tekrarEtiket_ = new QPushButton(u"ETİKET BAS"_qs);
    tekrarFis_ = new QPushButton(u"FİŞ BAS"_qs);
    auto* yeniFis = new QPushButton(u"YENİ FİŞ (F2)"_qs);
    yeniFis->setObjectName(u"yeniFis"_qs);
    // One row from a card width of 640; narrower, the buttons go under the text.
    auto* kartDuzeni = new QHBoxLayout(tekrarKarti_);
    kartDuzeni->setContentsMargins(tekrarKartiDolgusu, 12, tekrarKartiDolgusu, 12);
    tekrarSatiri_ = new DuyarliSatir(metinBlogu, {tekrarEtiket_, tekrarFis_, yeniFis},
                                     {.kirilma = 640 - 2 * tekrarKartiDolgusu,
                                      .satirBoslugu = 16,
                                      .sutunBoslugu = 10,
                                      .ustHizali = false});
    kartDuzeni->addWidget(tekrarSatiri_);
    connect(tekrarEtiket_, &QPushButton::clicked, this, [this] {
        if (durum_->sonKayit())
            bekleyensizBaslat(durum_->baskilariYap(*durum_->sonKayit(), true, false));
    });
    connect(tekrarFis_, &QPushButton::clicked, this, [this] {
        if (durum_->sonKayit())
            bekleyensizBaslat(durum_->baskilariYap(*durum_->sonKayit(), false, true));
    });
    connect(yeniFis, &QPushButton::clicked, this, [this] { durum_->yeniFis(); });

    govde_ = new QBoxLayout(QBoxLayout::LeftToRight);
    govde_->setSpacing(20);
    formSutunu_ = formSutunuKur();
    govde_->addWidget(formSutunu_, 7);
    govde_->addWidget(yanSutunKur(), 0, Qt::AlignTop);

    auto* duzen = new QVBoxLayout(this);
    // The shell's page area holds the margins of every page.
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(16);
    duzen->addWidget(baslik);
    duzen->addWidget(tekrarKarti_);
    duzen->addLayout(govde_);
    duzen->addStretch();

    auto* f9 =
        new QShortcut(QKeySequence(Qt::Key_F9), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f9, &QShortcut::activated, this, [this] {
        formdanOku();
        bekleyensizBaslat(durum_->kaydetVeBas(true, true));
    });
    auto* f2 =
        new QShortcut(QKeySequence(Qt::Key_F2), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f2, &QShortcut::activated, this, [this] { durum_->yeniFis(); });

    guncellemeZamanlayicisi_.setSingleShot(true);
    guncellemeZamanlayicisi_.setInterval(300);
    connect(&guncellemeZamanlayicisi_, &QTimer::timeout, this,
            [this] { bekleyensizBaslat(gondereniVeUcretiGuncelle()); });
    connect(durum_, &YeniGonderiEkraniDurumu::degisti, this, &YeniGonderiEkrani::guncelle);
    connect(durum_, &YeniGonderiEkraniDurumu::formTemizlendi, this, &YeniGonderiEkrani::formaYaz);
    connect(durum_, &YeniGonderiEkraniDurumu::mesaj, this, &YeniGonderiEkrani::mesajiGoster);
    guncelle();
    QTimer::singleShot(0, gonderen_->adAlani(), [alan = gonderen_->adAlani()] { alan->setFocus(); });
}

YeniGonderiEkrani::~YeniGonderiEkrani()
{
    guncellemeZamanlayicisi_.stop();
    durum_->kapat();
    // The child widgets outlive the members: a field that loses focus while they are torn down
    // (its phone formatted) must not call back into a screen whose timer is already gone.
    for (QObject* cocuk : findChildren<QObject*>())
        disconnect(cocuk, nullptr, this, nullptr);
}

QWidget* YeniGonderiEkrani::formSutunuKur()
{
    auto* sutun = new QWidget(this);
    auto* d = new QVBoxLayout(sutun);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(16);
    gonderen_ = new KisiBlogu(vt_, KisiRolu::gonderen, QString(), false);
    alici_ = new KisiBlogu(vt_, KisiRolu::alici, u"Varış Yeri / Adres"_qs, true);
    d->addWidget(new BaslikliKart(u"GÖNDERİCİ"_qs, gonderen_));
    d->addWidget(new BaslikliKart(u"ALICI"_qs, alici_));

    auto* detay = new QWidget;
    auto* dd = new QVBoxLayout(detay);
    dd->setContentsMargins(0, 0, 0, 0);
    auto* satir = new QHBoxLayout;
    adet_ = new QLineEdit(u"1"_qs);
    adet_->setFixedWidth(90);
    adet_->setInputMethodHints(Qt::ImhDigitsOnly);
    adet_->setValidator(new QIntValidator(0, 999999, adet_));
    ucret_ = new QLineEdit;
    ucret_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    ucret_->addAction(new QAction(liraSimgesi(devicePixelRatioF()), QString(), ucret_),
                      QLineEdit::TrailingPosition);
    sonUcretDugmesi_ = new QPushButton;
    sonUcretDugmesi_->setFlat(true);
    sonUcretDugmesi_->setFocusPolicy(Qt::NoFocus); // a hint to tap, not a stop on the way to the next field
    // Its own rules beat the window's filled-button look, hover included: a green text to tap.
    sonUcretDugmesi_->setStyleSheet(
        u"QPushButton { color: %1; font-weight: 700; text-align: left; border: none;"
        " background: transparent; padding: 2px 0; }"
        "QPushButton:hover { background: transparent; text-decoration: underline; }"_qs.arg(
            tema::css(yesil)));
    connect(sonUcretDugmesi_, &QPushButton::clicked, this, [this] {
        if (sonUcret_)
            ucret_->setText(paraYaz(*sonUcret_));
    });
    auto* ucretSutunu = new QVBoxLayout;
    ucretSutunu->setSpacing(2);
    ucretSutunu->addWidget(basliklaAlan(u"Taşıma Ücreti"_qs, ucret_));
    ucretSutunu->addWidget(sonUcretDugmesi_, 0, Qt::AlignLeft);
    satir->setSpacing(12);
    satir->addWidget(basliklaAlan(u"Adet"_qs, adet_), 0, Qt::AlignTop);
    satir->addLayout(ucretSutunu, 1);
    dd->addLayout(satir);
    if (durum_->ayarlar().teslimListesi) {
        listeSecici_ = new ListeSecici(vt_, durum_->seciliListeId(),
                                       [this](std::optional<qint64> id) { durum_->seciliListeAyarla(id); });
        dd->addWidget(listeSecici_);
    }
    arac_ = new QLineEdit;
    arac_->addAction(tema::simge(u"local_shipping"_qs, tema::ipucu, 18), QLineEdit::LeadingPosition);
    dd->addSpacing(4);
    dd->addWidget(basliklaAlan(u"Araç bilgisi (plaka, sürücü, güzergah — fişte gösterilir)"_qs, arac_));
    d->addWidget(new BaslikliKart(u"GÖNDERİ DETAYI"_qs, detay));
    d->addStretch();

    setTabOrder(gonderen_->adAlani(), gonderen_->telefonAlani());
    setTabOrder(gonderen_->telefonAlani(), alici_->adAlani());
    setTabOrder(alici_->adAlani(), alici_->telefonAlani());
    setTabOrder(alici_->telefonAlani(), alici_->adresAlani());
    setTabOrder(alici_->adresAlani(), adet_);
    setTabOrder(adet_, ucret_);
    // Price, then the list drop-down (when lists are on), then the vehicle field.
    if (listeSecici_) {
        setTabOrder(ucret_, listeSecici_->acilirListe());
        setTabOrder(listeSecici_->acilirListe(), arac_);
    } else {
        setTabOrder(ucret_, arac_);
    }

    const auto degisti = [this](bool zamanlayici) {
        if (yaziliyor_)
            return;
        if (zamanlayici)
            guncellemeZamanlayicisi_.start();
        guncelle();
    };
    connect(gonderen_->adAlani(), &QLineEdit::textChanged, this, [degisti] { degisti(true); });
    connect(gonderen_->telefonAlani(), &QLineEdit::textChanged, this, [degisti] { degisti(true); });
    connect(alici_->adresAlani(), &QPlainTextEdit::textChanged, this, [degisti] { degisti(true); });
    for (QLineEdit* alan : {alici_->adAlani(), alici_->telefonAlani(), adet_, ucret_, arac_})
        connect(alan, &QLineEdit::textChanged, this, [degisti] { degisti(false); });
    // Enter moves on like Tab; the phone fields' own Enter (formatting, then next field) is the
    // block's.
    for (QLineEdit* alan : {adet_, ucret_, arac_})
        connect(alan, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    return sutun;
}

QWidget* YeniGonderiEkrani::yanSutunKur()
{
    auto* sutun = new QWidget(this);
    sutun->setObjectName(u"yanSutun"_qs);
    auto* d = new QVBoxLayout(sutun);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(16);

    auto* baski = new QWidget;
    auto* bd = new QVBoxLayout(baski);
    bd->setContentsMargins(0, 0, 0, 0);
    bd->addWidget(yaziciSatiri(u"Etiket"_qs, durum_->ayarlar().etiketYazici, baski));
    bd->addWidget(yaziciSatiri(u"Fiş"_qs, durum_->ayarlar().fisYazici, baski));
    anaDugme_ = new QPushButton(u"Tek Tıkla Yazdır (F9)"_qs);
    anaDugme_->setMinimumHeight(50);
    anaDugme_->setIcon(tema::simge(u"print"_qs, Qt::white, 20));
    anaDugme_->setIconSize(QSize(20, 20));
    anaDonencesi_ = new DugmeDonencesi(anaDugme_, Qt::white);
    anaDugme_->setStyleSheet(
        u"QPushButton { background: %1; color: white; font-weight: 700; border-radius: 10px; }"
        "QPushButton:disabled { background: %2; }"_qs.arg(tema::css(tema::birincil), tema::css(tema::ipucu)));
    bd->addWidget(anaDugme_);
    auto* ikili = new QHBoxLayout;
    sadeceEtiket_ = new QPushButton(u"Sadece Etiket"_qs);
    sadeceFis_ = new QPushButton(u"Sadece Fiş"_qs);
    ikili->addWidget(sadeceEtiket_);
    ikili->addWidget(sadeceFis_);
    bd->addLayout(ikili);
    const auto kaydet = [this](bool etiket, bool fis) {
        formdanOku();
        bekleyensizBaslat(durum_->kaydetVeBas(etiket, fis));
    };
    connect(anaDugme_, &QPushButton::clicked, this, [kaydet] { kaydet(true, true); });
    connect(sadeceEtiket_, &QPushButton::clicked, this, [kaydet] { kaydet(true, false); });
    connect(sadeceFis_, &QPushButton::clicked, this, [kaydet] { kaydet(false, true); });
    d->addWidget(new BaslikliKart(u"BASKI"_qs, baski));

    onizleme_ = new GonderiOnizlemePaneli(
        OnizlemeGirdisi{durum_->onizlemeGonderisi(gonderenAdresi_), durum_->ayarlar(), katalog_, kimlik_});
    d->addWidget(new BaslikliKart(u"ÖNİZLEME"_qs, onizleme_));
    return sutun;
}

void YeniGonderiEkrani::formdanOku()
{
    YeniGonderiFormu& f = durum_->form();
    f.gonderenAdi = gonderen_->adAlani()->text();
    f.gonderenTelefonu = gonderen_->telefonAlani()->text();
    f.aliciAdi = alici_->adAlani()->text();
    f.aliciTelefonu = alici_->telefonAlani()->text();
    f.aliciAdresi = alici_->adresAlani()->toPlainText();
    f.adet = adet_->text();
    f.ucret = ucret_->text();
    f.aracBilgisi = arac_->text();
}

void YeniGonderiEkrani::formaYaz()
{
    const YeniGonderiFormu& f = durum_->form();
    yaziliyor_ = true;
    gonderen_->adAlani()->setText(f.gonderenAdi);
    gonderen_->telefonAlani()->setText(f.gonderenTelefonu);
    alici_->adAlani()->setText(f.aliciAdi);
    alici_->telefonAlani()->setText(f.aliciTelefonu);
    alici_->adresAlani()->setPlainText(f.aliciAdresi);
    adet_->setText(f.adet);
    ucret_->setText(f.ucret);
    arac_->setText(f.aracBilgisi);
    yaziliyor_ = false;
    gonderenAdresi_.clear();
    sonUcret_.reset();
    guncelle();
    gonderen_->adAlani()->setFocus();
}

void YeniGonderiEkrani::guncelle()
{
    const auto& son = durum_->sonKayit();
    if (son) {
        const QString no = YeniGonderiEkraniDurumu::fisNumarasi(*son);
        altBaslik_->setText(u"Fiş No "_qs + no + u" · "_qs + tarihSaatYaz(son->tarih));
        tekrarYazisi_->setText(u"Son basılan: Fiş No <b>"_qs + no.toHtmlEscaped() + u"</b><br>"_qs +
                               tarihSaatYaz(son->tarih).toHtmlEscaped());
    } else {
        altBaslik_->setText(u"Henüz kaydedilmedi · "_qs + tarihSaatYaz(QDateTime::currentDateTime()));
    }
    if (durum_->formKilitli() != formKilidi_.has_value()) {
        if (durum_->formKilitli())
            formKilidi_.emplace(QList<QWidget*>{formSutunu_});
        else
            formKilidi_.reset();
    }
    const bool serbest = !durum_->yazdiriliyor();
    for (QPushButton* d : {anaDugme_, sadeceEtiket_, sadeceFis_, tekrarEtiket_, tekrarFis_})
        kullanimdaAyarla(d, serbest);
    kullanimdaAyarla(tekrarKarti_, son.has_value(), true);
    anaDonencesi_->calis(!serbest);
    if (tekrarMesaji_)
        if (auto* tekrar = tekrarMesaji_->findChild<QPushButton*>(u"tekrarBas"_qs))
            kullanimdaAyarla(tekrar, serbest);
    if (listeSecici_) {
        if (durum_->listeYenilemeSayaci() != gorulenSayac_) {
            gorulenSayac_ = durum_->listeYenilemeSayaci();
            bekleyensizBaslat(listeSecici_->yenidenYukle());
        }
        listeSecici_->seciliAyarla(durum_->seciliListeId());
    }
    const bool ipucu = sonUcret_ && tutarOku(ucret_->text()) != sonUcret_;
    kullanimdaAyarla(sonUcretDugmesi_, ipucu, true);
    if (ipucu)
        sonUcretDugmesi_->setText(u"Son: "_qs + paraYaz(*sonUcret_) + u" ₺"_qs);
    if (!yaziliyor_) {
        formdanOku();
        onizleme_->girdiDegisti(OnizlemeGirdisi{durum_->onizlemeGonderisi(gonderenAdresi_), durum_->ayarlar(),
                                                katalog_, kimlik_});
    }
}

QCoro::Task<> YeniGonderiEkrani::gondereniVeUcretiGuncelle()
{
    QPointer<YeniGonderiEkrani> self(this);
    // Only the newest read publishes: the clerk may type on while a locked book is waited for.
    const int numara = ++ipucuSayaci_;
    GonderenIpucu ipucu;
    try {
        auto okuma = gonderenIpucuOku(vt_, gonderen_->adAlani()->text().trimmed(),
                                      telefonBicimle(gonderen_->telefonAlani()->text()),
                                      alici_->adresAlani()->toPlainText().trimmed());
        ipucu = co_await std::move(okuma);
    } catch (const std::exception& e) {
        gunlukUyari(u"genel"_qs, u"Gönderen adresi ya da son ücret okunamadı"_qs,
                    {.hata = veritabaniHataAyrintisi(e)});
        // Told once until a read succeeds again, not at every pause in the typing.
        if (self && numara == ipucuSayaci_ && !ipucuHatasiGosterildi_) {
            ipucuHatasiGosterildi_ = true;
            mesajiGoster(
                YeniGonderiMesaji{u"Gönderenin adresi ve son ücret okunamadı: "_qs + veritabaniHataMetni(e)});
        }
        co_return;
    }
    if (!self || numara != ipucuSayaci_)
        co_return;
    ipucuHatasiGosterildi_ = false;
    if (ipucu.adres == gonderenAdresi_ && ipucu.sonUcret == sonUcret_)
        co_return;
    gonderenAdresi_ = ipucu.adres;
    sonUcret_ = ipucu.sonUcret;
    guncelle();
}

void YeniGonderiEkrani::mesajiGoster(const YeniGonderiMesaji& mesaj)
{
    if (!mesaj.tekrarBas && !mesaj.turuncu) {
        mesajGoster(this, mesaj.metin, mesajSuresi);
        // A failed print's bar stays; the newer message stands above it, not over it.
        if (QWidget* cubuk = gosterilenMesaj(this)) {
            connect(cubuk, &QObject::destroyed, this, [this] { turuncuyuYerlestir(); });
            turuncuyuYerlestir();
        }
        return;
    }
    // An orange bar that waits for the clerk is never pushed aside: a newer orange message waits
    // its turn, so every failed print keeps its own "TEKRAR BAS".
    if (tekrarMesaji_ && tekrarMesaji_->property("bekletir").toBool()) {
        turuncuKuyrugu_.push_back(mesaj);
        return;
    }
    turuncuGoster(mesaj);
}

void YeniGonderiEkrani::turuncuGoster(const YeniGonderiMesaji& mesaj)
{
    // Orange bars are the screen's own: the shared snack bar has one colour and no action. The
    // orange bar replaces a dark bar that is up, so two never lie one over the other.
    mesajiKapat(this);
    odagiGeriVer(tekrarMesaji_);
    delete tekrarMesaji_;
    auto* cubuk = new QFrame(this);
    cubuk->setObjectName(u"tekrarMesaji"_qs);
    cubuk->setProperty("bekletir", mesaj.tekrar.has_value());
    cubuk->setStyleSheet(
        u"#tekrarMesaji { background: %1; border-radius: 8px; } QLabel { color: white; }"
        "QPushButton { color: white; font-weight: 700; border: none; background: transparent; }"
        "QPushButton:disabled { color: rgba(255, 255, 255, 0.5); }"_qs.arg(tema::css(tema::uyari)));
    auto* d = new QHBoxLayout(cubuk);
    auto* yazi = new QLabel(mesaj.metin, cubuk);
    yazi->setWordWrap(true);
    auto* tekrar = new QPushButton(u"TEKRAR BAS"_qs, cubuk);
    tekrar->setObjectName(u"tekrarBas"_qs);
    auto* kapat = new QPushButton(u"✕"_qs, cubuk);
    kapat->setToolTip(u"Kapat"_qs);
    d->addWidget(yazi, 1);
    d->addWidget(tekrar);
    d->addWidget(kapat);
    tekrar->setVisible(mesaj.tekrar.has_value());
    // While another print runs the action waits (a second print would be refused and lost).
    tekrar->setEnabled(!durum_->yazdiriliyor());
    if (!mesaj.tekrar)
        QTimer::singleShot(mesajSuresi, cubuk, [this, cubuk] {
            if (tekrarMesaji_ == cubuk)
                tekrarMesajiniKapat();
        });
    if (mesaj.tekrar)
        connect(tekrar, &QPushButton::clicked, this, [this, istek = *mesaj.tekrar] {
            if (durum_->yazdiriliyor())
                return;
            tekrarMesajiniKapat();
            bekleyensizBaslat(durum_->tekrarBas(istek));
        });
    connect(kapat, &QPushButton::clicked, this, &YeniGonderiEkrani::tekrarMesajiniKapat);
    tekrarMesaji_ = cubuk;
    turuncuyuYerlestir();
    cubuk->show();
    cubuk->raise();
}

// Takes the orange bar down and brings up the next one that waited.
void YeniGonderiEkrani::tekrarMesajiniKapat()
{
    // Its "TEKRAR BAS" or "✕" may hold the focus (the clerk pressed it).
    odagiGeriVer(tekrarMesaji_);
    delete tekrarMesaji_;
    if (!turuncuKuyrugu_.empty()) {
        const YeniGonderiMesaji siradaki = turuncuKuyrugu_.front();
        turuncuKuyrugu_.pop_front();
        turuncuGoster(siradaki);
    }
}

// A tap on an empty spot takes the focus out of the field in use; the shortcuts keep working.
void YeniGonderiEkrani::mousePressEvent(QMouseEvent* olay)
{
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(olay);
}

void YeniGonderiEkrani::resizeEvent(QResizeEvent* olay)
{
    if (olay)
        QWidget::resizeEvent(olay);
    // Side by side from 700 wide, the side column under the form below that.
    const bool yanYana = width() >= 700;
    govde_->setDirection(yanYana ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const int yanGenislik = width() >= 1080 ? 340 : width() >= 900 ? 300 : 264;
    if (auto* yan = findChild<QWidget*>(u"yanSutun"_qs)) {
        yan->setMaximumWidth(yanYana ? yanGenislik : QWIDGETSIZE_MAX);
        yan->setMinimumWidth(yanYana ? yanGenislik : 0);
    }
    // The card's padding leaves the row 40 narrower than the column.
    const bool kisa = yanYana && yanGenislik - 40 < 260;
    sadeceEtiket_->setText(kisa ? u"Etiket"_qs : u"Sadece Etiket"_qs);
    sadeceFis_->setText(kisa ? u"Fiş"_qs : u"Sadece Fiş"_qs);
    turuncuyuYerlestir();
}

void YeniGonderiEkrani::turuncuyuYerlestir()
{
    if (!tekrarMesaji_)
        return;
    const int genislik = std::min(width() - 40, 640);
    tekrarMesaji_->setFixedWidth(genislik);
    tekrarMesaji_->adjustSize();
    int alt = height() - 20;
    // The window's own bar sits at the window's foot; the orange bar goes above it while it shows.
    if (QWidget* cubuk = gosterilenMesaj(this); cubuk && cubuk->isVisible())
        alt = std::min(alt, cubuk->mapTo(window(), QPoint(0, 0)).y() - mapTo(window(), QPoint(0, 0)).y() - 8);
    tekrarMesaji_->move((width() - genislik) / 2, alt - tekrarMesaji_->height());
    tekrarMesaji_->raise();
}

} // namespace nuvelo
