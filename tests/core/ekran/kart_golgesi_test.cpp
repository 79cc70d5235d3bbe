// Card shadows painted by the card itself: they look as the drop-shadow effect they replace
// (every blur road, small cards drawn whole, large ones from the shared picture, 1× and 2×), and
// the titled card keeps its outline where its shadow expects it.
#include "core/ekran/kart_golgesi.h"
#include "core/ekran/ortak_ogeler.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/golge_yardimci.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nuvelo::test {
namespace {

// A white rounded rectangle over the widget's `alan`, with or without its own shadow around it.
class OrnekKart : public QWidget
{
public:
    OrnekKart(const GolgeOlculeri& olculer, QRect alan, bool golgeli, QWidget* ust)
        : QWidget(ust), olculer_(olculer), alan_(alan), golgeli_(golgeli)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (golgeli_)
            golgeCiz(p, olculer_, alan_);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath yol;
        yol.addRoundedRect(QRectF(alan_), olculer_.koseYaricapi, olculer_.koseYaricapi);
        p.fillPath(yol, Qt::white);
    }

private:
    GolgeOlculeri olculer_;
    QRect alan_;
    bool golgeli_;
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
    const struct
    {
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
            const QRect alan(QPoint(41, 37), d.boyut);
            const QMargins kenar = golgeKenarlari(d.olculer);
            const auto ciz = [&](bool etkili) {
                std::unique_ptr<QWidget> kok(sayfa());
                QWidget* kart = nullptr;
                if (etkili) {
                    kart = new OrnekKart(d.olculer, QRect(QPoint(0, 0), d.boyut), false, kok.get());
                    kart->setGeometry(alan);
                    auto* etki = new QGraphicsDropShadowEffect;
                    etki->setColor(d.olculer.renk);
                    etki->setOffset(d.olculer.kayma);
                    etki->setBlurRadius(d.olculer.bulaniklik);
                    kart->setGraphicsEffect(etki);
                } else {
                    kart = new OrnekKart(d.olculer, QRect(QPoint(kenar.left(), kenar.top()), d.boyut), true,
                                         kok.get());
                    kart->setGeometry(alan.marginsAdded(kenar));
                }
                kok->show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(kok.get()));
                return sayfaResmi(*kok, oran);
            };
            std::unique_ptr<QWidget> bos(sayfa());
            const QImage zemin = sayfaResmi(*bos, oran);
            const QImage boyanan = ciz(false);
            const QImage etkili = ciz(true);
            const QString yol =
                ciktiDizini() + QStringLiteral("/golge-%1-%2x").arg(QLatin1String(d.ad)).arg(oran);
            boyanan.save(yol + QStringLiteral("-boyanan.png"));
            etkili.save(yol + QStringLiteral("-etki.png"));
            int enBuyukFark = 0;
            farkliNokta(boyanan, etkili, &enBuyukFark);
            const int etkininGolgesi = farkliNokta(etkili, zemin);
            EXPECT_GT(etkininGolgesi, 100);
            EXPECT_GT(farkliNokta(boyanan, zemin), etkininGolgesi * 9 / 10);
            EXPECT_LE(enBuyukFark, 2);
        }
}

TEST(KartGolgesi, BaslikliKartGolgesiniKendiCizer)
{
    ekranOrtaminiHazirla();
    for (const qreal oran : {1.0, 2.0}) {
        SCOPED_TRACE(oran);
        std::unique_ptr<QWidget> kok(sayfa());
        tema::uygula(kok.get());
        auto* duzen = new QVBoxLayout(kok.get());
        duzen->setContentsMargins(24, 24, 24, 24);
        auto* icerik = new QLabel(QStringLiteral("KARAHAN TİCARET"));
        auto* kart = new BaslikliKart(QStringLiteral("GÖNDERİCİ"), icerik);
        duzen->addWidget(kart);
        kok->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kok.get()));
        // Nothing beside the card: no effect, no sibling kept in step with it.
        EXPECT_EQ(kart->graphicsEffect(), nullptr);
        EXPECT_EQ(kok->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
        // The padding counts from the white card inside its 1 px border, not from the shadow's room.
        const QRect alan = kart->kartAlani();
        EXPECT_EQ(alan, kart->rect().marginsRemoved(golgeKenarlari(BaslikliKart::golgeOlculeri)));
        EXPECT_EQ(kart->baslikSatiri()->geometry().topLeft(), alan.topLeft() + QPoint(21, 21));
        const auto k = kendiGolgesiniKarsilastir(*kok, kart, alan, BaslikliKart::golgeOlculeri, oran,
                                                 QStringLiteral("golge-baslikli-kart-%1x").arg(oran));
        EXPECT_GT(k.boyanGolge, 100 * oran);
        EXPECT_LE(k.enBuyukFark, 1);
        // Inside, the card is white: the shadow does not tint it.
        const QImage resim = sayfaResmi(*kok, oran);
        const QPoint ic = kart->mapTo(kok.get(), alan.bottomRight() - QPoint(4, 4));
        EXPECT_EQ(resim.pixel(ic * oran), qRgb(255, 255, 255));
    }
}

} // namespace
} // namespace nuvelo::test
