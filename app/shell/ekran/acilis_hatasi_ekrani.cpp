#include "shell/ekran/acilis_hatasi_ekrani.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/marka.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

namespace nuvelo {

AcilisHatasiEkrani::AcilisHatasiEkrani(const QString& hataMetni, const QString& destekTelefonu, QWidget* ust,
                                       GeriKoyIslevi geriKoy)
    : QWidget(ust), geriKoy_(std::move(geriKoy))
{
    setObjectName(QStringLiteral("acilisHatasiEkrani"));
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    dis->addWidget(kaydirma);

    auto* alan = new QWidget;
    auto* ortala = new QHBoxLayout(alan);
    ortala->setContentsMargins(32, 32, 32, 32);
    auto* icerik = new QWidget(alan);
    icerik->setMaximumWidth(560);
    ortala->addStretch(1);
    ortala->addWidget(icerik, 100);
    ortala->addStretch(1);
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    duzen->addWidget(new MarkaBasligi(36, false, icerik), 0, Qt::AlignLeft);
    duzen->addSpacing(28);
    auto* ikon = new QLabel(icerik);
    ikon->setObjectName(QStringLiteral("hataSimgesi"));
    ikon->setPixmap(tema::simgeResmi(QStringLiteral("error_outline"), tema::hata, 36, devicePixelRatioF()));
    duzen->addWidget(ikon);
    duzen->addSpacing(14);
    auto* baslik = new QLabel(QStringLiteral("Uygulama açılırken bir sorun oluştu"), icerik);
    baslik->setObjectName(QStringLiteral("hataBasligi"));
    baslik->setWordWrap(true);
    baslik->setFont(tema::yazi(20, 800));
    baslik->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::murekkep)));
    duzen->addWidget(baslik);
    duzen->addSpacing(8);
    auto* ipucu =
        new QLabel(QStringLiteral("Aşağıdaki hata mesajını kopyalayıp destek ile paylaşın."), icerik);
    ipucu->setObjectName(QStringLiteral("hataIpucu"));
    ipucu->setWordWrap(true);
    ipucu->setFont(tema::yazi(13.5));
    ipucu->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
    duzen->addWidget(ipucu);
    duzen->addSpacing(18);

    kutu_ = new QPlainTextEdit(hataMetni, icerik);
    kutu_->setObjectName(QStringLiteral("hataKutusu"));
    kutu_->setReadOnly(true);
    kutu_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont es = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    es.setPointSizeF(12.5 * 72.0 / 96.0);
    kutu_->setFont(es);
    kutu_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: white; border: 1px solid %1; border-radius: 10px;"
                       " padding: 10px; color: %2; }")
            .arg(tema::css(tema::cizgi), tema::css(tema::murekkep)));
    // As tall as the text, so that the page scrolls rather than the box.
    const int satirlar = qMax(3, int(hataMetni.count(QLatin1Char('\n'))) + 3);
    kutu_->setMinimumHeight(qMin(360, satirlar * QFontMetrics(es).lineSpacing() + 28));
    duzen->addWidget(kutu_);
    duzen->addSpacing(12);

    auto* kopyala = dugme(QStringLiteral("Hatayı Kopyala"), true, QStringLiteral("content_copy"), icerik);
    kopyala->setObjectName(QStringLiteral("hatayiKopyala"));
    connect(kopyala, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(this->hataMetni()); });
    duzen->addWidget(kopyala, 0, Qt::AlignRight);
    if (geriKoy_) {
        duzen->addSpacing(24);
        auto* not_ =
            new QLabel(QStringLiteral("Bu sorun bir geri yüklemeden sonra çıktı. Geri yüklemeden önce alınan "
                                      "kopyayı geri koyarak kayıtlarınıza o haliyle dönebilirsiniz."),
                       icerik);
        not_->setObjectName(QStringLiteral("geri-koy-aciklama"));
        not_->setTextFormat(Qt::PlainText);
        not_->setWordWrap(true);
        not_->setFont(tema::yazi(13.5));
        not_->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::govde)));
        duzen->addWidget(not_);
        duzen->addSpacing(10);
        geriKoyHatasi_ = new QLabel(icerik);
        geriKoyHatasi_->setObjectName(QStringLiteral("geri-koy-hatasi"));
        geriKoyHatasi_->setTextFormat(Qt::PlainText);
        geriKoyHatasi_->setWordWrap(true);
        geriKoyHatasi_->setFont(tema::yazi(13.5));
        geriKoyHatasi_->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::hata)));
        geriKoyHatasi_->hide();
        duzen->addWidget(geriKoyHatasi_);
        geriKoyDugmesi_ = dugme(QStringLiteral("Geri yükleme öncesi kopyayı geri koy"), false,
                                QStringLiteral("backup"), icerik);
        geriKoyDugmesi_->setObjectName(QStringLiteral("onceki-kopyayi-geri-koy"));
        connect(geriKoyDugmesi_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(this->geriKoy()); });
        duzen->addWidget(geriKoyDugmesi_, 0, Qt::AlignRight);
    }
    duzen->addSpacing(28);
    duzen->addWidget(ureticiSatiri(destekSatiri(destekTelefonu), icerik));
    duzen->addStretch(1);
    kaydirma->setWidget(alan);
}

QString AcilisHatasiEkrani::hataMetni() const
{
    return kutu_->toPlainText();
}

QCoro::Task<> AcilisHatasiEkrani::geriKoy()
{
    QPointer<AcilisHatasiEkrani> ben(this);
    kullanimdaAyarla(geriKoyDugmesi_, false);
    geriKoyDugmesi_->setText(QStringLiteral("Geri konuyor…"));
    geriKoyHatasi_->hide();
    auto gorev = geriKoy_();
    const std::optional<QString> hata = co_await std::move(gorev);
    // On success the program has restarted; what stays is the failure.
    if (!ben)
        co_return;
    geriKoyDugmesi_->setText(QStringLiteral("Geri yükleme öncesi kopyayı geri koy"));
    kullanimdaAyarla(geriKoyDugmesi_, true);
    if (hata) {
        geriKoyHatasi_->setText(*hata);
        geriKoyHatasi_->show();
    }
}

} // namespace nuvelo
