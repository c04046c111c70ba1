/*
 * Checks the conversion between length texts and CDimension in both directions: what Parse accepts
 * and refuses, what FormatText and Format write in the display styles, and that a shown text reads
 * back as the length shown. Most expectations sit in tables whose rows go through ExpectParses or
 * FormatColumn, so these two helpers fix what a refusal and a column mean. The results depend on
 * program-wide state, namely the display format and the user's separators. The fixture saves and
 * restores the display format, while a test that changes the separators or the process locale puts
 * them back itself, before its checks run.
 */
#include "foundation/CDimension.h"

#include "foundation/DimensionDisplayFormat.h"
#include "foundation/NumberFormat.h"
#include "platform/core/LocaleFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <random>

namespace
{
// The display format is program-wide, so a test starts from the default one and leaves behind the
// one it found. Without the restore, a test that ends in millimetres would make an unmarked 5 in a
// later test read as 5 mm.
class LengthText : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = DimensionDisplayFormat::Current();
        DimensionDisplayFormat::SetCurrent({});
    }
    void TearDown() override { DimensionDisplayFormat::SetCurrent(saved); }

    DimensionDisplayFormat saved;
};

// Marks a table row whose text must be refused. It lies far outside the accepted range of 12000
// inches either way, so it can't be mistaken for a real expected length.
constexpr double Invalid = -99999.0;

struct ParseCase
{
    const wchar_t* text;
    double inches; // Invalid when the text must be refused
};

// A refused text must give both an invalid result and a fixed value of zero. An accepted one is
// checked twice: in inches within 1e-9, and by the stored fixed value, which must equal exactly
// what InchesToFixed makes of the expected inches.
void ExpectParses(const ParseCase& c, bool allowZero, bool allowNegative)
{
    // The brackets make leading and trailing blanks visible in a failure message, which matters
    // for rows such as the one holding only blanks.
    SCOPED_TRACE(testing::Message() << "text [" << testing::PrintToString(std::wstring(c.text)) << "]");
    const CDimension d = CDimension::Parse(c.text, allowZero, allowNegative);
    if (c.inches == Invalid)
    {
        EXPECT_FALSE(d.IsValid());
        EXPECT_EQ(d.GetFixedValue(), 0);
        return;
    }
    // A failed ASSERT returns from this helper only, so the caller's loop still goes on to its
    // next row.
    ASSERT_TRUE(d.IsValid());
    EXPECT_NEAR(d.GetInches(), c.inches, 1e-9);
    EXPECT_EQ(d.GetFixedValue(), CDimension::InchesToFixed(c.inches));
}

// Feet, inches and a fraction add up: 5' 6 1/2in is 60 + 6 + 0.5 = 66.5. One comma acts as a
// decimal point, so 1,000 is 1 inch, and a second comma makes the text invalid. An empty text is
// zero where zero is allowed, but a text of blanks is refused.
TEST_F(LengthText, ParsesWhatWoodworkersTypeInInches)
{
    // After feet, a fraction needs its closing inch mark: 5' 6 1/2in is read and 5' 6 1/2 is
    // refused. 3/2 and 1/0 are refused as fractions, while 0/4 is a plain zero. The range includes
    // 12000 itself but not 12000.1. A dash between a whole number and its fraction joins them and
    // is not a sign, so 5 -1/2" is 5.5 even though negatives are off here.
    const ParseCase cases[] = {
        {L"5", 5},
        {L"5in", 5},
        {L"5 in", 5},
        {L"5\"", 5},
        {L"5'", 60},
        {L"5' 6", 66},
        {L"5' 6in", 66},
        {L"5'6\"", 66},
        {L"5' 6 1/2in", 66.5},
        {L"5' 6 1/2\"", 66.5},
        {L"5'6-1/2in", 66.5},
        {L"6 1/2", 6.5},
        {L"6-1/2", 6.5},
        {L"0-1/2in", 0.5},
        {L"1/2", 0.5},
        {L".5", 0.5},
        {L"1/2'", 6},
        {L"5 1/2'", 66},
        {L"5.5", 5.5},
        {L"5,5", 5.5},
        {L"1,000", 1},
        {L"5' 3.5", 63.5},
        {L"", 0},
        {L"0", 0},
        {L"0.0", 0},
        {L"0/4", 0},
        {L"  7  ", 7},
        {L"2cm", 0.787401574},
        {L"2 CM", 0.787401574},
        {L"25mm", 0.9842519675},
        {L"1.5m", 59.05511805},
        {L"12000", 12000},
        {L"3/64", 3.0 / 64},
        // Refused.
        {L"   ", Invalid},
        {L"-0", Invalid},
        {L"+0", Invalid},
        {L".0", Invalid},
        {L"5 x", Invalid},
        {L"x", Invalid},
        {L"3/2", Invalid},
        {L"1/0", Invalid},
        {L"1.5/2", Invalid},
        {L"1/2cm", Invalid},
        {L"5 6", Invalid},
        {L"5' 6'", Invalid},
        {L"5' 6 1/2", Invalid},
        {L"5in 6", Invalid},
        {L"1,000,000", Invalid},
        {L"1.2.3", Invalid},
        {L"13000", Invalid},
        {L"12000.1", Invalid},
        {L"5inches", Invalid},
        {L"2cm 3", Invalid},
        {L"5 2cm", Invalid},
        {L"1e999", Invalid},
        {L"inf", Invalid},
        {L"nan", Invalid},
        {L"0x10", Invalid},
        // Nothing may follow the last length read.
        {L"5' 6 1/2in 3", Invalid},
        {L"5' 3.5 x", Invalid},
        {L"-5", Invalid},
        {L"5 -1/2\"", 5.5},
    };
    for (const ParseCase& c : cases)
        ExpectParses(c, true, false);
}

TEST_F(LengthText, ZeroAndNegativeNeedPermission)
{
    EXPECT_FALSE(CDimension::Parse(L"0", false, false).IsValid());
    EXPECT_FALSE(CDimension::Parse(L"", false, false).IsValid());
    // A length too small to be stored counts as zero, whatever its digits say: 0.00001 is refused
    // here, while 0.0001 is large enough to be kept.
    EXPECT_FALSE(CDimension::Parse(L"0.00001", false, false).IsValid());
    EXPECT_TRUE(CDimension::Parse(L"0.0001", false, false).IsValid());

    // A leading minus covers the whole length, so -5'6 is -(60 + 6) = -66 and not -60 + 6 = -54.
    // The range is the same on both sides of zero: -12000 is read and -13000 refused.
    const ParseCase negatives[] = {
        {L"-5 1/2", -5.5},   {L"-5-1/2", -5.5},    {L"-5'6", -66},         {L"-1/2", -0.5},
        {L"-12000", -12000}, {L"-13000", Invalid}, {L"5 -1/2 3", Invalid}, {L"-2cm", -0.787401574},
    };
    for (const ParseCase& c : negatives)
        ExpectParses(c, true, true);
    // Without permission, a negative text is refused and not read as its positive length.
    ExpectParses({L"-5 1/2", Invalid}, true, false);
    ExpectParses({L"-1/2", Invalid}, true, false);
}

TEST_F(LengthText, UnmarkedNumbersTakeTheDisplayStylesUnit)
{
    DimensionDisplayFormat::SetStyle(DimensionDisplayFormat::Centimetres);
    // An unmarked 5 is now 5 * 0.393700787 = 1.968503935 inches, but a unit mark in the text wins
    // over the style. After a feet mark the next number is in inches even here, so 5' 6 is still
    // 66. A bare 1/2 is half a centimetre, while the mixed number 6 1/2 is refused.
    const ParseCase centimetres[] = {
        {L"5", 1.968503935}, {L"1/2", 0.5 * 0.393700787}, {L"25mm", 0.9842519675}, {L"5in", 5},
        {L"5'", 60},         {L"6 1/2", Invalid},         {L"5' 6", 66},
    };
    for (const ParseCase& c : centimetres)
        ExpectParses(c, true, false);

    DimensionDisplayFormat::SetStyle(DimensionDisplayFormat::Millimetres);
    ExpectParses({L"5", 5 * 0.0393700787}, true, false);
    ExpectParses({L"2cm", 0.787401574}, true, false);

    // This style shows feet, yet a bare 5 still means 5 inches.
    DimensionDisplayFormat::SetStyle(DimensionDisplayFormat::FeetAndInches);
    ExpectParses({L"5", 5}, true, false);
    ExpectParses({L"25mm", 0.9842519675}, true, false);

    // The unit comes from the argument and not from the current style, which is still feet and
    // inches: 10 * 0.0393700787 = 0.393700787.
    EXPECT_NEAR(CDimension::ParseInUnit(L"10", true, false, CDimension::InputMillimetres).GetInches(),
                0.393700787, 1e-12);
}

// One length with its expected text in the seven columns that FormatColumn knows. The order of the
// texts must match the two arrays there, because the column number indexes all three.
struct FormatRow
{
    double inches;
    const wchar_t* texts[7]; // styles 1, 2, 2 CAD, 3, 3 CAD, 4, 5, units hidden
};

// Two tests share these rows, one with the units hidden and one reading the texts back with units
// shown. 1234.5625 inches is 102 * 12 = 1224 plus 10 9/16, and 1234.5625 * 2.54 = 3135.78875,
// shown as 3135.79. In the CAD forms a negative length carries its minus once with a fraction,
// -5'6-1/2, but on both parts with decimals, -5'-6.50.
const FormatRow formatRows[] = {
    {0, {L"0", L"0", L"0", L"0.00", L"0'0.00", L"0.00", L"0.00"}},
    {0.5, {L"1/2", L"1/2", L"0-1/2", L"0.50", L"0'0.50", L"1.27", L"12.70"}},
    {5.5, {L"5 1/2", L"5 1/2", L"5-1/2", L"5.50", L"0'5.50", L"13.97", L"139.70"}},
    {60, {L"60", L"5'", L"5'0", L"60.00", L"5'0.00", L"152.40", L"1524.00"}},
    {66.5, {L"66 1/2", L"5' 6 1/2", L"5'6-1/2", L"66.50", L"5'6.50", L"168.91", L"1689.10"}},
    {1234.5625,
     {L"1234 9/16", L"102' 10 9/16", L"102'10-9/16", L"1234.56", L"102'10.56", L"3135.79", L"31357.89"}},
    {-66.5, {L"-66 1/2", L"-5' 6 1/2", L"-5'6-1/2", L"-66.50", L"-5'-6.50", L"-168.91", L"-1689.10"}},
};

// Turns a column number into a style and a CAD switch; column 4, for example, is style 3 with CAD
// on. Fraction precision 4 and two decimals are fixed, and the tolerances of the read-back tests
// rely on them.
CString FormatColumn(const CDimension& d, int column, bool hideUnits)
{
    static const int modes[] = {1, 2, 2, 3, 3, 4, 5};
    static const bool cad[] = {false, false, true, false, true, false, false};
    return d.FormatText(modes[column], 4, 2, hideUnits, cad[column]);
}

TEST_F(LengthText, FormatsInEveryDisplayStyle)
{
    for (const FormatRow& row : formatRows)
        for (int column = 0; column < 7; ++column)
        {
            SCOPED_TRACE(testing::Message() << row.inches << " column " << column);
            EXPECT_EQ(FormatColumn(CDimension::FromInches(row.inches), column, true), row.texts[column]);
        }
}

TEST_F(LengthText, UnitMarksFollowTheNumber)
{
    const CDimension d = CDimension::FromInches(66.5);
    EXPECT_EQ(FormatColumn(d, 0, false), L"66 1/2\"");
    EXPECT_EQ(FormatColumn(d, 1, false), L"5' 6 1/2\"");
    EXPECT_EQ(FormatColumn(d, 2, false), L"5'6-1/2\"");
    EXPECT_EQ(FormatColumn(d, 3, false), L"66.50\"");
    EXPECT_EQ(FormatColumn(d, 4, false), L"5'6.50\"");
    EXPECT_EQ(FormatColumn(d, 5, false), L"168.91cm");
    EXPECT_EQ(FormatColumn(d, 6, false), L"1689.10mm");
    // With no inches left over, the plain feet style stops after the feet mark, while the CAD form
    // on the next line still writes 0".
    EXPECT_EQ(FormatColumn(CDimension::FromInches(60), 1, false), L"5'");
    EXPECT_EQ(FormatColumn(CDimension::FromInches(60), 2, false), L"5'0\"");
    // A style number outside the known ones gives an empty text.
    EXPECT_EQ(CDimension::FromInches(5).FormatText(9, 4, 2, false, false), L"");
}

TEST_F(LengthText, FractionsRoundToThePrecision)
{
    struct Case
    {
        double inches;
        int mode, precision;
        const wchar_t* text;
    };
    // Rounding comes before the split into feet and inches, so 11.99 becomes 12 and then 1', not
    // 0' 12". A value that rounds to zero loses its minus: -0.001 shows 0". Precision 0 leaves
    // whole inches, with 5.5 going up to 6. At precision 4, the 0.01 left over in 24.01 is 0.64 of
    // a 64th and shows as 1/64.
    const Case cases[] = {
        {11.99, 1, 2, L"12\""},      {11.99, 2, 2, L"1'"},     {-0.001, 1, 4, L"0\""}, {5.5, 1, 0, L"6\""},
        {5.25, 1, 1, L"5 1/4\""},    {5.3, 1, 1, L"5 1/4\""},  {0.75, 1, 3, L"3/4\""}, {23.999, 2, 4, L"2'"},
        {24.01, 2, 4, L"2' 1/64\""}, {12000, 2, 4, L"1,000'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inches << " mode " << c.mode);
        EXPECT_EQ(CDimension::FromInches(c.inches).FormatText(c.mode, c.precision, 2, false, false), c.text);
    }
}

// The settings pile up through this test, so the order of the steps matters: a later expectation
// includes the switches set before it.
TEST_F(LengthText, FormatTakesTheCurrentSettings)
{
    const CDimension d = CDimension::FromInches(66.5);
    EXPECT_EQ(d.Format(), L"66 1/2\"");
    EXPECT_EQ(d.FormatWithoutUnits(), L"66 1/2");
    DimensionDisplayFormat::SetStyle(DimensionDisplayFormat::FeetAndInches);
    DimensionDisplayFormat::SetCadStyle(true);
    EXPECT_EQ(d.Format(), L"5'6-1/2\"");
    EXPECT_TRUE(CDimension::IsCadStyleInEffect());
    DimensionDisplayFormat::SetHideUnits(true);
    // The arguments replace the style and the decimals for this call only; the CAD form and the
    // hidden units still come from the current settings.
    EXPECT_EQ(d.Format(3, 0, 1), L"5'6.5");
    EXPECT_EQ(d.Format(5), L"1689.10");
    DimensionDisplayFormat::SetStyle(DimensionDisplayFormat::Millimetres);
    DimensionDisplayFormat::SetDecimals(1);
    EXPECT_EQ(d.Format(), L"1689.1");
    EXPECT_TRUE(CDimension::IsMetricStyle());
    // CAD was switched on above, but it doesn't count as in effect once the style is millimetres.
    EXPECT_FALSE(CDimension::IsCadStyleInEffect());
    EXPECT_EQ(CDimension::DefaultInputUnit(), CDimension::InputMillimetres);
}

TEST_F(LengthText, EveryFormattedLengthReadsBack)
{
    for (const FormatRow& row : formatRows)
        for (int column = 0; column < 7; ++column)
        {
            // Maps the column back to its style: column 0 is 1, columns 1 and 2 are 2, columns 3
            // and 4 are 3, column 5 is 4 and column 6 is 5.
            const int style = column < 1 ? 1 : column < 3 ? 2 : column < 5 ? 3 : column - 1;
            DimensionDisplayFormat::SetStyle(style);
            const CDimension d = CDimension::FromInches(row.inches);
            const CString text = FormatColumn(d, column, false);
            SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(text.str()));
            const CDimension back = CDimension::Parse(text, true, true);
            ASSERT_TRUE(back.IsValid());
            // The fractions in the rows fit the precision, so those styles must read back exactly.
            // Two decimals lose a little: 1234.5625 shown as 1234.56 is 0.0025 off.
            EXPECT_NEAR(back.GetInches(), row.inches, style >= 3 ? 0.01 : 1e-9);
        }
}

// What is shown is read back as the length shown, over the whole range: grouped feet, the CAD
// forms with their signs, and the units shown or hidden.
TEST_F(LengthText, ShownLengthsReadBackOverTheWholeRange)
{
    // Chosen around the places where rounding or grouping changes the text: 143.999 rounds up to
    // 12', 11988.5 lies just below 1,000 feet, and 12000 is the end of the range.
    const double lengths[] = {0.001,   0.5,       5.5,     11.99,   12.0001,  60,   66.5,
                              143.999, 1234.5625, 6000.25, 11988.5, 11999.99, 12000};
    for (const double magnitude : lengths)
        for (const double inches : {magnitude, -magnitude})
            for (int column = 0; column < 7; ++column)
                for (const bool hideUnits : {false, true})
                {
                    // Feet, inches and a fraction with no marks at all are not a length text.
                    if (hideUnits && column == 1)
                        continue;
                    const int style = column < 1 ? 1 : column < 3 ? 2 : column < 5 ? 3 : column - 1;
                    // Must come before Parse, because a text with hidden units is read in the unit
                    // of the current style.
                    DimensionDisplayFormat::SetStyle(style);
                    const CString text = FormatColumn(CDimension::FromInches(inches), column, hideUnits);
                    SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(text.str()));
                    const CDimension back = CDimension::Parse(text, true, true);
                    ASSERT_TRUE(back.IsValid());
                    // Half of the last shown step, in inches: half of 1/64, half of 0.01 inch,
                    // then 0.005 cm and 0.005 mm, rounded up to 0.002 and 0.0002.
                    const double shownPrecision = style <= 2   ? 1.0 / 128
                                                  : style == 3 ? 0.005
                                                  : style == 4 ? 0.002
                                                               : 0.0002;
                    EXPECT_NEAR(back.GetInches(), inches, shownPrecision + 1e-6);
                    // Refused where negatives are not allowed, never read as another length.
                    if (inches < 0 && text.Find(L'-') >= 0)
                    {
                        // The search for a minus leaves out lengths such as -0.001, which shows as
                        // a plain 0 in the fraction styles and is then rightly read as zero.
                        EXPECT_FALSE(CDimension::Parse(text, true, false).IsValid());
                    }
                }
}

// The signs the formatter writes on negative lengths read back where negatives are allowed.
TEST_F(LengthText, ShownSignsReadBack)
{
    // With decimal inches the minus must stand on both parts, so -5'-6.50 is -66.5 and -5'6.50 is
    // refused; only zero inches may go without it, as in -5'0.00". When the feet are zero, the
    // minus on the inches alone counts.
    const ParseCase signedCases[] = {
        {L"-0-1/2\"", -0.5},    {L"-0-1/2", -0.5},    {L"0'-6.50\"", -6.5}, {L"-5'-6.50", -66.5},
        {L"-5'0.00\"", -60},    {L"-1'-0.50", -12.5}, {L"-0\"", 0},         {L"-5'6.50", Invalid},
        {L"0'-6.50'", Invalid}, {L"-0.5", -0.5},      {L"-0/4", Invalid},
    };
    for (const ParseCase& c : signedCases)
        ExpectParses(c, true, true);
    const ParseCase unsignedCases[] = {{L"-0-1/2\"", Invalid}, {L"0'-6.50\"", Invalid}, {L"-0", Invalid}};
    for (const ParseCase& c : unsignedCases)
        ExpectParses(c, true, false);
}

TEST_F(LengthText, GroupedFeetReadAsShown)
{
    // A comma before feet groups thousands only when exactly three digits follow and the number
    // doesn't begin with zero: 1,000' is 12000 inches, but 1,0000' is 1 foot and 0,500' is half a
    // foot. 2,000' would be 24000 inches, so it is refused and not read as 2 feet.
    const ParseCase cases[] = {
        {L"1,000'", 12000},       {L"1,000' 0\"", 12000}, {L"1,000'0.00\"", 12000},
        {L"-1,000'0", -12000},    {L"1,000", 1},          {L"1,5'", 18},
        {L"1,000.5'", Invalid},   {L"1,0000'", 12},       {L"10,00'", 120},
        {L"1,000,000'", Invalid}, {L"2,000'", Invalid},   {L"0,500'", 6},
    };
    for (const ParseCase& c : cases)
        ExpectParses(c, true, true);

    // With the user's own separators the feet carry theirs.
    struct Separators
    {
        const wchar_t* decimal;
        const wchar_t* thousand;
        const wchar_t* shown;
    };
    // In the second set the thousands separator is also the feet mark: in 1'000'0.00" the first
    // apostrophe groups and the second marks the feet.
    const Separators locales[] = {{L",", L".", L"1.000'0,00\""},
                                  {L".", L"'", L"1'000'0.00\""},
                                  {L",", L"\u00a0", L"1\u00a0000'0,00\""}};
    const LocaleSettings savedSettings = GetUserLocaleSettings();
    for (const Separators& locale : locales)
    {
        LocaleSettings settings = savedSettings;
        settings.decimalSep = locale.decimal;
        settings.thousandSep = locale.thousand;
        SetUserLocaleSettings(settings);
        // Reloading after the settings change, here and after the restore, keeps the loaded
        // formats in step with the settings.
        LoadNumberFormats();
        const CString shown = CDimension::FromInches(12000).FormatText(3, 4, 2, false, true);
        const CDimension back = CDimension::Parse(shown, true, false);
        const CDimension feet =
            CDimension::Parse(CDimension::FromInches(12000).FormatText(2, 4, 2, false, false), true, false);
        // A typed comma is a decimal point under all three sets, even where the user's own decimal
        // separator is a point.
        const CDimension decimalFeet = CDimension::Parse(L"1,5'", true, false);
        SetUserLocaleSettings(savedSettings);
        LoadNumberFormats();
        SCOPED_TRACE(testing::PrintToString(shown.str()));
        EXPECT_EQ(shown, locale.shown);
        EXPECT_EQ(back.GetInches(), 12000);
        EXPECT_EQ(feet.GetInches(), 12000);
        EXPECT_EQ(decimalFeet.GetInches(), 18);
    }
}

// A process that runs with a decimal-comma locale still reads and writes lengths the same way.
TEST_F(LengthText, ProcessLocaleChangesNothing)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that the query
    // returned.
    const std::string savedLocale = previous ? previous : "C";
    // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_ALL, "de_DE.utf8") && !std::setlocale(LC_ALL, "fr_FR.utf8"))
        GTEST_SKIP() << "no decimal-comma locale installed";
    // A reader that followed the process locale would stop at the point and give 5.
    const CDimension d = CDimension::Parse(L"5.5", true, false);
    const CString text = CDimension::FromInches(1234.5625).FormatText(3, 4, 2, true, false);
    const CDimension fraction = CDimension::Parse(L"5' 6 1/2\"", true, false);
    std::setlocale(LC_ALL, savedLocale.c_str());
    EXPECT_TRUE(d.IsValid());
    EXPECT_EQ(d.GetInches(), 5.5);
    EXPECT_EQ(text, L"1234.56");
    EXPECT_EQ(fraction.GetInches(), 66.5);
}

// The user's own separators (a desktop set to German conventions, say).
TEST_F(LengthText, UserLocaleSeparatorsShowInTheNumbers)
{
    const LocaleSettings savedSettings = GetUserLocaleSettings();
    LocaleSettings german = savedSettings;
    german.decimalSep = L",";
    german.thousandSep = L".";
    SetUserLocaleSettings(german);
    LoadNumberFormats();
    // The settings go back before any check, so a failure can't leave German separators to later
    // tests.
    const CString decimal = CDimension::FromInches(66.5).FormatText(4, 4, 2, false, false);
    const CString feet = CDimension::FromInches(12000).FormatText(2, 4, 2, true, false);
    SetUserLocaleSettings(savedSettings);
    LoadNumberFormats();
    EXPECT_EQ(decimal, L"168,91cm");
    EXPECT_EQ(feet, L"1.000'");
    // The user's comma reads as a decimal point, as typed lengths always have.
    EXPECT_EQ(CDimension::Parse(L"168,91cm", true, false).GetInches(), 168.91 * 0.393700787);
}
// Whatever is typed, the result is either a refused text (an invalid zero) or a length within
// the range and the permissions asked for.
TEST_F(LengthText, AnyTextGivesAnAllowedLengthOrNone)
{
    // The characters that lengths are written with, plus strays such as x, e, + and a tab.
    const wchar_t alphabet[] = L"0123456789 ./-'\"incmM,xe+\t";
    // The fixed seed gives the same texts on every run, so a failing one can be repeated.
    std::mt19937 random(1130);
    for (int round = 0; round < 20000; ++round)
    {
        CString text;
        const int length = static_cast<int>(random() % 12);
        // The -1 leaves out the terminating zero of the alphabet, which would otherwise be drawn
        // as a character.
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % (sizeof(alphabet) / sizeof(alphabet[0]) - 1)];
        const bool allowZero = random() % 2 != 0;
        const bool allowNegative = random() % 2 != 0;
        const CDimension d = CDimension::Parse(text, allowZero, allowNegative);
        SCOPED_TRACE(testing::PrintToString(text.str()));
        if (!d.IsValid())
        {
            ASSERT_EQ(d.GetFixedValue(), 0);
            continue;
        }
        ASSERT_LE(std::fabs(d.GetInches()), 12000.0);
        ASSERT_FALSE(d.IsOverflow());
        ASSERT_TRUE(allowZero || d.GetFixedValue() != 0);
        ASSERT_TRUE(allowNegative || d.GetFixedValue() >= 0);
    }
}
} // namespace
