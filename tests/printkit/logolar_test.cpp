// Office logos: which file pairs load, and image bytes that must not crash, hang or allocate
// without bound.
#include "printkit/logolar.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

using namespace nuvelo;

namespace {

QByteArray kodla(const QImage& resim, const char* bicim)
{
    QByteArray baytlar;
    QBuffer tampon(&baytlar);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, bicim);
    return baytlar;
}

QByteArray ornekPng(int w = 40, int h = 20)
{
    QImage resim(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            resim.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
    return kodla(resim, "PNG");
}

quint32 crc32(const QByteArray& veri)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : veri) {
        crc ^= uchar(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG signature and header chunk announcing w × h pixels, with no picture data after it.
QByteArray sahtePngBasligi(quint32 w, quint32 h)
{
    QByteArray ihdr("IHDR");
    char sayi[4];
    qToBigEndian(w, sayi);
    ihdr.append(sayi, 4);
    qToBigEndian(h, sayi);
    ihdr.append(sayi, 4);
    ihdr.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    qToBigEndian(quint32(13), sayi);
    png.append(sayi, 4);
    png.append(ihdr);
    qToBigEndian(crc32(ihdr), sayi);
    png.append(sayi, 4);
    return png;
}

void yaz(const QTemporaryDir& dizin, const char* ad, const QByteArray& veri)
{
    QFile dosya(dizin.filePath(QString::fromLatin1(ad)));
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.write(veri);
}

} // namespace

TEST(Logolar, IkiDosyaBirLogoSayilir)
{
    const QByteArray belge = ornekPng(60, 30);
    const QByteArray etiket = ornekPng(22, 13);
    const QByteArray jpeg = kodla(QImage::fromData(belge), "JPEG");
    const struct
    {
        const char* ad;
        std::optional<QByteArray> logo, logoEtiket;
        bool dolu;
    } tablo[] = {
        {"ikisi geçerli", belge, etiket, true},
        {"yalnız logo.png", belge, std::nullopt, false},
        {"yalnız logo_etiket.png", std::nullopt, etiket, false},
        {"logo.png içinde JPEG", jpeg, etiket, false},
        {"boş dosya", QByteArray(), etiket, false},
        {"metin dosyası", QByteArray("bu bir resim değil"), etiket, false},
        {"yarıda kesilmiş PNG", belge.left(belge.size() / 2), etiket, false},
        {"dev başlıklı PNG", belge, sahtePngBasligi(100'000, 100'000), false},
    };
    for (const auto& s : tablo) {
        QTemporaryDir dizin;
        if (s.logo)
            yaz(dizin, belgeLogosuDosyasi, *s.logo);
        if (s.logoEtiket)
            yaz(dizin, etiketLogosuDosyasi, *s.logoEtiket);
        const Logolar sonuc = logolariYukle(dizin.path());
        if (s.dolu) {
            // The files' own bytes, not a re-encoding.
            EXPECT_EQ(sonuc.belgeLogosu, belge) << s.ad;
            EXPECT_EQ(sonuc.etiketLogosu, etiket) << s.ad;
        } else {
            EXPECT_TRUE(sonuc.bosMu()) << s.ad;
        }
    }
    EXPECT_TRUE(logolariYukle(QString()).bosMu());
    EXPECT_TRUE(logolariYukle(QStringLiteral("/var/empty/nuvelo-yok")).bosMu());
}

TEST(Logolar, LogoCozJpegDeKabulEder)
{
    const QByteArray png = ornekPng(30, 10);
    const QByteArray jpeg = kodla(QImage::fromData(png), "JPEG");
    ASSERT_TRUE(logoCoz(png));
    EXPECT_EQ(logoCoz(png)->size(), QSize(30, 10));
    ASSERT_TRUE(logoCoz(jpeg));
    EXPECT_EQ(logoCoz(jpeg)->size(), QSize(30, 10));
    EXPECT_FALSE(logoCoz(std::nullopt));
    EXPECT_FALSE(logoCoz(QByteArray()));
    EXPECT_FALSE(logoCoz(QByteArray("\x89PNG\r\n\x1a\n garbage", 17)));
    EXPECT_FALSE(logoCoz(png.left(png.size() - 20)));
}

TEST(Logolar, DevResimlerBellekAyirmadanReddedilir)
{
    QElapsedTimer sure;
    sure.start();
    // Over the office card's 40 million pixels: refused from the header.
    EXPECT_FALSE(resimCoz(sahtePngBasligi(7000, 7000)));
    EXPECT_FALSE(resimCoz(sahtePngBasligi(0x7FFFFFFF, 0x7FFFFFFF)));
    // Within the limit but with no picture data: a failed read, not a partial picture.
    EXPECT_FALSE(resimCoz(sahtePngBasligi(6000, 6000)));
    EXPECT_LT(sure.elapsed(), 5000);
    // Nobody can set the limit lower again by accident through us, and it stays bounded.
    EXPECT_GE(QImageReader::allocationLimit(), 160);
    EXPECT_LE(QImageReader::allocationLimit(), 512);
}

TEST(Logolar, AyarlarinKabulEttigiBuyuklukteResimCozulur)
{
    // 6000 × 6000 (36 million pixels, 144 MB as RGBA) is above the toolkit's default limit.
    QImage buyuk(6000, 6000, QImage::Format_RGB32);
    buyuk.fill(qRgb(200, 10, 10));
    const QByteArray png = kodla(buyuk, "PNG");
    buyuk = QImage();
    const auto resim = resimCoz(png);
    ASSERT_TRUE(resim);
    EXPECT_EQ(resim->size(), QSize(6000, 6000));
}
