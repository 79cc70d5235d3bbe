#include "core/ekran/tarih_araligi_dugmesi.h"

#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/tema.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

namespace nuvelo {

// The day cells of one month, painted: seven square columns, Monday first.
class GunIzgarasi : public QWidget
{
public:
    GunIzgarasi(TarihAraligiSeciciDurumu& durum, std::function<void(QDate)> dokununca, QWidget* ust)
        : QWidget(ust), durum_(durum), dokununca_(std::move(dokununca))
    {
        setObjectName(QStringLiteral("gunIzgarasi"));
        setMouseTracking(true);
    }

    // Room for six weeks whatever the month: the menu keeps its size when the clerk moves from a
    // five-week month to a six-week one, so no day falls off the bottom.
    static constexpr int enCokSatir = 6;

    int hucre() const { return qMin(width() / 7, height() / enCokSatir); }
    QSize sizeHint() const override { return {280, 40 * enCokSatir}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override { return genislik / 7 * enCokSatir; }

    QRect hucreAlani(const QDate& gun) const
    {
        if (gun.year() != durum_.ay().year() || gun.month() != durum_.ay().month())
            return {};
        const int sira = durum_.bosHucreSayisi() + gun.day() - 1;
        return {sira % 7 * hucre(), sira / 7 * hucre(), hucre(), hucre()};
    }

    std::optional<QDate> gunAt(const QPoint& nokta) const
    {
        if (hucre() <= 0)
            return std::nullopt;
        const int sira = nokta.y() / hucre() * 7 + nokta.x() / hucre() - durum_.bosHucreSayisi();
        if (nokta.x() >= hucre() * 7 || sira < 0 || sira >= durum_.ay().daysInMonth())
            return std::nullopt;
        return durum_.ay().addDays(sira);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (QDate gun = durum_.ay(); gun.month() == durum_.ay().month(); gun = gun.addDays(1)) {
            const QRectF daire = QRectF(hucreAlani(gun)).adjusted(1, 1, -1, -1);
            const bool uc = durum_.ucGunuMu(gun);
            p.setPen(Qt::NoPen);
            if (uc || durum_.aradaMi(gun)) {
                p.setBrush(uc ? tema::birincil : tema::acikBirincil);
                p.drawEllipse(daire);
            }
            if (gun == durum_.bugun() && !uc) {
                p.setPen(QPen(tema::birincil, 1));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(daire.adjusted(0.5, 0.5, -0.5, -0.5));
            }
            const bool gelecek = gun > durum_.bugun();
            p.setPen(gelecek ? tema::ipucu : uc ? QColor(Qt::white) : tema::murekkep);
            p.setFont(tema::yazi(12.5, uc ? 700 : 400));
            p.drawText(daire, Qt::AlignCenter, QString::number(gun.day()));
        }
    }
    void mouseMoveEvent(QMouseEvent* olay) override
    {
        const std::optional<QDate> gun = gunAt(olay->position().toPoint());
        setCursor(gun && durum_.dokunulabilirMi(*gun) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    void mouseReleaseEvent(QMouseEvent* olay) override
    {
        if (olay->button() != Qt::LeftButton)
            return;
        if (const std::optional<QDate> gun = gunAt(olay->position().toPoint());
            gun && durum_.dokunulabilirMi(*gun))
            dokununca_(*gun);
    }

private:
    TarihAraligiSeciciDurumu& durum_;
    std::function<void(QDate)> dokununca_;
};

namespace {

QLabel* yazi(const QString& metin, double boyut, int agirlik, const QColor& renk, QWidget* ust)
{
    auto* e = new QLabel(metin, ust);
    e->setFont(tema::yazi(boyut, agirlik));
    e->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(renk)));
    return e;
}

QToolButton* okDugmesi(const QString& simge, const QString& ipucu, const QString& ad, QWidget* ust)
{
    auto* d = new QToolButton(ust);
    d->setObjectName(ad);
    d->setToolTip(ipucu);
    d->setAutoRaise(true);
    d->setCursor(Qt::PointingHandCursor);
    d->setIconSize({20, 20});
    QIcon simgeler;
    simgeler.addPixmap(tema::simgeResmi(simge, tema::govde, 20, 2), QIcon::Normal);
    simgeler.addPixmap(tema::simgeResmi(simge, tema::cizgi, 20, 2), QIcon::Disabled);
    d->setIcon(simgeler);
    return d;
}

} // namespace

TarihAraligiSecici::TarihAraligiSecici(const std::optional<TarihFiltresi>& donem,
                                       const std::optional<TarihAraligi>& aralik, bool tumuGoster,
                                       const QDateTime& simdi, QWidget* ust)
    : QWidget(ust), durum_(aralik, simdi)
{
    setObjectName(QStringLiteral("tarihAraligiSecici"));
    setFixedWidth(500);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    satir->addWidget(donemListesi(donem, tumuGoster, simdi), 0, Qt::AlignTop);
    auto* cizgi = new QFrame(this);
    cizgi->setFixedSize(1, 300);
    cizgi->setStyleSheet(QStringLiteral("background: %1;").arg(tema::css(tema::cizgi)));
    satir->addWidget(cizgi, 0, Qt::AlignTop);
    satir->addWidget(takvim(), 1, Qt::AlignTop);
    takvimiGuncelle();
}

QWidget* TarihAraligiSecici::donemListesi(const std::optional<TarihFiltresi>& donem, bool tumuGoster,
                                          const QDateTime& simdi)
{
    auto* liste = new QWidget(this);
    liste->setFixedWidth(168);
    auto* sutun = new QVBoxLayout(liste);
    sutun->setContentsMargins(8, 8, 8, 8);
    sutun->setSpacing(0);
    const auto satirEkle = [&](const QString& ad, const QString& metin, bool isaretli, DonemSecimi secim) {
        auto* d = new QPushButton(metin, liste);
        d->setObjectName(QStringLiteral("donem-") + ad);
        d->setCursor(Qt::PointingHandCursor);
        d->setFixedHeight(38);
        d->setFont(tema::yazi(13.5, isaretli ? 700 : 500));
        d->setStyleSheet(
            QStringLiteral(
                "QPushButton { text-align: left; padding: 0 12px; border: none; border-radius: 8px;"
                " color: %1; background: %2; }"
                " QPushButton:hover { background: %3; }")
                .arg(tema::css(isaretli ? tema::ikincil : tema::govde),
                     isaretli ? tema::css(tema::acikBirincil) : QStringLiteral("transparent"),
                     tema::css(isaretli ? tema::acikBirincil : tema::fareUstu)));
        connect(d, &QPushButton::clicked, this, [this, secim] { Q_EMIT secildi(secim); });
        sutun->addWidget(d);
    };
    if (tumuGoster)
        satirEkle(QStringLiteral("tumu"), QStringLiteral("Tümü"), !donem, DonemSecimi{});
    for (TarihFiltresi d : tumTarihFiltreleri) {
        if (d == TarihFiltresi::aralik)
            continue;
        satirEkle(tarihFiltresiAdi(d), tarihFiltresiEtiketi(d), donem == d,
                  DonemSecimi{d, donemAraligi(d, simdi)});
    }
    return liste;
}

QWidget* TarihAraligiSecici::takvim()
{
    auto* alan = new QWidget(this);
    auto* sutun = new QVBoxLayout(alan);
    sutun->setContentsMargins(10, 8, 10, 10);
    sutun->setSpacing(0);

    auto* baslik = new QHBoxLayout;
    onceki_ = okDugmesi(QStringLiteral("chevron_left"), QStringLiteral("Önceki ay"),
                        QStringLiteral("onceki-ay"), alan);
    sonraki_ = okDugmesi(QStringLiteral("chevron_right"), QStringLiteral("Sonraki ay"),
                         QStringLiteral("sonraki-ay"), alan);
    ayBasligi_ = yazi({}, 14, 700, tema::murekkep, alan);
    ayBasligi_->setObjectName(QStringLiteral("ayBasligi"));
    ayBasligi_->setAlignment(Qt::AlignCenter);
    baslik->addWidget(onceki_);
    baslik->addWidget(ayBasligi_, 1);
    baslik->addWidget(sonraki_);
    sutun->addLayout(baslik);
    connect(onceki_, &QToolButton::clicked, this, [this] {
        durum_.oncekiAy();
        takvimiGuncelle();
    });
    connect(sonraki_, &QToolButton::clicked, this, [this] {
        durum_.sonrakiAy();
        takvimiGuncelle();
    });

    auto* gunler = new QHBoxLayout;
    gunler->setSpacing(0);
    for (const char* ad : {"Pt", "Sa", "Ça", "Pe", "Cu", "Ct", "Pz"}) {
        QLabel* e = yazi(QString::fromUtf8(ad), 11.5, 400, tema::soluk, alan);
        e->setAlignment(Qt::AlignCenter);
        gunler->addWidget(e, 1);
    }
    sutun->addLayout(gunler);
    sutun->addSpacing(4);
    izgara_ = new GunIzgarasi(
        durum_, [this](QDate gun) { gunDokun(gun); }, alan);
    sutun->addWidget(izgara_);
    sutun->addSpacing(4);
    istem_ = yazi({}, 11.5, 400, tema::soluk, alan);
    istem_->setObjectName(QStringLiteral("takvimIstemi"));
    sutun->addWidget(istem_);
    return alan;
}

void TarihAraligiSecici::takvimiGuncelle()
{
    ayBasligi_->setText(durum_.ayBasligi());
    istem_->setText(durum_.istem());
    kullanimdaAyarla(sonraki_, durum_.sonrakiAyAcik());
    izgara_->updateGeometry();
    izgara_->update();
}

QRect TarihAraligiSecici::gunHucresi(const QDate& gun) const
{
    const QRect alan = izgara_->hucreAlani(gun);
    return alan.isEmpty() ? QRect() : QRect(izgara_->mapTo(this, alan.topLeft()), alan.size());
}

void TarihAraligiSecici::gunDokun(const QDate& gun)
{
    if (const std::optional<DonemSecimi> secim = durum_.gunDokun(gun)) {
        Q_EMIT secildi(*secim);
        return;
    }
    takvimiGuncelle();
}

TarihAraligiDugmesi::TarihAraligiDugmesi(bool tumuGoster, QWidget* ust)
    : QPushButton(ust), tumuGoster_(tumuGoster)
{
    setObjectName(QStringLiteral("tarihAraligiDugmesi"));
    setCursor(Qt::PointingHandCursor);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(14, 14, 14, 14);
    satir->setSpacing(8);
    takvimSimgesi_ = new QLabel(this);
    metin_ = new QLabel(this);
    metin_->setFont(tema::yazi(13, 600));
    ok_ = new QLabel(this);
    for (QLabel* e : {takvimSimgesi_, metin_, ok_})
        e->setAttribute(Qt::WA_TransparentForMouseEvents);
    satir->addWidget(takvimSimgesi_);
    satir->addWidget(metin_);
    satir->addSpacing(-2); // 6 px between the label and the arrow
    satir->addWidget(ok_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, [this] { menuyuAc(); });
    gorunumuGuncelle();
}

void TarihAraligiDugmesi::ayarla(const std::optional<TarihFiltresi>& donem,
                                 const std::optional<TarihAraligi>& aralik)
{
    donem_ = donem;
    aralik_ = aralik;
    gorunumuGuncelle();
}

QString TarihAraligiDugmesi::etiket() const
{
    return donemDugmesiEtiketi(donem_, aralik_);
}

void TarihAraligiDugmesi::gorunumuGuncelle()
{
    const bool aktif = aktifMi();
    const QColor renk = aktif ? tema::birincil : tema::govde;
    takvimSimgesi_->setPixmap(
        tema::simgeResmi(QStringLiteral("calendar_today"), renk, 18, devicePixelRatioF()));
    ok_->setPixmap(tema::simgeResmi(QStringLiteral("arrow_drop_down"), renk, 18, devicePixelRatioF()));
    metin_->setText(etiket());
    metin_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(renk)));
    setStyleSheet(
        QStringLiteral(
            "QPushButton#tarihAraligiDugmesi { border: 1px solid %1; border-radius: 8px; background: %2;"
            " padding: 0; }"
            " QPushButton#tarihAraligiDugmesi:hover { background: %3; }")
            .arg(tema::css(aktif ? tema::birincil : tema::denetimCizgisi),
                 tema::css(aktif ? tema::acikBirincil : tema::yuzey), tema::css(tema::fareUstu)));
    setMinimumSize(layout()->sizeHint());
    setFixedSize(layout()->sizeHint());
    setAccessibleName(etiket());
}

void TarihAraligiDugmesi::menuyuAc(const QDateTime& simdi)
{
    if (menu_)
        menu_->close();
    auto* menu = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setObjectName(QStringLiteral("donemMenusu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setStyleSheet(
        QStringLiteral(
            "QFrame#donemMenusu > QFrame#donemMenusuYuzeyi { background: white; border: 1px solid %1;"
            " border-radius: 12px; }")
            .arg(tema::css(tema::cizgi)));
    auto* duzen = new QVBoxLayout(menu);
    duzen->setContentsMargins(0, 0, 0, 0);
    auto* yuzey = new QFrame(menu);
    yuzey->setObjectName(QStringLiteral("donemMenusuYuzeyi"));
    auto* icDuzen = new QVBoxLayout(yuzey);
    icDuzen->setContentsMargins(1, 1, 1, 1);
    auto* secici = new TarihAraligiSecici(donem_, aralik_, tumuGoster_, simdi, yuzey);
    secici->setMinimumHeight(48);
    icDuzen->addWidget(secici);
    duzen->addWidget(yuzey);
    connect(secici, &TarihAraligiSecici::secildi, this, [this, menu](const DonemSecimi& secim) {
        menu->close();
        Q_EMIT degisti(secim);
    });
    menu_ = menu;
    secici_ = secici;

    // 6 px under the button, left-aligned with it, kept on the screen.
    menu->adjustSize();
    QPoint yer = mapToGlobal(QPoint(0, height() + 6));
    if (const QScreen* ekran = screen()) {
        const QRect alan = ekran->availableGeometry();
        yer.setX(qBound(alan.left(), yer.x(), qMax(alan.left(), alan.right() - menu->width())));
        if (yer.y() + menu->height() > alan.bottom())
            yer.setY(qMax(alan.top(), mapToGlobal(QPoint(0, 0)).y() - 6 - menu->height()));
    }
    menu->move(yer);
    menu->show();
}

} // namespace nuvelo
