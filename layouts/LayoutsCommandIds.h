#pragma once

#include "platform/core/Tchar.h"

// The commands of the layouts window: its tool bar, the style drop-down, the tree's and the
// diagrams' context menus.
namespace LayoutsCmd
{
inline constexpr UINT Stretch = 32873;
inline constexpr UINT PartNumbers = 32874;
inline constexpr UINT Descriptions = 32875;
inline constexpr UINT FinalCut = 32876;
inline constexpr UINT RoughCut = 32877;
inline constexpr UINT HideDupes = 32878;
inline constexpr UINT Style = 32879;
inline constexpr UINT Settings = 32880;
inline constexpr UINT ShowGrain = 32890;
inline constexpr UINT SubAssemblies = 32902;
inline constexpr UINT Banding = 32911;
inline constexpr UINT Info = 32912;
inline constexpr UINT Pin = 32925;
inline constexpr UINT PinDiagram = 32924;
inline constexpr UINT PinAllInNode = 32928;
inline constexpr UINT UnpinAllInNode = 32929;
inline constexpr UINT PinAllProject = 32926;
inline constexpr UINT UnpinAllProject = 32927;
inline constexpr UINT RemoveEmpty = 32935;
inline constexpr UINT Jump = 32964;
inline constexpr UINT Copy = 57634;
// The style drop-down, in the order of styles 1, 2, 3, 4, 0 and 5.
inline constexpr UINT StyleRipCuts = 236;
inline constexpr UINT StyleCrossCuts = 237;
inline constexpr UINT StyleSideOffCut = 238;
inline constexpr UINT StyleBottomOffCut = 239;
inline constexpr UINT StyleStandard = 240;
inline constexpr UINT StyleManual = 32930;
// The Layout context menu, the same styles on the diagram clicked.
inline constexpr UINT MenuRipCuts = 32918;
inline constexpr UINT MenuCrossCuts = 32919;
inline constexpr UINT MenuSideOffCut = 32920;
inline constexpr UINT MenuBottomOffCut = 32921;
inline constexpr UINT MenuStandard = 32922;
inline constexpr UINT MenuManual = 32931;
// The thumbnails zone's buttons.
inline constexpr UINT QuickPrint = 6337;
inline constexpr UINT QuickPrintLabels = 6340;
inline constexpr UINT CheckAll = 6338;
inline constexpr UINT UncheckAll = 6339;
inline constexpr UINT PinAllThumbnails = 6343;

// The tool bar's buttons in order.
inline constexpr UINT ToolBarButtons[] = {Stretch, PartNumbers, SubAssemblies, Descriptions, Banding,
                                          FinalCut,  RoughCut,   Info,          ShowGrain,    HideDupes,
                                          Style,     Settings,   Pin};
inline constexpr UINT StyleItems[] = {StyleRipCuts,      StyleCrossCuts, StyleSideOffCut,
                                      StyleBottomOffCut, StyleStandard,  StyleManual};
inline constexpr UINT MenuItems[] = {MenuRipCuts,      MenuCrossCuts, MenuSideOffCut,
                                     MenuBottomOffCut, MenuStandard,  MenuManual};
// The geometry style each of those items chooses.
inline constexpr int ItemStyles[] = {1, 2, 3, 4, 0, 5};
} // namespace LayoutsCmd
