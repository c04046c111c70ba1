#pragma once

#include "materials/MaterialHintWords.h"

#include <cstdint>

class IDLSC;
class IRLSC;
class ISGSC;

// What a row command tells the document about its rows: the change tests of two states of one
// row, and the two hint words of each row command.
bool HasDLSCSizeChanged(const IDLSC& before, const IDLSC& after);
bool HasDLSCChanged(const IDLSC& before, const IDLSC& after);
bool HasSGSCChanged(const ISGSC& before, const ISGSC& after);
bool HasRLSCChanged(const IRLSC& before, const IRLSC& after);

// Words of creating, deleting and pasting rows.
inline constexpr uint64_t GetDLSCEditHintBits()
{
    return MaterialHints::RawMaterialCosts;
}
inline constexpr uint64_t GetDLSCRowHintBits()
{
    return ExtraHintFlags::RebuildLayouts;
}
inline constexpr uint64_t GetSGSCEditHintBits()
{
    return MaterialHints::RawMaterialCosts;
}
inline constexpr uint64_t GetSGSCRowHintBits()
{
    return ExtraHintFlags::RebuildLayouts;
}
inline constexpr uint64_t GetRLSCEditHintBits()
{
    return MaterialHints::RawMaterialCosts;
}
inline constexpr uint64_t GetRLSCRowHintBits()
{
    return 0;
}

// Words of editing one row.
uint64_t GetDLSCEditWordA(const IDLSC& before, const IDLSC& after);
uint64_t GetDLSCEditWordB(const IDLSC& before, const IDLSC& after);
uint64_t GetSGSCEditWordA(const ISGSC& before, const ISGSC& after);
uint64_t GetSGSCEditWordB(const ISGSC& before, const ISGSC& after);
uint64_t GetRLSCEditWordA(const IRLSC& before, const IRLSC& after);
inline constexpr uint64_t GetRLSCEditWordB(const IRLSC&, const IRLSC&)
{
    return 0;
}
