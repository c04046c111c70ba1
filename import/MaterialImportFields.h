#pragma once

#include "import/ImportFieldMetaData.h"

#include <vector>

struct MaterialsImportOptions;

// The target fields of a raw-materials import: the field ids the raw-materials grids carry, and
// a few material-level fields of their own.
namespace MaterialTargetField
{
inline constexpr int MaterialType = 11;
inline constexpr int MaterialName = 12;
inline constexpr int ActualThickness = 26;
inline constexpr int NominalThickness = 27;
inline constexpr int NominalSize = 28;
inline constexpr int NominalDisplay = 29;
inline constexpr int Width = 30;
inline constexpr int NominalWidth = 31;
inline constexpr int Length = 32;
inline constexpr int UnitCost = 33;
inline constexpr int Inventory = 34;
inline constexpr int Vendor = 35;
inline constexpr int Category = 36;
inline constexpr int Units = 37;
inline constexpr int Bin = 38;
inline constexpr int HasGrain = 39;
inline constexpr int ForceRotation = 40;
inline constexpr int DrawLongerHorizontal = 41;
inline constexpr int Kerf = 42;
inline constexpr int PartPadding = 43;
inline constexpr int FirstCutDirection = 44;
inline constexpr int LayoutStyle = 45;
inline constexpr int Yield = 46;
inline constexpr int CanBuyMore = 47;
inline constexpr int OffCut = 48;
inline constexpr int LeftRightTrim = 49;
inline constexpr int TopBottomTrim = 50;
inline constexpr int Markup = 51;
inline constexpr int Tax1 = 52;
inline constexpr int Tax2 = 53;
inline constexpr int BandingCode = 54;
inline constexpr int ThicknessDecrease = 55;
inline constexpr int Overhang = 56;
inline constexpr int BandingHeight = 57;
inline constexpr int BandingThickness = 58;
inline constexpr int Roll = 59;
inline constexpr int Notes = 61;
} // namespace MaterialTargetField

// What a field does in a materials import.
namespace MaterialFieldRole
{
inline constexpr int Identity = 1;
inline constexpr int MaterialLevel = 2;
inline constexpr int SizeKey = 3;
inline constexpr int SizeValue = 4;
inline constexpr int NominalThickness = 5;
} // namespace MaterialFieldRole

// The kinds a materials field applies to.
namespace MaterialFieldKind
{
inline constexpr int Milled = 0x1;
inline constexpr int Banding = 0x2;
inline constexpr int Labor = 0x4;
inline constexpr int OtherItems = 0x8;
} // namespace MaterialFieldKind

// The raw-material kinds of an import line (the codes of the material-type text).
enum class MaterialImportKind
{
    Unknown = 0,
    RoughLumber = 1,
    DimLumber = 2,
    SheetGood = 3,
    OtherItem = 4,
    Labor = 6,
    Banding = 7,
};

namespace MaterialImportFields
{
// The importable grid columns of a kind, in grid order.
const std::vector<int>& ColumnsOf(MaterialImportKind kind);
int RoleFor(int id, const MaterialsImportOptions& options);
// The field set of one kind; simple kinds never match by vendor or bin.
ImportFieldMap BuildKindFields(MaterialImportKind kind, const MaterialsImportOptions& options,
                               bool forHydrator);
// The union of every kind's fields with their kind masks combined: a new format's field map.
ImportFieldMap BuildDefaultFormatFields();
} // namespace MaterialImportFields
