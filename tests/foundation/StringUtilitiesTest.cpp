/*
 * Checks the text helpers for unique names, line lists and number conversion against literal
 * inputs and their expected results. A small builder turns wide literals into a vector of CString
 * so that whole lists compare in one expectation. GetWindowInt and FillComboBox are given plain
 * local types in place of a real window and combo box.
 */
#include "foundation/StringUtilities.h"

#include <gtest/gtest.h>

namespace
{

std::vector<CString> List(std::initializer_list<const wchar_t*> items)
{
    std::vector<CString> list;
    for (const wchar_t* item : items)
        list.emplace_back(item);
    return list;
}

} // namespace

TEST(StringUtilities, MakeUniqueName)
{
    // Case is ignored when names are compared: "oak" takes the plain name and "Oak (1)" takes
    // number 1, so 2 is the first free number.
    EXPECT_EQ(MakeUniqueName(List({L"oak", L"Oak (1)"}), L"Oak"), CString(L"Oak (2)"));
    EXPECT_EQ(MakeUniqueName({}, L"Oak"), CString(L"Oak"));
    EXPECT_EQ(MakeUniqueName(List({L"Maple"}), L"Oak"), CString(L"Oak"));
    // The number always goes on the given name, never on a candidate.
    EXPECT_EQ(MakeUniqueName(List({L"Oak (1)", L"OAK", L"oak (2)"}), L"Oak"), CString(L"Oak (3)"));
}

TEST(StringUtilities, SplitLines)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<CString> lines;
    };
    // A newline ends a line rather than separating two, so "a\nb\nc\n" gives three lines and "\n"
    // gives one empty line.
    const Case cases[] = {
        {L"", {}},
        {L"a\nb\nc\n", List({L"a", L"b", L"c"})},
        {L"a\n\nb", List({L"a", L"", L"b"})},
        {L"abc", List({L"abc"})},
        {L"a\r\nb", List({L"a\r", L"b"})},
        {L"\n", List({L""})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << CString(c.text).GetLength();
}

TEST(StringUtilities, JoinSortedLinesPutsHyphenNamesLast)
{
    std::vector<CString> names = List({L"x10", L"x9", L"-y", L"a"});
    EXPECT_EQ(JoinSortedLines(names), CString(L"a\nx9\nx10\n-y\n"));
    // The caller's vector is itself sorted, with 9 before 10 because digits compare as numbers.
    EXPECT_EQ(names, List({L"a", L"x9", L"x10", L"-y"}));
    std::vector<CString> empty;
    EXPECT_TRUE(JoinSortedLines(empty).IsEmpty());

    std::vector<CString> mixed = List({L"-b", L"Part 10", L"part 2", L"-a", L"Board"});
    SortNames(mixed);
    EXPECT_EQ(mixed, List({L"Board", L"part 2", L"Part 10", L"-a", L"-b"}));
}

TEST(StringUtilities, Numbers)
{
    EXPECT_EQ(IntToText(-42), CString(L"-42"));
    EXPECT_EQ(IntToText(0), CString(L"0"));

    struct FakeWindow
    {
        CString text;
        void GetWindowText(CString& out) const { out = text; }
    };
    EXPECT_EQ(GetWindowInt(FakeWindow{L"  -12abc"}), -12);
    EXPECT_EQ(GetWindowInt(FakeWindow{L"abc"}), 0);

    struct FakeCombo
    {
        std::vector<CString> items;
        int AddString(LPCTSTR item)
        {
            items.emplace_back(item);
            return static_cast<int>(items.size()) - 1;
        }
    };
    FakeCombo combo;
    combo.items.emplace_back(L"first");
    // Filling appends in the given order and keeps the item already there.
    FillComboBox(List({L"b", L"a"}), combo);
    EXPECT_EQ(combo.items, List({L"first", L"b", L"a"}));
}
