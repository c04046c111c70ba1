/*
 * Checks money amounts and markups: rounding, reading and writing their texts, exchange with
 * CParseField, and their archived bytes. CMoney holds a count of ten-thousandths, and the tests
 * compare that count as an integer, so no rounding hides in the comparison. CMarkup reads a text
 * as a percentage, an amount or no markup, and applies it to a CMoney. The archive tests build the
 * expected bytes by hand, compare them with what is stored, and load the same bytes back.
 */
#include "foundation/CMarkup.h"
#include "foundation/CMoney.h"

#include "foundation/CParseField.h"
#include "platform/core/CException.h"
#include "tests/common/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using archive_bytes::Builder;

namespace
{
// The raw count, with 10000 to one currency unit: 0.29 gives 2900.
LONGLONG Count(const CMoney& m)
{
    return m.m_cur.int64;
}

// Sets the count directly and bypasses the conversion from double, so the archive test can choose
// the exact bits of both halves.
CMoney Amount(LONGLONG count)
{
    CURRENCY cur;
    cur.int64 = count;
    return CMoney(COleCurrency(cur));
}

TEST(CMoney, NumbersRoundToTheNearestTenThousandth)
{
    struct Case
    {
        double x;
        LONGLONG count;
    };
    // 1.23456 is 12345.6 counts and goes up to 12346, while 1.23454 goes down to 12345. Half a
    // count moves away from zero, so -0.00005 becomes -1.
    const Case cases[] = {
        {0.29, 2900},
        {-1.5, -15000},
        {1.23456, 12346},
        {1.23454, 12345},
        {0.0, 0},
        {-0.00005, -1},
        {19.99, 199900},
        {123456789.12, 1234567891200},
        {-2147483647.0, -21474836470000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        const CMoney m(c.x);
        EXPECT_EQ(m.GetStatus(), COleCurrency::valid);
        EXPECT_EQ(Count(m), c.count);
    }
    // Numbers out of range, NaN and infinity have no amount. The constructor then reports the
    // invalid status, whereas SetAmount returns false and keeps the old amount, here 2.5.
    for (double bad : {2147483648.0, -3e9, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()})
    {
        SCOPED_TRACE(bad);
        EXPECT_EQ(CMoney(bad).GetStatus(), COleCurrency::invalid);
        CMoney kept(2.5);
        EXPECT_FALSE(kept.SetAmount(bad));
        EXPECT_EQ(Count(kept), 25000);
    }
    EXPECT_EQ(CMoney(12.3456).GetAmount(), 12.3456);
    // 1.1f is slightly more than 1.1; rounding to whole counts removes the excess and leaves
    // exactly 110.
    EXPECT_EQ(Count(CMoney(100).MultiplyBy(1.1f)), 1100000);
    EXPECT_EQ(Count(CMoney(10).MultiplyBy(0.333)), 33300);
    EXPECT_EQ(Count(CMoney(1.25) + CMoney(2.5)), 37500);
    EXPECT_TRUE(CMoney(0.0).IsNonNegative());
    // This is a single count below zero, the smallest negative amount.
    EXPECT_FALSE(CMoney(-0.0001).IsNonNegative());
}

TEST(CMoney, ParseFollowsItsFlags)
{
    struct Case
    {
        const wchar_t* text;
        int flags;
        bool result;
        LONGLONG count; // the amount afterwards; it starts at 7
    };
    // Flag 1 lets an empty text through as zero, flag 2 admits negatives, including the bracketed
    // form, and flag 4 reports success for an unreadable text but leaves the amount alone. Flags
    // combine: -5 is refused with 1 and read with 3. Digits past the fourth decimal are rounded,
    // so 12.34567 gives 123457.
    const Case cases[] = {
        {L"", 0, false, 70000},
        {L"", 1, true, 0},
        {L"0", 0, false, 70000},
        {L"abc", 0, false, 70000},
        {L"abc", 4, true, 70000},
        {L"-5", 1, false, 70000},
        {L"-5", 3, true, -50000},
        {L"5", 0, true, 50000},
        {L"$1,234.50", 0, true, 12345000},
        {L"1234.5", 0, true, 12345000},
        {L"($5.00)", 2, true, -50000},
        {L"12.34567", 0, true, 123457},
        {L"1,2,3", 0, false, 70000},
        {L"5 apples", 4, true, 70000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "[" << testing::PrintToString(std::wstring(c.text)) << "] flags " << c.flags);
        // Starting from 7 tells an untouched amount, 70000, from one that was parsed as zero.
        CMoney m(7.0);
        EXPECT_EQ(m.Parse(c.text, c.flags), c.result);
        EXPECT_EQ(Count(m), c.count);
        EXPECT_EQ(m.GetStatus(), COleCurrency::valid);
    }
}

TEST(CMoney, FormatsInTheUsersCurrency)
{
    EXPECT_EQ(CMoney(1234.5).FormatText(), L"$1,234.50");
    EXPECT_EQ(CMoney(0.0).FormatText(), L"$0.00");
    EXPECT_EQ(CMoney(-5).FormatText(), L"($5.00)");
    EXPECT_EQ(CMoney(0.29).FormatText(), L"$0.29");
    EXPECT_EQ(CMoney(5).PercentOf(CMoney(40)), L"12.5%");
    // A share of zero or of a negative amount has no percentage, so the text is empty.
    EXPECT_EQ(CMoney(5).PercentOf(CMoney(0.0)), L"");
    EXPECT_EQ(CMoney(5).PercentOf(CMoney(-3)), L"");

    // Formatted amounts read back.
    for (double x : {1234.5, 0.29, 1000000.0, 0.0001})
    {
        CMoney back;
        // 0.0001 shows as $0.00 and reads back as zero, which is why zero must be allowed and the
        // tolerance is half a cent.
        ASSERT_TRUE(back.Parse(CMoney(x).FormatText(), CMoney::AllowZero));
        EXPECT_NEAR(back.GetAmount(), x, 0.005) << x;
    }
}

TEST(CMoney, ProcessLocaleChangesNothing)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.utf8") && !std::setlocale(LC_ALL, "fr_FR.utf8"))
        GTEST_SKIP() << "no decimal-comma locale installed";
    CMoney m;
    // Everything is worked out under the comma locale and kept in locals; the checks follow after
    // the restore. A reader that used the process locale would stop at the point and give 1234.
    const bool parsed = m.Parse(L"1234.56", 0);
    const CString text = CMoney(1234.5).FormatText();
    CMarkup markup(L"12.5%");
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(parsed);
    EXPECT_EQ(Count(m), 12345600);
    EXPECT_EQ(text, L"$1,234.50");
    EXPECT_EQ(markup.GetPercent(), 0.125f);
}

TEST(CMoney, FieldExchange)
{
    CParseField number;
    // The flags tell SetField which member of the field to read: the number here, the text further
    // down.
    number.m_flags = CParseField::NumberFlag;
    CMoney m(3.0);
    number.m_number = -0.01;
    EXPECT_FALSE(m.SetField(number));
    number.m_number = 1e12;
    EXPECT_FALSE(m.SetField(number));
    // Both refusals, the negative number and the one out of range, have kept the starting 3.0.
    EXPECT_EQ(Count(m), 30000);
    number.m_number = 0.0;
    EXPECT_TRUE(m.SetField(number));
    EXPECT_EQ(Count(m), 0);
    number.m_number = 0.29;
    EXPECT_TRUE(m.SetField(number));
    EXPECT_EQ(Count(m), 2900);

    CParseField text;
    text.m_flags = CParseField::TextFlag;
    text.m_text = L"abc";
    EXPECT_FALSE(m.SetField(text));
    EXPECT_EQ(Count(m), 2900);
    // An empty text clears the amount to zero, while an unreadable one is refused and keeps it.
    text.m_text = L"";
    EXPECT_TRUE(m.SetField(text));
    EXPECT_EQ(Count(m), 0);
    // A field with no flags set offers no value and is refused.
    EXPECT_FALSE(m.SetField(CParseField()));

    CParseField out;
    // Asking with 3 fills both the text and the number, and the same flags come back in the field.
    CMoney(1234.5).GetField(out, 3);
    EXPECT_EQ(out.m_text, L"$1,234.50");
    EXPECT_EQ(out.m_number, 1234.5);
    EXPECT_EQ(out.m_flags, 3u);
}

TEST(CMoney, ArchiveFormIsStatusHighAndLowHalves)
{
    struct Case
    {
        CMoney amount;
        archive_bytes::Bytes bytes;
    };
    CMoney null;
    null.SetStatus(COleCurrency::null);
    // An amount is stored as its status, then the signed high half and the unsigned low half of
    // the count. -1.0 is the count -10000, whose high half is -1 and whose low half is 0xFFFFD8F0.
    // The null status is written as 2 with a zero count.
    const Case cases[] = {
        {CMoney(12.3456), Builder().Int(0).Int(0).UInt(123456)},
        {CMoney(-1.0), Builder().Int(0).Int(-1).UInt(0xFFFFD8F0u)},
        {Amount(0x123456789ALL), Builder().Int(0).Int(0x12).UInt(0x3456789Au)},
        {null, Builder().Int(2).Int(0).UInt(0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.amount.GetAmount());
        EXPECT_EQ(archive_bytes::Store([&](ArchiveWrapper& ar) { ar.WriteCurrency(c.amount); }), c.bytes);
        COleCurrency back;
        archive_bytes::Load(c.bytes, 15, [&](ArchiveWrapper& ar) { ar.ReadCurrency(back); });
        EXPECT_EQ(back, c.amount);
    }
    COleCurrency back;
    // A status of 3 lies beyond the last known one, null, so the read throws.
    EXPECT_THROW(archive_bytes::Load(Builder().Int(3).Int(0).UInt(0), 15,
                                     [&](ArchiveWrapper& ar) { ar.ReadCurrency(back); }),
                 CArchiveException);
}

TEST(CMarkup, ParseText)
{
    struct Case
    {
        const wchar_t* text;
        int kind;
        float percent;
        LONGLONG amount;
    };
    // A percentage is kept to a tenth of a percent, so 12.34% becomes 0.123, and its sign may
    // stand before the number. A comma is a decimal point here: 1,5% is 0.015. Zero, negative and
    // unreadable texts all end as no markup, which is still a valid state.
    const Case cases[] = {
        {L"12.5%", CMarkup::Percent, 0.125f, 0},
        {L"12.34%", CMarkup::Percent, 0.123f, 0},
        {L"%12.5", CMarkup::Percent, 0.125f, 0},
        {L"1,5%", CMarkup::Percent, 0.015f, 0},
        {L"100%", CMarkup::Percent, 1.0f, 0},
        {L"10%%", CMarkup::None, 0, 0},
        {L"1,5,0%", CMarkup::None, 0, 0},
        {L"0%", CMarkup::None, 0, 0},
        {L"-5%", CMarkup::None, 0, 0},
        {L"%", CMarkup::None, 0, 0},
        {L"abc%", CMarkup::None, 0, 0},
        {L"5", CMarkup::Amount, 0, 50000},
        {L"$7.50", CMarkup::Amount, 0, 75000},
        {L"0", CMarkup::None, 0, 0},
        {L"-5", CMarkup::None, 0, 0},
        {L"abc", CMarkup::None, 0, 0},
        {L"", CMarkup::None, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const CMarkup m(c.text);
        EXPECT_EQ(m.GetKind(), c.kind);
        EXPECT_EQ(m.GetPercent(), c.percent);
        EXPECT_EQ(Count(m.GetAmount()), c.amount);
        EXPECT_TRUE(m.IsValid());
    }
}

// What a user types into a markup cell: a typo keeps the markup there, a zero takes it off.
TEST(CMarkup, ReadTextRefusesTyposAndTakesZeroAsNoMarkup)
{
    // The constructor turns both a typo and a zero into no markup. ReadText tells them apart by
    // its return value, so a caller can leave the existing markup in place after a typo.
    const struct
    {
        const wchar_t* text;
        bool read;
        int kind;
    } cases[] = {
        {L"12.5%", true, CMarkup::Percent},
        {L"$7.50", true, CMarkup::Amount},
        {L"", true, CMarkup::None},
        {L"0%", true, CMarkup::None},
        {L" 0 % ", true, CMarkup::None},
        {L"0", true, CMarkup::None},
        {L"$0.00", true, CMarkup::None},
        {L"abc", false, 0},
        {L"abc%", false, 0},
        {L"%", false, 0},
        {L"10%%", false, 0},
        {L"-5%", false, 0},
        {L"0%%", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CMarkup markup(L"10%");
        EXPECT_EQ(CMarkup::ReadText(c.text, markup), c.read);
        EXPECT_EQ(markup.GetKind(), c.read ? c.kind : CMarkup::Percent) << "a refused text keeps the markup";
    }
}

TEST(CMarkup, FormatApplyAndCompare)
{
    EXPECT_EQ(CMarkup(L"12.5%").FormatText(), L"12.5%");
    EXPECT_EQ(CMarkup(L"12.34%").FormatText(), L"12.3%");
    EXPECT_EQ(CMarkup(L"7.5").FormatText(), L"$7.50");
    EXPECT_EQ(CMarkup().FormatText(), L"");

    // A percentage raises the price, 100 * 1.1 = 110, while an amount is added, 100 + 7.5 = 107.5.
    // Without a markup the price comes back unchanged.
    EXPECT_EQ(Count(CMarkup(L"10%").Apply(CMoney(100))), 1100000);
    EXPECT_EQ(Count(CMarkup(L"7.5").Apply(CMoney(100))), 1075000);
    EXPECT_EQ(Count(CMarkup().Apply(CMoney(100))), 1000000);

    // Markups compare by value and not by text, and the kind counts: 10% and the amount 10 differ.
    EXPECT_EQ(CMarkup(L"10%"), CMarkup(L"10.0%"));
    EXPECT_NE(CMarkup(L"10%"), CMarkup(L"10"));
    EXPECT_NE(CMarkup(L"10%"), CMarkup(L"11%"));

    CParseField field;
    CMarkup(L"12.5%").GetField(field, 3);
    EXPECT_EQ(field.m_text, L"12.5%");
    // Although 3 was asked for, a markup gives out its text only, so the flags come back as 1.
    EXPECT_EQ(field.m_flags, 1u);
    CMarkup fromField(L"5");
    field.m_text = L"2%";
    EXPECT_TRUE(fromField.SetField(field));
    EXPECT_EQ(fromField.GetKind(), CMarkup::Percent);
    // A field with no flags is accepted and leaves the 2% alone, unlike CMoney, which returns
    // false for it.
    EXPECT_TRUE(fromField.SetField(CParseField()));
    EXPECT_EQ(fromField.GetKind(), CMarkup::Percent);
}

TEST(CMarkup, StoredBodyRoundTrips)
{
    struct Case
    {
        const wchar_t* text;
        archive_bytes::Bytes bytes;
    };
    // The body is a version, the amount as status, high and low halves, the percentage as a float,
    // and last the kind: 0 for none, 1 for an amount, 2 for a percentage.
    const Case cases[] = {
        {L"", Builder().Int(0).Int(0).Int(0).UInt(0).Float(0.0f).UInt(0)},
        {L"7.5", Builder().Int(0).Int(0).Int(0).UInt(75000).Float(0.0f).UInt(1)},
        {L"12.5%", Builder().Int(0).Int(0).Int(0).UInt(0).Float(0.125f).UInt(2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CMarkup m(c.text);
        EXPECT_EQ(archive_bytes::Store([&](ArchiveWrapper& ar) { m.Serialize(ar); }), c.bytes);
        // Starts as a different markup, so that a member the load failed to overwrite would show
        // in the comparison.
        CMarkup back(L"99%");
        bool allUsed = false;
        archive_bytes::Load(
            c.bytes, 15, [&](ArchiveWrapper& ar) { back.Serialize(ar); }, &allUsed);
        // No bytes may be left over, since whatever follows in an archive would then be read from
        // the wrong place.
        EXPECT_TRUE(allUsed);
        EXPECT_EQ(back, m);
    }
}

TEST(CMarkup, DamagedBodiesFailWithTheBadSchemaError)
{
    struct Case
    {
        const char* name;
        archive_bytes::Bytes bytes;
        int cause;
    };
    // The bad bodies break the rules a load enforces: version 0, a kind up to 2, no amount when
    // the kind is 0, and neither a negative nor a NaN value. The last one stops after the high
    // half of the amount, so it fails with the end-of-file cause instead.
    const Case cases[] = {
        {"version 1", Builder().Int(1).Int(0).Int(0).UInt(0).Float(0).UInt(0), CArchiveException::badSchema},
        {"kind 0 with an amount", Builder().Int(0).Int(0).Int(0).UInt(30000).Float(0).UInt(0),
         CArchiveException::badSchema},
        {"kind 3", Builder().Int(0).Int(0).Int(0).UInt(0).Float(0).UInt(3), CArchiveException::badSchema},
        {"negative percent", Builder().Int(0).Int(0).Int(0).UInt(0).Float(-0.5f).UInt(2),
         CArchiveException::badSchema},
        {"negative amount", Builder().Int(0).Int(0).Int(-1).UInt(0).Float(0).UInt(1),
         CArchiveException::badSchema},
        {"not a number",
         Builder().Int(0).Int(0).Int(0).UInt(0).Float(std::numeric_limits<float>::quiet_NaN()).UInt(2),
         CArchiveException::badSchema},
        {"truncated", Builder().Int(0).Int(0).Int(0), CArchiveException::endOfFile},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMarkup m(L"5%");
        try
        {
            archive_bytes::Load(c.bytes, 15, [&](ArchiveWrapper& ar) { m.Serialize(ar); });
            // Records the failure without leaving the function, so the validity check below still
            // runs.
            ADD_FAILURE() << "no exception";
        }
        catch (const CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, c.cause);
            EXPECT_EQ(e.m_strFileName, archive_bytes::FilePath);
        }
        // A failed load must leave a usable markup, however far the reading got.
        EXPECT_TRUE(m.IsValid());
    }
}
} // namespace
