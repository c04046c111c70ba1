/*
 * Stands between the grid kit's calls and the row objects. GetCell fills a cell from the stored
 * row, or from m_editCopy while that row is being edited. Edits arrive through SetCell for drop
 * lists and check boxes, and through OnEditStart and OnEditFinish for typed text; both ways write
 * to m_editCopy, after turning the new row into a real one if needed. The edit stays open while
 * the user moves inside the row and is committed by OnCanMove or OnRowChange when the row is left.
 * SetOption passes the kit's notifications on to the matching handlers.
 */
#pragma once

// The grid display manager's side of the grid kit: the cells it fills and takes, the
// notifications it hears, and the moves and edits the grid asks it about.
// CGridDisplayManager.h includes this at its end; include that header, not this one.

template <class T, class S>
int CGridDisplayManager<T, S>::GetCell(int column, long row, CUGCell* cell)
{
    if (!m_redrawOn)
        return UG_NA;
    if (column < 0)
        return FillRowHeading(row, cell);
    // Negative columns have already gone to FillRowHeading, so past this test the column is a
    // valid index into m_columns.
    if (column >= static_cast<int>(m_columns.size()))
        return UG_NA;
    if (row < 0)
    {
        if (column == m_sortColumn)
        {
            cell->SetCellType(m_sortArrowType);
            cell->SetCellTypeEx(m_sortDirection == 1 ? UGCT_ARROWUP : UGCT_ARROWDOWN);
        }
        return m_columns[static_cast<size_t>(column)]->FillHeadingCell(cell);
    }
    // This comes before the row count test and GetRow, because the new row has no row object to
    // read from yet.
    if (IsNewRow(row))
    {
        // Without row headings the first column marks the new row as the headings would.
        if (column == 0 && !m_rowHeadings)
        {
            cell->SetText(GridLook::NewRowMark);
            cell->SetAlignment(CellLooks::MarkAlignment);
        }
        else if (column == GetNewRowPromptColumn())
        {
            // The prompt is never edited: typing into the new row makes a real row first.
            cell->SetCellTypeEx(UGCT_NORMALSINGLELINE);
            cell->SetText(GetNewRowPrompt());
            cell->SetTextColor(GridLook::NewRowPromptColour);
            cell->SetReadOnly(TRUE);
            if (m_grid)
                cell->SetFont(m_grid->GetGridItalicFont());
        }
        // New-row cells that hold neither the mark nor the prompt keep what the caller passed in
        // and still count as filled.
        return UG_SUCCESS;
    }
    if (row >= GetRowCount())
        return UG_NA;
    // The edited row is drawn from its copy, so values entered but not yet committed are visible.
    const Row object = row == m_editedRow ? m_editCopy : GetRow(row);
    OnBeforeReadRow(row);
    // The editor reports a position on screen while column is an index into m_columns. The two
    // differ once columns have been moved, hence the lookup.
    const bool editorHere = m_grid && m_grid->IsEditorOpen() && m_grid->CurrentRow() == row &&
                            FindColumnAtPosition(m_grid->EditorPosition()) == column;
    const int result = m_columns[static_cast<size_t>(column)]->FillGridCell(object, cell, editorHere);
    // Set after the column has filled the cell, so the row colour replaces a background set there.
    // A nonzero result from the column leaves the cell uncoloured.
    if (result == 0 && HasRowColour(object))
        cell->SetBackColor(GetRowColour(object));
    return result;
}

// Takes values from drop list and check box cells; other cell types are refused here because typed
// text comes in through FinishEdit. The value goes into m_editCopy, with the stored row passed
// beside it.
template <class T, class S>
int CGridDisplayManager<T, S>::SetCell(int column, long row, CUGCell* cell)
{
    if (!m_editable || column < 0 || column >= static_cast<int>(m_columns.size()) ||
        !CanEditCell(column, row))
        return UG_NA;
    if (cell->GetCellType() != UGCT_DROPLIST && cell->GetCellType() != UGCT_CHECKBOX)
        return UG_NA;
    if (!IsRowEditOpen())
    {
        if (IsNewRow(row))
        {
            if (!CanAddRow())
                return UG_SUCCESS;
            AddRowFromKit(row);
        }
        // Checked again after the add: unless row now has an object behind it, there is nothing to
        // edit.
        if (row >= GetRowCount())
            return UG_NA;
        BeginRowEdit(row);
    }
    const int code =
        m_columns[static_cast<size_t>(column)]->SetFromCell(m_editCopy, *cell, GetRow(m_editedRow));
    OnCellEditResult(code);
    if (code == CellResultCode::Changed)
    {
        m_rowChanged = true;
        OnCellEdited();
    }
    // An accepted value that changes nothing is still a success; the row is marked as changed for
    // the Changed code alone.
    return code == CellResultCode::Invalid ? UG_NA : UG_SUCCESS;
}

// The meaning of param1 and param2 depends on the option. An option without a case answers UG_NA.
template <class T, class S>
int CGridDisplayManager<T, S>::SetOption(int option, long param1, long param2)
{
    switch (option)
    {
    case GridNotify::Font:
        m_font = param1;
        return UG_SUCCESS;
    case GridNotify::Redraw:
        m_redrawOn = param1 != 0;
        if (m_reapplyPositions)
            ApplyColumnPositions();
        return UG_SUCCESS;
    case GridNotify::SortArrowType:
        m_sortArrowType = static_cast<int>(param1);
        return UG_SUCCESS;
    case GridNotify::KeepColumnPositions:
        RecomputeColumnPositions();
        return UG_SUCCESS;
    case GridNotify::ColumnMoved:
        MoveColumn(static_cast<int>(param1), static_cast<int>(param2));
        return UG_SUCCESS;
    case GridNotify::SelectionChanged:
        OnSelectionChanged(param1, param2);
        return UG_SUCCESS;
    case GridNotify::NoteType:
        m_noteType = static_cast<int>(param1);
        OnNoteTypeChanged();
        return UG_SUCCESS;
    case GridNotify::KeyDown:
        OnKeyDown(param1);
        return UG_SUCCESS;
    case GridNotify::KeyUp:
        OnKeyUp(param1);
        return UG_SUCCESS;
    case GridNotify::RowClicked:
        OnRowClicked(param1);
        return UG_SUCCESS;
    case GridNotify::DropListOpening:
        OnDropListOpening(static_cast<int>(param1), param2);
        return UG_SUCCESS;
    case GridNotify::EllipsisButton:
        OnEllipsisButton(static_cast<int>(param1), param2);
        return UG_SUCCESS;
    default:
        return UG_NA;
    }
}

// This call cannot refuse the move, so the result of the commit is not used; OnCanMove is where a
// failed commit holds the user on the row.
template <class T, class S>
void CGridDisplayManager<T, S>::OnRowChange(long /*oldRow*/, long /*newRow*/)
{
    if (IsRowEditOpen())
        CommitRowEdit();
}

template <class T, class S>
BOOL CGridDisplayManager<T, S>::OnCanMove(int oldCol, long oldRow, int /*newCol*/, long newRow)
{
    if (newRow == oldRow)
        return TRUE;
    // The commit comes before the new row is handled, so a row that fails it keeps the current
    // cell in place and no row is added while an edit is open.
    if (IsRowEditOpen() && !CommitRowEdit())
        return FALSE;
    if (!m_editable || !IsNewRow(newRow) || newRow < 0 || !m_redrawOn)
        return TRUE;
    // A Shift+arrow or Shift+click selection never makes a row; a click or a plain arrow key
    // does. A drag selection does not come here.
    if (MoveKeys() == GridMove::ShiftKey)
        return MoveSource() == GridMove::NoButton ? FALSE : TRUE;
    if (CanAddRow())
    {
        // No column has index -1, so GetCell draws no sort arrow once a row has been added.
        m_sortColumn = -1;
        AddRowFromKit(newRow);
        return TRUE;
    }
    (void)oldCol;
    return FALSE;
}

template <class T, class S>
BOOL CGridDisplayManager<T, S>::OnEditStart(int column, long row, CWnd** /*edit*/)
{
    if (!m_editable || column < 0 || column >= static_cast<int>(m_columns.size()))
        return FALSE;
    if (!CanEditCell(column, row))
        return FALSE;
    if (IsNewRow(row))
    {
        // Typing into the new row makes it a real row first.
        if (!CanAddRow())
            return FALSE;
        m_sortColumn = -1;
        AddRowFromKit(row);
        if (IsNewRow(row) || row >= GetRowCount())
            return FALSE;
    }
    // Cells of one row share one edit. Beginning again for the second cell would put the values
    // already entered in m_editCopy at risk.
    if (!IsRowEditOpen())
        BeginRowEdit(row);
    return TRUE;
}

template <class T, class S>
int CGridDisplayManager<T, S>::OnEditFinish(int column, long row, CWnd* edit, LPCTSTR string, BOOL cancelled)
{
    const int answer = FinishEdit(column, row, edit, string, cancelled);
    if (answer)
        RefreshAfterEdit();
    return answer;
}

// Works on m_editedRow, not on the row passed in. FALSE means the text was refused, and
// OnEditFinish then skips the refresh.
template <class T, class S>
int CGridDisplayManager<T, S>::FinishEdit(int column, long /*row*/, CWnd* edit, LPCTSTR string,
                                          BOOL cancelled)
{
    // With no row edit open there is no copy to write to, so the editor is cancelled and its text
    // dropped.
    if (!IsRowEditOpen())
    {
        if (m_grid)
            m_grid->CancelEditor();
        return TRUE;
    }
    // Cancelling drops the text of this cell only. Values entered earlier in other cells of the
    // row are still in m_editCopy and are committed here.
    if (cancelled)
    {
        CommitRowEdit();
        return TRUE;
    }
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return TRUE;
    // Kept before the column parses it, so it is set even when the text turns out to be invalid.
    m_lastEditText = string;
    const int code = m_columns[static_cast<size_t>(column)]->SetFromText(m_editCopy, CString(string), edit,
                                                                         GetRow(m_editedRow));
    OnCellEditResult(code);
    if (code == CellResultCode::Changed)
    {
        m_rowChanged = true;
        OnCellEdited();
    }
    return code == CellResultCode::Invalid ? FALSE : TRUE;
}

template <class T, class S>
int CGridDisplayManager<T, S>::FillRowHeading(long row, CUGCell* cell)
{
    if (!m_rowHeadings || row < 0)
        return UG_NA;
    // The new row is excluded so that it keeps its own mark below even when it is the current row.
    // The edited mark therefore needs a row that is both current and m_editedRow.
    if (m_grid && row == m_grid->CurrentRow() && !(IsNewRow(row)))
    {
        if (row == m_editedRow)
        {
            cell->SetText(GridLook::EditedRowMark);
            cell->SetAlignment(CellLooks::MarkAlignment);
        }
        else
        {
            cell->SetCellType(UGCT_ARROW);
            cell->SetCellTypeEx(UGCT_ARROWUP);
        }
        return UG_SUCCESS;
    }
    if (IsNewRow(row))
    {
        cell->SetText(GridLook::NewRowMark);
        cell->SetAlignment(CellLooks::MarkAlignment);
        return UG_SUCCESS;
    }
    return UG_NA;
}
