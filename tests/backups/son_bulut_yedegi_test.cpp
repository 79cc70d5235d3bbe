// The support card's text for the last cloud upload, by calendar days between the two dates.
#include "backups/son_bulut_yedegi.h"

#include <gtest/gtest.h>

using namespace nuvelo;

TEST(SonBulutYedegiMetni, GunFarkinaGore)
{
    const QDateTime simdi(QDate(2025, 3, 15), QTime(0, 10));
    const struct
    {
        std::optional<QDateTime> son;
        const char* metin;
    } satirlar[] = {
        {std::nullopt, "henüz yok"},
        {QDateTime(QDate(2025, 3, 15), QTime(0, 5)), "bugün 00:05"},
        {QDateTime(QDate(2025, 3, 14), QTime(23, 50)), "dün 23:50"},
        {QDateTime(QDate(2025, 3, 13), QTime(9, 5)), "13.03.2025 09:05"},
        {QDateTime(QDate(2025, 3, 10), QTime(23, 50)), "10.03.2025 23:50"},
        // A clock that was set back shows the date rather than a negative day.
        {QDateTime(QDate(2025, 3, 16), QTime(8, 0)), "16.03.2025 08:00"},
    };
    for (const auto& s : satirlar)
        EXPECT_EQ(sonBulutYedegiMetni(s.son, simdi), QString::fromUtf8(s.metin)) << s.metin;
    // Across the spring clock change the previous calendar day is still "dün".
    EXPECT_EQ(sonBulutYedegiMetni(QDateTime(QDate(2025, 3, 29), QTime(23, 30)),
                                  QDateTime(QDate(2025, 3, 30), QTime(23, 0))),
              QStringLiteral("dün 23:30"));
}
