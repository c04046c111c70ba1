/*
 * Checks the conversions between stored numbers, their display texts and the newline-separated
 * choice lists, and the matchers that recognise a material kind from typed text. Most cases run on
 * the built-in English texts with no provider installed. The last one installs its own provider to
 * control the full and the header text separately.
 */
#include "foundation/EnumTexts.h"
#include "foundation/ResourceBase.h"

#include <gtest/gtest.h>

// Without a provider installed the texts are the string table's English defaults.
class EnumTextsTest : public ::testing::Test
{
protected:
    void SetUp() override { SetResourceProvider(nullptr); }
};

TEST_F(EnumTextsTest, ValueTexts)
{
    EXPECT_EQ(FirstCutText(1), CString(L"With grain"));
    EXPECT_EQ(FirstCutText(2), CString(L"Against grain"));
    // Values outside the known range do not fail but give the text of value 0, as with layout
    // style 9 and banding edge -2 below.
    for (int other : {0, 3, -1})
        EXPECT_EQ(FirstCutText(other), CString(L"Doesn't matter"));
    EXPECT_EQ(LayoutStyleText(5), CString(L"Manual Edit"));
    EXPECT_EQ(LayoutStyleText(4), CString(L"Max. Bottom Off-Cut"));
    EXPECT_EQ(LayoutStyleText(9), CString(L"Standard Layout"));
    EXPECT_EQ(BandingEdgeText(3), CString(L"Right"));
    EXPECT_EQ(BandingEdgeText(-2), CString(L"Front"));
}

TEST_F(EnumTextsTest, ChoiceLists)
{
    // Every item ends with a newline, the last one included. The layout style list leaves out
    // Manual Edit, although value 5 has that text and the text can be turned back into 5.
    EXPECT_EQ(FirstCutChoiceList(), CString(L"Doesn't matter\nWith grain\nAgainst grain\n"));
    EXPECT_EQ(LayoutStyleChoiceList(), CString(L"Standard Layout\nPrefer Rip-Cuts\nPrefer Cross-Cuts\nMax. "
                                               L"Side Off-Cut\nMax. Bottom Off-Cut\n"));
    EXPECT_EQ(MaterialKindChoiceList(),
              CString(L"Rough Lumber\nDimensioned Lumber\nSheet Good\nBanding\nLabor\nOther Items\n"));
    const CString units = UnitChoiceList();
    // As each item ends in one newline, the count of newlines is the number of units.
    int lines = 0;
    for (int i = 0; i < units.GetLength(); ++i)
        lines += units[i] == L'\n';
    EXPECT_EQ(lines, 39);
    EXPECT_EQ(units.Left(14), CString(L"Bd Ft\nBoards\nC"));
    EXPECT_EQ(units.Right(7), CString(L"Inches\n"));
}

TEST_F(EnumTextsTest, TextToValue)
{
    struct Case
    {
        const wchar_t* text;
        bool known;
        int value;
    };
    // Matching ignores case but needs the whole text, so "grain" alone is unknown. Empty text
    // counts as known and gives 0.
    const Case firstCuts[] = {{L"", true, 0},
                              {L"with GRAIN", true, 1},
                              {L"Against grain", true, 2},
                              {L"doesn't matter", true, 0},
                              {L"grain", false, -7}};
    for (const Case& c : firstCuts)
    {
        // Starts from a number that is no valid result, so the rows expecting -7 prove that a
        // failed conversion leaves the output untouched.
        int value = -7;
        EXPECT_EQ(FirstCutFromText(c.text, value), c.known) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    const Case styles[] = {{L"manual edit", true, 5},
                           {L"Rip", false, -7},
                           {L"", true, 0},
                           {L"prefer cross-cuts", true, 2},
                           {L"Standard Layout", true, 0}};
    for (const Case& c : styles)
    {
        int value = -7;
        EXPECT_EQ(LayoutStyleFromText(c.text, value), c.known) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // Abbreviations and other spellings are accepted, such as "FT." for 1, but not every word for
    // a unit: "Feet" is unknown here.
    const Case units[] = {
        {L"FT.", true, 1}, {L"metre", true, 0}, {L"", true, 0}, {L"inches", true, 3}, {L"Feet", false, -7}};
    for (const Case& c : units)
    {
        int value = -7;
        EXPECT_EQ(LinealUnitFromText(c.text, value), c.known) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST_F(EnumTextsTest, KindMatchers)
{
    // A kind can have several accepted texts, here the British and the American spelling, and case
    // does not matter.
    EXPECT_TRUE(IsLaborKindText(L"LABOUR"));
    EXPECT_TRUE(IsLaborKindText(L"labor"));
    EXPECT_FALSE(IsLaborKindText(L" labor")); // the input is not trimmed
    EXPECT_FALSE(IsSheetGoodKindText(L" "));  // blank resource texts never match
    EXPECT_FALSE(IsSheetGoodKindText(L""));
    EXPECT_TRUE(IsSheetGoodKindText(L"sg"));
    EXPECT_TRUE(IsDimLumberKindText(L"Solid Lumber"));
    EXPECT_TRUE(IsRoughLumberKindText(L"rough-milled timber"));
    EXPECT_TRUE(IsOtherItemsKindText(L"HW"));
    EXPECT_TRUE(IsBandingKindText(L"edge banding"));
    EXPECT_TRUE(IsPrimaryMaterialText(L"Primary"));
    EXPECT_TRUE(IsSecondaryMaterialText(L"secondary material"));
    EXPECT_FALSE(IsPrimaryMaterialText(L"Secondary"));
}

namespace
{

// A provider whose header texts differ from the full texts.
class HeaderProvider : public ResourceBase
{
public:
    // The getters return references, so the texts are members that outlive each call. Only id 4209
    // has any text; every other id gives the empty string.
    const CString& GetText(int id) override { return id == 4209 ? full : empty; }
    const CString& GetHeaderText(int id) override { return id == 4209 ? header : GetText(id); }
    CString GetFirstLine(int) override { return {}; }
    CString GetAfterFirstLine(int) override { return {}; }
    bool HasText(int) override { return false; }
    void GetLanguageNames(std::vector<CString>&) override {}
    const CString& GetLanguageFile(const CString&) override { return empty; }
    const CString& GetLanguage() override { return empty; }
    const CString& GetLanguageName() override { return empty; }
    const CString& GetDefaultLanguage() override { return empty; }
    bool IsDefaultLanguage() override { return true; }
    const CString& GetLanguageFolder() override { return empty; }
    void GetProposalLanguages(std::vector<CString>&) override {}
    void LoadProposalTexts(const CString&) override {}
    const CString& GetProposalText(int) override { return empty; }

private:
    CString full = L"  Sheet Good ";
    CString header = L" Sht ";
    CString empty;
};

} // namespace

TEST_F(EnumTextsTest, MatcherTriesTheTrimmedHeaderText)
{
    SetResourceProvider(new HeaderProvider);
    // The input is compared with both texts of the id after their outer spaces are removed: "sheet
    // good" fits the full text and "SHT" the header. "Sheet" is only the start of the full text
    // and does not match.
    EXPECT_TRUE(MatchesResourceText(L"sheet good", 4209));
    EXPECT_TRUE(MatchesResourceText(L"SHT", 4209));
    EXPECT_FALSE(MatchesResourceText(L"Sheet", 4209));
    // This provider has no text for the id, and empty input must not count as equal to an empty
    // text.
    EXPECT_FALSE(MatchesResourceText(L"", 4356));
    SetResourceProvider(nullptr);
}
