/*
 * Formats lengths in the display styles, parses the text again and compares both the length and
 * the text. The display format is static state used by both Format and Parse, so it must be set
 * before either is called; the fixture saves it and puts it back around each test. The main test
 * combines three helpers: the displays to try, the lengths to try, and the error that a display's
 * precision allows. The remaining tests fix the exact results at awkward points, such as inches
 * that round up to a foot and lengths that round to zero.
 */
#include "foundation/CDimension.h"

#include "foundation/DimensionDisplayFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Every length shown in any display style reads back as the length shown, and shows again as the
// same text.
namespace
{
constexpr double InchesPerCentimetre = 0.393700787;
constexpr double InchesPerMillimetre = 0.0393700787;
// Indexed by precisionIndex: 0 shows whole inches and 4 shows sixty-fourths.
constexpr int Denominators[] = {1, 8, 16, 32, 64};

class LengthRoundTrip : public testing::Test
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

// Every display setting a user can pick, except feet and inches without marks and without the CAD
// form, which shows texts such as 5' 6 1/2 that are not a length text.
std::vector<DimensionDisplayFormat> EveryDisplay()
{
    std::vector<DimensionDisplayFormat> displays;
    // The loop and the comparisons with FeetAndInches depend on the order of the style constants:
    // the two fraction styles come first and Millimetres last. A style inserted elsewhere would
    // get the wrong kind of precision.
    for (int style = DimensionDisplayFormat::FractionalInches; style <= DimensionDisplayFormat::Millimetres;
         ++style)
        for (const bool cad : {false, true})
            for (const bool hide : {false, true})
            {
                const bool fractions = style <= DimensionDisplayFormat::FeetAndInches;
                const bool cadMatters = style == DimensionDisplayFormat::FeetAndInches ||
                                        style == DimensionDisplayFormat::DecimalInches;
                // Where the CAD flag makes no difference, its second value is skipped to avoid
                // testing the same display twice. The other half leaves out the texts described
                // above.
                if ((cad && !cadMatters) || (style == DimensionDisplayFormat::FeetAndInches && !cad && hide))
                    continue;
                const int maxDecimals = style == DimensionDisplayFormat::Centimetres   ? 2
                                        : style == DimensionDisplayFormat::Millimetres ? 1
                                                                                       : 4;
                // Fraction styles run precisionIndex from 1 to 4, which is eighths to
                // sixty-fourths; the decimal styles run from no decimals up to their own maximum.
                for (int setting = fractions ? 1 : 0; setting <= (fractions ? 4 : maxDecimals); ++setting)
                {
                    DimensionDisplayFormat d;
                    d.style = style;
                    d.cadStyle = cad;
                    d.hideUnits = hide;
                    (fractions ? d.precisionIndex : d.decimals) = setting;
                    displays.push_back(d);
                }
            }
    return displays;
}

// Half the step of the shown number, in inches.
double ShownPrecision(const DimensionDisplayFormat& d)
{
    // For eighths this is 0.5 / 8 = 0.0625 inch, the furthest a length can lie from the nearest
    // eighth.
    if (d.style <= DimensionDisplayFormat::FeetAndInches)
        return 0.5 / Denominators[d.precisionIndex];
    // With one decimal the half step is 0.05, which in millimetres comes to about 0.00197 inch.
    const double step = 0.5 * std::pow(10.0, -d.decimals);
    return d.style == DimensionDisplayFormat::DecimalInches ? step
           : d.style == DimensionDisplayFormat::Centimetres ? step * InchesPerCentimetre
                                                            : step * InchesPerMillimetre;
}

// A sweep over the whole range, dense near whole feet where the inches round up to a foot.
std::vector<double> SweptLengths()
{
    std::vector<double> lengths{0.0, 0.001, 12000.0};
    // The steps grow with the length, from 0.013 to about 0.31 and 0.71 and so on, which covers
    // the range with few values.
    for (double x = 0.013; x < 12000.0; x = x * 1.37 + 0.29)
        lengths.push_back(x);
    // Visits 0, 1, 4, 13, 40, 121 and 364 feet. An offset of -0.004 at one foot gives 11.996
    // inches, which has to carry into the feet at coarse precision. Offsets that would go below
    // zero at 0 feet are dropped, as the test adds the negative lengths itself.
    for (int feet = 0; feet < 1000; feet = feet * 3 + 1)
        for (const double offset : {-0.6, -0.26, -0.04, -0.004, -0.0004, 0.0004, 0.004, 0.26})
            if (feet * 12 + offset > 0)
                lengths.push_back(feet * 12 + offset);
    lengths.push_back(7.0 / InchesPerCentimetre * 100); // 7 m
    return lengths;
}

TEST_F(LengthRoundTrip, EveryShownLengthReadsBackAsShownInEveryDisplay)
{
    const std::vector<double> lengths = SweptLengths();
    for (const DimensionDisplayFormat& display : EveryDisplay())
    {
        DimensionDisplayFormat::SetCurrent(display);
        // Besides the rounding of the display, one stored unit is allowed for the fixed-point
        // value, and a tiny amount for floating-point error.
        const double precision = ShownPrecision(display) + 1.0 / CDimension::UnitsPerInch + 1e-9;
        for (const double magnitude : lengths)
            for (const double inches : {magnitude, -magnitude})
            {
                const CString text = CDimension::FromInches(inches).Format();
                SCOPED_TRACE(testing::Message()
                             << "style " << display.style << " cad " << display.cadStyle << " hide "
                             << display.hideUnits << " precision " << display.precisionIndex << " decimals "
                             << display.decimals << " inches " << inches << " text "
                             << testing::PrintToString(text.str()));
                // Zero and negative lengths are both allowed, since small lengths may be shown as
                // 0 and each magnitude is tried with both signs.
                const CDimension back = CDimension::Parse(text, true, true);
                EXPECT_TRUE(back.IsValid());
                EXPECT_NEAR(back.GetInches(), inches, precision);
                // Stricter than the tolerance above: showing and reading a length repeatedly must
                // not make it drift.
                EXPECT_EQ(back.Format(), text);
            }
    }
}

TEST_F(LengthRoundTrip, SevenMetresInWholeInchesCarryIntoTheFeet)
{
    DimensionDisplayFormat display;
    display.style = DimensionDisplayFormat::DecimalInches;
    display.cadStyle = true;
    display.decimals = 0;
    DimensionDisplayFormat::SetCurrent(display);
    // 700 cm is about 275.59 inches, which rounds to 276, exactly 23 feet. Splitting off the feet
    // before rounding would give 22 feet and 12 inches instead.
    EXPECT_EQ(CDimension::FromInches(700 * InchesPerCentimetre).Format(), CString(L"23'0\""));
    EXPECT_EQ(CDimension::FromInches(-700 * InchesPerCentimetre).Format(), CString(L"-23'0\""));
    display.decimals = 2;
    DimensionDisplayFormat::SetCurrent(display);
    // At two decimals 143.996 rounds to 144.00 and carries to 12 feet, while 143.99 needs no
    // rounding and stays at 11 feet 11.99.
    EXPECT_EQ(CDimension::FromInches(143.996).Format(), CString(L"12'0.00\""));
    EXPECT_EQ(CDimension::FromInches(143.99).Format(), CString(L"11'11.99\""));
}

// A negative length too small to show at the precision shows as zero, without a sign, in every
// style.
TEST_F(LengthRoundTrip, ANegativeLengthThatRoundsAwayShowsAsZero)
{
    struct Case
    {
        int style;
        int setting;
        bool cad;
        double inches;
        const wchar_t* shown;
    };
    // The sign depends on the rounded value: at whole inches -0.2 becomes 0 and loses it, while
    // -0.6 becomes -1 and keeps it. At sixty-fourths -0.005 is about a third of a step and
    // vanishes. For -12.2 the inches round to 0 but a foot remains, so the sign stays. In the
    // metric rows -0.01 inch is -0.0254 cm or -0.254 mm.
    const Case cases[] = {
        {DimensionDisplayFormat::FractionalInches, 0, false, -0.2, L"0\""},
        {DimensionDisplayFormat::FractionalInches, 4, false, -0.005, L"0\""},
        {DimensionDisplayFormat::FractionalInches, 0, false, -0.6, L"-1\""},
        {DimensionDisplayFormat::FeetAndInches, 0, true, -0.2, L"0\""},
        {DimensionDisplayFormat::FeetAndInches, 0, false, -0.2, L"0\""},
        {DimensionDisplayFormat::FeetAndInches, 0, true, -12.2, L"-1'0\""},
        {DimensionDisplayFormat::DecimalInches, 0, false, -0.2, L"0\""},
        {DimensionDisplayFormat::DecimalInches, 0, true, -0.2, L"0'0\""},
        {DimensionDisplayFormat::DecimalInches, 0, true, -12.2, L"-1'0\""},
        {DimensionDisplayFormat::Centimetres, 1, false, -0.01, L"0.0cm"},
        {DimensionDisplayFormat::Millimetres, 0, false, -0.01, L"0mm"},
    };
    for (const Case& c : cases)
    {
        DimensionDisplayFormat display;
        display.style = c.style;
        display.cadStyle = c.cad;
        (c.style <= DimensionDisplayFormat::FeetAndInches ? display.precisionIndex : display.decimals) =
            c.setting;
        DimensionDisplayFormat::SetCurrent(display);
        EXPECT_EQ(CDimension::FromInches(c.inches).Format(), CString(c.shown))
            << c.style << ' ' << c.setting << ' ' << c.cad << ' ' << c.inches;
    }
}

// A length that rounds to no units at all is zero, however it is signed or written.
TEST_F(LengthRoundTrip, ALengthRoundingToZeroUnitsIsZero)
{
    // With this style a number without a unit is read as millimetres, so the bare texts and the
    // one ending in "mm" are on the same scale.
    DimensionDisplayFormat::SetStyle(DimensionDisplayFormat::Millimetres);
    for (const wchar_t* text : {L"-0,002", L"-0.002", L"0,0002", L"-0,0002mm", L"-0.000001"})
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        // The second argument allows zero and the third allows negatives. With zero not allowed,
        // these texts are refused although their digits are not all zeros, because the check
        // applies to the rounded length.
        EXPECT_FALSE(CDimension::Parse(text, false, true).IsValid());
        const CDimension allowed = CDimension::Parse(text, true, true);
        ASSERT_TRUE(allowed.IsValid());
        EXPECT_EQ(allowed.GetFixedValue(), 0);
    }
    // One unit or more stays a length, either way round.
    EXPECT_EQ(CDimension::Parse(L"0,002", false, true).GetFixedValue(), 1);
    // Negative lengths are allowed by the third argument, so this one is valid even though zero is
    // not.
    EXPECT_EQ(CDimension::Parse(L"-0,004", false, true).GetFixedValue(), -2);
}
} // namespace
