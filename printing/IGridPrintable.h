#pragma once

#include "platform/core/CString.h"

#include <memory>

namespace Printing
{
// Fonts of printed grid cells.
inline constexpr int GridTextFont = 3;
inline constexpr int GridBoldTextFont = 4;

// How one cell prints: its text (wrapped once measured), the wrapped height, font, alignment
// (0 left, 1 centre, 2 right) and whether a separator line runs above its row.
struct CellPrintInfo
{
    CString text;
    int height = 0;
    int font = GridTextFont;
    int alignment = 0;
    bool separator = false;
};

// A grid as printing reads it: cell texts by printed column, row -1 being the heading. One column
// of the grid (the notes) may be printed as a note under its row instead of as a column.
class IGridPrintable
{
public:
    virtual ~IGridPrintable() = default;
    bool IsEmpty() const { return GetRowCount() == 0; }
    virtual CString GetDisplayText(long row, int column) const = 0;
    virtual CString GetCellText(long row, int column, CellPrintInfo& info) const = 0;
    virtual int GetColumnCount() const = 0;
    virtual long GetRowCount() const = 0;
    virtual bool RowHasNote(long row) const = 0;
    virtual CString GetRowNote(long row) const = 0;
    // A wrapping column is sized by its average text, not its longest.
    virtual bool IsWrappingColumn(int column) const = 0;
};

using GridPrintablePtr = std::shared_ptr<IGridPrintable>;
} // namespace Printing
