// The restore dialog and its confirmation.
#include "backups/ekran/geri_yukleme_penceresi.h"

#include "backups/yedek_servisi.h"
#include "core/aktif_baski.h"
#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "core/gunluk_servisi.h"
#include "core/kurulum_degerleri.h"
#include "platform/ekran/dosya_sec.h"
#include "platform/platform_islevleri.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace nuvelo {

namespace {

const QString kategori = QStringLiteral("yedek");
constexpr int icerikGenisligi = 460;

QLabel* metinEtiketi(const QString& metin, QWidget* ust)
{
    auto* e = new QLabel(metin, ust);
    e->setWordWrap(true);
    e->setFont(tema::yazi(13.5));
    e->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::govde)));
    return e;
}

QCoro::Task<std::optional<QString>> yedekDosyasiSec(QWidget*)
{
    auto secim = dosyaSec({TurGrubu{QStringLiteral("Nuvelo yedeği"), {QStringLiteral("db")}}},
                          QStringLiteral("Yedek dosyası seç"));
    co_return co_await std::move(secim);
}

QString hataYazisi(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

constexpr int satirYuksekligi = 56;

// One row of the cloud list: a calendar for a monthly backup, else a cloud; the date and the size.
QWidget* bulutSatiri(const BulutYedekKaydi& kayit, QWidget* ust)
{
    auto* satir = new QWidget(ust);
    auto* duzen = new QHBoxLayout(satir);
    duzen->setContentsMargins(12, 6, 12, 6);
    duzen->setSpacing(12);
    auto* simge = new QLabel(satir);
    const bool aylik = kayit.tur == QLatin1String("aylik");
    simge->setPixmap(tema::simge(aylik ? QStringLiteral("calendar_today") : QStringLiteral("cloud_download"),
                                 tema::birincil, 22)
                         .pixmap(22, 22));
    duzen->addWidget(simge);
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(0);
    auto* baslik = new QLabel(bulutYedekTarihMetni(kayit.tarih), satir);
    baslik->setObjectName(QStringLiteral("bulut-yedek-tarihi"));
    baslik->setFont(tema::yazi(13.5, 700));
    baslik->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::murekkep)));
    auto* alt = new QLabel(bulutYedekBoyutMetni(kayit.boyut), satir);
    alt->setObjectName(QStringLiteral("bulut-yedek-boyutu"));
    alt->setFont(tema::yazi(12));
    alt->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
    metinler->addWidget(baslik);
    metinler->addWidget(alt);
    duzen->addLayout(metinler, 1);
    // Clicks go to the list item under the row.
    satir->setAttribute(Qt::WA_TransparentForMouseEvents);
    return satir;
}

} // namespace

QCoro::Task<bool> geriYuklemeOnayi(QWidget* ust, QString konu)
{
    // Deleted later: the dialog is still inside its own signal when this coroutine resumes.
    auto* pencere = new QDialog(ust);
    pencere->setObjectName(QStringLiteral("geri-yukleme-onayi"));
    pencere->setWindowTitle(QStringLiteral("Geri yüklensin mi?"));
    pencere->setModal(true);
    auto* duzen = new QVBoxLayout(pencere);
    duzen->setContentsMargins(24, 22, 24, 18);
    duzen->setSpacing(18);
    auto* baslik = new QLabel(QStringLiteral("Geri yüklensin mi?"), pencere);
    baslik->setFont(tema::yazi(17, 800));
    duzen->addWidget(baslik);
    auto* metin = metinEtiketi(
        konu + QStringLiteral(" yedeği geri yüklenecek. Şu anki kayıtlarınızın yedeği önce alınır, "
                              "sonra bu yedekle DEĞİŞTİRİLİR ve program yeniden açılır."),
        pencere);
    metin->setFixedWidth(icerikGenisligi);
    duzen->addWidget(metin);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    QPushButton* vazgec = dugme(QStringLiteral("Vazgeç"), true, {}, pencere);
    vazgec->setObjectName(QStringLiteral("onay-vazgec"));
    QPushButton* evet = dugme(QStringLiteral("Geri Yükle"), false, {}, pencere);
    evet->setObjectName(QStringLiteral("onay-geri-yukle"));
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(evet);
    duzen->addLayout(dugmeler);
    QObject::connect(vazgec, &QPushButton::clicked, pencere, &QDialog::reject);
    QObject::connect(evet, &QPushButton::clicked, pencere, &QDialog::accept);
    vazgec->setDefault(true);
    pencere->open();
    const int sonuc = co_await qCoro(pencere, &QDialog::finished);
    pencere->deleteLater();
    co_return sonuc == QDialog::Accepted;
}

GeriYuklemePenceresi::GeriYuklemePenceresi(VeritabaniServisi& veritabani, std::optional<QString> veriKlasoru,
                                           GeriYuklemeIslemleri islemler, QWidget* ust,
                                           std::optional<BulutYedekServisi> bulut)
    : QDialog(ust), veritabani_(veritabani), veriKlasoru_(std::move(veriKlasoru)),
      islemler_(std::move(islemler)), bulut_(veriKlasoru_ ? std::move(bulut) : std::nullopt)
{
    if (!islemler_.dosyaSec)
        islemler_.dosyaSec = yedekDosyasiSec;
    if (!islemler_.onayla)
        islemler_.onayla = geriYuklemeOnayi;
    if (!islemler_.yenidenBaslat)
        islemler_.yenidenBaslat = [] { yenidenBaslat(); };

    setObjectName(QStringLiteral("geri-yukleme-penceresi"));
    setWindowTitle(QStringLiteral("Yedekten geri yükle"));
    setModal(true);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(24, 22, 24, 18);
    duzen->setSpacing(16);
    auto* baslik = new QLabel(QStringLiteral("Yedekten geri yükle"), this);
    baslik->setFont(tema::yazi(17, 800));
    baslik->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::murekkep)));
    duzen->addWidget(baslik);
    auto* giris = metinEtiketi(
        bulut_ ? QStringLiteral("Önceki bilgisayarınızdaki kayıt ve rehberi buluttaki yedekten ya da bir "
                                "yedek dosyasından (USB) geri getirebilirsiniz.")
               : QStringLiteral("Önceki bilgisayarınızdaki kayıt ve rehberi bir yedek dosyasından (.db) geri "
                                "getirebilirsiniz. Dosya USB bellekte, başka bir diskte ya da programın "
                                "yedek klasöründe olabilir."),
        this);
    giris->setObjectName(QStringLiteral("geri-yukleme-aciklama"));
    giris->setFixedWidth(icerikGenisligi);
    duzen->addWidget(giris);
    hata_ = metinEtiketi({}, this);
    hata_->setObjectName(QStringLiteral("geri-yukleme-hata"));
    hata_->setFixedWidth(icerikGenisligi);
    hata_->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::hata)));
    duzen->addWidget(hata_);
    donen_ = new Donen(this);
    duzen->addWidget(donen_, 0, Qt::AlignHCenter);
    if (bulut_) {
        liste_ = new QListWidget(this);
        liste_->setObjectName(QStringLiteral("bulut-yedek-listesi"));
        liste_->setFixedWidth(icerikGenisligi);
        liste_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        liste_->setStyleSheet(
            QStringLiteral("QListWidget { border: 1px solid %1; border-radius: 8px; background: white; }"
                           "QListWidget::item { border-bottom: 1px solid %1; }"
                           "QListWidget::item:hover { background: %2; }")
                .arg(tema::css(tema::cizgi), tema::css(tema::fareUstu)));
        liste_->setCursor(Qt::PointingHandCursor);
        duzen->addWidget(liste_);
        connect(liste_, &QListWidget::itemClicked, this, [this](QListWidgetItem* oge) {
            const int sira = oge->data(Qt::UserRole).toInt();
            if (bulutYedekleri_ && sira >= 0 && sira < bulutYedekleri_->size())
                bekleyensizBaslat(buluttanGeriYukle(bulutYedekleri_->at(sira)));
        });
        bos_ = metinEtiketi(QStringLiteral("Buluta yüklenmiş yedek bulunamadı."), this);
        bos_->setObjectName(QStringLiteral("bulut-yedek-yok"));
        duzen->addWidget(bos_);
    }

    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(10);
    dugmeler->addStretch(1);
    kapat_ = dugme(QStringLiteral("Kapat"), true, {}, this);
    kapat_->setObjectName(QStringLiteral("geri-yukleme-kapat"));
    dugmeler->addWidget(kapat_);
    if (bulut_) {
        yenidenDene_ = dugme(QStringLiteral("Yeniden dene"), true, QStringLiteral("refresh"), this);
        yenidenDene_->setObjectName(QStringLiteral("bulut-yeniden-dene"));
        dugmeler->addWidget(yenidenDene_);
        connect(yenidenDene_, &QPushButton::clicked, this,
                [this] { bekleyensizBaslat(bulutListesiniYukle()); });
        // Beside the cloud list the file road is the second choice: a text button.
        dosya_ = new QPushButton(tema::simge(QStringLiteral("usb"), tema::birincil, 18),
                                 QStringLiteral("Dosyadan seç"), this);
        dosya_->setCursor(Qt::PointingHandCursor);
        dosya_->setFont(tema::yazi(13.5, 700));
        dosya_->setFlat(true);
        dosya_->setStyleSheet(
            QStringLiteral(
                "QPushButton { border: none; background: transparent; color: %1; padding: 6px 8px; }"
                "QPushButton:disabled { color: #9AA2AD; }")
                .arg(tema::css(tema::birincil)));
    } else {
        dosya_ = dugme(QStringLiteral("Yedek dosyası seç"), false, QStringLiteral("folder"), this);
    }
    dosya_->setObjectName(QStringLiteral("yedek-dosyasi-sec"));
    dugmeler->addWidget(dosya_);
    duzen->addLayout(dugmeler);
    connect(kapat_, &QPushButton::clicked, this, &GeriYuklemePenceresi::reject);
    connect(dosya_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(dosyadanGeriYukle()); });
    guncelle();
    if (bulut_)
        bekleyensizBaslat(bulutListesiniYukle());
}

void GeriYuklemePenceresi::reject()
{
    if (!mesgul_)
        QDialog::reject();
}

void GeriYuklemePenceresi::guncelle()
{
    hata_->setVisible(hataMetni_.has_value());
    hata_->setText(hataMetni_.value_or(QString()));
    const bool yukleniyor = bulut_ && !bulutYedekleri_ && !hataMetni_;
    donen_->setVisible(mesgul_ || yukleniyor);
    kullanimdaAyarla(kapat_, !mesgul_);
    kullanimdaAyarla(dosya_, !mesgul_);
    if (bulut_) {
        const bool listeVar = !mesgul_ && bulutYedekleri_.has_value();
        kullanimdaAyarla(liste_, listeVar && !bulutYedekleri_->isEmpty(), true);
        bos_->setVisible(listeVar && bulutYedekleri_->isEmpty());
        liste_->setFixedHeight(std::min(listeSiniri(), int(liste_->count()) * satirYuksekligi + 2));
        kullanimdaAyarla(yenidenDene_, hataMetni_.has_value() && !bulutYedekleri_, true);
        kullanimdaAyarla(yenidenDene_, !mesgul_);
    }
    adjustSize();
}

int GeriYuklemePenceresi::listeSiniri() const
{
    // At most 0.3 of the window the dialog stands over, and never more than 260.
    const QWidget* ana = parentWidget() ? parentWidget()->window() : nullptr;
    const int yukseklik = ana ? ana->height() : (screen() ? screen()->availableGeometry().height() : 800);
    return std::min(260, int(yukseklik * 0.3));
}

void GeriYuklemePenceresi::listeyiDoldur()
{
    liste_->clear();
    if (!bulutYedekleri_)
        return;
    for (int i = 0; i < bulutYedekleri_->size(); ++i) {
        auto* oge = new QListWidgetItem(liste_);
        oge->setData(Qt::UserRole, i);
        // The row is drawn by its widget; screen readers read this.
        const BulutYedekKaydi& kayit = bulutYedekleri_->at(i);
        oge->setData(Qt::AccessibleTextRole, bulutYedekTarihMetni(kayit.tarih) + QStringLiteral(", ") +
                                                 bulutYedekBoyutMetni(kayit.boyut));
        oge->setSizeHint(QSize(icerikGenisligi - 20, satirYuksekligi));
        liste_->setItemWidget(oge, bulutSatiri(kayit, liste_));
    }
}

QCoro::Task<> GeriYuklemePenceresi::bulutListesiniYukle()
{
    if (!bulut_ || mesgul_)
        co_return;
    QPointer<GeriYuklemePenceresi> ben(this);
    const BulutYedekServisi servis = *bulut_;
    bulutYedekleri_.reset();
    hataMetni_.reset();
    listeyiDoldur();
    guncelle();
    std::optional<QList<BulutYedekKaydi>> liste;
    std::optional<QString> hata;
    try {
        auto gorev = servis.yedekleriListele();
        liste = co_await std::move(gorev);
    } catch (const BulutYedekHatasi& e) {
        hata = e.mesaj();
    } catch (const std::exception& e) {
        gunlukUyari(kategori, QStringLiteral("Bulut yedekleri alınamadı"), {.hata = hataYazisi(e)});
        hata = QStringLiteral("Yedekler alınamadı: ") + hataYazisi(e);
    }
    if (!ben)
        co_return;
    ben->bulutYedekleri_ = std::move(liste);
    ben->hataMetni_ = std::move(hata);
    ben->listeyiDoldur();
    ben->guncelle();
}

QCoro::Task<> GeriYuklemePenceresi::buluttanGeriYukle(BulutYedekKaydi kayit)
{
    if (mesgul_ || !bulut_ || !veriKlasoru_)
        co_return;
    QPointer<GeriYuklemePenceresi> ben(this);
    const BulutYedekServisi servis = *bulut_;
    const QString hedef = QDir(*veriKlasoru_).filePath(QStringLiteral("geri_yuklenecek.db"));
    auto soru = islemler_.onayla(this, bulutYedekTarihMetni(kayit.tarih) + QStringLiteral(" tarihli"));
    const bool evet = co_await std::move(soru);
    if (!evet || !ben || ben->mesgul_)
        co_return;
    ben->mesgul_ = true;
    ben->hataMetni_.reset();
    ben->guncelle();
    std::optional<QString> hata;
    try {
        auto indirme = servis.yedekIndir(kayit, hedef);
        co_await std::move(indirme);
    } catch (const BulutYedekHatasi& e) {
        hata = e.mesaj();
    } catch (const std::exception& e) {
        gunlukUyari(kategori, QStringLiteral("Bulut yedeği indirilemedi"), {.hata = hataYazisi(e)});
        hata = QStringLiteral("Yedek indirilemedi: ") + hataYazisi(e);
    }
    if (!ben) {
        QFile::remove(hedef);
        co_return;
    }
    if (hata) {
        ben->hataMetni_ = hata;
        ben->mesgul_ = false;
        ben->guncelle();
        co_return;
    }
    // The restore removes the staged download whatever happens and clears `mesgul`.
    auto geri = ben->geriYukle(hedef);
    co_await std::move(geri);
}

QCoro::Task<> GeriYuklemePenceresi::dosyadanGeriYukle()
{
    if (mesgul_)
        co_return;
    QPointer<GeriYuklemePenceresi> ben(this);
    const auto sec = islemler_.dosyaSec;
    const auto onayla = islemler_.onayla;
    auto secim = sec(this);
    const std::optional<QString> yol = co_await std::move(secim);
    if (!yol || !ben || !ben->isVisible())
        co_return;
    auto soru = onayla(this, QStringLiteral("Seçilen dosyadaki"));
    const bool evet = co_await std::move(soru);
    if (!evet || !ben)
        co_return;
    auto gorev = ben->geriYukle(*yol);
    co_await std::move(gorev);
}

QCoro::Task<> GeriYuklemePenceresi::geriYukle(QString yol)
{
    QPointer<GeriYuklemePenceresi> ben(this);
    const auto yenidenBaslat = islemler_.yenidenBaslat;
    const std::optional<QString> indirilen =
        veriKlasoru_ ? std::optional(QDir(*veriKlasoru_).filePath(QStringLiteral("geri_yuklenecek.db")))
                     : std::nullopt;
    mesgul_ = true;
    hataMetni_.reset();
    guncelle();
    std::optional<QString> hata;
    bool yenidenBaslatilacak = false;
    try {
        YedekServisi servis(veritabani_);
        auto gorev = servis.geriYukle(yol);
        const QString onceki = co_await std::move(gorev);
        gunlukBilgi(kategori, QStringLiteral("Yedekten geri yüklendi"));
        qInfo().noquote() << QStringLiteral("Geri yükleme öncesi yedek: ") + onceki;
        yenidenBaslatilacak = true;
    } catch (const YedekBicimHatasi& e) {
        hata = e.mesaj();
    } catch (const YarimGeriYuklemeHatasi& e) {
        gunlukHata(kategori, QStringLiteral("Geri yükleme yarım kaldı"), {.hata = hataYazisi(e)});
        yenidenBaslatilacak = true;
    } catch (const std::exception& e) {
        gunlukHata(kategori, QStringLiteral("Geri yükleme başarısız"), {.hata = hataYazisi(e)});
        hata = QStringLiteral("Geri yüklenemedi: ") + hataYazisi(e);
    }
    if (indirilen && yol == *indirilen)
        QFile::remove(*indirilen);
    if (yenidenBaslatilacak) {
        try {
            // Ends this process when the new one has started.
            yenidenBaslat();
        } catch (const std::exception& e) {
            // The database is closed already: the clerk must start the program by hand.
            gunlukHata(kategori, QStringLiteral("Program yeniden başlatılamadı"), {.hata = hataYazisi(e)});
            hata = QStringLiteral("Yedek geri yüklendi ama program yeniden başlatılamadı: ") + hataYazisi(e) +
                   QStringLiteral(". Programı kapatıp yeniden açın.");
        }
    }
    if (!ben)
        co_return;
    ben->hataMetni_ = hata;
    ben->mesgul_ = false;
    ben->guncelle();
}

QCoro::Task<> geriYuklemePenceresiAc(QWidget* ust, VeritabaniServisi& veritabani,
                                     std::optional<QString> veriKlasoru, GeriYuklemeIslemleri islemler)
{
    std::optional<BulutYedekServisi> bulut;
    if (bulutYedekAcik() && veriKlasoru)
        bulut = BulutYedekServisi::kurulumdan(*veriKlasoru, KurulumDegerleri::oku(*veriKlasoru));
    auto* pencere = new GeriYuklemePenceresi(veritabani, std::move(veriKlasoru), std::move(islemler), ust,
                                             std::move(bulut));
    pencere->open();
    co_await qCoro(pencere, &QDialog::finished);
    pencere->deleteLater();
}

} // namespace nuvelo
