#pragma once

// The main tabs of the main window; a view type is the index of its tab, and every window
// manager names the tab it belongs to by it.
namespace ViewType
{
inline constexpr int Parts = 0;
inline constexpr int OtherItems = 1;
inline constexpr int Labor = 2;
inline constexpr int Layouts = 3;
inline constexpr int BOM = 4;
inline constexpr int Reports = 5;
inline constexpr int Pricing = 6;
inline constexpr int RawMaterials = 7;
inline constexpr int Count = 8;
inline constexpr int None = -1;

inline constexpr bool IsValid(int viewType)
{
    return viewType >= 0 && viewType < Count;
}

// The text id of the tab's caption; 0 for a number that is no tab.
int TabTextId(int viewType);
} // namespace ViewType
