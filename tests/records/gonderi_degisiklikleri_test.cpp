// Cancelling, correcting and the expense of a stored shipment: the SQL guards against a cancelled
// or missing row, the correction log lines, and amounts compared to the kuruş.
#include "records/gonderi_degisiklikleri.h"
#include "shipments/gonderi_deposu.h"

#include "ortak/veritabani_yardimci.h"

#include <gtest/gtest.h>

using namespace nuvelo;
using test::GeciciVeritabani;
using test::tekDeger;

namespace {

class GonderiDegisiklikTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VeritabaniServisi& db = vt.ac();
        Gonderi g = test::ornekGonderi();
        g.adet = 2;
        g.ucret = 150.0;
        id = *GonderiDeposu(db).gonderiKaydet(g, std::nullopt).id;
    }
    sqlite::Baglanti& b() { return vt.servis->veritabani(); }
    QVariant sutun(const char* ad)
    {
        return tekDeger(b(), QStringLiteral("SELECT %1 FROM gonderiler WHERE id = ?").arg(QLatin1String(ad)),
                        {id});
    }

    GeciciVeritabani vt;
    qint64 id = 0;
    const QDateTime an{QDate(2025, 3, 3), QTime(14, 5, 30)};
};

TEST_F(GonderiDegisiklikTesti, IkinciIptalHicbirSeyDegistirmez)
{
    GonderiDegisiklikDeposu d(b());
    EXPECT_TRUE(d.gonderiIptalEt(id, QStringLiteral("  Diğer: kapıda vazgeçti "), an));
    EXPECT_EQ(sutun("iptal").toInt(), 1);
    EXPECT_EQ(sutun("iptal_neden").toString(), QStringLiteral("Diğer: kapıda vazgeçti"));
    EXPECT_EQ(sutun("iptal_tarih").toString(), QStringLiteral("2025-03-03T14:05:30.000"));
    EXPECT_FALSE(d.gonderiIptalEt(id, QStringLiteral("Mükerrer kayıt"), an.addDays(1)));
    EXPECT_EQ(sutun("iptal_neden").toString(), QStringLiteral("Diğer: kapıda vazgeçti"));
    EXPECT_EQ(sutun("iptal_tarih").toString(), QStringLiteral("2025-03-03T14:05:30.000"));
    EXPECT_FALSE(d.gonderiIptalEt(id + 100, QStringLiteral("Yanlış bilgi"), an));
    // A cancelled shipment can be neither corrected nor given an expense.
    EXPECT_EQ(d.gonderiDuzelt(id, 5, 10.0, an), std::nullopt);
    EXPECT_EQ(d.masrafKaydet(id, 20.0), std::nullopt);
    EXPECT_EQ(sutun("adet").toInt(), 2);
    EXPECT_TRUE(sutun("masraf").isNull());
}

TEST_F(GonderiDegisiklikTesti, DuzeltmeSatirlari)
{
    struct Durum
    {
        const char* ad;
        int adet;
        std::optional<double> ucret;
        const char* satir;
    };
    // Applied one after another to the same shipment (2 pieces, 150 ₺ to start).
    const Durum durumlar[] = {
        {"yalnız adet", 3, 150.0, "03.03.2025 14:05 · Adet: 2 → 3"},
        {"yalnız ücret", 3, 175.5, "03.03.2025 14:05 · Ücret: 150 ₺ → 175,50 ₺"},
        {"ikisi", 4, 1200.0, "03.03.2025 14:05 · Adet: 3 → 4, Ücret: 175,50 ₺ → 1.200 ₺"},
        {"ücret kaldırıldı", 4, std::nullopt, "03.03.2025 14:05 · Ücret: 1.200 ₺ → —"},
        {"ücret yeniden", 4, 200.0, "03.03.2025 14:05 · Ücret: — → 200 ₺"},
    };
    GonderiDegisiklikDeposu d(b());
    QStringList kayit;
    for (const Durum& c : durumlar) {
        const std::optional<Gonderi> g = d.gonderiDuzelt(id, c.adet, c.ucret, an);
        ASSERT_TRUE(g) << c.ad;
        kayit << QString::fromUtf8(c.satir);
        EXPECT_EQ(g->duzeltme, kayit.join(QLatin1Char('\n'))) << c.ad;
        EXPECT_EQ(g->adet, c.adet);
        EXPECT_EQ(g->ucret, c.ucret);
        EXPECT_EQ(sutun("duzeltme").toString(), kayit.join(QLatin1Char('\n'))) << c.ad;
    }
    EXPECT_EQ(sutun("ucret").toDouble(), 200.0);
}

TEST_F(GonderiDegisiklikTesti, KurusaKadarAyniTutarDegisiklikSayilmaz)
{
    // A price stored with three decimals: a pieces-only correction must not log the price.
    b().calistir(QStringLiteral("UPDATE gonderiler SET ucret = 12.349 WHERE id = ?"), {id});
    GonderiDegisiklikDeposu d(b());
    EXPECT_EQ(d.gonderiDuzelt(id, 2, 12.35, an), std::nullopt);
    EXPECT_TRUE(sutun("duzeltme").toString().isEmpty());
    const std::optional<Gonderi> g = d.gonderiDuzelt(id, 3, 12.35, an);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->duzeltme, QStringLiteral("03.03.2025 14:05 · Adet: 2 → 3"));
    EXPECT_EQ(sutun("ucret").toDouble(), 12.349);

    ASSERT_TRUE(d.masrafKaydet(id, 40.0));
    EXPECT_EQ(d.masrafKaydet(id, 40.004), std::nullopt); // equal to the kuruş
    EXPECT_EQ(sutun("masraf").toDouble(), 40.0);
    const std::optional<Gonderi> kaldirilan = d.masrafKaydet(id, std::nullopt);
    ASSERT_TRUE(kaldirilan);
    EXPECT_EQ(kaldirilan->masraf, std::nullopt);
    EXPECT_TRUE(sutun("masraf").isNull());
    EXPECT_EQ(d.masrafKaydet(id, std::nullopt), std::nullopt);
    // Expense changes write no log line.
    EXPECT_EQ(sutun("duzeltme").toString(), QStringLiteral("03.03.2025 14:05 · Adet: 2 → 3"));
}

TEST(AdetGecerliMi, Sinirlar)
{
    const std::pair<const char*, std::optional<int>> durumlar[] = {{"1", 1},
                                                                   {" 9999 ", 9999},
                                                                   {"0", std::nullopt},
                                                                   {"10000", std::nullopt},
                                                                   {"abc", std::nullopt},
                                                                   {"", std::nullopt},
                                                                   {"2,5", std::nullopt},
                                                                   {"-3", std::nullopt}};
    for (const auto& [metin, beklenen] : durumlar)
        EXPECT_EQ(adetGecerliMi(QString::fromUtf8(metin)), beklenen) << metin;
    EXPECT_TRUE(tutarlarAyniMi(std::nullopt, std::nullopt));
    EXPECT_FALSE(tutarlarAyniMi(0.0, std::nullopt));
    EXPECT_TRUE(tutarlarAyniMi(12.345, 12.35));
    EXPECT_FALSE(tutarlarAyniMi(12.34, 12.35));
}

} // namespace
