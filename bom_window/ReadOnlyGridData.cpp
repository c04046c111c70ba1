/*
 * Holds the cells and headings of a grid in memory and hands them over when the grid asks through
 * GetCell. The number of headings is the column count, and rows are kept at that width, so a
 * column index checked against the headings is also valid in a row. SortBy reorders the rows
 * themselves, so a row index obtained before a sort may mean another row after it. It also records
 * the sorted column and direction, from which GetCell draws the arrow.
 */
#include "bom_window/ReadOnlyGridData.h"

#include "grids/CellLooks.h"
#include "platform/grid/CUGCell.h"

#include <algorithm>

// A negative count is taken as 0. Rows already present are widened with default cells or cut to
// the new width, and the headings that remain keep their text and alignment.
void ReadOnlyGridData::SetColumnCount(int columns)
{
    m_headings.resize(static_cast<size_t>(std::max(0, columns)));
    for (auto& row : m_rows)
        row.resize(m_headings.size());
}

void ReadOnlyGridData::SetHeading(int column, const CString& text, short alignment)
{
    if (column < 0 || column >= GetNumCols())
        return;
    m_headings[static_cast<size_t>(column)] = Heading{text, alignment};
}

void ReadOnlyGridData::SetColumnAlignment(int column, short alignment)
{
    if (column >= 0 && column < GetNumCols())
        m_headings[static_cast<size_t>(column)].alignment = alignment;
}

short ReadOnlyGridData::GetColumnAlignment(int column) const
{
    return column >= 0 && column < static_cast<int>(m_headings.size())
               ? m_headings[static_cast<size_t>(column)].alignment
               : short{33};
}

const CString& ReadOnlyGridData::GetHeading(int column) const
{
    static const CString none;
    return column >= 0 && column < static_cast<int>(m_headings.size())
               ? m_headings[static_cast<size_t>(column)].text
               : none;
}

void ReadOnlyGridData::ClearRows()
{
    m_rows.clear();
}

long ReadOnlyGridData::AppendRow()
{
    // The new row gets one default cell per heading, so the column count must be set before rows
    // are added.
    m_rows.emplace_back(m_headings.size());
    return static_cast<long>(m_rows.size()) - 1;
}

ReadOnlyGridData::Cell* ReadOnlyGridData::At(int column, long row)
{
    if (row < 0 || row >= GetNumRows() || column < 0 || column >= GetNumCols())
        return nullptr;
    return &m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

const ReadOnlyGridData::Cell* ReadOnlyGridData::At(int column, long row) const
{
    return const_cast<ReadOnlyGridData*>(this)->At(column, row);
}

int ReadOnlyGridData::GetCell(int col, long row, CUGCell* cell)
{
    if (!cell || col < 0 || col >= GetNumCols())
        return UG_NA;
    const short alignment = m_headings[static_cast<size_t>(col)].alignment;
    // Negative rows are the heading; its cells come from m_headings, not from m_rows.
    if (row < 0)
    {
        cell->SetText(m_headings[static_cast<size_t>(col)].text);
        cell->SetAlignment(alignment);
        cell->SetReadOnly(TRUE);
        if (col == m_sortColumn)
        {
            cell->SetCellType(m_arrowType);
            cell->SetCellTypeEx(m_ascending ? UGCT_ARROWUP : UGCT_ARROWDOWN);
        }
        return UG_SUCCESS;
    }
    const Cell* own = At(col, row);
    if (!own)
        return UG_NA;
    cell->SetText(own->text);
    cell->SetAlignment(alignment);
    cell->SetReadOnly(TRUE);
    cell->SetCellType(own->cellType);
    // Zero stands for no extended type, and the cell's own setting is left alone.
    if (own->cellTypeEx != 0)
        cell->SetCellTypeEx(own->cellTypeEx);
    if (!own->note.IsEmpty())
        cell->SetLabelText(own->note);
    if (own->backColor)
        cell->SetBackColor(*own->backColor);
    if (own->font >= 0)
        cell->SetFont(own->font);
    if (own->topRule)
        cell->SetBorder(UG_BDR_TOPMEDIUM);
    return UG_SUCCESS;
}

int ReadOnlyGridData::Compare(const Cell& a, const Cell& b)
{
    // With values 2.5 and 10 the result is -1, whatever the texts look like.
    if (a.sortValue && b.sortValue)
        return *a.sortValue < *b.sortValue ? -1 : (*b.sortValue < *a.sortValue ? 1 : 0);
    return CellLooks::CompareTexts(a.text, b.text);
}

int ReadOnlyGridData::SortBy(int* cols, int num, int flags)
{
    if (!cols || num <= 0)
        return UG_ERROR;
    // Every column is checked before any row moves, so a bad index leaves the order and the sort
    // mark as they were.
    for (int i = 0; i < num; ++i)
        if (cols[i] < 0 || cols[i] >= GetNumCols())
            return UG_ERROR;
    const bool descending = (flags & UG_SORT_DESCENDING) != 0;
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const auto& x, const auto& y) {
        for (int i = 0; i < num; ++i)
        {
            const auto column = static_cast<size_t>(cols[i]);
            int result = Compare(x[column], y[column]);
            // Only the result is negated, so a tie stays 0 in both directions: it goes on to the
            // next column, and the stable sort keeps fully equal rows in order.
            if (descending)
                result = -result;
            if (result != 0)
                return result < 0;
        }
        return false;
    });
    // With several sort columns only the first one carries the arrow.
    m_sortColumn = cols[0];
    m_ascending = !descending;
    m_lastSortByUser = !m_programSort;
    return UG_SUCCESS;
}
