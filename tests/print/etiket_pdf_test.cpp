// Label pages: placement on the driver's page with the offsets and their clamps, the scene move of
// command jobs, and the page itself read back with poppler's tools.
#include "ortak/baski_yardimci.h"

#include "labels/classic/klasik_olcum.h"
#include "labels/etiket_ayarlari.h"
#include "labels/etiket_sahnesi_girisi.h"
#include "labels/scene/etiket_pdf.h"
#include "printkit/deneme_gonderisi.h"

#include "ortak/test_yardimci.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

using namespace nuvelo;

namespace {

// Points per millimetre: multiplying by it turns a length in mm into PDF points, so 101.6 * mm is
// 288.
constexpr double mm = 72.0 / 25.4;

TEST(EtiketSayfaKonumu, OfsetlerVeSinirlar)
{
    const QPageLayout dortAltiInc = sayfaBicimi(288, 432);
    struct Durum
    {
        const char* ad;
        double sol, ust;
        std::optional<QPageLayout> sayfa;
        double beklenenX, beklenenY;
    };
    // The 104 mm label is 294.8 pt wide, more than the 288 pt page, so its centred x is negative:
    // (288 - 294.8) / 2 = -3.4.
    const double m = 104 * mm;
    // The limit applies to the resulting position, not to the offset itself. On the driver's page
    // +15 mm would give -3.4 + 42.5 = 39.1 pt, but x stops at 288 - 294.8 + 11.3 = 4.5 pt, where
    // the label's right edge is 4 mm past the page's. To the left it stops at -11.3 pt. Without a
    // page the label is its own page, the centred x is 0 and the range is simply ±4 mm.
    const Durum durumlar[] = {
        {"sürücü sayfasında ortalanır", 0, 0, dortAltiInc, (288 - m) / 2, 0},
        {"sağa kayma 4 mm'de durur", 15, 0, dortAltiInc, 288 - m + 4 * mm, 0},
        {"sola kayma 4 mm'de durur", -15, 0, dortAltiInc, -4 * mm, 0},
        {"küçük ofset aynen", 1, 0, dortAltiInc, (288 - m) / 2 + 1 * mm, 0},
        {"sayfasız: sola en fazla 4 mm", -15, 0, std::nullopt, -4 * mm, 0},
        {"sayfasız: sağa en fazla 4 mm", 15, 0, std::nullopt, 4 * mm, 0},
        {"yukarı en fazla 4 mm", 0, -10, std::nullopt, 0, -4 * mm},
        {"aşağı 3 mm", 0, 3, std::nullopt, 0, 3 * mm},
    };
    for (const Durum& d : durumlar) {
        const EtiketSayfaKonumu y = etiketSayfaKonumu(104, 101.6, d.sol, d.ust, d.sayfa);
        EXPECT_NEAR(y.konumPt.x(), d.beklenenX, 1e-9) << d.ad;
        EXPECT_NEAR(y.konumPt.y(), d.beklenenY, 1e-9) << d.ad;
    }
    // A literal from outside the table, so that a mistake shared by the table's formula and the
    // code would still show.
    EXPECT_NEAR(etiketSayfaKonumu(104, 101.6, 0, 0, dortAltiInc).konumPt.x(), -3.4015748, 1e-6);
    EXPECT_EQ(etiketSayfaKonumu(104, 101.6, 0, 0, dortAltiInc).sayfaPt, QSizeF(288, 432));
    // With no driver page the page takes the label's own size: 104 mm is 294.8 pt and 101.6 mm is
    // 288 pt.
    const QSizeF etiket = etiketSayfaKonumu(104, 101.6, 0, 0, std::nullopt).sayfaPt;
    EXPECT_NEAR(etiket.width(), 294.8031496, 1e-6);
    EXPECT_NEAR(etiket.height(), 288.0, 1e-9);
}

TEST(EtiketSahnesiKaydir, KonumlarKayarGerisiKalir)
{
    SahneYazisi yazi{.x = 1,
                     .y = 2,
                     .genislik = 30,
                     .yukseklik = 5,
                     .metin = QStringLiteral("ANKARA"),
                     .griZemin = true,
                     .yaziAilesi = QStringLiteral("anton"),
                     .rol = QStringLiteral("varis")};
    const EtiketSahnesi sahne(
        50, 30,
        {yazi, SahneCizgisi{.x = 0, .y = 10, .uzunluk = 50, .kalinlik = 0.5},
         SahneBarkodu{.x = 3, .y = 12, .genislik = 40, .yukseklik = 10, .veri = QStringLiteral("TR1")}},
        true);
    // A zero offset must give back an equal scene, flag and items included.
    EXPECT_EQ(kaydir(sahne, 0, 0), sahne);

    // The offsets are in mm and may be negative; here items go 1.5 mm right and 2 mm up, while the
    // scene's own size and its trial flag stay as they were.
    const EtiketSahnesi kaymis = kaydir(sahne, 1.5, -2);
    ASSERT_EQ(kaymis.ogeler().size(), 3u);
    EXPECT_EQ(kaymis.genislikMm(), 50);
    EXPECT_TRUE(kaymis.deneme());
    // Starting from a copy of the original item and changing only x (1 + 1.5) and y (2 - 2) makes
    // the comparison cover the fields that must survive the move, such as the grey ground, font
    // family and role.
    SahneYazisi beklenen = yazi;
    beklenen.x = 2.5;
    beklenen.y = 0;
    EXPECT_EQ(std::get<SahneYazisi>(kaymis.ogeler()[0]), beklenen);
    EXPECT_EQ(std::get<SahneCizgisi>(kaymis.ogeler()[1]).x, 1.5);
    EXPECT_EQ(std::get<SahneBarkodu>(kaymis.ogeler()[2]).y, 10);
    EXPECT_EQ(std::get<SahneBarkodu>(kaymis.ogeler()[2]).veri, QStringLiteral("TR1"));
}

class EtiketSayfasi : public ::testing::Test
{
protected:
    // Runs before each test, ahead of the yaziTipleriniYukle call that the page builders below
    // depend on.
    void SetUp() override { test::yaziTipleriHazirla(); }
};

// Builds a label page from the default settings with a fixed 104 × 101.6 mm label and no vertical
// offset, so tests vary only the shipment, the driver's page and the horizontal offset in mm.
QByteArray ornekEtiketSayfasi(const Gonderi& g, const std::optional<QPageLayout>& sayfa, double sol = 0)
{
    const Ayarlar a = varsayilanAyarlar();
    return sahnePdfOlustur(g, yaziTipleriniYukle(), std::nullopt, a.etiketMotoru, etiketTasarimiOku(a), 104,
                           sol, 0, 101.6, false, sayfa);
}

TEST_F(EtiketSayfasi, TekSayfaEtiketBoyundaTakipKoduVeDenemeYazisiOkunur)
{
    const Gonderi g = denemeGonderisiYap();
    const QByteArray pdf = ornekEtiketSayfasi(g, std::nullopt);
    const QString bilgi = test::pdfBilgisi(pdf);
    EXPECT_TRUE(bilgi.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << bilgi.toStdString();
    // The writer rounds the box to whole points: 294.8 × 288.
    EXPECT_TRUE(bilgi.contains(QRegularExpression(QStringLiteral("Page size:\\s+29[45](\\.\\d+)? x 288"))))
        << bilgi.toStdString();
    // Finding the tracking number here proves it is real text in the PDF, since text drawn as a
    // picture would not be extracted.
    const QString metin = test::pdfMetni(pdf);
    EXPECT_TRUE(metin.contains(takipNumarasi(g))) << metin.toStdString();
    test::pdfPngYap(pdf, QStringLiteral("baski_etiket_sayfasi"));
    {
        QFile f(test::ciktiDizini() + QStringLiteral("/baski_etiket_sayfasi.pdf"));
        f.open(QIODevice::WriteOnly);
        f.write(pdf);
    }

    // The sample's own texts may say DENEME too; the watermark adds one more word.
    const QString gercek = test::pdfMetni(
        ornekEtiketSayfasi(denemeGonderisiYap(QStringLiteral("DENEME ŞUBESİ"), false), std::nullopt));
    EXPECT_EQ(metin.count(QStringLiteral("DENEME")), gercek.count(QStringLiteral("DENEME")) + 1)
        << metin.toStdString() << gercek.toStdString();
}

TEST_F(EtiketSayfasi, SurucuSayfasindaEtiketOrtalanirVeKaydirilir)
{
    const QPageLayout sayfa = sayfaBicimi(4 * 72, 6 * 72);
    const Gonderi g = denemeGonderisiYap(QStringLiteral("ŞUBE"), false);
    // At 72 dpi one pixel is one point, so the pixel coordinates below can be read directly as
    // page positions in points.
    const QString png =
        test::pdfPngYap(ornekEtiketSayfasi(g, sayfa), QStringLiteral("baski_surucu_sayfasi"), 72);
    const QString kayik =
        test::pdfPngYap(ornekEtiketSayfasi(g, sayfa, 15), QStringLiteral("baski_surucu_sayfasi_sag"), 72);
    const QImage orta(png), sag(kayik);
    // Checked with ASSERT because the loops below read rows up to 431 of this image.
    ASSERT_EQ(orta.size(), QSize(288, 432));
    // Ink below the label (101.6 mm = 288 pt) would mean the label was not placed at the top.
    const auto murekkepSatiri = [](const QImage& r, int y) {
        for (int x = 0; x < r.width(); ++x)
            if (qGray(r.pixel(x, y)) < 128)
                return true;
        return false;
    };
    // The label ends at row 288; starting at 292 leaves a few rows for antialiasing and rounding
    // at its lower edge.
    for (int y = 292; y < 432; ++y)
        ASSERT_FALSE(murekkepSatiri(orta, y)) << "satır " << y;
    // +15 mm is held where the label's right edge is 4 mm beyond the page's: 3.4 pt + 4.5 pt right.
    const auto solKenar = [](const QImage& r) {
        // Columns are the outer loop, so the first dark pixel found gives the leftmost inked
        // column; -1 means the label area is blank.
        for (int x = 0; x < r.width(); ++x)
            for (int y = 0; y < 288; ++y)
                if (qGray(r.pixel(x, y)) < 128)
                    return x;
        return -1;
    };
    // The expected shift is 3.4 + 4.5 = 7.9 pixels; the bounds of 7 and 9 allow for rounding to
    // whole pixels in both images.
    const int fark = solKenar(sag) - solKenar(orta);
    EXPECT_GE(fark, 7);
    EXPECT_LE(fark, 9);
}

TEST_F(EtiketSayfasi, CozulemeyenResimAtlanirSahneOrtalanir)
{
    // The broken image comes first and covers the whole scene, so the text after it shows that
    // skipping one item does not stop the rest.
    const EtiketSahnesi sahne(
        50, 30,
        {SahneResmi{.x = 0, .y = 0, .genislik = 50, .yukseklik = 30, .resim = QByteArray("bozuk")},
         SahneYazisi{.x = 0, .y = 0, .genislik = 50, .yukseklik = 10, .metin = QStringLiteral("İZMİR")}});
    const QByteArray pdf =
        test::bekle(ortaliSahnePdfOlustur(sahne, yaziTipleriniYukle(), sayfaBicimi(200, 100)));
    EXPECT_TRUE(test::pdfMetni(pdf).contains(QStringLiteral("İZMİR")));
    const QImage r(test::pdfPngYap(pdf, QStringLiteral("baski_ortali_sahne"), 72));
    ASSERT_EQ(r.size(), QSize(200, 100));
    // No grey placeholder where the undecodable image would have been.
    EXPECT_EQ(qGray(r.pixel(100, 80)), 255);
}

} // namespace
