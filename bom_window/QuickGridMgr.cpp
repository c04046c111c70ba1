/*
 * Sets up and fills a read-only grid from the cursor of a derived manager. Setup sizes m_data,
 * collects headings and alignments through the AddHeadings and AddAlignments hooks and sorts by
 * data column 0. Fill then walks the bill with MoveFirst and MoveNext, and FillCell can write
 * through the cell helpers into m_data, which the grid reads as its data source. Setup has to come
 * before Fill, because m_data drops headings, alignments and cells for columns it has not been
 * sized for.
 */
#include "bom_window/QuickGridMgr.h"

#include "foundation/CDimension.h"
#include "foundation/CMoney.h"
#include "foundation/NumberFormat.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "grids/CellLooks.h"
#include "grids/ui/CUGRowMode.h"

#include <algorithm>

namespace
{
constexpr int ProRatedDecimals = 2;
constexpr int FitModeHighest = 3;
} // namespace

// The grid is given the address of m_data, so this manager has to outlive the grid's use of it. A
// null grid is accepted: the public methods test for it before they touch the grid.
QuickGridMgr::QuickGridMgr(CUGRowMode* grid) : m_grid(grid)
{
    if (m_grid)
    {
        const int index = m_grid->AddDataSource(&m_data);
        m_grid->SetDefDataSource(index);
        m_data.SetSortArrowType(m_grid->GetSortArrowTypeIndex());
    }
}

int QuickGridMgr::GetQuantityDecimals() const
{
    return PrefValue::Bool(PrefId::PickListProRateCosts) ? ProRatedDecimals : 0;
}

short QuickGridMgr::LengthAlignment()
{
    return CellLooks::LengthAlignment();
}

void QuickGridMgr::SetupGridLook()
{
    m_grid->SetReadOnly(true);
    // Nothing is edited here: no cell is marked as current.
    m_grid->SetCurrentCellMode(UG_CURCELL_NONE);
    m_grid->SetFirstColumnFrozen(false);
    // The heading shows the sort direction from the cells themselves (ReadOnlyGridData).
    m_grid->SetShowSortArrow(false);
    m_grid->SetSortOnHeadingClick(IsSortable());
    CUGCell cell;
    m_grid->GetHeadingDefault(&cell);
    cell.SetReadOnly(TRUE);
    cell.SetAlignment(AlignLeft);
    m_grid->SetHeadingDefault(&cell);
    m_grid->GetGridDefault(&cell);
    cell.SetAlignment(AlignLeft);
    m_grid->SetGridDefault(&cell);
}

void QuickGridMgr::Setup()
{
    if (!m_grid)
        return;
    SetupGridLook();
    if (UsesPreferredSizing())
    {
        m_grid->SetExpandToWindow(false);
        // A stored mode outside 0 to 3 is pulled to the nearer end: 7 becomes 3 and -1 becomes 0.
        m_grid->SetColumnSizingMode(std::clamp(PrefValue::Int(PrefId::GridFitMode), 0, FitModeHighest),
                                    false);
    }
    else
    {
        m_grid->SetExpandToWindow(true);
        m_grid->SetColumnSizingMode(ColumnSizing::FixedFitContents, false);
    }
    // The column count goes first, since SetHeading and SetColumnAlignment ignore columns that
    // m_data does not have yet.
    m_data.SetColumnCount(GetColumnCount());
    m_grid->SetNumberCols(GetColumnCount(), FALSE);
    RestoreColumnPositions();
    ApplyHeadings();
    ApplyAlignments();
    m_data.ClearSortMark();
    // RestoreColumnPositions may have moved data column 0, so the sort looks up the position where
    // it now stands.
    if (IsSortable())
        m_grid->SortByColumn(m_grid->FindColumnPosition(0), true);
    else
        m_grid->ClearSortState();
}

void QuickGridMgr::ApplyHeadings()
{
    m_headings.clear();
    AddHeadings();
    // SetHeading replaces the whole heading entry, so the column's present alignment is handed
    // back in to survive a change of text.
    for (int column = 0; column < static_cast<int>(m_headings.size()); ++column)
        m_data.SetHeading(column, GetResourceHeaderText(m_headings[static_cast<size_t>(column)]),
                          m_data.GetColumnAlignment(column));
    if (m_grid)
        m_grid->RedrawAll();
}

void QuickGridMgr::ApplyAlignments()
{
    m_alignments.clear();
    AddAlignments();
    for (int column = 0; column < static_cast<int>(m_alignments.size()); ++column)
        m_data.SetColumnAlignment(column, m_alignments[static_cast<size_t>(column)]);
}

void QuickGridMgr::ClearRows()
{
    m_data.ClearRows();
    if (m_grid)
        m_grid->SetNumberRows(0, FALSE);
}

void QuickGridMgr::Fill()
{
    if (!m_grid)
        return;
    GridRedrawLock lock(m_grid);
    BeforeFill();
    ApplyAlignments();
    // The sort is read before ClearRows empties the grid, and applied again once the new rows are
    // in.
    const int sortColumn = m_grid->GetSortColumn();
    const bool ascending = m_grid->IsSortAscending();
    ClearRows();
    const int columns = GetColumnCount();
    // Positions are looked up once per fill, not once per cell.
    std::vector<int> positions(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column)
        positions[static_cast<size_t>(column)] = m_grid->FindColumnPosition(column);
    // MoveFirst already stands on the first row, so a row is written before MoveNext is asked. An
    // empty bill skips the loop and leaves zero rows.
    if (MoveFirst())
        do
        {
            const long row = m_data.AppendRow();
            for (int column = 0; column < columns; ++column)
                FillCell(row, column, positions[static_cast<size_t>(column)]);
        } while (MoveNext());
    m_grid->SetNumberRows(m_data.GetNumRows(), FALSE);
    m_grid->ApplyColumnSizing();
    // A negative sort column means the grid had no sort; the rows then stay in cursor order.
    if (IsSortable() && sortColumn >= 0)
        m_grid->SortByColumn(sortColumn, ascending);
}

void QuickGridMgr::ApplySizing()
{
    if (m_grid)
        m_grid->ApplyColumnSizing();
}

void QuickGridMgr::SetSizingMode(int mode)
{
    if (m_grid)
        m_grid->ChangeColumnSizingMode(mode, true);
}

void QuickGridMgr::SetTextCell(int dataColumn, long row, const CString& text, bool ellipsis)
{
    if (auto* cell = m_data.At(dataColumn, row))
    {
        cell->text = text;
        cell->cellTypeEx = ellipsis ? UGCT_NORMALELLIPSIS : 0;
    }
}

void QuickGridMgr::SetNumberCell(int dataColumn, long row, const CString& text, double value)
{
    // At gives null for a place outside the cells, and the write is dropped.
    if (auto* cell = m_data.At(dataColumn, row))
    {
        cell->text = text;
        cell->sortValue = value;
    }
}

void QuickGridMgr::SetNoteCell(int dataColumn, long row, const CString& text, const CString& note)
{
    if (auto* cell = m_data.At(dataColumn, row))
    {
        cell->text = text;
        cell->note = note;
        if (m_grid)
            cell->cellType = m_grid->GetNoteTypeIndex();
    }
}

void QuickGridMgr::SetMoneyCell(int dataColumn, long row, const CMoney& amount)
{
    SetNumberCell(dataColumn, row, amount.FormatText(), amount.GetAmount());
}

// The unrounded quantity is the sort value: 2.344 and 2.341 both show two decimals as 2.34 but
// still sort apart.
void QuickGridMgr::SetQuantityCell(int dataColumn, long row, double quantity, int decimals)
{
    SetNumberCell(dataColumn, row, FormatNumber(quantity, decimals, true), quantity);
}

void QuickGridMgr::SetLengthCell(int dataColumn, long row, const CDimension& length)
{
    SetNumberCell(dataColumn, row, length.Format(), length.GetInches());
}
