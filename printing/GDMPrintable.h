#pragma once

// GDM: grid display manager. The printable over what a grid (a display manager's or a grid
// control's) offers for printing.

#include "printing/IGridPrintable.h"

class IPrintable;
class CUGCell;

namespace Printing
{
// Reads a grid's cells through its IPrintable: check boxes print "Yes" and "No", cells with a
// label print their label, others their text; a notes column prints as "^^Notes:" under its row.
class GDMPrintable : public IGridPrintable
{
public:
    // The owner keeps whatever the printable reads (a print copy of a grid, a hidden dialog).
    explicit GDMPrintable(std::shared_ptr<IPrintable> grid, std::shared_ptr<void> owner = nullptr);

    CString GetDisplayText(long row, int column) const override;
    CString GetCellText(long row, int column, CellPrintInfo& info) const override;
    int GetColumnCount() const override;
    long GetRowCount() const override;
    bool RowHasNote(long row) const override;
    CString GetRowNote(long row) const override;
    bool IsWrappingColumn(int column) const override;

    // The kit cell's text as printed.
    static CString CellText(const CUGCell& cell, int plainTextType);

private:
    int ToGridColumn(int column) const;

    std::shared_ptr<IPrintable> m_grid;
    std::shared_ptr<void> m_owner;
};
} // namespace Printing
