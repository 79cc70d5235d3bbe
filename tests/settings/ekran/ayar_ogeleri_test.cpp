// The small controls of the printer setup: a tap reports and leaves the shown state to the owner.
#include "ortak/yazici_ayari_yardimci.h"
#include "settings/ekran/ayar_ogeleri.h"

#include <QLabel>
#include <QPushButton>

namespace nuvelo::test {
namespace {

TEST(AnahtarSatiri, SatiraDokunmakTersiniBildirirDurumuSahibeBirakir)
{
    // The callback holds a reference to this vector, so it has to outlive the row.
    std::vector<bool> bildirilen;
    auto* satir =
        new AnahtarSatiri(QStringLiteral("profil-net-resim"), QStringLiteral("Sürücüde net resim"),
                          QStringLiteral("Açıklama"), true, [&](bool acik) { bildirilen.push_back(acik); });
    auto p = pencereIcinde(satir);
    // A tap on the title, not on the switch itself, counts too.
    QTest::mouseClick(satir->findChild<QLabel*>(QStringLiteral("anahtarBasligi")), Qt::LeftButton);
    QTest::mouseClick(satir->dugme(), Qt::LeftButton);
    // Both taps report false because the row still shows true after the first one. A row that
    // flipped itself would give {false, true}.
    EXPECT_EQ(bildirilen, (std::vector<bool>{false, false}));
    EXPECT_TRUE(satir->acik());
    // Only the owner's call moves the shown state. From false the next tap asks for true, and
    // acik() still answers false afterwards.
    satir->acikAyarla(false);
    QTest::mouseClick(satir->dugme(), Qt::LeftButton);
    EXPECT_EQ(bildirilen.back(), true);
    EXPECT_FALSE(satir->acik());
}

TEST(SecimDizisi, YalnizBaskaSegmentBildirilir)
{
    QStringList bildirilen;
    // Each pair is a key and its visible text. The callback, secili() and segment() work with the
    // key.
    auto* d = new SecimDizisi(QStringLiteral("profil-hiz"),
                              {{QStringLiteral("yavas"), QStringLiteral("Yavaş")},
                               {QStringLiteral("normal"), QStringLiteral("Normal")},
                               {QStringLiteral("hizli"), QStringLiteral("Hızlı")}},
                              [&](const QString& k) { bildirilen << k; });
    auto p = pencereIcinde(d);
    d->seciliAyarla(QStringLiteral("normal"));
    QTest::mouseClick(d->segment(QStringLiteral("normal")), Qt::LeftButton);
    QTest::mouseClick(d->segment(QStringLiteral("hizli")), Qt::LeftButton);
    // The exact comparison also proves that neither seciliAyarla nor the tap on the already
    // selected "normal" reported anything.
    EXPECT_EQ(bildirilen, QStringList{QStringLiteral("hizli")});
    EXPECT_EQ(d->secili(), QStringLiteral("normal"));
    // The object name is the control's own name, a hyphen and the key. An unknown key gives a null
    // pointer, so callers must check before use.
    EXPECT_EQ(d->segment(QStringLiteral("hizli"))->objectName(), QStringLiteral("profil-hiz-hizli"));
    EXPECT_EQ(d->segment(QStringLiteral("yok")), nullptr);
}

TEST(AcilirBolum, KapaliBaslarBaslikAcipKapatir)
{
    auto* icerik = new QLabel(QStringLiteral("İçerik"));
    auto* b = new AcilirBolum(QStringLiteral("profil-gelismis"), QStringLiteral("Gelişmiş"), icerik);
    // isVisible() is true only while all ancestors are shown, so the check after opening needs the
    // section inside a shown window.
    auto p = pencereIcinde(b);
    EXPECT_FALSE(b->acik());
    EXPECT_FALSE(icerik->isVisible());
    QTest::mouseClick(b->baslikDugmesi(), Qt::LeftButton);
    EXPECT_TRUE(b->acik());
    EXPECT_TRUE(icerik->isVisible());
    QTest::mouseClick(b->baslikDugmesi(), Qt::LeftButton);
    EXPECT_FALSE(icerik->isVisible());
}

} // namespace
} // namespace nuvelo::test
