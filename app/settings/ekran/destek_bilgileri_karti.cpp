// Support details and the log folder button.
#include "settings/ekran/destek_bilgileri_karti.h"

#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "core/gunluk_servisi.h"
#include "platform/platform_islevleri.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

QCoro::Task<> dosyaYoneticisindeAc(QString klasor)
{
    auto gorev = programCalistir(dosyaYoneticisi(), {klasor});
    co_await std::move(gorev);
}

} // namespace

DestekBilgileriKarti::DestekBilgileriKarti(std::optional<QString> veriKlasoru, QString destekTelefonu, Bildir bildir,
                                           KlasorAcici klasorAc, QWidget* ust)
    : QWidget(ust),
      veriKlasoru_(std::move(veriKlasoru)),
      bildir_(std::move(bildir)),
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
    const std::pair<QString, QString> bilgiler[] = {
        {QStringLiteral("Program sürümü"), QStringLiteral("Nuvelo ") + QStringLiteral(NUVELO_SURUM)},
        {QStringLiteral("Geliştirici"), QStringLiteral("Derava")},
        // An installation without a configured line shows a dash rather than an empty row.
        {QStringLiteral("Destek telefonu"), destekTelefonu.trimmed().isEmpty() ? QStringLiteral("—") : destekTelefonu.trimmed()},
    };
    int satir = 0;
    for (const auto& [baslik, deger] : bilgiler) {
        auto* b = new QLabel(baslik, icerik);
        b->setFont(tema::yazi(13));
        b->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
        auto* d = new QLabel(deger, icerik);
        d->setObjectName(QStringLiteral("destek-deger-%1").arg(satir));
        d->setFont(tema::yazi(13, 700));
        d->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::murekkep)));
        d->setTextInteractionFlags(Qt::TextSelectableByMouse);
        satirlar->addWidget(b, satir, 0);
        satirlar->addWidget(d, satir, 1);
        ++satir;
    }
    duzen->addLayout(satirlar);
    gunlukDugmesi_ = dugme(QStringLiteral("Kayıt klasörünü aç"), true, QStringLiteral("folder_open"), icerik);
    gunlukDugmesi_->setObjectName(QStringLiteral("kayit-klasoru-ac"));
    gunlukDugmesi_->setEnabled(veriKlasoru_.has_value());
    connect(gunlukDugmesi_, &QPushButton::clicked, this, [this] { gunlukKlasorunuAc(); });
    duzen->addWidget(gunlukDugmesi_, 0, Qt::AlignLeft);

    auto* kart = new BaslikliKart(QStringLiteral("DESTEK BİLGİLERİ"), icerik, QStringLiteral("support_agent"), 20, this);
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(kart);
}

QCoro::Task<> DestekBilgileriKarti::gunlukKlasorunuAc()
{
    if (!veriKlasoru_)
        co_return;
    QPointer<DestekBilgileriKarti> ben(this);
    const QString klasor = gunlukKlasoru(*veriKlasoru_);
    const Bildir bildir = bildir_;
    const KlasorAcici ac = klasorAc_;
    try {
        if (!QDir().mkpath(klasor))
            throw std::runtime_error(QStringLiteral("“%1” oluşturulamadı").arg(klasor).toStdString());
        auto gorev = ac(klasor);
        co_await std::move(gorev);
    } catch (const std::exception& e) {
        if (ben && bildir)
            bildir(QStringLiteral("Klasör açılamadı: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace nuvelo
