#pragma once

#include "platform/core/Geometry.h"

// Where the panes of the Raw Materials tab go: the tree on the left, the material information
// panel and the banner beside it, the splitter bar the user drags, and the stock-row grid below
// the bar. In large-screen mode the tree runs down the whole left side.
struct RawMaterialsPaneGeometry
{
    static constexpr int MinTreeWidth = 190;
    static constexpr int PaneGap = 6;
    static constexpr int BannerWidth = 382;
    static constexpr int BannerHeight = 142;
    static constexpr int BarHeight = 8;
    static constexpr int BarMinBelowTop = 179;
    static constexpr int BarMinAboveBottom = 60;
    static constexpr int InfoPanelWidth = 386;
    static constexpr int NarrowTreeReserve = 400;
    static constexpr int BarEndGap = 2;
    static constexpr int LargeScreenBarIndent = 192;
    static constexpr int BannerOffset = 12;

    CRect tree;
    CRect infoPanelOrigin; // its top-left corner; the panel keeps its own size
    CRect banner;
    CRect bar;
    CRect grid;

    // rect: the panel area below the tab strip; splitterTop: the stored bar top (-1: none yet).
    static RawMaterialsPaneGeometry Compute(const CRect& rect, int splitterTop, bool largeScreen);
    // The bar top a drag may take: the new top when it lies in the allowed band, else the last.
    static int AcceptBarTop(const CRect& rect, int newTop, int lastTop);
};
