// Card shadows painted from one shared picture: they look as the drop-shadow effect they replace
// (every blur path, small cards, 1× and 2×), and the shadow stays with its card through moves,
// hiding, restacking, a new parent and deletion.
#include "core/ekran/kart_golgesi.h"
#include "core/ekran/ortak_ogeler.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/golge_yardimci.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace nuvelo::test {
namespace {

// A white rounded rectangle: exactly the outline the shadow is cast by.
class OrnekKart : public QWidget
{
public:
    OrnekKart(qreal yaricap, QWidget* ust) : QWidget(ust), yaricap_(yaricap) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath yol;
        yol.addRoundedRect(QRectF(rect()), yaricap_, yaricap_);
        p.fillPath(yol, Qt::white);
    }

private:
    qreal yaricap_;
};

QWidget* sayfa()
{
    auto* kok = new QWidget;
    kok->setAutoFillBackground(true);
    QPalette p = kok->palette();
    p.setColor(QPalette::Window, QColor(0xF3, 0xF5, 0xF7));
    kok->setPalette(p);
    kok->resize(420, 260);
    return kok;
}

TEST(KartGolgesi, EtkininGolgesiyleAyniGorunur)
{
    ekranOrtaminiHazirla();
    const struct {
        const char* ad;
        GolgeOlculeri olculer;
        QSize boyut;
    } durumlar[] = {
        // Blur under 4 px is drawn at full size, from 4 px at half size and scaled up, where odd
        // sizes move the far edges.
        {"ince", {QColor(0x17, 0x20, 0x2A, 60), QPointF(0, 1), 3, 12}, {300, 150}},
        {"genis", {QColor(0, 0, 0, 60), QPointF(0, 3), 12, 10}, {300, 150}},
        {"genis-tek", {QColor(0, 0, 0, 60), QPointF(0, 3), 12, 10}, {301, 151}},
        {"yarim-kose", {QColor(0, 0, 0, 90), QPointF(2, 1), 10, 4.5}, {250, 97}},
        {"sola-yukari", {QColor(0x40, 0, 0, 120), QPointF(-3, -2), 5, 6}, {200, 120}},
        // Narrower than the shared picture's corners: drawn whole for its size.
        {"kucuk", {QColor(0, 0, 0, 90), QPointF(0, 3), 12, 10}, {18, 40}},
    };
    for (const auto& d : durumlar)
        for (const qreal oran : {1.0, 2.0}) {
            SCOPED_TRACE(QStringLiteral("%1 %2×").arg(QLatin1String(d.ad)).arg(oran).toStdString());
            std::unique_ptr<QWidget> kok(sayfa());
            auto* kart = new OrnekKart(d.olculer.koseYaricapi, kok.get());
            kart->setGeometry(QRect(QPoint(41, 37), d.boyut));
            golgeVer(kart, d.olculer);
            kok->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(kok.get()));
            const auto k = etkiyleKarsilastir(*kok, kart, d.olculer, oran,
                                              QStringLiteral("golge-%1-%2x").arg(QLatin1String(d.ad)).arg(oran));
            EXPECT_GT(k.etkininGolgesi, 100);
            EXPECT_GT(k.boyanGolge, k.etkininGolgesi * 9 / 10);
            EXPECT_LE(k.enBuyukFark, 2);
        }
}

TEST(KartGolgesi, BaslikliKartEtkisizAyniGorunur)
{
    ekranOrtaminiHazirla();
    for (const qreal oran : {1.0, 2.0}) {
        SCOPED_TRACE(oran);
        std::unique_ptr<QWidget> kok(sayfa());
        tema::uygula(kok.get());
        auto* duzen = new QVBoxLayout(kok.get());
        duzen->setContentsMargins(24, 24, 24, 24);
        auto* kart = new BaslikliKart(QStringLiteral("GÖNDERİCİ"), new QLabel(QStringLiteral("KARAHAN TİCARET")));
        duzen->addWidget(kart);
        kok->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kok.get()));
        EXPECT_EQ(kart->graphicsEffect(), nullptr);
        const auto k = etkiyleKarsilastir(*kok, kart, BaslikliKart::golgeOlculeri, oran,
                                          QStringLiteral("golge-baslikli-kart-%1x").arg(oran));
        EXPECT_GT(k.etkininGolgesi, 100);
        EXPECT_LE(k.enBuyukFark, 3); // the stylesheet's corner arcs are not quite a rounded rectangle path
    }
}

TEST(KartGolgesi, KartinYaninda)
{
    ekranOrtaminiHazirla();
    const GolgeOlculeri olculer{QColor(0, 0, 0, 60), QPointF(0, 3), 12, 10};
    const QMargins kenar = golgeKenarlari(olculer);
    EXPECT_EQ(kenar, QMargins(12, 9, 12, 15));

    std::unique_ptr<QWidget> kok(sayfa());
    auto* kart = new OrnekKart(10, kok.get());
    auto* komsu = new QWidget(kok.get());
    komsu->setGeometry(0, 0, 400, 60);
    kart->setGeometry(50, 60, 200, 100);
    golgeVer(kart, olculer);
    kok->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(kok.get()));

    const auto yerinde = [&](QWidget* ust) {
        QWidget* g = golgesi(kart);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->parentWidget(), ust);
        EXPECT_EQ(g->geometry(), kart->geometry().marginsAdded(kenar));
        EXPECT_EQ(g->isVisible(), kart->isVisible());
        // Directly beneath the card: above what lay under the card before, under the card.
        const QObjectList& kardesler = ust->children();
        EXPECT_EQ(kardesler.indexOf(g) + 1, kardesler.indexOf(kart));
    };
    yerinde(kok.get());
    // Clicks on the shadow reach what is under it.
    EXPECT_EQ(kok->childAt(kart->geometry().center() + QPoint(0, 50 + 8)), nullptr);

    kart->move(70, 90);
    kart->resize(180, 130);
    yerinde(kok.get());
    kart->hide();
    yerinde(kok.get());
    EXPECT_FALSE(golgesi(kart)->isVisible());
    kart->show();
    yerinde(kok.get());
    komsu->raise();
    kart->raise();
    yerinde(kok.get());

    // A page that hides and shows again brings the shadow back with its card.
    kok->hide();
    kok->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(kok.get()));
    yerinde(kok.get());

    auto* yeniUst = new QWidget(kok.get());
    yeniUst->setGeometry(0, 0, 420, 260);
    yeniUst->show();
    kart->setParent(yeniUst);
    kart->show();
    yerinde(yeniUst);
    // The old parent's shadow is hidden at once, gone with the next deferred deletion.
    const auto golgeler = [](QWidget* ust) {
        return ust->findChildren<QWidget*>(QStringLiteral("kartGolgesi"), Qt::FindDirectChildrenOnly);
    };
    for (QWidget* g : golgeler(kok.get()))
        EXPECT_FALSE(g->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(golgeler(kok.get()).isEmpty());

    // Out of every parent: no shadow window of its own.
    const int pencereler = int(QApplication::topLevelWidgets().size());
    kart->setParent(nullptr);
    EXPECT_EQ(golgesi(kart), nullptr);
    for (QWidget* g : golgeler(yeniUst))
        EXPECT_FALSE(g->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(golgeler(yeniUst).isEmpty());
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), pencereler + 1); // the card itself

    // Made without a parent and put in a layout, as pages build their cards.
    auto* duzen = new QVBoxLayout(yeniUst);
    duzen->addWidget(kart);
    QTRY_VERIFY(kart->isVisible());
    yerinde(yeniUst);

    delete kart;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(golgeler(yeniUst).isEmpty());

    // A page that deletes a list of its children taken beforehand, cards and shadows among them,
    // in either order.
    for (const bool tersten : {false, true}) {
        auto* kutu = new QWidget(kok.get());
        for (int i = 0; i < 2; ++i)
            golgeVer(new OrnekKart(10, kutu), olculer);
        QWidgetList cocuklar = kutu->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(cocuklar.size(), 4);
        if (tersten)
            std::reverse(cocuklar.begin(), cocuklar.end());
        qDeleteAll(cocuklar);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(kutu->findChildren<QWidget*>().isEmpty());
        delete kutu;
    }
}

} // namespace
} // namespace nuvelo::test
