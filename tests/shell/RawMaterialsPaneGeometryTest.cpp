/*
 * Checks the layout arithmetic of the raw materials pane, which turns a view rectangle, a stored
 * bar position and a screen mode into rectangles for tree, bar, grid and banner. No window is
 * needed, as Compute and AcceptBarTop work on plain numbers. Compute moves a stored top into the
 * allowed band, while AcceptBarTop refuses one outside it and returns the previous top.
 */
#include "shell/RawMaterialsPaneGeometry.h"

#include <gtest/gtest.h>

namespace
{
using G = RawMaterialsPaneGeometry;

TEST(RawMaterialsPaneGeometry, TheBarStaysInItsBandAndTheGridFollowsIt)
{
    const CRect rect(5, 43, 1205, 743);
    // The band runs from 43 + 179 = 222 to 743 - 60 = 683. So -1 and 100 rise to 222, 400 and 683
    // stay, and 900 falls to 683.
    const struct
    {
        int stored;
        int barTop;
    } cases[] = {{-1, 43 + 179}, {100, 43 + 179}, {400, 400}, {743 - 60, 743 - 60}, {900, 743 - 60}};
    for (const auto& c : cases)
    {
        const G g = G::Compute(rect, c.stored, false);
        EXPECT_EQ(g.bar.top, c.barTop) << c.stored;
        EXPECT_EQ(g.bar.Height(), G::BarHeight);
        EXPECT_EQ(g.bar.right, rect.right - 2);
        EXPECT_EQ(g.tree.bottom, c.barTop - 2) << "the tree ends 2 pixels above the bar";
        EXPECT_EQ(g.grid.top, c.barTop + G::BarHeight + 2);
        EXPECT_EQ(g.grid.left, rect.left);
        EXPECT_EQ(g.grid.bottom, rect.bottom);
    }
    // A wide view gives the tree what the panel and the banner leave; a narrow one the minimum.
    EXPECT_EQ(G::Compute(rect, -1, false).tree.Width(), 1200 - 386 - 400);
    // 620 - 386 - 400 would be -166, so the minimum width takes over.
    EXPECT_EQ(G::Compute(CRect(5, 43, 625, 500), -1, false).tree.Width(), G::MinTreeWidth);
}

TEST(RawMaterialsPaneGeometry, InLargeScreenModeTheTreeRunsDownTheLeftSide)
{
    const CRect rect(5, 43, 1205, 743);
    // 500 lies inside the band and would be kept in the normal mode, so a top of 222 shows that it
    // is ignored here.
    const G g = G::Compute(rect, 500, true);
    EXPECT_EQ(g.tree, CRect(5, 43, 5 + 190, 743));
    EXPECT_EQ(g.bar.top, 43 + 179) << "the stored position does not count";
    EXPECT_EQ(g.bar.left, 5 + 192);
    EXPECT_EQ(g.grid.left, 5 + 6 + 190);
    EXPECT_EQ(g.infoPanelOrigin.TopLeft(), CPoint(5 + 190 + 6, 43));
    EXPECT_EQ(g.banner, CRect(5 + 190 + 386 + 12, 43, 5 + 190 + 386 + 12 + 382, 43 + 142));
}

TEST(RawMaterialsPaneGeometry, ADragOutsideTheBandKeepsTheLastAcceptedTop)
{
    // Accepted tops run from 179 to 600 - 60 = 540, both ends included.
    const CRect rect(0, 0, 800, 600);
    EXPECT_EQ(G::AcceptBarTop(rect, 300, 200), 300);
    EXPECT_EQ(G::AcceptBarTop(rect, 179, 200), 179);
    EXPECT_EQ(G::AcceptBarTop(rect, 178, 200), 200);
    EXPECT_EQ(G::AcceptBarTop(rect, 540, 200), 540);
    EXPECT_EQ(G::AcceptBarTop(rect, 541, 200), 200);
}

TEST(RawMaterialsPaneGeometry, ATinyViewGivesNoInvertedPane)
{
    // The view is only 7 pixels high, far less than the 179 above the bar.
    const G g = G::Compute(CRect(5, 43, 625, 50), -1, false);
    for (const CRect& pane : {g.tree, g.bar, g.grid, g.banner})
    {
        EXPECT_LE(pane.left, pane.right);
        EXPECT_LE(pane.top, pane.bottom);
    }
}
} // namespace
