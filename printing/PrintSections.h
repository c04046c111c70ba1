#pragma once

#include <vector>

// The sections of the printed report: their ids, printing order, names, titles, bits in the
// section mask and orientation preferences.
namespace Printing
{
namespace SectionId
{
inline constexpr int CoverPage = 1;
inline constexpr int Parts = 2;
inline constexpr int OtherItems = 3;
inline constexpr int Labor = 4;
inline constexpr int Components = 5;
inline constexpr int BOM = 6;
inline constexpr int Layouts = 7;
inline constexpr int BandingRecap = 8;
inline constexpr int TakeOffLists = 9;
inline constexpr int Pricing = 10;
inline constexpr int BandingRequirements = 11;
inline constexpr int Statistics = 12;
inline constexpr int RawMaterials = 13;
inline constexpr int PageNumberOnly = 14;
inline constexpr int Labels = 15;
} // namespace SectionId

namespace SectionBit
{
inline constexpr int CoverPage = 0x001;
inline constexpr int Parts = 0x002;
inline constexpr int OtherItems = 0x004;
inline constexpr int BOM = 0x008;
inline constexpr int Layouts = 0x010;
inline constexpr int Components = 0x020;
inline constexpr int BandingRecap = 0x040;
inline constexpr int Labor = 0x080;
inline constexpr int TakeOffLists = 0x100;
inline constexpr int Pricing = 0x200;
inline constexpr int BandingRequirements = 0x400;
inline constexpr int Statistics = 0x800;
} // namespace SectionBit

// The report's sections in printing order.
const std::vector<int>& GetSectionOrder();
// Each throws std::out_of_range for an id the table does not hold.
int GetSectionNameId(int section); // 0 for a section without a name
int GetSectionTitleId(int section);
int GetSectionMaskBit(int section);
int GetSectionOrientationPref(int section);
} // namespace Printing
