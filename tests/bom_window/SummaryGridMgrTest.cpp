// A statistics report in its grid: the marks of its rows (shaded band, bold and indented label,
// rule above the totals), its order and its copy.
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/UiTestEnvironment.h"

#include "bom_window/GridTextRows.h"
#include "bom_window/SummaryGridMgr.h"
#include "grids/ui/CUGRowMode.h"
#include "reports/SimpleReportDTO.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

TEST(SummaryGridMgr, MarksTheRowsOfAReportAsTheReportAsks)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 600, 300), nullptr, 0));
    // The grid goes before the manager whose cells it shows, as in the Reports window.
    auto owned = std::make_unique<CUGRowMode>();
    CUGRowMode& grid = *owned;
    ASSERT_TRUE(grid.CreateGrid(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), &parent, 1));
    SummaryGridMgr manager(&grid);
    auto meta = std::make_shared<SimpleReportMetaDTO>();
    meta->ColumnCount = 3;
    meta->HeaderTextIds = {4162, 4159, 4658};
    meta->ColumnAlignments = {33, 34, 34};
    meta->Title = L"Report";

    struct Case
    {
        SimpleReportRow row;
        bool shaded;
        bool bold;
        CString label;
        std::vector<bool> rules;
    };
    const Case cases[] = {
        {{{L"Sheet Goods", L"1", L"2"}, 0, 0, 0, -1}, true, true, L"Sheet Goods", {false, false, false}},
        {{{L"Total", L"3", L"4"}, 1, 1, 0, 1}, false, false, L"Total", {false, true, true}},
        {{{L"Birch", L"5", L"6"}, 1, 1, 2, -1}, false, false, L"        Birch", {false, false, false}},
        {{{L"Heading", L"", L""}, 1, 0, 1, 0}, false, true, L"    Heading", {true, true, true}},
    };
    auto report = std::make_shared<SimpleReportDTO>();
    for (const Case& c : cases)
        report->Rows.push_back(c.row);
    manager.ShowReport(meta, report);
    ASSERT_EQ(grid.GetNumberRows(), static_cast<long>(std::size(cases)));
    EXPECT_EQ(manager.GetCaption(), CString(L"Report"));
    const ReadOnlyGridData& cells = manager.GetData();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const long row = static_cast<long>(i);
        EXPECT_EQ(cells.At(0, row)->text, c.label) << i;
        EXPECT_EQ(cells.At(1, row)->text, c.row.Cells[1]) << i;
        for (int column = 0; column < 3; ++column)
        {
            EXPECT_EQ(cells.At(column, row)->backColor.has_value(), c.shaded) << i << " " << column;
            EXPECT_EQ(cells.At(column, row)->topRule, c.rules[static_cast<size_t>(column)])
                << i << " " << column;
            // The grid draws the rule from the cell's border.
            CUGCell shown;
            grid.GetCell(column, row, &shown);
            EXPECT_EQ((shown.GetBorder() & UG_BDR_TOPMEDIUM) != 0, c.rules[static_cast<size_t>(column)])
                << i << " " << column;
        }
        EXPECT_EQ(cells.At(0, row)->font >= 0, c.bold) << i;
        EXPECT_LT(cells.At(1, row)->font, 0) << i;
        if (c.shaded)
        {
            EXPECT_EQ(*cells.At(0, row)->backColor, SummaryGridMgr::ShadeColour);
        }
    }
    DeliverPostedMessages();
    EXPECT_TRUE(
        pkui::GetWidget(&grid)->grab().toImage().save(QString(PK_TEST_BINARY_DIR) + "/report_row_marks.png"));
    // The rule is the cell's border, not its alignment: the value columns stay right-aligned.
    EXPECT_EQ(cells.GetColumnAlignment(1), 34);
    // Copying keeps the indent blanks.
    TextRows rows;
    manager.CopyRows(rows, true);
    ASSERT_EQ(rows.size(), 2u + std::size(cases));
    EXPECT_EQ(rows[0], std::vector<CString>{CString(L"Report")});
    EXPECT_EQ(rows[4][0], CString(L"        Birch"));
    // The report keeps its order: a heading click does not sort it.
    grid.OnTH_LClicked(1, -1, 1, nullptr, nullptr, FALSE);
    EXPECT_EQ(cells.At(0, 0)->text, CString(L"Sheet Goods"));

    // Without rows the headings stay.
    manager.ShowReport(meta, nullptr);
    EXPECT_EQ(grid.GetNumberRows(), 0);
    EXPECT_FALSE(grid.QuickGetText(2, -1).IsEmpty());
    owned.reset();
}
