// The contact dialog; see kisi_duzenleme_penceresi.h.
#include "contacts/ekran/kisi_duzenleme_penceresi.h"

#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "core/telefon_tutar.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <qcoro/qcorosignal.h>

namespace nuvelo {

namespace {

// Enter in a field must never close the dialog: no button may be the dialog's default.
QPushButton* pencereDugmesi(const QString& anahtar, const QString& metin, bool cizgili, QWidget* ust)
{
    QPushButton* d = dugme(metin, cizgili, {}, ust);
    d->setObjectName(anahtar);
    d->setAutoDefault(false);
    d->setDefault(false);
    return d;
}

} // namespace

KisiDuzenlemePenceresi::KisiDuzenlemePenceresi(const std::optional<KisiKaydi>& kayit, QWidget* ust)
    : KaydedenPencere(ust), rol_(baslangicRolu(kayit))
{
    setObjectName(QStringLiteral("kisiDuzenlemePenceresi"));
    setWindowTitle(kayit ? QStringLiteral("Kişiyi Düzenle") : QStringLiteral("Yeni Kişi"));
    setModal(true);
    tema::uygula(this);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(24, 22, 24, 18);
    duzen->setSpacing(14);

    auto* baslik = new QLabel(windowTitle(), this);
    baslik->setFont(tema::yazi(18, 800));
    baslik->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::murekkep)));
    duzen->addWidget(baslik);

    ad_ = new QLineEdit(kayit ? kayit->kisi.unvan : QString());
    ad_->setObjectName(QStringLiteral("kisiAd"));
    duzen->addWidget(basliklaAlan(QStringLiteral("Ad / Ünvan"), ad_, this));

    telefon_ = new QLineEdit(kayit ? kayit->kisi.telefon : QString());
    telefon_->setObjectName(QStringLiteral("kisiTelefon"));
    telefon_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    connect(telefon_, &QLineEdit::returnPressed, this,
            [this] { telefon_->setText(telefonBicimle(telefon_->text())); });
    duzen->addWidget(basliklaAlan(QStringLiteral("Telefon"), telefon_, this));

    adres_ = new QPlainTextEdit(kayit ? kayit->kisi.adres : QString());
    adres_->setObjectName(QStringLiteral("kisiAdres"));
    adres_->setTabChangesFocus(true);
    const int satir = adres_->fontMetrics().lineSpacing();
    adres_->setFixedHeight(2 * satir + 22);
    duzen->addWidget(basliklaAlan(QStringLiteral("Adres"), adres_, this));

    auto* roller = new QWidget(this);
    auto* rolDuzeni = new QHBoxLayout(roller);
    rolDuzeni->setContentsMargins(0, 0, 0, 0);
    rolDuzeni->setSpacing(8);
    gonderici_ = new SecimDugmesi(
        QStringLiteral("rolGonderici"), QStringLiteral("Gönderici"), rol_ == KisiRolu::gonderen,
        [this] { rolSec(KisiRolu::gonderen); }, roller);
    alici_ = new SecimDugmesi(
        QStringLiteral("rolAlici"), QStringLiteral("Alıcı"), rol_ == KisiRolu::alici,
        [this] { rolSec(KisiRolu::alici); }, roller);
    for (QPushButton* d : {static_cast<QPushButton*>(gonderici_), static_cast<QPushButton*>(alici_)}) {
        d->setAutoDefault(false);
        rolDuzeni->addWidget(d, 1);
    }
    duzen->addWidget(roller);

    auto* eylemler = new QHBoxLayout;
    eylemler->addStretch(1);
    QPushButton* vazgec = pencereDugmesi(QStringLiteral("vazgec"), QStringLiteral("Vazgeç"), true, this);
    QPushButton* kaydet = pencereDugmesi(QStringLiteral("kaydet"), QStringLiteral("Kaydet"), false, this);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(kaydet, &QPushButton::clicked, this, &KisiDuzenlemePenceresi::kaydet);
    kaydetDugmesi_ = kaydet;
    eylemler->addWidget(vazgec);
    eylemler->addWidget(kaydet);
    duzen->addSpacing(4);
    duzen->addLayout(eylemler);

    // 380 of content inside the margins.
    setFixedWidth(380 + 48);
    ad_->setFocus();
}

void KisiDuzenlemePenceresi::keyPressEvent(QKeyEvent* olay)
{
    // QDialog would press a default button on Enter; this dialog has none and wants nothing.
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
        olay->accept();
        return;
    }
    QDialog::keyPressEvent(olay);
}

void KisiDuzenlemePenceresi::rolSec(KisiRolu rol)
{
    rol_ = rol;
    gonderici_->seciliAyarla(rol == KisiRolu::gonderen);
    alici_->seciliAyarla(rol == KisiRolu::alici);
}

void KisiDuzenlemePenceresi::kaydet()
{
    if (kaydediliyor())
        return;
    sonuc_ = kisiPencereSonucuKur(ad_->text(), telefon_->text(), adres_->toPlainText(), rol_);
    if (!sonuc_) {
        ad_->setFocus();
        return;
    }
    onayla(kaydetDugmesi_);
}

QCoro::Task<bool> KisiDuzenlemePenceresi::kisiYaz(QPointer<KisiDuzenlemePenceresi> pencere,
                                                  KisilerEkraniDurumu::Kaydedici kaydet)
{
    if (!pencere || !pencere->sonuc_)
        co_return false;
    auto yazma = kaydet(*pencere->sonuc_);
    const std::optional<QString> hata = co_await std::move(yazma);
    if (hata && pencere) {
        // What the clerk typed stays for another try.
        pencere->sonuc_.reset();
        mesajGoster(pencere, *hata, mesajSuresiMs, true);
    }
    co_return !hata;
}

QCoro::Task<std::optional<KisiPencereSonucu>>
KisiDuzenlemePenceresi::ac(QWidget* ust, std::optional<KisiKaydi> kayit,
                           KisilerEkraniDurumu::Kaydedici kaydet)
{
    QPointer<KisiDuzenlemePenceresi> pencere =
        new KisiDuzenlemePenceresi(kayit, ust ? ust->window() : nullptr);
    if (kaydet)
        pencere->kaydediciAyarla([pencere, kaydet] { return kisiYaz(pencere, kaydet); });
    pencere->setAttribute(Qt::WA_DeleteOnClose, false);
    pencere->open();
    const int sonuc = co_await qCoro(pencere.data(), &QDialog::finished);
    if (!pencere)
        co_return std::nullopt;
    std::optional<KisiPencereSonucu> cevap = sonuc == QDialog::Accepted ? pencere->sonuc() : std::nullopt;
    pencere->deleteLater();
    co_return cevap;
}

} // namespace nuvelo
