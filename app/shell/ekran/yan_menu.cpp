#include "shell/ekran/yan_menu.h"

#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/marka.h"
#include "core/ekran/tema.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace nuvelo {

namespace {

const QString surumMetni = QStringLiteral("v" NUVELO_SURUM);

QLabel* yazi(const QString& metin, double boyut, int agirlik, const QColor& renk, QWidget* ust)
{
    auto* e = new QLabel(metin, ust);
    e->setFont(tema::yazi(boyut, agirlik));
    e->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(renk)));
    return e;
}

} // namespace

MenuGirdisi::MenuGirdisi(const MenuOgesi& oge, bool kompakt, QWidget* ust)
    : QAbstractButton(ust), oge_(oge), kompakt_(kompakt), zemin_(Qt::transparent)
{
    setObjectName(QStringLiteral("menu-") + oge.baslik);
    setText(oge.baslik);
    setAccessibleName(oge.baslik);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(44);
    if (kompakt)
        setToolTip(oge.baslik);
    gecis_ = new QVariantAnimation(this);
    gecis_->setDuration(200);
    connect(gecis_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        zemin_ = v.value<QColor>();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!isChecked())
            Q_EMIT secildi(oge_.baslik);
    });
}

QSize MenuGirdisi::sizeHint() const
{
    return {kompakt_ ? 56 : 212, 44};
}

void MenuGirdisi::seciliAyarla(bool secili)
{
    if (secili == isChecked() && gecis_->state() != QAbstractAnimation::Running &&
        zemin_.alpha() == (secili ? 255 : 0))
        return;
    setChecked(secili);
    setCursor(secili ? Qt::ArrowCursor : Qt::PointingHandCursor);
    gecis_->stop();
    // Only a change the clerk sees is animated; an entry that appears selected starts so.
    if (!isVisible()) {
        zemin_ = secili ? tema::acikBirincil : QColor(0xE6, 0xF2, 0xEE, 0);
        update();
        return;
    }
    gecis_->setStartValue(zemin_.alpha() ? zemin_ : QColor(0xE6, 0xF2, 0xEE, 0));
    gecis_->setEndValue(secili ? tema::acikBirincil : QColor(0xE6, 0xF2, 0xEE, 0));
    gecis_->start();
}

void MenuGirdisi::rozetAyarla(int sayi)
{
    if (sayi <= 0) {
        delete rozet_;
        rozet_ = nullptr;
        return;
    }
    if (!rozet_) {
        rozet_ = new QLabel(this);
        rozet_->setObjectName(QStringLiteral("menu-rozet-") + oge_.baslik);
        rozet_->setAlignment(Qt::AlignCenter);
        rozet_->setFont(tema::yazi(11.5, 800));
        rozet_->setStyleSheet(
            QStringLiteral("color: white; background: %1; border-radius: 10px; padding: 1px 7px;")
                .arg(tema::css(tema::rozet)));
    }
    rozet_->setText(QString::number(sayi));
    rozet_->adjustSize();
    rozet_->setMinimumWidth(20);
    rozet_->show();
    rozetiYerlestir();
}

void MenuGirdisi::rozetiYerlestir()
{
    if (!rozet_)
        return;
    rozet_->adjustSize();
    const QSize b(qMax(20, rozet_->width()), 20);
    rozet_->resize(b);
    if (kompakt_)
        rozet_->move(width() / 2 + 2, 4); // over the icon's upper right corner
    else
        rozet_->move(width() - b.width() - 12, (height() - b.height()) / 2);
}

void MenuGirdisi::resizeEvent(QResizeEvent* olay)
{
    QAbstractButton::resizeEvent(olay);
    rozetiYerlestir();
}

void MenuGirdisi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool secili = isChecked();
    if (zemin_.alpha() > 0) {
        QPainterPath yol;
        yol.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(yol, zemin_);
    }
    if (secili && !kompakt_)
        p.fillRect(QRectF(0, 10, 3, height() - 20), tema::birincil);
    const QColor renk = secili ? tema::birincil : tema::menuPasif;
    const int ikon = kompakt_ ? 21 : 20;
    const QPixmap resim =
        tema::simgeResmi(secili ? oge_.seciliSimge : oge_.simge, renk, ikon, devicePixelRatioF());
    if (kompakt_) {
        p.drawPixmap((width() - ikon) / 2, (height() - ikon) / 2, resim);
        return;
    }
    const int x = 14;
    p.drawPixmap(x, (height() - ikon) / 2, resim);
    QFont f = tema::yazi(13.5, secili ? 700 : 600);
    p.setFont(f);
    p.setPen(secili ? tema::ikincil : tema::menuPasif);
    const int metinX = x + ikon + 12;
    const int sag = rozet_ ? rozet_->x() - 8 : width() - 12;
    const QRect alan(metinX, 0, qMax(0, sag - metinX), height());
    p.drawText(alan, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(f).elidedText(oge_.baslik, Qt::ElideRight, alan.width()));
}

YanMenu::YanMenu(QWidget* ust) : QFrame(ust)
{
    setObjectName(QStringLiteral("yanMenu"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("QFrame#yanMenu { background: white; border: none; border-right: 1px solid %1; }")
            .arg(tema::css(tema::cizgi)));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 1, 0);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setObjectName(QStringLiteral("yanMenuKaydirma"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
    duzen->addWidget(kaydirma);
    icerik_ = new QWidget;
    kaydirma->setWidget(icerik_);
    setFixedWidth(tamGenislik);
}

MenuGirdisi* YanMenu::girdi(const QString& baslik) const
{
    for (MenuGirdisi* g : girdiler_)
        if (g->baslik() == baslik)
            return g;
    return nullptr;
}

QWidget* YanMenu::baslikOlustur(const QString& sube)
{
    auto* baslik = new QWidget;
    baslik->setObjectName(QStringLiteral("yanMenuBasligi"));
    auto* duzen = new QVBoxLayout(baslik);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    if (kompakt_) {
        QLabel* logo = markaLogosu(38, baslik);
        logo->setToolTip(sube.isEmpty() ? QStringLiteral("Nuvelo") : QStringLiteral("Nuvelo · ") + sube);
        duzen->addWidget(logo, 0, Qt::AlignHCenter);
        return baslik;
    }
    duzen->addWidget(new MarkaBasligi(36, false, baslik), 0, Qt::AlignLeft);
    duzen->addSpacing(18);
    auto* kutu = new QFrame(baslik);
    kutu->setObjectName(QStringLiteral("subeKutusu"));
    kutu->setStyleSheet(
        QStringLiteral("QFrame#subeKutusu { background: %1; border: 1px solid %2; border-radius: 10px; }")
            .arg(tema::css(tema::sayfa), tema::css(tema::cizgi)));
    auto* satir = new QHBoxLayout(kutu);
    satir->setContentsMargins(12, 10, 12, 10);
    satir->setSpacing(10);
    auto* ikon = new QLabel(kutu);
    ikon->setPixmap(tema::simgeResmi(QStringLiteral("storefront"), tema::birincil, 18, devicePixelRatioF()));
    satir->addWidget(ikon, 0, Qt::AlignVCenter);
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(1);
    QLabel* etiket = yazi(QStringLiteral("ŞUBE"), 10.5, 700, tema::soluk, kutu);
    QFont f = etiket->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    etiket->setFont(f);
    metinler->addWidget(etiket);
    QLabel* ad = yazi(sube.isEmpty() ? QStringLiteral("—") : sube, 13, 700, tema::murekkep, kutu);
    ad->setObjectName(QStringLiteral("subeAdi"));
    ad->setWordWrap(true);
    // Two lines at most: a long office name is cut with an ellipsis after the second line.
    const QFontMetrics olcu(ad->font());
    const int genislik = tamGenislik - 2 * 12 - 2 * 12 - 18 - 10 - 4;
    QString gosterilen = ad->text();
    if (olcu.boundingRect(QRect(0, 0, genislik, 1000), Qt::TextWordWrap, gosterilen).height() >
        2 * olcu.lineSpacing()) {
        while (gosterilen.size() > 1 && olcu.boundingRect(QRect(0, 0, genislik, 1000), Qt::TextWordWrap,
                                                          gosterilen + QStringLiteral("…"))
                                                .height() > 2 * olcu.lineSpacing())
            gosterilen.chop(1);
        ad->setText(gosterilen.trimmed() + QStringLiteral("…"));
        ad->setToolTip(sube);
    }
    metinler->addWidget(ad);
    satir->addLayout(metinler, 1);
    duzen->addWidget(kutu);
    return baslik;
}

void YanMenu::kur(const std::vector<MenuOgesi>& ogeler, const QString& sube)
{
    // An entry may hold the focus (reached with Tab) when the window turns compact.
    odagiGeriVer(icerik_);
    delete icerik_->layout();
    qDeleteAll(icerik_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    girdiler_.clear();
    basliklar_.clear();
    auto* duzen = new QVBoxLayout(icerik_);
    duzen->setContentsMargins(kompakt_ ? 10 : 12, 20, kompakt_ ? 10 : 12, 14);
    duzen->setSpacing(2);
    QWidget* baslik = baslikOlustur(sube);
    baslik->setParent(icerik_);
    duzen->addWidget(baslik);
    duzen->addSpacing(8 + 10);
    for (const MenuOgesi& oge : ogeler) {
        auto* g = new MenuGirdisi(oge, kompakt_, icerik_);
        connect(g, &MenuGirdisi::secildi, this, &YanMenu::secildi);
        duzen->addWidget(g);
        girdiler_.append(g);
        basliklar_.push_back(oge.baslik);
    }
    duzen->addStretch(1);
    auto* cizgi = new QFrame(icerik_);
    cizgi->setFixedHeight(1);
    cizgi->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(tema::css(tema::cizgi)));
    auto* cizgiSatiri = new QHBoxLayout;
    const int girinti = (kompakt_ ? 16 : 24) - duzen->contentsMargins().left();
    cizgiSatiri->setContentsMargins(girinti, 0, girinti, 0);
    cizgiSatiri->addWidget(cizgi);
    duzen->addLayout(cizgiSatiri);
    duzen->addSpacing(10);
    QLabel* surum = yazi(kompakt_ ? surumMetni : QStringLiteral("Derava  ·  ") + surumMetni, 11.5, 400,
                         tema::soluk, icerik_);
    surum->setObjectName(QStringLiteral("surumSatiri"));
    if (kompakt_) {
        duzen->addWidget(surum, 0, Qt::AlignHCenter);
    } else {
        surum->setContentsMargins(24 - duzen->contentsMargins().left(), 0, 0, 0);
        duzen->addWidget(surum);
    }
}

void YanMenu::guncelle(const std::vector<MenuOgesi>& ogeler, const QMap<QString, int>& rozetler,
                       const QString& sube, const QString& secili, bool kompakt)
{
    std::vector<QString> basliklar;
    for (const MenuOgesi& o : ogeler)
        basliklar.push_back(o.baslik);
    if (!kuruldu_ || basliklar != basliklar_ || sube != sube_ || kompakt != kompakt_) {
        kuruldu_ = true;
        kompakt_ = kompakt;
        sube_ = sube;
        setFixedWidth(kompakt ? kompaktGenislik : tamGenislik);
        kur(ogeler, sube);
    }
    for (MenuGirdisi* g : girdiler_) {
        g->seciliAyarla(g->baslik() == secili);
        g->rozetAyarla(rozetler.value(g->baslik(), 0));
    }
}

} // namespace nuvelo
