#pragma once

#include "import/ImportFieldMetaData.h"

#include <utility>
#include <vector>

class CustomColumnSet;

// The target fields of a parts import: the ids of the project list columns.
namespace PartsTargetField
{
inline constexpr int PartId = 1;
inline constexpr int SubAssembly = 2;
inline constexpr int Description = 5;
inline constexpr int Copies = 6;
inline constexpr int Thickness = 8;
inline constexpr int Width = 9;
inline constexpr int Length = 10;
inline constexpr int MaterialKind = 11;
inline constexpr int MaterialName = 12;
inline constexpr int CanRotate = 13;
inline constexpr int Banding = 14;
inline constexpr int BandingFront = 16;
inline constexpr int BandingLeft = 17;
inline constexpr int BandingBack = 18;
inline constexpr int BandingRight = 19;
inline constexpr int Info = 60;
inline constexpr int Notes = 61;
inline constexpr int FirstCustom = 62;
inline constexpr int LastCustom = 66;
inline constexpr int DxfFilename = 67;
} // namespace PartsTargetField

// Every field a milled part takes from an import, with the captions of the project's custom
// columns (the default captions without a project), then the four edge fields and the DXF file.
ImportFieldMap BuildMilledTargetFields(const CustomColumnSet* customColumns = nullptr);
// The other-items and labor lists' fields, then the material type that only decides the kind.
ImportFieldMap BuildNonMilledTargetFields();
ImportFieldMap BuildLaborTargetFields();
// The same from a list's own importable columns (field id and caption, in the list's order).
ImportFieldMap BuildListTargetFields(const std::vector<std::pair<int, CString>>& columns);

// True for the custom columns that hold lengths (the others hold text).
bool IsCustomLengthField(int id);
