// The missing-printer dialog of a settings file import.
#include "settings/ekran/eksik_yazici_penceresi.h"

#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace nuvelo {

namespace {

constexpr int icerikGenisligi = 460;

} // namespace

EksikYaziciPenceresi::EksikYaziciPenceresi(const QString& tur, const QString& dosyadakiAd,
                                           const std::vector<YaziciAdayi>& adaylar, const QString& simdiki,
                                           QWidget* ust)
    : QDialog(ust)
{
    setObjectName(QStringLiteral("eksik-yazici-penceresi"));
    setWindowTitle(QStringLiteral("Yazıcı bulunamadı"));
    setModal(true);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(24, 22, 24, 18);
    duzen->setSpacing(14);
    auto* baslik = new QLabel(QStringLiteral("Yazıcı bulunamadı"), this);
    baslik->setFont(tema::yazi(17, 800));
    duzen->addWidget(baslik);
    auto* metin = new QLabel(QStringLiteral("Dosyadaki '") + dosyadakiAd + QStringLiteral("' ") + tur +
                                 QStringLiteral(" yazıcısı bu bilgisayarda yok. Hangi yazıcı kullanılsın?"),
                             this);
    metin->setObjectName(QStringLiteral("eksik-yazici-metni"));
    metin->setWordWrap(true);
    metin->setFont(tema::yazi(13.5));
    metin->setFixedWidth(icerikGenisligi);
    duzen->addWidget(metin);

    auto* kutu = new QScrollArea(this);
    kutu->setFixedWidth(icerikGenisligi);
    kutu->setMaximumHeight(260);
    kutu->setWidgetResizable(true);
    kutu->setStyleSheet(
        QStringLiteral("QScrollArea { border: 1px solid %1; border-radius: 8px; background: white; }")
            .arg(tema::css(tema::denetimCizgisi)));
    auto* liste = new QWidget;
    liste->setStyleSheet(QStringLiteral("background: white;"));
    auto* satirlar = new QVBoxLayout(liste);
    satirlar->setContentsMargins(12, 8, 12, 8);
    satirlar->setSpacing(6);
    grup_ = new QButtonGroup(this);
    for (const YaziciAdayi& a : adaylar) {
        QString yazi = a.kimlik == pdfYazicisi ? QStringLiteral("PDF olarak kaydet (test, yazıcı gerekmez)")
                                               : a.gorunenAd;
        if (a.varsayilan)
            yazi += QStringLiteral("  (varsayılan)");
        auto* r = new QRadioButton(yazi, liste);
        r->setObjectName(QStringLiteral("yazici-secenek-") + a.kimlik);
        r->setProperty("kimlik", a.kimlik);
        r->setFont(tema::yazi(13.5));
        r->setChecked(a.kimlik == simdiki && !simdiki.isEmpty());
        grup_->addButton(r);
        satirlar->addWidget(r);
    }
    satirlar->addStretch(1);
    kutu->setWidget(liste);
    duzen->addWidget(kutu);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(10);
    dugmeler->addStretch(1);
    vazgec_ = dugme(QStringLiteral("Vazgeç"), true, {}, this);
    vazgec_->setObjectName(QStringLiteral("eksik-yazici-vazgec"));
    secmeden_ = dugme(QStringLiteral("Seçmeden devam et"), true, {}, this);
    secmeden_->setObjectName(QStringLiteral("eksik-yazici-secmeden"));
    tamam_ = dugme(QStringLiteral("Tamam"), false, {}, this);
    tamam_->setObjectName(QStringLiteral("eksik-yazici-tamam"));
    dugmeler->addWidget(vazgec_);
    dugmeler->addWidget(secmeden_);
    dugmeler->addWidget(tamam_);
    duzen->addLayout(dugmeler);

    const auto tamamDurumu = [this] { tamam_->setEnabled(grup_->checkedButton() != nullptr); };
    connect(grup_, &QButtonGroup::buttonToggled, this, tamamDurumu);
    tamamDurumu();
    connect(vazgec_, &QPushButton::clicked, this, &QDialog::reject);
    connect(secmeden_, &QPushButton::clicked, this, [this] {
        sonuc_ = QString();
        accept();
    });
    connect(tamam_, &QPushButton::clicked, this, [this] {
        if (QAbstractButton* b = grup_->checkedButton()) {
            sonuc_ = b->property("kimlik").toString();
            accept();
        }
    });
}

QRadioButton* EksikYaziciPenceresi::secenek(const QString& kimlik) const
{
    return findChild<QRadioButton*>(QStringLiteral("yazici-secenek-") + kimlik);
}

QCoro::Task<std::optional<QString>> eksikYaziciSor(QWidget* ust, QString tur, QString dosyadakiAd,
                                                   std::vector<YaziciAdayi> adaylar, QString simdiki)
{
    auto* pencere = new EksikYaziciPenceresi(tur, dosyadakiAd, adaylar, simdiki, ust);
    pencere->open();
    const int sonuc = co_await qCoro(pencere, &QDialog::finished);
    const std::optional<QString> secim = sonuc == QDialog::Accepted ? pencere->sonuc() : std::nullopt;
    pencere->deleteLater();
    co_return secim;
}

} // namespace nuvelo
