#include "shell/ekran/ana_ekran.h"

#include "backups/bulut_yedek_servisi.h"
#include "backups/ekran/geri_yukleme_penceresi.h"
#include "contacts/ekran/kisiler_ekrani.h"
#include "core/aktif_baski.h"
#include "core/bekleyensiz_gorev.h"
#include "core/ekran/birakilan_oge.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/kurulum_degerleri.h"
#include "core/okuma_iscisi.h"
#include "core/veritabani_servisi.h"
#include "designs/ekran/tasarim_ekrani.h"
#include "lists/ekran/teslim_listeleri_ekrani.h"
#include "print/baski_servisi.h"
#include "printkit/belge_yapi_taslari.h"
#include "records/ekran/gonderi_detay_penceresi.h"
#include "records/ekran/gonderi_kayitlari_ekrani.h"
#include "reports/ekran/analiz_ekrani.h"
#include "reports/ekran/gun_sonu_raporu_ekrani.h"
#include "reports/ekran/xlsx_kaydet.h"
#include "settings/ekran/ayarlar_ekrani.h"
#include "settings/ekran/kurulum_sihirbazi_ekrani.h"
#include "shipments/ekran/yeni_gonderi_ekrani.h"
#include "update/ekran/guncelleme_bandi.h"

#include "core/acilis_olcumu.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/tema.h"
#include "core/sayfa_kenar_boslugu.h"
#include "shell/ekran/yan_menu.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

// The support card's last-upload row exists only with cloud backup on and a known data folder.
std::function<QCoro::Task<std::optional<QDateTime>>()>
sonBulutYedegiSorusu(const std::optional<QString>& veriKlasoru)
{
    if (!bulutYedekAcik() || !veriKlasoru)
        return {};
    return [servis = BulutYedekServisi::kurulumdan(*veriKlasoru, KurulumDegerleri::oku(*veriKlasoru))] {
        return servis.sonYedekZamani();
    };
}

} // namespace

AnaEkran::AnaEkran(VeritabaniServisi& veritabani, const YaziTipiKatalogu& yaziTipleri,
                   BaskiServisi& baskiServisi, const QString& sube, QWidget* ust)
    : QWidget(ust), durum_(new AnaEkranDurumu(veritabani, sube, this)), yaziTipleri_(yaziTipleri),
      baskiServisi_(baskiServisi)
{
    setObjectName(QStringLiteral("anaEkran"));
    // The update banner across the top, once the service is there; under it the menu and the page.
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    bantKutusu_ = new QWidget(this);
    bantKutusu_->setObjectName(QStringLiteral("guncellemeBandiKutusu"));
    auto* bantSatiri = new QHBoxLayout(bantKutusu_);
    bantSatiri->setContentsMargins(0, 0, 0, 0);
    bantKutusu_->hide();
    sutun->addWidget(bantKutusu_);
    auto* satir = new QHBoxLayout;
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    sutun->addLayout(satir, 1);
    menu_ = new YanMenu(this);
    menu_->hide();
    satir->addWidget(menu_);

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setObjectName(QStringLiteral("sayfaKaydirma"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    sayfaAlani_ = new QWidget;
    sayfaAlani_->setObjectName(QStringLiteral("sayfaAlani"));
    sayfaDuzeni_ = new QHBoxLayout(sayfaAlani_);
    sayfaDuzeni_->setContentsMargins(ekranKenarBoslugu(width()).toMargins());
    kaydirma->setWidget(sayfaAlani_);
    satir->addWidget(kaydirma, 1);
    kaydirma_ = kaydirma;

    connect(durum_, &AnaEkranDurumu::degisti, this, &AnaEkran::guncelle);
    connect(durum_, &AnaEkranDurumu::mesaj, this, [this](const QString& metin) {
        // The settings are read while the shell is still being put up: keep the message until
        // the clerk can see it.
        if (isVisible())
            mesajGoster(this, metin, mesajSuresiMs, true);
        else
            bekleyenMesaj_ = metin;
    });
    connect(menu_, &YanMenu::secildi, this,
            [this](const QString& baslik) { bekleyensizBaslat(durum_->sayfaSec(baslik)); });
    bekleyensizBaslat(durum_->ayarlariYukle());
}

QWidget* AnaEkran::sayfaOlustur(const QString& baslik)
{
    // Each page's own screen is built with the shell's services; any other title is the
    // new-shipment page.
    if (baslik == sayfa::kisiler) {
        // No after-save call: the new-shipment page is built afresh each time it is chosen, so its
        // party blocks always see the contacts as they are.
        QPointer<AnaEkranDurumu> d(durum_);
        return new KisilerEkrani(durum_->veritabani(), {}, [d](const KisiKaydi& kisi) {
            if (d)
                d->kisiGonderileriniGoster(kisi);
        });
    }
    if (baslik == sayfa::analiz)
        return new AnalizEkrani(durum_->veritabani(), durum_->filtre(),
                                durum_->ayarlar().masrafModu != MasrafModu::kapali);
    if (baslik == sayfa::gunSonuRaporu)
        return new GunSonuRaporuEkrani(durum_->veritabani(), yaziTipleri_, durum_->sube());
    if (baslik == sayfa::gonderiKayitlari) {
        GonderiKayitlariIslevleri islevler;
        islevler.exceleAktar = [](QWidget* s, VeritabaniServisi& db, const GonderiFiltresi& f,
                                  QString arama) {
            return gonderileriExceleAktar(s, db, f, std::move(arama));
        };
        islevler.detayAc = [d = QPointer<AnaEkranDurumu>(durum_), servis = &baskiServisi_,
                            yaziTipleri = &yaziTipleri_](QWidget* sayfa,
                                                         Gonderi g) -> QCoro::Task<std::optional<Gonderi>> {
            if (!d)
                co_return std::nullopt;
            const Ayarlar ayarlar = d->ayarlar();
            co_return GonderiDetayPenceresi::ac(sayfa, d->veritabani(), std::move(g), ayarlar,
                                                baskiServisiYazicilari(*servis, ayarlar, *yaziTipleri),
                                                d->sube());
        };
        return new GonderiKayitlariEkrani(durum_->veritabani(), durum_->filtre(), std::move(islevler));
    }
    if (baslik == sayfa::irsaliyeler)
        return new TeslimListeleriEkrani(durum_->veritabani(), durum_->ayarlar(), yaziTipleri_, baskiServisi_,
                                         durum_->sube(), [d = QPointer<AnaEkranDurumu>(durum_)] {
                                             if (d)
                                                 bekleyensizBaslat(d->acikListeSayisiniYenile());
                                         });
    if (baslik == sayfa::ayarlar) {
        const std::optional<QString>& veriKlasoru = baskiServisi_.veriKlasoru();
        return new AyarlarEkrani(
            {durum_->ayarlar(), durum_->sube(),
             ayarlarEkraniIslemleri(
                 baskiServisi_, durum_->veritabani(), yaziTipleri_,
                 [d = QPointer<AnaEkranDurumu>(durum_)] { return d && d->ayarlarOkunamadi(); }),
             [d = QPointer<AnaEkranDurumu>(durum_)](const Ayarlar& a) {
                 if (d)
                     d->ayarlarDegisti(a);
             },
             veriKlasoru, veriKlasoru ? KurulumDegerleri::oku(*veriKlasoru).destekTelefonu : QString(),
             &baskiServisi_, &durum_->veritabani(),
             [vt = &durum_->veritabani(), veriKlasoru](QWidget* ust) {
                 return geriYuklemePenceresiAc(ust, *vt, veriKlasoru);
             },
             [d = QPointer<AnaEkranDurumu>(durum_)] {
                 if (!d)
                     return;
                 // The wizard ends only by saving; settings that cannot be
                 // written would keep the clerk in it.
                 if (d->ayarlarOkunamadi())
                     Q_EMIT d->mesaj(QStringLiteral("Kayıtlı ayarlar okunamadığı için kurulum "
                                                    "sihirbazı şu an açılamaz."));
                 else
                     d->kurulumuAc();
             },
             sonBulutYedegiSorusu(veriKlasoru)});
    }
    if (baslik == sayfa::tasarim)
        return tasarimEkraniKur();
    const Ayarlar& ayarlar = durum_->ayarlar();
    auto* ekran = new YeniGonderiEkrani(durum_->veritabani(), ayarlar, yaziTipleri_, durum_->sube(),
                                        baskiServisiYazicilari(baskiServisi_, ayarlar, yaziTipleri_),
                                        subeKimligiOlustur(baskiServisi_.logolar(), ayarlar));
    // A page left while its save waits would take the form with it, and a refusal would then
    // reach nobody: the shipment neither stored nor on screen.
    durum_->yeniGonderiCikisDenetiminiKur([e = QPointer<YeniGonderiEkrani>(ekran)]() -> QCoro::Task<bool> {
        co_return !e || e->durum().sayfadanCikilabilir();
    });
    return ekran;
}

QWidget* AnaEkran::tasarimEkraniKur()
{
    QPointer<AnaEkranDurumu> d(durum_);
    VeritabaniServisi* vt = &durum_->veritabani();
    TasarimIslemleri islemler;
    islemler.ayarlariYaz = [d, vt](Ayarlar a) -> QCoro::Task<> {
        // Settings that could never be read must not be overwritten by the defaults shown instead.
        if (d && d->ayarlarOkunamadi())
            throw AyarlarOkunamadiHatasi();
        auto yazma = yazmaIscide(*vt, [a](VeritabaniServisi& v) { ayarlariKaydet(v.veritabani(), a); });
        co_await std::move(yazma);
    };
    islemler.ayarlarDegisti = [d](const Ayarlar& a) {
        if (d)
            d->ayarlarDegisti(a);
    };
    auto* ekran = new TasarimEkrani(durum_->ayarlar(), yaziTipleri_, &baskiServisi_, durum_->sube(),
                                    std::move(islemler));
    // The shell asks the page's guard before it leaves; a page already gone lets it leave.
    durum_->tasarimCikisDenetiminiKur([e = QPointer<TasarimEkrani>(ekran)]() -> QCoro::Task<bool> {
        if (!e)
            co_return true;
        auto izin = e->durum().cikisaIzinVer();
        co_return co_await std::move(izin);
    });
    return ekran;
}

void AnaEkran::guncellemeServisiniAyarla(GuncellemeServisi* servis)
{
    if (!servis || bant_)
        return;
    bant_ = new GuncellemeBandi(servis, bantKutusu_);
    bantKutusu_->layout()->addWidget(bant_);
    // The box takes no room while the banner shows nothing.
    connect(
        servis, &GuncellemeServisi::degisti, bantKutusu_, [this] { bantKutusunuGoster(); },
        Qt::QueuedConnection);
    connect(
        bant_->kapatDugmesi(), &QToolButton::clicked, bantKutusu_, [this] { bantKutusunuGoster(); },
        Qt::QueuedConnection);
    bantKutusunuGoster();
}

void AnaEkran::bantKutusunuGoster()
{
    // Not while the wizard is shown: only on the main page.
    kullanimdaAyarla(bantKutusu_, bant_ && !bant_->isHidden() && !sihirbaz_ && durum_->ayarlarYuklendi(),
                     true);
}

KurulumSihirbaziEkrani* AnaEkran::sihirbaz() const
{
    return sihirbaz_;
}

bool AnaEkran::sihirbaziGoster()
{
    if (!durum_->kurulumGerekli()) {
        if (sihirbaz_) {
            ogeyiBirak(sihirbaz_);
            sihirbaz_ = nullptr;
            // The page under the wizard was built with the settings from before it.
            ogeyiBirak(sayfa_);
            sayfa_ = nullptr;
        }
        return false;
    }
    if (!sihirbaz_ || sihirbaz_->anahtar() != durum_->kurulumAnahtari()) {
        ogeyiBirak(sihirbaz_);
        QPointer<AnaEkranDurumu> d(durum_);
        KurulumSihirbaziDurumu::Girdiler girdiler{
            .ayarlar = durum_->ayarlar(),
            .sube = durum_->sube(),
            .islemler = kurulumIslemleri(baskiServisi_, yaziTipleri_),
            .kaydet = [d](Ayarlar a) -> QCoro::Task<> {
                if (!d)
                    co_return;
                auto kayit = d->ayarlariKaydet(std::move(a));
                co_await std::move(kayit);
            },
            .bitince =
                [d] {
                    if (d)
                        d->kurulumBitti();
                },
            .geriYukle = {},
        };
        if (const std::optional<QString>& veriKlasoru = baskiServisi_.veriKlasoru()) {
            girdiler.geriYukle = [this, vt = &durum_->veritabani(), klasor = *veriKlasoru] {
                bekleyensizBaslat(geriYuklemePenceresiAc(this, *vt, klasor));
            };
        }
        sihirbaz_ =
            new KurulumSihirbaziEkrani(durum_->kurulumAnahtari(), std::move(girdiler), baskiServisi_, this);
        sihirbaz_->setGeometry(rect());
    }
    for (QWidget* ana : {static_cast<QWidget*>(menu_), static_cast<QWidget*>(kaydirma_), bantKutusu_})
        kullanimdaAyarla(ana, false, true);
    sihirbaz_->show();
    sihirbaz_->raise();
    return true;
}

void AnaEkran::guncelle()
{
    if (!durum_->ayarlarYuklendi()) {
        kullanimdaAyarla(menu_, false, true);
        return;
    }
    // No menu and no pages while setup is not complete.
    if (sihirbaziGoster())
        return;
    kaydirma_->show();
    bantKutusunuGoster();
    QMap<QString, int> rozetler;
    rozetler.insert(nuvelo::sayfa::irsaliyeler, durum_->acikListeSayisi());
    const bool kompakt = width() < kompaktSiniri;
    menu_->guncelle(durum_->menuOgeleri(), rozetler, durum_->sube(), durum_->seciliSayfa(), kompakt);
    menu_->show();
    if (!sayfa_ || sayfaBasligi_ != durum_->seciliSayfa()) {
        ogeyiBirak(sayfa_);
        while (QLayoutItem* oge = sayfaDuzeni_->takeAt(0))
            delete oge;
        sayfaBasligi_ = durum_->seciliSayfa();
        sayfa_ = sayfaOlustur(sayfaBasligi_);
        sayfa_->setMaximumWidth(sayfaEnGenis);
        // The page takes the width up to its maximum; the two stretches centre what is left.
        sayfaDuzeni_->addStretch(1);
        sayfaDuzeni_->addWidget(sayfa_, 10000);
        sayfaDuzeni_->addStretch(1);
        sayfa_->show();
    }
}

void AnaEkran::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    if (!bekleyenMesaj_.isEmpty())
        QTimer::singleShot(0, this, [this] {
            mesajGoster(this, bekleyenMesaj_, mesajSuresiMs, true);
            bekleyenMesaj_.clear();
        });
}

void AnaEkran::resizeEvent(QResizeEvent* olay)
{
    QWidget::resizeEvent(olay);
    if (sihirbaz_)
        sihirbaz_->setGeometry(rect());
    sayfaDuzeni_->setContentsMargins(ekranKenarBoslugu(olay->size().width()).toMargins());
    if (durum_->ayarlarYuklendi() && (olay->size().width() < kompaktSiniri) != menu_->kompakt())
        guncelle();
}

void AnaEkran::paintEvent(QPaintEvent* olay)
{
    QPainter(this).fillRect(rect(), tema::sayfa);
    QWidget::paintEvent(olay);
    if (!olcumYazildi_ && durum_->ayarlarYuklendi()) {
        olcumYazildi_ = true;
        anaEkranHazirOlcumunuYaz();
    }
}

} // namespace nuvelo
