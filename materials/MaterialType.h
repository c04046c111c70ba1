#pragma once

// Type codes stored before a material's body, and before each stock record as the kind of
// material it belongs to.
namespace MaterialType
{
inline constexpr int RoughLumber = 1;
inline constexpr int DimLumber = 2;
inline constexpr int SheetGood = 3;
inline constexpr int OtherItem = 4;
inline constexpr int OtherItemBanding = 5;
inline constexpr int Labor = 6;
} // namespace MaterialType
