#include "bom_window/SummaryGridMgr.h"

#include "grids/ui/CUGRowMode.h"
#include "reports/SimpleReportDTO.h"
#include "ui_resources/UIResources.h"

SummaryGridMgr::SummaryGridMgr(CUGRowMode* grid) : ReportsGridMgr(nullptr, grid)
{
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
    if (rows)
        for (const SimpleReportRow& line : rows->Rows)
        {
            const long row = cells.AppendRow();
            for (int column = 0; column < cells.GetNumCols(); ++column)
            {
                ReadOnlyGridData::Cell* cell = cells.At(column, row);
                if (column < static_cast<int>(line.Cells.size()))
                    cell->text = line.Cells[static_cast<size_t>(column)];
                if (line.NoShading == 0)
                    cell->backColor = ShadeColour;
                if (line.RuleFromColumn >= 0 && column >= line.RuleFromColumn)
                    cell->topRule = true;
            }
            if (line.NoBold == 0 || line.Indent != 0)
            {
                ReadOnlyGridData::Cell* first = cells.At(0, row);
                if (first)
                {
                    CString indented;
                    for (int step = 0; step < line.Indent * IndentBlanks; ++step)
                        indented += L' ';
                    first->text = indented + first->text;
                    if (line.NoBold == 0)
                        first->font = m_boldFont;
                }
            }
        }
    FinishRows();
    if (grid)
        grid->ApplyColumnSizing();
}
