#include "bench/grid/GridScenario.h"

#include "tests/common/UiTestEnvironment.h"

#include <gtest/gtest.h>

// The benchmark's steps at a small size: they must work, however long they take.
TEST(GridScenarioTest, OpensScrollsSortsAndRepaintsAskingOnlyForVisibleCells)
{
    constexpr long kRows = 2000;
    gridbench::Grid grid(kRows);
    ASSERT_TRUE(gridbench::Open(grid));
    const long askedAtOpen = grid.source.m_cellsAsked;
    EXPECT_GT(askedAtOpen, 0);
    EXPECT_LT(askedAtOpen, kRows); // only the rows on screen were asked for

    gridbench::ScrollToEnd(grid);
    EXPECT_EQ(grid.ctrl.GetCurrentRow(), kRows - 1);
    EXPECT_GT(grid.ctrl.GetTopRow(), 0);

    gridbench::Sort(grid, 1);
    double previous = -1.0;
    for (long row = 0; row < kRows; row += kRows / 10)
    {
        CUGCell cell;
        grid.ctrl.GetCell(1, row, &cell);
        EXPECT_GE(cell.GetNumber(), previous) << row;
        previous = cell.GetNumber();
    }
    gridbench::FullRepaint(grid);
    EXPECT_LT(grid.source.m_cellsAsked, kRows * gridbench::kCols); // never the whole table
}
