// The restore dialog and its confirmation.
#include "backups/ekran/geri_yukleme_penceresi.h"

#include "backups/yedek_servisi.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "core/gunluk_servisi.h"
#include "platform/ekran/dosya_sec.h"
#include "platform/platform_islevleri.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
    auto* metin = metinEtiketi(konu + QStringLiteral(" yedeği geri yüklenecek. Şu anki kayıtlarınızın yedeği önce alınır, "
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
                                           GeriYuklemeIslemleri islemler, QWidget* ust)
    : QDialog(ust), veritabani_(veritabani), veriKlasoru_(std::move(veriKlasoru)), islemler_(std::move(islemler))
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
    auto* giris = metinEtiketi(QStringLiteral("Önceki bilgisayarınızdaki kayıt ve rehberi bir yedek dosyasından (.db) geri "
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

    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(10);
    dugmeler->addStretch(1);
    kapat_ = dugme(QStringLiteral("Kapat"), true, {}, this);
    kapat_->setObjectName(QStringLiteral("geri-yukleme-kapat"));
    dosya_ = dugme(QStringLiteral("Yedek dosyası seç"), false, QStringLiteral("folder"), this);
    dosya_->setObjectName(QStringLiteral("yedek-dosyasi-sec"));
    dugmeler->addWidget(kapat_);
    dugmeler->addWidget(dosya_);
    duzen->addLayout(dugmeler);
    connect(kapat_, &QPushButton::clicked, this, &GeriYuklemePenceresi::reject);
    connect(dosya_, &QPushButton::clicked, this, [this] { dosyadanGeriYukle(); });
    guncelle();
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
    donen_->setVisible(mesgul_);
    kapat_->setEnabled(!mesgul_);
    dosya_->setEnabled(!mesgul_);
    adjustSize();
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
        veriKlasoru_ ? std::optional(QDir(*veriKlasoru_).filePath(QStringLiteral("geri_yuklenecek.db"))) : std::nullopt;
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
            hata = QStringLiteral("Yedek geri yüklendi ama program yeniden başlatılamadı: ") + hataYazisi(e)
                   + QStringLiteral(". Programı kapatıp yeniden açın.");
        }
    }
    if (!ben)
        co_return;
    ben->hataMetni_ = hata;
    ben->mesgul_ = false;
    ben->guncelle();
}

QCoro::Task<> geriYuklemePenceresiAc(QWidget* ust, VeritabaniServisi& veritabani, std::optional<QString> veriKlasoru,
                                     GeriYuklemeIslemleri islemler)
{
    // Cloud mode joins here: with cloud backup on, the dialog also lists the cloud backups.
    auto* pencere = new GeriYuklemePenceresi(veritabani, std::move(veriKlasoru), std::move(islemler), ust);
    pencere->open();
    co_await qCoro(pencere, &QDialog::finished);
    pencere->deleteLater();
}

} // namespace nuvelo
