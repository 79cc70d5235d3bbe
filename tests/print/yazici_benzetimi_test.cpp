// A label scene through the real scene bitmap into a command job, then "printed" by a small
// interpreter of the ZPL it uses and read back with zbarimg, a decoder we did not write.
#include "labels/languages/epl_yazici.h"
#include "labels/languages/tspl_yazici.h"
#include "labels/languages/zpl_yazici.h"
#include "labels/scene/kod128.h"
#include "ortak/test_yardimci.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

// Builds label scenes, turns them into printer command jobs and checks the jobs both as bytes and
// as a picture. In the picture check, kargoEtiketi supplies the scene, komutProgramiYaz writes the
// ZPL, zplBas paints it, and zbarOku and siyahSayisi inspect the pixels. The other tests compare
// the three languages against one shared bitmap and barcode position, pin a small EPL job exactly,
// and follow an error out of the coroutine. The suite setup sets the font directory before loading
// the fonts, because title text is drawn from them.
class YaziciBenzetimi : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        yaziTipiDiziniAyarla(QDir(test::veriDizini()).filePath(QStringLiteral("fonts")));
        yaziTipleriniYukle();
    }
};

// What a ZPL printer makes of the fields this program writes: ^PW/^LL, ^FO + ^GFA graphics and
// ^BY + ^FO + ^BC Code 128 (bars from the shared encoder at the commanded module width).
QImage zplBas(const QByteArray& is)
{
    const QString metin = QString::fromLatin1(is);
    // A command that is absent gives an empty capture and so 0. A job without ^PW or ^LL then
    // yields an empty image, which the size assertion in the test catches.
    const auto sayi = [&](const QString& desen) {
        return QRegularExpression(desen).match(metin).captured(1).toInt();
    };
    QImage resim(sayi(QStringLiteral("\\^PW(\\d+)")), sayi(QStringLiteral("\\^LL(\\d+)")),
                 QImage::Format_Grayscale8);
    resim.fill(255);
    const QRegularExpression grafik(
        QStringLiteral("\\^FO(\\d+),(\\d+)\\^GFA,(\\d+),\\d+,(\\d+),([0-9A-F]+)\\^FS"));
    for (auto e = grafik.globalMatch(metin); e.hasNext();) {
        const auto m = e.next();
        // Capture 4 is the bytes per row, which sets where the bit stream wraps. The total in
        // capture 3 is not needed, since the hex data gives its own length.
        const int x0 = m.captured(1).toInt(), y0 = m.captured(2).toInt(), satir = m.captured(4).toInt();
        const QByteArray bitler = QByteArray::fromHex(m.captured(5).toLatin1());
        for (int i = 0; i < bitler.size() * 8; ++i) {
            const int x = x0 + (i % (satir * 8)), y = y0 + i / (satir * 8);
            // Bits run from the highest to the lowest in each byte, and a 1 prints black. Rows are
            // padded to whole bytes: 100 bytes carry 800 bits for a 799-dot label, so the bit for
            // column 799 must be dropped here or it would be written outside the picture's width.
            if (((uchar(bitler[i / 8]) >> (7 - i % 8)) & 1) && x < resim.width() && y < resim.height())
                resim.scanLine(y)[x] = 0;
        }
    }
    const QRegularExpression barkod(
        QStringLiteral("\\^BY(\\d+),3,(\\d+)\\^FO(\\d+),(\\d+)\\^BCN,\\d+,N,N,N,A\\^FD([^^]*)\\^FS"));
    for (auto e = barkod.globalMatch(metin); e.hasNext();) {
        const auto m = e.next();
        // The bar height is taken from ^BY; the height repeated in ^BCN is matched but not used.
        const int modul = m.captured(1).toInt(), h = m.captured(2).toInt();
        const int x0 = m.captured(3).toInt(), y0 = m.captured(4).toInt();
        for (const Kod128Cubugu& c : kod128Kodla(m.captured(5)).cubuklar)
            for (int y = y0; y < std::min(y0 + h, resim.height()); ++y)
                for (int x = x0 + c.baslangicModul * modul;
                     x < x0 + (c.baslangicModul + c.genislikModul) * modul; ++x)
                    if (x < resim.width())
                        resim.scanLine(y)[x] = 0;
    }
    return resim;
}

QStringList zbarOku(const QString& png)
{
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {"--quiet", "--raw", png});
    // False covers both a decoder that could not start and one still running after 30 seconds. The
    // empty list then fails the comparison in the test.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

int siyahSayisi(const QImage& r, const QRect& alan)
{
    int n = 0;
    // QRect's bottom and right are inclusive, hence <=. The area must lie inside an 8-bit
    // greyscale picture, because the pixels are read without a bounds check.
    for (int y = alan.top(); y <= alan.bottom(); ++y)
        for (int x = alan.left(); x <= alan.right(); ++x)
            n += r.constScanLine(y)[x] == 0;
    return n;
}

EtiketSahnesi kargoEtiketi()
{
    SahneYazisi baslik;
    baslik.x = 4;
    baslik.y = 3;
    baslik.genislik = 92;
    baslik.yukseklik = 12;
    baslik.metin = QStringLiteral("İSTANBUL – ŞİŞLİ");
    baslik.yaziTipi = YaziTipi::siyah;
    baslik.punto = baslik.istenenPunto = 26;
    baslik.yaziAilesi = QStringLiteral("barlow-kosul-italik");
    SahneCizgisi cizgi{4, 17, 92, 0.5, true, SahneRengi::siyah};
    SahneBarkodu barkod;
    barkod.x = 10;
    barkod.y = 22;
    barkod.genislik = 80;
    barkod.yukseklik = 18;
    barkod.veri = QStringLiteral("NV 2024 0001 2345");
    // At 203 dpi this is 0.375 × 203 / 25.4 ≈ 3.0 dots, the module width of 3 expected in the
    // commands.
    barkod.modulMm = 0.375;
    // The order matters to the tests: the barcode is fetched as item 2 of the scene.
    return EtiketSahnesi(100, 50, {baslik, cizgi, barkod});
}

TEST_F(YaziciBenzetimi, ZplKomutIsiOkunurBarkodVeYaziBitmaptte)
{
    const EtiketSahnesi sahne = kargoEtiketi();
    const QByteArray is = QCoro::waitFor(komutProgramiYaz(YaziciDili::zpl, {sahne}, 203, 1, 50));
    // The text is only in the bitmap: no ZPL text field, no text bytes.
    EXPECT_FALSE(is.contains("^A"));
    // The leading İ is left out of the search because its bytes depend on the encoding, while the
    // rest is plain ASCII.
    EXPECT_FALSE(is.contains("STANBUL"));

    const QImage baski = zplBas(is);
    // 100 mm × 203 / 25.4 is 799.2 dots and 50 mm is 399.6, giving 799 × 400. Stopping here keeps
    // the pixel counts below inside the picture.
    ASSERT_EQ(baski.size(), QSize(799, 400));
    const QString png = QDir(test::ciktiDizini()).filePath(QStringLiteral("zpl_komut_isi.png"));
    ASSERT_TRUE(baski.save(png));
    // Comparing the whole list also fails if the decoder reports a second barcode.
    EXPECT_EQ(zbarOku(png), QStringList{QStringLiteral("NV 2024 0001 2345")});
    // The title band holds drawn text; the rule is a solid black line across it.
    EXPECT_GT(siyahSayisi(baski, QRect(40, 30, 720, 80)), 2000);
    // The rule starts at 17 mm, about dot 136, and is 0.5 mm or about 4 dots thick, so row 137
    // lies within it. A count equal to the 720-dot width means no gap.
    EXPECT_EQ(siyahSayisi(baski, QRect(40, 137, 720, 1)), 720);
}

TEST_F(YaziciBenzetimi, UcDilAyniBitmapVeAyniBarkodYeri)
{
    const EtiketSahnesi sahne = kargoEtiketi();
    const auto parca = etiketBitmapiOlustur(sahne, 203);
    ASSERT_TRUE(parca.has_value());
    // The expected position is computed once from the scene and used for all three languages, so a
    // writer that places the barcode differently fails.
    const BarkodYerlesimi yer = BarkodYerlesimi::hesapla(std::get<SahneBarkodu>(sahne.ogeler()[2]), 203, 799);

    const QByteArray zpl = QCoro::waitFor(komutProgramiYaz(YaziciDili::zpl, {sahne}, 203, 1, 50));
    const QByteArray epl = QCoro::waitFor(komutProgramiYaz(YaziciDili::epl, {sahne}, 203, 1, 50));
    const QByteArray tspl = QCoro::waitFor(komutProgramiYaz(YaziciDili::tspl, {sahne}, 203, 1, 50));
    // ZPL carries the bitmap as hex text with 1 as black, while EPL and TSPL carry the inverted
    // bits as raw bytes. Their header gives 100 bytes per row and 400 rows.
    EXPECT_TRUE(zpl.contains(onaltiliYaz(parca->bitler())));
    EXPECT_TRUE(epl.contains("GW0,0,100,400," + parca->tersBitler() + "\n"));
    EXPECT_TRUE(tspl.contains("BITMAP 0,0,100,400,0," + parca->tersBitler() + "\r\n"));
    const QByteArray x = QByteArray::number(yer.x);
    EXPECT_TRUE(zpl.contains("^BY3,3,144^FO" + x + ",176^BCN,144,N,N,N,A^FDNV 2024 0001 2345^FS\n"));
    EXPECT_TRUE(epl.contains("B" + x + ",176,0,1,3,3,144,N,\"NV 2024 0001 2345\"\n"));
    EXPECT_TRUE(tspl.contains("BARCODE " + x + ",176,\"128\",144,0,0,3,3,\"NV 2024 0001 2345\"\r\n"));
}

TEST_F(YaziciBenzetimi, YalnizBarkodluEtiketteBitmapYok)
{
    SahneBarkodu barkod;
    barkod.x = 10;
    barkod.y = 5;
    barkod.genislik = 60;
    barkod.yukseklik = 10;
    barkod.veri = QStringLiteral("A1");
    barkod.modulMm = 0.25;
    const QByteArray is =
        QCoro::waitFor(komutProgramiYaz(YaziciDili::epl, {EtiketSahnesi(100, 30, {barkod})}, 203, 1, 50));
    // "A1" is 57 modules = 114 dots, centred on its 479-dot cell from dot 80.
    EXPECT_EQ(is, QByteArray("\nq799\nQ240,24\nD8\nS3\nN\nB262,40,0,1,2,2,80,N,\"A1\"\nP1\n"));
}

TEST_F(YaziciBenzetimi, ArkaPlanHatasiCagiranaUlasir)
{
    SahneResmi resim;
    resim.x = 1;
    resim.y = 1;
    resim.genislik = 10;
    resim.yukseklik = 10;
    resim.resim = "resim değil";
    // Caught inside a coroutine: QCoro::waitFor itself does not carry exceptions out.
    QString hata;
    std::vector<EtiketSahnesi> sahneler{EtiketSahnesi(50, 30, {resim})};
    // The lambda is a temporary that lives until the end of this full expression, so its captures
    // stay valid while waitFor runs the task.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await komutProgramiYaz(YaziciDili::zpl, sahneler, 203, 1, 50);
        } catch (const std::exception& e) {
            hata = QString::fromUtf8(e.what());
        }
    }());
    // If nothing is thrown the string stays empty, so this also fails when the error is swallowed.
    EXPECT_EQ(hata, QStringLiteral("Sahnedeki resim çözülemedi."));
}

} // namespace
