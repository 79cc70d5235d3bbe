// Shared formatters: money, dates, receipt numbers, padding and the folded search key.
#include "core/bicimlendirici.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <limits>

using namespace nuvelo;

namespace {

// Compares each formatter's output with exact text, through value tables where many inputs share
// one rule and through single tests elsewhere. A table row reaches its TEST_P through GetParam(),
// where its UTF-8 text is decoded. Tests that change the process-wide default locale put it back
// before they end, since later tests share it.
struct ParaDurumu
{
    double tutar;
    const char* beklenen;
};

class ParaYazTest : public ::testing::TestWithParam<ParaDurumu>
{
};

TEST_P(ParaYazTest, TurkceSimgelerle)
{
    EXPECT_EQ(paraYaz(GetParam().tutar), QString::fromUtf8(GetParam().beklenen));
}

// Whole or two-decimal form is chosen on the amount before rounding: 999.999 prints 1.000,00
// though it rounds to a whole thousand, and 0.004 prints 0,00 where 0 prints 0. The minus goes
// when only zeros are left, as for -0.001 and -0.0.
INSTANTIATE_TEST_SUITE_P(
    Tablo, ParaYazTest,
    ::testing::Values(ParaDurumu{0, "0"}, ParaDurumu{1234, "1.234"}, ParaDurumu{1234.5, "1.234,50"},
                      ParaDurumu{0.456, "0,46"}, ParaDurumu{-75, "-75"}, ParaDurumu{1000000, "1.000.000"},
                      ParaDurumu{999.999, "1.000,00"}, ParaDurumu{1250, "1.250"}, ParaDurumu{175.5, "175,50"},
                      ParaDurumu{-1234.5, "-1.234,50"}, ParaDurumu{100, "100"}, ParaDurumu{999, "999"},
                      ParaDurumu{123456789012.0, "123.456.789.012"}, ParaDurumu{0.004, "0,00"},
                      ParaDurumu{-0.001, "0,00"}, ParaDurumu{-0.0, "0"},
                      ParaDurumu{std::numeric_limits<double>::quiet_NaN(), "NaN"}));

TEST(ParaYaz, SistemDiliIngilizceykenDeTurkceSimgeler)
{
    // A default-constructed QLocale copies the current default. The checks are EXPECT, not ASSERT,
    // so the restore at the end still runs after a mismatch.
    const QLocale onceki;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(paraYaz(1234567.25), QStringLiteral("1.234.567,25"));
    EXPECT_EQ(paraYaz(2500), QStringLiteral("2.500"));
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(paraYaz(-1234.5), QStringLiteral("-1.234,50"));
    QLocale::setDefault(onceki);
}

TEST(TarihSaatYaz, GunAyYilSaatDakika)
{
    // Seconds are cut, not rounded: 14:05:59 stays 14:05.
    EXPECT_EQ(tarihSaatYaz(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 59))),
              QStringLiteral("07.03.2025 14:05"));
    EXPECT_EQ(tarihSaatYaz(QDateTime(QDate(2024, 12, 31), QTime(0, 0))), QStringLiteral("31.12.2024 00:00"));
    const QLocale onceki;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt)); // a locale with its own digits
    EXPECT_EQ(tarihSaatYaz(QDateTime(QDate(2025, 3, 7), QTime(23, 59))), QStringLiteral("07.03.2025 23:59"));
    QLocale::setDefault(onceki);
}

TEST(BelgeNoYaz, YilVeNumara)
{
    const QDateTime tarih(QDate(2025, 1, 1), QTime(0, 0));
    EXPECT_EQ(belgeNoYaz(tarih, QStringLiteral("000042")), QStringLiteral("F-2025-000042"));
    // An empty number gives a lone dash, without the F- prefix or the year.
    EXPECT_EQ(belgeNoYaz(tarih, QString()), QStringLiteral("—"));
    EXPECT_EQ(belgeNoYaz(tarih, altiHane(42)), QStringLiteral("F-2025-000042"));
}

TEST(Doldurma, YalnizcaUzatir)
{
    EXPECT_EQ(altiHane(0), QStringLiteral("000000"));
    EXPECT_EQ(altiHane(42), QStringLiteral("000042"));
    EXPECT_EQ(altiHane(123456), QStringLiteral("123456"));
    // Six is a minimum width, so a seventh digit is kept.
    EXPECT_EQ(altiHane(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(ikiHane(7), QStringLiteral("07"));
    EXPECT_EQ(ikiHane(123), QStringLiteral("123"));
    EXPECT_EQ(ikiHane(QStringLiteral("5")), QStringLiteral("05"));
}

struct MetinDurumu
{
    const char* girdi;
    const char* beklenen;
};

class AramaAnahtariTest : public ::testing::TestWithParam<MetinDurumu>
{
};

TEST_P(AramaAnahtariTest, Katlar)
{
    EXPECT_EQ(aramaAnahtari(QString::fromUtf8(GetParam().girdi)), QString::fromUtf8(GetParam().beklenen));
}

// Punctuation, tabs and line breaks act as separators; a run of them becomes one space and the
// ends are trimmed. The letters é and ñ are not folded but separate as well, so Café Niño gives
// caf ni o.
INSTANTIATE_TEST_SUITE_P(
    Tablo, AramaAnahtariTest,
    ::testing::Values(MetinDurumu{"ÖZEL KARGO, İstanbul/Kadıköy", "ozel kargo istanbul kadikoy"},
                      MetinDurumu{"DOĞU-BATI (İZMİR)", "dogu bati izmir"}, MetinDurumu{"   ", ""},
                      MetinDurumu{"", ""}, MetinDurumu{"IŞIK", "isik"},
                      MetinDurumu{"ŞÇĞÜÖ şçğüö âîû ÂÎÛ", "scguo scguo aiu aiu"},
                      MetinDurumu{"Café Niño", "caf ni o"}, MetinDurumu{"0532 123-45-67", "0532 123 45 67"},
                      MetinDurumu{"--a--", "a"}, MetinDurumu{"Ali\tVeli\nDeli", "ali veli deli"},
                      MetinDurumu{"A😀B", "a b"}));

TEST(TurkceKucukHarf, NoktaliVeNoktasizI)
{
    // Unlike the search key, which turns IŞIK into isik, this keeps the dotless ı and the ş.
    EXPECT_EQ(turkceKucukHarf(QStringLiteral("IŞIK")), QStringLiteral("ışık"));
    EXPECT_EQ(turkceKucukHarf(QStringLiteral("İZMİR")), QStringLiteral("izmir"));
    EXPECT_EQ(turkceKucukHarf(QStringLiteral("ÇAĞ ÜÖ")), QStringLiteral("çağ üö"));
}

} // namespace
