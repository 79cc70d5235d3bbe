// The PDF module: found beside the engine and loaded once, pages drawn with exactly the smoothing
// asked for, bands equal to the page they are cut from, and a missing or foreign module named in
// a Turkish error.
#include "platform/pdf_cizici.h"

#include "ortak/test_yardimci.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <latch>
#include <thread>
#include <vector>

using namespace nuvelo::platform;

namespace {

constexpr double genislikPt = 144; // 2 × 1 inch: 144 × 72 pixels at 72 dpi
constexpr double yukseklikPt = 72;

// `sayfaSayisi` pages; the left half of each holds a slanted black bar (edges that smoothing turns
// grey), the right half a word in a large font.
QByteArray ornekPdf(int sayfaSayisi = 1)
{
    // The buffer writes straight into this array, so it is declared first and outlives the buffer,
    // the writer and the painter.
    QByteArray pdf;
    QBuffer tampon(&pdf);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter yazici(&tampon);
    yazici.setPageSize(
        QPageSize(QSizeF(genislikPt, yukseklikPt), QPageSize::Point, QString(), QPageSize::ExactMatch));
    // Without margins the painter's origin is the corner of the page, which the pixel areas
    // checked later rely on.
    yazici.setPageMargins(QMarginsF());
    // At 72 dpi one painter unit is one point, so the coordinates below are also pixel positions
    // in a page drawn with ciz(72).
    yazici.setResolution(72);
    QPainter boyaci(&yazici);
    for (int i = 0; i < sayfaSayisi; ++i) {
        // The writer starts with a page already open; calling newPage for the first round too
        // would add an empty page in front.
        if (i > 0)
            yazici.newPage();
        // A parallelogram 20 wide and 50 high, about 1000 pixels at 72 dpi. Its two slanted sides
        // cross pixels partly, while the horizontal ones lie on whole pixels.
        QPainterPath cubuk;
        cubuk.moveTo(10, 60);
        cubuk.lineTo(30, 10);
        cubuk.lineTo(50, 10);
        cubuk.lineTo(30, 60);
        boyaci.fillPath(cubuk, Qt::black);
        QFont yazi(QStringLiteral("DejaVu Sans"));
        yazi.setPixelSize(40);
        boyaci.setFont(yazi);
        boyaci.drawText(QRectF(76, 0, 68, 72), Qt::AlignCenter, QStringLiteral("Ağ"));
    }
    // Ending the painter writes the closing part of the PDF, so the bytes are complete before they
    // are returned.
    boyaci.end();
    return pdf;
}

// Pixels in `alan` that are neither white nor black.
int griPikseller(const QImage& resim, const QRect& alan)
{
    // QRect's bottom() and right() are inclusive: for a height of 72 starting at 0, bottom() is
    // 71. Hence <= in both loops.
    int sayi = 0;
    for (int y = alan.top(); y <= alan.bottom(); ++y)
        for (int x = alan.left(); x <= alan.right(); ++x) {
            const int g = qGray(resim.pixel(x, y));
            sayi += g > 0 && g < 255;
        }
    return sayi;
}

// Pixels darker than the middle grey count as black, so one threshold serves smoothed and
// unsmoothed drawings alike.
int siyahPikseller(const QImage& resim, const QRect& alan)
{
    int sayi = 0;
    for (int y = alan.top(); y <= alan.bottom(); ++y)
        for (int x = alan.left(); x <= alan.right(); ++x)
            sayi += qGray(resim.pixel(x, y)) < 128;
    return sayi;
}

// The halves meet at x = 72. The bar ends at 50 and the word's box begins at 76, so grey found in
// one half cannot come from the other's shape.
const QRect sekilAlani(0, 0, 72, 72);
const QRect yaziAlani(72, 0, 72, 72);

QString veriDosyasi(const char* ad)
{
    return QDir(nuvelo::test::veriDizini()).filePath(QString::fromLatin1(ad));
}

} // namespace

TEST(PdfModulu, BulunurVeBirKezYuklenir)
{
    // Beside the engine in the data folder, whatever the test program's own folder is.
    const QString yol = pdfModuluYolu();
    EXPECT_TRUE(QFileInfo(yol).isAbsolute());
    // Canonical paths are compared, so a symbolic link on the way to either file makes no
    // difference.
    EXPECT_EQ(QFileInfo(yol).canonicalFilePath(),
              QFileInfo(veriDosyasi("libnuvelo_pdf.so")).canonicalFilePath());

    // Several threads asking at once for the first time get the one object and all can draw with it.
    constexpr int iplikler = 6;
    const QByteArray pdf = ornekPdf();
    // The latch lets the threads go only when all six have arrived, so their first calls to
    // pdfAcici() really compete.
    std::latch baslangic(iplikler);
    // Both vectors have their full size before the threads start and each thread writes only its
    // own slot, so no lock is needed.
    std::vector<const PdfAcici*> acicilar(iplikler);
    std::vector<QImage> resimler(iplikler);
    std::vector<std::thread> isler;
    for (int i = 0; i < iplikler; ++i)
        isler.emplace_back([&, i] {
            baslangic.arrive_and_wait();
            acicilar[size_t(i)] = &pdfAcici();
            const auto belge = acicilar[size_t(i)]->ac(pdf, {});
            // A failure here just leaves the slot's image null; it is asserted after the joins,
            // since a fatal assertion inside the thread would end only the lambda.
            if (belge)
                if (const auto sayfa = belge->sayfa(0))
                    resimler[size_t(i)] = sayfa->ciz(72);
        });
    // The results may be read only after every thread has been joined.
    for (std::thread& is : isler)
        is.join();
    for (int i = 0; i < iplikler; ++i) {
        EXPECT_EQ(acicilar[size_t(i)], acicilar[0]);
        ASSERT_FALSE(resimler[size_t(i)].isNull()) << i;
        EXPECT_EQ(resimler[size_t(i)], resimler[0]) << i;
    }
    // Loading by path afterwards hands back the object the threads already got, not a second one.
    EXPECT_EQ(&pdfModuluYukle(yol), acicilar[0]);
}

TEST(PdfModulu, SayfalariVeBoyutlariVerir)
{
    const auto belge = pdfAc(ornekPdf(2), {});
    ASSERT_TRUE(belge);
    EXPECT_EQ(belge->sayfaSayisi(), 2);
    for (int sira : {0, 1}) {
        const auto sayfa = belge->sayfa(sira);
        ASSERT_TRUE(sayfa) << sira;
        EXPECT_NEAR(sayfa->boyutPt().width(), genislikPt, 0.01);
        EXPECT_NEAR(sayfa->boyutPt().height(), yukseklikPt, 0.01);
    }
    // Pages count from 0, so in a document of two pages 2 is the first index past the end. Both it
    // and -1 give an empty result, not an exception.
    EXPECT_FALSE(belge->sayfa(2));
    EXPECT_FALSE(belge->sayfa(-1));

    // Nothing at all, a header with no document behind it, and a real document cut after 200
    // bytes: each must give an empty result.
    for (const QByteArray& bozuk : {QByteArray(), QByteArray("%PDF-1.4\nbozuk"), ornekPdf().left(200)})
        EXPECT_FALSE(pdfAc(bozuk, {})) << bozuk.left(20).toStdString();
}

TEST(PdfModulu, YalnizIstenenYumusatmaylaCizer)
{
    struct Durum
    {
        PdfCizimIpuclari ipuclari;
        bool sekilGri;
        bool yaziGri;
    };
    // The first flag smooths shapes and the second text, independently: each row expects grey only
    // in the half whose flag is set.
    const Durum durumlar[] = {
        {{false, false}, false, false},
        {{true, false}, true, false},
        {{false, true}, false, true},
        {{true, true}, true, true},
    };
    const QByteArray pdf = ornekPdf();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message()
                     << "kenar " << d.ipuclari.kenarYumusatma << ", yazı " << d.ipuclari.yaziYumusatma);
        // The smoothing is fixed when the document is opened, so each row opens the same bytes
        // again.
        const auto belge = pdfAc(pdf, d.ipuclari);
        ASSERT_TRUE(belge);
        const QImage resim = belge->sayfa(0)->ciz(72);
        ASSERT_EQ(resim.size(), QSize(144, 72));
        // Both halves are drawn at all, smoothed or not.
        EXPECT_GT(siyahPikseller(resim, sekilAlani), 500);
        // The lower bounds keep the grey checks honest: an empty half has no grey pixels either
        // and would pass as unsmoothed.
        EXPECT_GT(siyahPikseller(resim, yaziAlani), 100);
        // The count is turned into a yes or no and compared both ways: unsmoothed means not one
        // grey pixel, smoothed means at least one.
        EXPECT_EQ(griPikseller(resim, sekilAlani) > 0, d.sekilGri) << griPikseller(resim, sekilAlani);
        EXPECT_EQ(griPikseller(resim, yaziAlani) > 0, d.yaziGri) << griPikseller(resim, yaziAlani);
    }
}

TEST(PdfModulu, EksikYaDaYabanciModulTurkceHataVerir)
{
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    const QString bozukModul = klasor.filePath(QStringLiteral("libnuvelo_pdf.so"));
    {
        // The inner scope closes the file, so its text is on disk before the loader tries it.
        QFile f(bozukModul);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bu bir kütüphane değil");
    }
    struct Durum
    {
        QString yol;
        QString metin;
    };
    const QString yokYol = klasor.filePath(QStringLiteral("yok/libnuvelo_pdf.so"));
    // The engine itself: a library that loads but has no module entry.
    const QString motor = veriDosyasi("libapp_motor.so");
    // The texts are only the beginnings of the messages. The row for the broken file stops at the
    // bracket because the reason inside comes from the system's loader.
    const Durum durumlar[] = {
        {yokYol, u"PDF çizim modülü bulunamadı: "_qs + yokYol + u". Nuvelo'yu yeniden kurun."_qs},
        {QString(), u"PDF çizim modülü bulunamadı: . Nuvelo'yu yeniden kurun."_qs},
        {bozukModul, u"PDF çizim modülü yüklenemedi: "_qs + bozukModul + u" ("_qs},
        {motor,
         u"PDF çizim modülü bu Nuvelo sürümüne ait değil: "_qs + motor + u". Nuvelo'yu yeniden kurun."_qs},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yol.toStdString());
        try {
            pdfModuluYukle(d.yol);
            // This only records the failure and throws nothing, so the handler below cannot take
            // it for the expected error.
            ADD_FAILURE() << "hata beklenirdi";
        } catch (const PdfModuluHatasi& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(d.metin)) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(u"Nuvelo'yu yeniden kurun."_qs)) << e.what();
        }
    }
}

TEST(PdfModulu, BaskaSurumIcinNesneVermez)
{
    // The library is opened a second time in the same process; the system gives the copy already
    // loaded, which is why the entry can return the very object pdfAcici() holds.
    QLibrary modul(pdfModuluYolu());
    ASSERT_TRUE(modul.load()) << modul.errorString().toStdString();
    // resolve() returns an untyped function pointer, so this cast must match the entry's real
    // signature; the compiler cannot check it.
    const auto giris = reinterpret_cast<const PdfAcici* (*)(int)>(modul.resolve(pdfModuluGirisi));
    ASSERT_TRUE(giris);
    // An engine asking for another interface version gets a null pointer instead of an object
    // whose layout it might misread.
    EXPECT_EQ(giris(pdfArayuzSurumu + 1), nullptr);
    EXPECT_EQ(giris(pdfArayuzSurumu), &pdfAcici());
}
