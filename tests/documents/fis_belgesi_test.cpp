// The receipt in each of its ten templates, checked through poppler's tools and drawn pages.
#include "documents/fis_belgesi.h"
#include "documents/fis_sablonlari.h"
#include "ortak/fis_ornek.h"
#include "ortak/test_yardimci.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include <array>
#include <map>

using namespace nuvelo;
using namespace nuvelo::test;

class FisSablonCizimi : public ::testing::TestWithParam<QString>
{
};

// The page as a printer gets it: A5 landscape, ink inside the content area and none in the 16 pt
// margins a printer may not reach.
TEST_P(FisSablonCizimi, OrnekGonderiKenarBosluklarinaTasmaz)
{
    const QString sablon = GetParam();
    const QString pdf = pdfKaydet(
        fisPdfOlustur(fisOrnekGonderisi(), fisKatalogu(), fisOrnekKimligi(), sablonTasarimi(sablon)),
        QStringLiteral("fis_") + sablon);
    const QString png = QDir(ciktiDizini()).filePath(QStringLiteral("fis_") + sablon);
    popplerCalistir(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), pdf, png});
    const QImage resim(png + QStringLiteral(".png"));
    ASSERT_FALSE(resim.isNull());
    // 595.28 x 419.53 pt at 100 dpi, give or take the rounding of the last dot.
    EXPECT_NEAR(resim.width(), 827, 1);
    EXPECT_NEAR(resim.height(), 583, 1);

    // 16 pt is 22 dots at 100 dpi; two are left to the smoothing of a line on the content's edge.
    constexpr int kenar = 20;
    const QRect icerik = resim.rect().adjusted(kenar, kenar, -kenar, -kenar);
    int kenardaMurekkep = 0;
    QRect murekkep;
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            if (qGray(resim.pixel(x, y)) < 245) {
                murekkep |= QRect(x, y, 1, 1);
                kenardaMurekkep += !icerik.contains(x, y);
            }
    EXPECT_EQ(kenardaMurekkep, 0) << "mürekkep " << murekkep.x() << "," << murekkep.y() << " "
                                  << murekkep.width() << "x" << murekkep.height();
    // The drawing uses its area: across most of the width, and down at least a third of it.
    EXPECT_GT(murekkep.width(), icerik.width() * 3 / 4);
    EXPECT_GT(murekkep.height(), icerik.height() / 3);
}

INSTANTIATE_TEST_SUITE_P(
    Onda, FisSablonCizimi,
    ::testing::ValuesIn(std::vector<QString>(fisSablonKimlikleri().begin(), fisSablonKimlikleri().end())),
    [](const auto& bilgi) { return QString(bilgi.param).replace('-', '_').toStdString(); });

namespace {

struct FisBeklentisi
{
    const char* sablon;
    const char* aile;  // PostScript name start of the embedded family
    int belgeNoSayisi; // how often F-2025-000123 is printed
    std::vector<const char*> basliklar;
};

// Texts compared without blanks: letter-spaced captions come out of pdftotext with blanks
// between their letters.
QString bosluksuz(QString metin)
{
    return metin.remove(QRegularExpression(QStringLiteral("\\s")));
}

const std::vector<FisBeklentisi>& beklentiler()
{
    static const std::vector<FisBeklentisi> tablo{
        {"klasik",
         "BarlowCondensed",
         2,
         {"GÖNDEREN", "ALICI", "VARIŞ", "ARAÇ BİLGİSİ", "DÜZENLEYEN", "ADET", "TAŞIMA ÜCRETİ",
          "TESLİM EDEN — İMZA", "TESLİM ALAN — AD SOYAD / İMZA", "FİŞ NO", "TARİH / SAAT"}},
        {"uc-sutun",
         "Carlito",
         2,
         {"GÖNDEREN", "ALICI", "VARIŞ", "ARAÇ BİLGİSİ", "DÜZENLEYEN", "ADET", "TAŞIMA ÜCRETİ", "FİŞ NO"}},
        {"rota",
         "Carlito",
         2,
         {"ÇIKIŞ", "VARIŞ", "GÖNDEREN", "ALICI", "ADET", "ARAÇ BİLGİSİ", "TAŞIMA ÜCRETİ",
          "Düzenleyen: DENEME · 0500 000 00 00"}},
        {"iki-bolmeli",
         "Carlito",
         2,
         {"GÖNDEREN", "ALICI", "VARIŞ", "ADET", "TAŞIMA ÜCRETİ", "ARAÇ BİLGİSİ", "DÜZENLEYEN"}},
        {"resmi-tablo",
         "Carlito",
         2,
         {"FİŞ NO / TARİH", "GÖNDEREN", "ALICI", "VARIŞ", "ARAÇ BİLGİSİ", "ADET / ÜCRET", "DÜZENLEYEN",
          "1 PARÇA"}},
        {"sag-panel",
         "Carlito",
         1,
         {"FİŞ NO", "TARİH / SAAT", "GÖNDEREN", "ALICI", "ARAÇ", "DÜZENLEYEN", "VARIŞ", "ADET",
          "TAŞIMA ÜCRETİ"}},
        {"fatura",
         "Carlito",
         2,
         {"AÇIKLAMA", "ADET", "VARIŞ", "Araç: 08:00 varış izmir otogar", "TAŞIMA ÜCRETİ",
          "Düzenleyen: DENEME"}},
        {"ortali",
         "Carlito",
         1,
         {"TESLİM FİŞİ", "FİŞ NO", "TARİH / SAAT", "GÖNDEREN", "ALICI", "VARIŞ", "ADET", "TAŞIMA ÜCRETİ",
          "ARAÇ BİLGİSİ", "0500 000 00 00 · İSTANBUL OTOGARI",
          "Düzenleyen: DENEME · 0500 000 00 00 — Bu fiş"}},
        {"kurumsal-form",
         "Carlito",
         2,
         {"TESLİM FİŞİ", "Tel: 0212 555 44 33", "NO", "TARİH", "GÖNDEREN", "ALICI", "VARIŞ", "ADET",
          "TAŞIMA ÜCRETİ", "ARAÇ BİLGİSİ", "DÜZENLEYEN"}},
        {"sade",
         "Carlito",
         2,
         {"TESLİM FİŞİ", "Tel: 0212 555 44 33", "GÖNDEREN", "ALICI", "VARIŞ", "ADET", "TAŞIMA ÜCRETİ",
          "ARAÇ BİLGİSİ", "DÜZENLEYEN"}},
    };
    return tablo;
}

} // namespace

TEST(FisBelgesi, HerSablonA5YatayKopyaSayfaliVeDegerleriYazar)
{
    const auto katalog = fisKatalogu();
    for (const auto& b : beklentiler()) {
        SCOPED_TRACE(b.sablon);
        std::map<bool, std::array<qsizetype, 4>> denemeSayisi;
        for (bool deneme : {false, true}) {
            const QString pdf = pdfKaydet(fisPdfOlustur(fisOrnekGonderisi(deneme), katalog, fisOrnekKimligi(),
                                                        sablonTasarimi(QString::fromUtf8(b.sablon)), 2),
                                          QStringLiteral("fis_iki_kopya_") + QString::fromUtf8(b.sablon) +
                                              (deneme ? QStringLiteral("_deneme") : QString()));
            const QString bilgi = popplerCalistir(QStringLiteral("pdfinfo"), {pdf});
            const auto boyut =
                QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(bilgi);
            ASSERT_TRUE(boyut.hasMatch()) << bilgi.toStdString();
            EXPECT_NEAR(boyut.captured(1).toDouble(), 595, 1);
            EXPECT_NEAR(boyut.captured(2).toDouble(), 420, 1);
            EXPECT_TRUE(bilgi.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
            EXPECT_TRUE(
                popplerCalistir(QStringLiteral("pdffonts"), {pdf}).contains(QString::fromUtf8(b.aile)));

            for (int sayfa : {1, 2}) {
                const QString metin =
                    popplerCalistir(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-f"), QString::number(sayfa), QStringLiteral("-l"),
                                     QString::number(sayfa), pdf, QStringLiteral("-")});
                EXPECT_EQ(metin.count(QStringLiteral("F-2025-000123")), b.belgeNoSayisi);
                EXPECT_TRUE(metin.contains(QStringLiteral("1.200 TL")));
                // poppler lists the glyphs of the turned watermark apart and in any order, so the
                // watermark shows as exactly its letters more: one D, three E, one N, one M.
                denemeSayisi[deneme] = {metin.count(QLatin1Char('D')), metin.count(QLatin1Char('E')),
                                        metin.count(QLatin1Char('N')), metin.count(QLatin1Char('M'))};
                for (const QString& deger :
                     {QStringLiteral("ÖRNEK TİCARET"), QStringLiteral("ÖRNEK ALICI"),
                      QStringLiteral("0555 123 45 67"), QStringLiteral("KAHRAMANMARAŞ"),
                      QStringLiteral("08:00 varış izmir otogar"), QStringLiteral("14.03.2025 09:30"),
                      QStringLiteral("İSTANBUL OTOGARI"), QStringLiteral("DENEME ŞUBESİ")})
                    EXPECT_TRUE(bosluksuz(metin).contains(bosluksuz(deger))) << deger.toStdString();
                for (const char* baslik : b.basliklar)
                    EXPECT_TRUE(bosluksuz(metin).contains(bosluksuz(QString::fromUtf8(baslik)))) << baslik;
            }
        }
        // The issuer and the office of the sample are called DENEME too: the watermark is the one more.
        const auto& a = denemeSayisi[false];
        EXPECT_EQ(denemeSayisi[true], (std::array<qsizetype, 4>{a[0] + 1, a[1] + 3, a[2] + 1, a[3] + 1}));
    }
}
