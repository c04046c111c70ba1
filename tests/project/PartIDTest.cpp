/*
 * Checks an identifier that keeps a number and a text side by side, with a shared style choosing
 * which of them is shown and compared. Further tests cover its exchange with parse fields, its
 * archive layout in the current and an older schema, and the turning of numbers into column
 * letters. The style lives outside the identifiers, so tests that rely on a particular one set it
 * first. The last test follows the style from stored preferences through a handler that has to be
 * installed beforehand.
 */
#include "PartsTestSupport.h"
#include "foundation/CDimension.h"
#include "foundation/CParseField.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/DisplayFormatPreferences.h"
#include "project/CPartID.h"
#include "tests/common/FoundationTestSupport.h"

#include <set>
#include <stdexcept>

namespace
{
class PartIDTest : public PartsTest
{
};

struct LettersCase
{
    int number;
    const wchar_t* letters;
};

class ColumnLetters : public ::testing::TestWithParam<LettersCase>
{
};
} // namespace

TEST_F(PartIDTest, AnIdFromSevenShowsInEachStyle)
{
    const CPartID id(7);
    EXPECT_EQ(id.Format(PartIDMode::Number), CString(L"7"));
    EXPECT_EQ(id.Format(PartIDMode::Letters), CString(L"G"));
    // Construction from a number also fills the text, padded with zeros to four digits.
    EXPECT_EQ(id.Format(PartIDMode::Text), CString(L"0007"));
    SetPartIDMode(PartIDMode::Letters);
    EXPECT_EQ(id.Format(), CString(L"G"));
}

TEST_F(PartIDTest, DefaultIdHasNumberOneAndNoText)
{
    const CPartID byDefault;
    const CPartID fromOne(1);
    EXPECT_EQ(byDefault.GetNumber(), 1);
    // The default constructor sets the number 1 but, unlike CPartID(1), builds no text from it.
    EXPECT_TRUE(byDefault.GetText().IsEmpty());
    EXPECT_EQ(fromOne.GetText(), CString(L"0001"));
}

TEST_F(PartIDTest, TextAndNumberAreIndependent)
{
    CPartID id(3);
    id.SetText(L"Door");
    id.SetNumber(9);
    EXPECT_EQ(id.Format(PartIDMode::Text), CString(L"Door"));
    EXPECT_EQ(id.Format(PartIDMode::Number), CString(L"9"));
}

TEST_F(PartIDTest, TextStyleComparesTextsCaseSensitively)
{
    CPartID lower(1);
    lower.SetText(L"a1");
    CPartID upper(1);
    upper.SetText(L"A1");
    SetPartIDMode(PartIDMode::Text);
    EXPECT_FALSE(lower == upper);
    // Capital letters have lower character codes than small ones, so "A1" sorts before "a1".
    EXPECT_TRUE(upper.Precedes(lower));
    EXPECT_FALSE(lower.Precedes(upper));
    SetPartIDMode(PartIDMode::Number);
    EXPECT_TRUE(lower == upper);
    // Both numbers are 1, so the ids are equal in Number style, but HasSameText compares the texts
    // whatever the style.
    EXPECT_FALSE(lower.HasSameText(upper));
}

TEST_F(PartIDTest, FieldCarriesTheFormattedIdAndSetsOnlyTheText)
{
    const CPartID id(12);
    CParseField field;
    // Without TextFlag the call reports false and leaves the field empty.
    EXPECT_FALSE(id.GetField(field, 0));
    EXPECT_TRUE(field.m_text.IsEmpty());
    ASSERT_TRUE(id.GetField(field, CParseField::TextFlag));
    // The field text has a leading space that Format does not add. SetField drops it again, giving
    // "12", and leaves the target's number at 5.
    EXPECT_EQ(field.m_text, CString(L" 12"));
    EXPECT_TRUE(field.HasText());

    CPartID target(5);
    ASSERT_TRUE(target.SetField(field));
    EXPECT_EQ(target.GetText(), CString(L"12"));
    EXPECT_EQ(target.GetNumber(), 5);
    EXPECT_FALSE(target.SetField(CParseField()));
}

TEST_F(PartIDTest, PostfixIncrementReturnsTheOldIdAndKeepsTheText)
{
    CPartID id(5);
    const CPartID before = id++;
    EXPECT_EQ(before.GetNumber(), 5);
    EXPECT_EQ(before.GetText(), CString(L"0005"));
    EXPECT_EQ(id.GetNumber(), 6);
    // Only the number moves on, so after the increment the text "0005" no longer matches the
    // number 6.
    EXPECT_EQ(id.GetText(), CString(L"0005"));
}

TEST_F(PartIDTest, CopiesNeverShareTheirValues)
{
    CPartID a(4);
    CPartID b(a);
    b.SetText(L"X");
    EXPECT_EQ(a.GetText(), CString(L"0004"));
    a = b;
    b.SetNumber(8);
    // The assignment gave a the number 4 and the text "X"; the later change of b to 8 must not
    // reach it.
    EXPECT_EQ(a.GetNumber(), 4);
    EXPECT_EQ(a.GetText(), CString(L"X"));
}

TEST_F(PartIDTest, BodyIsVersionNumberAndText)
{
    CPartID id(42);
    id.SetText(L"P1");
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { id.SerializeBody(ar); });
    EXPECT_EQ(bytes, Bytes().Int(1).Int(42).Str(L"P1").data);
    CPartID read;
    LoadBytes(bytes, [&](ArchiveWrapper& ar) { read.SerializeBody(ar); });
    EXPECT_EQ(read.GetNumber(), 42);
    EXPECT_EQ(read.GetText(), CString(L"P1"));
}

TEST_F(PartIDTest, OldSchemaBodyHoldsOnlyTheNumber)
{
    CPartID read;
    LoadBytes(
        Bytes().Int(42).data, [&](ArchiveWrapper& ar) { read.SerializeBody(ar); }, 5);
    EXPECT_EQ(read.GetNumber(), 42);
    EXPECT_EQ(read.GetText(), CString(L"0042"));
}

TEST_F(PartIDTest, WrongBodyVersionFailsWithoutAFileName)
{
    // These are the neighbours on either side of 1, the one version accepted.
    for (int version : {0, 2})
    {
        CPartID read;
        try
        {
            LoadBytes(Bytes().Int(version).Int(1).Str(L"x").data,
                      [&](ArchiveWrapper& ar) { read.SerializeBody(ar); });
            ADD_FAILURE() << "version " << version << " was read";
        }
        catch (CArchiveException& e)
        {
            // The exception is caught by reference here, not by pointer as MFC code usually does.
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
            EXPECT_TRUE(e.m_strFileName.IsEmpty());
        }
    }
}

TEST_F(PartIDTest, TruncatedBodyFailsWithTheArchiveError)
{
    CPartID read;
    // The data ends after the number 7, so reading the text must throw and not leave it empty
    // unnoticed.
    EXPECT_THROW(LoadBytes(Bytes().Int(1).Int(7).data, [&](ArchiveWrapper& ar) { read.SerializeBody(ar); }),
                 CArchiveException);
}

// The letters are spreadsheet column names: no two numbers share one.
TEST_P(ColumnLetters, NumberHasItsColumnName)
{
    EXPECT_EQ(ColumnLetterName(GetParam().number), CString(GetParam().letters));
}

// Letters count from 1 to 26 with no zero digit: 728 is 1*676 + 1*26 + 26, hence "AAZ", and 1352
// is 1*676 + 25*26 + 26, hence "AYZ". Zero gives an empty name, and numbers above "ZZZ" fall back
// to decimal digits.
INSTANTIATE_TEST_SUITE_P(PartIDs, ColumnLetters,
                         ::testing::Values(LettersCase{0, L""}, LettersCase{1, L"A"}, LettersCase{26, L"Z"},
                                           LettersCase{27, L"AA"}, LettersCase{52, L"AZ"},
                                           LettersCase{53, L"BA"}, LettersCase{702, L"ZZ"},
                                           LettersCase{703, L"AAA"}, LettersCase{728, L"AAZ"},
                                           LettersCase{1352, L"AYZ"}, LettersCase{18278, L"ZZZ"},
                                           LettersCase{18279, L"18279"}));

TEST(ColumnLetterNames, EveryNumberUpToThreeLettersHasItsOwnName)
{
    std::set<std::wstring> seen;
    // 26 + 676 + 17576 names of one to three letters make 18278. Inserting a repeated name would
    // return false.
    for (int n = 1; n <= 18278; ++n)
        EXPECT_TRUE(seen.insert(ColumnLetterName(n).GetString()).second) << n;
}

TEST(ColumnLetterNames, NegativeNumberIsRefused)
{
    EXPECT_THROW(ColumnLetterName(-1), std::invalid_argument);
    CPartID id(-3);
    // The free function throws for a negative number, whereas the member returns an empty string.
    EXPECT_TRUE(id.FormatLetters().IsEmpty());
}

TEST_F(PartIDTest, LoadedPreferencesSetTheStyle)
{
    // The preferences put every display format in force; later tests format lengths in the old one.
    struct RestoreFormat
    {
        DimensionDisplayFormat saved = DimensionDisplayFormat::Current();
        // Runs however the test ends, even by an exception. The CAD style is put back separately
        // because CDimension holds its own setting.
        ~RestoreFormat()
        {
            DimensionDisplayFormat::SetCurrent(saved);
            CDimension::SetCadStyle(saved.cadStyle);
        }
    } restoreFormat;
    FakePrefs prefs;
    prefs.integers[3015] = PartIDMode::Letters;
    // Without the hand-over the program's start-up installs, the preferences keep the style.
    SetPartIDModeHandler(nullptr);
    SetPartIDMode(PartIDMode::Number);
    ApplyDisplayFormatPreferences(prefs);
    EXPECT_NE(GetPartIDMode(), PartIDMode::Letters);
    InstallPartIDModeHandler();
    // The same preferences are applied a second time; with the handler installed, the stored style
    // now takes effect.
    ApplyDisplayFormatPreferences(prefs);
    EXPECT_EQ(GetPartIDMode(), PartIDMode::Letters);
    // 28 is 1*26 + 2, hence "AB".
    EXPECT_EQ(CPartID(28).Format(), CString(L"AB"));
}
