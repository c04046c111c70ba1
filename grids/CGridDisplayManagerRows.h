/*
 * Sorts and swaps rows while keeping the same rows selected. Row numbers change in both cases, so
 * the selection is remembered as the rows themselves and looked up again with FindRow. An open
 * edit is committed before either step, because it is tied to a row number. Resort repeats the
 * last single-column sort through SortBy, and a manual move forgets that sort.
 */
#pragma once

// The grid display manager's rows: sorting, the selection and moving a row.
// CGridDisplayManager.h includes this at its end; include that header, not this one.

template <class T, class S>
int CGridDisplayManager<T, S>::SortBy(int* cols, int num, int flags)
{
    EndEditAndCommit();
    if (num == 1)
    {
        // Sorting the same column again turns the direction round: column 3 sorted three times
        // running gives 1, 2 and 1, where 1 is ascending. Another column starts at 1.
        m_sortDirection = (cols[0] == m_sortColumn && m_sortDirection == 1) ? 2 : 1;
        m_sortColumn = cols[0];
    }
    else
    {
        // With several columns the flags are the direction, and any value but 1 sorts descending.
        // No sort column is remembered, so Resort then does nothing.
        m_sortDirection = flags;
        m_sortColumn = -1;
    }
    Comparers comparers;
    for (int i = 0; i < num; ++i)
        if (cols[i] >= 0 && cols[i] < static_cast<int>(m_columns.size()))
            comparers.push_back(m_columns[static_cast<size_t>(cols[i])]->Clone());
    Rows selected;
    const bool current = IsCurrentSource();
    if (current)
    {
        for (const long r : m_grid->SelectedRows())
            if (r >= 0 && r < GetRowCount())
                selected.push_back(GetRow(r));
        m_grid->ClearRowSelection();
    }
    SortRows(comparers, m_sortDirection == 1);
    if (current && !selected.empty())
    {
        // The lowest of the rows found again on the screen, that is the highest number, becomes
        // the current one.
        long last = -1;
        for (const Row& row : selected)
        {
            const long found = FindRow(row);
            if (found >= 0)
            {
                m_grid->SelectWholeRow(found);
                last = std::max(last, found);
            }
        }
        if (last >= 0)
            m_grid->MoveCurrentCell(0, last, GridMove::CtrlClick, GridMove::CtrlKey);
    }
    if (m_grid)
        m_grid->RedrawGrid();
    return UG_SUCCESS;
}

// Rows that FindRow does not find are skipped. The current cell goes to the first row found in the
// order given, which need not be the topmost.
template <class T, class S>
void CGridDisplayManager<T, S>::SelectRows(const Rows& rows, bool makeCurrent)
{
    if (!IsCurrentSource())
        return;
    m_grid->ClearRowSelection();
    long first = -1;
    for (const Row& row : rows)
    {
        const long found = FindRow(row);
        if (found < 0)
            continue;
        m_grid->SelectWholeRow(found);
        if (first < 0)
            first = found;
    }
    if (makeCurrent && first >= 0)
    {
        m_grid->MoveCurrentCell(0, first, GridMove::CtrlClick, GridMove::CtrlKey);
        m_grid->FocusGrid();
    }
    m_grid->RedrawGrid();
}

template <class T, class S>
auto CGridDisplayManager<T, S>::GetSelectedRow() const -> Row
{
    const long r = m_grid ? m_grid->FirstSelectedRow() : -1;
    return r >= 0 && r < GetRowCount() ? GetRow(r) : Row();
}

template <class T, class S>
auto CGridDisplayManager<T, S>::GetSelectedRows() const -> Rows
{
    Rows rows;
    if (m_grid)
        for (const long r : m_grid->SelectedRows())
            if (r >= 0 && r < GetRowCount())
                rows.push_back(GetRow(r));
    return rows;
}

template <class T, class S>
void CGridDisplayManager<T, S>::MoveSelectedRow(int direction)
{
    EndEditAndCommit();
    // A row moved by hand breaks the sorted order, and a later Resort would undo the move.
    m_sortColumn = -1;
    const long r = m_grid ? m_grid->FirstSelectedRow() : -1;
    long target = -1;
    if (direction == 1)
    {
        if (r < 1)
            return;
        target = r - 1;
    }
    else
    {
        if (r < 0 || r + 1 >= GetRowCount())
            return;
        target = r + 1;
    }
    // Taken before the swap, since afterwards r is the number of the neighbouring row.
    const Row moved = GetRow(r);
    SwapRows(r, target);
    SelectRows(Rows{moved}, true);
}

// Without a valid selection the answer is the row count, which is the place after the last row.
template <class T, class S>
long CGridDisplayManager<T, S>::GetInsertRow() const
{
    const long r = m_grid ? m_grid->FirstSelectedRow() : -1;
    return r >= 0 && r < GetRowCount() ? r : GetRowCount();
}

template <class T, class S>
void CGridDisplayManager<T, S>::Resort()
{
    if (m_sortColumn < 0)
        return;
    // Turned round here because SortBy turns it round again for the same column: 1 becomes 2 here
    // and 1 there, so the direction stays.
    m_sortDirection = m_sortDirection == 1 ? 2 : 1;
    int column = m_sortColumn;
    SortBy(&column, 1, m_sortDirection);
}

// The first comparer that tells two rows apart decides. Descending tests for a greater result
// instead of reversing the list, so equal rows keep their order in both directions, and they
// compare false as std::stable_sort requires.
template <class T, class S>
void CGridDisplayManager<T, S>::StableSortRows(Rows& rows, const Comparers& comparers, bool ascending)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        for (const auto& comparer : comparers)
        {
            const int result = comparer->Compare(a, b);
            if (result != 0)
                return ascending ? result < 0 : result > 0;
        }
        return false;
    });
}
