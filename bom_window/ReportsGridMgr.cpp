/*
 * Keeps the cells of one report grid and links them to a grid control that another manager may
 * also be using. Activate puts this manager's cells back on the control, and SetColumns calls it
 * before changing the layout. ClearRowsAndSort and FinishRows bracket a fill: the first empties
 * cells, grid and sort, the second tells the grid the new row count. For the clipboard and
 * printing, CopyRows reads the cells, not the control.
 */
#include "bom_window/ReportsGridMgr.h"

#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"

#include "foundation/ResourceText.h"
#include "grids/ui/CUGRowMode.h"

namespace
{
constexpr int BandingLetterTextId = 28;

CString HeadingText(int id)
{
    CString text = GetResourceHeaderText(id);
    text.Replace(L"{B}", GetResourceText(BandingLetterTextId).GetString());
    return text;
}
} // namespace

ReportsGridMgr::ReportsGridMgr(std::shared_ptr<ReportsData> data, CUGRowMode* grid)
    : m_data(std::move(data)), m_grid(grid)
{
    if (m_grid)
    {
        m_sourceIndex = m_grid->AddDataSource(&m_cells);
        m_grid->SetDefDataSource(m_sourceIndex);
        m_cells.SetSortArrowType(m_grid->GetSortArrowTypeIndex());
        m_grid->SetShowSortArrow(false);
    }
}

void ReportsGridMgr::Activate()
{
    // When the grid already shows these cells, nothing is reset and the user's sort and column
    // order stay.
    if (!m_grid || m_grid->GetDefDataSource() == m_sourceIndex)
        return;
    m_grid->SetDefDataSource(m_sourceIndex);
    // The sort state, column order and counts in the grid may belong to the other manager's cells,
    // so each is set again from this one's.
    m_grid->ClearSortState();
    m_grid->SetNumberCols(m_cells.GetNumCols(), FALSE);
    for (int position = 0; position < m_cells.GetNumCols(); ++position)
        m_grid->SetColTranslation(position, position);
    m_grid->SetNumberRows(m_cells.GetNumRows(), FALSE);
    m_grid->RedrawAll();
}

void ReportsGridMgr::SaveSort()
{
    const int column = m_grid ? m_grid->GetSortColumn() : -1;
    if (column < 0)
    {
        m_savedSortColumn = 0;
        m_savedSortDirection = 1;
        return;
    }
    m_savedSortColumn = column;
    m_savedSortDirection = m_grid->IsSortAscending() ? 1 : 0;
}

void ReportsGridMgr::RestoreSort()
{
    // The grid may have fewer columns now than when the sort was saved; a column that no longer
    // exists is not sorted.
    if (m_grid && m_savedSortColumn >= 0 && m_savedSortColumn < m_grid->GetNumberCols())
    {
        // The flag is set only around this call, so the sort is not recorded as a heading click by
        // the user.
        m_cells.SetProgramSort(true);
        m_grid->SortByColumn(m_savedSortColumn, m_savedSortDirection == 1);
        m_cells.SetProgramSort(false);
    }
}

void ReportsGridMgr::SortBy(int dataColumn, bool ascending)
{
    if (!m_grid)
        return;
    m_cells.SetProgramSort(true);
    m_grid->SortByColumn(m_grid->FindColumnPosition(dataColumn), ascending);
    m_cells.SetProgramSort(false);
}

void ReportsGridMgr::SetColumns(const std::vector<int>& headingIds, const std::vector<short>& alignments)
{
    Activate();
    m_headingIds = headingIds;
    const int columns = static_cast<int>(headingIds.size());
    // Rows are dropped only when the column count changes; with the same count they stay and just
    // the headings and alignments are replaced.
    if (m_cells.GetNumCols() != columns)
    {
        m_cells.ClearRows();
        m_cells.SetColumnCount(columns);
        if (m_grid)
        {
            m_grid->SetNumberRows(0, FALSE);
            m_grid->SetNumberCols(columns, FALSE);
            for (int position = 0; position < columns; ++position)
                m_grid->SetColTranslation(position, position);
        }
    }
    // Columns beyond the end of the alignment list get 33. This comes before ApplyHeadingIds,
    // which reads the alignments back.
    for (int column = 0; column < columns; ++column)
        m_cells.SetColumnAlignment(column, column < static_cast<int>(alignments.size())
                                               ? alignments[static_cast<size_t>(column)]
                                               : short{33});
    ApplyHeadingIds();
}

void ReportsGridMgr::SortOnHeadingClick()
{
    if (!m_grid)
        return;
    m_grid->SetSortOnHeadingClick(true);
    m_grid->SetColumnSizingMode(PrefValue::Int(PrefId::GridFitMode), false);
}

void ReportsGridMgr::ApplyHeadingIds()
{
    for (int column = 0; column < static_cast<int>(m_headingIds.size()); ++column)
        m_cells.SetHeading(column, HeadingText(m_headingIds[static_cast<size_t>(column)]),
                           m_cells.GetColumnAlignment(column));
    if (m_grid)
        m_grid->RedrawAll();
}

void ReportsGridMgr::ClearRowsAndSort()
{
    m_cells.ClearRows();
    m_cells.ClearSortMark();
    if (m_grid)
    {
        m_grid->SetNumberRows(0, FALSE);
        m_grid->ClearSortState();
    }
}

void ReportsGridMgr::FinishRows()
{
    if (m_grid)
        m_grid->SetNumberRows(m_cells.GetNumRows(), FALSE);
}

void ReportsGridMgr::CopyRows(TextRows& rows, bool withTitle) const
{
    if (withTitle)
        rows.push_back({GetTitle()});
    for (auto& row : GridToParsedRows(m_cells))
        rows.push_back(std::move(row));
}

void ReportsGridMgr::AddPrintSection(PrintSections& sections)
{
    FillUnfiltered();
    // The title is the block's first row, so CopyRows is told not to add it again. The fill before
    // it leaves the grid itself unfiltered as well.
    TextRows block{{GetTitle()}};
    CopyRows(block, false);
    sections.push_back(std::move(block));
}
