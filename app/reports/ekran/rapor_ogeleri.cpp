// Shared pieces of the report pages; see rapor_ogeleri.h.
#include "reports/ekran/rapor_ogeleri.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/birakilan_oge.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

namespace nuvelo {

namespace {
constexpr int aralik = 14;
}

KartIzgarasi::KartIzgarasi(QList<QWidget*> kartlar, QWidget* ust) : QWidget(ust), kartlar_(std::move(kartlar))
{
    setObjectName(QStringLiteral("kartIzgarasi"));
    izgara_ = new QGridLayout(this);
    izgara_->setContentsMargins(0, 0, 0, 0);
    izgara_->setSpacing(aralik);
    for (QWidget* k : kartlar_)
        k->setParent(this);
    yerlestir(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int KartIzgarasi::sutunSayisi(int genislik)
{
    return genislik >= 760 ? 4 : genislik >= 420 ? 2 : 1;
}

void KartIzgarasi::resizeEvent(QResizeEvent* olay)
{
    QWidget::resizeEvent(olay);
    yerlestir(sutunSayisi(olay->size().width()));
}

void KartIzgarasi::yerlestir(int sutun)
{
    if (sutun == sutun_)
        return;
    sutun_ = sutun;
    for (QWidget* k : kartlar_)
        izgara_->removeWidget(k);
    for (int c = 0; c < 4; ++c)
        izgara_->setColumnStretch(c, c < sutun ? 1 : 0);
    for (int i = 0; i < kartlar_.size(); ++i)
        izgara_->addWidget(kartlar_[i], i / sutun, i % sutun);
    updateGeometry();
}

void baslikVeGovdeyiYenile(QVBoxLayout* duzen, QWidget*& baslik, QWidget*& govde, QWidget* yeniBaslik,
                           QWidget* yeniGovde)
{
    ogeyiBirak(baslik);
    ogeyiBirak(govde);
    baslik = yeniBaslik;
    govde = yeniGovde;
    duzen->insertWidget(0, baslik);
    duzen->insertWidget(duzen->count() - 1, govde);
    // Shown now: a widget added to a visible page would otherwise wait for the next event loop pass.
    baslik->show();
    govde->show();
}

void aktarimDugmesiBagla(QPushButton* dugme, std::function<QCoro::Task<>()> aktar)
{
    auto* donence = new DugmeDonencesi(dugme);
    QObject::connect(dugme, &QPushButton::clicked, dugme, [donence, aktar] {
        if (donence->donuyor())
            return;
        donence->calis(true);
        // The page may rebuild its header (and this button) while the export runs.
        bekleyensizBaslat([](QPointer<DugmeDonencesi> d, std::function<QCoro::Task<>()> is) -> QCoro::Task<> {
            auto gorev = is();
            co_await std::move(gorev);
            if (d)
                d->calis(false);
        }(donence, aktar));
    });
}

QToolButton* yenileDugmesi(QWidget* ust)
{
    auto* d = new QToolButton(ust);
    d->setObjectName(QStringLiteral("yenile"));
    d->setToolTip(QStringLiteral("Yenile"));
    d->setIcon(tema::simge(QStringLiteral("refresh"), tema::govde, 20));
    d->setIconSize(QSize(20, 20));
    d->setFixedSize(40, 40);
    d->setCursor(Qt::PointingHandCursor);
    d->setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 20px; background: white; }"
                       "QToolButton:hover { background: %2; }")
            .arg(tema::css(tema::denetimCizgisi), tema::css(tema::fareUstu)));
    return d;
}

QWidget* ilerlemeAlani(QWidget* ust)
{
    auto* alan = new QWidget(ust);
    alan->setObjectName(QStringLiteral("ilerlemeAlani"));
    auto* d = new QVBoxLayout(alan);
    d->setContentsMargins(0, 40, 0, 40);
    d->addWidget(new Donen(alan), 0, Qt::AlignHCenter);
    return alan;
}

QWidget* okumaHatasiAlani(const QString& metin, QWidget* ust)
{
    auto* kart =
        new BaslikliKart(QString(), new BosDurum(metin, QStringLiteral("error_outline"), false), {}, 20, ust);
    kart->setObjectName(QStringLiteral("okumaHatasi"));
    return kart;
}

QWidget* okunamayanlarUyarisi(const QList<OkunamayanSatir>& okunamayanlar, const QString& neye, QWidget* ust)
{
    if (okunamayanlar.isEmpty())
        return nullptr;
    auto* alan = new QWidget(ust);
    auto* d = new QVBoxLayout(alan);
    d->setContentsMargins(0, 0, 0, 14);
    QLabel* not_ = okunamayanNotu(alan);
    okunamayanNotunuAyarla(not_, okunamayanlar, neye);
    d->addWidget(not_);
    return alan;
}

QLabel* griNot(const QString& metin, QWidget* ust)
{
    auto* e = new QLabel(metin, ust);
    e->setFont(tema::yazi(12.5));
    e->setWordWrap(true);
    e->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(tema::soluk)));
    return e;
}

} // namespace nuvelo
