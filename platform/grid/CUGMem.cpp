/*
 * Holds a grid's cells in memory as a vector of rows, each a vector of cells. Every row is kept
 * m_numCols cells wide, so the methods that change the columns update the count and all rows
 * together. GetCell and SetCell merge set properties and do not replace whole cells. SortBy
 * reorders complete rows, comparing by m_sortEvaluate when it is set and by Evaluate otherwise.
 */
#include "platform/grid/CUGMem.h"

#include <algorithm>
#include <numeric>

int CUGMem::SetNumRows(long rows)
{
    if (rows < 0)
        return UG_ERROR;
    // Rows that stay keep their cells; only added rows are blank, and shrinking drops rows from
    // the end.
    m_rows.resize(static_cast<size_t>(rows), std::vector<CUGCell>(static_cast<size_t>(m_numCols)));
    return UG_SUCCESS;
}

int CUGMem::SetNumCols(int cols)
{
    if (cols < 0)
        return UG_ERROR;
    m_numCols = cols;
    for (auto& row : m_rows)
        row.resize(static_cast<size_t>(cols));
    return UG_SUCCESS;
}

int CUGMem::AppendRow()
{
    m_rows.emplace_back(static_cast<size_t>(m_numCols));
    return UG_SUCCESS;
}

int CUGMem::InsertRow(long row)
{
    // A row equal to the count is allowed and appends at the end.
    if (row < 0 || row > static_cast<long>(m_rows.size()))
        return UG_ERROR;
    m_rows.insert(m_rows.begin() + row, std::vector<CUGCell>(static_cast<size_t>(m_numCols)));
    return UG_SUCCESS;
}

int CUGMem::DeleteRow(long row)
{
    if (row < 0 || row >= static_cast<long>(m_rows.size()))
        return UG_ERROR;
    m_rows.erase(m_rows.begin() + row);
    return UG_SUCCESS;
}

int CUGMem::AppendCol()
{
    return SetNumCols(m_numCols + 1);
}

int CUGMem::InsertCol(int col)
{
    if (col < 0 || col > m_numCols)
        return UG_ERROR;
    ++m_numCols;
    for (auto& row : m_rows)
        row.insert(row.begin() + col, CUGCell());
    return UG_SUCCESS;
}

int CUGMem::DeleteCol(int col)
{
    if (col < 0 || col >= m_numCols)
        return UG_ERROR;
    --m_numCols;
    for (auto& row : m_rows)
        row.erase(row.begin() + col);
    return UG_SUCCESS;
}

int CUGMem::GetCell(int col, long row, CUGCell* cell)
{
    if (!cell || !InRange(col, row))
        return UG_NA;
    // Values the caller has already put in the cell, such as defaults, survive where the stored
    // cell has nothing set.
    cell->CopyInfoFrom(m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)]);
    return UG_SUCCESS;
}

int CUGMem::SetCell(int col, long row, CUGCell* cell)
{
    if (!cell || !InRange(col, row))
        return UG_NA;
    // A property left unset in the given cell keeps its stored value.
    m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)].CopyInfoFrom(*cell);
    return UG_SUCCESS;
}

int CUGMem::Evaluate(const CUGCell& a, const CUGCell& b)
{
    // The first cell's data type decides how both are compared.
    switch (a.GetDataType())
    {
    case UGCELLDATA_NUMBER:
    case UGCELLDATA_BOOL:
    case UGCELLDATA_TIME:
    case UGCELLDATA_CURRENCY:
    {
        const double x = a.GetNumberOrText();
        const double y = b.GetNumberOrText();
        // Comparing avoids the truncation of a difference to int: 0.2 against 0.5 gives -1, not 0.
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    default:
        return a.GetText().CompareNoCase(b.GetText());
    }
}

int CUGMem::SortBy(int* cols, int num, int flags)
{
    if (!cols || num <= 0)
        return UG_ERROR;
    // All columns are checked before any row moves, so a bad one leaves the order untouched.
    for (int i = 0; i < num; ++i)
        if (cols[i] < 0 || cols[i] >= m_numCols)
            return UG_ERROR;
    const bool descending = (flags & UG_SORT_DESCENDING) != 0;
    // Stable, so rows that compare equal keep the order the user saw. Indices are sorted so the
    // evaluation may take the cells as they are.
    std::vector<size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        for (int i = 0; i < num; ++i)
        {
            CUGCell& a = m_rows[x][static_cast<size_t>(cols[i])];
            CUGCell& b = m_rows[y][static_cast<size_t>(cols[i])];
            int result = m_sortEvaluate ? m_sortEvaluate(&a, &b, flags) : Evaluate(a, b);
            // The callback is given the flags and its result is used as it is, so it has to handle
            // descending order itself.
            if (descending && !m_sortEvaluate)
                result = -result;
            // A later column is consulted only when the earlier ones compare equal.
            if (result != 0)
                return result < 0;
        }
        return false;
    });
    std::vector<std::vector<CUGCell>> sorted;
    sorted.reserve(m_rows.size());
    // Each index occurs once in order, so each row is moved exactly once: order {2, 0, 1} puts old
    // row 2 first.
    for (size_t index : order)
        sorted.push_back(std::move(m_rows[index]));
    m_rows = std::move(sorted);
    return UG_SUCCESS;
}
