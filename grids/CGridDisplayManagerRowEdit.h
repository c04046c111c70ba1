#pragma once

// The grid display manager's row edit: the private copy of the row being edited, how it ends,
// and how the grid learns of a row the edit made while the grid itself was busy.
// CGridDisplayManager.h includes this at its end; include that header, not this one.

template <class T, class S>
void CGridDisplayManager<T, S>::BeginRowEdit(long row)
{
    if (m_sortColumn >= 0)
    {
        m_sortColumn = -1;
        if (m_grid)
            m_grid->RedrawGrid();
    }
    OnBeforeMakeEditCopy(row);
    m_rowChanged = false;
    m_editedRow = row;
    MakeEditCopy(row);
    OnRowEditBegun();
}

template <class T, class S>
void CGridDisplayManager<T, S>::MakeEditCopy(long row)
{
    DiscardEditCopy();
    m_editCopy = CopyRow(GetRow(row));
}

template <class T, class S>
void CGridDisplayManager<T, S>::ReleaseEditCopy()
{
    if constexpr (RawRows)
        m_editCopy = nullptr;
}

template <class T, class S>
void CGridDisplayManager<T, S>::DiscardEditCopy()
{
    if constexpr (RawRows)
        delete m_editCopy;
    m_editCopy = Row();
}

template <class T, class S>
auto CGridDisplayManager<T, S>::TakeEditCopy() -> Row
{
    Row copy = m_editCopy;
    m_editedRow = -1;
    if constexpr (RawRows)
        m_editCopy = nullptr;
    else
        m_editCopy = Row();
    return copy;
}

template <class T, class S>
void CGridDisplayManager<T, S>::AbandonRowEdit()
{
    OnAbandonRowEdit();
    if (IsRowEditOpen())
    {
        DiscardEditCopy();
        m_editedRow = -1;
        if (m_grid)
            m_grid->CancelEditor();
    }
}

template <class T, class S>
void CGridDisplayManager<T, S>::EndEditAndCommit()
{
    OnBeforeEndEdit();
    if (!IsRowEditOpen())
        return;
    if (m_grid && m_grid->IsEditorOpen())
        m_grid->FinishEditor();
    if (IsRowEditOpen())
        CommitRowEdit();
    if (m_grid && m_grid->IsEditorOpen())
        m_grid->CancelEditor();
}

template <class T, class S>
int CGridDisplayManager<T, S>::SetCellText(long row, int column, const CString& text)
{
    if (!IsRowEditOpen())
        BeginRowEdit(row);
    const int code =
        m_columns[static_cast<size_t>(column)]->SetFromText(m_editCopy, text, nullptr, GetRow(m_editedRow));
    if (code == CellResultCode::Changed)
    {
        m_rowChanged = true;
        OnCellEdited();
    }
    return code;
}

template <class T, class S>
void CGridDisplayManager<T, S>::RefreshRowCount()
{
    if (m_kitDepth > 0)
    {
        // The grid is in the middle of a move or an edit start: it learns the count once done.
        m_refreshPending = true;
        return;
    }
    if (IsCurrentSource())
        NotifyControl(UG_DSNOTIFY_ROWCOUNT, GetNumRows());
    OnSelectionChanged(-1, -1);
}

template <class T, class S>
void CGridDisplayManager<T, S>::ApplyGridHint(const UpdateHint& hint)
{
    const GridHintPtr<T> gridHint = hint.FindGridHint<T>();
    if (!gridHint)
        return;
    // A row made while the grid starts an edit on it is current already; moving now would end
    // that edit.
    if (gridHint->rowsGiven && m_kitDepth == 0)
        SelectRows(gridHint->rows, true);
    if (gridHint->action == 2)
        Resort();
    else if (gridHint->action == 1)
        m_sortColumn = -1;
}

template <class T, class S>
void CGridDisplayManager<T, S>::AddRowFromKit(long row)
{
    ++m_kitDepth;
    AddNewRow(row);
    --m_kitDepth;
    m_kitRow = row;
    if (m_kitDepth == 0 && m_refreshPending && m_grid)
    {
        m_refreshPending = false;
        PostRefresh();
    }
}

template <class T, class S>
void CGridDisplayManager<T, S>::PostRefresh()
{
    std::weak_ptr<int> alive = m_alive;
    m_grid->PostTask([this, alive] {
        if (!alive.lock())
            return;
        if (m_grid && m_grid->IsEditorOpen())
        {
            m_refreshAfterEdit = true;
            return;
        }
        // The row the grid itself just made stays current, so that the keys go on into it.
        const long made = std::exchange(m_kitRow, -1);
        const bool keep = m_grid && made >= 0 && m_grid->CurrentRow() == made;
        const int column = m_grid ? m_grid->CurrentColumn() : -1;
        RefreshRowCount();
        if (keep && column >= 0 && m_grid->CurrentRow() < 0)
            m_grid->MoveCurrentCell(column, made, GridMove::CtrlClick, 0);
    });
}

template <class T, class S>
void CGridDisplayManager<T, S>::RefreshAfterEdit()
{
    if (!m_refreshAfterEdit || !m_grid)
        return;
    m_refreshAfterEdit = false;
    PostRefresh();
}

template <class T, class S>
void CGridDisplayManager<T, S>::SetRowHeadings(bool on)
{
    m_rowHeadings = on;
    if (on)
        NotifyControl(UG_DSNOTIFY_ROWHEADING, 0);
}
