#pragma once

// UG: the grid kit ("Ultimate Grid"). A grid control read for printing.

#include "grids/IPrintable.h"

class CUGCtrl;

namespace Printing
{
// Prints a grid control's cells as it holds them: every column, no notes, no wrapping columns.
class UGGridPrintable : public IPrintable
{
public:
    explicit UGGridPrintable(CUGCtrl* grid) : m_grid(grid) {}
    int GetCell(int column, long row, CUGCell* cell) override;
    long GetRowCount() const override;
    int GetVisibleColumnCount() const override;
    int FindColumnAtPosition(int position) const override { return position; }
    bool IsTextColumn(int) const override { return false; }
    int GetNoteCellType() const override { return -1; }
    void Resort() override {}

private:
    CUGCtrl* m_grid;
};
} // namespace Printing
