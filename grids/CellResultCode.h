#pragma once

// What a column or formatter did with an edited value. Only Changed alters the row copy; Invalid
// keeps the in-place editor open.
namespace CellResultCode
{
inline constexpr int Changed = 0;
inline constexpr int Invalid = 1;
inline constexpr int Unchanged = 2;
inline constexpr int PinnedRow = 3;
inline constexpr int BelowPinnedCopies = 4;
} // namespace CellResultCode

// The flags word a column's field setter receives for a pasted row.
inline constexpr unsigned PasteFieldFlag = 2;
