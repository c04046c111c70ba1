/*
 * Computes the pane rectangles from the panel area, the stored bar top and the screen mode, and
 * filters the bar tops a drag asks for. The bar top is settled first, because the tree's bottom
 * and the grid's top follow from it.
 */
#include "shell/RawMaterialsPaneGeometry.h"

#include <algorithm>

RawMaterialsPaneGeometry RawMaterialsPaneGeometry::Compute(const CRect& rect, int splitterTop,
                                                           bool largeScreen)
{
    RawMaterialsPaneGeometry g;
    // A width of 1000 gives the tree 1000 - 386 - 400 = 214; from 976 down it stays at 190.
    const int treeWidth = largeScreen
                              ? MinTreeWidth
                              : std::max(MinTreeWidth, rect.Width() - InfoPanelWidth - NarrowTreeReserve);
    // With rect.top 0 a stored -1 lies above the band and becomes 179; large-screen mode ignores
    // the stored top.
    int barTop = splitterTop;
    if (largeScreen || barTop < rect.top + BarMinBelowTop)
        barTop = rect.top + BarMinBelowTop;
    else if (barTop > rect.bottom - BarMinAboveBottom)
        barTop = rect.bottom - BarMinAboveBottom;
    const int barLeft = rect.left + (largeScreen ? LargeScreenBarIndent : 0);
    g.bar = CRect(barLeft, barTop, std::max(barLeft, rect.right - BarEndGap), barTop + BarHeight);
    const int treeBottom = largeScreen ? rect.bottom : std::max(rect.top, barTop - BarEndGap);
    g.tree = CRect(rect.left, rect.top, rect.left + treeWidth, treeBottom);
    const int bannerLeft = rect.left + treeWidth + InfoPanelWidth + BannerOffset;
    g.banner = CRect(bannerLeft, rect.top, bannerLeft + BannerWidth, rect.top + BannerHeight);
    const int infoLeft = rect.left + treeWidth + PaneGap;
    g.infoPanelOrigin = CRect(infoLeft, rect.top, infoLeft, rect.top);
    const int gridLeft = largeScreen ? rect.left + PaneGap + treeWidth : rect.left;
    const int gridTop = g.bar.bottom + BarEndGap;
    g.grid = CRect(gridLeft, gridTop, std::max(gridLeft, rect.right), std::max(gridTop, rect.bottom));
    return g;
}

int RawMaterialsPaneGeometry::AcceptBarTop(const CRect& rect, int newTop, int lastTop)
{
    // Both ends are inclusive. A top outside the band is dropped, not clamped, and an area lower
    // than 239 accepts none.
    if (newTop >= rect.top + BarMinBelowTop && newTop <= rect.bottom - BarMinAboveBottom)
        return newTop;
    return lastTop;
}
