// Label PDFs to dots and back: MediaBox reading, poppler rasterising checked against pdftoppm,
// and the sharp 1-bit PDF checked with pdfinfo and pdfimages.
#include "labels/scene/etiket_pdf.h"
#include "labels/scene/rasterlestirici.h"
#include "ortak/pdf_modulsuz.h"
#include "ortak/sahne_ornegi.h"
#include "ortak/test_yardimci.h"
#include "platform/pdf_cizici.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <bit>

using namespace nuvelo;

namespace {

QByteArray mediaBoxlu(const QByteArray& kutu)
{
    return "%PDF-1.4\n1 0 obj << /Type /Page /MediaBox " + kutu + " >> endobj\n";
}

QPageLayout etiketSayfasi(double wMm = 104.0, double hMm = 101.6)
{
    return QPageLayout(QPageSize(QSizeF(wMm, hMm), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF());
}

// Left half black, a grey 184 band over the lower quarter of the right half, a text line.
QByteArray ornekEtiketPdf()
{
    QByteArray pdf;
    QBuffer tampon(&pdf);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter yazici(&tampon);
    yazici.setResolution(72 * 4);
    yazici.setPageLayout(etiketSayfasi());
    QPainter boya(&yazici);
    const double mm = yazici.resolution() / 25.4;
    boya.fillRect(QRectF(0, 0, 52 * mm, 101.6 * mm), Qt::black);
    boya.fillRect(QRectF(52 * mm, 76.2 * mm, 52 * mm, 25.4 * mm), QColor(184, 184, 184));
    QFont yazi;
    yazi.setPixelSize(int(8 * mm));
    boya.setFont(yazi);
    boya.drawText(QPointF(60 * mm, 30 * mm), QStringLiteral("İZMİR"));
    boya.end();
    return pdf;
}

// Standard output of a finished program, or none when it failed.
std::optional<QString> calistir(const QString& program, const QStringList& argumanlar)
{
    QProcess surec;
    surec.start(program, argumanlar);
    if (!surec.waitForFinished(60'000) || surec.exitStatus() != QProcess::NormalExit || surec.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(surec.readAllStandardOutput());
}

QString dosyayaYaz(const QTemporaryDir& dizin, const QString& ad, const QByteArray& veri)
{
    const QString yol = dizin.filePath(ad);
    QFile dosya(yol);
    dosya.open(QIODevice::WriteOnly);
    dosya.write(veri);
    return yol;
}

QImage griResim(const EtiketResmi& resim)
{
    QImage gri(resim.genislik(), resim.yukseklik(), QImage::Format_Grayscale8);
    for (int y = 0; y < resim.yukseklik(); ++y)
        memcpy(gri.scanLine(y), resim.noktalar().constData() + qsizetype(y) * resim.genislik(),
               size_t(resim.genislik()));
    return gri;
}

QImage bitResmi(const QByteArray& bitler, int w, int h)
{
    QImage resim(w, h, QImage::Format_Grayscale8);
    const int satirBayti = (w + 7) / 8;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            resim.scanLine(y)[x] = ((uchar(bitler[y * satirBayti + x / 8]) >> (7 - x % 8)) & 1) ? 0 : 255;
    return resim;
}

} // namespace

TEST(PdfSayfaBoyutu, MediaBoxOkunur)
{
    const auto kare = pdfSayfaBoyutuOku(mediaBoxlu("[0 0 288 288]"));
    ASSERT_TRUE(kare);
    EXPECT_DOUBLE_EQ(kare->genislikMm, 101.6);
    EXPECT_DOUBLE_EQ(kare->yukseklikMm, 101.6);
    EXPECT_EQ(pdfSayfaBoyutuOku(mediaBoxlu("[ 288 10.5 0 298.5 ]")),
              pdfSayfaBoyutuOku(mediaBoxlu("[0 10.5 288 298.5]")));
    EXPECT_EQ(pdfSayfaBoyutuOku(mediaBoxlu("[-72 0 0 144]")), (PdfSayfaBoyutu{25.4, 50.8}));
    EXPECT_FALSE(pdfSayfaBoyutuOku(mediaBoxlu("[10 0 10 288]")));
    EXPECT_FALSE(pdfSayfaBoyutuOku("%PDF-1.4\n no box here"));
    EXPECT_FALSE(pdfSayfaBoyutuOku(mediaBoxlu("[0 0 288]")));
    EXPECT_FALSE(pdfSayfaBoyutuOku(QByteArray()));
}

TEST(PdfSayfaBoyutu, BasVeSonParcaAranirOrtasiAranmaz)
{
    const QByteArray dolgu(70'000, 'x');
    EXPECT_EQ(pdfSayfaBoyutuOku(dolgu + mediaBoxlu("[0 0 72 72]")), (PdfSayfaBoyutu{25.4, 25.4}));
    EXPECT_FALSE(pdfSayfaBoyutuOku(dolgu + mediaBoxlu("[0 0 72 72]") + dolgu));
    // The first box in the head wins over one in the tail.
    EXPECT_EQ(pdfSayfaBoyutuOku(mediaBoxlu("[0 0 144 144]") + dolgu + mediaBoxlu("[0 0 72 72]")),
              (PdfSayfaBoyutu{50.8, 50.8}));
}

TEST(PdfSayfaBoyutu, BozukSayiBicimHatasiVerir)
{
    try {
        pdfSayfaBoyutuOku(mediaBoxlu("[0 0 1.2.3 288]"));
        FAIL() << "bozuk sayı kabul edildi";
    } catch (const PdfSayiHatasi& h) {
        EXPECT_STREQ(h.what(), "Geçersiz sayı: 1.2.3");
    }
}

TEST(PdfRasterleme, PopplerResmiPdftoppmIleOrtusur)
{
    const QByteArray pdf = ornekEtiketPdf();
    const auto boyut = pdfSayfaBoyutuOku(pdf);
    ASSERT_TRUE(boyut);
    // The PDF writer keeps page sizes in whole points (104 mm → 295 pt).
    EXPECT_NEAR(boyut->genislikMm, 104.0, 0.18);
    EXPECT_NEAR(boyut->yukseklikMm, 101.6, 0.18);

    QTemporaryDir dizin;
    const QString pdfYolu = dosyayaYaz(dizin, "etiket.pdf", pdf);
    QFile::remove(QDir(test::ciktiDizini()).filePath("etiket_kaynak.pdf"));
    QFile::copy(pdfYolu, QDir(test::ciktiDizini()).filePath("etiket_kaynak.pdf"));
    for (int dpi : {203, 300}) {
        const EtiketResmi resim = pdfSayfasiRasterle(pdf, dpi);
        // A page of whole points is up to half a point larger than the label.
        EXPECT_NEAR(resim.genislik(), nokta(dpi, 104.0), 2) << dpi;
        EXPECT_NEAR(resim.yukseklik(), nokta(dpi, 101.6), 2) << dpi;
        griResim(resim).save(
            QDir(test::ciktiDizini()).filePath(QStringLiteral("etiket_gri_%1.png").arg(dpi)));
        const EtiketResmi boyutlu = resim.boyutla(nokta(dpi, 104.0), nokta(dpi, 101.6));
        bitResmi(boyutlu.bitlereCevir(), boyutlu.genislik(), boyutlu.yukseklik())
            .save(QDir(test::ciktiDizini()).filePath(QStringLiteral("etiket_bit_%1.png").arg(dpi)));

        // Areas well inside the shapes are exact.
        EXPECT_EQ(resim.deger(nokta(dpi, 10), nokta(dpi, 10)), 0);
        EXPECT_EQ(resim.deger(nokta(dpi, 90), nokta(dpi, 10)), 255);
        EXPECT_NEAR(resim.deger(nokta(dpi, 80), nokta(dpi, 90)), 184, 1);

        ASSERT_TRUE(calistir("pdftoppm", {"-gray", "-r", QString::number(dpi), "-singlefile", pdfYolu,
                                          dizin.filePath("ref")}));
        QImage referans(dizin.filePath("ref.pgm"));
        ASSERT_FALSE(referans.isNull());
        referans = referans.convertToFormat(QImage::Format_Grayscale8);
        const int w = std::min(referans.width(), resim.genislik());
        const int h = std::min(referans.height(), resim.yukseklik());
        EXPECT_LE(std::abs(referans.width() - resim.genislik()), 1);
        qint64 fark = 0;
        int buyukFark = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int d = std::abs(int(referans.constScanLine(y)[x]) - int(resim.deger(x, y)));
                fark += d;
                buyukFark += d > 64;
            }
        // Only partly covered dots (text outlines, the column where the black half ends) differ
        // between supersampling and poppler's own anti-aliasing; a shifted shape would not pass.
        EXPECT_LT(double(fark) / (qint64(w) * h), 1.5) << dpi;
        EXPECT_LT(buyukFark, w * h / 200) << dpi;
    }
}

TEST(PdfRasterleme, Hatalar)
{
    EXPECT_THROW(pdfSayfasiRasterle("bu bir PDF değil", 203), PdfRasterHatasi);
    try {
        pdfSayfasiRasterle(ornekEtiketPdf(), 0);
        FAIL();
    } catch (const PdfRasterHatasi& h) {
        EXPECT_STREQ(h.what(), "Geçersiz çözünürlük: 0 dpi.");
    }
    // A page far larger than its MediaBox claims (none here: default label size assumed) must
    // not blow the canvas budget.
    EXPECT_THROW(pdfSayfasiRasterle(ornekEtiketPdf(), 200'000), PdfRasterHatasi);
}

// Without the PDF module beside the engine the label road fails as it does for an unreadable PDF,
// and the clerk reads which file is missing.
TEST(PdfRasterleme, ModulYoksaTurkceHataVerir)
{
    if (!test::pdfModulsuzSurecMi())
        return test::pdfModulsuzCalistir();
    const QString yol = platform::pdfModuluYolu();
    ASSERT_FALSE(QFileInfo::exists(yol)) << yol.toStdString();
    for (int deneme = 0; deneme < 2; ++deneme) {
        try {
            pdfSayfasiRasterle(ornekEtiketPdf(), 203);
            ADD_FAILURE() << "hata beklenirdi";
        } catch (const PdfRasterHatasi& h) {
            EXPECT_EQ(QString::fromUtf8(h.what()),
                      u"PDF çizim modülü bulunamadı: "_qs + yol + u". Nuvelo'yu yeniden kurun."_qs);
        }
    }
}

TEST(NetResim, BirBitlikPdfSayfayiKaplar)
{
    const QByteArray kaynak = ornekEtiketPdf();
    const QPageLayout sayfa = etiketSayfasi();
    const QByteArray net = pdfNetResmeCevir(kaynak, sayfa, 203);
    QTemporaryDir dizin;
    const QString yol = dosyayaYaz(dizin, "net.pdf", net);
    QFile::remove(QDir(test::ciktiDizini()).filePath("etiket_net.pdf"));
    QFile::copy(yol, QDir(test::ciktiDizini()).filePath("etiket_net.pdf"));

    const QString bilgi = calistir("pdfinfo", {yol}).value_or(QString());
    const auto eslesme = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(bilgi);
    ASSERT_TRUE(eslesme.hasMatch()) << bilgi.toStdString();
    EXPECT_NEAR(eslesme.captured(1).toDouble(), 104.0 / 25.4 * 72, 0.5);
    EXPECT_NEAR(eslesme.captured(2).toDouble(), 101.6 / 25.4 * 72, 0.5);
    EXPECT_TRUE(bilgi.contains(QRegularExpression(R"(Pages:\s+1\b)")));

    // One image of the raster's size, one bit per component.
    const QStringList resimler =
        calistir("pdfimages", {"-list", yol}).value_or(QString()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(resimler.size(), 3) << resimler.join('\n').toStdString();
    const QStringList alanlar = resimler[2].simplified().split(' ');
    const EtiketResmi raster = pdfSayfasiRasterle(kaynak, 203);
    EXPECT_EQ(alanlar[3].toInt(), raster.genislik());
    EXPECT_EQ(alanlar[4].toInt(), raster.yukseklik());
    EXPECT_EQ(alanlar[7].toInt(), 1);

    // Away from the dithered band the sharp page reads back as the same black and white.
    const EtiketResmi geri = pdfSayfasiRasterle(net, 203).boyutla(raster.genislik(), raster.yukseklik());
    int farkli = 0;
    const int bantUstu = nokta(203, 76.2) - 2;
    for (int y = 0; y < bantUstu; ++y)
        for (int x = 0; x < raster.genislik(); ++x)
            farkli += (raster.deger(x, y) < 128) != (geri.deger(x, y) < 128);
    EXPECT_LT(farkli, raster.genislik() * bantUstu / 200);
}

TEST(NetResim, SayfayaTamOturanResimAyniNoktalaraDoner)
{
    // 203 × 203 dots on a one-inch page with margins, which the image ignores: read at 203 dpi
    // without smoothing, every dot of the PDF comes back as the same dot.
    QByteArray noktalar(203 * 203, char(255));
    for (int y = 0; y < 203; ++y)
        for (int x = 0; x < 203; ++x) {
            if (x < 40)
                noktalar[y * 203 + x] = char(184); // dithered tone
            else if (x < 80 && y > 100)
                noktalar[y * 203 + x] = 0; // solid black
            else if ((x + y) % 7 == 0)
                noktalar[y * 203 + x] = char(10); // thin diagonals
        }
    const EtiketResmi resim = EtiketResmi::griden(203, 203, noktalar);
    const QPageLayout inc(QPageSize(QSizeF(72, 72), QPageSize::Point), QPageLayout::Portrait,
                          QMarginsF(5, 5, 5, 5));
    const QByteArray pdf = resim.pdfeCevir(inc);
    const auto boyut = pdfSayfaBoyutuOku(pdf);
    ASSERT_TRUE(boyut);
    EXPECT_NEAR(boyut->genislikMm, 25.4, 1e-6);

    QTemporaryDir dizin;
    const QString yol = dosyayaYaz(dizin, "inc.pdf", pdf);
    ASSERT_TRUE(calistir("pdftoppm", {"-gray", "-r", "203", "-aa", "no", "-aaVector", "no", "-singlefile",
                                      yol, dizin.filePath("geri")}));
    const QImage geri = QImage(dizin.filePath("geri.pgm")).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(geri.size(), QSize(203, 203));
    const QByteArray bitler = resim.bitlereCevir();
    int farkli = 0;
    for (int y = 0; y < 203; ++y)
        for (int x = 0; x < 203; ++x) {
            const bool siyah = (uchar(bitler[y * 26 + x / 8]) >> (7 - x % 8)) & 1;
            farkli += siyah != (geri.constScanLine(y)[x] < 128);
        }
    EXPECT_EQ(farkli, 0);
}

TEST(PdfRasterleme, YumusatmasizCizimYumusatmaliKadarKeskin)
{
    // The road draws the 3 × page without anti-aliasing. Before, it let poppler anti-alias the
    // same 3 × page: pdftoppm -gray at 3 × the resolution is that drawing, reduced here the
    // same way. After the threshold, only dots on the edges of text may differ, and both
    // barcodes read.
    test::yaziTipleriHazirla();
    const EtiketSahnesi sahne = test::ornekSahne(test::ornekLogo());
    const QSizeF sayfaPt(sahne.genislikMm() * 72 / 25.4, sahne.yukseklikMm() * 72 / 25.4);
    const QByteArray pdf = sahneSayfasiYaz(sahne, yaziTipleriniYukle(), sayfaPt, QPointF(0, 0));
    QTemporaryDir dizin;
    const QString pdfYolu = dosyayaYaz(dizin, "etiket.pdf", pdf);
    for (int dpi : {203, 300}) {
        const int w = nokta(dpi, sahne.genislikMm()), h = nokta(dpi, sahne.yukseklikMm());
        const EtiketResmi yeni = pdfSayfasiRasterle(pdf, dpi);

        ASSERT_TRUE(calistir("pdftoppm", {"-gray", "-r", QString::number(3 * dpi), "-singlefile", pdfYolu,
                                          dizin.filePath("yumusak")}));
        const QImage yumusak(dizin.filePath("yumusak.pgm"));
        ASSERT_FALSE(yumusak.isNull());
        const EtiketResmi eski = EtiketResmi::resimden(yumusak).kucult(3);
        ASSERT_EQ(eski.genislik(), yeni.genislik()) << dpi;
        ASSERT_EQ(eski.yukseklik(), yeni.yukseklik()) << dpi;

        const QByteArray yeniBit = yeni.boyutla(w, h).bitlereCevir();
        const QByteArray eskiBit = eski.boyutla(w, h).bitlereCevir();
        int farkli = 0;
        for (qsizetype i = 0; i < yeniBit.size(); ++i)
            farkli += std::popcount(uint(uchar(yeniBit[i] ^ eskiBit[i])));
        EXPECT_LT(farkli, w * h / 200) << dpi;
        const QString ad = QStringLiteral("etiket_%1_%2.png").arg(dpi);
        const QString yeniPng =
            test::pngKaydet(bitResmi(yeniBit, w, h), ad.arg(QStringLiteral("yumusatmasiz")));
        const QString eskiPng =
            test::pngKaydet(bitResmi(eskiBit, w, h), ad.arg(QStringLiteral("yumusatmali")));
        EXPECT_EQ(test::barkodlariOku(eskiPng), QStringList{QStringLiteral("TR000000000123")}) << dpi;
        EXPECT_EQ(test::barkodlariOku(yeniPng), QStringList{QStringLiteral("TR000000000123")}) << dpi;
    }
}

TEST(PdfRasterleme, KendiDondurmesiOlanSayfaDonmusCizilir)
{
    // A page with its own /Rotate comes out turned, as pdftoppm draws it. The inserted key moves
    // the objects; poppler finds them again.
    QByteArray pdf = ornekEtiketPdf();
    const qsizetype yer = pdf.indexOf("/Type /Page\n");
    ASSERT_GE(yer, 0);
    pdf.insert(yer + 11, " /Rotate 90");
    QTemporaryDir dizin;
    const QString pdfYolu = dosyayaYaz(dizin, "donmus.pdf", pdf);
    const EtiketResmi resim = pdfSayfasiRasterle(pdf, 203);
    EXPECT_NEAR(resim.genislik(), nokta(203, 101.6), 2);
    EXPECT_NEAR(resim.yukseklik(), nokta(203, 104.0), 2);
    ASSERT_TRUE(calistir("pdftoppm", {"-gray", "-r", "203", "-singlefile", pdfYolu, dizin.filePath("ref")}));
    const QImage referans = QImage(dizin.filePath("ref.pgm")).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(referans.width(), resim.genislik());
    ASSERT_EQ(referans.height(), resim.yukseklik());
    int buyukFark = 0;
    for (int y = 0; y < referans.height(); ++y)
        for (int x = 0; x < referans.width(); ++x)
            buyukFark += std::abs(int(referans.constScanLine(y)[x]) - int(resim.deger(x, y))) > 64;
    EXPECT_LT(buyukFark, referans.width() * referans.height() / 200);
    // Turned clockwise: the black left half is now the top half, the grey band of the lower
    // right quarter runs down the left edge below it, and the upper right corner is on the right.
    EXPECT_EQ(resim.deger(resim.genislik() / 2, nokta(203, 10)), 0);
    EXPECT_NEAR(resim.deger(nokta(203, 10), nokta(203, 64)), 184, 1);
    EXPECT_EQ(resim.deger(nokta(203, 91.6), nokta(203, 90)), 255);
}

TEST(PdfRasterleme, IsciIsParcacigindaAyniNoktalar)
{
    const QByteArray pdf = ornekEtiketPdf();
    const EtiketResmi burada = pdfSayfasiRasterle(pdf, 203);
    auto a = QtConcurrent::run([&] { return pdfSayfasiRasterle(pdf, 203); });
    auto b = QtConcurrent::run([&] { return pdfSayfasiRasterle(pdf, 203); });
    EXPECT_EQ(a.result(), burada);
    EXPECT_EQ(b.result(), burada);
}

TEST(NetResim, YataySayfaVeGecersizSayfa)
{
    const EtiketResmi resim = EtiketResmi::bos(40, 20);
    const QPageLayout yatay(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20),
                            QPageLayout::Millimeter);
    const auto boyut = pdfSayfaBoyutuOku(resim.pdfeCevir(yatay));
    ASSERT_TRUE(boyut);
    EXPECT_NEAR(boyut->genislikMm, 210, 0.2);
    EXPECT_NEAR(boyut->yukseklikMm, 148, 0.2);
    try {
        resim.pdfeCevir(QPageLayout());
        FAIL();
    } catch (const GecersizArgumanHatasi& h) {
        EXPECT_STREQ(h.what(), "Sayfa biçimi geçersiz.");
    }
}
