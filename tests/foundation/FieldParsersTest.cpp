/*
 * Pins down how typed field text turns into integers, doubles, dimensions and money, and how
 * import formats turn into a filter string and a list of pairs. The parsers return 0 for an
 * accepted entry and 1 for a refused one; the dimension and money parsers also return 2 when the
 * entry is accepted but the value stays as it was. A refused entry leaves the caller's variable
 * untouched, which the tests show with a marker value or with the value stored before.
 */
#include "foundation/FieldParsers.h"
#include "foundation/CDimension.h"
#include "foundation/CMoney.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/ImportFormatLists.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(FieldParsers, IntField)
{
    struct Case
    {
        const wchar_t* text;
        int max;
        bool allowNegative;
        int result;
        int stored;
    };
    // Text after the digits is ignored, so "12abc" stores 12, and text with no digits at all
    // counts as 0. The maximum itself is accepted: 100 passes and 101 does not. The eleven-digit
    // row is refused instead of wrapping round to some int.
    const Case cases[] = {
        {L"12abc", 100, false, 0, 12},
        {L"-1", 100, false, 1, -99},
        {L"-1", 100, true, 0, -1},
        {L"101", 100, false, 1, -99},
        {L"100", 100, false, 0, 100},
        {L"abc", 100, false, 0, 0},
        {L"99999999999", 2147483647, false, 1, -99},
        {L"  7", 1000000, false, 0, 7},
    };
    for (const Case& c : cases)
    {
        // No row stores -99 on success, so finding it afterwards proves that the parser did not
        // write to the variable.
        int out = -99;
        EXPECT_EQ(ParseIntField(c.text, out, c.max, c.allowNegative), c.result)
            << CString(c.text).GetString();
        EXPECT_EQ(out, c.stored) << CString(c.text).GetString();
    }
}

TEST(FieldParsers, DoubleField)
{
    struct Case
    {
        const wchar_t* text;
        double max;
        bool allowNegative;
        int result;
        double stored;
    };
    // A single comma is a decimal separator, so "1,5" is 1.5, but two commas are refused. 1e400 is
    // beyond the range of a double. Its negative form needs its own row because a check against
    // the maximum alone would let a huge negative value through.
    const Case cases[] = {
        {L"1,5", 10.0, false, 0, 1.5},    {L"1,000,5", 1e9, false, 1, -9.0}, {L"1.5", 10.0, false, 0, 1.5},
        {L"-2", 10.0, false, 1, -9.0},    {L"-2", 10.0, true, 0, -2.0},      {L"10", 10.0, false, 0, 10.0},
        {L"10.01", 10.0, false, 1, -9.0}, {L"x", 10.0, false, 0, 0.0},       {L"1e400", 1e300, true, 1, -9.0},
        {L"-1e400", 10.0, true, 1, -9.0},
    };
    for (const Case& c : cases)
    {
        double out = -9.0;
        EXPECT_EQ(ParseDoubleField(c.text, out, c.max, c.allowNegative), c.result)
            << CString(c.text).GetString();
        EXPECT_DOUBLE_EQ(out, c.stored) << CString(c.text).GetString();
    }
    double out = 0.0;
    // Without a maximum argument there is still a limit, 2147483647, which is itself accepted.
    EXPECT_EQ(ParseDoubleFieldNoMax(L"2147483647", out, false), 0);
    EXPECT_EQ(ParseDoubleFieldNoMax(L"2147483648", out, false), 1);
}

TEST(FieldParsers, NumbersReadTheSameInAnyLocale)
{
    // The name is copied into a string because a later setlocale call may overwrite the text the
    // pointer refers to.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    double out = 0.0;
    EXPECT_EQ(ParseDoubleField(L"2.25", out, 10.0, false), 0);
    EXPECT_DOUBLE_EQ(out, 2.25);
    CDimension length;
    EXPECT_EQ(ParseDimensionField(L"5.5", length, false, false), 0);
    EXPECT_DOUBLE_EQ(length.GetInches(), 5.5);
    // The locale belongs to the whole process, so leaving the German one set would change number
    // reading and printing in later tests.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(FieldParsers, DimensionField)
{
    // The display format is shared static state; setting the default one makes a bare 5 mean five
    // inches whatever ran before.
    DimensionDisplayFormat::SetCurrent(DimensionDisplayFormat());
    CDimension value = CDimension::FromInches(5.0);
    EXPECT_EQ(ParseDimensionField(L"5", value, false, false), 2);
    EXPECT_EQ(ParseDimensionField(L"5 1/16", value, false, false), 0);
    EXPECT_DOUBLE_EQ(value.GetInches(), 5.0625);
    EXPECT_EQ(ParseDimensionField(L"x", value, false, false), 1);
    EXPECT_DOUBLE_EQ(value.GetInches(), 5.0625);
    EXPECT_EQ(ParseDimensionField(L"0", value, false, false), 1);
    EXPECT_EQ(ParseDimensionField(L"0", value, true, false), 0);
    EXPECT_EQ(ParseDimensionField(L"-2", value, true, false), 1);

    CDimension limited = CDimension::FromInches(1.0);
    EXPECT_EQ(ParseDimensionFieldMax(L"10", limited, false, 10.0, false), 0);
    EXPECT_EQ(ParseDimensionFieldMax(L"10 1/16", limited, false, 10.0, false), 1);
    EXPECT_DOUBLE_EQ(limited.GetInches(), 10.0);
}

TEST(FieldParsers, MoneyField)
{
    CMoney value(3.0);
    EXPECT_EQ(ParseMoneyField(L"3", value, CMoney::AllowZero), 2);
    EXPECT_EQ(ParseMoneyField(L"4.25", value, CMoney::AllowZero), 0);
    EXPECT_DOUBLE_EQ(value.GetAmount(), 4.25);
    EXPECT_EQ(ParseMoneyField(L"abc", value, CMoney::AllowZero), 1);
    EXPECT_DOUBLE_EQ(value.GetAmount(), 4.25);
    // Unreadable text under "accept unreadable" keeps the price; it never becomes zero.
    EXPECT_EQ(ParseMoneyField(L"abc", value, CMoney::AllowZero | CMoney::AcceptUnreadable), 2);
    EXPECT_DOUBLE_EQ(value.GetAmount(), 4.25);
    EXPECT_EQ(ParseMoneyField(L"-5", value, CMoney::AllowZero), 1);
    EXPECT_EQ(ParseMoneyField(L"-5", value, CMoney::AllowZero | CMoney::AllowNegative), 0);
    EXPECT_DOUBLE_EQ(value.GetAmount(), -5.0);
}

TEST(ImportFormatLists, PatternsAndPairsKeepTheFormatsOrder)
{
    // Each pattern brings its own leading "; ", so the result can be appended directly to an
    // existing pattern, and an empty list adds nothing.
    const std::vector<ImportFormatListEntry> formats = {{L"Comma Separated", L"csv"}, {L"Text", L"txt"}};
    EXPECT_EQ(ImportFilterPatterns(formats), L"; *.csv; *.txt");
    const auto pairs = ImportFormatPairs(formats);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first, L"Comma Separated");
    EXPECT_EQ(pairs[0].second, L"csv");
    EXPECT_EQ(pairs[1].first, L"Text");
    EXPECT_EQ(pairs[1].second, L"txt");
    EXPECT_EQ(ImportFilterPatterns({}), L"");
}
