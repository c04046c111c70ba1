#pragma once

// One copied row of a grid: the row's record tag and one field per column in column-index order
// (each with its display position, or marked hidden). A block of records travels on the clipboard
// twice: as tab-separated text of the displayed columns for other programs, and in the grid's private
// format with every column, which the same kind of grid reads back whole.

#include "foundation/CParseField.h"

#include <vector>

struct GridRowRecord
{
    int tag = 0;
    std::vector<CParseField> cells;
};

namespace GridRecordText
{
// Tab-separated lines of the displayed cells, in display order.
CString ToText(const std::vector<GridRowRecord>& records);
// The private form: a marker line, then per record its tag and every cell.
CString ToPrivate(const std::vector<GridRowRecord>& records);
// False when the text is not the private form or is damaged; nothing is half-read.
bool FromPrivate(const CString& text, std::vector<GridRowRecord>& records);
// Spreadsheet text: one row per line, cells split at tabs; a cell in double quotes may hold tabs,
// line breaks and doubled quotes. Empty lines are skipped.
std::vector<std::vector<CString>> SplitText(const CString& text);
} // namespace GridRecordText
