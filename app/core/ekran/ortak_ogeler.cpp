#include "core/ekran/ortak_ogeler.h"

#include "core/ekran/akis_duzeni.h"
#include "core/ekran/kart_golgesi.h"
#include "core/ekran/tema.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <array>
#include <map>
#include <tuple>

namespace nuvelo {

namespace {

QLabel* yaziEtiketi(const QString& metin, double boyut, int agirlik, const QColor& renk, QWidget* ust,
                    double harfAraligi = 0)
{
    auto* e = new QLabel(metin, ust);
    QFont f = tema::yazi(boyut, agirlik);
    if (harfAraligi != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, harfAraligi);
    e->setFont(f);
    e->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(renk)));
    return e;
}

} // namespace

DuyarliSatir::DuyarliSatir(QWidget* blok, QList<QWidget*> eylemler, Olculer olculer, QWidget* ust)
    : QWidget(ust), blok_(blok), eylemler_(std::move(eylemler)), olculer_(olculer)
{
    blok_->setParent(this);
    for (QWidget* e : eylemler_)
        e->setParent(this);
    duzenle(false);
}

void DuyarliSatir::resizeEvent(QResizeEvent* olay)
{
    QWidget::resizeEvent(olay);
    const bool tek = olay->size().width() >= olculer_.kirilma;
    if (tek != tekSatir_)
        duzenle(tek);
}

void DuyarliSatir::duzenle(bool tekSatir)
{
    if (kuruldu_ && tekSatir == tekSatir_)
        return;
    kuruldu_ = true;
    tekSatir_ = tekSatir;
    // Deleting a layout keeps its widgets: they stay children of this element.
    delete layout();
    if (tekSatir) {
        auto* satir = new QHBoxLayout(this);
        satir->setContentsMargins(0, 0, 0, 0);
        satir->setSpacing(0);
        satir->addWidget(blok_, 1, Qt::AlignVCenter);
        for (int i = 0; i < eylemler_.size(); ++i) {
            satir->addSpacing(i == 0 ? olculer_.satirBoslugu : 10);
            satir->addWidget(eylemler_[i], 0, Qt::AlignVCenter);
        }
    } else {
        auto* sutun = new QVBoxLayout(this);
        sutun->setContentsMargins(0, 0, 0, 0);
        sutun->setSpacing(0);
        sutun->addWidget(blok_);
        sutun->addSpacing(olculer_.sutunBoslugu);
        auto* akis = new AkisDuzeni(10, 10, olculer_.ustHizali);
        for (QWidget* e : eylemler_)
            akis->addWidget(e);
        sutun->addLayout(akis);
    }
    for (QWidget* e : eylemler_)
        e->show();
    // Place the children now: a switch made during a resize must not wait for the next layout
    // pass, or the old arrangement shows for a frame.
    layout()->activate();
}

SayfaBasligi::SayfaBasligi(const QString& baslik, const std::optional<QString>& altBaslik,
                           QList<QWidget*> eylemler, QWidget* ust)
    : QWidget(ust)
{
    setObjectName(QStringLiteral("sayfaBasligi"));
    auto* blok = new QWidget;
    auto* blokDuzeni = new QVBoxLayout(blok);
    blokDuzeni->setContentsMargins(0, 0, 0, 0);
    blokDuzeni->setSpacing(0);
    auto* baslikEtiketi = yaziEtiketi(baslik, 22, 800, tema::murekkep, blok, -0.2);
    baslikEtiketi->setObjectName(QStringLiteral("sayfaBasligiMetni"));
    blokDuzeni->addWidget(baslikEtiketi);
    if (altBaslik) {
        blokDuzeni->addSpacing(3);
        altBaslik_ = yaziEtiketi(*altBaslik, 13, 400, tema::soluk, blok);
        altBaslik_->setObjectName(QStringLiteral("sayfaAltBasligi"));
        altBaslik_->setWordWrap(true);
        blokDuzeni->addWidget(altBaslik_);
    }
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    if (eylemler.isEmpty()) {
        duzen->addWidget(blok);
        return;
    }
    satir_ = new DuyarliSatir(blok, std::move(eylemler), {760, 0, 14, false});
    duzen->addWidget(satir_);
}

QLabel* bolumBasligi(const QString& metin, QWidget* ust)
{
    auto* e = yaziEtiketi(metin, 12.5, 800, tema::govde, ust, 0.7);
    e->setObjectName(QStringLiteral("bolumBasligi"));
    e->setContentsMargins(0, 0, 0, 10);
    return e;
}

QLabel* kucukNot(const QString& metin, QWidget* ust)
{
    auto* e = yaziEtiketi(metin, 12.5, 600, tema::soluk, ust);
    e->setObjectName(QStringLiteral("kucukNot"));
    e->setContentsMargins(0, 0, 0, 6);
    return e;
}

QLabel* okunamayanNotu(QWidget* ust)
{
    auto* e = yaziEtiketi(QString(), 12.5, 600, tema::hata, ust);
    e->setObjectName(QStringLiteral("okunamayanNotu"));
    e->setTextFormat(Qt::PlainText);
    e->setWordWrap(true);
    e->setVisible(false);
    return e;
}

void okunamayanNotunuAyarla(QLabel* not_, const QList<OkunamayanSatir>& okunamayanlar, const QString& neye)
{
    not_->setText(neye.isEmpty() ? okunamayanlarMetni(okunamayanlar)
                                 : okunamayanlarDahilDegilMetni(okunamayanlar, neye));
    not_->setVisible(!okunamayanlar.isEmpty());
}

QWidget* basliklaAlan(const QString& baslik, QWidget* alan, QWidget* ust)
{
    auto* kutu = new QWidget(ust);
    auto* d = new QVBoxLayout(kutu);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    QLabel* not_ = kucukNot(baslik, kutu);
    not_->setObjectName(QStringLiteral("alanBasligi"));
    not_->setContentsMargins(0, 0, 0, 4);
    not_->setWordWrap(true); // a long caption must not hold its column wide
    not_->setBuddy(alan);
    d->addWidget(not_);
    d->addWidget(alan);
    return kutu;
}

BaslikliKart::BaslikliKart(const QString& baslik, QWidget* icerik, const QString& simge, int dolgu,
                           QWidget* ust)
    : QFrame(ust)
{
    setObjectName(QStringLiteral("baslikliKart"));
    // The style sheet's margin keeps the shadow's room free of the card's background and border.
    setStyleSheet(
        QStringLiteral(
            "QFrame#baslikliKart { background: white; border: 1px solid %1; border-radius: 12px; %2 }")
            .arg(tema::css(tema::cizgi), golgePayiCss(golgeOlculeri)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(dolgu, dolgu, dolgu, dolgu);
    duzen->setSpacing(0);
    if (!baslik.isEmpty()) {
        baslikSatiri_ = new QWidget(this);
        baslikSatiri_->setObjectName(QStringLiteral("kartBaslikSatiri"));
        auto* satir = new QHBoxLayout(baslikSatiri_);
        satir->setContentsMargins(0, 0, 0, 0);
        satir->setSpacing(0);
        if (!simge.isEmpty()) {
            auto* ikon = new QLabel(baslikSatiri_);
            ikon->setPixmap(tema::simgeResmi(simge, tema::birincil, 17, devicePixelRatioF()));
            satir->addWidget(ikon);
            satir->addSpacing(8);
        }
        auto* metin = bolumBasligi(baslik, baslikSatiri_);
        metin->setContentsMargins(0, 0, 0, 0);
        metin->setMinimumWidth(0);
        metin->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        satir->addWidget(metin, 1);
        duzen->addWidget(baslikSatiri_);
        duzen->addSpacing(16);
    }
    duzen->addWidget(icerik, 0, Qt::AlignLeft | Qt::AlignTop);
    icerik->setSizePolicy(QSizePolicy::Expanding, icerik->sizePolicy().verticalPolicy());
    duzen->setAlignment(icerik, Qt::Alignment());
}

void BaslikliKart::paintEvent(QPaintEvent* olay)
{
    {
        QPainter boyaci(this);
        golgeCiz(boyaci, golgeOlculeri, kartAlani());
    }
    QFrame::paintEvent(olay);
}

SecenekKarti::SecenekKarti(const QString& baslik, const QString& aciklama, bool secili,
                           std::function<void()> dokununca, QWidget* ust)
    : QFrame(ust), secili_(secili), dokununca_(std::move(dokununca))
{
    setObjectName(QStringLiteral("secenekKarti"));
    setAccessibleName(baslik);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(10, 10, 10, 10);
    duzen->setSpacing(0);
    auto* ustSatir = new QHBoxLayout;
    ustSatir->setSpacing(6);
    ustSatir->addWidget(yaziEtiketi(baslik, 13.5, 800, tema::murekkep, this), 1);
    isaret_ = new QLabel(this);
    isaret_->setObjectName(QStringLiteral("seciliIsareti"));
    isaret_->setPixmap(
        tema::simgeResmi(QStringLiteral("check_circle"), tema::birincil, 16, devicePixelRatioF()));
    ustSatir->addWidget(isaret_);
    duzen->addLayout(ustSatir);
    duzen->addSpacing(3);
    auto* aciklamaEtiketi = yaziEtiketi(aciklama, 12, 400, tema::soluk, this);
    aciklamaEtiketi->setWordWrap(true);
    duzen->addWidget(aciklamaEtiketi);
    if (dokununca_) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    seciliAyarla(secili);
}

void SecenekKarti::seciliAyarla(bool secili)
{
    secili_ = secili;
    isaret_->setVisible(secili);
    setStyleSheet(
        secili ? QStringLiteral(
                     "QFrame#secenekKarti { background: %1; border: 2px solid %2; border-radius: 8px; }")
                     .arg(tema::css(tema::acikBirincil), tema::css(tema::birincil))
               : QStringLiteral(
                     "QFrame#secenekKarti { background: white; border: 1px solid %1; border-radius: 8px; }")
                     .arg(tema::css(tema::cizgi)));
    QAccessible::State durum;
    durum.checked = secili;
    QAccessibleStateChangeEvent olay(this, durum);
    QAccessible::updateAccessibility(&olay);
}

void SecenekKarti::mouseReleaseEvent(QMouseEvent* olay)
{
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()) && dokununca_)
        dokununca_();
    QFrame::mouseReleaseEvent(olay);
}

void SecenekKarti::keyPressEvent(QKeyEvent* olay)
{
    if ((olay->key() == Qt::Key_Space || olay->key() == Qt::Key_Return) && dokununca_) {
        dokununca_();
        return;
    }
    QFrame::keyPressEvent(olay);
}

SecimDugmesi::SecimDugmesi(const QString& anahtar, const QString& metin, bool secili,
                           std::function<void()> dokununca, QWidget* ust)
    : QPushButton(metin, ust)
{
    setObjectName(anahtar);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(tema::yazi(13, 700));
    seciliAyarla(secili);
    // A tap reports itself and keeps the state the page gives; the page rebuilds with new values.
    connect(this, &QPushButton::clicked, this, [this, dokununca = std::move(dokununca)] {
        setChecked(!isChecked());
        if (dokununca)
            dokununca();
    });
}

void SecimDugmesi::seciliAyarla(bool secili)
{
    setChecked(secili);
    setStyleSheet(
        secili
            ? QStringLiteral(
                  "QPushButton { background: %1; color: %2; border: 1px solid %2; border-radius: 8px;"
                  " padding: 7px 16px; font-size: 13px; font-weight: 700; }")
                  .arg(tema::css(tema::acikBirincil), tema::css(tema::birincil))
            : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                             " border-radius: 8px; padding: 7px 16px; font-size: 13px; font-weight: 700; }")
                  .arg(tema::css(tema::menuPasif), tema::css(tema::denetimCizgisi)));
}

AramaKutusu::AramaKutusu(const QString& ipucu, int genislik, QWidget* ust) : QLineEdit(ust)
{
    setObjectName(QStringLiteral("aramaKutusu"));
    setPlaceholderText(ipucu);
    setFixedWidth(genislik);
    addAction(tema::simge(QStringLiteral("search"), tema::ipucu, 20), QLineEdit::LeadingPosition);
    setClearButtonEnabled(false);
}

BosDurum::BosDurum(const QString& metin, const QString& simge, bool yukleniyor, QWidget* ust)
    : QWidget(ust), yukleniyor_(yukleniyor)
{
    setObjectName(QStringLiteral("bosDurum"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 44, 16, 44);
    duzen->setSpacing(0);
    if (yukleniyor) {
        auto* donen = new Donen(this);
        donen->setObjectName(QStringLiteral("yukleniyorGostergesi"));
        duzen->addWidget(donen, 0, Qt::AlignHCenter);
        return;
    }
    auto* daire = new QLabel(this);
    daire->setObjectName(QStringLiteral("bosDurumSimgesi"));
    daire->setFixedSize(48, 48);
    daire->setAlignment(Qt::AlignCenter);
    daire->setStyleSheet(QStringLiteral("background: %1; border-radius: 24px;").arg(tema::css(tema::sayfa)));
    daire->setPixmap(tema::simgeResmi(simge, tema::ipucu, 24, devicePixelRatioF()));
    duzen->addWidget(daire, 0, Qt::AlignHCenter);
    duzen->addSpacing(12);
    auto* yazi = yaziEtiketi(metin, 13.5, 600, tema::soluk, this);
    yazi->setObjectName(QStringLiteral("bosDurumMetni"));
    yazi->setAlignment(Qt::AlignCenter);
    yazi->setWordWrap(true);
    duzen->addWidget(yazi);
}

VurguluKart::VurguluKart(QWidget* icerik, std::function<void()> dokununca, QWidget* ust)
    : QFrame(ust), dokununca_(std::move(dokununca))
{
    setObjectName(QStringLiteral("vurguluKart"));
    setAttribute(Qt::WA_Hover);
    // Opaque to the pointer: what lies beneath gets no hover while this row has it.
    setAttribute(Qt::WA_NoMousePropagation);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(icKenar);
    duzen->addWidget(icerik);
    if (dokununca_)
        setCursor(Qt::PointingHandCursor);
}

void VurguluKart::enterEvent(QEnterEvent* olay)
{
    fareUstunde_ = true;
    update();
    QFrame::enterEvent(olay);
}

void VurguluKart::leaveEvent(QEvent* olay)
{
    fareUstunde_ = false;
    update();
    QFrame::leaveEvent(olay);
}

void VurguluKart::mouseReleaseEvent(QMouseEvent* olay)
{
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()) && dokununca_)
        dokununca_();
    QFrame::mouseReleaseEvent(olay);
}

void VurguluKart::zeminCiz(QPainter* p, const QRect& alan, bool fareUstunde)
{
    if (fareUstunde)
        p->fillRect(alan, tema::fareUstu);
}

void VurguluKart::paintEvent(QPaintEvent* olay)
{
    {
        QPainter p(this);
        zeminCiz(&p, rect(), fareUstunde_);
    }
    QFrame::paintEvent(olay);
}

AciklamaliEylemSatiri::AciklamaliEylemSatiri(const QString& metin, QList<QWidget*> eylemler, QWidget* ust)
    : DuyarliSatir(
          [&] {
              auto* e = new QLabel;
              e->setObjectName(QStringLiteral("aciklamaMetni"));
              e->setTextFormat(Qt::RichText);
              e->setWordWrap(true);
              e->setFont(tema::yazi(12.5));
              e->setText(QStringLiteral("<div style=\"line-height:145%; color:%1\">%2</div>")
                             .arg(tema::css(tema::soluk), metin.toHtmlEscaped()));
              return e;
          }(),
          std::move(eylemler), {620, 16, 12, true}, ust)
{
}

Donen::Donen(QWidget* ust, int boyut, qreal yay, qreal kalinlik)
    : QWidget(ust), yay_(yay), kalinlik_(kalinlik)
{
    setFixedSize(boyut, boyut);
    donus_ = new QVariantAnimation(this);
    donus_->setStartValue(0);
    donus_->setEndValue(360);
    donus_->setDuration(900);
    donus_->setLoopCount(-1);
    connect(donus_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        aci_ = v.toInt();
        update();
    });
}

bool Donen::donuyor() const
{
    return donus_->state() == QAbstractAnimation::Running;
}

// Show and hide events also come when an ancestor is shown or hidden, a stacked page among them.
void Donen::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    if (donus_->state() == QAbstractAnimation::Paused)
        donus_->resume();
    else if (donus_->state() == QAbstractAnimation::Stopped)
        donus_->start();
}

void Donen::hideEvent(QHideEvent* olay)
{
    QWidget::hideEvent(olay);
    if (donus_->state() == QAbstractAnimation::Running)
        donus_->pause();
}

void Donen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(tema::birincil, kalinlik_, Qt::SolidLine, Qt::RoundCap));
    const qreal kenar = (width() - yay_) / 2;
    p.drawArc(QRectF(kenar, kenar, yay_, yay_), -aci_ * 16, 270 * 16);
}

// Filled buttons turn white; outlined ones in the accent colour.
DugmeDonencesi::DugmeDonencesi(QPushButton* dugme)
    : DugmeDonencesi(dugme,
                     dugme->property("dugmeTuru").toString().isEmpty() ? QColor(Qt::white) : tema::birincil)
{
}

DugmeDonencesi::DugmeDonencesi(QPushButton* dugme, const QColor& renk)
    : QObject(dugme), dugme_(dugme), normal_(dugme->icon()), renk_(renk)
{
    zamanlayici_.setInterval(60);
    connect(&zamanlayici_, &QTimer::timeout, this, [this] {
        aci_ = (aci_ + 30) % 360;
        ciz();
    });
}

void DugmeDonencesi::calis(bool donuyor)
{
    if (donuyor == this->donuyor())
        return;
    if (donuyor) {
        normal_ = dugme_->icon();
        aci_ = 0;
        zamanlayici_.start();
        ciz();
    } else {
        zamanlayici_.stop();
        dugme_->setIcon(normal_);
    }
}

namespace {

// The turn's twelve frames, drawn once per colour, size and pixel ratio for the whole program and
// then only handed out. Qt keys what it derives from an icon (the greyed picture of a disabled
// button, the scaled one) by the picture's identity and keeps it in its pixmap cache; a picture
// drawn anew at every frame left a new entry there 16 times a second for as long as the wait
// lasted, and the buttons that wait on every save grew the program round by round.
const QIcon& donenceKaresi(const QColor& renk, QSize boyut, qreal oran, int aci)
{
    using Anahtar = std::tuple<QRgb, int, int, qreal>;
    static std::map<Anahtar, std::array<QIcon, 12>> kareler;
    // The pictures go with the application object, not after it.
    if (kareler.empty())
        qAddPostRoutine([] { kareler.clear(); });
    auto [yer, yeni] = kareler.try_emplace(Anahtar{renk.rgba(), boyut.width(), boyut.height(), oran});
    if (yeni) {
        const qreal kalinlik = qMax(2.0, boyut.width() / 8.0);
        const QRectF kutu =
            QRectF(QPointF(0, 0), QSizeF(boyut)).adjusted(kalinlik, kalinlik, -kalinlik, -kalinlik);
        for (std::size_t i = 0; i < yer->second.size(); ++i) {
            QPixmap resim(boyut * oran);
            resim.setDevicePixelRatio(oran);
            resim.fill(Qt::transparent);
            QPainter p(&resim);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(renk, kalinlik, Qt::SolidLine, Qt::RoundCap));
            // Qt counts angles in sixteenths of a degree, anticlockwise.
            p.drawArc(kutu, -static_cast<int>(i) * 30 * 16, 270 * 16);
            p.end();
            yer->second[i] = QIcon(resim);
        }
    }
    return yer->second[static_cast<std::size_t>(aci / 30) % yer->second.size()];
}

} // namespace

void DugmeDonencesi::ciz()
{
    dugme_->setIcon(donenceKaresi(renk_, dugme_->iconSize(), dugme_->devicePixelRatioF(), aci_));
}

TekSatirYazi::TekSatirYazi(const QString& metin, QWidget* ust) : QLabel(metin, ust)
{
    setWordWrap(false);
}

QString TekSatirYazi::gorunenMetin() const
{
    const QFontMetrics olcu = fontMetrics();
    const int genislik = contentsRect().width();
    // Cut only what is wider than the room (elidedText also cuts a text that fits exactly).
    return olcu.horizontalAdvance(text()) <= genislik ? text()
                                                      : olcu.elidedText(text(), Qt::ElideRight, genislik);
}

void TekSatirYazi::ipucunuGuncelle(const QString& gorunen)
{
    const QString ipucu = gorunen == text() ? QString() : text();
    if (toolTip() != ipucu)
        setToolTip(ipucu);
}

void TekSatirYazi::resizeEvent(QResizeEvent* olay)
{
    QLabel::resizeEvent(olay);
    ipucunuGuncelle(gorunenMetin());
}

void TekSatirYazi::paintEvent(QPaintEvent*)
{
    const QString gorunen = gorunenMetin();
    ipucunuGuncelle(gorunen);
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, gorunen);
}

QPushButton* dugme(const QString& metin, bool cizgili, const QString& simge, QWidget* ust)
{
    auto* d = new QPushButton(metin, ust);
    d->setCursor(Qt::PointingHandCursor);
    d->setFont(tema::yazi(13.5, 700));
    if (cizgili)
        d->setProperty("dugmeTuru", QStringLiteral("cizgili"));
    if (!simge.isEmpty())
        d->setIcon(tema::simge(simge, cizgili ? tema::murekkep : QColor(Qt::white), 18));
    return d;
}

} // namespace nuvelo
