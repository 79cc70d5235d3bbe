// The period control's label and the calendar's selection and month rules.
#include "core/donem_secimi.h"

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

const QDateTime simdi(QDate(2025, 3, 14), QTime(16, 20));

TEST(DonemDugmesiEtiketi, Kurallar)
{
    const TarihAraligi ay{QDate(2025, 3, 1), QDate(2025, 3, 14)};
    const TarihAraligi gun{QDate(2025, 3, 14), QDate(2025, 3, 14)};
    EXPECT_EQ(donemDugmesiEtiketi(std::nullopt, std::nullopt), QStringLiteral("Tüm tarihler"));
    EXPECT_EQ(donemDugmesiEtiketi(TarihFiltresi::buAy, std::nullopt), QStringLiteral("Tüm tarihler"));
    EXPECT_EQ(donemDugmesiEtiketi(TarihFiltresi::buAy, ay),
              QStringLiteral("Bu ay · 01.03.2025 – 14.03.2025"));
    EXPECT_EQ(donemDugmesiEtiketi(TarihFiltresi::bugun, gun), QStringLiteral("Bugün · 14.03.2025"));
    EXPECT_EQ(donemDugmesiEtiketi(TarihFiltresi::aralik, ay), QStringLiteral("01.03.2025 – 14.03.2025"));
}

TEST(TakvimSecimi, AcilistaAralikVeAy)
{
    const TarihAraligiSeciciDurumu bos(std::nullopt, simdi);
    EXPECT_EQ(bos.ay(), QDate(2025, 3, 1));
    EXPECT_FALSE(bos.baslangic());
    EXPECT_EQ(bos.istem(), QStringLiteral("Başlangıç ve bitiş gününü seçin"));
    EXPECT_EQ(bos.ayBasligi(), QStringLiteral("Mart 2025"));

    const TarihAraligiSeciciDurumu dolu(TarihAraligi{QDate(2025, 1, 20), QDate(2025, 2, 3)}, simdi);
    EXPECT_EQ(dolu.ay(), QDate(2025, 2, 1)); // the month of the range's last day
    EXPECT_TRUE(dolu.ucGunuMu(QDate(2025, 1, 20)));
    EXPECT_TRUE(dolu.ucGunuMu(QDate(2025, 2, 3)));
    EXPECT_TRUE(dolu.aradaMi(QDate(2025, 2, 1)));
    EXPECT_FALSE(dolu.aradaMi(QDate(2025, 2, 3)));
    EXPECT_EQ(dolu.istem(), QStringLiteral("Başlangıç ve bitiş gününü seçin"));
}

TEST(TakvimSecimi, IkiDokunusKurali)
{
    TarihAraligiSeciciDurumu d(TarihAraligi{QDate(2025, 3, 1), QDate(2025, 3, 5)}, simdi);
    // Over an existing range the first tap starts a new one.
    EXPECT_EQ(d.gunDokun(QDate(2025, 3, 10)), std::nullopt);
    EXPECT_EQ(d.baslangic(), QDate(2025, 3, 10));
    EXPECT_FALSE(d.bitis());
    EXPECT_EQ(d.istem(), QStringLiteral("Bitiş gününü seçin"));
    // An earlier day moves the start and keeps the menu open.
    EXPECT_EQ(d.gunDokun(QDate(2025, 3, 8)), std::nullopt);
    EXPECT_EQ(d.baslangic(), QDate(2025, 3, 8));
    // Days after today cannot be tapped.
    EXPECT_EQ(d.gunDokun(QDate(2025, 3, 15)), std::nullopt);
    EXPECT_EQ(d.baslangic(), QDate(2025, 3, 8));
    // Today can end the range.
    EXPECT_EQ(d.gunDokun(QDate(2025, 3, 14)),
              (DonemSecimi{TarihFiltresi::aralik, TarihAraligi{QDate(2025, 3, 8), QDate(2025, 3, 14)}}));

    TarihAraligiSeciciDurumu tek(std::nullopt, simdi);
    tek.gunDokun(QDate(2025, 3, 14));
    EXPECT_EQ(tek.gunDokun(QDate(2025, 3, 14)),
              (DonemSecimi{TarihFiltresi::aralik, TarihAraligi{QDate(2025, 3, 14), QDate(2025, 3, 14)}}));
}

TEST(TakvimSecimi, AyGezinmesi)
{
    TarihAraligiSeciciDurumu d(std::nullopt, simdi);
    EXPECT_FALSE(d.sonrakiAyAcik());
    d.sonrakiAy();
    EXPECT_EQ(d.ay(), QDate(2025, 3, 1));
    d.oncekiAy();
    d.oncekiAy();
    d.oncekiAy();
    EXPECT_EQ(d.ay(), QDate(2024, 12, 1));
    EXPECT_EQ(d.ayBasligi(), QStringLiteral("Aralık 2024"));
    EXPECT_TRUE(d.sonrakiAyAcik());
    d.sonrakiAy();
    EXPECT_EQ(d.ay(), QDate(2025, 1, 1));

    // On the first of a month the previous month cannot go forward either.
    TarihAraligiSeciciDurumu ilk(TarihAraligi{QDate(2025, 2, 10), QDate(2025, 2, 12)},
                                 QDateTime(QDate(2025, 3, 1), QTime(8, 0)));
    EXPECT_EQ(ilk.ay(), QDate(2025, 2, 1));
    EXPECT_FALSE(ilk.sonrakiAyAcik());
}

TEST(TakvimSecimi, BosHucrelerPazartesiIlk)
{
    struct Durum
    {
        QDate ay;
        int bos;
    };
    // September 2025 starts on a Monday, June 2025 on a Sunday, January 2025 on a Wednesday.
    const Durum durumlar[] = {{QDate(2025, 9, 30), 0}, {QDate(2025, 6, 30), 6}, {QDate(2025, 1, 31), 2}};
    for (const Durum& d : durumlar) {
        const TarihAraligiSeciciDurumu s(TarihAraligi{d.ay, d.ay}, QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
        EXPECT_EQ(s.bosHucreSayisi(), d.bos) << d.ay.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(ayAdi(1), QStringLiteral("Ocak"));
    EXPECT_EQ(ayAdi(8), QStringLiteral("Ağustos"));
    EXPECT_EQ(ayAdi(13), QString());
}

} // namespace
