/*
 * Passes each read on to a grid control it does not own; with a null grid the counts are 0 and
 * GetCell gives -1.
 */
#include "printing/ui/UGGridPrintable.h"

#include "platform/grid/ui/CUGCtrl.h"

namespace Printing
{
int UGGridPrintable::GetCell(int column, long row, CUGCell* cell)
{
    return m_grid ? m_grid->GetCell(column, row, cell) : -1;
}

long UGGridPrintable::GetRowCount() const
{
    return m_grid ? m_grid->GetNumberRows() : 0;
}

int UGGridPrintable::GetVisibleColumnCount() const
{
    return m_grid ? m_grid->GetNumberCols() : 0;
}
} // namespace Printing
