#pragma once

// GDM: grid display manager. The data source behind every editable list: it turns a list of row
// objects owned elsewhere into grid rows, one column object per field. A row is never changed cell by
// cell: the first change makes a private copy, later changes go to the copy, and leaving the row hands
// the copy to the subclass, which turns the whole row change into one undoable command.

#include "commands/GridUpdateHint.h"
#include "commands/UpdateHint.h"
#include "grids/CGridColumnInfo.h"
#include "grids/CellLooks.h"
#include "grids/GridRowRecord.h"
#include "grids/GridStateFile.h"
#include "grids/IGridColumnManageable.h"
#include "grids/IGridControl.h"
#include "grids/IPrintable.h"
#include "grids/StoredColumnLayout.h"
#include "platform/core/CArchive.h"
#include "platform/grid/CUGDataSource.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

// Notifications the row-mode grid sends its data source through SetOption.
namespace GridNotify
{
inline constexpr int Font = 2;
inline constexpr int Redraw = 3;
inline constexpr int SortArrowType = 4;
inline constexpr int KeepColumnPositions = 7;
inline constexpr int ColumnMoved = 9;
inline constexpr int SelectionChanged = 10;
inline constexpr int NoteType = 12;
inline constexpr int KeyDown = 13;
inline constexpr int KeyUp = 14;
inline constexpr int RowClicked = 15;
inline constexpr int DropListOpening = 100;
inline constexpr int EllipsisButton = 101;
} // namespace GridNotify

namespace GridLook
{
inline constexpr COLORREF NewRowPromptColour = 0xC80000;
inline constexpr COLORREF WindowColour = 0xFFFFFF;
inline constexpr wchar_t EditedRowMark[] = L" ! ";
inline constexpr wchar_t NewRowMark[] = L" * ";
} // namespace GridLook

// How the kit says a move was made (the row display reads these).
namespace GridMove
{
inline constexpr int NoButton = 0;
inline constexpr int CtrlClick = 1;
inline constexpr int MouseDrag = 3;
inline constexpr unsigned ShiftKey = 4;
inline constexpr unsigned CtrlKey = 8;
} // namespace GridMove

// The heading menu's item ids: the column show/hide items follow the first.
namespace HeadingMenu
{
inline constexpr int FirstColumnItem = 1000;
inline constexpr int AbbreviatedHeadings = 1383;
} // namespace HeadingMenu

// The column state record of the grid state file.
namespace ColumnStateVersion
{
inline constexpr int32_t Current = 101;
inline constexpr int32_t WithOrder = 100;
} // namespace ColumnStateVersion

template <class T, class S>
class CGridDisplayManager : public CUGDataSource,
                            public IPrintable,
                            public IGridColumnManageable,
                            public IGridControlClient,
                            public S
{
public:
    using Row = typename S::ItemRef;
    using Rows = typename S::Container;
    using Column = CGridColumnInfo<T, S>;
    using Comparers = std::vector<std::unique_ptr<Column>>;
    static constexpr bool RawRows = std::is_pointer_v<Row>;

    CGridDisplayManager() = default;
    ~CGridDisplayManager() override { DiscardEditCopy(); }
    CGridDisplayManager(const CGridDisplayManager&) = delete;
    CGridDisplayManager& operator=(const CGridDisplayManager&) = delete;

    // IGridControlClient
    void SetGridControl(IGridControl* grid) override { m_grid = grid; }
    IGridControl* GetGridControl() const { return m_grid; }
    // Holds the grid's redraw for as long as the lock is kept; none without a grid.
    std::shared_ptr<GridRedrawScope> MakeRedrawLock() const
    {
        return m_grid ? std::make_shared<GridRedrawScope>(m_grid) : nullptr;
    }

    // ---- what each list supplies
    virtual Row GetRow(long index) const = 0;
    virtual long FindRow(const Row& /*row*/) const { return -1; }
    virtual bool CanEditCell(int column, long row) = 0;
    // Turns the open row edit into one command; false keeps the edit open and refuses the move.
    virtual bool CommitRowEdit() = 0;
    // Sorts stably by the comparers, the first the primary key.
    virtual void SortRows(const Comparers& comparers, bool ascending) = 0;
    virtual void SwapRows(long /*a*/, long /*b*/) {}
    virtual bool CanAddRow() { return true; }
    virtual void AddNewRow(long index) = 0;
    virtual void DeleteSelectedRows() = 0;
    virtual CString GetClipboardFormatName() const = 0;
    virtual uint64_t GetUpdateFlags() const = 0;
    virtual int GetRecordTag(const T& /*row*/) const { return 0; }
    // A new row object for a pasted record of that tag.
    virtual Row MakeRowForRecord(int /*tag*/) { return Row(); }
    virtual void DestroyRow(Row& row)
    {
        if constexpr (RawRows)
            delete row;
        row = Row();
    }
    virtual bool OnContextMenuStart(int /*column*/, long /*row*/, int section)
    {
        return section == UG_TOPHEADING && OnHeadingMenuStart();
    }
    virtual void OnContextMenuCommand(int /*column*/, long /*row*/, int section, int item)
    {
        if (section == UG_TOPHEADING)
            OnHeadingMenuCommand(item);
    }

    // ---- hooks
    virtual void OnBeforeReadRow(long /*row*/) {}
    virtual void OnRowEditBegun() {}
    virtual void OnDropListOpening(int /*column*/, long /*row*/) {}
    // The ellipsis button of a cell was pressed.
    virtual void OnEllipsisButton(int /*column*/, long /*row*/) {}
    virtual void OnSelectionChanged(long /*first*/, long /*last*/) {}
    virtual void OnBeforeEndEdit() {}
    virtual void OnAbandonRowEdit() {}
    virtual void OnNoteTypeChanged() {}
    virtual bool CanToggleColumn(int /*column*/, bool /*shown*/) { return true; }
    virtual void OnCellEditResult(int /*result*/) {}
    virtual void OnCellEdited() {}
    virtual bool HasRowColour(const Row& /*row*/) const { return false; }
    virtual COLORREF GetRowColour(const Row& /*row*/) const { return GridLook::WindowColour; }
    virtual int GetNewRowPromptColumn() const { return -1; }
    virtual CString GetNewRowPrompt() const { return CString(); }
    virtual void OnBeforeMakeEditCopy(long /*row*/) {}
    virtual void OnKeyDown(long /*key*/) {}
    virtual void OnKeyUp(long /*key*/) {}
    virtual void OnRowClicked(long /*row*/) {}
    virtual bool IsColumnHidden(int column) const
    {
        return m_columns[static_cast<size_t>(column)]->IsAvailable() &&
               m_columns[static_cast<size_t>(column)]->IsHidden();
    }
    virtual Row CopyRow(const Row& row) const
    {
        if constexpr (RawRows)
            return static_cast<Row>(row->Clone());
        else if constexpr (std::is_abstract_v<T>)
            return Row(row->Clone()); // rows seen through their interface copy themselves
        else
            return std::make_shared<T>(*row);
    }

    // ---- state
    bool IsRowEditOpen() const { return m_editedRow != -1; }
    // Whether any cell of the open row edit changed the copy.
    bool WasRowChanged() const { return m_rowChanged; }
    // For a list that changes the copy itself (a row command of its menu).
    void MarkRowChanged() { m_rowChanged = true; }
    // The text of the last typed edit, for a refusal's message.
    const CString& GetLastEditText() const { return m_lastEditText; }
    long GetEditedRow() const { return m_editedRow; }
    const Row& GetEditCopy() const { return m_editCopy; }
    int GetSortColumn() const { return m_sortColumn; }
    int GetSortDirection() const { return m_sortDirection; }
    void ClearSortColumn() { m_sortColumn = -1; }
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }
    bool IsNewRowShown() const { return m_newRowShown; }
    void SetNewRowShown(bool shown) { m_newRowShown = shown; }
    // The new row follows the last data row.
    long GetNewRowIndex() const { return m_newRowShown ? GetRowCount() : -1; }
    bool HasRowHeadings() const { return m_rowHeadings; }
    void SetHeadingMenu(bool on) { m_headingMenu = on; }
    unsigned GetClipboardFormat() const { return m_clipboardFormat; }
    void SetClipboardFormat(unsigned format) { m_clipboardFormat = format; }
    void SetReapplyPositions(bool reapply) { m_reapplyPositions = reapply; }
    int GetNoteType() const { return m_noteType; }
    const std::vector<Column*>& GetColumns() const { return m_columns; }
    Column* GetColumn(int column) const { return m_columns[static_cast<size_t>(column)]; }

    // ---- kit
    long GetNumRows() override
    {
        const long n = GetRowCount();
        return m_newRowShown ? n + 1 : n;
    }
    int GetNumCols() override { return GetVisibleColumnCount(); }
    int AppendCol() override { return UG_SUCCESS; }
    int InsertCol(int) override { return UG_SUCCESS; }
    int DeleteCol(int) override { return UG_SUCCESS; }

    int GetCell(int column, long row, CUGCell* cell) override
    {
        if (!m_redrawOn)
            return UG_NA;
        if (column < 0)
            return FillRowHeading(row, cell);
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
            return UG_SUCCESS;
        }
        if (row >= GetRowCount())
            return UG_NA;
        const Row object = row == m_editedRow ? m_editCopy : GetRow(row);
        OnBeforeReadRow(row);
        const bool editorHere = m_grid && m_grid->IsEditorOpen() && m_grid->CurrentRow() == row &&
                                FindColumnAtPosition(m_grid->EditorPosition()) == column;
        const int result = m_columns[static_cast<size_t>(column)]->FillGridCell(object, cell, editorHere);
        if (result == 0 && HasRowColour(object))
            cell->SetBackColor(GetRowColour(object));
        return result;
    }

    // Drop lists and check boxes change a value directly.
    int SetCell(int column, long row, CUGCell* cell) override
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
        return code == CellResultCode::Invalid ? UG_NA : UG_SUCCESS;
    }

    int SortBy(int* cols, int num, int flags) override
    {
        EndEditAndCommit();
        if (num == 1)
        {
            m_sortDirection = (cols[0] == m_sortColumn && m_sortDirection == 1) ? 2 : 1;
            m_sortColumn = cols[0];
        }
        else
        {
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

    int SetOption(int option, long param1, long param2) override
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

    void OnRowChange(long /*oldRow*/, long /*newRow*/) override
    {
        if (IsRowEditOpen())
            CommitRowEdit();
    }

    BOOL OnCanMove(int oldCol, long oldRow, int /*newCol*/, long newRow) override
    {
        if (newRow == oldRow)
            return TRUE;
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
            m_sortColumn = -1;
            AddRowFromKit(newRow);
            return TRUE;
        }
        (void)oldCol;
        return FALSE;
    }

    BOOL OnEditStart(int column, long row, CWnd** /*edit*/) override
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
        if (!IsRowEditOpen())
            BeginRowEdit(row);
        return TRUE;
    }

    int OnEditFinish(int column, long row, CWnd* edit, LPCTSTR string, BOOL cancelled) override
    {
        const int answer = FinishEdit(column, row, edit, string, cancelled);
        if (answer)
            RefreshAfterEdit();
        return answer;
    }
    int FinishEdit(int column, long /*row*/, CWnd* edit, LPCTSTR string, BOOL cancelled)
    {
        if (!IsRowEditOpen())
        {
            if (m_grid)
                m_grid->CancelEditor();
            return TRUE;
        }
        if (cancelled)
        {
            CommitRowEdit();
            return TRUE;
        }
        if (column < 0 || column >= static_cast<int>(m_columns.size()))
            return TRUE;
        m_lastEditText = string;
        const int code = m_columns[static_cast<size_t>(column)]->SetFromText(m_editCopy, CString(string),
                                                                             edit, GetRow(m_editedRow));
        OnCellEditResult(code);
        if (code == CellResultCode::Changed)
        {
            m_rowChanged = true;
            OnCellEdited();
        }
        return code == CellResultCode::Invalid ? FALSE : TRUE;
    }

    int OnMenuStart(int col, long row, int section) override
    {
        return OnContextMenuStart(col, row, section) ? TRUE : FALSE;
    }
    void OnMenuCommand(int col, long row, int section, int item) override
    {
        OnContextMenuCommand(col, row, section, item);
    }

    // ---- the edit cycle
    virtual void BeginRowEdit(long row)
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
    virtual void MakeEditCopy(long row)
    {
        DiscardEditCopy();
        m_editCopy = CopyRow(GetRow(row));
    }
    // The copy now belongs to the command it went to.
    virtual void ReleaseEditCopy()
    {
        if constexpr (RawRows)
            m_editCopy = nullptr;
    }
    virtual void DiscardEditCopy()
    {
        if constexpr (RawRows)
            delete m_editCopy;
        m_editCopy = Row();
    }
    // Takes the copy out of the manager, closing the row edit, for the subclass's command.
    Row TakeEditCopy()
    {
        Row copy = m_editCopy;
        m_editedRow = -1;
        if constexpr (RawRows)
            m_editCopy = nullptr;
        else
            m_editCopy = Row();
        return copy;
    }

    void AbandonRowEdit()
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

    void EndEditAndCommit()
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

    // A cell's value set as if typed; committed with the row edit.
    int SetCellText(long row, int column, const CString& text)
    {
        if (!IsRowEditOpen())
            BeginRowEdit(row);
        const int code = m_columns[static_cast<size_t>(column)]->SetFromText(m_editCopy, text, nullptr,
                                                                             GetRow(m_editedRow));
        if (code == CellResultCode::Changed)
        {
            m_rowChanged = true;
            OnCellEdited();
        }
        return code;
    }

    void RefreshRowCount()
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

    // What a command told this list: rows to select and what became of the order.
    void ApplyGridHint(const UpdateHint& hint)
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

    // ---- rows
    void SelectRows(const Rows& rows, bool makeCurrent)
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
    Row GetSelectedRow() const
    {
        const long r = m_grid ? m_grid->FirstSelectedRow() : -1;
        return r >= 0 && r < GetRowCount() ? GetRow(r) : Row();
    }
    Rows GetSelectedRows() const
    {
        Rows rows;
        if (m_grid)
            for (const long r : m_grid->SelectedRows())
                if (r >= 0 && r < GetRowCount())
                    rows.push_back(GetRow(r));
        return rows;
    }
    void MoveSelectedRow(int direction)
    {
        EndEditAndCommit();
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
        const Row moved = GetRow(r);
        SwapRows(r, target);
        SelectRows(Rows{moved}, true);
    }
    void MoveRowUp() { MoveSelectedRow(1); }
    void MoveRowDown() { MoveSelectedRow(2); }
    // Where pasted and imported rows go: before the first selected row, else at the end.
    long GetInsertRow() const
    {
        const long r = m_grid ? m_grid->FirstSelectedRow() : -1;
        return r >= 0 && r < GetRowCount() ? r : GetRowCount();
    }

    // ---- clipboard records
    virtual void AddRowToRecord(const Row& row, GridRowRecord& record, bool /*withExtra*/) const
    {
        record.tag = GetRecordTag(*row);
        record.cells.clear();
        for (size_t i = 0; i < m_columns.size(); ++i)
        {
            CParseField field;
            m_columns[i]->GetFieldValue(row, field);
            field.m_alignment = m_columns[i]->GetAlignment();
            MarkPlace(field, static_cast<int>(i));
            record.cells.push_back(field);
        }
    }
    virtual void AddHeadingsToRecord(GridRowRecord& record, bool /*withExtra*/) const
    {
        record.tag = 0;
        record.cells.clear();
        for (size_t i = 0; i < m_columns.size(); ++i)
        {
            CParseField field;
            field.m_text = m_columns[i]->GetHeaderText();
            field.m_flags = CParseField::TextFlag;
            field.m_alignment = m_columns[i]->GetAlignment();
            MarkPlace(field, static_cast<int>(i));
            record.cells.push_back(field);
        }
    }
    std::vector<GridRowRecord> CollectRecords(bool allRows, bool withHeadings, bool withExtra) const
    {
        std::vector<GridRowRecord> records;
        GridRowRecord work;
        if (withHeadings)
        {
            AddHeadingsToRecord(work, withExtra);
            records.push_back(work);
        }
        const long n = GetRowCount();
        for (long r = 0; r < n; ++r)
            if (allRows || (m_grid && m_grid->IsRowSelected(r)))
            {
                AddRowToRecord(r == m_editedRow ? m_editCopy : GetRow(r), work, withExtra);
                records.push_back(work);
            }
        return records;
    }
    // Copies the selected (or all) rows: text for other programs, and the private form.
    bool CopyRows(bool allRows)
    {
        if (!m_grid)
            return false;
        std::vector<GridRowRecord> records = CollectRecords(allRows, true, false);
        if (records.size() < 2)
            return false;
        const CString text = GridRecordText::ToText(records);
        records.erase(records.begin());
        return m_grid->Clipboard().Put(text, m_clipboardFormat, GridRecordText::ToPrivate(records));
    }

    // What a paste read: the new rows, and the first line that failed its checks (1-based), 0 when
    // none did. A paste with a failed line takes no rows at all.
    struct PastedRows
    {
        Rows rows;
        int failedLine = 0;
        CString failedText; // the field that was refused
        bool read = false;
    };
    // Reads the clipboard: the private form of this grid when there, else spreadsheet text by display
    // position. Every field goes through the same checks as typing.
    PastedRows ReadClipboardRows()
    {
        PastedRows pasted;
        m_refusedField.Empty();
        if (!m_grid)
            return pasted;
        CString text;
        std::vector<GridRowRecord> records;
        if (m_grid->Clipboard().GetPrivate(m_clipboardFormat, text) &&
            GridRecordText::FromPrivate(text, records))
        {
            pasted.read = true;
            for (size_t i = 0; i < records.size(); ++i)
                if (!TakeRecord(records[i], pasted))
                {
                    pasted.failedLine = static_cast<int>(i) + 1;
                    break;
                }
        }
        else if (m_grid->Clipboard().GetText(text))
        {
            pasted.read = ReadTextRows(text, pasted);
        }
        if (pasted.failedLine)
        {
            // No half-pasted list: one refused line takes the whole paste back.
            for (Row& row : pasted.rows)
                DestroyRow(row);
            pasted.rows.clear();
            pasted.failedText = m_refusedField;
        }
        return pasted;
    }
    // One line of spreadsheet text, its cells in display order, into a new row. The cells are
    // taken in the columns' own order, whatever order the grid shows them in, so that a field that
    // depends on another (a material name on its material type) comes after it.
    bool ReadTextCells(const std::vector<CString>& cells, const Row& row)
    {
        std::vector<std::pair<int, size_t>> byColumn;
        for (size_t p = 0; p < cells.size(); ++p)
            if (const int column = FindColumnAtPosition(static_cast<int>(p)); column >= 0)
                byColumn.emplace_back(column, p);
        std::sort(byColumn.begin(), byColumn.end());
        for (const auto& [column, p] : byColumn)
        {
            CParseField field(cells[p], 0);
            if (!m_columns[static_cast<size_t>(column)]->SetFromField(row, field, PasteFieldFlag))
            {
                m_refusedField = cells[p];
                return false;
            }
        }
        return true;
    }
    virtual bool ReadRowFields(const Row& row, const GridRowRecord& record)
    {
        if (record.cells.size() != m_columns.size())
            return false;
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (!m_columns[i]->SetFromField(row, record.cells[i], PasteFieldFlag))
            {
                m_refusedField = record.cells[i].m_text;
                return false;
            }
        return true;
    }

    // ---- heading menu
    bool OnHeadingMenuStart()
    {
        if (!m_headingMenu || !m_grid)
            return false;
        EndEditAndCommit();
        m_grid->ClearMenu();
        for (size_t i = 1; i < m_columns.size(); ++i)
        {
            const Column* column = m_columns[i];
            if (!column->IsAvailable() || !column->IsListedInColumnMenu() || column->IsAlwaysHidden())
                continue;
            m_grid->AddMenuEntry(HeadingMenu::FirstColumnItem + static_cast<int>(i), column->GetFieldName(),
                                 true, column->IsDisplayed());
        }
        return true;
    }
    void OnHeadingMenuCommand(int item)
    {
        const int column = item - HeadingMenu::FirstColumnItem;
        if (column < 1 || column >= static_cast<int>(m_columns.size()))
            return;
        ToggleColumn(column, m_columns[static_cast<size_t>(column)]->IsDisplayed());
        if (m_grid)
        {
            const auto lock = MakeRedrawLock();
            ApplyColumnPositions();
            m_grid->ApplyColumnSizing();
        }
    }

    // ---- columns
    // Called once the list has made its columns.
    void InitColumns(std::vector<Column*> columns)
    {
        m_columns = std::move(columns);
        int position = 0;
        for (size_t i = 0; i < m_columns.size(); ++i)
        {
            Column* column = m_columns[i];
            column->SetOrder(static_cast<int>(i));
            column->SetHiddenFlag(column->IsAlwaysHidden());
            column->SetPosition(column->IsDisplayed() ? position++ : -1);
        }
    }
    int GetColumnPosition(int column) const override
    {
        if (!m_grid)
            return m_columns[static_cast<size_t>(column)]->GetPosition();
        for (int p = 0; p < m_grid->ColumnCount(); ++p)
            if (m_grid->ColumnAt(p) == column)
                return p;
        return -1;
    }
    void ApplyColumnPositions()
    {
        if (!m_grid)
            return;
        m_grid->SetColumnCount(GetVisibleColumnCount());
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i]->IsDisplayed() && m_columns[i]->GetPosition() >= 0)
                m_grid->SetColumnAt(m_columns[i]->GetPosition(), static_cast<int>(i));
    }
    void RecomputeColumnPositions()
    {
        if (!m_grid)
            return;
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i]->IsDisplayed())
                m_columns[i]->SetPosition(GetColumnPosition(static_cast<int>(i)));
    }
    void ToggleColumn(int column, bool displayed)
    {
        if (CanToggleColumn(column, displayed))
            SetColumnHidden(column, displayed);
    }
    // Hides a displayed column or shows a hidden one before the next displayed column in the order.
    void SetColumnHidden(int index, bool currentlyDisplayed)
    {
        Column* column = m_columns[static_cast<size_t>(index)];
        if (currentlyDisplayed != column->IsDisplayed())
            return;
        if (currentlyDisplayed)
        {
            const int old = column->GetPosition();
            column->SetHidden(true);
            ClosePositionGap(old);
            return;
        }
        if (column->IsAlwaysHidden() || !column->IsAvailable())
            return;
        const int position = PositionForShown(*column);
        column->SetHidden(false);
        OpenPositionAt(position);
        column->SetPosition(position);
    }
    void SetColumnAvailable(int index, bool available)
    {
        Column* column = m_columns[static_cast<size_t>(index)];
        if (column->IsAvailable() == available)
            return;
        if (available)
        {
            column->SetAvailableFlag(true);
            if (column->IsHidden())
                return;
            column->SetAvailableFlag(false);
            const int position = PositionForShown(*column);
            column->SetAvailableFlag(true);
            OpenPositionAt(position);
            column->SetPosition(position);
            return;
        }
        const bool wasShown = column->IsDisplayed();
        const int old = column->GetPosition();
        column->SetAvailableFlag(false);
        column->SetPosition(-1);
        if (wasShown)
            ClosePositionGap(old);
    }
    void SetColumnAvailableAndRefresh(int index, bool available, bool refreshSizing)
    {
        const auto lock = MakeRedrawLock();
        SetColumnAvailable(index, available);
        ApplyColumnPositions();
        if (refreshSizing && m_grid)
            m_grid->ApplyColumnSizing();
    }
    // The user dragged a column from one display position to another: the order follows.
    void MoveColumn(int from, int to) override
    {
        if (from == to)
            return;
        RecomputeColumnPositions();
        std::vector<int> byOrder(m_columns.size());
        std::iota(byOrder.begin(), byOrder.end(), 0);
        std::stable_sort(byOrder.begin(), byOrder.end(), [this](int a, int b) {
            return m_columns[static_cast<size_t>(a)]->GetOrder() <
                   m_columns[static_cast<size_t>(b)]->GetOrder();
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
    // IGridColumnManageable
    void ShowColumn(int column) override
    {
        ToggleColumn(column, false);
        ApplyColumnPositions();
    }
    void SetColumnAt(int position, int column) override
    {
        if (m_grid)
            m_grid->SetColumnAt(position, column);
        m_columns[static_cast<size_t>(column)]->SetPosition(position);
    }
    int GetColumnAt(int position) const override
    {
        if (m_grid)
            return m_grid->ColumnAt(position);
        return FindColumnAtPosition(position);
    }
    Layout GetColumnLayout() const override
    {
        Layout layout;
        for (const Column* column : m_columns)
            layout.push_back(
                {column->IsHidden(), column->IsAvailable(), column->GetPosition(), column->GetOrder()});
        return layout;
    }
    void SetColumnLayout(const Layout& layout) override
    {
        if (layout.size() != m_columns.size())
            return;
        for (size_t i = 0; i < layout.size(); ++i)
        {
            m_columns[i]->SetHiddenFlag(layout[i].hidden);
            m_columns[i]->SetAvailableFlag(layout[i].available);
            m_columns[i]->SetPosition(layout[i].position);
            m_columns[i]->SetOrder(layout[i].order);
        }
        const auto lock = MakeRedrawLock();
        ApplyColumnPositions();
    }

    // The grid state file's record of this grid. Reading a record that does not fit keeps the
    // defaults (a damaged or foreign layout never leaves a grid without its first column).
    void SerializeColumnState(CArchive& ar)
    {
        if (ar.IsStoring())
        {
            RecomputeColumnPositions();
            ar << ColumnStateVersion::Current << static_cast<int32_t>(m_columns.size());
            for (const Column* column : m_columns)
            {
                ar << static_cast<int32_t>(column->IsHidden() ? 1 : 0)
                   << static_cast<BYTE>(column->IsAvailable() ? 1 : 0)
                   << static_cast<int32_t>(column->GetOrder());
                if (column->IsAvailable() && !column->IsHidden())
                    ar << static_cast<int32_t>(column->GetPosition());
            }
            return;
        }
        int32_t first = 0;
        ar >> first;
        int32_t version = 0;
        int32_t count = first;
        if (first >= ColumnStateVersion::WithOrder)
        {
            version = first;
            ar >> count;
        }
        Layout read;
        for (int32_t i = 0; i < count; ++i)
        {
            ColumnPlace place;
            int32_t hidden = 0;
            ar >> hidden;
            place.hidden = hidden != 0;
            if (version >= ColumnStateVersion::Current)
            {
                BYTE available = 1;
                ar >> available;
                place.available = available != 0;
            }
            if (version >= ColumnStateVersion::WithOrder)
            {
                int32_t order = -1;
                ar >> order;
                place.order = order;
            }
            if (place.available && !place.hidden)
            {
                int32_t position = -1;
                ar >> position;
                place.position = position;
            }
            read.push_back(place);
        }
        ApplyStoredLayout(std::move(read));
    }

    // The grid state file's record of this grid as the grid shows it now: a displayed column the
    // control does not show has no position.
    GridState::ColumnStateRecord CaptureColumnState()
    {
        RecomputeColumnPositions();
        GridState::ColumnStateRecord record;
        for (const Column* column : m_columns)
        {
            GridState::ColumnState state;
            state.hidden = column->IsHidden();
            state.included = column->IsAvailable();
            state.orderKey = column->GetOrder();
            state.position = state.included && !state.hidden ? column->GetPosition() : -1;
            record.push_back(state);
        }
        // A hidden column leaves a gap in the positions of the others; the record has none.
        std::vector<size_t> shown;
        for (size_t i = 0; i < record.size(); ++i)
            if (record[i].position >= 0)
                shown.push_back(i);
        std::stable_sort(shown.begin(), shown.end(),
                         [&record](size_t a, size_t b) { return record[a].position < record[b].position; });
        for (size_t k = 0; k < shown.size(); ++k)
            record[shown[k]].position = static_cast<int>(k);
        return record;
    }
    // A record read from the grid state file. Columns this grid has beyond the stored ones (a newer
    // program's) follow the stored places in column order. False when the record does not fit and
    // the grid kept its layout.
    bool ApplyColumnState(const GridState::ColumnStateRecord& record)
    {
        if (record.size() > m_columns.size())
            return false;
        Layout read;
        int placed = 0;
        for (const GridState::ColumnState& state : record)
        {
            read.push_back({state.hidden, state.included, state.position, state.orderKey});
            if (state.position >= 0)
                ++placed;
        }
        for (size_t i = record.size(); i < m_columns.size(); ++i)
        {
            const Column* column = m_columns[i];
            ColumnPlace place{column->IsHidden(), column->IsAvailable(), -1, static_cast<int>(i)};
            if (place.available && !place.hidden)
                place.position = placed++;
            read.push_back(place);
        }
        return ApplyStoredLayout(std::move(read));
    }

    // A stored layout over this grid's columns; a layout that does not fit keeps the defaults.
    bool ApplyStoredLayout(Layout read)
    {
        const Layout layout = GetColumnLayout();
        if (read.size() != m_columns.size() || !ColumnPositionsValid(read))
            return false;
        for (size_t i = 0; i < read.size(); ++i)
        {
            // Availability belongs to the project (user fields), not to the saved layout.
            read[i].available = layout[i].available;
            if (read[i].order < 0)
                read[i].order = static_cast<int>(i);
            if (m_columns[i]->IsAlwaysHidden())
                read[i].hidden = true;
            if (!read[i].available || read[i].hidden)
                read[i].position = -1;
        }
        // A column stored as unavailable may be available here, and order keys come unchecked from
        // the file: the layout is made whole before the grid takes it.
        MakeColumnLayoutWhole(read);
        SetColumnLayout(read);
        return true;
    }

    // ---- IPrintable (its cell query is the grid's)
    int GetVisibleColumnCount() const override
    {
        return static_cast<int>(std::count_if(m_columns.begin(), m_columns.end(),
                                              [](const Column* c) { return c->IsDisplayed(); }));
    }
    int FindColumnAtPosition(int position) const override
    {
        if (position < 0)
            return -1;
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i]->IsDisplayed() && m_columns[i]->GetPosition() == position)
                return static_cast<int>(i);
        return -1;
    }
    bool IsTextColumn(int column) const override
    {
        return m_columns[static_cast<size_t>(column)]->IsTextColumn();
    }
    int GetNoteCellType() const override { return m_noteType; }
    void Resort() override
    {
        if (m_sortColumn < 0)
            return;
        m_sortDirection = m_sortDirection == 1 ? 2 : 1;
        int column = m_sortColumn;
        SortBy(&column, 1, m_sortDirection);
    }

protected:
    bool IsNewRow(long row) const { return m_newRowShown && row >= 0 && row == GetRowCount(); }
    // A row made while the grid itself is busy (a move or an edit start) tells the grid its new row
    // count only after the grid's own step.
    void AddRowFromKit(long row)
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
    // A new row count rebuilds the grid's rows and would close an open editor with the keys typed
    // into it so far: while one is open the count waits until it closes.
    void PostRefresh()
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
    void RefreshAfterEdit()
    {
        if (!m_refreshAfterEdit || !m_grid)
            return;
        m_refreshAfterEdit = false;
        PostRefresh();
    }
    void SetRowHeadings(bool on)
    {
        m_rowHeadings = on;
        if (on)
            NotifyControl(UG_DSNOTIFY_ROWHEADING, 0);
    }
    bool IsCurrentSource() const { return m_grid && m_grid->IsCurrentSource(this); }
    int MoveSource() const { return m_grid ? m_grid->LastMoveType() : GridMove::NoButton; }
    unsigned MoveKeys() const { return m_grid ? m_grid->LastMoveKeys() : 0; }

    // Sorts a row list stably by the comparers, as the lists over their own vectors need.
    static void StableSortRows(Rows& rows, const Comparers& comparers, bool ascending)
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

private:
    int FillRowHeading(long row, CUGCell* cell)
    {
        if (!m_rowHeadings || row < 0)
            return UG_NA;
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
    void MarkPlace(CParseField& field, int column) const
    {
        const int position =
            m_grid ? GetColumnPosition(column) : m_columns[static_cast<size_t>(column)]->GetPosition();
        if (position >= 0 && m_columns[static_cast<size_t>(column)]->IsDisplayed())
            field.m_column = position;
        else
        {
            field.m_column = -1;
            field.m_hidden = 1;
        }
    }
    bool TakeRecord(const GridRowRecord& record, PastedRows& pasted)
    {
        Row row = MakeRowForRecord(record.tag);
        if (!row)
            return false;
        if (!ReadRowFields(row, record))
        {
            DestroyRow(row);
            return false;
        }
        pasted.rows.push_back(row);
        return true;
    }
    bool ReadTextRows(const CString& text, PastedRows& pasted)
    {
        std::vector<std::vector<CString>> lines = GridRecordText::SplitText(text);
        for (size_t i = 0; i < lines.size(); ++i)
        {
            if (i == 0 && IsHeadingLine(lines[i]))
                continue;
            Row row = MakeRowForRecord(0);
            if (!row)
                return false;
            if (!ReadTextCells(lines[i], row))
            {
                DestroyRow(row);
                pasted.failedLine = static_cast<int>(i) + 1;
                return true;
            }
            pasted.rows.push_back(row);
        }
        return true;
    }
    // The program's own copied text begins with its heading line.
    bool IsHeadingLine(const std::vector<CString>& cells) const
    {
        int matched = 0;
        for (size_t p = 0; p < cells.size(); ++p)
        {
            const int column = FindColumnAtPosition(static_cast<int>(p));
            if (column < 0 || cells[p] != m_columns[static_cast<size_t>(column)]->GetHeaderText())
                return false;
            ++matched;
        }
        return matched > 0;
    }
    int PositionForShown(const Column& column) const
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
    void OpenPositionAt(int position)
    {
        for (Column* other : m_columns)
            if (other->IsDisplayed() && other->GetPosition() >= position)
                other->SetPosition(other->GetPosition() + 1);
    }
    void ClosePositionGap(int old)
    {
        for (Column* other : m_columns)
            if (other->IsDisplayed() && other->GetPosition() > old)
                other->SetPosition(other->GetPosition() - 1);
    }
    static bool ColumnPositionsValid(const Layout& layout)
    {
        // The first column must stay shown at position 0, and no two columns may share a place.
        if (layout.empty() || layout[0].hidden || layout[0].position != 0)
            return false;
        std::vector<int> positions;
        for (const ColumnPlace& place : layout)
            if (place.available && !place.hidden)
            {
                if (place.position < 0 || place.position >= static_cast<int>(layout.size()))
                    return false;
                positions.push_back(place.position);
            }
        std::sort(positions.begin(), positions.end());
        return std::adjacent_find(positions.begin(), positions.end()) == positions.end();
    }

    IGridControl* m_grid = nullptr;
    std::vector<Column*> m_columns;
    int m_sortColumn = -1;
    int m_sortDirection = -1;
    int m_sortArrowType = UGCT_NORMAL;
    bool m_headingMenu = true;
    bool m_rowHeadings = false;
    bool m_newRowShown = true;
    unsigned m_clipboardFormat = 0;
    int m_noteType = -1;
    long m_font = 0;
    bool m_editable = true;
    bool m_redrawOn = false;
    bool m_reapplyPositions = false;
    int m_kitDepth = 0;
    bool m_rowChanged = false;
    CString m_lastEditText;
    CString m_refusedField;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_refreshPending = false;
    bool m_refreshAfterEdit = false;
    long m_kitRow = -1; // the row the grid's own move or edit start made, until the grid shows it
    long m_editedRow = -1;
    Row m_editCopy = Row();
};
