/*
 * Stores and restores the grids' column arrangement through an archive. Read and Write walk the
 * same fixed sequence of sections, and since no section carries a name or length, both must change
 * together. Values are checked as they are read, and a bad one throws an archive exception before
 * its section reaches the target. Load and Save turn such exceptions into false.
 */
#include "grids/GridStateFile.h"

#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/FileSystem.h"

#include <algorithm>

namespace GridState
{
namespace
{
int ReadInt(CArchive& ar)
{
    int value = 0;
    ar >> value;
    return value;
}

// Refuses other values instead of treating them as true, since they suggest the reading has lost
// its place in the file.
bool ToFlag(int value)
{
    if (value != 0 && value != 1)
        AfxThrowArchiveException(CArchiveException::generic);
    return value == 1;
}

// The stored positions other than -1 are exactly 0 .. their maximum, each once.
void CheckPositions(const ColumnStateRecord& record)
{
    const int count = static_cast<int>(record.size());
    std::vector<bool> taken(record.size(), false);
    int placed = 0;
    int highest = -1;
    for (const ColumnState& column : record)
    {
        if (column.position < -1 || column.position >= count)
            AfxThrowArchiveException(CArchiveException::generic);
        if (column.position < 0)
            continue;
        if (taken[static_cast<size_t>(column.position)])
            AfxThrowArchiveException(CArchiveException::generic);
        taken[static_cast<size_t>(column.position)] = true;
        ++placed;
        highest = std::max(highest, column.position);
    }
    // With no repeats, the positions are free of gaps exactly when their number is the highest
    // plus one. Positions 0, 1, 2 give 3 and 2 and pass; 0 and 2 give 2 and 2 and fail. With no
    // column placed, 0 and -1 pass as well.
    if (placed != highest + 1)
        AfxThrowArchiveException(CArchiveException::generic);
    // The first data column is either not displayed or stands at position 0.
    if (!record.empty() && record.front().position > 0)
        AfxThrowArchiveException(CArchiveException::generic);
}

std::vector<int> ReadBOMColumnOrder(CArchive& ar, int columnCount)
{
    // The file holds no count here, so exactly columnCount numbers are consumed. If the grid had
    // another number of columns when the file was written, everything after this point would be
    // read from the wrong place.
    std::vector<int> order(static_cast<size_t>(std::max(columnCount, 0)));
    std::vector<bool> seen(order.size(), false);
    for (int& column : order)
    {
        column = ReadInt(ar);
        // A column number out of range or shown twice would misplace every later column.
        if (column < 0 || column >= columnCount || seen[static_cast<size_t>(column)])
            AfxThrowArchiveException(CArchiveException::generic);
        seen[static_cast<size_t>(column)] = true;
    }
    return order;
}

void ReadRecord(CArchive& ar, ITarget& target, Grid grid)
{
    const ColumnStateRecord record = ReadColumnState(ar, target.GetColumnCount(grid));
    target.ApplyColumnState(grid, record);
}
} // namespace

ColumnStateRecord ReadColumnState(CArchive& ar, int columnCount)
{
    // The first number tells the form. Below 100 it is the column count itself, so 12 means twelve
    // columns with neither order key nor included byte. At 100 the count follows and each column
    // has an order key; above 100 each also has an included byte.
    const int first = ReadInt(ar);
    const bool withOrderKey = first >= OrderKeyMarker;
    const bool withIncluded = first > OrderKeyMarker;
    const int count = withOrderKey ? ReadInt(ar) : first;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::generic);
    // A smaller count is accepted, so the record may be shorter than the grid's column list.
    if (count > columnCount)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ColumnStateRecord record(static_cast<size_t>(count));
    for (ColumnState& column : record)
    {
        column.hidden = ToFlag(ReadInt(ar));
        if (withIncluded)
        {
            BYTE included = 0;
            ar >> included;
            column.included = ToFlag(included);
        }
        if (withOrderKey)
            column.orderKey = ReadInt(ar);
        // A position is in the file only for a displayed column, the same test as in
        // WriteColumnState. In the forms without the included byte, the default of true leaves the
        // decision to hidden alone.
        if (column.included && !column.hidden)
            column.position = ReadInt(ar);
    }
    CheckPositions(record);
    return record;
}

void WriteColumnState(CArchive& ar, const ColumnStateRecord& record)
{
    ar << RecordMarker << static_cast<int>(record.size());
    for (const ColumnState& column : record)
    {
        // The hidden flag takes a full int and the included flag one byte; the reader expects
        // these widths and this order.
        ar << (column.hidden ? 1 : 0) << static_cast<BYTE>(column.included ? 1 : 0) << column.orderKey;
        if (column.included && !column.hidden)
            ar << column.position;
    }
}

void Read(CArchive& ar, ITarget& target)
{
    const int version = ReadInt(ar);
    if (version != OldestVersion && version != CurrentVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    for (Grid grid : RecordsBeforeBOM)
        ReadRecord(ar, target, grid);
    // Version 6 has no number in front of the B.O.M. section. The version test comes first so that
    // none is consumed from such a file.
    if (version == CurrentVersion && ReadInt(ar) != BOMSectionVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    for (int bomGrid = 0; bomGrid < BOMGridCount; ++bomGrid)
    {
        const std::vector<int> order = ReadBOMColumnOrder(ar, target.GetBOMColumnCount(bomGrid));
        target.ApplyBOMColumnOrder(bomGrid, order);
    }
    for (Grid grid : RecordsAfterBOM)
        ReadRecord(ar, target, grid);
}

void Write(CArchive& ar, ISource& source)
{
    ar << CurrentVersion;
    for (Grid grid : RecordsBeforeBOM)
        WriteColumnState(ar, source.CaptureColumnState(grid));
    ar << BOMSectionVersion;
    for (int bomGrid = 0; bomGrid < BOMGridCount; ++bomGrid)
        for (int column : source.GetBOMColumnOrder(bomGrid))
            ar << column;
    for (Grid grid : RecordsAfterBOM)
        WriteColumnState(ar, source.CaptureColumnState(grid));
}

bool Load(const CString& path, ITarget& target)
{
    if (!PathFileExists(path))
        return false;
    try
    {
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load);
        Read(ar, target);
        return true;
    }
    catch (CException&)
    {
        // Sections applied before the error stay applied, so false does not mean that the grids
        // are unchanged.
        return false;
    }
}

bool Save(const CString& path, ISource& source)
{
    try
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::modeAtomic);
        CArchive ar(&file, CArchive::store);
        Write(ar, source);
        // Closing the archive flushes its buffer into the file, so it comes before the file's own
        // close. Both are closed inside the try, so a failure in these last writes also gives
        // false.
        ar.Close();
        file.Close();
        return true;
    }
    catch (CException&)
    {
        return false;
    }
}
} // namespace GridState
