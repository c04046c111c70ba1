/*
 * Tests the choices of a preferences dialog without the dialog itself. Most of them are built from
 * stored settings, changed as a user would change them, and then stored back or asked for the
 * resulting value. The checks centre on the borders between the two forms: stored codes against
 * list indexes, typed text against numbers, and values out of range. The colour table and fill
 * pattern checks fix the contents and order of two lists.
 */
#include "document/GeneralSettings.h"
#include "preferences/BandingStyleChoice.h"
#include "preferences/ColorTable.h"
#include "preferences/DisplayStyleChoice.h"
#include "preferences/FillPattern.h"
#include "preferences/FontChoice.h"
#include "preferences/ReportsChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace
{
// Fills in the three values the tests vary, and gives alignment and part number style ordinary
// values so that no test reads them unset.
GeneralSettings Settings(int style, int precision, int decimals)
{
    GeneralSettings settings;
    settings.Set(GeneralSettings::DimensionsStyle, style);
    settings.Set(GeneralSettings::DimensionsPrecision, precision);
    settings.Set(GeneralSettings::DimensionsDecimals, decimals);
    settings.Set(GeneralSettings::DimensionAlignment, 34);
    settings.Set(GeneralSettings::PartNumberStyle, 1);
    return settings;
}
} // namespace

TEST(DisplayStyleChoiceTest, IndexesComeFromTheCopyAndGoBack)
{
    struct Case
    {
        int style, precision, decimals, alignment, partStyle;
        int styleIndex, precisionIndex, decimalsIndex;
        bool right;
        int partIndex;
    };
    // Stored codes count from 1 and indexes from 0, so style 3 becomes index 2. Codes out of range
    // still give a valid index: style 9 ends at 4, precision 0 and 7 both at 3, part style 7 at 2,
    // and -3 decimals become 0. Of the alignments tried, only 33 is not right-aligned.
    const Case cases[] = {
        {1, 1, 2, 34, 1, 0, 0, 2, true, 0},  {2, 2, 0, 33, 2, 1, 1, 0, false, 1},
        {3, 3, 4, 34, 3, 2, 2, 4, true, 2},  {4, 4, 1, 34, 1, 3, 3, 1, true, 0},
        {5, 0, -3, 35, 7, 4, 3, 0, true, 2}, {9, 7, 1, 34, 1, 4, 3, 1, true, 0},
    };
    for (const Case& c : cases)
    {
        GeneralSettings settings = Settings(c.style, c.precision, c.decimals);
        settings.Set(GeneralSettings::DimensionAlignment, c.alignment);
        settings.Set(GeneralSettings::PartNumberStyle, c.partStyle);
        const DisplayStyleChoice choice = DisplayStyleChoice::FromSettings(settings);
        EXPECT_EQ(choice.style, c.styleIndex) << c.style;
        EXPECT_EQ(choice.precision, c.precisionIndex) << c.precision;
        EXPECT_EQ(choice.decimals, c.decimalsIndex) << c.decimals;
        EXPECT_EQ(choice.rightAligned, c.right) << c.alignment;
        EXPECT_EQ(choice.partNumberStyle, c.partIndex) << c.partStyle;
    }
}

TEST(DisplayStyleChoiceTest, NoPrecisionSelectedKeepsTheStoredPrecision)
{
    GeneralSettings settings = Settings(1, 2, 2);
    DisplayStyleChoice choice = DisplayStyleChoice::FromSettings(settings);
    // The value -1 stands for no selected line, so storing must leave the old precision of 2
    // alone. Index 3, a real selection, is stored as 4.
    choice.precision = -1;
    choice.StoreInto(settings);
    EXPECT_EQ(settings.GetInt(GeneralSettings::DimensionsPrecision), 2);
    choice.precision = 3;
    choice.StoreInto(settings);
    EXPECT_EQ(settings.GetInt(GeneralSettings::DimensionsPrecision), 4);
}

TEST(DisplayStyleChoiceTest, DecimalsAreLimitedByTheStyle)
{
    EXPECT_EQ(DisplayStyleChoice::MaxDecimals(DisplayStyleChoice::Millimetres), 1);
    EXPECT_EQ(DisplayStyleChoice::MaxDecimals(DisplayStyleChoice::Centimetres), 2);
    EXPECT_EQ(DisplayStyleChoice::MaxDecimals(DisplayStyleChoice::DecimalInches), 4);
    GeneralSettings settings = Settings(3, 4, 3);
    DisplayStyleChoice choice = DisplayStyleChoice::FromSettings(settings);
    choice.style = DisplayStyleChoice::Millimetres;
    // The limit is applied on storing, by the style chosen now: the 3 decimals allowed before are
    // cut to 1 for millimetres. The style itself is stored as index 4 plus 1.
    choice.StoreInto(settings);
    EXPECT_EQ(settings.GetInt(GeneralSettings::DimensionsStyle), 5);
    EXPECT_EQ(settings.GetInt(GeneralSettings::DimensionsDecimals), 1);
}

TEST(DisplayStyleChoiceTest, FeetAndInchesOpenWithUnitsShown)
{
    GeneralSettings settings = Settings(2, 4, 2);
    settings.Set(GeneralSettings::HideDimensionUnits, true);
    DisplayStyleChoice choice = DisplayStyleChoice::FromSettings(settings);
    // The stored flag says hide, but with style 2 the choice opens with it cleared, and storing
    // then writes the cleared flag back. Style 3 below keeps it.
    EXPECT_FALSE(choice.hideUnits);
    choice.StoreInto(settings);
    EXPECT_FALSE(settings.GetBool(GeneralSettings::HideDimensionUnits));
    settings.Set(GeneralSettings::DimensionsStyle, 3);
    settings.Set(GeneralSettings::HideDimensionUnits, true);
    EXPECT_TRUE(DisplayStyleChoice::FromSettings(settings).hideUnits);
}

TEST(FontChoiceTest, SizesAreReadInPointsWithACommaOrAPoint)
{
    struct Case
    {
        const wchar_t* text;
        std::optional<int> tenths;
    };
    // Sizes are held in tenths of a point and cut, not rounded, so 7.99 gives 79. Both 3 and 20
    // are accepted while 2.5 and 25 are refused. Blanks around the number do no harm, but letters
    // after it do.
    const Case cases[] = {
        {L"8,5", 85},        {L"8.5", 85},           {L"7.99", 79},          {L"3", 30},
        {L"20", 200},        {L" 12 ", 120},         {L"2.5", std::nullopt}, {L"25", std::nullopt},
        {L"", std::nullopt}, {L"abc", std::nullopt}, {L"8pt", std::nullopt}, {L"nan", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(FontChoice::ParseSizeTenths(c.text), c.tenths) << CString(c.text).str().size();
}

TEST(FontChoiceTest, BadSizesKeepTheStoredOnesAndSmallPartsNeverExceedTheDiagramFont)
{
    GeneralSettings settings;
    settings.Set(GeneralSettings::GridHeight, 85);
    settings.Set(GeneralSettings::DiagramHeight, 90);
    settings.Set(GeneralSettings::SmallPartsHeight, 70);
    settings.Set(GeneralSettings::BoldDiagramDimsHeight, 80);
    // The four texts are the grid, diagram, small parts and bold sizes. The grid's 2.5 is too
    // small and the bold x is no number, so 85 and 80 stay. The diagram becomes 80, and the small
    // parts size of 10 points, or 100 tenths, is capped to that.
    FontChoice choice{L"Arial", L"Arial", L"2.5", L"8", L"10", L"x", 0x123456};
    choice.StoreInto(settings);
    EXPECT_EQ(settings.GetInt(GeneralSettings::GridHeight), 85);
    EXPECT_EQ(settings.GetInt(GeneralSettings::DiagramHeight), 80);
    EXPECT_EQ(settings.GetInt(GeneralSettings::SmallPartsHeight), 80);
    EXPECT_EQ(settings.GetInt(GeneralSettings::BoldDiagramDimsHeight), 80);
    EXPECT_EQ(settings.GetInt(GeneralSettings::BoldPartColor), 0x123456);

    choice.smallPartsSize = L"huge";
    choice.diagramSize = L"6";
    choice.StoreInto(settings);
    // The diagram font is now 60 tenths and the stored 80 lies above it, but the cap applies only
    // to a size that was accepted.
    EXPECT_EQ(settings.GetInt(GeneralSettings::SmallPartsHeight), 80) << "a rejected size is not capped";
}

TEST(FontChoiceTest, AFaceThatIsNotInstalledKeepsTheStoredName)
{
    GeneralSettings settings;
    settings.Set(GeneralSettings::GridFace, CString(L"Verdana"));
    settings.Set(GeneralSettings::DiagramFace, CString(L"Verdana"));
    FontChoice choice;
    // The grid face is left at its default, so the stored Verdana must survive while the diagram
    // face is replaced.
    choice.diagramFace = L"DejaVu Sans";
    choice.StoreInto(settings);
    EXPECT_EQ(settings.GetText(GeneralSettings::GridFace), CString(L"Verdana"));
    EXPECT_EQ(settings.GetText(GeneralSettings::DiagramFace), CString(L"DejaVu Sans"));
}

TEST(BandingStyleChoiceTest, EveryStyleReadsBackAndTheCodeBoxFollowsTheRadios)
{
    // Reading a style and asking for it again must give the same number for all six styles.
    for (int style = 0; style <= 5; ++style)
        EXPECT_EQ(BandingStyleChoice::FromSettings(style, true).Style(), style);

    BandingStyleChoice choice = BandingStyleChoice::FromSettings(2, true);
    EXPECT_TRUE(choice.UseCodesEnabled());
    choice.radio = BandingStyleChoice::WidthLength;
    // The states do not follow the radio by themselves: after a new radio is set, this call clears
    // the codes box where it no longer applies.
    choice.UpdateStates();
    EXPECT_FALSE(choice.useCodes);
    EXPECT_EQ(choice.Style(), 0);

    choice = BandingStyleChoice::FromSettings(4, false);
    // The box is left ticked while another radio is chosen, and UpdateStates is not called, so
    // Style itself has to ignore it.
    choice.briefShortLong = true;
    choice.radio = BandingStyleChoice::WidthLength;
    EXPECT_EQ(choice.Style(), 0) << "a brief box of another radio does not count";
    EXPECT_FALSE(BandingStyleChoice::FromSettings(1, false).UseCodesEnabled());
    EXPECT_TRUE(BandingStyleChoice::FromSettings(3, false).UseCodesEnabled());
}

TEST(ReportsChoiceTest, MaxDiagramsBelowOneOrNotANumberIsOne)
{
    EXPECT_EQ(ReportsChoice::MaxDiagramsFromText(L"0"), 1);
    EXPECT_EQ(ReportsChoice::MaxDiagramsFromText(L""), 1);
    EXPECT_EQ(ReportsChoice::MaxDiagramsFromText(L"abc"), 1);
    EXPECT_EQ(ReportsChoice::MaxDiagramsFromText(L"-4"), 1);
    EXPECT_EQ(ReportsChoice::MaxDiagramsFromText(L"7"), 7);
    // A number too large for an int ends at the greatest int and does not wrap round to a negative
    // one, which would come out as 1.
    EXPECT_EQ(ReportsChoice::MaxDiagramsFromText(L"99999999999"), 2147483647);
}

TEST(ColorTableTest, FortyDistinctColoursWithTheirNames)
{
    const ColorTable table;
    // A set drops repeats, so its size reaches 40 only if no two entries share a colour.
    std::set<DWORD> colors;
    for (int i = 0; i < ColorTable::Count; ++i)
    {
        colors.insert(table.GetColor(i));
        EXPECT_FALSE(table.GetName(i).IsEmpty()) << i;
    }
    EXPECT_EQ(colors.size(), 40u);
    EXPECT_EQ(table.GetColor(0), 0x000000u);
    EXPECT_EQ(table.GetColor(39), 0xFFFFFFu);
    EXPECT_EQ(table.GetName(13), CString(L"Blue"));
}

TEST(FillPatternTest, ThePopUpOrder)
{
    // The loop runs to the length of Names, so this list needs an entry for each name there;
    // extend both together.
    const int order[] = {3, 4, 5, 2, 0, 1, 0xFFFF, -1};
    for (size_t i = 0; i < FillPattern::Names.size(); ++i)
        EXPECT_EQ(FillPattern::Names[i].pattern, order[i]);
    EXPECT_TRUE(FillPattern::IsHatch(5));
    EXPECT_FALSE(FillPattern::IsHatch(FillPattern::Solid));
    EXPECT_FALSE(FillPattern::IsHatch(FillPattern::Hollow));
}
