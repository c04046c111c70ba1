#pragma once

#include "platform/core/CString.h"
#include "printing/ColumnWidthCalculator.h"
#include "printing/PrintRowBase.h"

#include <vector>

namespace Printing
{
// One free cell of a table laid over shared column widths: its first column, the columns it
// spans, its text, font and alignment (0 left, 1 centre, 2 right).
struct GenericGridCell
{
    int firstColumn = 0;
    CString text;
    int font = 3;
    int span = 1;
    int alignment = 0;
};

// A row of free cells (the proposal's tables); it grows to its tallest cell.
class GenericGridPrintRow : public PrintRowBase
{
public:
    GenericGridPrintRow(const CRect& position, ColumnWidths widths);
    void AddCell(const GenericGridCell& cell, IDeviceDriver& driver);
    // The height the row would need for the cell, without adding it.
    int GrowToFit(const GenericGridCell& cell, IDeviceDriver& driver) const;
    // The width of a span of columns; std::out_of_range past the last column.
    int SpanWidth(int firstColumn, int count) const;
    void Paint(IDeviceDriver& driver) override;

private:
    ColumnWidths m_widths;
    std::vector<GenericGridCell> m_cells;
};

// A line across a table, at its middle.
class GenericGridHorizontalRule : public PrintRowBase
{
public:
    GenericGridHorizontalRule(const CRect& position, IDeviceDriver& driver);
    void Paint(IDeviceDriver& driver) override;
};
} // namespace Printing
