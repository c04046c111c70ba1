/*
 * Checks the conversions between numbers and text: integer and decimal parsers that read a leading
 * number and ignore the rest, and the fixed-decimal writer. Tables give each text with its value,
 * and for decimals also how far the parser reads. The fixture then switches the process to a
 * locale with a decimal comma and repeats the work, to prove that the results do not depend on it.
 */
#include "platform/core/NumberConversion.h"

#include "platform/core/COleCurrency.h"
#include "platform/core/CString.h"
#include "platform/core/CTime.h"
#include "platform/core/LocaleFormat.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <string>

namespace
{

struct IntCase
{
    const wchar_t* text;
    // Results outside 32 bits are clamped, not wrapped: 2147483648 gives 2147483647 here but keeps
    // its value in toInt64.
    long long toInt;
    long long toInt64;
};

TEST(NumberConversion, LeadingIntegerOrZero)
{
    // The lowest values are written as -max - 1, because the positive literal would not fit its
    // type before the minus is applied.
    const IntCase cases[] = {
        {L"42", 42, 42},
        {L"  -17abc", -17, -17},
        {L"+8", 8, 8},
        {L"\t\n 12 34", 12, 12},
        {L"abc", 0, 0},
        {L"", 0, 0},
        {L"-", 0, 0},
        {L"3.9", 3, 3},
        {L"0x1F", 0, 0},
        {L"2147483647", 2147483647, 2147483647},
        {L"2147483648", 2147483647, 2147483648LL},
        {L"-2147483649", -2147483647 - 1, -2147483649LL},
        {L"99999999999999999999", 2147483647, 9223372036854775807LL},
        {L"-9223372036854775808", -2147483647 - 1, -9223372036854775807LL - 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "text: \"" << c.text << "\"");
        EXPECT_EQ(_wtoi(c.text), c.toInt);
        EXPECT_EQ(_wtol(c.text), c.toInt);
        EXPECT_EQ(_wtoi64(c.text), c.toInt64);
    }
    EXPECT_EQ(_wtoi(nullptr), 0);
}

struct DoubleCase
{
    const wchar_t* text;
    double value;
    int consumed; // characters wcstod_c reads; 0 = none
};

TEST(NumberConversion, LeadingDecimalNumber)
{
    const DoubleCase cases[] = {
        {L"1234.5", 1234.5, 6}, {L"  -0.25 inch", -0.25, 5},
        {L".5", 0.5, 2},        {L"5.", 5.0, 2},
        {L"1e3", 1000.0, 3},    {L"2.5E-2x", 0.025, 6},
        {L"7e", 7.0, 1},        {L"7e+", 7.0, 1},
        {L"1,5", 1.0, 1},       {L"abc", 0.0, 0},
        {L".", 0.0, 0},         {L"-", 0.0, 0},
        {L"inf", 0.0, 0},       {L"nan", 0.0, 0},
        {L"0x10", 0.0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "text: \"" << c.text << "\"");
        EXPECT_DOUBLE_EQ(_wtof(c.text), c.value);
        wchar_t* end = nullptr;
        EXPECT_DOUBLE_EQ(wcstod_c(c.text, &end), c.value);
        const int consumed = static_cast<int>(end - c.text);
        // The table counts from the first non-blank, so leading spaces are added back: "  -0.25
        // inch" has 2 spaces and 5 characters, and end lands at 7. When no number is found, end
        // must not move at all.
        if (c.consumed == 0)
            EXPECT_EQ(end, c.text);
        else
            EXPECT_EQ(consumed, c.consumed + static_cast<int>(std::wcsspn(c.text, L" ")));
    }
}

TEST(NumberConversion, RangeErrors)
{
    wchar_t* end = nullptr;
    // errno is cleared before each checked call, because a successful call leaves an older ERANGE
    // in place.
    errno = 0;
    EXPECT_EQ(wcstod_c(L"1e999", &end), HUGE_VAL);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    EXPECT_EQ(wcstod_c(L"-1e999", &end), -HUGE_VAL);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    EXPECT_EQ(wcstod_c(L"1e-999", &end), 0.0);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    EXPECT_EQ(wcstod_c(L"12.5", &end), 12.5);
    EXPECT_EQ(errno, 0);

    errno = 0;
    // The limit is that of 32 bits, even on platforms where long is 64 bits wide.
    EXPECT_EQ(wcstol_c(L"99999999999", &end, 10), 2147483647L);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(wcstol_c(L"ff", &end, 16), 255L);
}

TEST(NumberConversion, FixedFormat)
{
    EXPECT_EQ(FormatFixed(1234.5), L"1234.500000");
    EXPECT_EQ(FormatFixed(-6.5, 2), L"-6.50");
    EXPECT_EQ(FormatFixed(0.125, 0), L"0");
    // 1e300 has 301 digits before the point; the point and six default decimals add 7.
    EXPECT_EQ(FormatFixed(1e300).size(), 301u + 7u);
}

// The user's locale may write a decimal comma; stored numbers must read the same regardless.
class DecimalCommaLocale : public testing::Test
{
protected:
    void SetUp() override
    {
        // The name is copied into a string, because a later setlocale call may overwrite the
        // buffer it points to.
        m_previous = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                                 "it_IT.UTF-8", "es_ES.UTF-8", "de_DE", "fr_FR"})
        {
            // The first installed locale that really writes a comma stays active for the test.
            if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',')
                return;
        }
        // The last locale tried may still be active without using a comma, so the old one returns
        // before the skip.
        std::setlocale(LC_ALL, m_previous.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
    std::string m_previous;
};

TEST_F(DecimalCommaLocale, ReadsAndWritesWithAPoint)
{
    // The process locale really does use a comma here.
    EXPECT_DOUBLE_EQ(std::wcstod(L"1,5", nullptr), 1.5);

    EXPECT_DOUBLE_EQ(_wtof(L"1234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(_wtof(L"1,5"), 1.0);
    wchar_t* end = nullptr;
    const wchar_t* text = L"0.75in";
    EXPECT_DOUBLE_EQ(wcstod_c(text, &end), 0.75);
    // The four characters of 0.75 are read and end points at the i.
    EXPECT_EQ(end, text + 4);
    EXPECT_EQ(_wtoi(L"1.234"), 1);
    EXPECT_EQ(FormatFixed(1234.5), L"1234.500000");
    CString formatted;
    formatted.Format(L"%f|%.2f|%g", 0.748031, -1234.5, 2.5);
    EXPECT_EQ(formatted, L"0.748031|-1234.50|2.5");
    formatted.FormatMessage(L"%1!.2f! in, %2", 2.5, L"1,5");
    EXPECT_EQ(formatted, L"2.50 in, 1,5");
    // Reading stops at the blank after 2.50.
    EXPECT_DOUBLE_EQ(_wtof(formatted), 2.5);

    // Money, locale texts and time texts follow the settings record, never the process locale.
    COleCurrency cur;
    EXPECT_TRUE(cur.ParseCurrency(L"$1,234.50"));
    // The amount is held in ten-thousandths: 1234.50 * 10000 = 12345000.
    EXPECT_EQ(cur.m_cur.int64, 12345000);
    EXPECT_EQ(cur.Format(0, 1033), L"1234.5");
    EXPECT_EQ(FormatNumberText(LOCALE_USER_DEFAULT, FormatFixed(1234.5).c_str()), L"1,234.50");
    const CTime t(1741079702);
    EXPECT_EQ(t.FormatGmt(L"%A %B %c"), L"Tuesday March 03/04/25 09:15:02");
}

} // namespace
