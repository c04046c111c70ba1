/*
 * Gives each column two numbers: an order, which hidden columns hold too, and a position, which
 * counts the displayed columns from 0 without gaps. Showing or hiding a column opens or closes a
 * position here first, and ApplyColumnPositions then hands the result to the grid, so a caller
 * that changes columns has to apply them afterwards. A drag runs the other way: the grid already
 * shows the new arrangement, and MoveColumn reads the positions back and rewrites the orders.
 * Without a grid the stored positions answer instead.
 */
#pragma once

// The grid display manager's columns: their display positions, showing and hiding them, the
// heading menu and a column dragged to a new place.
// CGridDisplayManager.h includes this at its end; include that header, not this one.

template <class T, class S>
bool CGridDisplayManager<T, S>::OnHeadingMenuStart()
{
    if (!m_headingMenu || !m_grid)
        return false;
    EndEditAndCommit();
    m_grid->ClearMenu();
    // Starts at 1 because column 0 is the key column, which the user cannot hide here. The entry's
    // number carries the column's index, so column 3 becomes FirstColumnItem + 3 and
    // OnHeadingMenuCommand subtracts it back.
    for (size_t i = 1; i < m_columns.size(); ++i)
    {
        const Column* column = m_columns[i];
        if (!column->IsAvailable() || !column->IsListedInColumnMenu() || column->IsAlwaysHidden())
            continue;
        m_grid->AddMenuEntry(HeadingMenu::FirstColumnItem + static_cast<int>(i), column->GetFieldName(), true,
                             column->IsDisplayed());
    }
    return true;
}

template <class T, class S>
void CGridDisplayManager<T, S>::OnHeadingMenuCommand(int item)
{
    const int column = item - HeadingMenu::FirstColumnItem;
    if (column < 1 || column >= static_cast<int>(m_columns.size()))
        return;
    // Passes the state the column is in now, which SetColumnHidden takes as the state to leave, so
    // a displayed column is hidden and a hidden one shown.
    ToggleColumn(column, m_columns[static_cast<size_t>(column)]->IsDisplayed());
    if (m_grid)
    {
        // Held to the end of the block, so that it covers both the new layout and the sizing.
        const auto lock = MakeRedrawLock();
        ApplyColumnPositions();
        m_grid->ApplyColumnSizing();
    }
}

template <class T, class S>
void CGridDisplayManager<T, S>::InitColumns(std::vector<Column*> columns)
{
    m_columns = std::move(columns);
    int position = 0;
    for (size_t i = 0; i < m_columns.size(); ++i)
    {
        Column* column = m_columns[i];
        column->SetOrder(static_cast<int>(i));
        column->SetHiddenFlag(column->IsAlwaysHidden());
        // Has to follow the hidden flag, which decides whether the column is displayed. Three
        // available columns with the middle one always hidden get positions 0, -1 and 1.
        column->SetPosition(column->IsDisplayed() ? position++ : -1);
    }
}

// With a grid the answer is searched in the grid's own layout, which after a drag is newer than
// the stored position; -1 means the grid does not show the column. The index must be a valid one.
template <class T, class S>
int CGridDisplayManager<T, S>::GetColumnPosition(int column) const
{
    if (!m_grid)
        return m_columns[static_cast<size_t>(column)]->GetPosition();
    for (int p = 0; p < m_grid->ColumnCount(); ++p)
        if (m_grid->ColumnAt(p) == column)
            return p;
    return -1;
}

template <class T, class S>
void CGridDisplayManager<T, S>::ApplyColumnPositions()
{
    if (!m_grid)
        return;
    // The count goes first, since the positions set below run up to one less than it.
    m_grid->SetColumnCount(GetVisibleColumnCount());
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i]->IsDisplayed() && m_columns[i]->GetPosition() >= 0)
            m_grid->SetColumnAt(m_columns[i]->GetPosition(), static_cast<int>(i));
}

// Copies the grid's layout into the displayed columns. Between showing a column and
// ApplyColumnPositions this must not run: the grid does not know the new column yet, and its
// position would become -1.
template <class T, class S>
void CGridDisplayManager<T, S>::RecomputeColumnPositions()
{
    if (!m_grid)
        return;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i]->IsDisplayed())
            m_columns[i]->SetPosition(GetColumnPosition(static_cast<int>(i)));
}

template <class T, class S>
void CGridDisplayManager<T, S>::ToggleColumn(int column, bool displayed)
{
    if (CanToggleColumn(column, displayed))
        SetColumnHidden(column, displayed);
}

// Works on the stored positions alone. If the column is no longer in the state the caller names,
// nothing happens, so a repeated call cannot shift the positions twice.
template <class T, class S>
void CGridDisplayManager<T, S>::SetColumnHidden(int index, bool currentlyDisplayed)
{
    Column* column = m_columns[static_cast<size_t>(index)];
    if (currentlyDisplayed != column->IsDisplayed())
        return;
    if (currentlyDisplayed)
    {
        // The old position is needed to move the later columns up: with positions 0, 1, 2 and 3,
        // hiding the column at 1 leaves the others at 0, 1 and 2.
        const int old = column->GetPosition();
        column->SetHidden(true);
        ClosePositionGap(old);
        return;
    }
    if (column->IsAlwaysHidden() || !column->IsAvailable())
        return;
    // Found while the column is still hidden, because the fallback is the number of displayed
    // columns. With four displayed it is 4; counted after showing, it would be 5 and leave a gap.
    const int position = PositionForShown(*column);
    column->SetHidden(false);
    OpenPositionAt(position);
    column->SetPosition(position);
}

template <class T, class S>
void CGridDisplayManager<T, S>::SetColumnAvailable(int index, bool available)
{
    Column* column = m_columns[static_cast<size_t>(index)];
    if (column->IsAvailable() == available)
        return;
    if (available)
    {
        column->SetAvailableFlag(true);
        if (column->IsHidden())
            return;
        // Withdrawn while the position is found, so that the column does not count itself among
        // the displayed ones. A column that is also hidden has returned above and takes no
        // position.
        column->SetAvailableFlag(false);
        const int position = PositionForShown(*column);
        column->SetAvailableFlag(true);
        OpenPositionAt(position);
        column->SetPosition(position);
        return;
    }
    // Both values are read before the flag drops, since the flag changes what IsDisplayed says.
    // Closing a gap for a column that was not shown, with position -1, would push each displayed
    // column down by one.
    const bool wasShown = column->IsDisplayed();
    const int old = column->GetPosition();
    column->SetAvailableFlag(false);
    column->SetPosition(-1);
    if (wasShown)
        ClosePositionGap(old);
}

template <class T, class S>
void CGridDisplayManager<T, S>::SetColumnAvailableAndRefresh(int index, bool available, bool refreshSizing)
{
    const auto lock = MakeRedrawLock();
    SetColumnAvailable(index, available);
    ApplyColumnPositions();
    if (refreshSizing && m_grid)
        m_grid->ApplyColumnSizing();
}

// The arguments serve only to skip a drag that went nowhere; the new arrangement comes from the
// grid. Say A, B, C and D have orders 0 to 3, B is hidden and D is dragged to the front. The
// displayed columns share slots 0, 2 and 3, so D gets 0, A gets 2, C gets 3 and B keeps 1.
template <class T, class S>
void CGridDisplayManager<T, S>::MoveColumn(int from, int to)
{
    if (from == to)
        return;
    RecomputeColumnPositions();
    std::vector<int> byOrder(m_columns.size());
    std::iota(byOrder.begin(), byOrder.end(), 0);
    std::stable_sort(byOrder.begin(), byOrder.end(), [this](int a, int b) {
        return m_columns[static_cast<size_t>(a)]->GetOrder() < m_columns[static_cast<size_t>(b)]->GetOrder();
    });
    // The displayed columns, now in their new display order, take the order slots the displayed
    // columns had; the others keep theirs.
    std::vector<int> orderSlots;
    for (const int c : byOrder)
        if (m_columns[static_cast<size_t>(c)]->IsDisplayed())
            orderSlots.push_back(m_columns[static_cast<size_t>(c)]->GetOrder());
    std::vector<int> shown;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i]->IsDisplayed())
            shown.push_back(static_cast<int>(i));
    std::stable_sort(shown.begin(), shown.end(), [this](int a, int b) {
        return m_columns[static_cast<size_t>(a)]->GetPosition() <
               m_columns[static_cast<size_t>(b)]->GetPosition();
    });
    for (size_t k = 0; k < shown.size() && k < orderSlots.size(); ++k)
        m_columns[static_cast<size_t>(shown[k])]->SetOrder(orderSlots[k]);
    if (m_grid)
        m_grid->RedrawGrid();
}

template <class T, class S>
void CGridDisplayManager<T, S>::ShowColumn(int column)
{
    // False names the column as hidden now, so one that is already displayed stays as it is.
    ToggleColumn(column, false);
    ApplyColumnPositions();
}

// Moves no other column out of the way, so a caller that rearranges columns has to set each one
// affected.
template <class T, class S>
void CGridDisplayManager<T, S>::SetColumnAt(int position, int column)
{
    if (m_grid)
        m_grid->SetColumnAt(position, column);
    m_columns[static_cast<size_t>(column)]->SetPosition(position);
}

template <class T, class S>
int CGridDisplayManager<T, S>::GetColumnAt(int position) const
{
    if (m_grid)
        return m_grid->ColumnAt(position);
    return FindColumnAtPosition(position);
}

template <class T, class S>
int CGridDisplayManager<T, S>::GetVisibleColumnCount() const
{
    return static_cast<int>(
        std::count_if(m_columns.begin(), m_columns.end(), [](const Column* c) { return c->IsDisplayed(); }));
}

template <class T, class S>
int CGridDisplayManager<T, S>::FindColumnAtPosition(int position) const
{
    if (position < 0)
        return -1;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i]->IsDisplayed() && m_columns[i]->GetPosition() == position)
            return static_cast<int>(i);
    return -1;
}

// Finds where a column goes when it appears: in front of the displayed column with the next higher
// order, or at the end if there is none. If orders 0, 1 and 3 are displayed at positions 0, 1 and
// 2, a column of order 2 gets position 2.
template <class T, class S>
int CGridDisplayManager<T, S>::PositionForShown(const Column& column) const
{
    const Column* next = nullptr;
    for (const Column* other : m_columns)
        if (other != &column && other->IsDisplayed() && other->GetOrder() > column.GetOrder() &&
            (!next || other->GetOrder() < next->GetOrder()))
            next = other;
    const int position = next ? next->GetPosition() : GetVisibleColumnCount();
    // Nothing is shown before the key column.
    const bool keyShown =
        !m_columns.empty() && m_columns.front() != &column && m_columns.front()->IsDisplayed();
    return keyShown ? std::max(position, 1) : position;
}

// Makes room for one column: positions 0, 1 and 2 opened at 1 become 0, 2 and 3.
template <class T, class S>
void CGridDisplayManager<T, S>::OpenPositionAt(int position)
{
    for (Column* other : m_columns)
        if (other->IsDisplayed() && other->GetPosition() >= position)
            other->SetPosition(other->GetPosition() + 1);
}

template <class T, class S>
void CGridDisplayManager<T, S>::ClosePositionGap(int old)
{
    for (Column* other : m_columns)
        if (other->IsDisplayed() && other->GetPosition() > old)
            other->SetPosition(other->GetPosition() - 1);
}
