/*
 * Copies a finished report into the grid's cells and formats it row by row. ShowReport runs the
 * whole sequence: it clears the grid, sets up the columns from the report's description, appends
 * and formats the rows, and sizes the columns last. The columns must stand before the rows are
 * filled, because texts are copied only up to the current column count. The description is kept,
 * as it also supplies the caption; the rows are not.
 */
#include "bom_window/SummaryGridMgr.h"

#include "bom_window/UGCellWriter.h"
#include "grids/ui/CUGRowMode.h"
#include "reports/SimpleReportDTO.h"
#include "ui_resources/UIResources.h"

#include <algorithm>

SummaryGridMgr::SummaryGridMgr(CUGRowMode* grid) : ReportsGridMgr(nullptr, grid)
{
    // Without a grid the font index stays -1, which the cell writer takes as no bold font.
    if (grid)
        m_boldFont = grid->AddFontLike(UIResources::Instance()->GetGridBoldFont());
}

CString SummaryGridMgr::GetCaption() const
{
    return m_meta ? m_meta->Title : CString();
}

CString SummaryGridMgr::GetTitle() const
{
    return GetCaption();
}

void SummaryGridMgr::ClearGrid()
{
    ClearRowsAndSort();
}

void SummaryGridMgr::SetupReportColumns()
{
    if (!m_meta)
        return;
    // A negative ColumnCount lets the number of headings decide. With ColumnCount 4 and two
    // heading ids, columns 2 and 3 get heading 0, and a column without a given alignment is
    // left-aligned.
    const int columns =
        m_meta->ColumnCount >= 0 ? m_meta->ColumnCount : static_cast<int>(m_meta->HeaderTextIds.size());
    std::vector<int> headings(static_cast<size_t>(columns), 0);
    std::vector<short> alignments(static_cast<size_t>(columns), SimpleReportMetaDTO::AlignLeft);
    for (int column = 0; column < columns; ++column)
    {
        if (column < static_cast<int>(m_meta->HeaderTextIds.size()))
            headings[static_cast<size_t>(column)] = m_meta->HeaderTextIds[static_cast<size_t>(column)];
        if (column < static_cast<int>(m_meta->ColumnAlignments.size()))
            alignments[static_cast<size_t>(column)] = m_meta->ColumnAlignments[static_cast<size_t>(column)];
    }
    SetColumns(headings, alignments);
    if (CUGRowMode* grid = GetGrid())
    {
        grid->SetSortOnHeadingClick(false);
        grid->SetColumnSizingMode(ColumnSizing::FixedFitContents, false);
    }
}

void SummaryGridMgr::SetHeadings()
{
    ApplyHeadingIds();
}

void SummaryGridMgr::ShowReport(std::shared_ptr<SimpleReportMetaDTO> meta,
                                std::shared_ptr<SimpleReportDTO> rows)
{
    m_meta = std::move(meta);
    CUGRowMode* grid = GetGrid();
    GridRedrawLock lock(grid);
    ClearGrid();
    SetupReportColumns();
    ReadOnlyGridData& cells = Cells();
    UGCellWriter writer(cells, m_boldFont);
    if (rows)
        for (const SimpleReportRow& line : rows->Rows)
        {
            const long row = cells.AppendRow();
            const int given = static_cast<int>(line.Cells.size());
            // Texts beyond the last column are dropped, and a line with fewer texts leaves its
            // remaining cells as AppendRow made them.
            for (int column = 0; column < std::min(given, cells.GetNumCols()); ++column)
                cells.At(column, row)->text = line.Cells[static_cast<size_t>(column)];
            if (line.NoShading == 0)
                writer.ShadeRow(row);
            if (line.RuleFromColumn >= 0)
                writer.ApplyRowFormatFrom(line.RuleFromColumn, row);
            // The label is written again with its blanks and font, starting from the text stored
            // above, so this must follow the copy loop. Only a label that is neither bold nor
            // indented is left alone.
            const ReadOnlyGridData::Cell* first = cells.At(0, row);
            if (first != nullptr && (line.NoBold == 0 || line.Indent != 0))
                writer.SetIndentedText(0, row, first->text, line.NoBold != 0, line.Indent);
        }
    FinishRows();
    if (grid)
        grid->ApplyColumnSizing();
}
