// The darkness selector: a drag reports only when let go, the preset chips follow the owner's
// value, and a new value from the owner moves the slider without resetting a drag.
#include "core/ekran/ortak_ogeler.h"
#include "ortak/yazici_ayari_yardimci.h"
#include "settings/ekran/koyuluk_secici.h"

#include <QLabel>
#include <QSlider>

namespace nuvelo::test {
namespace {

struct Cagrilar
{
    std::vector<int> degerler;
    std::function<void(int)> islev()
    {
        return [this](int d) { degerler.push_back(d); };
    }
};

QString baslik(const KoyulukSecici* s)
{
    return s->findChild<QLabel*>(QStringLiteral("koyulukBasligi"))->text();
}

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
    k->setSliderPosition(58);
    k->setSliderPosition(63);
    EXPECT_TRUE(c.degerler.empty());
    EXPECT_EQ(baslik(s), QStringLiteral("Koyuluk: 63"));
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
    EXPECT_TRUE(cip(&s, 50)->secili());
    EXPECT_FALSE(cip(&s, 35)->secili());
    EXPECT_EQ(s.kaydirici()->value(), 50);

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
    EXPECT_EQ(k->value(), 40);
    EXPECT_EQ(baslik(&s), QStringLiteral("Koyuluk: 40"));
    EXPECT_TRUE(c.degerler.empty());
}

TEST(KoyulukSecici, Gorunum)
{
    Cagrilar c;
    auto* s = new KoyulukSecici(50, c.islev(), true);
    auto p = pencereIcinde(s, 460);
    resimKaydet(p.get(), QStringLiteral("koyuluk_secici"));
}

} // namespace
} // namespace nuvelo::test
