// Command jobs byte for byte: one bitmap part per label and one native Code 128 per barcode item.
#include "labels/languages/epl_yazici.h"
#include "labels/languages/tspl_yazici.h"
#include "labels/languages/zpl_yazici.h"

#include "ortak/hata_metni.h"

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

using test::hataMetni;

SahneBarkodu barkod(double xMm, double yMm, double genislikMm, const char* veri, double modulMm = 0.25)
{
    SahneBarkodu b;
    b.x = xMm;
    b.y = yMm;
    b.genislik = genislikMm;
    b.yukseklik = 10;
    b.veri = QString::fromLatin1(veri);
    b.modulMm = modulMm;
    return b;
}

SahneYazisi yazi(const char* metin)
{
    SahneYazisi y;
    y.x = 1;
    y.y = 1;
    y.genislik = 30;
    y.yukseklik = 5;
    y.metin = QString::fromUtf8(metin);
    return y;
}

// Stands in for the scene rasteriser: a part over the whole label with a recognisable pattern,
// none for scenes marked as test scenes, and a record of what it was asked for.
struct SahteBitmap
{
    std::vector<std::pair<double, int>> istenen; // scene width, dpi
    static QByteArray bitler(int satirBayti, int yukseklik)
    {
        QByteArray b(qsizetype(satirBayti) * yukseklik, char(0));
        for (int i = 0; i < b.size(); i += 7)
            b[i] = char(0xA5);
        return b;
    }
    BitmapUretici uretici()
    {
        return [this](const EtiketSahnesi& s, int dpi) -> std::optional<BitmapParcasi> {
            istenen.emplace_back(s.genislikMm(), dpi);
            if (s.deneme())
                return std::nullopt;
            const int w = nokta(dpi, s.genislikMm()), h = nokta(dpi, s.yukseklikMm());
            return BitmapParcasi(NoktaDikdortgen{0, 0, w, h}, bitler((w + 7) / 8, h));
        };
    }
};

// Readable form for failure messages: control and high bytes escaped, long runs of bitmap
// bytes shortened to their length.
std::string okunur(const QByteArray& is)
{
    std::string s;
    for (const QByteArray& satir : is.split('\n')) {
        if (satir.size() > 120) {
            s += satir.left(40).toPercentEncoding("^~,\"\\ ").toStdString() + "…(" +
                 std::to_string(satir.size()) + ")\n";
            continue;
        }
        s += satir.toPercentEncoding("^~,\"\\ ").toStdString() + "\n";
    }
    return s;
}

// 50 × 20 mm at 203 dpi: 400 × 160 dots, 50 bytes per row. "NV-12345678" is 123 modules of 2 dots
// (start, N, V, -, switch to C, four digit pairs, check: 10 × 11, stop 13).
const EtiketSahnesi ilkEtiket(50, 20,
                              {yazi("İSTANBUL"), barkod(5, 8, 40, "NV-12345678"), barkod(45, 2, 4, "A")});
const int b1x = 40 + (320 - 246) / 2; // centred on its cell
const int b2x = 400 - 46 * 2;         // pushed back from the right edge

TEST(KomutluIs, ZplHerEtiketKendiBoyuyla)
{
    // The second label is a test scene (no bitmap part here) of another size, with a wider module.
    const EtiketSahnesi ikinci(30, 10, {barkod(0, 0, 30, "A", 0.5)}, true); // 240 × 80 dots
    SahteBitmap bitmap;
    const QByteArray is =
        komutProgramiOlustur(ZplYazici(), {ilkEtiket, ikinci}, 203, 0, 35, bitmap.uretici());

    const QByteArray bitler = SahteBitmap::bitler(50, 160);
    const QByteArray beklenen = "~SD11\n^XA\n^PW400\n^LL160\n^LH0,0\n^PR2\n"
                                "^FO0,0^GFA,8000,8000,50," +
                                bitler.toHex().toUpper() +
                                "^FS\n"
                                "^BY2,3,80^FO" +
                                QByteArray::number(b1x) +
                                ",64^BCN,80,N,N,N,A^FDNV-12345678^FS\n"
                                "^BY2,3,80^FO" +
                                QByteArray::number(b2x) +
                                ",16^BCN,80,N,N,N,A^FDA^FS\n"
                                "^XZ\n"
                                "~SD11\n^XA\n^PW240\n^LL80\n^LH0,0\n^PR2\n"
                                "^BY4,3,80^FO28,0^BCN,80,N,N,N,A^FDA^FS\n"
                                "^XZ\n";
    EXPECT_EQ(okunur(is), okunur(beklenen));
    EXPECT_EQ(is, beklenen);
    // Text never goes into a command: it is only in the bitmap.
    EXPECT_FALSE(is.contains("STANBUL"));
    EXPECT_EQ(bitmap.istenen, (std::vector<std::pair<double, int>>{{50, 203}, {30, 203}}));
}

TEST(KomutluIs, EplBaslikBirKezTersBitlerVeBarkodlar)
{
    const EtiketSahnesi deneme(50, 20, {barkod(5, 8, 40, "NV-12345678")}, true);
    SahteBitmap bitmap;
    const QByteArray is =
        komutProgramiOlustur(EplYazici(), {ilkEtiket, deneme}, 203, 2, 100, bitmap.uretici());

    const QByteArray beklenen = "\nq400\nQ160,24\nD15\nS4\n"
                                "N\nGW0,0,50,160," +
                                tersCevir(SahteBitmap::bitler(50, 160)) +
                                "\n"
                                "B" +
                                QByteArray::number(b1x) +
                                ",64,0,1,2,2,80,N,\"NV-12345678\"\n"
                                "B" +
                                QByteArray::number(b2x) +
                                ",16,0,1,2,2,80,N,\"A\"\n"
                                "P1\n"
                                "N\nB" +
                                QByteArray::number(b1x) + ",64,0,1,2,2,80,N,\"NV-12345678\"\nP1\n";
    EXPECT_EQ(okunur(is), okunur(beklenen));
    EXPECT_EQ(is, beklenen);
}

TEST(KomutluIs, TsplBaslikIlkEtiketinBoyuyla)
{
    const EtiketSahnesi ikinci(50, 20, {});
    SahteBitmap bitmap;
    const QByteArray is =
        komutProgramiOlustur(TsplYazici(), {ilkEtiket, ikinci}, 203, 1, 50, bitmap.uretici());

    const QByteArray parca = "BITMAP 0,0,50,160,0," + tersCevir(SahteBitmap::bitler(50, 160)) + "\r\n";
    const QByteArray beklenen =
        "SIZE 50 mm,20 mm\r\nGAP 3 mm,0 mm\r\nDIRECTION 0\r\nDENSITY 8\r\nSPEED 4\r\nSET TEAR ON\r\n"
        "CLS\r\n" +
        parca + "BARCODE " + QByteArray::number(b1x) +
        ",64,\"128\",80,0,0,2,2,\"NV-12345678\"\r\n"
        "BARCODE " +
        QByteArray::number(b2x) +
        ",16,\"128\",80,0,0,2,2,\"A\"\r\n"
        "PRINT 1,1\r\n"
        "CLS\r\n" +
        parca + "PRINT 1,1\r\n";
    EXPECT_EQ(okunur(is), okunur(beklenen));
    EXPECT_EQ(is, beklenen);
}

TEST(KomutluIs, BoyutKarisimiYalnizZpldeOlur)
{
    const std::vector<EtiketSahnesi> karisik{ilkEtiket, EtiketSahnesi(50, 25, {})};
    SahteBitmap bitmap;
    const QString beklenen = QStringLiteral("Aynı işteki etiketlerin boyutu aynı olmalı.");
    EXPECT_EQ(hataMetni([&] { komutProgramiOlustur(EplYazici(), karisik, 203, 1, 50, bitmap.uretici()); }),
              beklenen);
    EXPECT_EQ(hataMetni([&] { komutProgramiOlustur(TsplYazici(), karisik, 203, 1, 50, bitmap.uretici()); }),
              beklenen);
    // Checked before any label is drawn.
    EXPECT_TRUE(bitmap.istenen.empty());
    EXPECT_NO_THROW(komutProgramiOlustur(ZplYazici(), karisik, 203, 1, 50, bitmap.uretici()));
}

TEST(KomutluIs, GecersizBarkodVerisiIsiBitirir)
{
    // The second label's data would end the format and start another one in ZPL.
    const std::vector<EtiketSahnesi> sahneler{ilkEtiket,
                                              EtiketSahnesi(50, 20, {barkod(5, 8, 40, "A^XZ^XA")})};
    const QString beklenen =
        QStringLiteral("veri: Barkod verisi yalnızca harf, rakam, boşluk ve \"-\" içerebilir "
                       "(yazıcı komutu güvenliği). (A^XZ^XA)");
    SahteBitmap bitmap;
    EXPECT_EQ(hataMetni([&] { komutProgramiOlustur(ZplYazici(), sahneler, 203, 1, 50, bitmap.uretici()); }),
              beklenen);
    EXPECT_EQ(hataMetni([&] { komutProgramiOlustur(EplYazici(), sahneler, 203, 1, 50, bitmap.uretici()); }),
              beklenen);
    EXPECT_EQ(hataMetni([&] { komutProgramiOlustur(TsplYazici(), sahneler, 203, 1, 50, bitmap.uretici()); }),
              beklenen);
    EXPECT_EQ(hataMetni([&] { komutProgramiOlustur(ZplYazici(), {}, 203, 1, 50, bitmap.uretici()); }),
              QStringLiteral("En az bir etiket sahnesi gerekir."));
    EXPECT_EQ(hataMetni([&] { komutProgramiOlustur(EplYazici(), {ilkEtiket}, 0, 1, 50, bitmap.uretici()); }),
              QStringLiteral("dpi: Pozitif olmalı. (0)"));
}

TEST(KomutluIs, AlansizBarkodYazilmaz)
{
    SahneBarkodu bos = barkod(5, 8, 40, "A");
    bos.yukseklik = 0;
    SahteBitmap bitmap;
    const QByteArray is =
        komutProgramiOlustur(ZplYazici(), {EtiketSahnesi(50, 20, {bos}, true)}, 203, 1, 50, bitmap.uretici());
    EXPECT_EQ(is, QByteArray("~SD15\n^XA\n^PW400\n^LL160\n^LH0,0\n^PR4\n^XZ\n"));
}

} // namespace
