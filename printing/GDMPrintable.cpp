/*
 * Presents a grid to the print rows as plain text, font and alignment, with its notes column taken
 * out of the columns and offered as row notes. GetPrintOption gives the position of that column,
 * or a negative number when there is none. Column numbers coming in are print columns, and
 * ToGridColumn translates them before the grid is asked.
 */
#include "printing/GDMPrintable.h"

#include "foundation/ResourceText.h"
#include "grids/IPrintable.h"
#include "platform/grid/CUGCell.h"
#include "platform/grid/UGDefines.h"

namespace Printing
{
namespace
{
constexpr int NoTextId = 4547;
constexpr int YesTextId = 4550;
constexpr int NotesPrefixId = 4758;
constexpr long BoldCellBit = 0x1;
constexpr short MediumTopBorder = 0x20;
} // namespace

GDMPrintable::GDMPrintable(std::shared_ptr<IPrintable> grid, std::shared_ptr<void> owner)
    : m_grid(std::move(grid)), m_owner(std::move(owner))
{
}

// Skips the hidden position: with position 2 hidden, print columns 0, 1, 2 become positions 0, 1,
// 3. The callers treat a negative result as no such column.
int GDMPrintable::ToGridColumn(int column) const
{
    const int hidden = m_grid->GetPrintOption();
    const int position = hidden >= 0 && column >= hidden ? column + 1 : column;
    return m_grid->FindColumnAtPosition(position);
}

CString GDMPrintable::CellText(const CUGCell& cell, int plainTextType)
{
    const int type = cell.GetCellType();
    if (type == UGCT_CHECKBOX)
        return GetResourceHeaderText(cell.GetNumber() == 0.0 ? NoTextId : YesTextId);
    // Drop lists and cells of the plain text type print their own text even when they have a
    // label.
    if (type != UGCT_DROPLIST && type != plainTextType && !cell.GetLabelText().IsEmpty())
        return cell.GetLabelText();
    return cell.GetText();
}

CString GDMPrintable::GetDisplayText(long row, int column) const
{
    CellPrintInfo info;
    return GetCellText(row, column, info);
}

CString GDMPrintable::GetCellText(long row, int column, CellPrintInfo& info) const
{
    CUGCell cell;
    const int gridColumn = ToGridColumn(column);
    // The caller's info keeps its earlier values here.
    if (gridColumn < 0)
        return CString();
    m_grid->GetCell(gridColumn, row, &cell);
    info.font = (cell.GetCellTypeEx() & BoldCellBit) ? GridBoldTextFont : GridTextFont;
    const short align = cell.GetAlignment();
    // 0 is left, 2 right and 1 centre; a cell with neither flag is centred.
    info.alignment = (align & UG_ALIGNLEFT) ? 0 : (align & UG_ALIGNRIGHT) ? 2 : 1;
    info.separator = (cell.GetBorder() & MediumTopBorder) != 0;
    info.text = CellText(cell, m_grid->GetNoteCellType());
    return info.text;
}

// Has to leave out the same column that ToGridColumn skips, or the last print column would have no
// grid column behind it.
int GDMPrintable::GetColumnCount() const
{
    const int shown = m_grid->GetPrintColumnCount();
    return m_grid->GetPrintOption() >= 0 && shown > 0 ? shown - 1 : shown;
}

long GDMPrintable::GetRowCount() const
{
    return m_grid->GetRowCount();
}

bool GDMPrintable::RowHasNote(long row) const
{
    return !GetRowNote(row).IsEmpty();
}

CString GDMPrintable::GetRowNote(long row) const
{
    CString note;
    // The grid's own notes win over a hidden notes column.
    if (m_grid->HasNotes())
        note = m_grid->GetNotes(row);
    else if (const int hidden = m_grid->GetPrintOption(); hidden >= 0)
    {
        const int column = m_grid->FindColumnAtPosition(hidden);
        if (column < 0)
            return CString();
        CUGCell cell;
        m_grid->GetCell(column, row, &cell);
        note = cell.GetText();
    }
    // Trimmed before the test, so a note of blanks gives neither a prefix nor a note row.
    note.Trim();
    if (note.IsEmpty())
        return CString();
    return GetResourceText(NotesPrefixId) + L" " + note;
}

bool GDMPrintable::IsWrappingColumn(int column) const
{
    const int gridColumn = ToGridColumn(column);
    return gridColumn >= 0 && m_grid->IsTextColumn(gridColumn);
}
} // namespace Printing
