// The darkness selector: a drag reports only when let go, the preset chips follow the owner's
// value, and a new value from the owner moves the slider without resetting a drag.
#include "core/ekran/ortak_ogeler.h"
#include "ortak/yazici_ayari_yardimci.h"
#include "settings/ekran/koyuluk_secici.h"

#include <QLabel>
#include <QSlider>

#include <set>

namespace nuvelo::test {
namespace {

// Checks KoyulukSecici from outside, through its child widgets, its slider and the values it
// reports to a callback. Each test gives the selector a start value and a Cagrilar that records
// every report in order, then moves the slider, clicks chips or plays the owner by calling
// koyulukAyarla. Nothing here passes a report back to the selector, so a report and the owner's
// acceptance of it can be checked separately. The last test measures the laid-out widgets and the
// painted slider instead.
struct Cagrilar
{
    std::vector<int> degerler;
    // The returned function keeps a pointer to this object, so the recorder must stay in place and
    // outlive the selector. The tests declare it first for that reason.
    std::function<void(int)> islev()
    {
        return [this](int d) { degerler.push_back(d); };
    }
};

// The caption must exist, since its text is read without a null check.
QString baslik(const KoyulukSecici* s)
{
    return s->findChild<QLabel*>(QStringLiteral("koyulukBasligi"))->text();
}

// Finds a chip by object name, such as "koyuluk-hazir-35" for 35. The result is null when there is
// no such chip, which HazirlarIstenmezseYok relies on.
SecimDugmesi* cip(const KoyulukSecici* s, int deger)
{
    return s->findChild<SecimDugmesi*>(QStringLiteral("koyuluk-hazir-%1").arg(deger));
}

TEST(KoyulukSecici, SurukleBirakinacaBirKezBildirir)
{
    Cagrilar c;
    auto* s = new KoyulukSecici(50, c.islev(), true);
    auto p = pencereIcinde(s);
    QSlider* k = s->findChild<QSlider*>(QStringLiteral("profil-koyuluk"));
    ASSERT_TRUE(k);
    EXPECT_EQ(k->value(), 50);
    EXPECT_EQ(baslik(s), QStringLiteral("Koyuluk: 50"));

    k->setSliderDown(true);
    // Two moves in one drag: a report per move would leave 58 and 63 in the list.
    k->setSliderPosition(58);
    k->setSliderPosition(63);
    EXPECT_TRUE(c.degerler.empty());
    EXPECT_EQ(baslik(s), QStringLiteral("Koyuluk: 63"));
    // During a drag the two getters differ: deger() follows the thumb at 63, koyuluk() stays at
    // the owner's 50.
    EXPECT_DOUBLE_EQ(s->deger(), 63);
    EXPECT_EQ(s->koyuluk(), 50);
    // The chips keep the owner's value during the drag.
    EXPECT_TRUE(cip(s, 50)->secili());

    k->setSliderDown(false);
    EXPECT_EQ(c.degerler, std::vector<int>{63});
}

TEST(KoyulukSecici, SuruklemedenDegisiklikHemenBildirilir)
{
    Cagrilar c;
    auto* s = new KoyulukSecici(50, c.islev());
    auto p = pencereIcinde(s);
    QSlider* k = s->kaydirici();
    k->setFocus();
    // A key press never sets the slider down, so no release follows and the report has to come at
    // once. Right steps from 50 to 51, End jumps to the maximum of 100.
    QTest::keyClick(k, Qt::Key_Right);
    EXPECT_EQ(c.degerler, std::vector<int>{51});
    QTest::keyClick(k, Qt::Key_End);
    EXPECT_EQ(c.degerler, (std::vector<int>{51, 100}));
}

TEST(KoyulukSecici, HazirlarSahibinDegeriniGosterir)
{
    struct Durum
    {
        int koyuluk;
        int secili; // 0: none
    };
    // 52 selects no chip because the match is exact, not the nearest preset.
    for (const Durum d : {Durum{35, 35}, Durum{50, 50}, Durum{52, 0}, Durum{65, 65}, Durum{0, 0}}) {
        SCOPED_TRACE(d.koyuluk);
        Cagrilar c;
        KoyulukSecici s(d.koyuluk, c.islev(), true);
        for (const auto& h : koyulukHazirAyarlari) {
            ASSERT_TRUE(cip(&s, h.deger));
            EXPECT_EQ(cip(&s, h.deger)->text(), h.metin);
            EXPECT_EQ(cip(&s, h.deger)->secili(), h.deger == d.secili) << h.deger;
        }
    }
}

TEST(KoyulukSecici, HazirDokunusuDegeriBildirirSecimiSahibeBirakir)
{
    Cagrilar c;
    KoyulukSecici s(50, c.islev(), true);
    cip(&s, 50)->click(); // already selected: still reported
    cip(&s, 35)->click();
    EXPECT_EQ(c.degerler, (std::vector<int>{50, 35}));
    // The recorder never calls koyulukAyarla, so the click on 35 leaves both the chips and the
    // slider at 50.
    EXPECT_TRUE(cip(&s, 50)->secili());
    EXPECT_FALSE(cip(&s, 35)->secili());
    EXPECT_EQ(s.kaydirici()->value(), 50);

    // Plays the owner accepting the reported value; only now do the selection and the slider move.
    s.koyulukAyarla(35);
    EXPECT_TRUE(cip(&s, 35)->secili());
    EXPECT_FALSE(cip(&s, 50)->secili());
    EXPECT_EQ(s.kaydirici()->value(), 35);
    EXPECT_EQ(c.degerler.size(), 2u); // showing the owner's value reports nothing
}

TEST(KoyulukSecici, HazirlarIstenmezseYok)
{
    Cagrilar c;
    KoyulukSecici s(50, c.islev(), false);
    EXPECT_FALSE(cip(&s, 50));
    EXPECT_TRUE(s.findChildren<SecimDugmesi*>().isEmpty());
}

TEST(KoyulukSecici, SahipDegeriKaydiriciyiTasirAyniDegerSuruklemeyiBozmaz)
{
    Cagrilar c;
    KoyulukSecici s(50, c.islev(), true);
    QSlider* k = s.kaydirici();
    k->setSliderDown(true);
    k->setSliderPosition(70);

    s.koyulukAyarla(50); // the same value again: the drag goes on
    EXPECT_EQ(k->value(), 70);
    EXPECT_DOUBLE_EQ(s.deger(), 70);
    EXPECT_EQ(baslik(&s), QStringLiteral("Koyuluk: 70"));

    s.koyulukAyarla(40); // another value: the slider follows the owner
    // The slider is still held down here, yet the owner's 40 replaces the dragged 70.
    EXPECT_EQ(k->value(), 40);
    EXPECT_EQ(baslik(&s), QStringLiteral("Koyuluk: 40"));
    EXPECT_TRUE(c.degerler.empty());
}

// What it draws, top to bottom: the caption, the chips in a wrapping row (8 apart, runs 4 apart, 4
// above the slider), the slider with its number on its right, the note; the thumb of 75 three
// quarters along the track.
TEST(KoyulukSecici, Gorunum)
{
    struct Durum
    {
        int genislik;
        int cipSirasi; // runs the chips take
    };
    // At 460 wide the three chips fit in one run; at 240 they wrap into two.
    for (const Durum d : {Durum{460, 1}, Durum{240, 2}}) {
        SCOPED_TRACE(d.genislik);
        Cagrilar c;
        auto* s = new KoyulukSecici(75, c.islev(), true);
        auto p = pencereIcinde(s, d.genislik);
        resimKaydet(p.get(), QStringLiteral("koyuluk_secici_%1").arg(d.genislik));
        // Maps each widget into the selector's coordinates, so rectangles compare correctly
        // however deeply the widgets are nested.
        const auto alan = [&](const QWidget* w) { return QRect(w->mapTo(s, QPoint(0, 0)), w->size()); };
        const QRect baslikAlani = alan(s->findChild<QLabel*>(QStringLiteral("koyulukBasligi")));
        const QRect kaydirici = alan(s->kaydirici());
        const QRect sayi = alan(s->findChild<QLabel*>(QStringLiteral("koyulukDegeri")));
        const QRect notAlani = alan(s->findChild<QLabel*>(QStringLiteral("koyulukNotu")));
        std::vector<QRect> cipler;
        for (const auto& h : koyulukHazirAyarlari)
            cipler.push_back(alan(cip(s, h.deger)));

        for (const QRect& r : {baslikAlani, kaydirici, sayi, notAlani, cipler[0], cipler[1], cipler[2]})
            EXPECT_TRUE(s->rect().contains(r))
                << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_LE(baslikAlani.bottom(), cipler[0].top());
        std::set<int> sira;
        for (size_t i = 1; i < cipler.size(); ++i) {
            if (cipler[i].top() == cipler[i - 1].top()) {
                // QRect::right() is left + width - 1, hence the extra 1: a chip ending at 99 and
                // the next starting at 108 are 8 apart. bottom() works the same way below.
                EXPECT_EQ(cipler[i].left() - cipler[i - 1].right() - 1, 8) << i;
            } else {
                EXPECT_EQ(cipler[i].top() - cipler[i - 1].bottom() - 1, 4) << i;
            }
        }
        for (const QRect& r : cipler)
            sira.insert(r.top());
        // Chips in one run share a top, so the number of distinct tops is the number of runs.
        EXPECT_EQ(int(sira.size()), d.cipSirasi);
        const int ciplerAlti = std::max({cipler[0].bottom(), cipler[1].bottom(), cipler[2].bottom()});
        EXPECT_GE(kaydirici.top() - ciplerAlti - 1, 4);
        EXPECT_GT(sayi.left(), kaydirici.right());
        // The vertical ranges need only overlap: the number sits beside the slider without having
        // to share its height.
        EXPECT_TRUE(sayi.top() < kaydirici.bottom() && kaydirici.top() < sayi.bottom());
        EXPECT_GT(notAlani.top(), std::max(kaydirici.bottom(), sayi.bottom()));

        // The thumb: the accent-coloured run across the middle of the slider ends at its right edge.
        const QImage resim = s->kaydirici()->grab().toImage();
        // The grabbed image is in device pixels while the layout is in logical ones, so the
        // position found is divided by this ratio before comparing.
        const qreal oran = resim.devicePixelRatio();
        const int orta = int(resim.height() / 2);
        // Stays -1 if no accent pixel is found, which then fails the position check.
        int sonVurgu = -1;
        for (int x = 0; x < resim.width(); ++x) {
            const QColor renk = resim.pixelColor(x, orta);
            // Sums the three channel differences, so slightly blended accent pixels still count.
            if (std::abs(renk.red() - tema::birincil.red()) +
                    std::abs(renk.green() - tema::birincil.green()) +
                    std::abs(renk.blue() - tema::birincil.blue()) <
                30)
                sonVurgu = x;
        }
        const double genislik = kaydirici.width(), tutamak = 18;
        // The thumb's left edge travels over width - 18, and its right edge lies 18 further on.
        // For a width of 218 at 75 that is 18 + 0.75 * 200 = 168, with 3 pixels of tolerance.
        EXPECT_NEAR(sonVurgu / oran, tutamak + 0.75 * (genislik - tutamak), 3);
    }
}

} // namespace
} // namespace nuvelo::test
