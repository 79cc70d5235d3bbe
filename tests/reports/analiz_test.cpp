// The analysis queries on a fixed data set: counts, sums, the average over priced shipments, the
// previous period counted in calendar days, the comparison notes, list expenses only without a
// contact, the names card's column by role, and the daily chart's bars over empty days.
#include "core/okuma_iscisi.h"
#include "reports/analiz_verisi.h"

#include "contacts/kisi_deposu.h"
#include "lists/teslim_listesi_deposu.h"
#include "ortak/veritabani_yardimci.h"
#include "shipments/gonderi_deposu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace nuvelo {
namespace {

using ::testing::ElementsAre;

// Checks the analysis rules in two layers. The AnalizKurallari tests call the rule functions with
// literal values and need no database, while the AnalizVeriTest fixture writes shipments, lists
// and direct SQL changes through vt, then queries the same database file over a separate read
// connection. The expected totals all come from the rows made in SetUp, so changing one of those
// rows shifts the sums in several tests.
TEST(AnalizKurallari, KarsilastirmaNotlari)
{
    const struct
    {
        // p has three cases: std::nullopt means there is no previous period and gives no note, 0
        // gives the "did not exist" note only when v is above zero, and a positive p gives a
        // percentage, as in (10 − 8) / 8 = 25%. An empty not_ means no note is expected.
        double v;
        std::optional<double> p;
        std::optional<QString> not_;
    } durumlar[] = {
        {5, 0.0, QStringLiteral("Önceki dönemde yoktu")},
        {10, 8.0, QStringLiteral("Önceki döneme göre %25 fazla")},
        {6, 8.0, QStringLiteral("Önceki döneme göre %25 az")},
        {8, 8.0, QStringLiteral("Önceki dönemle aynı")},
        {0, 0.0, std::nullopt},
        {5, std::nullopt, std::nullopt},
        // halves away from zero: +12.5 → 13, −87.5 → 88
        {9, 8.0, QStringLiteral("Önceki döneme göre %13 fazla")},
        {1, 8.0, QStringLiteral("Önceki döneme göre %88 az")},
        {0, 4.0, QStringLiteral("Önceki döneme göre %100 az")},
        // rounds to 0 → the same
        {1000.4, 1000.0, QStringLiteral("Önceki dönemle aynı")},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(karsilastirmaNotu(d.v, d.p), d.not_) << d.v << " / " << d.p.value_or(-1);
}

TEST(AnalizKurallari, OncekiDonemTakvimGunleriyle)
{
    const struct
    {
        // The previous range ends the day before bas and has as many days, both ends counted. 25
        // October to 24 November is 31 days, so it maps to 24 September to 24 October: 7 days in
        // September and 24 in October.
        QDate bas, bit, oncekiBas, oncekiBit;
    } durumlar[] = {
        {QDate(2027, 3, 1), QDate(2027, 3, 7), QDate(2027, 2, 22), QDate(2027, 2, 28)},
        {QDate(2026, 12, 17), QDate(2026, 12, 17), QDate(2026, 12, 16), QDate(2026, 12, 16)},
        // a daylight-saving change inside the range (Europe: 29 March and 25 October 2026)
        {QDate(2026, 3, 23), QDate(2026, 3, 29), QDate(2026, 3, 16), QDate(2026, 3, 22)},
        {QDate(2026, 10, 25), QDate(2026, 11, 24), QDate(2026, 9, 24), QDate(2026, 10, 24)},
        {QDate(2026, 1, 1), QDate(2026, 1, 31), QDate(2025, 12, 1), QDate(2025, 12, 31)},
    };
    for (const auto& d : durumlar) {
        const auto onceki = oncekiDonem(TarihAraligi{d.bas, d.bit});
        // The result is an optional that the next lines dereference, so a missing one must end the
        // test here.
        ASSERT_TRUE(onceki);
        EXPECT_EQ(onceki->bas, d.oncekiBas) << qPrintable(d.bas.toString());
        EXPECT_EQ(onceki->bit, d.oncekiBit) << qPrintable(d.bas.toString());
        // Compares the lengths independently of the dates typed in the table.
        EXPECT_EQ(gunSayisi(*onceki), gunSayisi(TarihAraligi{d.bas, d.bit}));
    }
    // All dates, given as no range, have nothing before them to compare with.
    EXPECT_FALSE(oncekiDonem(std::nullopt));
}

TEST(AnalizKurallari, AyEtiketleriVeAltBaslik)
{
    EXPECT_EQ(ayEtiketi(QStringLiteral("2026-03")), QStringLiteral("Mart 2026"));
    EXPECT_EQ(ayEtiketi(QStringLiteral("2026-12")), QStringLiteral("Aralık 2026"));
    // Text that is not a year with a month from 01 to 12 comes back unchanged, the empty string
    // included.
    for (const char* bozuk : {"2026-13", "2026-00", "2026", "abcd-ef", ""})
        EXPECT_EQ(ayEtiketi(QString::fromLatin1(bozuk)), QString::fromLatin1(bozuk));
    const KisiKaydi ali{7, Kisi{QStringLiteral("Ali"), {}, {}, {}}, 1, 0};
    const TarihAraligi gun{QDate(2026, 12, 17), QDate(2026, 12, 17)};
    // Without a contact the role leaves no trace in the subtitle.
    EXPECT_EQ(analizAltBasligi(std::nullopt, KisiRolu::gonderen, std::nullopt),
              QStringLiteral("Tüm tarihler"));
    // A range whose two ends are the same day is written as one date, not as a span.
    EXPECT_EQ(analizAltBasligi(ali, KisiRolu::alici, gun), QStringLiteral("Ali · alıcı olarak · 17.12.2026"));
    EXPECT_EQ(analizAltBasligi(ali, std::nullopt, std::nullopt),
              QStringLiteral("Ali · gönderici ya da alıcı olarak · Tüm tarihler"));
}

TEST(AnalizKurallari, GunlukGrafikHerTakvimGunuIcinCubuk)
{
    // Only two of the week's seven days have rows; the other five bars must be filled in from the
    // range.
    const QList<AnalizGunSatiri> gunler{{QStringLiteral("2026-03-02"), 4, 1250},
                                        {QStringLiteral("2026-03-05"), 1, 0}};
    const TarihAraligi hafta{QDate(2026, 3, 1), QDate(2026, 3, 7)};
    ASSERT_TRUE(gunlukGrafikGosterilir(hafta, gunler));
    const QList<GunCubugu> c = gunlukCubuklar(hafta, gunler);
    // Guards the indexing below, which reads up to c[4].
    ASSERT_EQ(c.size(), 7);
    EXPECT_EQ(c[0].ipucu, QStringLiteral("01.03: 0 gönderi"));
    // An empty day keeps a small bar of 0.03 instead of vanishing, so the height alone does not
    // say whether there were shipments; kayitVar does.
    EXPECT_DOUBLE_EQ(c[0].oran, 0.03);
    EXPECT_FALSE(c[0].kayitVar);
    EXPECT_EQ(c[1].ipucu, QStringLiteral("02.03: 4 gönderi · 1.250 ₺"));
    EXPECT_DOUBLE_EQ(c[1].oran, 1.0);
    // A day with shipments shows its amount even when that is 0, while a day without shipments
    // leaves the amount out.
    EXPECT_EQ(c[4].ipucu, QStringLiteral("05.03: 1 gönderi · 0 ₺"));
    // Heights are relative to the busiest day: 1 of 4 shipments gives 0.25.
    EXPECT_DOUBLE_EQ(c[4].oran, 0.25);
    EXPECT_EQ(enYogunGunSayisi(gunler), 4);

    // Bounds: one day and 63 days show no chart, 62 days show 62 bars; no rows, no chart.
    EXPECT_FALSE(gunlukGrafikGosterilir(TarihAraligi{QDate(2026, 3, 2), QDate(2026, 3, 2)}, gunler));
    // Both ends count, so adding 61 days makes a range of 62 days, 1 March to 1 May.
    const TarihAraligi altmisIki{QDate(2026, 3, 1), QDate(2026, 3, 1).addDays(61)};
    EXPECT_TRUE(gunlukGrafikGosterilir(altmisIki, gunler));
    EXPECT_EQ(gunlukCubuklar(altmisIki, gunler).size(), 62);
    EXPECT_FALSE(gunlukGrafikGosterilir(TarihAraligi{altmisIki.bas, altmisIki.bit.addDays(1)}, gunler));
    EXPECT_FALSE(gunlukGrafikGosterilir(hafta, {}));
    EXPECT_FALSE(gunlukGrafikGosterilir(std::nullopt, gunler));
    // Across the spring daylight-saving change every calendar day still gets its bar.
    EXPECT_EQ(gunlukCubuklar(TarihAraligi{QDate(2026, 3, 28), QDate(2026, 3, 30)}, gunler).size(), 3);
}

// Ten valid shipments in the week of 2–8 March 2026 (four without a fee), one cancelled, and
// eight in the week before; a list cut in each week with its expense.
class AnalizVeriTest : public ::testing::Test
{
protected:
    test::GeciciVeritabani gecici;
    // Borrowed from gecici and null until SetUp opens the database, so the helpers below can't run
    // earlier.
    VeritabaniServisi* vt = nullptr;
    qint64 aliId = 0;

    // Saves one shipment and returns its id. An absent ucret means no fee was entered, which
    // differs from a fee of 0: only priced shipments enter the average.
    qint64 kaydet(QDate gun, const QString& gonderen, const QString& alici, int adet,
                  std::optional<double> ucret, std::optional<double> masraf = std::nullopt)
    {
        Gonderi g = test::ornekGonderi(gonderen, QString(), alici, QString());
        g.tarih = QDateTime(gun, QTime(10, 30));
        g.adet = adet;
        g.ucret = ucret;
        g.masraf = masraf;
        return *GonderiDeposu(*vt).gonderiKaydet(g, std::nullopt).id;
    }

    void liste(const QString& kesilis, std::optional<double> masraf)
    {
        const TeslimListesi l = TeslimListesiDeposu(*vt).listeOlustur(QStringLiteral("Liste"));
        // The cut time and expense are set by SQL so that a test can choose the exact moment. An
        // empty kesilis is stored as NULL, which stands for a list not yet cut.
        vt->veritabani().calistir(
            QStringLiteral("UPDATE teslim_listeleri SET kesilis = ?, masraf = ? WHERE id = ?"),
            {kesilis.isEmpty() ? QVariant() : QVariant(kesilis), masraf ? QVariant(*masraf) : QVariant(),
             l.id});
    }

    void SetUp() override
    {
        vt = &gecici.ac();
        const QDate pzt(2026, 3, 2);
        // This week: Ali sends 6 (to Veli ×4, Ayşe ×2), Can sends 4 (to Veli).
        for (int i = 0; i < 4; ++i)
            kaydet(pzt, QStringLiteral("ALİ"), QStringLiteral("VELİ"), 2, 100.0, 10.0);
        kaydet(pzt.addDays(3), QStringLiteral("ALİ"), QStringLiteral("AYŞE"), 1, 300.0);
        // Has an expense but no fee, so it adds 5 to the expenses and nothing to the priced count.
        kaydet(pzt.addDays(3), QStringLiteral("ALİ"), QStringLiteral("AYŞE"), 1, std::nullopt, 5.0);
        for (int i = 0; i < 3; ++i)
            kaydet(pzt.addDays(6), QStringLiteral("CAN"), QStringLiteral("VELİ"), 3, std::nullopt);
        kaydet(pzt.addDays(6), QStringLiteral("CAN"), QStringLiteral("VELİ"), 1, 200.0);
        // The large values make a leak of the cancelled shipment into any sum easy to see.
        const qint64 iptal =
            kaydet(pzt.addDays(1), QStringLiteral("ALİ"), QStringLiteral("VELİ"), 9, 999.0, 50.0);
        vt->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET iptal = 1 WHERE id = ?"), {iptal});
        // The week before: eight shipments of 100 each.
        for (int i = 0; i < 8; ++i)
            kaydet(pzt.addDays(-7 + i % 7), QStringLiteral("CAN"), QStringLiteral("ALİ"), 1, 100.0);
        // Late on the last day, so it belongs to the week only if the whole end day is included.
        liste(QStringLiteral("2026-03-08T23:59:00.000"), 70.0);
        liste(QStringLiteral("2026-02-27T09:00:00.000"), 30.0);
        liste(QStringLiteral("2026-03-09T00:00:00.000"), 1000.0); // the day after
        liste(QString(), 500.0);                                  // still open
        // Must follow the saves, since nothing else here creates the contact. The lower-case
        // search also has to match "ALİ".
        aliId = KisiDeposu(*vt).kisileriListele(QStringLiteral("ali")).first().id;
    }

    AnalizVerisi yukle(AnalizIstegi istek)
    {
        // Each call opens its own connection to the file, so it sees what the test has changed
        // through vt up to then.
        sqlite::Baglanti b = okumaBaglantisiAc(gecici.yol);
        return analizVerisiGetir(b, istek);
    }
};

TEST_F(AnalizVeriTest, OzetOncekiDonemVeListeMasraflari)
{
    const TarihAraligi hafta{QDate(2026, 3, 2), QDate(2026, 3, 8)};
    const AnalizVerisi v = yukle({hafta, std::nullopt, std::nullopt, true});
    EXPECT_EQ(v.ozet.sayi, 10);
    EXPECT_EQ(v.ozet.adet, 4 * 2 + 1 + 1 + 3 * 3 + 1);
    EXPECT_DOUBLE_EQ(v.ozet.toplam, 400 + 300 + 200);
    EXPECT_EQ(v.ozet.ucretli, 6);
    EXPECT_EQ(v.ozet.sayi - v.ozet.ucretli, 4) << "uyarıdaki ücretsiz gönderi sayısı";
    // Divides by the 6 priced shipments, giving 150; dividing by all 10 would give 90.
    EXPECT_DOUBLE_EQ(v.ozet.ortalama(), 900.0 / 6);
    EXPECT_EQ(v.ozet.iptal, 1);
    // 40 + 5 + 70 = 115. The cancelled shipment's 50, the list cut at midnight after the week and
    // the open list stay out.
    EXPECT_DOUBLE_EQ(v.ozet.masraf, 4 * 10 + 5 + 70) << "gönderi masrafları ve bu hafta kesilen liste";
    EXPECT_DOUBLE_EQ(v.ozet.kalan(), 900 - 115);

    ASSERT_TRUE(v.onceki);
    EXPECT_EQ(v.onceki->sayi, 8);
    EXPECT_DOUBLE_EQ(v.onceki->toplam, 800);
    // Last week's shipments have no expenses, so the 30 comes from the list cut on 27 February
    // alone.
    EXPECT_DOUBLE_EQ(v.onceki->masraf, 30);
    EXPECT_EQ(karsilastirmaNotu(double(v.ozet.sayi), double(v.onceki->sayi)),
              QStringLiteral("Önceki döneme göre %25 fazla"));

    EXPECT_EQ(v.satirlar.size(), 10);
    EXPECT_TRUE(std::none_of(v.satirlar.begin(), v.satirlar.end(), [](const Gonderi& g) { return g.iptal; }));

    // Expense mode off: no list expenses.
    EXPECT_DOUBLE_EQ(yukle({hafta, std::nullopt, std::nullopt, false}).ozet.masraf, 45);
    // All dates: no previous period.
    EXPECT_FALSE(yukle({std::nullopt, std::nullopt, std::nullopt, true}).onceki);
}

TEST_F(AnalizVeriTest, KisiyleListeMasrafiYokAdSutunuRoleGore)
{
    const TarihAraligi hafta{QDate(2026, 3, 2), QDate(2026, 3, 8)};
    const AnalizVerisi gonderici = yukle({hafta, aliId, KisiRolu::gonderen, true});
    EXPECT_EQ(gonderici.ozet.sayi, 6);
    EXPECT_DOUBLE_EQ(gonderici.ozet.masraf, 45) << "kişiyle liste masrafı eklenmez";
    // When gondericiMi is false the names are recipients, here ranked by number of shipments.
    EXPECT_FALSE(gonderici.dagilim.gondericiMi);
    EXPECT_THAT(gonderici.dagilim.kisiler, ElementsAre(AnalizKisiSatiri{QStringLiteral("VELİ"), 4, 400},
                                                       AnalizKisiSatiri{QStringLiteral("AYŞE"), 2, 300}));

    const AnalizVerisi alici = yukle({std::nullopt, aliId, KisiRolu::alici, true});
    EXPECT_EQ(alici.ozet.sayi, 8);
    EXPECT_TRUE(alici.dagilim.gondericiMi);
    EXPECT_THAT(alici.dagilim.kisiler, ElementsAre(AnalizKisiSatiri{QStringLiteral("CAN"), 8, 800}));

    // Either side: the names card lists senders.
    const AnalizVerisi ikisi = yukle({hafta, aliId, std::nullopt, false});
    // Ali receives nothing in this week, so matching either side finds just the 6 he sent.
    EXPECT_EQ(ikisi.ozet.sayi, 6);
    EXPECT_TRUE(ikisi.dagilim.gondericiMi);

    // Without a contact the role still picks the column: `gonderen` lists recipients.
    const AnalizVerisi hepsi = yukle({hafta, std::nullopt, KisiRolu::gonderen, false});
    EXPECT_FALSE(hepsi.dagilim.gondericiMi);
    // VELİ gets 4 from Ali and 4 from Can: 8 shipments, 400 + 200 = 600.
    EXPECT_EQ(hepsi.dagilim.kisiler.first(), (AnalizKisiSatiri{QStringLiteral("VELİ"), 8, 600}));
}

TEST_F(AnalizVeriTest, AylarGunlerVeBosAdlar)
{
    // Blanks the sender on Can's shipments in both weeks; they must still count in the months and
    // days.
    vt->veritabani().calistir(
        QStringLiteral("UPDATE gonderiler SET gonderen_unvan = '' WHERE gonderen_unvan = 'CAN'"), {});
    const AnalizVerisi v =
        yukle({TarihAraligi{QDate(2026, 2, 23), QDate(2026, 3, 8)}, std::nullopt, std::nullopt, false});
    // The earlier week runs into March: 7 of its shipments fall on 23–28 February and one on 1
    // March, which joins the later 10 to make 11 shipments and 1000.
    EXPECT_THAT(v.dagilim.aylar, ElementsAre(AnalizAySatiri{QStringLiteral("2026-02"), 7, 700},
                                             AnalizAySatiri{QStringLiteral("2026-03"), 11, 1000}));
    // Only days with valid shipments have a row: seven in the first week, then 2, 5 and 8 March.
    // The cancelled one on 3 March makes none.
    EXPECT_EQ(v.dagilim.gunler.size(), 7 + 3);
    // SetUp's i % 7 wraps the eighth shipment back to 23 February, hence two on that day.
    EXPECT_EQ(v.dagilim.gunler.first(), (AnalizGunSatiri{QStringLiteral("2026-02-23"), 2, 200}));
    // Shipments whose sender has no name never appear in the names card.
    EXPECT_THAT(v.dagilim.kisiler, ElementsAre(AnalizKisiSatiri{QStringLiteral("ALİ"), 6, 700}));
}

} // namespace
} // namespace nuvelo
