/*
 * Answers and changes the display order of a grid's columns through the grid's own translation
 * table, which maps a display position to a data column. Positions or columns out of range change
 * nothing, and a missing grid gives -1, an empty layout or no action.
 */
#include "bom_window/GridColumnOrder.h"

#include "grids/ui/CUGRowMode.h"

#include <algorithm>
#include <vector>

int GridColumnOrder::GetColumnPosition(int column) const
{
    return m_grid ? m_grid->FindColumnPosition(column) : -1;
}

void GridColumnOrder::MoveColumn(int column, int position)
{
    if (!m_grid)
        return;
    const int columns = m_grid->GetNumberCols();
    if (column < 0 || column >= columns || position < 0 || position >= columns)
        return;
    // Lists the other columns in display order, then inserts the moved one: with 0, 1, 2, 3 on
    // show, moving column 3 to position 1 gives 0, 3, 1, 2.
    std::vector<int> order;
    for (int place = 0; place < columns; ++place)
        if (m_grid->GetColTranslation(place) != column)
            order.push_back(m_grid->GetColTranslation(place));
    order.insert(order.begin() + position, column);
    for (int place = 0; place < columns; ++place)
        m_grid->SetColTranslation(place, order[static_cast<size_t>(place)]);
    m_grid->RedrawAll();
}

// Overwrites one position without shifting the others or redrawing, so a caller has to set every
// affected position to keep each column on show once.
void GridColumnOrder::SetColumnAt(int position, int column)
{
    if (m_grid && position >= 0 && position < m_grid->GetNumberCols())
        m_grid->SetColTranslation(position, column);
}

int GridColumnOrder::GetColumnAt(int position) const
{
    return m_grid && position >= 0 && position < m_grid->GetNumberCols() ? m_grid->GetColTranslation(position)
                                                                         : -1;
}

IGridColumnManageable::Layout GridColumnOrder::GetColumnLayout() const
{
    Layout layout;
    if (!m_grid)
        return layout;
    for (int column = 0; column < m_grid->GetNumberCols(); ++column)
    {
        const int position = m_grid->FindColumnPosition(column);
        layout.push_back({false, true, position, position});
    }
    return layout;
}

void GridColumnOrder::SetColumnLayout(const Layout& layout)
{
    if (!m_grid || static_cast<int>(layout.size()) != m_grid->GetNumberCols())
        return;
    // Turns column-to-position into position-to-column: positions 2, 0, 1 become the order 1, 2,
    // 0. The grid is touched only after the whole layout has passed; as the sizes match, no
    // repeated position means that none is left at -1.
    std::vector<int> order(layout.size(), -1);
    for (size_t column = 0; column < layout.size(); ++column)
    {
        const int position = layout[column].position;
        if (position < 0 || position >= static_cast<int>(order.size()) ||
            order[static_cast<size_t>(position)] != -1)
            return;
        order[static_cast<size_t>(position)] = static_cast<int>(column);
    }
    for (size_t place = 0; place < order.size(); ++place)
        m_grid->SetColTranslation(static_cast<int>(place), order[place]);
    m_grid->RedrawAll();
}
