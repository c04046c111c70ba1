#pragma once

// CUGRowMode ("Ultimate Grid in row mode"): the program's one grid control. Whole rows are selected,
// the in-place editor opens on a double click or on typing, a heading click sorts, columns are sized
// by one of four modes, and the events that matter to the data go to the current data source as
// numbered notifications (GridNotify). It is the IGridControl of the grid display managers.

#include "grids/IGridControl.h"
#include "platform/grid/ui/CUGCtrl.h"

#include <memory>

class CFont;

// How the columns of a grid are sized (the user's choice is 0, 1 or 2).
namespace ColumnSizing
{
inline constexpr int FitToWindow = 0;
inline constexpr int FitContents = 1;
inline constexpr int None = 2;
inline constexpr int FixedFitContents = 3; // fits the contents and keeps this mode
} // namespace ColumnSizing

class CUGRowMode : public CUGCtrl, public IGridControl
{
public:
    CUGRowMode();
    ~CUGRowMode() override;

    void OnSetup() override;
    void OnSheetSetup(int sheetNumber) override;

    // Adds a data source; a grid display manager gets this grid as its control.
    int AddDataSource(CUGDataSource* source);
    // 0 attached, 1 no such source, 2 the source has no columns.
    int AttachDataSource(int index);
    void DetachDataSource();
    bool IsDetached() const { return m_detached; }
    void NotifyKeepColumnPositions();

    void SuspendRedraw();
    void ResumeRedraw();
    int GetRedrawLockCount() const { return m_redrawLocks; }

    void SetColumnSizingMode(int mode, bool applyNow);
    void ChangeColumnSizingMode(int mode, bool applyNow);
    int GetColumnSizingMode() const { return m_sizingMode; }
    void BestFitColumns();
    void BestFitAndFitToWindow();
    void ExpandColumnsToWindow();
    // Fits each column to its contents on its own, the last column first.
    void RefitColumns();
    void SetExpandToWindow(bool expand) { m_expandToWindow = expand; }
    int BestFit(int startCol, int endCol, int calcRange, int flag) override;
    int FitToWindow(int startCol, int endCol) override;

    void SortByColumn(int column, bool ascending);
    void ClearSortState();
    void ClearHeadingCellTypes();
    void SetShowSortArrow(bool show) { m_showSortArrow = show; }
    void MarkSorted() { m_markedSorted = true; }
    bool IsMarkedSorted() const { return m_markedSorted; }
    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_sortAscending; }
    void SetSortOnHeadingClick(bool sort) { m_sortOnHeadingClick = sort; }

    long GetFirstSelectedRow() const;
    bool IsSingleRowSelected() const;
    long GetDataRowCount() const;
    int FindColumnPosition(int dataColumn) const;
    void SerializeColumnOrder(CArchive& ar);
    void UpdateCellProperty(int column, short alignment);
    // The font and its italic twin, which the new row's prompt is written in.
    void SetGridFont(CFont* font);
    // Adds a grid font of the same face, size, weight and slant; answers its index.
    int AddFontLike(const CFont& font);

    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_readOnly; }
    bool HasExtraNewRow() const { return m_extraNewRow; }
    // Whether the source shows a new row after its rows (a list that adds no rows does not).
    void SetExtraNewRow(bool shown) { m_extraNewRow = shown; }
    void SetFirstColumnFrozen(bool frozen);
    void SetClickNotify(bool notify) { m_clickNotify = notify; }
    void SetFocusRepaint(bool repaint);
    void SetFocusBuddy(CWnd* buddy) { m_focusBuddy = buddy; }
    int GetSortArrowTypeIndex() const { return m_sortArrowIndex; }
    int GetNoteTypeIndex() const { return m_noteIndex; }

    // Kit hooks.
    using CUGCtrl::OnKeyDown;
    using CUGCtrl::OnKeyUp;
    using CUGCtrl::OnSetFocus;
    void OnSetFocus(int section) override;
    // Columns fitted to the window follow it at once when it is resized.
    void OnGridResized() override;
    // The refit that waited for the editor.
    void OnEditorClosed() override;
    int OnCanMove(int oldCol, long oldRow, int newCol, long newRow) override;
    void OnColChange(int oldCol, int newCol) override;
    void OnRowChange(long oldRow, long newRow) override;
    void OnSelectionChanged(int startCol, long startRow, int endCol, long endRow, int blockNum) override;
    void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, int processed) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnSH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnCharDown(UINT* vcKey, BOOL processed) override;
    void OnKeyDown(UINT* vcKey, BOOL processed) override;
    void OnKeyUp(UINT* vcKey, BOOL processed) override;
    int OnCellTypeNotify(long ID, int col, long row, long msg, long param) override;
    int OnMenuStart(int col, long row, int section) override;
    void OnMenuCommand(int col, long row, int section, int item) override;
    BOOL OnCanColSwap(int fromCol, int toCol) override;
    void OnColSwapped(int fromCol, int toCol) override;
    int OnEditStart(int col, long row, CWnd** edit) override;
    COLORREF OnGetDefBackColor(int section) override;
    int OnSortEvaluate(CUGCell* cell1, CUGCell* cell2, int flags) override;

    // IGridControl
    bool IsCurrentSource(const CUGDataSource* source) const override;
    long CurrentRow() const override { return GetCurrentRow(); }
    int CurrentColumn() const override { return GetCurrentCol(); }
    void MoveCurrentCell(int col, long row, int moveType, unsigned moveFlags) override;
    int LastMoveType() const override { return m_moveType; }
    unsigned LastMoveKeys() const override { return m_moveFlags; }
    void ClearRowSelection() override { ClearSelections(); }
    void SelectWholeRow(long row) override;
    bool IsRowSelected(long row) const override { return IsSelected(0, row) != FALSE; }
    long FirstSelectedRow() const override { return GetFirstSelectedRow(); }
    std::vector<long> SelectedRows() const override;
    bool IsEditorOpen() const override { return IsEditing() != FALSE; }
    int EditorPosition() const override { return IsEditing() ? GetCurrentCol() : -1; }
    void FinishEditor() override;
    void CancelEditor() override { CancelEdit(); }
    int ColumnCount() const override { return GetNumberCols(); }
    void SetColumnCount(int count) override { SetNumberCols(count, FALSE); }
    int ColumnAt(int position) const override { return GetColTranslation(position); }
    void SetColumnAt(int position, int column) override { SetColTranslation(position, column); }
    int GetGridItalicFont() const override { return m_italicFontIndex; }
    void RedrawGrid() override { RedrawAll(); }
    void RedrawGridRow(long row) override { RedrawRow(row); }
    void SuspendGridRedraw() override { SuspendRedraw(); }
    void ResumeGridRedraw() override { ResumeRedraw(); }
    void ApplyColumnSizing() override;
    void FocusGrid() override;
    void ClearMenu() override { EmptyMenu(); }
    void AddMenuEntry(int id, const CString& text, bool enabled, bool checked) override;
    IGridClipboard& Clipboard() override;
    void PostTask(std::function<void()> task) override;

    static constexpr double kExpandFactor = 1.3;

private:
    void OnRowCountChanged(long rows);
    // Fits the columns to their values (and the window) now, or once the open editor closes.
    void RefitOnceNotEditing(bool toWindow);
    // Puts a move the view made by itself through the move check; false when it was refused and
    // the current cell went back.
    bool CheckKeyMove(long oldRow, long newRow);
    // A key typed or a double click in the source's new row is a move into it: the row becomes a
    // real one first (the new row itself is never edited). False when the source refused.
    bool EnterNewRow(int col, long row);
    CUGDataSource* CurrentSource() const;

    CUGSortArrowType m_sortArrowType;
    CUGNoteType m_noteType;
    int m_fontIndex = -1;
    int m_italicFontIndex = -1;
    int m_sortArrowIndex = -1;
    int m_noteIndex = -1;
    bool m_readOnly = false;
    bool m_sortOnHeadingClick = true;
    bool m_focusRepaint = false;
    bool m_extraNewRow = true;
    bool m_firstColumnFrozen = true;
    int m_sortColumn = -1;
    bool m_sortAscending = false;
    bool m_markedSorted = false;
    bool m_showSortArrow = false;
    bool m_detached = false;
    bool m_userMove = false; // a move the program asked for, not the kit by itself
    static constexpr long kNoRow = -2;
    long m_checkedRow = kNoRow; // the row the coming row change goes to has been through the move check
    bool m_expandToWindow = false;
    CWnd* m_focusBuddy = nullptr;
    int m_redrawLocks = 0;
    bool m_clickNotify = false;
    int m_sizingMode = ColumnSizing::FitToWindow;
    bool m_refitPending = false;
    // A refit waiting for the open editor to close, and whether it fits the window too.
    bool m_refitAfterEdit = false;
    bool m_refitToWindowAfterEdit = false;
    std::shared_ptr<const bool> m_alive =
        std::make_shared<const bool>(true); // for tasks that outlive the grid
    std::unique_ptr<IGridClipboard> m_clipboard;
};

// Suspends a grid's painting for its lifetime; nested locks repaint once, at the outermost end.
class GridRedrawLock
{
public:
    explicit GridRedrawLock(CUGRowMode* grid) : m_grid(grid)
    {
        if (m_grid)
            m_grid->SuspendRedraw();
    }
    ~GridRedrawLock()
    {
        if (m_grid)
            m_grid->ResumeRedraw();
    }
    GridRedrawLock(const GridRedrawLock&) = delete;
    GridRedrawLock& operator=(const GridRedrawLock&) = delete;

private:
    CUGRowMode* m_grid;
};
