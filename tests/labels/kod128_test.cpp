// Code 128 encoder: module counts, bar geometry, refused data, and decoding by zbarimg.
#include "labels/scene/kod128.h"
#include "ortak/sahne_ornegi.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace nuvelo;

// Each row checks the module total against the bar list, so an error in either shows up as a
// disagreement between the two.
TEST(Kod128, ModulSayisiVeCubuklar)
{
    // A row's total is 11 modules per character plus 13 for the stop. "A" needs start, letter and
    // check: 3 × 11 + 13 = 46. "TK0123456" has an odd digit count, so one digit stays in code set
    // B: start, T, K, that digit, code C, three pairs and check make 9 × 11 + 13 = 112.
    struct Satir
    {
        const char* veri;
        int moduller;
    };
    // Automatic code sets: letters in B, digit pairs in C ("TR" + 12 digits: start, 2, code C,
    // 6 pairs, check = 11 characters × 11 + stop 13).
    const Satir satirlar[] = {{"TR000000000123", 134}, {"TK0123456", 112}, {"1234", 57}, {"A", 46}};
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(s.veri);
        const Kod128Sembolu sembol = kod128Kodla(QString::fromLatin1(s.veri));
        EXPECT_EQ(sembol.modulSayisi, s.moduller);
        // Every character has three bars, the stop pattern four; the symbol starts and ends with
        // a bar; bars are 1 to 4 modules wide and never touch.
        ASSERT_EQ((int(sembol.cubuklar.size()) - 4) % 3, 0);
        // For 134 modules this gives 11 × 3 + 4 = 37 bars. The fatal check above also stops an
        // empty list, since (0 - 4) % 3 is -1, before front() and back() are called on it. The
        // cast to int keeps that subtraction from wrapping.
        EXPECT_EQ(int(sembol.cubuklar.size()), (s.moduller - 13) / 11 * 3 + 4);
        EXPECT_EQ(sembol.cubuklar.front().baslangicModul, 0);
        EXPECT_EQ(sembol.cubuklar.back().baslangicModul + sembol.cubuklar.back().genislikModul, s.moduller);
        for (size_t i = 0; i < sembol.cubuklar.size(); ++i) {
            EXPECT_GE(sembol.cubuklar[i].genislikModul, 1);
            EXPECT_LE(sembol.cubuklar[i].genislikModul, 4);
            if (i > 0) {
                EXPECT_GT(sembol.cubuklar[i].baslangicModul,
                          sembol.cubuklar[i - 1].baslangicModul + sembol.cubuklar[i - 1].genislikModul - 1);
            }
        }
    }
}

TEST(Kod128, DikdortgenlerAlaniDoldurur)
{
    const Kod128Sembolu sembol = kod128Kodla(QStringLiteral("TK0123456"));
    // The width follows from the 112 modules of this data, 112 × 2 = 224, so the last bar must end
    // at 10 + 224 = 234. Other data needs another width for the factor 2.0 below to hold.
    const QRectF alan(10, 5, 224, 30); // 2 units per module
    const auto dikdortgenler = sembol.cubukDikdortgenleri(alan);
    ASSERT_EQ(dikdortgenler.size(), sembol.cubuklar.size());
    EXPECT_DOUBLE_EQ(dikdortgenler.front().left(), 10);
    EXPECT_DOUBLE_EQ(dikdortgenler.back().right(), 234);
    for (size_t i = 0; i < dikdortgenler.size(); ++i) {
        EXPECT_DOUBLE_EQ(dikdortgenler[i].width(), sembol.cubuklar[i].genislikModul * 2.0);
        EXPECT_DOUBLE_EQ(dikdortgenler[i].top(), 5);
        EXPECT_DOUBLE_EQ(dikdortgenler[i].height(), 30);
    }
}

TEST(Kod128, KodlanamayanVeriHatasi)
{
    struct Satir
    {
        QString veri;
        QString mesaj;
    };
    // "Ş" lies outside Latin-1 while "é" lies inside it, so both show that the limit is tighter
    // than Latin-1. The line feed is ASCII and is still refused. The last row is one character
    // over the limit.
    const Satir satirlar[] = {
        {QString(), QStringLiteral("Barkod verisi boş.")},
        {QStringLiteral("TRŞ12"),
         QStringLiteral("Barkod verisinde kullanılamayan karakter: \"Ş\". Barkoda yalnızca "
                        "İngilizce harfler, rakamlar ve işaretler yazılabilir.")},
        {QStringLiteral("é"),
         QStringLiteral("Barkod verisinde kullanılamayan karakter: \"é\". Barkoda yalnızca "
                        "İngilizce harfler, rakamlar ve işaretler yazılabilir.")},
        {QStringLiteral("TR\n12"),
         QStringLiteral("Barkod verisinde kullanılamayan karakter: \"\n\". Barkoda yalnızca "
                        "İngilizce harfler, rakamlar ve işaretler yazılabilir.")},
        {QString(81, QLatin1Char('7')), QStringLiteral("Barkod verisi çok uzun (en fazla 80 karakter).")},
    };
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(s.veri.toStdString());
        try {
            kod128Kodla(s.veri);
            ADD_FAILURE() << "hata yok";
        } catch (const Kod128Hatasi& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), s.mesaj);
        }
    }
    // The longest accepted data: 80 digits make 40 pairs of 11 modules, and start, check and stop
    // add 11 + 11 + 13 = 35.
    EXPECT_EQ(kod128Kodla(QString(80, QLatin1Char('7'))).modulSayisi, 40 * 11 + 35);
}

// The bars as drawn read back as the data with a decoder we did not write, for data that needs
// code set changes.
TEST(Kod128, ZbarimgGeriOkur)
{
    const QString veriler[] = {QStringLiteral("TR000000000123"), QStringLiteral("TK0123456"),
                               QStringLiteral("ab-12/C 99 x~"), QStringLiteral("0")};
    int sira = 0;
    for (const QString& veri : veriler) {
        SCOPED_TRACE(veri.toStdString());
        const Kod128Sembolu sembol = kod128Kodla(veri);
        // Whole pixels per module keep the bar edges on pixel boundaries. The white margin of ten
        // modules on each side is the quiet zone a Code 128 reader needs; "TK0123456" gives 112 ×
        // 3 + 60 = 396 pixels.
        const int modul = 3, sessiz = 10 * modul;
        QImage resim(sembol.modulSayisi * modul + 2 * sessiz, 60, QImage::Format_RGB32);
        resim.fill(Qt::white);
        QPainter boyaci(&resim);
        for (const QRectF& cubuk :
             sembol.cubukDikdortgenleri(QRectF(sessiz, 10, sembol.modulSayisi * modul, 40)))
            boyaci.fillRect(cubuk, Qt::black);
        // Painting must be finished before the image is saved.
        boyaci.end();
        const QString yol = test::pngKaydet(resim, QStringLiteral("kod128_%1.png").arg(sira++));
        // Comparing whole lists also fails when the decoder finds nothing or reports a second
        // barcode.
        EXPECT_EQ(test::barkodlariOku(yol), QStringList{veri});
    }
}
