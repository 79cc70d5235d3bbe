#include "core/ekran/firma_filtresi.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/akis_duzeni.h"
#include "core/ekran/birakilan_oge.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "core/gunluk_servisi.h"
#include "core/veritabani_hata_metni.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace nuvelo {

namespace {

constexpr int panelEnGenis = 360;
constexpr int panelEnYuksek = 280;

// One suggestion: name on the first line, phone and counts on the second; a click chooses it.
class OneriSatiri : public QFrame
{
public:
    OneriSatiri(const KisiKaydi& kisi, std::function<void()> secildi, QWidget* ust)
        : QFrame(ust), secildi_(std::move(secildi))
    {
        setObjectName(QStringLiteral("firmaOnerisi"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        auto* sutun = new QVBoxLayout(this);
        sutun->setContentsMargins(14, 7, 14, 7);
        sutun->setSpacing(1);
        auto* ad = new QLabel(this);
        ad->setFont(tema::yazi(13.5, 600));
        ad->setText(QFontMetrics(ad->font()).elidedText(kisi.kisi.unvan, Qt::ElideRight, panelEnGenis - 32));
        ad->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(tema::css(tema::murekkep)));
        auto* ikinci = new QLabel(FirmaOneriPaneli::ikinciSatir(kisi), this);
        ikinci->setFont(tema::yazi(12));
        ikinci->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(tema::css(tema::soluk)));
        sutun->addWidget(ad);
        sutun->addWidget(ikinci);
    }
    void vurgula(bool evet)
    {
        setStyleSheet(
            evet ? QStringLiteral("QFrame#firmaOnerisi { background: %1; }").arg(tema::css(tema::fareUstu))
                 : QString());
    }

protected:
    void enterEvent(QEnterEvent*) override { vurgula(true); }
    void leaveEvent(QEvent*) override { vurgula(false); }
    void mouseReleaseEvent(QMouseEvent* olay) override
    {
        if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
            secildi_();
    }

private:
    std::function<void()> secildi_;
};

// The chip's name: as wide as the name where the row has room, else cut with an ellipsis and
// whole in its tooltip; a few letters always stay.
class CipAdi : public TekSatirYazi
{
public:
    using TekSatirYazi::TekSatirYazi;
    QSize sizeHint() const override { return QLabel::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(QStringLiteral("ŞŞŞ…")), QLabel::minimumSizeHint().height()};
    }
};

} // namespace

FirmaOneriPaneli::FirmaOneriPaneli(QWidget* ust) : QFrame(ust)
{
    setObjectName(QStringLiteral("firmaOneriPaneli"));
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QFrame#firmaOneriPaneli { background: white; border-radius: 10px; %1 }")
                      .arg(golgePayiCss(golgeOlculeri)));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 6, 0, 6);
    kaydirma_ = new QScrollArea(this);
    kaydirma_->setFocusPolicy(Qt::NoFocus);
    kaydirma_->setFrameShape(QFrame::NoFrame);
    kaydirma_->setWidgetResizable(true);
    kaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma_->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* icerik = new QWidget;
    liste_ = new QVBoxLayout(icerik);
    liste_->setContentsMargins(0, 0, 0, 0);
    liste_->setSpacing(0);
    kaydirma_->setWidget(icerik);
    duzen->addWidget(kaydirma_);
    hide();
}

QString FirmaOneriPaneli::ikinciSatir(const KisiKaydi& kisi)
{
    const QString sayilar =
        QStringLiteral("Gönderici %1 · Alıcı %2").arg(kisi.gonderenSayisi).arg(kisi.aliciSayisi);
    const QString telefon = kisi.kisi.telefon.trimmed();
    return telefon.isEmpty() ? sayilar : telefon + QStringLiteral("  ·  ") + sayilar;
}

void FirmaOneriPaneli::ayarla(const QList<KisiKaydi>& kisiler)
{
    kisiler_ = kisiler;
    qDeleteAll(satirlar_);
    satirlar_.clear();
    vurgulu_ = -1;
    for (int i = 0; i < kisiler.size(); ++i) {
        const KisiKaydi kisi = kisiler[i];
        auto* s = new OneriSatiri(
            kisi, [this, kisi] { Q_EMIT secildi(kisi); }, kaydirma_->widget());
        liste_->addWidget(s);
        satirlar_ << s;
    }
    int yukseklik = 12;
    for (QWidget* s : satirlar_)
        yukseklik += s->sizeHint().height();
    setFixedSize(QSize(panelEnGenis, qMin(panelEnYuksek, yukseklik)).grownBy(golgeKenarlari(golgeOlculeri)));
}

void FirmaOneriPaneli::kartiTasi(QPoint nokta)
{
    const QMargins kenar = golgeKenarlari(golgeOlculeri);
    move(nokta - QPoint(kenar.left(), kenar.top()));
}

void FirmaOneriPaneli::paintEvent(QPaintEvent* olay)
{
    {
        QPainter boyaci(this);
        golgeCiz(boyaci, golgeOlculeri, kartAlani());
    }
    QFrame::paintEvent(olay);
}

QWidget* FirmaOneriPaneli::satir(int sira) const
{
    return sira >= 0 && sira < satirlar_.size() ? satirlar_[sira] : nullptr;
}

void FirmaOneriPaneli::vurguyuTasi(int adim)
{
    if (satirlar_.isEmpty())
        return;
    if (QWidget* eski = satir(vurgulu_))
        static_cast<OneriSatiri*>(eski)->vurgula(false);
    vurgulu_ = vurgulu_ < 0 && adim < 0 ? int(satirlar_.size()) - 1
                                        : qBound(0, vurgulu_ + adim, int(satirlar_.size()) - 1);
    static_cast<OneriSatiri*>(satirlar_[vurgulu_])->vurgula(true);
    kaydirma_->ensureWidgetVisible(satirlar_[vurgulu_], 0, 0);
}

FirmaAramaKutusu::FirmaAramaKutusu(FirmaOnerileri oneriler, QWidget* ust)
    : QLineEdit(ust), oneriler_(std::move(oneriler))
{
    setObjectName(QStringLiteral("firmaAramaKutusu"));
    setPlaceholderText(QStringLiteral("Firma / kişi ara (gönderici, alıcı)"));
    setFixedWidth(320);
    addAction(tema::simge(QStringLiteral("business"), tema::ipucu, 20), QLineEdit::LeadingPosition);
    kapanma_.setSingleShot(true);
    kapanma_.setInterval(150);
    connect(&kapanma_, &QTimer::timeout, this, [this] {
        if (panel_)
            panel_->hide();
    });
    connect(this, &QLineEdit::textEdited, this, [this] {
        // Typing collapses into one search per turn of the event loop; a search answers only
        // while it is still the latest.
        const int numara = ++aramaNumarasi_;
        QTimer::singleShot(0, this, [this, numara] { bekleyensizBaslat(ara(numara)); });
    });
}

FirmaAramaKutusu::~FirmaAramaKutusu()
{
    delete panel_;
}

QCoro::Task<> FirmaAramaKutusu::ara(int numara)
{
    if (numara != aramaNumarasi_)
        co_return;
    QPointer<FirmaAramaKutusu> ben(this);
    QList<KisiKaydi> sonuc;
    try {
        QCoro::Task<QList<KisiKaydi>> gorev = oneriler_(text());
        sonuc = co_await std::move(gorev);
    } catch (const std::exception& e) {
        gunlukHata(QStringLiteral("genel"), QStringLiteral("Firma önerileri okunamadı"),
                   {.hata = veritabaniHataAyrintisi(e)});
        co_return;
    }
    // A later key or a closed page makes this answer stale.
    if (!ben || numara != aramaNumarasi_)
        co_return;
    if (!panel_) {
        panel_ = new FirmaOneriPaneli(window());
        connect(panel_, &FirmaOneriPaneli::secildi, this, &FirmaAramaKutusu::sec);
    }
    panel_->ayarla(sonuc);
    paneliGuncelle();
}

void FirmaAramaKutusu::paneliGuncelle()
{
    if (!panel_)
        return;
    if (!hasFocus() || panel_->kisiler().isEmpty() || !isVisible()) {
        panel_->hide();
        return;
    }
    panel_->kartiTasi(mapTo(window(), QPoint(0, height() + 4)));
    panel_->raise();
    panel_->show();
}

void FirmaAramaKutusu::sec(const KisiKaydi& kisi)
{
    setText(kisi.kisi.unvan);
    if (panel_)
        panel_->hide();
    Q_EMIT secildi(kisi);
}

void FirmaAramaKutusu::focusInEvent(QFocusEvent* olay)
{
    QLineEdit::focusInEvent(olay);
    kapanma_.stop();
    paneliGuncelle();
}

void FirmaAramaKutusu::focusOutEvent(QFocusEvent* olay)
{
    QLineEdit::focusOutEvent(olay);
    kapanma_.start();
}

void FirmaAramaKutusu::keyPressEvent(QKeyEvent* olay)
{
    const bool acik = panel_ && panel_->isVisible();
    if (acik && (olay->key() == Qt::Key_Down || olay->key() == Qt::Key_Up)) {
        panel_->vurguyuTasi(olay->key() == Qt::Key_Down ? 1 : -1);
        return;
    }
    if (acik && (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) && panel_->vurgulu() >= 0) {
        sec(panel_->kisiler().at(panel_->vurgulu()));
        return;
    }
    if (acik && olay->key() == Qt::Key_Escape) {
        panel_->hide();
        return;
    }
    QLineEdit::keyPressEvent(olay);
}

void FirmaAramaKutusu::resizeEvent(QResizeEvent* olay)
{
    QLineEdit::resizeEvent(olay);
    if (panel_ && panel_->isVisible())
        paneliGuncelle();
}

bool FirmaAramaKutusu::event(QEvent* olay)
{
    if (olay->type() == QEvent::Hide && panel_)
        panel_->hide();
    return QLineEdit::event(olay);
}

FirmaFiltresi::FirmaFiltresi(FirmaOnerileri oneriler, QWidget* ust)
    : QWidget(ust), oneriler_(std::move(oneriler))
{
    setObjectName(QStringLiteral("firmaFiltresi"));
    // The chip and the role choice wrap under each other when the page is narrow.
    new AkisDuzeni(12, 8, false, this);
    ayarla(std::nullopt, KisiRolu::gonderen);
}

void FirmaFiltresi::ayarla(const std::optional<KisiKaydi>& kisi, const std::optional<KisiRolu>& rol)
{
    QLayout* duzen = layout();
    while (QLayoutItem* oge = duzen->takeAt(0)) {
        ogeyiBirak(oge->widget());
        delete oge;
    }
    arama_ = nullptr;
    if (!kisi) {
        arama_ = new FirmaAramaKutusu(oneriler_, this);
        connect(arama_, &FirmaAramaKutusu::secildi, this,
                [this](const KisiKaydi& k) { Q_EMIT kisiDegisti(k); });
        duzen->addWidget(arama_);
    } else {
        duzen->addWidget(cip(*kisi));
        duzen->addWidget(rolSecimi(rol));
    }
}

QWidget* FirmaFiltresi::cip(const KisiKaydi& kisi)
{
    auto* c = new QFrame(this);
    c->setObjectName(QStringLiteral("firmaCipi"));
    c->setStyleSheet(
        QStringLiteral("QFrame#firmaCipi { background: %1; border: 1px solid %2; border-radius: 8px; }")
            .arg(tema::css(tema::acikBirincil), tema::css(tema::birincil)));
    auto* satir = new QHBoxLayout(c);
    satir->setContentsMargins(10, 4, 4, 4);
    satir->setSpacing(6);
    auto* simge = new QLabel(c);
    simge->setPixmap(tema::simgeResmi(QStringLiteral("business"), tema::birincil, 18, devicePixelRatioF()));
    simge->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    auto* ad = new CipAdi(kisi.kisi.unvan, c);
    ad->setObjectName(QStringLiteral("firmaCipiAdi"));
    ad->setFont(tema::yazi(13, 700));
    ad->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none;").arg(tema::css(tema::ikincil)));
    auto* sil = new QToolButton(c);
    sil->setObjectName(QStringLiteral("firmaFiltresiniKaldir"));
    sil->setToolTip(QStringLiteral("Firma filtresini kaldır"));
    sil->setAutoRaise(true);
    sil->setCursor(Qt::PointingHandCursor);
    sil->setIcon(tema::simge(QStringLiteral("close"), tema::ikincil, 18));
    sil->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    connect(sil, &QToolButton::clicked, this, [this] { Q_EMIT kisiDegisti(std::nullopt); });
    satir->addWidget(simge);
    satir->addWidget(ad, 1);
    satir->addWidget(sil);
    return c;
}

QWidget* FirmaFiltresi::rolSecimi(const std::optional<KisiRolu>& rol)
{
    auto* kutu = new QFrame(this);
    kutu->setObjectName(QStringLiteral("rolSecimi"));
    kutu->setStyleSheet(
        QStringLiteral("QFrame#rolSecimi { border: 1px solid %1; border-radius: 8px; background: white; }")
            .arg(tema::css(tema::denetimCizgisi)));
    auto* satir = new QHBoxLayout(kutu);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    struct Parca
    {
        const char* ad;
        const char* metin;
        std::optional<KisiRolu> rol;
    };
    const Parca parcalar[] = {{"rol-gonderen", "Gönderici", KisiRolu::gonderen},
                              {"rol-alici", "Alıcı", KisiRolu::alici},
                              {"rol-ikisi", "İkisi", std::nullopt}};
    for (const Parca& p : parcalar) {
        auto* d = new QPushButton(QString::fromUtf8(p.metin), kutu);
        d->setObjectName(QString::fromLatin1(p.ad));
        d->setCheckable(true);
        d->setChecked(p.rol == rol);
        d->setCursor(Qt::PointingHandCursor);
        d->setFont(tema::yazi(13, 600));
        d->setStyleSheet(
            QStringLiteral("QPushButton { border: none; border-radius: 7px; padding: 6px 14px; color: %1; "
                           "background: transparent; }"
                           " QPushButton:checked { background: %2; color: %3; }")
                .arg(tema::css(tema::govde), tema::css(tema::acikBirincil), tema::css(tema::ikincil)));
        const std::optional<KisiRolu> secilen = p.rol;
        connect(d, &QPushButton::clicked, this, [this, d, secilen] {
            d->setChecked(true); // exactly one part stays chosen until the page rebuilds it
            Q_EMIT rolDegisti(secilen);
        });
        satir->addWidget(d);
    }
    return kutu;
}

} // namespace nuvelo
