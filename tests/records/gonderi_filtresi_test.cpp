// The shared filter through its five settings keys: written, the database closed and opened again,
// read back; absent or damaged keys leave their part as it was; a locked book holds no change.
#include "contacts/kisi_deposu.h"
#include "records/gonderi_filtresi.h"

#include "core/ayarlar.h"
#include "core/okuma_iscisi.h"
#include "ortak/kilitli_defter.h"
#include "ortak/veritabani_yardimci.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace nuvelo;
using test::GeciciVeritabani;

namespace {

class GonderiFiltresiTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VeritabaniServisi& db = vt.ac(test::testKilitBeklemesiMs);
        kisi = KisiDeposu(db)
                   .kisiGetir(KisiDeposu(db).kisiEkle(
                       Kisi{QStringLiteral("ŞAHİN GIDA"), {}, QStringLiteral("0555 444 55 66"), {}},
                       KisiRolu::alici))
                   .value();
    }
    VeritabaniServisi& yenidenAc()
    {
        oku(filtreAnahtari::tarih);
        vt.servis.reset();
        return vt.ac(test::testKilitBeklemesiMs);
    }
    void yaz(const QString& anahtar, const QString& deger)
    {
        ayarYaz(vt.servis->veritabani(), anahtar, deger);
    }
    // The filter's writes run on the write worker in order: one more job there waits for them all.
    std::optional<QString> oku(const QString& anahtar)
    {
        QCoro::waitFor(isciyeYaptir([] {}, yazmaHavuzu()));
        return ayarOku(vt.servis->veritabani(), anahtar);
    }

    GeciciVeritabani vt;
    KisiKaydi kisi;
    const QDateTime nisan{QDate(2025, 4, 10), QTime(9, 30)};
};

TEST_F(GonderiFiltresiTesti, YeniKurulumTumTarihlerKisisizGonderen)
{
    GonderiFiltresi f;
    QCoro::waitFor(f.yukle(*vt.servis, nisan));
    EXPECT_EQ(f.donem(), std::nullopt);
    EXPECT_EQ(f.aralik(), std::nullopt);
    EXPECT_EQ(f.kisi(), std::nullopt);
    EXPECT_EQ(f.rol(), KisiRolu::gonderen);
    EXPECT_EQ(f.veritabani(), vt.servis.get());
}

TEST_F(GonderiFiltresiTesti, YazYenidenBaslatGeriOku)
{
    {
        GonderiFiltresi f;
        QCoro::waitFor(f.yukle(*vt.servis, nisan));
        ASSERT_TRUE(f.donemSec(TarihFiltresi::aralik, TarihAraligi{QDate(2025, 2, 3), QDate(2025, 3, 9)}));
        f.kisiSec(kisi);
        f.rolSec(std::nullopt);
    }
    yenidenAc();
    EXPECT_EQ(oku(filtreAnahtari::tarih), QStringLiteral("aralik"));
    EXPECT_EQ(oku(filtreAnahtari::baslangic), QStringLiteral("2025-02-03"));
    EXPECT_EQ(oku(filtreAnahtari::bitis), QStringLiteral("2025-03-09"));
    EXPECT_EQ(oku(filtreAnahtari::kisi), QString::number(kisi.id));
    EXPECT_EQ(oku(filtreAnahtari::rol), QStringLiteral("ikisi"));

    GonderiFiltresi f;
    QCoro::waitFor(f.yukle(*vt.servis, nisan));
    EXPECT_EQ(f.donem(), TarihFiltresi::aralik);
    EXPECT_EQ(f.aralik(), (TarihAraligi{QDate(2025, 2, 3), QDate(2025, 3, 9)}));
    EXPECT_EQ(f.kisi(), kisi);
    EXPECT_EQ(f.rol(), std::nullopt);
    const GonderiSorgusu s = f.sorgu(QStringLiteral("x"), true);
    EXPECT_EQ(s.bas, QDate(2025, 2, 3));
    EXPECT_EQ(s.bit, QDate(2025, 3, 9));
    EXPECT_EQ(s.kisiId, kisi.id);
    EXPECT_TRUE(s.iptalHaric);

    // Back to all dates: "tumu", and the last range stays in its keys untouched.
    f.donemSec(std::nullopt, std::nullopt);
    f.kisiSec(std::nullopt);
    EXPECT_EQ(oku(filtreAnahtari::tarih), QStringLiteral("tumu"));
    EXPECT_EQ(oku(filtreAnahtari::baslangic), QStringLiteral("2025-02-03"));
    EXPECT_EQ(oku(filtreAnahtari::kisi), QString());
}

TEST_F(GonderiFiltresiTesti, HazirDonemYuklenirkenBugunIcinYenidenHesaplanir)
{
    // Stored in March as "this month" with March's dates; loaded in April it is April.
    yaz(filtreAnahtari::tarih, QStringLiteral("buAy"));
    yaz(filtreAnahtari::baslangic, QStringLiteral("2025-03-01"));
    yaz(filtreAnahtari::bitis, QStringLiteral("2025-03-20"));
    GonderiFiltresi f;
    QCoro::waitFor(f.yukle(*vt.servis, nisan));
    EXPECT_EQ(f.donem(), TarihFiltresi::buAy);
    EXPECT_EQ(f.aralik(), (TarihAraligi{QDate(2025, 4, 1), QDate(2025, 4, 10)}));
}

TEST_F(GonderiFiltresiTesti, KayitliAralikDenetlenir)
{
    struct Durum
    {
        const char* ad;
        const char* bas;
        const char* bit;
        std::optional<TarihAraligi> beklenen;
    };
    const Durum durumlar[] = {
        {"bitiş başlangıçtan önce", "2025-03-10", "2025-03-09", std::nullopt},
        {"aynı gün", "2025-03-10", "2025-03-10", TarihAraligi{QDate(2025, 3, 10), QDate(2025, 3, 10)}},
        {"çözülemeyen tarih", "2025-02-30", "2025-03-09", std::nullopt},
        {"boş", "", "2025-03-09", std::nullopt},
    };
    for (const Durum& d : durumlar) {
        yaz(filtreAnahtari::tarih, QStringLiteral("aralik"));
        yaz(filtreAnahtari::baslangic, QString::fromLatin1(d.bas));
        yaz(filtreAnahtari::bitis, QString::fromLatin1(d.bit));
        GonderiFiltresi f;
        QCoro::waitFor(f.yukle(*vt.servis, nisan));
        EXPECT_EQ(f.aralik(), d.beklenen) << d.ad;
        EXPECT_EQ(f.donem().has_value(), d.beklenen.has_value()) << d.ad;
    }
    // An unusable range also leaves a period already held as it was.
    GonderiFiltresi f;
    f.donemSec(TarihFiltresi::dun, std::nullopt);
    yaz(filtreAnahtari::baslangic, QStringLiteral("2025-03-10"));
    yaz(filtreAnahtari::bitis, QStringLiteral("2025-03-01"));
    QCoro::waitFor(f.yukle(*vt.servis, nisan));
    EXPECT_EQ(f.donem(), TarihFiltresi::dun);
}

TEST_F(GonderiFiltresiTesti, EksikAnahtarlarOlduguGibiBirakir)
{
    GonderiFiltresi f;
    f.donemSec(TarihFiltresi::son30, std::nullopt); // no database yet: nothing written
    f.rolSec(KisiRolu::alici);
    EXPECT_EQ(oku(filtreAnahtari::tarih), std::nullopt);
    QCoro::waitFor(f.yukle(*vt.servis, nisan));
    EXPECT_EQ(f.donem(), TarihFiltresi::son30);
    EXPECT_EQ(f.rol(), KisiRolu::alici);

    yaz(filtreAnahtari::rol, QStringLiteral("ikisi"));
    yaz(filtreAnahtari::kisi, QStringLiteral("999"));
    QCoro::waitFor(f.yukle(*vt.servis, nisan));
    EXPECT_EQ(f.rol(), std::nullopt);
    EXPECT_EQ(f.kisi(), std::nullopt); // a contact that no longer exists
    yaz(filtreAnahtari::rol, QStringLiteral("gonderen"));
    yaz(filtreAnahtari::tarih, QStringLiteral("bilinmeyen"));
    QCoro::waitFor(f.yukle(*vt.servis, nisan));
    EXPECT_EQ(f.rol(), KisiRolu::gonderen);
    EXPECT_EQ(f.donem(), std::nullopt);
}

TEST_F(GonderiFiltresiTesti, TersAralikSecilemez)
{
    GonderiFiltresi f;
    QCoro::waitFor(f.yukle(*vt.servis, nisan));
    EXPECT_FALSE(f.donemSec(TarihFiltresi::aralik, TarihAraligi{QDate(2025, 3, 10), QDate(2025, 3, 9)}));
    EXPECT_EQ(f.donem(), std::nullopt);
    EXPECT_EQ(oku(filtreAnahtari::tarih), std::nullopt);
}

TEST_F(GonderiFiltresiTesti, OkumaHatasiGunluklenirVeAlanlarKalir)
{
    GonderiFiltresi f;
    f.donemSec(TarihFiltresi::dun, std::nullopt);
    vt.servis->veritabani().calistir("DROP TABLE ayarlar");
    QCoro::waitFor(f.yukle(*vt.servis, nisan));
    EXPECT_EQ(f.donem(), TarihFiltresi::dun);
    EXPECT_EQ(f.rol(), KisiRolu::gonderen);
    f.kisiSec(kisi); // the save fails quietly
    EXPECT_EQ(f.kisi(), kisi);
}

TEST_F(GonderiFiltresiTesti, KilitliDefterPencereyiTutmazSecimKaybolmaz)
{
    GonderiFiltresi f;
    QCoro::waitFor(f.yukle(*vt.servis, nisan));
    ASSERT_TRUE(f.donemSec(TarihFiltresi::aralik, TarihAraligi{QDate(2025, 2, 3), QDate(2025, 3, 9)}));
    ASSERT_EQ(oku(filtreAnahtari::tarih), QStringLiteral("aralik"));
    {
        test::KilitliDefter kilit(vt.yol);
        test::CanlilikOlcer olcer;
        f.kisiSec(kisi);
        f.donemSec(TarihFiltresi::dun, std::nullopt);
        // A read while locked keeps what the filter holds.
        QCoro::waitFor(f.yukle(*vt.servis, nisan));
        QCoro::waitFor(isciyeYaptir([] {}, yazmaHavuzu()));
        EXPECT_LT(olcer.enUzunAraMs(), test::enUzunIzinliAraMs);
        EXPECT_EQ(f.kisi(), kisi);
        EXPECT_EQ(f.donem(), TarihFiltresi::dun);
    }
    // The refused writes left the stored filter whole, as it was.
    EXPECT_EQ(oku(filtreAnahtari::tarih), QStringLiteral("aralik"));
    EXPECT_EQ(oku(filtreAnahtari::bitis), QStringLiteral("2025-03-09"));
    EXPECT_EQ(oku(filtreAnahtari::kisi), QString());
    // The next change stores the whole filter held.
    f.rolSec(KisiRolu::alici);
    EXPECT_EQ(oku(filtreAnahtari::tarih), QStringLiteral("dun"));
    EXPECT_EQ(oku(filtreAnahtari::kisi), QString::number(kisi.id));
    EXPECT_EQ(oku(filtreAnahtari::rol), QStringLiteral("alici"));
}

} // namespace
