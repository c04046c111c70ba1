/*
 * Checks the formatting of numbers, currency, dates and times, and the locale values behind them.
 * Formats come either from a record the caller passes or from the user's locale settings, which
 * the last test replaces and then puts back. The Windows-style calls fill a buffer and return a
 * length with the terminator, or 0 with the reason in GetLastError; the Format...Text functions
 * return a string instead.
 */
#include "platform/core/LocaleFormat.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// The record holds pointers to its separators, so these are static and outlive the call. The two
// fixed values of 1 ask for a leading zero and for a minus sign directly before the number.
NUMBERFMTW NumberRecord(UINT digits, UINT grouping)
{
    static wchar_t point[] = L".";
    static wchar_t comma[] = L",";
    return NUMBERFMTW{digits, 1, grouping, point, comma, 1};
}

struct NumberCase
{
    const wchar_t* value;
    UINT digits;
    // Group sizes as decimal digits, starting from the right. The last size repeats unless a 0
    // follows it: 3 gives 1,234,567,890, 32 gives 1,23,45,67,890, and 30 makes one group of three
    // and leaves the rest whole.
    UINT grouping;
    const wchar_t* text;
};

TEST(LocaleFormat, NumbersWithARecord)
{
    // Rounding works on the decimal text, with halves going up in size: 0.5 becomes 1. A carry can
    // add a digit and with it a separator, as 999.995 becomes 1,000.00. A negative value that
    // rounds to zero loses its sign.
    const NumberCase cases[] = {
        {L"1234.500000", 2, 3, L"1,234.50"},
        {L"1234.500000", 2, 0, L"1234.50"},
        {L"-6.500000", 2, 0, L"-6.50"},
        {L"0.125000", 0, 0, L"0"},
        {L"0.500000", 0, 0, L"1"},
        {L"12.500000", 1, 0, L"12.5"},
        {L"1234.000000", 0, 3, L"1,234"},
        {L"999.995000", 2, 3, L"1,000.00"},
        {L"-0.001000", 2, 0, L"0.00"},
        {L"1234567890.000000", 0, 3, L"1,234,567,890"},
        {L"1234567890", 0, 32, L"1,23,45,67,890"},
        {L"1234567890", 0, 30, L"1234567,890"},
        {L".5", 2, 3, L"0.50"},
        {L"5", 3, 3, L"5.000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " digits " << c.digits << " grouping " << c.grouping);
        const NUMBERFMTW format = NumberRecord(c.digits, c.grouping);
        wchar_t buffer[50];
        const int n = GetNumberFormatW(LOCALE_USER_DEFAULT, 0, c.value, &format, buffer, 50);
        EXPECT_EQ(n, static_cast<int>(std::wcslen(c.text)) + 1);
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(LocaleFormat, NumberOrdersAndErrors)
{
    NUMBERFMTW format = NumberRecord(1, 3);
    const wchar_t* expected[] = {L"(1,234.5)", L"-1,234.5", L"- 1,234.5", L"1,234.5-", L"1,234.5 -"};
    // The order number selects the place of the minus sign, its space, or the brackets, and is the
    // index into the expected texts.
    for (UINT order = 0; order < 5; ++order)
    {
        format.NegativeOrder = order;
        EXPECT_EQ(FormatNumberText(LOCALE_USER_DEFAULT, L"-1234.5", &format), expected[order]);
    }
    format = NumberRecord(2, 0);
    format.LeadingZero = 0;
    EXPECT_EQ(FormatNumberText(LOCALE_USER_DEFAULT, L"0.25", &format), L".25");

    wchar_t buffer[8];
    format = NumberRecord(2, 3);
    // Input may only be an optional minus, digits and one point. Separators, exponents and spaces
    // are refused.
    for (const wchar_t* bad : {L"", L"-", L"1,5", L"1e3", L" 1", L"1.2.3", L"abc"})
    {
        // Cleared each time, so an error left by the previous text cannot satisfy the check.
        SetLastError(0);
        EXPECT_EQ(GetNumberFormatW(LOCALE_USER_DEFAULT, 0, bad, &format, buffer, 8), 0) << bad;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    // "1,234,567.00" needs 12 characters and the terminator. That is too many for 8, and 13 is
    // what the call with size 0 reports.
    EXPECT_EQ(GetNumberFormatW(LOCALE_USER_DEFAULT, 0, L"1234567", &format, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(GetNumberFormatW(LOCALE_USER_DEFAULT, 0, L"1234567", &format, nullptr, 0), 13);
    // LOCALE_NOUSEROVERRIDE cannot be combined with a record of the caller's own.
    EXPECT_EQ(GetNumberFormatW(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, L"1", &format, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    EXPECT_EQ(FormatNumberText(LOCALE_USER_DEFAULT, L"-1234.567"), L"-1,234.57");
}

TEST(LocaleFormat, Currency)
{
    EXPECT_EQ(FormatCurrencyText(0, L"1234.5"), L"$1,234.50");
    EXPECT_EQ(FormatCurrencyText(LOCALE_USER_DEFAULT, L"-1234.5"), L"($1,234.50)");
    EXPECT_EQ(FormatCurrencyText(LOCALE_USER_DEFAULT, L"0"), L"$0.00");
    // Text that is not a number gives an empty string, not an exception.
    EXPECT_EQ(FormatCurrencyText(LOCALE_USER_DEFAULT, L"Invalid"), L"");

    wchar_t decimal[] = L",";
    wchar_t thousand[] = L".";
    wchar_t euro[] = L"EUR";
    // The last two numbers are the negative and positive orders. Positive order 3 puts the symbol
    // after the amount with a space between.
    CURRENCYFMTW format{2, 1, 3, decimal, thousand, 0, 3, euro};
    EXPECT_EQ(FormatCurrencyText(LOCALE_USER_DEFAULT, L"1234.5", &format), L"1.234,50 EUR");
    const wchar_t* negatives[] = {L"(EUR1,5)", L"-EUR1,5",  L"EUR-1,5",   L"EUR1,5-",
                                  L"(1,5EUR)", L"-1,5EUR",  L"1,5-EUR",   L"1,5EUR-",
                                  L"-1,5 EUR", L"-EUR 1,5", L"1,5 EUR-",  L"EUR 1,5-",
                                  L"EUR -1,5", L"1,5- EUR", L"(EUR 1,5)", L"(1,5 EUR)"};
    format.NumDigits = 1;
    // Only the negative order changes here. The positive order stays 3 and has no effect on
    // negative amounts.
    for (UINT order = 0; order < 16; ++order)
    {
        format.NegativeOrder = order;
        EXPECT_EQ(FormatCurrencyText(LOCALE_USER_DEFAULT, L"-1.5", &format), negatives[order]) << order;
    }
    // 29 characters is the largest amount the callers hold.
    wchar_t buffer[30];
    // The two surplus decimals are rounded away, .5807 to .58.
    EXPECT_GT(GetCurrencyFormatW(0, 0, L"922337203685477.5807", nullptr, buffer, 30), 0);
    EXPECT_STREQ(buffer, L"$922,337,203,685,477.58");
}

TEST(LocaleFormat, LocaleInfo)
{
    wchar_t buffer[50];
    struct Case
    {
        LCTYPE type;
        const wchar_t* text;
    };
    // Day and month names have consecutive type numbers, with Monday and January first, so + 6 is
    // Sunday and + 11 is December.
    const Case cases[] = {
        {LOCALE_IDIGITS, L"2"},
        {LOCALE_INEGNUMBER, L"1"},
        {LOCALE_SDECIMAL, L"."},
        {LOCALE_STHOUSAND, L","},
        {LOCALE_SENGLANGUAGE, L"English"},
        {LOCALE_IMEASURE, L"1"},
        {LOCALE_SCURRENCY, L"$"},
        {LOCALE_SSHORTDATE, L"M/d/yyyy"},
        {LOCALE_SDAYNAME1, L"Monday"},
        {LOCALE_SDAYNAME1 + 6, L"Sunday"},
        {LOCALE_SMONTHNAME1 + 11, L"December"},
        {LOCALE_S2359, L"PM"},
    };
    for (const auto& c : cases)
    {
        ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, c.type, buffer, 50), 0) << c.type;
        EXPECT_STREQ(buffer, c.text);
    }
    // With no buffer the call returns the size needed, 7 letters and the terminator, so a buffer
    // of 7 is just too small.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, nullptr, 0), 8);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, buffer, 7), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x7777, buffer, 50), 0);
    DWORD number = 0;
    // With LOCALE_RETURN_NUMBER the buffer receives a DWORD instead of text. The size and the
    // result are counted in wchar_t units, so both are derived from sizeof to hold for either
    // width of wchar_t.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE | LOCALE_RETURN_NUMBER,
                             reinterpret_cast<LPWSTR>(&number), sizeof number / sizeof(wchar_t)),
              static_cast<int>(sizeof number / sizeof(wchar_t)));
    EXPECT_EQ(number, 1u);
}

TEST(LocaleFormat, DatesAndTimes)
{
    // The third field, the day of the week, is left at 0, which means Sunday. The expected
    // "Tuesday" shows that the weekday is worked out from the date.
    const SYSTEMTIME morning{2025, 3, 0, 4, 9, 15, 2, 0};
    EXPECT_EQ(FormatDateText(LOCALE_USER_DEFAULT, DATE_LONGDATE, morning), L"Tuesday, March 4, 2025");
    EXPECT_EQ(FormatDateText(LOCALE_USER_DEFAULT, DATE_SHORTDATE, morning), L"3/4/2025");
    EXPECT_EQ(FormatTimeText(LOCALE_USER_DEFAULT, 0, morning), L"9:15:02 AM");
    EXPECT_EQ(FormatTimeText(LOCALE_USER_DEFAULT, TIME_NOSECONDS, morning), L"9:15 AM");
    EXPECT_EQ(FormatTimeText(LOCALE_USER_DEFAULT, TIME_NOMINUTESORSECONDS, morning), L"9 AM");
    EXPECT_EQ(FormatTimeText(LOCALE_USER_DEFAULT, TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT, morning),
              L"9:15:02");

    const SYSTEMTIME evening{1999, 12, 0, 31, 23, 5, 9, 0};
    EXPECT_EQ(FormatTimeText(LOCALE_USER_DEFAULT, 0, evening), L"11:05:09 PM");
    // Text in single quotes is copied as it stands, and a doubled quote gives one quote character.
    // A single t gives only the first letter of the AM or PM text.
    EXPECT_EQ(FormatTimeText(LOCALE_USER_DEFAULT, 0, evening, L"HH'h'mm''ss t"), L"23h05'09 P");
    EXPECT_EQ(FormatDateText(LOCALE_USER_DEFAULT, 0, evening, L"ddd dd MMM yy, 'week' d"),
              L"Fri 31 Dec 99, week 31");
    // Hour 0 is shown as 12 on the 12-hour clock. 29 February is valid in 2024 but refused for
    // 2023 below.
    const SYSTEMTIME midnight{2024, 2, 0, 29, 0, 0, 0, 0};
    EXPECT_EQ(FormatTimeText(LOCALE_USER_DEFAULT, 0, midnight), L"12:00:00 AM");
    EXPECT_EQ(FormatDateText(LOCALE_USER_DEFAULT, DATE_LONGDATE, midnight), L"Thursday, February 29, 2024");

    wchar_t buffer[100];
    const SYSTEMTIME badDay{2023, 2, 0, 29, 0, 0, 0, 0};
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &badDay, nullptr, buffer, 100), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The short and long date flags exclude each other.
    EXPECT_EQ(
        GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE | DATE_LONGDATE, &morning, nullptr, buffer, 100),
        0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    // The current time when none is given.
    EXPECT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, buffer, 100), 0);
}

TEST(LocaleFormat, ReplacedSettingsAndLocale1033)
{
    LocaleSettings s;
    s.decimalSep = L",";
    s.thousandSep = L".";
    s.englishLanguage = L"German";
    s.longDate = L"dddd, d. MMMM yyyy";
    // Index 2 is Tuesday, so this array starts with Sunday, unlike the LOCALE_SDAYNAME1 numbers.
    // The months start with January at 0.
    s.dayNames[2] = L"Dienstag";
    s.monthNames[2] = L"M\u00e4rz";
    // Affects LOCALE_USER_DEFAULT only. Locale 1033 keeps its US English texts and separators, as
    // the paired checks below show.
    SetUserLocaleSettings(s);
    const SYSTEMTIME day{2025, 3, 0, 4, 9, 15, 2, 0};
    EXPECT_EQ(FormatDateText(LOCALE_USER_DEFAULT, DATE_LONGDATE, day), L"Dienstag, 4. M\u00e4rz 2025");
    EXPECT_EQ(FormatDateText(1033, DATE_LONGDATE, day), L"Tuesday, March 4, 2025");
    EXPECT_EQ(FormatNumberText(LOCALE_USER_DEFAULT, L"1234.5"), L"1.234,50");
    EXPECT_EQ(FormatNumberText(1033, L"1234.5"), L"1,234.50");
    wchar_t buffer[50];
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, buffer, 50);
    EXPECT_STREQ(buffer, L"German");
    // The settings are shared by the whole process, so the defaults must be put back for tests
    // that run later. The checks above do not end the test when they fail, so this line is still
    // reached.
    SetUserLocaleSettings(LocaleSettings());
}

} // namespace
