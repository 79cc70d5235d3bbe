// The preview element: caption, label proportions, the painted scene and repaints only on change.
#include "labels/scene/ekran/etiket_onizleme_kutusu.h"
#include "ortak/sahne_ornegi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

// Counts the paint events of a widget.
class BoyamaSayaci : public QObject
{
public:
    int sayi = 0;
    bool eventFilter(QObject*, QEvent* olay) override
    {
        if (olay->type() == QEvent::Paint)
            ++sayi;
        // Returning false passes the event on, so the watched widget still paints itself while it
        // is being counted.
        return false;
    }
};

// Finds the scene area by elimination: the search is recursive and takes the first descendant that
// is not a QLabel. It relies on the box holding labels and the scene area only, so another kind of
// child widget placed earlier would be picked instead. Callers assert on the null result before
// using it.
QWidget* sahneAlani(EtiketOnizlemeKutusu& kutu)
{
    for (QWidget* w : kutu.findChildren<QWidget*>())
        if (!qobject_cast<QLabel*>(w))
            return w;
    return nullptr;
}

} // namespace

TEST(EtiketOnizlemeKutusu, IkiOnizlemeYanYana)
{
    test::yaziTipleriHazirla();
    const auto [logo, resimler, sahne] = test::hazirSahne();

    QWidget pencere;
    auto* duzen = new QHBoxLayout(&pencere);
    auto* simdiki = new EtiketOnizlemeKutusu(QStringLiteral("Şimdiki (ekrandaki)"), sahne, resimler);
    auto* dosyadaki = new EtiketOnizlemeKutusu(
        QStringLiteral("Dosyadaki"),
        EtiketSahnesi(
            60, 60, {SahneKutusu{.x = 5, .y = 5, .genislik = 50, .yukseklik = 50, .renk = SahneRengi::gri}}),
        {});
    duzen->addWidget(simdiki);
    duzen->addWidget(dosyadaki);
    pencere.resize(900, 400);
    pencere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));

    EXPECT_EQ(simdiki->baslik(), QStringLiteral("Şimdiki (ekrandaki)"));
    EXPECT_EQ(simdiki->sahne(), sahne);
    QWidget* alan = sahneAlani(*simdiki);
    ASSERT_NE(alan, nullptr);
    // As tall as the label's proportions require (border of one pixel on each side).
    EXPECT_EQ(alan->heightForWidth(402), 242);
    // A width of 302 less the two border pixels leaves 300. The 60 × 60 scene keeps that as its
    // height, and the border adds 2 again.
    EXPECT_EQ(sahneAlani(*dosyadaki)->heightForWidth(302), 302);

    const QImage resim = pencere.grab().toImage();
    test::pngKaydet(resim, QStringLiteral("onizleme_kutulari.png"));
    const QImage alanResmi = alan->grab().toImage();
    // Border, then the frame's black, then white inside.
    EXPECT_EQ(alanResmi.pixel(0, 10), qRgb(0xd0, 0xd0, 0xd0));
    EXPECT_EQ(alanResmi.pixel(2, 10), qRgb(0, 0, 0));
    // The row is a fraction of the height, so the probe stays 45 mm down a 60 mm label whatever
    // size the layout gives the area.
    EXPECT_EQ(alanResmi.pixel(alanResmi.width() / 2, alanResmi.height() * 45 / 60), qRgb(0, 0, 0)); // a bar
}

TEST(EtiketOnizlemeKutusu, YalnizcaDegisinceYenidenBoyanir)
{
    test::yaziTipleriHazirla();
    const EtiketSahnesi sahne(50, 25, {SahneKutusu{.x = 0, .y = 0, .genislik = 10, .yukseklik = 10}});
    EtiketOnizlemeKutusu kutu(QStringLiteral("Önizleme"), sahne, {});
    kutu.resize(300, 200);
    kutu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kutu));
    QWidget* alan = sahneAlani(kutu);
    ASSERT_NE(alan, nullptr);
    // Declared after kutu and so destroyed before it; Qt drops a destroyed filter object by
    // itself.
    BoyamaSayaci sayac;
    alan->installEventFilter(&sayac);
    // Paints left over from showing the window are delivered first. Otherwise one of them could be
    // counted against the equal scene below.
    QCoreApplication::processEvents();
    sayac.sayi = 0;

    // A new scene object with equal contents: the comparison has to go by value, not by identity.
    kutu.sahneAyarla(EtiketSahnesi(50, 25, sahne.ogeler()), {});
    // A repaint that must not happen cannot be waited for, so the event loop simply gets time to
    // deliver one.
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(sayac.sayi, 0);

    kutu.sahneAyarla(EtiketSahnesi(50, 25, {SahneKutusu{.x = 1, .y = 0, .genislik = 10, .yukseklik = 10}}),
                     {});
    QTRY_VERIFY(sayac.sayi > 0);
    EXPECT_EQ(kutu.sahne().ogeler().size(), 1u);
}
