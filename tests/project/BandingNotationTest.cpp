/*
 * Checks how the banding of a part's four edges is written as text in the summary styles and read
 * back from typed text. The fixture installs fake preferences, which choose the style and the
 * order of width and length, and a part 10 wide and 30 long. Tests that need material codes also
 * install a database that can look them up. Two tables drive the written styles and the accepted
 * or refused inputs, and the remaining tests cover round trips, side tokens and text fields.
 */
#include "project/BandingNotation.h"

#include "PartsTestSupport.h"
#include "foundation/CParseField.h"
#include "foundation/UserPrefsBase.h"
#include "project/BandingSides.h"
#include "tests/common/FakeDatabase.h"
#include "tests/common/FoundationTestSupport.h"

namespace
{
// The database's banding codes, for the code lookup of typed pieces.
class CodedDatabase : public FakeDatabase
{
public:
    // Ignores case, so a typed "a" finds the code A. The first match wins, and found stays
    // untouched when there is none.
    bool FindBandingByCode(const CString& code, std::shared_ptr<IBandingMaterial>& found) override
    {
        for (const auto& item : banding)
            if (item->GetBandingInfo().GetCode().CompareNoCase(code) == 0)
            {
                found = item;
                return true;
            }
        return false;
    }
    std::shared_ptr<IBandingMaterial> FindBandingByName(const CString& name) override
    {
        for (const auto& item : banding)
            if (item->GetName().CompareNoCase(name) == 0)
                return item;
        return nullptr;
    }
};

class BandingNotation : public PartsTest
{
protected:
    // The base fixture goes first. The raw prefs pointer stays at hand so that a test can change a
    // preference while it is installed; switch 2007 is the width-first order. The part's size
    // matters to the parser: Left and Right are the 10 inch edges and count as width or short,
    // Front and Back are the 30 inch edges and count as length or long.
    void SetUp() override
    {
        PartsTest::SetUp();
        prefs = new FakePrefs;
        prefs->switches[2007] = true;
        prefs->switches[2053] = true;
        UserPrefsBase::SetInstance(prefs);
        part.SetWidth(Inches(10));
        part.SetLength(Inches(30));
    }
    void TearDown() override
    {
        // Preferences and database are global and would outlive the fixture, so both are reset
        // before the base fixture goes down.
        UserPrefsBase::SetInstance(nullptr);
        SetMaterialsDatabase(nullptr);
        PartsTest::TearDown();
    }

    // Banded on the sides the letters name (F, B, L, R), each with the material or mode given.
    CPartBanding Banded(std::initializer_list<std::pair<int, EdgeBandingChoice>> edges)
    {
        // Sides that are not listed stay unbanded, as in a new CPartBanding.
        CPartBanding banding;
        for (const auto& [side, edge] : edges)
            banding.SetEdge(side, edge);
        return banding;
    }

    // Integer preference 3027 holds the style. It stays set after the call, so later formatting in
    // the same test uses it too.
    CString Summary(const CPartBanding& banding, int style, bool useCodes)
    {
        prefs->integers[3027] = style;
        return banding.FormatSummary(part, useCodes);
    }

    // Null until SetUp has run.
    FakePrefs* prefs = nullptr;
    CMilledPart part;
};

// One expected text for a style and the choice whether material codes may appear in it.
struct SummaryCase
{
    int style;
    bool useCodes;
    const wchar_t* text;
};

class SummaryStyles : public BandingNotation, public ::testing::WithParamInterface<SummaryCase>
{
};

// The banding of the styles' examples: Front Primary, Back none, Left Secondary, Right an own
// material with the code A... except where the example needs otherwise.
struct ParseCase
{
    // In modes, 0 is no banding, 1 Primary, 2 Secondary and 3 an own material. With Secondary as
    // the default edge, "P-S-0-1" gives 1, 2, 0, 2.
    const wchar_t* text;
    bool accepted;
    // Modes after the parse, Front, Back, Left, Right; the banding before is Front and Left own.
    std::array<int, 4> modes;
};

class ParseForms : public BandingNotation, public ::testing::WithParamInterface<ParseCase>
{
};
} // namespace

TEST_P(SummaryStyles, StyleGivesItsText)
{
    // Front is the one banded length edge, Left and Right are the two width edges, hence "2W-1L"
    // in style 0. The three banded edges have three different modes, so styles that tell modes
    // apart can be checked with the same banding.
    const auto coded = MakeBanding(L"Oak", 0, 0, L"A");
    const CPartBanding banding = Banded({{BandingSide::Front, PrimaryEdge()},
                                         {BandingSide::Left, SecondaryEdge()},
                                         {BandingSide::Right, OwnEdge(coded)}});
    EXPECT_EQ(Summary(banding, GetParam().style, GetParam().useCodes), CString(GetParam().text));
}

// Style 0 counts edges by direction, style 1 puts the side letter after each count, and neither
// changes with codes. Styles 2 and 3 list Front, Back, Left, Right: the own material on Right
// reads 1 without codes and A with them, while Primary and Secondary read 1 in style 2 but P and S
// in style 3. Styles 4 and 5 count short before long sides, with and without letters.
INSTANTIATE_TEST_SUITE_P(
    BandingNotation, SummaryStyles,
    ::testing::Values(SummaryCase{0, false, L"2W-1L"}, SummaryCase{0, true, L"2W-1L"},
                      SummaryCase{1, false, L"1F-0B-1L-1R"}, SummaryCase{1, true, L"1F-0B-1L-1R"},
                      SummaryCase{2, false, L"1-0-1-1"}, SummaryCase{2, true, L"1-0-1-A"},
                      SummaryCase{3, false, L"P-0-S-1"}, SummaryCase{3, true, L"P-0-S-A"},
                      // 10 wide, 30 long: Left and Right are the short sides.
                      SummaryCase{4, false, L"2S/1L"}, SummaryCase{5, true, L"2/1"}));

// An unbanded part reads "None" whatever the style, not a row of zeros.
TEST_F(BandingNotation, NoBandedEdgeReadsNoneInEveryStyle)
{
    for (int style = 0; style <= 5; ++style)
        for (bool codes : {false, true})
            EXPECT_EQ(Summary(CPartBanding(), style, codes), CString(L"None")) << style;
}

TEST_F(BandingNotation, CodesFormShowsCodesThenModeLettersOrOne)
{
    // Oak has the code A. The primary role has no coded material at first, so Left falls back to
    // the letter P in style 3 and to 1 in style 2; the unbanded Right reads 0.
    const auto coded = MakeBanding(L"Oak", 0, 0, L"A");
    const CPartBanding banding = Banded({{BandingSide::Front, OwnEdge(coded)},
                                         {BandingSide::Back, OwnEdge(coded)},
                                         {BandingSide::Left, PrimaryEdge()}});
    prefs->integers[3027] = 3;
    EXPECT_EQ(banding.FormatCodes(), CString(L"A-A-P-0"));
    prefs->integers[3027] = 2;
    EXPECT_EQ(banding.FormatCodes(), CString(L"A-A-1-0"));
    // The style is still 2 here. Once the primary material has a code, that code replaces the 1.
    roles.primaryBanding = MakeBanding(L"Maple", 0, 0, L"M");
    EXPECT_EQ(banding.FormatCodes(), CString(L"A-A-M-0"));
}

// Most styles lose the kind of banding but keep the number of edges in each direction. The text
// "1-0-1-1", for instance, comes back with the Primary default on Front, Left and Right, which is
// still one length edge and two width edges.
TEST_F(BandingNotation, EveryWrittenSummaryReadsBackToTheSameCounts)
{
    const auto coded = MakeBanding(L"Oak", 0, 0, L"A");
    // The database must be installed before parsing, or the A in the coded texts could not be
    // resolved to Oak.
    auto database = new CodedDatabase;
    database->banding.push_back(coded);
    SetMaterialsDatabase(database);
    const CPartBanding banding = Banded({{BandingSide::Front, PrimaryEdge()},
                                         {BandingSide::Left, SecondaryEdge()},
                                         {BandingSide::Right, OwnEdge(coded)}});
    for (int style = 0; style <= 5; ++style)
        for (bool codes : {false, true})
        {
            const CString text = Summary(banding, style, codes);
            CPartBanding read;
            ASSERT_TRUE(read.Parse(text, part, PrimaryEdge())) << text.GetString();
            EXPECT_EQ(read.CountLengthEdges(), 1) << text.GetString();
            EXPECT_EQ(read.CountWidthEdges(), 2) << text.GetString();
            // Only style 3 with codes, "P-0-S-A", names each edge's mode and material, so only
            // here must the whole banding come back equal.
            if (style == 3 && codes)
            {
                EXPECT_TRUE(read.Matches(banding)) << text.GetString();
            }
        }
}

// Each text is parsed over a banding with an own material on Front and Left. In the count forms, a
// count of 0 clears a pair of edges, 1 keeps the edge already banded, and 2 sets both to the
// default. So "1/2" keeps Left and gives Front and Back the Secondary default: 2, 2, 3, 0.
TEST_P(ParseForms, TextParsesInTheFirstFormThatMatches)
{
    auto coded = MakeBanding(L"Oak", 0, 0, L"A");
    auto one = MakeBanding(L"Uno", 0, 0, L"1");
    auto database = new CodedDatabase;
    database->banding.push_back(coded);
    SetMaterialsDatabase(database);
    // Only this case has a material whose code is "1". It shows that a code is tried before the
    // numeral: all four edges become own material, where otherwise they would get the default
    // edge. The database is already installed, but adding to the same object still takes effect.
    if (CString(GetParam().text) == L"1-1-1-1")
        database->banding.push_back(one);
    const auto own = MakeBanding(L"Own", 0);
    CPartBanding banding = Banded({{BandingSide::Front, OwnEdge(own)}, {BandingSide::Left, OwnEdge(own)}});
    // Kept for refused texts, which must leave the banding as it was. Matches compares more than
    // the modes checked below, which could not tell one own material from another.
    const CPartBanding before = banding;
    const bool accepted = banding.Parse(GetParam().text, part, SecondaryEdge());
    EXPECT_EQ(accepted, GetParam().accepted) << GetParam().text;
    if (!accepted)
    {
        EXPECT_TRUE(banding.Matches(before)) << GetParam().text;
    }
    for (int side = 0; side < BandingSide::Count; ++side)
        EXPECT_EQ(banding.GetEdge(side).GetMode(), GetParam().modes[static_cast<size_t>(side)])
            << GetParam().text << " side " << side;
}

// Default edge Secondary (2); before the parse Front and Left carry an own material (3).
INSTANTIATE_TEST_SUITE_P(
    BandingNotation, ParseForms,
    ::testing::Values(ParseCase{L"", true, {0, 0, 0, 0}}, ParseCase{L"None", true, {0, 0, 0, 0}},
                      ParseCase{L"0", true, {0, 0, 0, 0}}, ParseCase{L"1", false, {3, 0, 3, 0}},
                      ParseCase{L"2", false, {3, 0, 3, 0}},
                      // Short/long sides: 10 wide and 30 long, so Left/Right are short.
                      ParseCase{L"1/2", true, {2, 2, 3, 0}}, ParseCase{L"2S/1L", true, {3, 0, 2, 2}},
                      // No sides text (long letter first); read as counts, width first.
                      ParseCase{L"2L/1S", true, {3, 0, 2, 2}}, ParseCase{L"0s/0l", true, {0, 0, 0, 0}},
                      // Dashed pieces: codes first, then 0, 1 and the letters in any case.
                      ParseCase{L"P-S-0-1", true, {1, 2, 0, 2}}, ParseCase{L"p-s-0-1", true, {1, 2, 0, 2}},
                      ParseCase{L"A-0-0-a", true, {3, 0, 0, 3}}, ParseCase{L"1-1-1-1", true, {3, 3, 3, 3}},
                      ParseCase{L"--1--0-1-0-9", true, {2, 0, 2, 0}},
                      ParseCase{L"1F-0B-1L-1R", true, {2, 0, 2, 2}},
                      // Compact form: characters outside the sets are skipped.
                      ParseCase{L"1011", true, {2, 0, 2, 2}}, ParseCase{L"1 0 1 1", true, {2, 0, 2, 2}},
                      ParseCase{L"1,0,1,1", true, {2, 0, 2, 2}}, ParseCase{L"PS01", true, {1, 2, 0, 2}},
                      // Three edges are no compact form, but two counts: width 1, length 0.
                      ParseCase{L"101", true, {0, 0, 3, 0}},
                      // Width/length counts; W before L makes the first count the width's.
                      ParseCase{L"2W-1L", true, {3, 0, 2, 2}}, ParseCase{L"1L-2W", true, {3, 0, 2, 2}},
                      ParseCase{L"2w", true, {0, 0, 2, 2}}, ParseCase{L"1L", true, {3, 0, 0, 0}},
                      ParseCase{L"2 2", true, {2, 2, 2, 2}}, ParseCase{L"2W-1", true, {3, 0, 2, 2}},
                      ParseCase{L"3W", false, {3, 0, 3, 0}}, ParseCase{L"2WL", false, {3, 0, 3, 0}},
                      ParseCase{L"2W-3L", false, {3, 0, 3, 0}}));

// Without letters the order of the two counts comes from switch 2007, read at each parse: "2 1" is
// two width edges and one length edge, and the other way round once the switch is off.
TEST_F(BandingNotation, CountsWithoutLettersFollowTheWidthFirstPreference)
{
    CPartBanding banding;
    ASSERT_TRUE(banding.Parse(L"2 1", part, PrimaryEdge()));
    EXPECT_EQ(banding.CountWidthEdges(), 2);
    EXPECT_EQ(banding.CountLengthEdges(), 1);
    prefs->switches[2007] = false;
    CPartBanding other;
    ASSERT_TRUE(other.Parse(L"2 1", part, PrimaryEdge()));
    EXPECT_EQ(other.CountWidthEdges(), 1);
    EXPECT_EQ(other.CountLengthEdges(), 2);
}

// One length edge is asked for and Back already is one, so it keeps its own material and Front
// stays bare. Both width edges are asked for, so Left loses its own material and takes the Primary
// default along with Right.
TEST_F(BandingNotation, CountsFormKeepsAnAlreadyBandedEdgeOfAPair)
{
    const auto own = MakeBanding(L"Own", 0);
    CPartBanding banding = Banded({{BandingSide::Back, OwnEdge(own)}, {BandingSide::Left, OwnEdge(own)}});
    ASSERT_TRUE(banding.Parse(L"2W-1L", part, PrimaryEdge()));
    EXPECT_EQ(banding.GetEdge(BandingSide::Back).GetOwnMaterial(), own);
    EXPECT_FALSE(banding.GetEdge(BandingSide::Front).IsBanded());
    EXPECT_TRUE(banding.GetEdge(BandingSide::Left).IsPrimary());
    EXPECT_TRUE(banding.GetEdge(BandingSide::Right).IsPrimary());
}

// A token is one count of at most 2 with an optional letter, and blanks around either are ignored.
// A pair needs both halves, short side first, and a letter may not contradict its place. "2L/1S"
// is therefore refused here, though the full parser still accepts it in another form.
TEST_F(BandingNotation, SidesTokens)
{
    BandingSidesToken token;
    token.Parse(L" 2 S ");
    EXPECT_TRUE(token.valid);
    EXPECT_EQ(token.letterKind, BandingSidesToken::ShortLetter);
    EXPECT_EQ(token.count, 2);
    for (const wchar_t* bad : {L"", L"3", L"2X", L"12", L"2SS"})
    {
        token.Parse(bad);
        EXPECT_FALSE(token.valid) << bad;
    }
    BandingSides sides;
    EXPECT_FALSE(sides.Parse(L"2S"));
    EXPECT_FALSE(sides.Parse(L"2L/1S"));
    EXPECT_FALSE(sides.Parse(L"2/1S"));
    EXPECT_TRUE(sides.Parse(L"1/2l"));
    EXPECT_EQ(sides.GetShortCount(), 1);
    EXPECT_EQ(sides.GetLongCount(), 2);
}

// The caller gives no default edge here, so a 1 means Primary. The refused "7" must leave the
// banding from the first field in place.
TEST_F(BandingNotation, TextFieldParsesWithAPrimaryDefault)
{
    CPartBanding banding;
    CParseField field(L"1-0-0-0", 0);
    ASSERT_TRUE(banding.SetFromField(field, part));
    EXPECT_TRUE(banding.GetEdge(BandingSide::Front).IsPrimary());
    CParseField bad(L"7", 0);
    EXPECT_FALSE(banding.SetFromField(bad, part));
    EXPECT_TRUE(banding.GetEdge(BandingSide::Front).IsPrimary());
}

// The order is looked up at each call, so the same two sizes read differently after the switch.
// The last check runs with the switch off and therefore expects the length first.
TEST_F(BandingNotation, SizePairFollowsTheWidthFirstPreference)
{
    const CString widthFirst = FormatSizePair(Inches(10), Inches(30));
    prefs->switches[2007] = false;
    const CString lengthFirst = FormatSizePair(Inches(10), Inches(30));
    EXPECT_NE(widthFirst, lengthFirst);
    EXPECT_EQ(widthFirst, Inches(10).Format() + L" x " + Inches(30).Format());
    EXPECT_EQ(part.GetBanding().FormatPartSize(part), lengthFirst);
}
