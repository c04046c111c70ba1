/*
 * Pins down the currency type: a signed 64-bit count of ten-thousandths paired with a valid, null
 * or invalid status. The tests go from arithmetic and overflow to formatting, then parsing under
 * US and user-set rules, and last the bytes an archive stores. Expected amounts are mostly written
 * as the raw integer, so 1.5 appears as 15000. User locale settings are shared state, so tests
 * that change them use a fixture that puts the defaults back.
 */
#include "platform/core/COleCurrency.h"

#include <gtest/gtest.h>

namespace
{

// Restores the user's locale settings after a test that changes them.
class UserLocale : public testing::Test
{
protected:
    // The state put back is a default-constructed LocaleSettings, not a copy taken before the
    // test.
    void TearDown() override { SetUserLocaleSettings(LocaleSettings()); }

    // Swaps the roles of point and comma for plain and for monetary numbers alike, since the parse
    // and format tests both depend on them.
    static void UseGerman()
    {
        LocaleSettings s;
        s.decimalSep = L",";
        s.thousandSep = L".";
        s.monDecimalSep = L",";
        s.monThousandSep = L".";
        s.currencySymbol = L"\u20ac";
        s.posCurr = 3;
        s.negCurr = 8;
        SetUserLocaleSettings(s);
    }
};

TEST(Currency, ArithmeticAndStatus)
{
    const COleCurrency a(12, 3456);
    // 12 * 10000 + 3456 = 123456.
    EXPECT_EQ(a.m_cur.int64, 123456);
    EXPECT_EQ(a.GetStatus(), COleCurrency::valid);
    EXPECT_EQ((a + a).m_cur.int64, 246912);
    // 123456 - 200000 = -76544: the result may go below zero and stays valid.
    EXPECT_EQ((a - COleCurrency(20, 0)).m_cur.int64, -76544);
    EXPECT_EQ((-a).m_cur.int64, -123456);
    EXPECT_EQ((a * 3).m_cur.int64, 370368);
    EXPECT_EQ((a / 2).m_cur.int64, 61728);
    // Division by zero is reported through the status and does not trap.
    EXPECT_EQ((a / 0).GetStatus(), COleCurrency::invalid);

    COleCurrency nullAmount;
    nullAmount.SetStatus(COleCurrency::null);
    COleCurrency bad;
    bad.SetStatus(COleCurrency::invalid);
    EXPECT_EQ((a + nullAmount).GetStatus(), COleCurrency::null);
    // Null outranks invalid when the two meet in a sum.
    EXPECT_EQ((bad + nullAmount).GetStatus(), COleCurrency::null);
    EXPECT_EQ((a - bad).GetStatus(), COleCurrency::invalid);

    CURRENCY big;
    // The largest 64-bit value: one more ten-thousandth, or doubling, must give an invalid status
    // and not wrap round to a negative amount.
    big.int64 = 9223372036854775807LL;
    EXPECT_EQ((COleCurrency(big) + COleCurrency(0, 1)).GetStatus(), COleCurrency::invalid);
    EXPECT_EQ((COleCurrency(big) * 2).GetStatus(), COleCurrency::invalid);
    // 922337203685478 * 10000 is 9223372036854780000, just over the 64-bit limit. The next line
    // uses one unit less plus 5807, which lands exactly on the limit.
    EXPECT_EQ(COleCurrency(922337203685478L, 0).GetStatus(), COleCurrency::invalid);
    EXPECT_EQ(COleCurrency(922337203685477L, 5807).m_cur.int64, 9223372036854775807LL);

    // Equality takes the status into account, order only the amount.
    COleCurrency zeroInvalid;
    zeroInvalid.SetStatus(COleCurrency::invalid);
    EXPECT_NE(COleCurrency(), zeroInvalid);
    // The fraction may exceed one unit and carries over: 0 units and 15000 ten-thousandths make
    // 1.5.
    EXPECT_EQ(COleCurrency(1, 5000), COleCurrency(0, 15000));
    EXPECT_LT(COleCurrency(-1, 0), COleCurrency());
    EXPECT_GE(a, COleCurrency(12, 3456));

    // The high half is signed and the low half unsigned: -1 * 2^32 + 4294967280 = -16.
    const CURRENCY halves = CURRENCY::FromHalves(-1, 0xFFFFFFF0u);
    EXPECT_EQ(halves.int64, -16);
    EXPECT_EQ(halves.Hi(), -1);
    EXPECT_EQ(halves.Lo(), 0xFFFFFFF0u);
}

TEST(Currency, FormatIsAPlainNumber)
{
    struct Case
    {
        long units;
        long fraction;
        const wchar_t* text;
    };
    // Trailing zeros of the fraction are dropped and thousands are not grouped. -0.25 has zero
    // whole units, so its sign cannot be taken from the units alone.
    const Case cases[] = {
        {1234, 5000, L"1234.5"}, {12, 3456, L"12.3456"}, {0, 0, L"0"},
        {0, -2500, L"-0.25"},    {-7, 0, L"-7"},         {1000000, 1, L"1000000.0001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(COleCurrency(c.units, c.fraction).Format(0, 1033), c.text);
    CURRENCY smallest;
    // Written as a subtraction because the literal 9223372036854775808 does not fit in long long.
    // This amount has no positive counterpart, so a formatter cannot simply negate it.
    smallest.int64 = -9223372036854775807LL - 1;
    EXPECT_EQ(COleCurrency(smallest).Format(0, 1033), L"-922337203685477.5808");

    COleCurrency none;
    none.SetStatus(COleCurrency::null);
    EXPECT_EQ(none.Format(0, 1033), L"");
    none.SetStatus(COleCurrency::invalid);
    EXPECT_EQ(none.Format(0, 1033), L"Invalid");
}

struct ParseCase
{
    const wchar_t* text;
    bool ok;
    // The amount in ten-thousandths; for refused text it is 0, because a failed parse must also
    // clear the amount.
    long long value;
};

TEST(Currency, ParseUnitedStates)
{
    // Digits past the fourth decimal are rounded half to even: 1.23445 gives 12344 and 1.23455
    // gives 12346. After a thousands separator exactly three digits must follow, so "1,5" and
    // "1,234,56" fail. A minus may stand before or after the amount, or be expressed by brackets,
    // but two of these forms cannot be combined.
    const ParseCase cases[] = {
        {L"1234.5", true, 12345000},
        {L"$1,234.50", true, 12345000},
        {L" $ 1,234.50 ", true, 12345000},
        {L"1,234,567.89", true, 12345678900},
        {L"-$12.34", true, -123400},
        {L"$-12.34", true, -123400},
        {L"12.34-", true, -123400},
        {L"($12.34)", true, -123400},
        {L"(12.34)", true, -123400},
        {L"+5", true, 50000},
        {L"0", true, 0},
        {L".75", true, 7500},
        {L"12.", true, 120000},
        {L"1.23456", true, 12346},
        {L"1.23445", true, 12344},
        {L"1.23455", true, 12346},
        {L"922337203685477.5807", true, 9223372036854775807LL},
        {L"-922337203685477.5808", true, -9223372036854775807LL - 1},
        {L"922337203685477.5808", false, 0},
        {L"99999999999999999999", false, 0},
        {L"", false, 0},
        {L"   ", false, 0},
        {L"abc", false, 0},
        {L"12abc", false, 0},
        {L"$", false, 0},
        {L"1,5", false, 0},
        {L"12,34.5", false, 0},
        {L"1,234,56", false, 0},
        {L"1,", false, 0},
        {L",123", false, 0},
        {L"1.2.3", false, 0},
        {L"--5", false, 0},
        {L"-(5)", false, 0},
        {L"(5", false, 0},
        {L"5)", false, 0},
        {L"$5$", false, 0},
        {L"12 34", false, 0},
        {L"\u20ac5", false, 0},
        {L"1e3", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "text: \"" << c.text << "\"");
        // Starts at 99 so that a failed parse which left the old amount in place would be noticed.
        COleCurrency cur(99, 0);
        EXPECT_EQ(cur.ParseCurrency(c.text, 0, LANG_USER_DEFAULT), c.ok);
        EXPECT_EQ(cur.GetStatus(), c.ok ? COleCurrency::valid : COleCurrency::invalid);
        EXPECT_EQ(cur.m_cur.int64, c.value);
    }
    COleCurrency cur;
    EXPECT_FALSE(cur.ParseCurrency(nullptr));
}

TEST_F(UserLocale, ParseAndFormatFollowTheUserLocale)
{
    UseGerman();
    // "1.5" fails because the point now separates thousands and one digit is not a full group;
    // "$5" fails because the symbol is now the euro sign.
    const ParseCase cases[] = {
        {L"1.234,50 \u20ac", true, 12345000},
        {L"1234,5", true, 12345000},
        {L"-1.234,50\u20ac", true, -12345000},
        {L"1.5", false, 0},
        {L"$5", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "text: \"" << c.text << "\"");
        COleCurrency cur;
        EXPECT_EQ(cur.ParseCurrency(c.text, 0, LOCALE_USER_DEFAULT), c.ok);
        EXPECT_EQ(cur.m_cur.int64, c.value);
    }
    // The user's decimal comma is applied, still without grouping; naming locale 1033 ignores the
    // user's settings.
    EXPECT_EQ(COleCurrency(1234, 5000).Format(0, LANG_USER_DEFAULT), L"1234,5");
    EXPECT_EQ(COleCurrency(1234, 5000).Format(0, 1033), L"1234.5");
    // en-US text stays readable through locale 1033 whatever the user's settings.
    COleCurrency cur;
    EXPECT_TRUE(cur.ParseCurrency(L"$1,234.50", 0, 1033));
    EXPECT_EQ(cur.m_cur.int64, 12345000);
}

TEST_F(UserLocale, BlankThousandsSeparator)
{
    LocaleSettings s;
    // The separator is a no-break space, yet text typed with an ordinary space must parse too.
    s.monThousandSep = L"\u00a0";
    s.thousandSep = L"\u00a0";
    s.monDecimalSep = L",";
    s.decimalSep = L",";
    s.currencySymbol = L"\u20ac";
    SetUserLocaleSettings(s);
    COleCurrency cur;
    EXPECT_TRUE(cur.ParseCurrency(L"1 234,5 \u20ac"));
    EXPECT_EQ(cur.m_cur.int64, 12345000);
    EXPECT_TRUE(cur.ParseCurrency(L"1\u00a0234\u00a0567"));
    EXPECT_EQ(cur.m_cur.int64, 12345670000);
    // The last group has two digits instead of three, so the space does not count as a separator.
    EXPECT_FALSE(cur.ParseCurrency(L"12 34"));
}

} // namespace

#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"

#include <vector>

namespace
{

// The archive is closed before GetData, since bytes still in its buffer would otherwise be absent
// from the result.
std::vector<BYTE> StoreAmount(const COleCurrency& cur)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << cur;
        ar.Close();
    }
    return file.GetData();
}

// An exception from the archive passes through to the caller, which the short-stream check relies
// on.
COleCurrency LoadAmount(const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    // Starts as a valid 1 so that the load has to overwrite both status and amount.
    COleCurrency cur(1, 0);
    ar >> cur;
    return cur;
}

// Twelve bytes: a 32-bit status, then the high half, then the low half, each little-endian. The
// high half comes first, so the amount cannot be written as one little-endian 64-bit integer.
TEST(CurrencyArchive, ByteLayout)
{
    // 12.3456: status 0, high half 0, low half 123456 (0x0001E240).
    const std::vector<BYTE> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0xE2, 0x01, 0x00};
    EXPECT_EQ(StoreAmount(COleCurrency(12, 3456)), expected);
    EXPECT_EQ(LoadAmount(expected), COleCurrency(12, 3456));

    // -1/10000: high half -1, low half 0xFFFFFFFF.
    const std::vector<BYTE> negative = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(StoreAmount(COleCurrency(0, -1)), negative);
    EXPECT_EQ(LoadAmount(negative).m_cur.int64, -1);

    COleCurrency nullAmount;
    nullAmount.SetStatus(COleCurrency::null);
    EXPECT_EQ(LoadAmount(StoreAmount(nullAmount)), nullAmount);
    CURRENCY big;
    big.int64 = 9223372036854775807LL;
    EXPECT_EQ(LoadAmount(StoreAmount(COleCurrency(big))), COleCurrency(big));

    // An unknown status reads as invalid; a short stream fails as the archive says.
    EXPECT_EQ(LoadAmount({7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}).GetStatus(), COleCurrency::invalid);
    try
    {
        // Ten bytes end in the middle of the low half, which has only two of its four bytes.
        LoadAmount({0, 0, 0, 0, 0, 0, 0, 0, 1, 0});
        ADD_FAILURE() << "a short stream must raise";
    }
    catch (const CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

} // namespace
