// The alignment page: its size, its real text, and where the ruler marks land on the rasterised page.
#include "ortak/baski_yardimci.h"
#include "ortak/test_yardimci.h"

#include "labels/scene/etiket_pdf.h"
#include "labels/scene/rasterlestirici.h"
#include "print/test_etiketleri.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>

using namespace nuvelo;

namespace {

class HizalamaSayfasi : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::yaziTipleriHazirla(); }
    YaziTipiKatalogu katalog = yaziTipleriniYukle();
};

constexpr int dpi = 300;

int px(double mm)
{
    return int(std::lround(mm / 25.4 * dpi));
}

// Any dark dot in a small window around (x, y) mm: bars are 0.5 pt (2 dots) wide at this resolution.
bool koyu(const EtiketResmi& r, double xMm, double yMm)
{
    const int cx = px(xMm), cy = px(yMm);
    for (int y = std::max(0, cy - 2); y <= std::min(r.yukseklik() - 1, cy + 2); ++y)
        for (int x = std::max(0, cx - 2); x <= std::min(r.genislik() - 1, cx + 2); ++x)
            if (r.deger(x, y) < 128)
                return true;
    return false;
}

// One page of the size asked for. The PDF writer keeps the page box in whole points, so the box
// may differ from the format by up to half a point; the marks are placed on the exact size.
void sayfaBoyuDenetle(const QByteArray& pdf, double genislikPt, double yukseklikPt)
{
    const QString bilgi = test::pdfBilgisi(pdf);
    EXPECT_TRUE(bilgi.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << bilgi.toStdString();
    const auto boyut =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(bilgi);
    ASSERT_TRUE(boyut.hasMatch()) << bilgi.toStdString();
    EXPECT_NEAR(boyut.captured(1).toDouble(), genislikPt, 0.5);
    EXPECT_NEAR(boyut.captured(2).toDouble(), yukseklikPt, 0.5);
}

} // namespace

TEST_F(HizalamaSayfasi, SayfaBoyuVeGercekMetin)
{
    const QByteArray pdf = hizalamaSayfasiPdf(sayfaBicimi(104 * ptMm, 101.6 * ptMm), katalog, 100, 150);
    sayfaBoyuDenetle(pdf, 104 * ptMm, 101.6 * ptMm);

    const QString metin = test::pdfMetni(pdf);
    for (const QString& satir :
         {QStringLiteral("HİZALAMA TESTİ"), QStringLiteral("Sürücü sayfası: 104,0 × 101,6 mm"),
          QStringLiteral("Ayardaki etiket: 100,0 × 150,0 mm"),
          QStringLiteral("Basılamayan kenar: sol 0,0 · sağ 0,0 · üst 0,0 mm"),
          QStringLiteral("Cetvelde kâğıdın SOL ve SAĞ kenarına denk gelen"),
          QStringLiteral("değerleri okuyup Ayarlar'a girin.")})
        EXPECT_TRUE(metin.contains(satir)) << satir.toStdString() << "\n" << metin.toStdString();
    // Ruler numbers 10..100, each once at the top and once at the bottom.
    for (int j = 10; j <= 100; j += 10) {
        const QRegularExpression sayi(QStringLiteral("(?<![\\d,])%1(?![\\d,])").arg(j));
        EXPECT_EQ(metin.count(sayi), 2) << j;
    }
    EXPECT_FALSE(metin.contains(QRegularExpression(QStringLiteral("(?<![\\d,])110(?![\\d,])"))));
}

// Ruler marks at every millimetre along the top and bottom (longer every 5 and 10 mm), every 5 mm
// down both sides, the centre line, and the white box over the marks it covers.
TEST_F(HizalamaSayfasi, CetvelIsaretleriYerinde)
{
    const double W = 104, H = 101.6;
    const QByteArray pdf = hizalamaSayfasiPdf(sayfaBicimi(W * ptMm, H * ptMm), katalog, 104, 101.6);
    const QString png = test::pdfPngYap(pdf, QStringLiteral("hizalama_sayfasi"), 150);
    EXPECT_TRUE(QFile::exists(png));
    const EtiketResmi r = pdfSayfasiRasterle(pdf, dpi);
    ASSERT_NEAR(r.genislik(), px(W), 3);

    for (int j = 0; j <= 103; ++j) {
        const double x = j + 0.05;
        EXPECT_TRUE(koyu(r, x, 1.5)) << "üst " << j;
        EXPECT_TRUE(koyu(r, x, H - 1.5)) << "alt " << j;
        const double boy = j % 10 == 0 ? 6 : j % 5 == 0 ? 4 : 2;
        EXPECT_TRUE(koyu(r, x, boy - 0.3)) << "üst boy " << j;
        EXPECT_FALSE(koyu(r, x, boy + 0.4) && j % 10 != 0)
            << "üst boy " << j; // numbers sit under the long bars
        EXPECT_FALSE(koyu(r, x + 0.5, 1.0)) << "çubuklar arası " << j;
    }
    for (int k = 0; k <= 100; k += 5) {
        const double boy = k % 10 == 0 ? 5 : 3;
        EXPECT_TRUE(koyu(r, boy - 0.3, k + 0.05)) << "sol " << k;
        EXPECT_TRUE(koyu(r, W - boy + 0.3, k + 0.05)) << "sağ " << k;
        EXPECT_FALSE(koyu(r, boy + 0.5, k + 0.05)) << "sol boy " << k;
    }
    EXPECT_FALSE(koyu(r, 1, 7.5)); // no side bar between the 5 mm marks
    EXPECT_TRUE(koyu(r, W / 2, 12.5));
    EXPECT_TRUE(koyu(r, W / 2, H - 12.5));
    EXPECT_FALSE(koyu(r, W / 2, 11.3));
    EXPECT_FALSE(koyu(r, W / 2, 20)); // under the white box
}

TEST_F(HizalamaSayfasi, KenarliSurucuSayfasi)
{
    const QPageLayout a4 =
        sayfaBicimi(595.2755905511812, 841.8897637795276,
                    QMarginsF(12.755905511811024, 14.173228346456693, 9.921259842519685, 20));
    const QByteArray pdf = hizalamaSayfasiPdf(a4, katalog, 58, 40);
    sayfaBoyuDenetle(pdf, 595.2755905511812, 841.8897637795276);
    const QString metin = test::pdfMetni(pdf);
    EXPECT_TRUE(metin.contains(QStringLiteral("Sürücü sayfası: 210,0 × 297,0 mm"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Ayardaki etiket: 58,0 × 40,0 mm"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Basılamayan kenar: sol 4,5 · sağ 3,5 · üst 5,0 mm")))
        << metin.toStdString();
    EXPECT_EQ(metin.count(QRegularExpression(QStringLiteral("(?<![\\d,])200(?![\\d,])"))), 2);
    // The 210 mm mark's number would start past the page's right edge: clipped away.
    EXPECT_EQ(metin.count(QRegularExpression(QStringLiteral("(?<![\\d,])210(?![\\d,])"))), 0);
    test::pdfPngYap(pdf, QStringLiteral("hizalama_sayfasi_a4"), 60);

    EXPECT_THROW(hizalamaSayfasiPdf(QPageLayout(), katalog, 104, 101.6), HizalamaSayfasiHatasi);
}
