// Period presets: every preset's range for fixed moments (month and year ends, Monday, Sunday and
// daylight-saving days), in a zone without daylight saving and in one with it.
#include "core/tarih_filtresi.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <ctime>

using namespace nuvelo;

namespace {

// Sets the process's zone for one test and puts the previous one back.
class SaatDilimi
{
public:
    // Both members are read here, before the body overwrites TZ, so the destructor can restore the
    // old state.
    explicit SaatDilimi(const char* dilim) : eski_(qgetenv("TZ")), vardi_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", dilim);
        // The C library keeps the zone it last worked out, so it has to be told that TZ changed.
        // Without this call local times could still follow the previous zone.
        tzset();
    }
    ~SaatDilimi()
    {
        // qgetenv gives an empty array both for an unset variable and for an empty one. The flag
        // tells them apart, so a TZ that was never set is removed rather than left behind empty.
        if (vardi_)
            qputenv("TZ", eski_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray eski_;
    bool vardi_;
};

QDate g(int y, int a, int gun)
{
    return QDate(y, a, gun);
}

struct DonemDurumu
{
    const char* ad;
    QDateTime an;
    TarihFiltresi donem;
    TarihAraligi beklenen;
};

class DonemAraligiTesti : public ::testing::TestWithParam<const char*>
{
};

TEST_P(DonemAraligiTesti, HerDonemSabitAnlardaTakvimGunuylaSayilir)
{
    // Has to come before the first QDateTime: local times take their offset from the zone in
    // force, and the guard holds it until the test ends.
    SaatDilimi dilim(GetParam());
    const auto an = [](int y, int a, int gun, int s, int d) { return QDateTime(g(y, a, gun), QTime(s, d)); };
    // Both ends of a range are included. Periods still running stop at the day of the moment, not
    // at their calendar end: on Wednesday 31 December 2025 the week is 29 to 31 December. The
    // previous month is always whole, so 31 March gives 1 to 28 February.
    const DonemDurumu durumlar[] = {
        // Sunday 30 March 2025: Europe's clocks jump forward at 02:00.
        {"yaz saati günü bugün",
         an(2025, 3, 30, 12, 0),
         TarihFiltresi::bugun,
         {g(2025, 3, 30), g(2025, 3, 30)}},
        {"yaz saati günü bu hafta (pazar)",
         an(2025, 3, 30, 23, 59),
         TarihFiltresi::buHafta,
         {g(2025, 3, 24), g(2025, 3, 30)}},
        {"yaz saati sonrası dün",
         an(2025, 3, 31, 0, 30),
         TarihFiltresi::dun,
         {g(2025, 3, 30), g(2025, 3, 30)}},
        {"yaz saati sonrası son 30",
         an(2025, 3, 31, 0, 30),
         TarihFiltresi::son30,
         {g(2025, 3, 2), g(2025, 3, 31)}},
        {"kış saati günü son 30",
         an(2025, 10, 26, 1, 0),
         TarihFiltresi::son30,
         {g(2025, 9, 27), g(2025, 10, 26)}},
        {"pazartesi bu hafta",
         an(2025, 3, 24, 8, 0),
         TarihFiltresi::buHafta,
         {g(2025, 3, 24), g(2025, 3, 24)}},
        {"ay başında dün", an(2025, 3, 1, 9, 0), TarihFiltresi::dun, {g(2025, 2, 28), g(2025, 2, 28)}},
        {"artık yılda dün", an(2024, 3, 1, 9, 0), TarihFiltresi::dun, {g(2024, 2, 29), g(2024, 2, 29)}},
        {"ocakta geçen ay",
         an(2025, 1, 15, 10, 0),
         TarihFiltresi::gecenAy,
         {g(2024, 12, 1), g(2024, 12, 31)}},
        {"31 mart geçen ay", an(2025, 3, 31, 10, 0), TarihFiltresi::gecenAy, {g(2025, 2, 1), g(2025, 2, 28)}},
        {"ay sonunda bu ay", an(2025, 4, 30, 23, 0), TarihFiltresi::buAy, {g(2025, 4, 1), g(2025, 4, 30)}},
        {"yıl sonunda bu hafta",
         an(2025, 12, 31, 18, 0),
         TarihFiltresi::buHafta,
         {g(2025, 12, 29), g(2025, 12, 31)}},
        {"yılbaşında son 30", an(2026, 1, 1, 0, 0), TarihFiltresi::son30, {g(2025, 12, 3), g(2026, 1, 1)}},
        {"yılbaşında bu hafta",
         an(2026, 1, 1, 0, 0),
         TarihFiltresi::buHafta,
         {g(2025, 12, 29), g(2026, 1, 1)}},
        {"aralık bugünü verir", an(2025, 7, 9, 10, 0), TarihFiltresi::aralik, {g(2025, 7, 9), g(2025, 7, 9)}},
    };
    for (const DonemDurumu& d : durumlar) {
        const TarihAraligi a = donemAraligi(d.donem, d.an);
        EXPECT_EQ(a, d.beklenen) << d.ad << ": " << a.metin().toStdString();
        EXPECT_TRUE(a.gecerliMi()) << d.ad;
    }
}

TEST_P(DonemAraligiTesti, Son30HerGunOtuzTakvimGunuKapsar)
{
    SaatDilimi dilim(GetParam());
    // Covers a leap year and an ordinary one, so each month length and both clock changes of each
    // year are crossed.
    for (QDate gun = g(2024, 1, 1); gun <= g(2025, 12, 31); gun = gun.addDays(1)) {
        const TarihAraligi a = donemAraligi(TarihFiltresi::son30, QDateTime(gun, QTime(23, 30)));
        // daysTo leaves out the first day, hence the added one: from 2 to 31 March it gives 29,
        // which makes 30 days.
        ASSERT_EQ(a.bas.daysTo(a.bit) + 1, 30) << gun.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(a.bit, gun);
        const TarihAraligi hafta = donemAraligi(TarihFiltresi::buHafta, QDateTime(gun, QTime(0, 0)));
        // Qt numbers Monday 1 and Sunday 7. The distance to the end is therefore 0 on a Monday and
        // 6 on a Sunday.
        ASSERT_EQ(hafta.bas.dayOfWeek(), 1) << gun.toString(Qt::ISODate).toStdString();
        ASSERT_LE(hafta.bas.daysTo(hafta.bit), 6);
    }
}

TEST_P(DonemAraligiTesti, GunBasiYerelGeceYarisidir)
{
    SaatDilimi dilim(GetParam());
    // In Berlin this day has only 23 hours. Taking 15:45 of elapsed time off the moment would land
    // at 23:00 on the 29th, so midnight has to come from the date.
    const QDateTime an(g(2025, 3, 30), QTime(15, 45, 12, 500));
    const QDateTime bas = gunBasi(an);
    EXPECT_EQ(bas.date(), g(2025, 3, 30));
    EXPECT_EQ(bas.time(), QTime(0, 0));
    // An invalid moment stays invalid here, whereas donemAraligi replaces it with today.
    EXPECT_FALSE(gunBasi(QDateTime()).isValid());
}

INSTANTIATE_TEST_SUITE_P(Dilimler, DonemAraligiTesti, ::testing::Values("Europe/Istanbul", "Europe/Berlin"));

TEST(DonemAraligi, GecersizAnBugunSayilir)
{
    // An invalid moment must never give an invalid or reversed range (the previous month of an
    // invalid date was one).
    for (TarihFiltresi d : tumTarihFiltreleri) {
        const TarihAraligi a = donemAraligi(d, QDateTime());
        EXPECT_TRUE(a.gecerliMi()) << tarihFiltresiAdi(d).toStdString();
        // Validity alone would accept any sensible range; this comparison ties the fallback to the
        // current day.
        EXPECT_EQ(a, donemAraligi(d, QDateTime::currentDateTime()));
    }
}

TEST(TarihAraligiMetni, MetinTekGunVeIkiGun)
{
    EXPECT_EQ(TarihAraligi({g(2025, 3, 7), g(2025, 3, 7)}).metin(), QStringLiteral("07.03.2025"));
    EXPECT_EQ(TarihAraligi({g(2025, 3, 1), g(2025, 3, 14)}).metin(),
              QStringLiteral("01.03.2025 – 14.03.2025"));
    // Names the en dash by its code point, since a plain hyphen looks nearly the same in the
    // expected text above.
    EXPECT_TRUE(TarihAraligi({g(2025, 3, 1), g(2025, 3, 14)}).metin().contains(QChar(0x2013)));
    // A range whose start lies after its end is invalid.
    EXPECT_FALSE(TarihAraligi({g(2025, 3, 2), g(2025, 3, 1)}).gecerliMi());
}

TEST(TarihFiltresiAdlari, AdlarEtiketlerVeAnahtar)
{
    // Rows here and in the labels pair with tumTarihFiltreleri by index, so a new or moved preset
    // needs the same change in both arrays. The last label is empty because that preset has no
    // fixed text.
    const char* adlar[] = {"bugun", "dun", "buHafta", "buAy", "gecenAy", "son30", "aralik"};
    const char* etiketler[] = {"Bugün", "Dün", "Bu hafta", "Bu ay", "Geçen ay", "Son 30 gün", ""};
    for (size_t i = 0; i < tumTarihFiltreleri.size(); ++i) {
        EXPECT_EQ(tarihFiltresiAdi(tumTarihFiltreleri[i]), QString::fromLatin1(adlar[i]));
        EXPECT_EQ(tarihFiltresiEtiketi(tumTarihFiltreleri[i]), QString::fromUtf8(etiketler[i]));
        EXPECT_EQ(tarihFiltresiBul(QString::fromLatin1(adlar[i])), tumTarihFiltreleri[i]);
    }
    EXPECT_EQ(tarihFiltresiBul(QStringLiteral("tumu")), std::nullopt);
    // The lookup is case sensitive, and an unknown name gives no value instead of a default
    // preset.
    EXPECT_EQ(tarihFiltresiBul(QStringLiteral("BUGUN")), std::nullopt);
    EXPECT_EQ(tarihAnahtari(g(2025, 3, 7)), QStringLiteral("2025-03-07"));
    // The year is padded to four digits, which keeps the order of keys as text the same as the
    // order of dates.
    EXPECT_EQ(tarihAnahtari(g(987, 12, 31)), QStringLiteral("0987-12-31"));
}

} // namespace
