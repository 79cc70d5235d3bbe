// Phone formatting, amount reading and page margins shared by the forms and pages.
#include "core/sayfa_kenar_boslugu.h"
#include "core/telefon_tutar.h"

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

// One row of the phone table; both texts are UTF-8.
struct TelefonDurumu
{
    const char* girdi;
    const char* beklenen;
};

// Test names show the input, not the bytes of the row.
void PrintTo(const TelefonDurumu& d, std::ostream* os)
{
    *os << '"' << d.girdi << '"';
}

class TelefonBicimleTest : public ::testing::TestWithParam<TelefonDurumu>
{
};

TEST_P(TelefonBicimleTest, Gruplar)
{
    EXPECT_EQ(telefonBicimle(QString::fromUtf8(GetParam().girdi)), QString::fromUtf8(GetParam().beklenen));
}

// Recognised numbers come out as eleven digits grouped 4-3-2-2. Twelve digits starting with 90
// lose the country code and gain a 0, so 902125551234 becomes 0212 555 12 34; ten digits starting
// with 5 only gain the 0. Everything else is just trimmed, with its inner spacing kept, as in 444
// 0 123.
INSTANTIATE_TEST_SUITE_P(
    Tablo, TelefonBicimleTest,
    ::testing::Values(
        TelefonDurumu{"05321234567", "0532 123 45 67"}, TelefonDurumu{"5321234567", "0532 123 45 67"},
        TelefonDurumu{"+90 532 123 45 67", "0532 123 45 67"},
        TelefonDurumu{"+905321234567", "0532 123 45 67"}, TelefonDurumu{"0532 123 45 67", "0532 123 45 67"},
        TelefonDurumu{"(0532) 123-45-67", "0532 123 45 67"},
        TelefonDurumu{"0 (212) 555 12 34", "0212 555 12 34"}, TelefonDurumu{"902125551234", "0212 555 12 34"},
        TelefonDurumu{"  123  ", "123"}, TelefonDurumu{"", ""},
        TelefonDurumu{"2125551234", "2125551234"},         // ten digits not starting with 5
        TelefonDurumu{"00905321234567", "00905321234567"}, // fourteen digits
        TelefonDurumu{" 444 0 123 ", "444 0 123"}, TelefonDurumu{"tel: yok", "tel: yok"}));

struct TutarDurumu
{
    const char* girdi;
    // Empty means the text is not an amount, which differs from a valid 0.
    std::optional<double> beklenen;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside TutarDurumu.
void PrintTo(const TutarDurumu& d, std::ostream* os)
{
    *os << '"' << d.girdi << '"';
}

class TutarOkuTest : public ::testing::TestWithParam<TutarDurumu>
{
};

TEST_P(TutarOkuTest, Okur)
{
    EXPECT_EQ(tutarOku(QString::fromUtf8(GetParam().girdi)), GetParam().beklenen) << GetParam().girdi;
}

// A comma marks the decimals, and dots before it only group: 1.250,50 is 1250.5. Without a comma,
// dots count as grouping only when three digits follow each one, so 1.250 is 1250 but 1.25 stays
// 1.25. Spaces and the currency mark are dropped wherever they stand, which joins 12 TL 5 into
// 125. Negative, overflowing and non-finite values give no amount.
INSTANTIATE_TEST_SUITE_P(
    Tablo, TutarOkuTest,
    ::testing::Values(TutarDurumu{"1.250,50", 1250.5}, TutarDurumu{"1.250", 1250.0},
                      TutarDurumu{"1.25", 1.25}, TutarDurumu{"12,5 TL", 12.5}, TutarDurumu{"12 tl", 12.0},
                      TutarDurumu{"12Tl", 12.0}, TutarDurumu{"₺ 1 250", 1250.0},
                      TutarDurumu{"12.500.000", 12500000.0}, TutarDurumu{"1234.5", 1234.5},
                      TutarDurumu{"0", 0.0}, TutarDurumu{"-0", 0.0}, TutarDurumu{"1e3", 1000.0},
                      TutarDurumu{",5", 0.5}, TutarDurumu{"5.", 5.0},
                      TutarDurumu{"1.2345", 1.2345}, // not a dot-grouped number: the dot is a decimal point
                      TutarDurumu{"1,234,567", std::nullopt}, TutarDurumu{"-5", std::nullopt},
                      TutarDurumu{"", std::nullopt}, TutarDurumu{"  TL ", std::nullopt},
                      TutarDurumu{"abc", std::nullopt}, TutarDurumu{"1e999", std::nullopt},
                      TutarDurumu{"inf", std::nullopt}, TutarDurumu{"nan", std::nullopt},
                      TutarDurumu{"0x10", std::nullopt}, TutarDurumu{"12 TL 5", 125.0}));

TEST(EkranKenarBoslugu, GenislikSiniri)
{
    // The wider margins begin at exactly 1100. QMarginsF takes left, top, right, bottom, so only
    // the sides grow, from 20 to 32.
    EXPECT_EQ(ekranKenarBoslugu(1099), QMarginsF(20, 24, 20, 40));
    EXPECT_EQ(ekranKenarBoslugu(1100), QMarginsF(32, 24, 32, 40));
    EXPECT_EQ(ekranKenarBoslugu(1920), QMarginsF(32, 24, 32, 40));
}

} // namespace
