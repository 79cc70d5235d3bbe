// Installation values from kurulum.ini and the process-wide print counter.
#include "core/aktif_baski.h"
#include "core/kurulum_degerleri.h"
#include "ortak/ortam_yardimci.h"

namespace nuvelo::test {
namespace {

// A missing file and an empty path both read as a default-constructed value, so a caller needs no
// separate "not found" case. The last three checks pin what default means: empty texts and backup
// off. Equality alone would still pass if a default changed.
TEST(KurulumDegerleri, DosyaYoksaVerilmemisDegerler)
{
    QTemporaryDir dizin;
    EXPECT_EQ(KurulumDegerleri::oku(dizin.path()), KurulumDegerleri{});
    EXPECT_EQ(KurulumDegerleri::oku(QString()), KurulumDegerleri{});
    const KurulumDegerleri bos = KurulumDegerleri::oku(dizin.path());
    EXPECT_TRUE(bos.subeAdi.isEmpty());
    EXPECT_TRUE(bos.destekTelefonu.isEmpty());
    EXPECT_FALSE(bos.bulutYedekAcik);
}

TEST(KurulumDegerleri, TumAnahtarlarTurkceHarflerleOkunur)
{
    ortamiHazirla();
    QTemporaryDir dizin;
    // The branch name has two spaces before it and one after, and the check below expects neither:
    // outer spaces are trimmed while the inner ones stay.
    dosyaYaz(
        dizin.filePath(QStringLiteral("kurulum.ini")),
        "[kurulum]\nsube =  Kahramanmaraş Otogar Şubesi \ndestek_telefonu=0850 000 00 00\nbulut_yedek=1\n"
        "bulut_adresi=https://yedek.example.com/api\nguncelleme_adresi=https://example.com/surum.json\n");
    const KurulumDegerleri d = KurulumDegerleri::oku(dizin.path());
    EXPECT_EQ(d.subeAdi, QStringLiteral("Kahramanmaraş Otogar Şubesi"));
    EXPECT_EQ(d.destekTelefonu, QStringLiteral("0850 000 00 00"));
    EXPECT_TRUE(d.bulutYedekAcik);
    EXPECT_EQ(d.bulutAdresi, QStringLiteral("https://yedek.example.com/api"));
    EXPECT_EQ(d.guncellemeAdresi, QStringLiteral("https://example.com/surum.json"));
}

TEST(KurulumDegerleri, BulutYedekYalnizcaAcikDegerlerleAcilir)
{
    struct Durum
    {
        QByteArray deger;
        bool acik;
    };
    // Case does not matter for "EVET", and anything outside the accepted words means off. "2"
    // shows that this is a list of words, not a test for a non-zero number.
    const Durum durumlar[] = {{"1", true},  {"true", true},   {"EVET", true}, {"açık", true},
                              {"0", false}, {"hayır", false}, {"", false},    {"2", false}};
    for (const Durum& d : durumlar) {
        QTemporaryDir dizin;
        dosyaYaz(dizin.filePath(QStringLiteral("kurulum.ini")), "[kurulum]\nbulut_yedek=" + d.deger + "\n");
        EXPECT_EQ(KurulumDegerleri::oku(dizin.path()).bulutYedekAcik, d.acik) << d.deger.constData();
    }
}

TEST(KurulumDegerleri, BaskaBolumdekiAnahtarlarSayilmaz)
{
    QTemporaryDir dizin;
    // One key stands before any section and the other under [baska]. Neither may reach subeAdi, so
    // the expected result is empty rather than the first or last match.
    dosyaYaz(dizin.filePath(QStringLiteral("kurulum.ini")), "sube=Bölümsüz\n[baska]\nsube=Yanlış\n");
    EXPECT_TRUE(KurulumDegerleri::oku(dizin.path()).subeAdi.isEmpty());
}

TEST(AktifBaski, SayacSifirinAltinaInmezVeHerYoldaAzalir)
{
    // The counter is shared by the whole process and the checks below compare absolute numbers, so
    // a count left over from elsewhere must stop the test here.
    ASSERT_EQ(aktifBaskiSayisi(), 0);
    // Lowering at zero has to stay at zero: at -1, the next job would bring the count only to 0
    // while it is printing.
    aktifBaskiAzalt();
    EXPECT_EQ(aktifBaskiSayisi(), 0);
    {
        AktifBaski birinci;
        EXPECT_TRUE(baskiSuruyorMu());
        try {
            // Unwinding destroys this object before the handler runs, so the count goes from 2
            // back to 1 with no explicit call on the error path.
            AktifBaski ikinci;
            EXPECT_EQ(aktifBaskiSayisi(), 2);
            throw std::runtime_error("yazıcı yok");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(aktifBaskiSayisi(), 1);
    }
    EXPECT_EQ(aktifBaskiSayisi(), 0);
    EXPECT_FALSE(baskiSuruyorMu());
    {
        // A job handed on to its next step is still one job, lowered once.
        AktifBaski kayit;
        // The moved-from object lives until the same closing brace, so two destructors run for one
        // job. The count of 1 shows that the move itself raised nothing.
        AktifBaski baski = std::move(kayit);
        EXPECT_EQ(aktifBaskiSayisi(), 1);
    }
    EXPECT_EQ(aktifBaskiSayisi(), 0);
}

} // namespace
} // namespace nuvelo::test
