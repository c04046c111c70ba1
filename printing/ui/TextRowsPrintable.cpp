/*
 * Serves stored texts through the grid interface, with the headings as row -1 and the data from
 * row 0.
 */
#include "printing/ui/TextRowsPrintable.h"

#include "platform/grid/CUGCell.h"
#include "platform/grid/UGDefines.h"

#include <algorithm>

namespace Printing
{
int TextRowsPrintable::GetCell(int column, long row, CUGCell* cell)
{
    // Row -1 reads m_rows[0] and row 0 reads m_rows[1]. Three stored rows give a row count of 2.
    const long index = row + 1;
    if (!cell || index < 0 || index >= static_cast<long>(m_rows.size()))
        return UG_NA;
    const auto& texts = m_rows[static_cast<size_t>(index)];
    // Rows may differ in length; a missing cell reads as empty.
    cell->SetText(column >= 0 && static_cast<size_t>(column) < texts.size()
                      ? texts[static_cast<size_t>(column)]
                      : CString());
    return UG_SUCCESS;
}

long TextRowsPrintable::GetRowCount() const
{
    return m_rows.empty() ? 0 : static_cast<long>(m_rows.size()) - 1;
}

int TextRowsPrintable::GetVisibleColumnCount() const
{
    size_t columns = 0;
    for (const auto& row : m_rows)
        columns = std::max(columns, row.size());
    return static_cast<int>(columns);
}
} // namespace Printing
