// Tooltips look the same over every control: white text on the dark ground, also over a control
// whose own style sheet colours its text or its labels.
#include "core/ekran/tema.h"
#include "ortak/ekran_yardimci.h"

#include <QApplication>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

namespace nuvelo::test {
namespace {

// Finds the tooltip on screen and judges its colours from the pixels of a grab. Each case shows
// the same text over a different label, waits for the tooltip, checks ground and glyphs, then
// hides it. QTipLabel is private to Qt, so it is matched by class name; null means none is
// visible.
QWidget* gorunenIpucu()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w;
    return nullptr;
}

TEST(Ipucu, HerDenetimdeKoyuZemindeBeyazYazi)
{
    ekranOrtaminiHazirla();
    QWidget kok;
    tema::uygula(&kok);
    auto* duzen = new QVBoxLayout(&kok);
    auto* duz = new QLabel(QStringLiteral("Etiket"), &kok);
    auto* renkli = new QLabel(QStringLiteral("Seçilmedi"), &kok);
    // A tooltip shown for a widget takes up that widget's style sheet, so this amber could reach
    // its text.
    renkli->setStyleSheet(QStringLiteral("color: #B26A00; font-weight: 700;"));
    auto* kutu = new QWidget(&kok);
    // Here the colours come from a parent's rule. Qt's tooltip is itself a QLabel, so the selector
    // can match it too.
    kutu->setStyleSheet(QStringLiteral("QLabel { background: #FFF3E0; color: #8A4B00; }"));
    auto* kutudaki = new QLabel(QStringLiteral("Sürücü"), kutu);
    new QVBoxLayout(kutu);
    kutu->layout()->addWidget(kutudaki);
    for (QWidget* w : {static_cast<QWidget*>(duz), static_cast<QWidget*>(renkli), kutu})
        duzen->addWidget(w);
    kok.resize(300, 200);
    kok.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kok));

    const struct
    {
        const char* ad;
        QWidget* oge;
    } durumlar[] = {{"duz", duz}, {"kendi rengi", renkli}, {"ustun etiket kurali", kutudaki}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QToolTip::showText(d.oge->mapToGlobal(QPoint(5, 5)),
                           QStringLiteral("Ayarlar ekranından yazıcı seçin"), d.oge);
        BEKLE_DOGRU(gorunenIpucu() != nullptr);
        const QImage resim = gorunenIpucu()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        resim.save(ciktiDizini() + QStringLiteral("/ipucu_") +
                   QString::fromLatin1(d.ad).replace(QLatin1Char(' '), QLatin1Char('_')) +
                   QStringLiteral(".png"));
        // One pixel in from the left edge lies beside the text, so this reads the ground.
        const QColor zemin = resim.pixelColor(1, resim.height() / 2);
        EXPECT_LT(
            std::abs(zemin.red() - tema::murekkep.red()) + std::abs(zemin.blue() - tema::murekkep.blue()), 20)
            << zemin.name().toStdString();
        int beyaz = 0;
        int renkliYazi = 0;
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x) {
                const QColor c = resim.pixelColor(x, y);
                if (c.red() > 225 && c.green() > 225 && c.blue() > 225)
                    ++beyaz;
                // Both style sheet text colours exceed this: #B26A00 gives 178 and #8A4B00 gives
                // 138, while white and grey give 0.
                if (c.red() - c.blue() > 80)
                    ++renkliYazi; // amber or brown glyph pixels
            }
        EXPECT_GT(beyaz, 20);
        EXPECT_EQ(renkliYazi, 0);
        QToolTip::hideText();
        // The lookup goes by class alone, so a tooltip still showing would be taken for the next
        // case's.
        BEKLE_DOGRU(gorunenIpucu() == nullptr);
    }
}

} // namespace
} // namespace nuvelo::test
