#include "app/rules/settings_number.h"

#include <gtest/gtest.h>

#include <optional>

namespace app {
namespace {

struct FormatCase {
    float value;
    const wchar_t* separator;
    const wchar_t* text;
};

TEST(FormatSettingsNumber, SevenSignificantDigitsWithoutTrailingZeros) {
    const FormatCase cases[] = {
        {-180, L".", L"-180"},
        {8000, L".", L"8000"},
        {10.5f, L".", L"10.5"},
        {10.5f, L",", L"10,5"},  // the user's decimal separator
        {9.75f, L".", L"9.75"},
        {0, L".", L"0"},
        {-0.0f, L".", L"0"},  // no minus sign on zero
        {-0.5f, L".", L"-0.5"},
        {0.1f, L".", L"0.1"},  // 0.100000001... rounds back to one digit
        {1.0f / 3, L".", L"0.3333333"},
        {123.456f, L".", L"123.456"},
        {0.00012345f, L".", L"0.00012345"},
        {1234567, L".", L"1234567"},
        {12345678, L".", L"12345680"},  // rounded to seven digits, laid out in full
        {999999.9375f, L".", L"999999.9"},
        {99999.99609375f, L".", L"100000"},  // rounding carries into a new digit
        {7875.5f, L".", L"7875.5"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatSettingsNumber(c.value, c.separator), c.text) << "value " << c.value;
    }
}

struct ParseCase {
    const wchar_t* text;
    std::optional<std::int16_t> value;
};

TEST(ParseSettingsInteger, RoundsHalfToEvenIntoSixteenBits) {
    const ParseCase cases[] = {
        {L"10.5", 10},
        {L"11.5", 12},
        {L"-180", -180},
        {L"8000", 8000},
        {L"-0.5", 0},
        {L"-1.5", -2},
        {L"2.5000", 2},
        {L"2.5001", 3},  // just above the half, seen in a later digit
        {L"2.4999", 2},
        {L"+5", 5},
        {L".5", 0},
        {L"7.", 7},
        {L" 12 ", 12},
        {L"32767", 32767},
        {L"32767.4", 32767},
        {L"-32768", -32768},
        {L"-32768.5", -32768},  // the even neighbour stays in range
        {L"32767.5", std::nullopt},
        {L"-32769", std::nullopt},
        {L"40000", std::nullopt},
        {L"99999999999999999999", std::nullopt},
        {L"", std::nullopt},
        {L"   ", std::nullopt},
        {L"abc", std::nullopt},
        {L"12abc", std::nullopt},
        {L"1e3", std::nullopt},
        {L".", std::nullopt},
        {L"-", std::nullopt},
        {L"1 2", std::nullopt},
        {L"１２", std::nullopt},  // full-width digits are no number
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseSettingsInteger(c.text, L"."), c.value)
            << "text \"" << testing::PrintToString(std::wstring(c.text)) << "\"";
    }
}

TEST(ParseSettingsInteger, TakesTheUsersDecimalSeparatorAndThePoint) {
    EXPECT_EQ(ParseSettingsInteger(L"10,5", L","), 10);
    EXPECT_EQ(ParseSettingsInteger(L"11,5", L","), 12);
    EXPECT_EQ(ParseSettingsInteger(L"11.5", L","), 12);
    EXPECT_EQ(ParseSettingsInteger(L"11,5", L"."), std::nullopt);
}

TEST(SettingsNumber, WrittenValuesReadBackRounded) {
    const struct {
        float written;
        std::int16_t read;
    } cases[] = {{-180, -180}, {8000, 8000}, {10.5f, 10}, {11.5f, 12}, {9.75f, 10}, {-2.5f, -2}, {32767, 32767}};
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSettingsInteger(FormatSettingsNumber(c.written, L"."), L"."), c.read) << c.written;
    }
}

}  // namespace
}  // namespace app
