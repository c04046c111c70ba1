// The cells of the read-only grids: sorting by value, the heading's sort arrow, and their text.
#include "tests/common/FoundationTestSupport.h"

#include "bom_window/GridTextRows.h"
#include "bom_window/ReadOnlyGridData.h"
#include "bom_window/UGCellWriter.h"
#include "platform/grid/CUGCell.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace
{
// Checks three things behind the read-only grids: the cell store's sort, the joining of rows into
// tab-separated text, and the writer that puts labels, shading and rules into cells. TwoRows
// builds a one-column store, giving each cell its text and an optional sort value, and the sort
// cases run on it. The writer's test fills a store of its own and reads the cells back through At.
// Cells are addressed column first, then row.
ReadOnlyGridData TwoRows(const std::vector<std::pair<CString, std::optional<double>>>& cells)
{
    ReadOnlyGridData data;
    data.SetColumnCount(1);
    for (const auto& [text, value] : cells)
    {
        const long row = data.AppendRow();
        data.At(0, row)->text = text;
        data.At(0, row)->sortValue = value;
    }
    return data;
}
} // namespace

TEST(ReadOnlyGridData, SortsByValueWhereBothCellsHaveOneAndKeepsEqualRowsInOrder)
{
    struct Case
    {
        std::vector<std::pair<CString, std::optional<double>>> cells;
        int flags;
        std::vector<CString> expected;
    };
    const Case cases[] = {
        // Amounts: 9.50 before 10.00, though "$1" sorts before "$9" as text.
        {{{L"$10.00", 10.0}, {L"$9.50", 9.5}}, UG_SORT_ASCENDING, {L"$9.50", L"$10.00"}},
        {{{L"$9.50", 9.5}, {L"$10.00", 10.0}}, UG_SORT_DESCENDING, {L"$10.00", L"$9.50"}},
        {{{L"b", std::nullopt}, {L"A", std::nullopt}}, UG_SORT_ASCENDING, {L"A", L"b"}},
        {{{L"first", 1.0}, {L"second", 1.0}}, UG_SORT_DESCENDING, {L"first", L"second"}},
    };
    // In the third case no cell has a value, so the text decides. In the fourth both values are
    // 1.0 and the rows must stay as entered, which reversing an ascending sort would break.
    for (const Case& c : cases)
    {
        ReadOnlyGridData data = TwoRows(c.cells);
        int column = 0;
        ASSERT_EQ(data.SortBy(&column, 1, c.flags), UG_SUCCESS);
        EXPECT_EQ(data.At(0, 0)->text, c.expected[0]);
        EXPECT_EQ(data.At(0, 1)->text, c.expected[1]);
        EXPECT_EQ(data.GetSortColumn(), 0);
        EXPECT_EQ(data.IsSortAscending(), c.flags == UG_SORT_ASCENDING);
        // Row -1 is the heading, and its cell type carries the arrow for the sort just made.
        CUGCell heading;
        data.GetCell(0, -1, &heading);
        EXPECT_EQ(heading.GetCellTypeEx(), c.flags == UG_SORT_ASCENDING ? UGCT_ARROWUP : UGCT_ARROWDOWN);
    }
    ReadOnlyGridData data = TwoRows({{L"x", 1.0}});
    // The store has column 0 and row 0 alone, so sorting by column 3 is refused and At gives null
    // one step outside.
    int outside = 3;
    EXPECT_EQ(data.SortBy(&outside, 1, UG_SORT_ASCENDING), UG_ERROR);
    EXPECT_EQ(data.At(1, 0), nullptr);
    EXPECT_EQ(data.At(0, 1), nullptr);
}

TEST(GridTextRows, JoinsCellsWithTabsAndEndsEveryRow)
{
    // A row of two empty cells still gives its tab, and the last row is ended like the others.
    EXPECT_EQ(JoinTextRows({{L"a", L"b"}, {L"", L""}, {L"B.O.M.: Labor"}}),
              CString(L"a\tb\r\n\t\r\nB.O.M.: Labor\r\n"));
    EXPECT_EQ(JoinTextRows({}), CString());
}

TEST(UGCellWriter, WritesIndentedBoldLabelsShadedRowsAndTheRuleAboveATotal)
{
    constexpr int bold = 3;
    ReadOnlyGridData data;
    data.SetColumnCount(3);
    for (int i = 0; i < 3; ++i)
        data.AppendRow();
    UGCellWriter writer(data, bold);

    // The indent of 2 puts eight blanks before the label, four a step; the flag before it asks for
    // plain text.
    writer.SetIndentedText(0, 0, L"Sheet goods", false, 2);
    EXPECT_EQ(data.At(0, 0)->text, L"        Sheet goods");
    EXPECT_EQ(data.At(0, 0)->font, bold);
    writer.SetIndentedText(1, 0, L"12", true, 0);
    EXPECT_EQ(data.At(1, 0)->text, L"12");
    EXPECT_EQ(data.At(1, 0)->font, -1) << "plain";

    writer.SetHeadingCell(0, 1, L"Costs", false, false, false);
    EXPECT_EQ(data.At(0, 1)->text, L"    Costs");
    EXPECT_EQ(data.At(0, 1)->font, bold);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(data.At(column, 1)->backColor, std::optional<COLORREF>(UGCellWriter::ShadeColour));
    writer.SetHeadingCell(0, 2, L"Total", true, true, true);
    EXPECT_EQ(data.At(0, 2)->text, L"Total");
    EXPECT_FALSE(data.At(0, 2)->backColor.has_value());

    // The format starts at column 1 and runs to the last column, so the label in column 0 gets no
    // rule.
    writer.ApplyRowFormatFrom(1, 2);
    EXPECT_FALSE(data.At(0, 2)->topRule);
    EXPECT_TRUE(data.At(1, 2)->topRule);
    EXPECT_TRUE(data.At(2, 2)->topRule);
    // Cells outside the grid are left alone.
    writer.SetIndentedText(5, 9, L"x", false, 1);
    // No expectation follows: these calls pass by returning.
    writer.ShadeRow(9);
}
