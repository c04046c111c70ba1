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

    int GetCell(int column, long row, CUGCell* cell) override;

    // Drop lists and check boxes change a value directly.
    int SetCell(int column, long row, CUGCell* cell) override;

    int SortBy(int* cols, int num, int flags) override;

    int SetOption(int option, long param1, long param2) override;

    void OnRowChange(long /*oldRow*/, long /*newRow*/) override;

    BOOL OnCanMove(int oldCol, long oldRow, int /*newCol*/, long newRow) override;

    BOOL OnEditStart(int column, long row, CWnd** /*edit*/) override;

    int OnEditFinish(int column, long row, CWnd* edit, LPCTSTR string, BOOL cancelled) override;
    int FinishEdit(int column, long /*row*/, CWnd* edit, LPCTSTR string, BOOL cancelled);

    int OnMenuStart(int col, long row, int section) override
    {
        return OnContextMenuStart(col, row, section) ? TRUE : FALSE;
    }
    void OnMenuCommand(int col, long row, int section, int item) override
    {
        OnContextMenuCommand(col, row, section, item);
    }

    // ---- the edit cycle
    virtual void BeginRowEdit(long row);
    virtual void MakeEditCopy(long row);
    // The copy now belongs to the command it went to.
    virtual void ReleaseEditCopy();
    virtual void DiscardEditCopy();
    // Takes the copy out of the manager, closing the row edit, for the subclass's command.
    Row TakeEditCopy();

    void AbandonRowEdit();

    void EndEditAndCommit();

    // A cell's value set as if typed; committed with the row edit.
    int SetCellText(long row, int column, const CString& text);

    void RefreshRowCount();

    // What a command told this list: rows to select and what became of the order.
    void ApplyGridHint(const UpdateHint& hint);

    // ---- rows
    void SelectRows(const Rows& rows, bool makeCurrent);
    Row GetSelectedRow() const;
    Rows GetSelectedRows() const;
    void MoveSelectedRow(int direction);
    void MoveRowUp() { MoveSelectedRow(1); }
    void MoveRowDown() { MoveSelectedRow(2); }
    // Where pasted and imported rows go: before the first selected row, else at the end.
    long GetInsertRow() const;

    // ---- clipboard records
    virtual void AddRowToRecord(const Row& row, GridRowRecord& record, bool /*withExtra*/) const;
    virtual void AddHeadingsToRecord(GridRowRecord& record, bool /*withExtra*/) const;
    std::vector<GridRowRecord> CollectRecords(bool allRows, bool withHeadings, bool withExtra) const;
    // Copies the selected (or all) rows: text for other programs, and the private form.
    bool CopyRows(bool allRows);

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
    PastedRows ReadClipboardRows();
    // One line of spreadsheet text, its cells in display order, into a new row. The cells are
    // taken in the columns' own order, whatever order the grid shows them in, so that a field that
    // depends on another (a material name on its material type) comes after it.
    bool ReadTextCells(const std::vector<CString>& cells, const Row& row);
    virtual bool ReadRowFields(const Row& row, const GridRowRecord& record);

    // ---- heading menu
    bool OnHeadingMenuStart();
    void OnHeadingMenuCommand(int item);

    // ---- columns
    // Called once the list has made its columns.
    void InitColumns(std::vector<Column*> columns);
    int GetColumnPosition(int column) const override;
    void ApplyColumnPositions();
    void RecomputeColumnPositions();
    void ToggleColumn(int column, bool displayed);
    // Hides a displayed column or shows a hidden one before the next displayed column in the order.
    void SetColumnHidden(int index, bool currentlyDisplayed);
    void SetColumnAvailable(int index, bool available);
    void SetColumnAvailableAndRefresh(int index, bool available, bool refreshSizing);
    // The user dragged a column from one display position to another: the order follows.
    void MoveColumn(int from, int to) override;
    // IGridColumnManageable
    void ShowColumn(int column) override;
    void SetColumnAt(int position, int column) override;
    int GetColumnAt(int position) const override;
    Layout GetColumnLayout() const override;
    void SetColumnLayout(const Layout& layout) override;

    // The grid state file's record of this grid. Reading a record that does not fit keeps the
    // defaults (a damaged or foreign layout never leaves a grid without its first column).
    void SerializeColumnState(CArchive& ar);

    // The grid state file's record of this grid as the grid shows it now: a displayed column the
    // control does not show has no position.
    GridState::ColumnStateRecord CaptureColumnState();
    // A record read from the grid state file. Columns this grid has beyond the stored ones (a newer
    // program's) follow the stored places in column order. False when the record does not fit and
    // the grid kept its layout.
    bool ApplyColumnState(const GridState::ColumnStateRecord& record);

    // A stored layout over this grid's columns; a layout that does not fit keeps the defaults.
    bool ApplyStoredLayout(Layout read);

    // ---- IPrintable (its cell query is the grid's)
    int GetVisibleColumnCount() const override;
    int FindColumnAtPosition(int position) const override;
    bool IsTextColumn(int column) const override
    {
        return m_columns[static_cast<size_t>(column)]->IsTextColumn();
    }
    int GetNoteCellType() const override { return m_noteType; }
    void Resort() override;

protected:
    bool IsNewRow(long row) const { return m_newRowShown && row >= 0 && row == GetRowCount(); }
    // A row made while the grid itself is busy (a move or an edit start) tells the grid its new row
    // count only after the grid's own step.
    void AddRowFromKit(long row);
    // A new row count rebuilds the grid's rows and would close an open editor with the keys typed
    // into it so far: while one is open the count waits until it closes.
    void PostRefresh();
    void RefreshAfterEdit();
    void SetRowHeadings(bool on);
    bool IsCurrentSource() const { return m_grid && m_grid->IsCurrentSource(this); }
    int MoveSource() const { return m_grid ? m_grid->LastMoveType() : GridMove::NoButton; }
    unsigned MoveKeys() const { return m_grid ? m_grid->LastMoveKeys() : 0; }

    // Sorts a row list stably by the comparers, as the lists over their own vectors need.
    static void StableSortRows(Rows& rows, const Comparers& comparers, bool ascending);

private:
    int FillRowHeading(long row, CUGCell* cell);
    void MarkPlace(CParseField& field, int column) const;
    bool TakeRecord(const GridRowRecord& record, PastedRows& pasted);
    bool ReadTextRows(const CString& text, PastedRows& pasted);
    // The program's own copied text begins with its heading line.
    bool IsHeadingLine(const std::vector<CString>& cells) const;
    int PositionForShown(const Column& column) const;
    void OpenPositionAt(int position);
    void ClosePositionGap(int old);
    static bool ColumnPositionsValid(const Layout& layout);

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

// The implementation, by topic.
#include "grids/CGridDisplayManagerCells.h"
#include "grids/CGridDisplayManagerClipboard.h"
#include "grids/CGridDisplayManagerColumnState.h"
#include "grids/CGridDisplayManagerColumns.h"
#include "grids/CGridDisplayManagerRowEdit.h"
#include "grids/CGridDisplayManagerRows.h"
