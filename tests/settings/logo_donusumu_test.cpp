// A picture becomes the document logo (RGB PNG within 600 × 600) and the label logo (grey PNG of
// only black and white within 225 × 136); pictures that cannot be used give the clerk's text.
#include "ortak/bekle.h"
#include "ortak/png_baytlari.h"
#include "ortak/test_yardimci.h"
#include "settings/logo_donusumu.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <set>

namespace nuvelo {
namespace {

QImage pngCoz(const QByteArray& png)
{
    QImage resim;
    EXPECT_TRUE(resim.loadFromData(png, "PNG"));
    return resim;
}

// IHDR as written: colour type 2 is RGB, 0 is grey; the depth is bits per channel.
struct PngBasligi
{
    quint32 genislik;
    quint32 yukseklik;
    int derinlik;
    int renkTuru;
};

PngBasligi pngBasligi(const QByteArray& png)
{
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
    const auto* v = reinterpret_cast<const uchar*>(png.constData());
    return {qFromBigEndian<quint32>(v + 16), qFromBigEndian<quint32>(v + 20), v[24], v[25]};
}

std::set<int> griDegerleri(const QImage& resim)
{
    const QImage gri = resim.convertToFormat(QImage::Format_Grayscale8);
    std::set<int> degerler;
    for (int y = 0; y < gri.height(); ++y)
        for (int x = 0; x < gri.width(); ++x)
            degerler.insert(gri.constScanLine(y)[x]);
    return degerler;
}

QByteArray jpegBaytlari(const QImage& resim)
{
    QByteArray baytlar;
    QBuffer tampon(&baytlar);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "JPEG", 85);
    return baytlar;
}

// A photograph-like picture: colour gradients with a dark shape, so both logos have content.
QImage fotograf(int genislik, int yukseklik)
{
    QImage resim(genislik, yukseklik, QImage::Format_RGB32);
    QPainter p(&resim);
    QLinearGradient gecis(0, 0, genislik, yukseklik);
    gecis.setColorAt(0, QColor(230, 180, 40));
    gecis.setColorAt(1, QColor(20, 90, 160));
    p.fillRect(resim.rect(), gecis);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(genislik * 0.2, yukseklik * 0.2, genislik * 0.4, yukseklik * 0.5));
    return resim;
}

quint32 crc32(const QByteArray& veri)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : veri) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid small PNG whose header claims another size (the CRC fixed so decoders accept the header).
QByteArray baslikBoyutuDegistir(QByteArray png, quint32 genislik, quint32 yukseklik)
{
    qToBigEndian(genislik, png.data() + 16);
    qToBigEndian(yukseklik, png.data() + 20);
    qToBigEndian(crc32(png.mid(12, 17)), png.data() + 29);
    return png;
}

TEST(LogoDonusumu, KutuyaSigdirmaBuyutmezOraniKorurEnAzBirPikselBirakir)
{
    struct Satir
    {
        QSize boyut, kutu, beklenen;
    } satirlar[] = {
        {{4000, 3000}, {600, 600}, {600, 450}}, {{4000, 3000}, {225, 136}, {181, 136}},
        {{100, 50}, {600, 600}, {100, 50}},     {{100, 50}, {225, 136}, {100, 50}},
        {{225, 136}, {225, 136}, {225, 136}},   {{300, 1000}, {225, 136}, {41, 136}},
        {{10000, 1}, {225, 136}, {225, 1}},     {{1, 5000}, {600, 600}, {1, 600}},
    };
    for (const Satir& s : satirlar)
        EXPECT_EQ(kutuyaSigdir(s.boyut, s.kutu), s.beklenen) << s.boyut.width() << "x" << s.boyut.height();
}

TEST(LogoDonusumu, FotograftanIkiLogoBoyutlarindaVeBicimlerinde)
{
    struct Satir
    {
        const char* ad;
        QByteArray baytlar;
        QSize belge, etiket;
    } satirlar[] = {
        {"4000x3000 JPEG", jpegBaytlari(fotograf(4000, 3000)), {600, 450}, {181, 136}},
        {"100x50 PNG", test::pngBaytlari(fotograf(100, 50)), {100, 50}, {100, 50}},
        {"300x1000 PNG", test::pngBaytlari(fotograf(300, 1000)), {180, 600}, {41, 136}},
    };
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(s.ad);
        const Logolar logolar = logoResimleriniHazirla(s.baytlar);
        ASSERT_TRUE(logolar.belgeLogosu && logolar.etiketLogosu);

        const PngBasligi belge = pngBasligi(*logolar.belgeLogosu);
        EXPECT_EQ(QSize(int(belge.genislik), int(belge.yukseklik)), s.belge);
        EXPECT_EQ(belge.renkTuru, 2) << "RGB without alpha";
        EXPECT_EQ(belge.derinlik, 8);

        const PngBasligi etiket = pngBasligi(*logolar.etiketLogosu);
        EXPECT_EQ(QSize(int(etiket.genislik), int(etiket.yukseklik)), s.etiket);
        EXPECT_EQ(etiket.renkTuru, 0) << "one grey channel";
        EXPECT_EQ(etiket.derinlik, 8);
        EXPECT_EQ(griDegerleri(pngCoz(*logolar.etiketLogosu)), (std::set<int>{0, 255}));

        // Kept to be looked at.
        const QDir cikti(test::ciktiDizini());
        const QString ad = QString::fromLatin1(s.ad).section(QLatin1Char(' '), 0, 0);
        pngCoz(*logolar.belgeLogosu).save(cikti.filePath(QStringLiteral("buro_logo_%1.png").arg(ad)));
        pngCoz(*logolar.etiketLogosu).save(cikti.filePath(QStringLiteral("buro_logo_etiket_%1.png").arg(ad)));
    }
}

TEST(LogoDonusumu, GriDegerlerBeyazSiyahVeOrtaGri)
{
    const auto etiketi = [](QColor renk) {
        QImage resim(40, 30, QImage::Format_RGB32);
        resim.fill(renk);
        return pngCoz(*logoResimleriniHazirla(test::pngBaytlari(resim)).etiketLogosu);
    };
    EXPECT_EQ(griDegerleri(etiketi(Qt::white)), std::set<int>{255});
    EXPECT_EQ(griDegerleri(etiketi(Qt::black)), std::set<int>{0});
    const QImage orta = etiketi(QColor(128, 128, 128));
    EXPECT_EQ(griDegerleri(orta), (std::set<int>{0, 255}));
    EXPECT_EQ(qGray(orta.pixel(0, 0)), 255) << "128 is not below the threshold";
    // Roughly half the dots black: error diffusion keeps the mean grey.
    int siyah = 0;
    for (int y = 0; y < orta.height(); ++y)
        for (int x = 0; x < orta.width(); ++x)
            siyah += qGray(orta.pixel(x, y)) == 0;
    EXPECT_NEAR(double(siyah) / (40 * 30), 0.5, 0.05);
}

TEST(LogoDonusumu, SaydamYerlerIkiLogodaDaBeyaz)
{
    QImage resim(60, 20, QImage::Format_ARGB32);
    resim.fill(Qt::transparent);
    QPainter(&resim).fillRect(30, 0, 30, 20, Qt::black);
    const Logolar logolar = logoResimleriniHazirla(test::pngBaytlari(resim));
    const QImage belge = pngCoz(*logolar.belgeLogosu);
    const QImage etiket = pngCoz(*logolar.etiketLogosu);
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(belge.pixel(5, y), qRgb(255, 255, 255));
        EXPECT_EQ(belge.pixel(50, y), qRgb(0, 0, 0));
        EXPECT_EQ(qGray(etiket.pixel(5, y)), 255);
        EXPECT_EQ(qGray(etiket.pixel(50, y)), 0);
    }
}

TEST(LogoDonusumu, BeyazaDuzlestirmeVeGriFormulu)
{
    QImage resim(4, 1, QImage::Format_ARGB32);
    resim.setPixel(0, 0, qRgba(255, 0, 0, 128)); // half red over white
    resim.setPixel(1, 0, qRgba(0, 0, 0, 0));
    resim.setPixel(2, 0, qRgba(0, 255, 0, 255));
    resim.setPixel(3, 0, qRgba(0, 0, 255, 255));
    const QImage duz = beyazaDuzlestir(resim);
    EXPECT_FALSE(duz.hasAlphaChannel());
    EXPECT_EQ(duz.pixel(0, 0), qRgb(255, 127, 127));
    EXPECT_EQ(duz.pixel(1, 0), qRgb(255, 255, 255));

    const QImage gri = griyeCevir(duz);
    ASSERT_EQ(gri.format(), QImage::Format_Grayscale8);
    // round(0.299 R + 0.587 G + 0.114 B): 76.245 + 74.549 + 14.478, 255, 149.685, 29.07
    EXPECT_EQ(gri.constScanLine(0)[0], 165);
    EXPECT_EQ(gri.constScanLine(0)[1], 255);
    EXPECT_EQ(gri.constScanLine(0)[2], 150);
    EXPECT_EQ(gri.constScanLine(0)[3], 29);
}

TEST(LogoDonusumu, FloydSteinbergHataDortKomsuyaDagitilir)
{
    // Worked by hand: (0,0) 100 → 0 passes 43.75 right, 31.25 below, 6.25 below right; (1,0)
    // 143.75 → 255 passes −20.86 below left and −34.77 below; (0,1) 110.39 → 0 passes 48.30
    // right; (1,1) 119.78 → 0. Without the below-left share (0,1) would be 131.25 and white.
    QImage gri(2, 2, QImage::Format_Grayscale8);
    gri.fill(100);
    const QImage sonuc = floydSteinberg(gri);
    EXPECT_EQ(sonuc.constScanLine(0)[0], 0);
    EXPECT_EQ(sonuc.constScanLine(0)[1], 255);
    EXPECT_EQ(sonuc.constScanLine(1)[0], 0);
    EXPECT_EQ(sonuc.constScanLine(1)[1], 0);

    // Accumulated values are not limited between steps: 130 → white leaves −54.69 on the 0 beside
    // it, whose own error (−54.69, not 0) pulls the 140 after it to 116.07, black. Limiting the 0
    // first would pass nothing on and leave the 140 white.
    QImage satir(3, 1, QImage::Format_Grayscale8);
    satir.scanLine(0)[0] = 130;
    satir.scanLine(0)[1] = 0;
    satir.scanLine(0)[2] = 140;
    const QImage s2 = floydSteinberg(satir);
    EXPECT_EQ(s2.constScanLine(0)[0], 255);
    EXPECT_EQ(s2.constScanLine(0)[1], 0);
    EXPECT_EQ(s2.constScanLine(0)[2], 0);
}

TEST(LogoDonusumu, KullanilamayanResimlerKullaniciMetniyle)
{
    const QByteArray kucukPng = test::pngBaytlari(fotograf(20, 10));
    struct Satir
    {
        const char* ad;
        QByteArray baytlar;
        QString mesaj;
    } satirlar[] = {
        {"text with a .png name", QByteArray("Bu bir resim değil, yalnızca yazı.\n"), okunamayanResimMesaji},
        {"empty", QByteArray(), okunamayanResimMesaji},
        {"PNG cut after its header", kucukPng.left(60), okunamayanResimMesaji},
        {"header of 8000 x 6000", baslikBoyutuDegistir(kucukPng, 8000, 6000), buyukResimMesaji},
        {"header of 0 x 10", baslikBoyutuDegistir(kucukPng, 0, 10), okunamayanResimMesaji},
        // Exactly at the limit passes the size check and fails only because it is not a picture.
        {"header of 8000 x 5000", baslikBoyutuDegistir(kucukPng, 8000, 5000), okunamayanResimMesaji},
    };
    for (const Satir& s : satirlar) {
        try {
            logoResimleriniHazirla(s.baytlar);
            ADD_FAILURE() << s.ad << ": accepted";
        } catch (const LogoBicimHatasi& hata) {
            EXPECT_EQ(QString::fromUtf8(hata.what()), s.mesaj) << s.ad;
        }
    }
}

TEST(LogoDonusumu, YirmiMegabaytSiniriCozmedenOnce)
{
    QTemporaryDir klasor;
    struct Satir
    {
        qint64 boyut;
        QString mesaj;
    } satirlar[] = {
        {enFazlaLogoBayti + 1, buyukDosyaMesaji},
        {30'000'000, buyukDosyaMesaji},
        {enFazlaLogoBayti, okunamayanResimMesaji}, // allowed size, then not a picture
    };
    for (const Satir& s : satirlar) {
        try {
            test::bekle(logoDosyalariniYaz(QByteArray(s.boyut, 'x'), klasor.path()));
            ADD_FAILURE() << s.boyut << ": accepted";
        } catch (const LogoBicimHatasi& hata) {
            EXPECT_EQ(QString::fromUtf8(hata.what()), s.mesaj) << s.boyut;
        }
    }
    EXPECT_TRUE(QDir(klasor.path()).isEmpty());
}

} // namespace
} // namespace nuvelo
