#pragma once

#include "printing/ColumnWidthCalculator.h"
#include "printing/IGridPrintable.h"
#include "printing/PrintRowBase.h"

#include <vector>

namespace Printing
{
// One printed row of a grid (the column header, row -1, or a body row): its cells wrapped into the
// column widths when it is made.
class GridPrintRow : public PrintRowBase
{
public:
    GridPrintRow(const CRect& position, IDeviceDriver& driver, ColumnWidths widths,
                 GridPrintablePtr printable, long row, bool shading, bool gridLines);
    void Paint(IDeviceDriver& driver) override;
    // Drops the text lines that no longer fit: a row never paints below its own bottom.
    void ClipToHeight(int height) override;

    virtual bool IsHeader() const = 0;
    long GetGridRow() const { return m_row; }
    const std::vector<CellPrintInfo>& GetCells() const { return m_cells; }

protected:
    // The height below the cells (a note).
    virtual int GetExtraHeight() const { return 0; }
    virtual void PaintExtra(IDeviceDriver& driver) = 0;
    void ComputeHeight(IDeviceDriver& driver);

    ColumnWidths m_widths;
    GridPrintablePtr m_printable;
    long m_row;
    bool m_shading;
    bool m_gridLines;
    std::vector<CellPrintInfo> m_cells;
    int m_padding = 0;
};

// The column headings; it asks for two and a half times its height, so that at least one row
// follows it on its page.
class ColumnHeaderPrintRow : public GridPrintRow
{
public:
    ColumnHeaderPrintRow(const CRect& position, IDeviceDriver& driver, ColumnWidths widths,
                         GridPrintablePtr printable, bool gridLines);
    int Measure() const override { return static_cast<int>(2.5 * GetHeight()); }
    bool IsHeader() const override { return true; }

protected:
    void PaintExtra(IDeviceDriver& driver) override;
};

// A grid row with its note under the cells and its separator line above them.
class GridBodyPrintRow : public GridPrintRow
{
public:
    GridBodyPrintRow(const CRect& position, IDeviceDriver& driver, ColumnWidths widths,
                     GridPrintablePtr printable, long row, bool shading, bool gridLines);
    bool IsHeader() const override { return false; }
    void ClipToHeight(int height) override;
    const CString& GetNote() const { return m_note; }

protected:
    int GetExtraHeight() const override { return m_noteHeight; }
    void PaintExtra(IDeviceDriver& driver) override;

private:
    CString m_note;
    int m_noteHeight = 0;
    bool m_separator = false;
};
} // namespace Printing
