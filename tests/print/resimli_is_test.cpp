// Raster jobs byte for byte: every label one 1-bit image of the whole label.
#include "labels/languages/epl_yazici.h"
#include "labels/languages/tspl_yazici.h"
#include "labels/languages/zpl_yazici.h"

#include "ortak/hata_metni.h"

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

using test::hataMetni;

// A 100 × 150 mm label at 203 dpi with a black bar along its top and a black dot at each end of
// its last row, so that the first and last bytes of the bitmap are not white.
EtiketResmi etiketResmi(int w = 799, int h = 1199)
{
    QByteArray gri(qsizetype(w) * h, char(255));
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < std::min(8, h); ++y)
            gri[qsizetype(y) * w + x] = 0;
    gri[qsizetype(h - 1) * w] = 0;
    gri[qsizetype(h - 1) * w + w - 1] = 0;
    return EtiketResmi::griden(w, h, gri);
}

TEST(ResimliIs, Zpl100x150mm203dpi)
{
    const EtiketResmi resim = etiketResmi();
    const QByteArray is = resimliHamIsOlustur(YaziciDili::zpl, {resim}, 203, 1, 50, 100, 150);

    const QByteArray bas = "~SD15\n^XA\n^PW799\n^LL1199\n^LH0,0\n^PR4\n^FO0,0^GFA,119900,119900,100,";
    const QByteArray son = "^FS\n^XZ\n";
    ASSERT_TRUE(is.startsWith(bas));
    ASSERT_TRUE(is.endsWith(son));
    const QByteArray onaltili = is.mid(bas.size(), is.size() - bas.size() - son.size());
    ASSERT_EQ(onaltili.size(), 239800);
    EXPECT_EQ(onaltili, onaltili.toUpper());
    // Not inverted: the black top rows are FF; the last byte of a 799-dot row keeps its one
    // extra bit 0, so the black bar ends in FE.
    EXPECT_TRUE(onaltili.startsWith("FFFFFFFF"));
    EXPECT_EQ(onaltili.mid(198, 2), "FE");
    EXPECT_EQ(QByteArray::fromHex(onaltili), resim.bitlereCevir(128));
    // Last row: dot 0 and dot 798 black.
    EXPECT_EQ(onaltili.right(200), "80" + QByteArray(196, '0') + "02");
}

TEST(ResimliIs, ZplHerEtiketKendiBoyundaVeKoyulugunuTekrarlar)
{
    const QByteArray is =
        resimliHamIsOlustur(YaziciDili::zpl, {etiketResmi(9, 1), etiketResmi(16, 2)}, 203, 2, 65, 100, 150);
    EXPECT_EQ(is, QByteArray("~SD20\n^XA\n^PW9\n^LL1\n^LH0,0\n^PR6\n^FO0,0^GFA,2,2,2,FF80^FS\n^XZ\n"
                             "~SD20\n^XA\n^PW16\n^LL2\n^LH0,0\n^PR6\n^FO0,0^GFA,4,4,2,FFFFFFFF^FS\n^XZ\n"));
}

TEST(ResimliIs, Epl100x150mm203dpi)
{
    const EtiketResmi resim = etiketResmi();
    const QByteArray is = resimliHamIsOlustur(YaziciDili::epl, {resim}, 203, 0, 35, 100, 150);
    const QByteArray bas = "\nq799\nQ1199,24\nD5\nS1\nN\nGW0,0,100,1199,";
    ASSERT_TRUE(is.startsWith(bas));
    ASSERT_TRUE(is.endsWith("\nP1\n"));
    const QByteArray satirlar = is.mid(bas.size(), 119900);
    EXPECT_EQ(is.size(), bas.size() + 119900 + 4);
    // Inverted: black is 0; the extra bit at the end of every row is 1 (white).
    EXPECT_EQ(satirlar.at(0), char(0x00));
    EXPECT_EQ(satirlar.at(99), char(0x01));
    EXPECT_EQ(satirlar.at(800), char(0xFF));
    EXPECT_EQ(satirlar, tersCevir(resim.bitlereCevir(128)));
}

TEST(ResimliIs, EplBaslikBirKezHerEtiketNileP1Arasinda)
{
    // 300 dpi: the gap of 3 mm is 35 dots; a raster smaller than the label is extended with white.
    const QByteArray is = resimliHamIsOlustur(YaziciDili::epl, {etiketResmi(4, 1), etiketResmi(4, 1)}, 300, 2,
                                              100, 0.5, 0.2); // 6 × 2 dots
    const QByteArray etiket = QByteArray("N\nGW0,0,1,2,") + char(0x0F) + char(0xFF) + "\nP1\n";
    EXPECT_EQ(is, "\nq6\nQ2,35\nD15\nS4\n" + etiket + etiket);
}

TEST(ResimliIs, Tspl100x150mm203dpi)
{
    const EtiketResmi resim = etiketResmi();
    const QByteArray is = resimliHamIsOlustur(YaziciDili::tspl, {resim}, 203, 1, 50, 100, 150);
    const QByteArray bas = "SIZE 100 mm,150 mm\r\nGAP 3 mm,0 mm\r\nDIRECTION 0\r\nDENSITY 8\r\nSPEED 4\r\n"
                           "SET TEAR ON\r\nCLS\r\nBITMAP 0,0,100,1199,0,";
    ASSERT_TRUE(is.startsWith(bas));
    EXPECT_EQ(is.mid(bas.size(), 119900), tersCevir(resim.bitlereCevir(128)));
    EXPECT_EQ(is.mid(bas.size() + 119900), "\r\nPRINT 1,1\r\n");
}

TEST(ResimliIs, TsplKesirliMilimetreVeIkiEtiket)
{
    // 104 × 101.6 mm: SIZE keeps the decimal only where there is one; a 9-dot-wide label has
    // its 7 extra bits white after inversion.
    const QByteArray is = resimliHamIsOlustur(YaziciDili::tspl, {etiketResmi(9, 1), etiketResmi(9, 1)}, 203,
                                              5, -3, 1.1, 0.1); // 9 × 1 dots
    const QByteArray etiket =
        QByteArray("CLS\r\nBITMAP 0,0,2,1,0,") + char(0x00) + char(0x7F) + "\r\nPRINT 1,1\r\n";
    EXPECT_EQ(
        is, "SIZE 1.1 mm,0.1 mm\r\nGAP 3 mm,0 mm\r\nDIRECTION 0\r\nDENSITY 0\r\nSPEED 6\r\nSET TEAR ON\r\n" +
                etiket + etiket);
    EXPECT_TRUE(resimliHamIsOlustur(YaziciDili::tspl, {etiketResmi(9, 1)}, 203, 1, 50, 104, 101.6)
                    .startsWith("SIZE 104 mm,101.6 mm\r\n"));
}

TEST(ResimliIs, Hatalar)
{
    const std::vector<EtiketResmi> bir{etiketResmi(8, 8)};
    EXPECT_EQ(hataMetni([&] { resimliHamIsOlustur(YaziciDili::surucu, bir, 203, 1, 50, 100, 150); }),
              QStringLiteral("Sürücü dili ham iş üretmez."));
    for (YaziciDili dil : {YaziciDili::zpl, YaziciDili::tspl, YaziciDili::epl})
        EXPECT_EQ(hataMetni([&] { resimliHamIsOlustur(dil, {}, 203, 1, 50, 100, 150); }),
                  QStringLiteral("En az bir etiket resmi gerekir."));
    // A label of no dots would make a printer take garbage as its size.
    for (YaziciDili dil : {YaziciDili::tspl, YaziciDili::epl})
        EXPECT_EQ(hataMetni([&] { resimliHamIsOlustur(dil, bir, 203, 1, 50, 0, 150); }),
                  QStringLiteral("Etiket boyutu geçersiz."));
    EXPECT_EQ(hataMetni([&] { resimliHamIsOlustur(YaziciDili::zpl, {EtiketResmi()}, 203, 1, 50, 100, 150); }),
              QStringLiteral("Etiket boyutu geçersiz."));
}

} // namespace
