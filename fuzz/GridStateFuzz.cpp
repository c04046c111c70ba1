// The grid state file: a read of any bytes over grids of any width ends in an archive error or
// hands each grid a record whose positions are in range and distinct; what was read writes back
// to bytes that read the same.
#include "FuzzInput.h"

#include "grids/GridStateFile.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace
{
// Plays both sides of the state file: what a read applies is kept in the maps, and a write
// captures it from there. The checks on applied data abort on the spot.
struct Grids : GridState::ITarget, GridState::ISource
{
    explicit Grids(int columns) : width(columns) {}
    int GetColumnCount(GridState::Grid) override { return width; }
    void ApplyColumnState(GridState::Grid grid, const GridState::ColumnStateRecord& record) override
    {
        std::set<int> positions;
        for (const GridState::ColumnState& column : record)
        {
            // With 3 columns, -1 to 2 pass and 3 aborts. Only positions from 0 up must be
            // distinct, so several columns may hold -1.
            if (column.position < -1 || column.position >= width)
                std::abort();
            if (column.position >= 0 && !positions.insert(column.position).second)
                std::abort();
        }
        records[grid] = record;
    }
    int GetBOMColumnCount(int) override { return width; }
    void ApplyBOMColumnOrder(int grid, const std::vector<int>& order) override
    {
        // A set drops repeats: the order 2, 0, 2 leaves two members against three entries and
        // aborts. The range is not checked here.
        if (std::set<int>(order.begin(), order.end()).size() != order.size())
            std::abort();
        bom[grid] = order;
    }
    // A grid that was never applied answers an empty record, and the lookup also adds that entry
    // to the map, so it takes part in the final comparison.
    GridState::ColumnStateRecord CaptureColumnState(GridState::Grid grid) override { return records[grid]; }
    std::vector<int> GetBOMColumnOrder(int grid) override { return bom[grid]; }

    int width;
    std::map<GridState::Grid, GridState::ColumnStateRecord> records;
    std::map<int, std::vector<int>> bom;
};

// Only an archive error counts as a refusal and gives false; any other exception leaves the
// function and ends the run.
bool ReadAll(const std::vector<BYTE>& bytes, Grids& grids)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try
    {
        GridState::Read(ar, grids);
        return true;
    }
    catch (CArchiveException&)
    {
        return false;
    }
}

std::vector<BYTE> Written(Grids& grids)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        GridState::Write(ar, grids);
        // The archive buffers its output, so it is closed before the file's bytes are taken.
        ar.Close();
    }
    return file.GetData();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    // Takes two bytes, low byte first: 0E 00 is 14, and 14 % 13 gives a width of 1. Width 0 is
    // tried too.
    const int width = input.Range(0, 12);
    const std::vector<BYTE> bytes = input.Rest();
    Grids grids(width);
    if (!ReadAll(bytes, grids))
        return 0;
    const std::vector<BYTE> again = Written(grids);
    // The second read uses the same width, since the two results are only comparable over equal
    // grids.
    Grids reread(width);
    if (!ReadAll(again, reread) || reread.records != grids.records || reread.bom != grids.bom)
        std::abort();
    return 0;
}
