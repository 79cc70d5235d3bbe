// Support details and the log folder button.
#include "settings/ekran/destek_bilgileri_karti.h"

#include "core/bekleyensiz_gorev.h"
#include "platform/ozel_klasor.h"

#include "backups/son_bulut_yedegi.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "core/gunluk_servisi.h"
#include "platform/platform_islevleri.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

// The default KlasorAcici: runs the platform's file manager with the folder as its one argument.
// The path is taken by value so that the coroutine keeps its own copy while suspended, and an
// exception from the start travels through the await to the catch in gunlukKlasorunuAc.
QCoro::Task<> dosyaYoneticisindeAc(QString klasor)
{
    auto gorev = programCalistir(dosyaYoneticisi(), {klasor});
    co_await std::move(gorev);
}

} // namespace

// Builds all rows and buttons once; afterwards only the cloud row changes, when its query returns.
// An empty klasorAc is replaced by dosyaYoneticisindeAc here, so gunlukKlasorunuAc can call
// klasorAc_ without testing it.
DestekBilgileriKarti::DestekBilgileriKarti(std::optional<QString> veriKlasoru, QString destekTelefonu,
                                           Bildir bildir, KlasorAcici klasorAc, QWidget* ust,
                                           YedekEkleri yedek)
    : QWidget(ust), veriKlasoru_(std::move(veriKlasoru)), bildir_(std::move(bildir)),
      klasorAc_(klasorAc ? std::move(klasorAc) : KlasorAcici(dosyaYoneticisindeAc))
{
    setObjectName(QStringLiteral("destek-bilgileri"));
    auto* icerik = new QWidget;
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(14);
    auto* satirlar = new QGridLayout;
    satirlar->setHorizontalSpacing(0);
    satirlar->setVerticalSpacing(10);
    satirlar->setColumnMinimumWidth(0, 150);
    satirlar->setColumnStretch(1, 1);
    // The position in this array becomes part of the value label's object name further down, and
    // the loop tests it to place the cloud row, so reordering the entries changes both.
    const std::pair<QString, QString> bilgiler[] = {
        {QStringLiteral("Program sürümü"), QStringLiteral("Nuvelo ") + QStringLiteral(NUVELO_SURUM)},
        {QStringLiteral("Geliştirici"), QStringLiteral("Derava")},
        // An installation without a configured line shows a dash rather than an empty row.
        {QStringLiteral("Destek telefonu"),
         destekTelefonu.trimmed().isEmpty() ? QStringLiteral("—") : destekTelefonu.trimmed()},
    };
    // Returns the value label so that a caller can fill it later, as the cloud row does. The text
    // is selectable so that it can be copied.
    const auto satirEkle = [&](int satir, const QString& baslik, const QString& deger, const QString& ad) {
        auto* b = new QLabel(baslik, icerik);
        b->setFont(tema::yazi(13));
        b->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
        auto* d = new QLabel(deger, icerik);
        d->setObjectName(ad);
        d->setFont(tema::yazi(13, 700));
        d->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::murekkep)));
        d->setTextInteractionFlags(Qt::TextSelectableByMouse);
        satirlar->addWidget(b, satir, 0);
        satirlar->addWidget(d, satir, 1);
        return d;
    };
    // The grid row is counted apart from the array index. With the cloud row present the telephone
    // sits in grid row 3, without it in row 2, but its label is named destek-deger-2 in both
    // cases.
    int satir = 0;
    for (int i = 0; i < int(std::size(bilgiler)); ++i) {
        // The cloud row stands between the maker and the telephone.
        if (i == 2 && yedek.sonBulutYedegi) {
            QLabel* bulut = satirEkle(satir++, QStringLiteral("Son bulut yedeği"), QStringLiteral("…"),
                                      QStringLiteral("son-bulut-yedegi"));
            // Asked once, when the card is made; an upload meanwhile shows when the page opens again.
            bekleyensizBaslat(
                [](QPointer<QLabel> etiket,
                   std::function<QCoro::Task<std::optional<QDateTime>>()> sor) -> QCoro::Task<> {
                    try {
                        auto gorev = sor();
                        const std::optional<QDateTime> son = co_await std::move(gorev);
                        // The page may have been closed during the query; the QPointer is then
                        // null and the answer is dropped.
                        if (etiket)
                            etiket->setText(sonBulutYedegiMetni(son, QDateTime::currentDateTime()));
                    } catch (const std::exception& e) {
                        // The row keeps "…".
                        gunlukUyari(QStringLiteral("yedek"), QStringLiteral("Son bulut yedeği okunamadı"),
                                    {.hata = QString::fromUtf8(e.what())});
                    }
                }(bulut, yedek.sonBulutYedegi));
        }
        satirEkle(satir++, bilgiler[i].first, bilgiler[i].second, QStringLiteral("destek-deger-%1").arg(i));
    }
    duzen->addLayout(satirlar);
    gunlukDugmesi_ = dugme(QStringLiteral("Kayıt klasörünü aç"), true, QStringLiteral("folder_open"), icerik);
    gunlukDugmesi_->setObjectName(QStringLiteral("kayit-klasoru-ac"));
    gunlukDugmesi_->setEnabled(veriKlasoru_.has_value());
    connect(gunlukDugmesi_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(gunlukKlasorunuAc()); });
    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(10);
    dugmeler->addWidget(gunlukDugmesi_);
    // Without a restore function geriYukleDugmesi_ stays null, so callers of geriYukleDugmesi()
    // must expect that.
    if (yedek.geriYukle) {
        geriYukleDugmesi_ =
            dugme(QStringLiteral("Yedekten geri yükle"), true, QStringLiteral("cloud_download"), icerik);
        geriYukleDugmesi_->setObjectName(QStringLiteral("yedekten-geri-yukle"));
        geriYukleDugmesi_->setEnabled(veriKlasoru_.has_value());
        // The function is copied into the handler, since `yedek` is a constructor parameter and no
        // longer exists when the button is clicked.
        connect(geriYukleDugmesi_, &QPushButton::clicked, this,
                [ac = yedek.geriYukle] { bekleyensizBaslat(ac()); });
        dugmeler->addWidget(geriYukleDugmesi_);
    }
    dugmeler->addStretch(1);
    duzen->addLayout(dugmeler);

    auto* kart = new BaslikliKart(QStringLiteral("DESTEK BİLGİLERİ"), icerik, QStringLiteral("support_agent"),
                                  20, this);
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(kart);
}

// Prepares the log folder, then hands it to klasorAc_. Failures of both steps end in one message
// to the clerk and do not reach the caller.
QCoro::Task<> DestekBilgileriKarti::gunlukKlasorunuAc()
{
    if (!veriKlasoru_)
        co_return;
    // The card can be destroyed while the file manager is being started. What is needed after the
    // await is therefore copied into locals, and `ben` tells whether the card still exists.
    QPointer<DestekBilgileriKarti> ben(this);
    const QString klasor = gunlukKlasoru(*veriKlasoru_);
    const Bildir bildir = bildir_;
    const KlasorAcici ac = klasorAc_;
    try {
        // A folder that cannot be prepared is turned into an exception to share the message below.
        // The text goes through UTF-8 both ways, so Turkish letters and the curly quotes survive
        // in "Klasör açılamadı: “…” oluşturulamadı".
        if (!ozelKlasorHazirla(klasor))
            throw std::runtime_error(QStringLiteral("“%1” oluşturulamadı").arg(klasor).toStdString());
        auto gorev = ac(klasor);
        co_await std::move(gorev);
    } catch (const std::exception& e) {
        // Nothing is reported once the card is gone or when no Bildir was given.
        if (ben && bildir)
            bildir(QStringLiteral("Klasör açılamadı: ") + QString::fromUtf8(e.what()), true);
    }
}

} // namespace nuvelo
