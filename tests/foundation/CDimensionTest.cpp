/*
 * Pins the arithmetic, comparison, input and storage rules of a length held as a whole number of
 * 1/16384 inch, with the inches it was made from kept beside it. The first tests work on plain
 * values, mostly built from raw units so that limits can be hit exactly. The field tests run in a
 * fixture, because text input and output go through a display format shared by the whole program.
 * The archive tests feed hand-built bodies of old and current layouts to Serialize and check the
 * value, the inches or the error that results.
 */
#include "foundation/CDimension.h"

#include "foundation/CParseField.h"
#include "foundation/DimensionDisplayFormat.h"
#include "platform/core/CException.h"
#include "tests/common/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using archive_bytes::Builder;

namespace
{
// Builds a length from raw units, avoiding the rounding that a conversion from inches would bring
// in.
CDimension Units(int32_t v)
{
    return CDimension::FromFixedValue(v);
}

TEST(CDimension, ComparisonsCarryTheirTolerance)
{
    struct Case
    {
        int32_t a, b;
        bool equal, less, greater, close, clearlyLess;
    };
    // Lengths up to 2 units apart are equal and up to 32 apart are close: 102 equals 100 but 103
    // does not, and 132 is close to 100 but 133 is not. The last row puts the two ends of the
    // range against each other, a difference of 393216000 units that still fits in 32 bits.
    const Case cases[] = {
        {100, 100, true, false, false, true, false},
        {100, 102, true, false, false, true, false},
        {100, 103, false, true, false, true, false},
        {103, 100, false, false, true, true, false},
        {100, 132, false, true, false, true, false},
        {100, 133, false, true, false, false, true},
        {-5, -2, false, true, false, true, false},
        {CDimension::MaxValue, -CDimension::MaxValue, false, false, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        const CDimension a = Units(c.a), b = Units(c.b);
        // The operators must agree with each other under the tolerance: != is the opposite of ==,
        // and <= holds exactly when > does not.
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a != b, !c.equal);
        EXPECT_EQ(a < b, c.less);
        EXPECT_EQ(a > b, c.greater);
        EXPECT_EQ(a <= b, !c.greater);
        EXPECT_EQ(a >= b, !c.less);
        EXPECT_EQ(a.IsClose(b), c.close);
        EXPECT_EQ(a.IsClearlyLess(b), c.clearlyLess);
    }
    // IsNonNegative allows the same 2 units below zero, while IsPositive is exact and accepts a
    // single unit.
    EXPECT_TRUE(Units(-2).IsNonNegative());
    EXPECT_FALSE(Units(-3).IsNonNegative());
    EXPECT_FALSE(Units(0).IsPositive());
    EXPECT_TRUE(Units(1).IsPositive());
}

TEST(CDimension, ContainersAndSortsUseTheExactOrder)
{
    // 0, 2 and 4 are each "equal" to their neighbour under the tolerance, but not to each other.
    std::map<CDimension, int> byLength;
    // The map names no comparator, so its default one must give the exact order. With the tolerant
    // operator< the keys 0 and 2 would count as the same and only two entries would remain.
    byLength[Units(0)] = 0;
    byLength[Units(2)] = 2;
    byLength[Units(4)] = 4;
    EXPECT_EQ(byLength.size(), 3u);
    EXPECT_EQ(byLength.at(Units(2)), 2);

    // The values are 0 to 4 in mixed order, so after an exact sort each one equals its index. A
    // sort with the tolerant operator< would break the ordering rules that std::sort requires.
    std::vector<CDimension> lengths{Units(4), Units(1), Units(3), Units(0), Units(2)};
    std::sort(lengths.begin(), lengths.end(), CDimension::ExactLess());
    for (size_t i = 0; i < lengths.size(); ++i)
        EXPECT_EQ(lengths[i].GetFixedValue(), static_cast<int32_t>(i));
}

TEST(CDimension, InchesCacheKeepsTheExactNumberUntilArithmetic)
{
    // 0.3 * 16384 is 4915.2 and is held as 4915, but the inches stay at the 0.3 given. Adding even
    // zero drops them, and 4915 / 16384 = 0.29998779296875 is what remains.
    const CDimension d = CDimension::FromInches(0.3);
    EXPECT_EQ(d.GetFixedValue(), 4915);
    EXPECT_EQ(d.GetInches(), 0.3);
    EXPECT_EQ((d + CDimension::Zero).GetInches(), 0.29998779296875);
    EXPECT_EQ(CDimension::OneUnit.GetInches(), 0.00006103515625);
    EXPECT_EQ(CDimension::Max.GetInches(), 12000.0);
    EXPECT_TRUE(CDimension().IsValid());
    EXPECT_EQ(CDimension::InchesToFixed(1.5), 24576);
}

TEST(CDimension, AdditionAndMultiplicationClampAtTheMaximum)
{
    // The largest length is 12000 inches, or 196608000 units. Going past it keeps the maximum and
    // sets the overflow flag; merely reaching or coming close to it does not.
    const CDimension sum = CDimension::Max + CDimension::OneUnit;
    EXPECT_EQ(sum.GetFixedValue(), CDimension::MaxValue);
    EXPECT_TRUE(sum.IsOverflow());
    EXPECT_FALSE((CDimension::Max - CDimension::OneUnit).IsOverflow());

    struct Case
    {
        int32_t value;
        int factor;
        int32_t expected;
        bool overflow;
    };
    // A negative factor counts as an overflow even when the value is 0. Half the maximum,
    // 98304000, doubles to exactly the maximum and passes; one unit more gives 196608002 and is
    // clamped. A negative value with a positive factor is multiplied as usual.
    const Case cases[] = {
        {16384, 3, 49152, false},
        {16384, 0, 0, false},
        {16384, -1, CDimension::MaxValue, true},
        {0, -1, CDimension::MaxValue, true},
        {CDimension::MaxValue / 2, 2, CDimension::MaxValue, false},
        {CDimension::MaxValue / 2 + 1, 2, CDimension::MaxValue, true},
        // A 32-bit product would wrap to a small positive number here.
        {100000, 50000, CDimension::MaxValue, true},
        {-16384, 4, -65536, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " x " << c.factor);
        const CDimension product = Units(c.value).MultiplyBy(c.factor);
        EXPECT_EQ(product.GetFixedValue(), c.expected);
        EXPECT_EQ(product.IsOverflow(), c.overflow);
        // Overflow and validity are separate: a clamped product is still a valid length.
        EXPECT_TRUE(product.IsValid());
    }

    // Division drops the fraction toward zero, so -3.5 becomes -3. A zero divisor yields an
    // invalid length instead of a crash.
    EXPECT_EQ(Units(-7).Divide(2).GetFixedValue(), -3);
    EXPECT_FALSE(Units(7).Divide(0).IsValid());
    // Subtraction has no lower clamp.
    EXPECT_EQ((CDimension::Zero - CDimension::Max - CDimension::Max).GetFixedValue(),
              -2 * CDimension::MaxValue);
}

TEST(CDimension, FromInchesClampsOutOfRangeNumbers)
{
    const CDimension huge = CDimension::FromInches(1e9);
    EXPECT_EQ(huge.GetFixedValue(), CDimension::MaxValue);
    EXPECT_TRUE(huge.IsOverflow());
    // Clamping also replaces the remembered inches, so the 1e9 passed in does not come back.
    EXPECT_EQ(huge.GetInches(), 12000.0);
    // Unlike subtraction, the conversion from inches clamps at the negative end as well.
    const CDimension low = CDimension::FromInches(-1e9);
    EXPECT_EQ(low.GetFixedValue(), -CDimension::MaxValue);
    EXPECT_TRUE(low.IsOverflow());
    EXPECT_FALSE(CDimension::FromInches(12000.0).IsOverflow());
    // NaN has no nearest limit to clamp to, so the result is marked invalid.
    EXPECT_FALSE(CDimension::FromInches(std::numeric_limits<double>::quiet_NaN()).IsValid());
}

TEST(CDimension, SplitFeetInches)
{
    int feet = 0;
    double inches = 0.0;
    CDimension::SplitFeetInches(66.5, feet, inches);
    EXPECT_EQ(feet, 5);
    EXPECT_EQ(inches, 6.5);
    // The missing 0.00001 inch is less than one unit, so the result carries over to 2 feet 0
    // inches instead of showing 1 foot and almost 12 inches.
    CDimension::SplitFeetInches(23.99999, feet, inches);
    EXPECT_EQ(feet, 2);
    EXPECT_EQ(inches, 0.0);
    // Both parts carry the sign: -13 is -1 foot and -1 inch.
    CDimension::SplitFeetInches(-13.0, feet, inches);
    EXPECT_EQ(feet, -1);
    EXPECT_EQ(inches, -1.0);
}

// Puts the default display format in place for each test and restores the previous one afterwards.
// The format is shared, so without this the results would depend on which tests ran before.
class CDimensionField : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = DimensionDisplayFormat::Current();
        DimensionDisplayFormat::SetCurrent({});
    }
    void TearDown() override { DimensionDisplayFormat::SetCurrent(saved); }

    // A field holding only a number; the flag tells the reader which member to use, and the text
    // stays empty.
    static CParseField Number(double x)
    {
        CParseField f;
        f.m_number = x;
        f.m_flags = CParseField::NumberFlag;
        return f;
    }
    static CParseField Text(const wchar_t* text)
    {
        CParseField f;
        f.m_text = text;
        f.m_flags = CParseField::TextFlag;
        return f;
    }

    DimensionDisplayFormat saved;
};

TEST_F(CDimensionField, SetFromFieldChecksTheRange)
{
    struct Case
    {
        CParseField field;
        bool allowZero, allowNegative;
        bool accepted;
        double inches; // when accepted
    };
    // Zero needs allowZero and negative numbers need allowNegative; allowing one does not allow
    // the other. Numbers beyond 12000 inches are refused here, whereas FromInches clamps them.
    // Text follows the same zero rule, and a ~ at either end of it is ignored.
    const Case cases[] = {
        {Number(0.0), false, false, false, 0},
        {Number(0.0), true, false, true, 0.0},
        {Number(CDimension::OneUnit.GetInches()), false, false, true, CDimension::OneUnit.GetInches()},
        {Number(-1.0), true, false, false, 0},
        {Number(-12000.0), false, true, true, -12000.0},
        {Number(12000.5), true, true, false, 0},
        {Number(std::numeric_limits<double>::quiet_NaN()), true, true, false, 0},
        {Text(L"5~"), false, false, true, 5.0},
        {Text(L"~5 1/2~"), false, false, true, 5.5},
        {Text(L"abc"), true, true, false, 0},
        {Text(L"0"), false, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.field.m_text.GetString() << " / " << c.field.m_number);
        // The 7 inches stand for an earlier value, which a refused field must leave as it was.
        CDimension d = CDimension::FromInches(7.0);
        EXPECT_EQ(d.SetFromField(c.field, c.allowZero, c.allowNegative), c.accepted);
        EXPECT_EQ(d.GetInches(), c.accepted ? c.inches : 7.0);
    }

    CDimension d = CDimension::FromInches(7.0);
    // SetField takes no options and refuses zero. Neither this call nor the next may change the 7
    // inches, which the last check confirms for both.
    EXPECT_FALSE(d.SetField(Number(0.0)));
    EXPECT_TRUE(d.SetFromField(CParseField(), false, false)); // neither flag: accepted, unchanged
    EXPECT_EQ(d.GetInches(), 7.0);
}

TEST_F(CDimensionField, GetFieldFillsWhatIsAsked)
{
    const CDimension d = CDimension::FromInches(5.5);
    CParseField both;
    // The second argument is a mask of what to fill: bit 1 is the text and bit 2 the number.
    // Asking for 7 fills both, and the flags report 3, only what was filled.
    EXPECT_TRUE(d.GetField(both, 7));
    EXPECT_EQ(both.m_text, L"5 1/2\"");
    EXPECT_EQ(both.m_number, 5.5);
    EXPECT_EQ(both.m_flags, 3u);
    CParseField numberOnly;
    d.GetField(numberOnly, 2);
    EXPECT_TRUE(numberOnly.m_text.IsEmpty());
    EXPECT_EQ(numberOnly.m_flags, 2u);
}

// Stored bodies, written by hand as the file layouts give them.
TEST(CDimensionArchive, StoresVersionTwoAndTheValue)
{
    const auto bytes =
        archive_bytes::Store([](ArchiveWrapper& ar) { CDimension(Units(-24576)).Serialize(ar); });
    EXPECT_EQ(bytes, Builder().Int(2).Int(-24576).Get());
    // WriteBody gives the same layout as Serialize when storing: the version, then the value.
    const auto body = archive_bytes::Store([](ArchiveWrapper& ar) { Units(7).WriteBody(ar); });
    EXPECT_EQ(body, Builder().Int(2).UInt(7).Get());
}

TEST(CDimensionArchive, LoadsEveryStoredForm)
{
    struct Case
    {
        const char* name;
        UINT schema;
        archive_bytes::Bytes bytes;
        int32_t value;
        double inches;
    };
    // The schema picks the layout. Schemas 6, 12 and 15 start with a version: 2 holds units as
    // they are, 1 holds 1/256 inch, so 100 * 64 = 6400. Schemas 1 to 3 hold a double in inches,
    // and 0, 4 and 5 hold 1/128 inch, so 100 * 128 = 12800. The double -2.0 gives -32767, one unit
    // short of -32768, yet its inches still read -2.0.
    const Case cases[] = {
        {"version 2", 15, Builder().Int(2).Int(-24576), -24576, -1.5},
        {"version 2 at the maximum", 15, Builder().Int(2).Int(CDimension::MaxValue), CDimension::MaxValue,
         12000.0},
        {"version 2 at the negative maximum", 15, Builder().Int(2).Int(-CDimension::MaxValue),
         -CDimension::MaxValue, -12000.0},
        {"version 1 in 1/256 inch", 6, Builder().Int(1).UInt(100), 6400, 6400 / 16384.0},
        {"version 1 negative", 12, Builder().Int(1).Int(-256), -16384, -1.0},
        {"schema 1 double", 1, Builder().Double(0.3), 4915, 0.3},
        {"schema 2 double above the maximum", 2, Builder().Double(12500.0), CDimension::MaxValue, 12000.0},
        {"schema 3 double (rounds toward zero)", 3, Builder().Double(-2.0), -32767, -2.0},
        {"schema 5 in 1/128 inch", 5, Builder().UInt(100), 12800, 12800 / 16384.0},
        {"schema 4 in 1/128 inch", 4, Builder().UInt(128), 16384, 1.0},
        {"schema 0 in 1/128 inch", 0, Builder().UInt(1), 128, 128 / 16384.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts from another length, so inches left over from before the load would show up in
        // the checks.
        CDimension d = CDimension::FromInches(99.0);
        bool allUsed = false;
        archive_bytes::Load(
            c.bytes, c.schema, [&](ArchiveWrapper& ar) { d.Serialize(ar); }, &allUsed);
        EXPECT_TRUE(allUsed);
        EXPECT_EQ(d.GetFixedValue(), c.value);
        EXPECT_EQ(d.GetInches(), c.inches);
        EXPECT_TRUE(d.IsValid());
    }
}

TEST(CDimensionArchive, DamagedBodiesFailWithTheBadSchemaError)
{
    struct Case
    {
        const char* name;
        UINT schema;
        archive_bytes::Bytes bytes;
        int cause;
    };
    // Old units must be checked before or without 32-bit scaling: 0x7FFFFFFF * 64 would wrap to
    // -64, and 0x10000000 * 128 to 0, both of which look like ordinary lengths. The exact limit
    // for version 1 is 196608000 / 64 = 3072000, so one more is refused. Bodies that merely stop
    // early give endOfFile instead.
    const Case cases[] = {
        {"version 3", 15, Builder().Int(3).Int(0), CArchiveException::badSchema},
        {"version 0", 15, Builder().Int(0).Int(0), CArchiveException::badSchema},
        {"version 1 value too large", 15, Builder().Int(1).Int(0x7FFFFFFF), CArchiveException::badSchema},
        // Beyond what a typed length may be: the geometry and the engine would overflow on it.
        {"version 1 beyond the maximum", 15, Builder().Int(1).Int(CDimension::MaxValue / 64 + 1),
         CArchiveException::badSchema},
        {"version 2 beyond the maximum", 15, Builder().Int(2).Int(CDimension::MaxValue + 1),
         CArchiveException::badSchema},
        {"version 2 below the negative maximum", 15, Builder().Int(2).Int(-CDimension::MaxValue - 1),
         CArchiveException::badSchema},
        {"version 2 kerf of a damaged file", 15, Builder().Int(2).Int(-1442838528),
         CArchiveException::badSchema},
        {"1/128 inch value too large", 5, Builder().UInt(0x10000000), CArchiveException::badSchema},
        {"truncated value", 15, Builder().Int(2).Byte(1), CArchiveException::endOfFile},
        {"empty", 15, Builder(), CArchiveException::endOfFile},
        {"truncated double", 2, Builder().Int(0), CArchiveException::endOfFile},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDimension d;
        try
        {
            archive_bytes::Load(c.bytes, c.schema, [&](ArchiveWrapper& ar) { d.Serialize(ar); });
            // Reached only when the load accepts the damaged body; without it such a case would
            // pass unnoticed.
            ADD_FAILURE() << "no exception";
        }
        catch (const CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, c.cause);
            EXPECT_EQ(e.m_strFileName, archive_bytes::FilePath);
        }
    }
}

TEST(CDimensionArchive, LoadingKeepsTheFlags)
{
    // Loading replaces the value and the inches but leaves the overflow flag from the earlier
    // product set, so code that loads into a used object still sees it. The ASSERT makes sure the
    // flag was there to begin with.
    CDimension d = CDimension::Max.MultiplyBy(2);
    ASSERT_TRUE(d.IsOverflow());
    archive_bytes::Load(Builder().Int(2).Int(16384), 15, [&](ArchiveWrapper& ar) { d.Serialize(ar); });
    EXPECT_TRUE(d.IsOverflow());
    EXPECT_EQ(d.GetInches(), 1.0);
}
} // namespace
