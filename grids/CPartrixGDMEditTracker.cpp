// The Parts list as the list the part edit tracker drives: the selection it is given, the rows it
// steps through and the edits it commits.

#include "grids/CPartrixGDM.h"

#include <algorithm>

void CPartrixGDM::FinishCellEdit()
{
    if (IGridControl* grid = GetGridControl(); grid && grid->IsEditorOpen())
        grid->FinishEditor();
}

void CPartrixGDM::CancelCellEditAndRedraw()
{
    IGridControl* grid = GetGridControl();
    if (!grid)
        return;
    if (grid->IsEditorOpen())
        grid->CancelEditor();
    grid->RedrawGrid();
}

void CPartrixGDM::RedrawAllRows()
{
    if (IGridControl* grid = GetGridControl())
        grid->RedrawGrid();
}

void CPartrixGDM::RedrawEditedRow()
{
    if (IGridControl* grid = GetGridControl(); grid && IsRowEditOpen())
        grid->RedrawGridRow(GetEditedRow());
}

BOOL CPartrixGDM::OnCanMove(int oldCol, long oldRow, int newCol, long newRow)
{
    if (m_tracker && newRow != oldRow)
        m_tracker->CommitGroupEdit();
    return Base::OnCanMove(oldCol, oldRow, newCol, newRow);
}

void CPartrixGDM::OnBeforeEndEdit()
{
    if (m_tracker)
        m_tracker->CommitGroupEdit();
}

void CPartrixGDM::OnSelectionChanged(long /*first*/, long /*last*/)
{
    TellTrackerOfSelection(false);
}

void CPartrixGDM::TellTrackerOfSelection(bool force)
{
    if (!m_tracker)
        return;
    // The document's parts, also while a row edit is open: the list's own editing copy goes away
    // with the edit, and the tracker would be left holding it.
    std::vector<CPartEx*> parts;
    for (const long row : SelectedPartRows())
        parts.push_back(GetRow(row));
    // Asked of the tracker, not remembered here: others (the view manager's pinned checks) give it
    // parts too.
    if (!force && parts.size() == 1 && m_tracker->GetParts() == parts)
        return;
    m_tracker->SetParts(parts);
}

void CPartrixGDM::BeginEditCurrentRow()
{
    const IGridControl* grid = GetGridControl();
    const long row = grid ? grid->CurrentRow() : -1;
    if (row >= 0 && row < GetRowCount() && !IsRowEditOpen())
        BeginRowEdit(row);
}

// The selected parts, not the click line below them (selected with the rows around it).
std::vector<long> CPartrixGDM::SelectedPartRows() const
{
    const IGridControl* grid = GetGridControl();
    std::vector<long> rows = grid ? grid->SelectedRows() : std::vector<long>();
    std::erase_if(rows, [this](long row) { return row < 0 || row >= GetRowCount(); });
    return rows;
}

bool CPartrixGDM::IsOneSelectedPartAPanel(bool panel) const
{
    const std::vector<long> rows = SelectedPartRows();
    return rows.size() == 1 && GetRow(rows.front())->IsGluedUpPanel() == panel;
}

bool CPartrixGDM::HasRowBeforeSelection() const
{
    const std::vector<long> rows = SelectedPartRows();
    return !rows.empty() && rows.front() > 0;
}

bool CPartrixGDM::HasRowAfterSelection() const
{
    const std::vector<long> rows = SelectedPartRows();
    return !rows.empty() && rows.back() + 1 < GetRowCount();
}

void CPartrixGDM::MoveToPreviousRow()
{
    const IGridControl* grid = GetGridControl();
    const long current = grid ? grid->CurrentRow() : -1;
    if (HasRowBeforeSelection() && current > 0 && current <= GetRowCount())
        SelectRow(current - 1);
}

void CPartrixGDM::MoveToNextRow()
{
    const IGridControl* grid = GetGridControl();
    const long current = grid ? grid->CurrentRow() : -1;
    if (HasRowAfterSelection() && current >= 0 && current + 1 < GetRowCount())
        SelectRow(current + 1);
}

void CPartrixGDM::SelectRow(long row)
{
    IGridControl* grid = GetGridControl();
    // The column stays: stepping through the parts keeps the user's place in the row.
    const int column = std::max(0, grid->CurrentColumn());
    grid->ClearRowSelection();
    grid->SelectWholeRow(row);
    grid->MoveCurrentCell(column, row, GridMove::CtrlClick, GridMove::CtrlKey);
    grid->RedrawGrid();
}
