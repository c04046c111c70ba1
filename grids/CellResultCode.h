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
// An import's flags: strict (a blank or unknown material, labor type or item refuses the field
// instead of taking a default or making a new material), and a default material for a material
// type that names no kind.
inline constexpr unsigned StrictImportFieldFlag = 4;
inline constexpr unsigned DefaultMaterialFieldFlag = 8;
