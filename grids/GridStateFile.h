#pragma once

#include "platform/core/CString.h"

#include <vector>

class CArchive;

// The column arrangement of the main window's grids, "GridStat.pkq": which columns are hidden,
// where each shown column stands, and the column order of the B.O.M. grids. The file holds plain
// 32-bit integers and bytes, one section per grid in a fixed order.
namespace GridState
{
inline constexpr int CurrentVersion = 7;
inline constexpr int OldestVersion = 6;
inline constexpr int BOMSectionVersion = 1;
inline constexpr int RecordMarker = 101;
inline constexpr int OrderKeyMarker = 100;
inline constexpr int BOMGridCount = 8;

// The column-state records in the order of the file; the B.O.M. section stands after Labor.
enum class Grid
{
    PartsList,
    OtherItems,
    Labor,
    TakeOff,
    RoughLumberStock,
    DimLumberStock,
    SheetGoodStock,
    OtherMaterials,
    LaborCost,
    Banding,
};
inline constexpr Grid RecordsBeforeBOM[] = {Grid::PartsList, Grid::OtherItems, Grid::Labor};
inline constexpr Grid RecordsAfterBOM[] = {Grid::TakeOff,        Grid::RoughLumberStock, Grid::DimLumberStock,
                                           Grid::SheetGoodStock, Grid::OtherMaterials,   Grid::LaborCost,
                                           Grid::Banding};

// One data column of a grid. A column is displayed when it is included and not hidden; only a
// displayed column has a position, and -1 means it has none.
struct ColumnState
{
    bool hidden = false;
    bool included = true;
    int orderKey = -1;
    int position = -1;

    bool operator==(const ColumnState&) const = default;
};
using ColumnStateRecord = std::vector<ColumnState>;

// What reading asks of the grids and hands them, section by section: a section is applied only
// once it was read and checked whole.
class ITarget
{
public:
    virtual ~ITarget() = default;
    virtual int GetColumnCount(Grid grid) = 0;
    virtual void ApplyColumnState(Grid grid, const ColumnStateRecord& record) = 0;
    // The B.O.M. grids store no count: each has as many values as the grid has columns.
    virtual int GetBOMColumnCount(int bomGrid) = 0;
    // For each display position, the data column shown there.
    virtual void ApplyBOMColumnOrder(int bomGrid, const std::vector<int>& order) = 0;
};

// What writing takes from the grids.
class ISource
{
public:
    virtual ~ISource() = default;
    virtual ColumnStateRecord CaptureColumnState(Grid grid) = 0;
    virtual std::vector<int> GetBOMColumnOrder(int bomGrid) = 0;
};

// One record in any of its three stored forms, checked before it is answered: a count above the
// grid's columns fails with the archive's bad-index error; a hidden value other than 0 or 1, an
// included byte other than 0 or 1, a position outside -1 .. count-1, positions that repeat or
// leave a gap, or a first column placed anywhere but first, with the generic error.
ColumnStateRecord ReadColumnState(CArchive& ar, int columnCount);
void WriteColumnState(CArchive& ar, const ColumnStateRecord& record);

// The whole file; a version other than 6 or 7 fails with the bad-schema error. Archive errors
// propagate; the sections applied before one keep their new arrangement.
void Read(CArchive& ar, ITarget& target);
void Write(CArchive& ar, ISource& source);

// Reads the file when it exists; any error ends the read quietly. True when the whole file was read.
bool Load(const CString& path, ITarget& target);
// Writes the file whole or not at all (a temporary file renamed over it); false when it failed.
bool Save(const CString& path, ISource& source);
} // namespace GridState
