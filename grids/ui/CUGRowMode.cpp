/*
 * Connects a row-oriented grid control to its data sources and to the Qt table view that shows it.
 * A source is registered with AddDataSource and shown with AttachDataSource; after that, clicks,
 * keys, menus and column moves go to the current source, and the source's notices of new row
 * counts come back to OnRowCountChanged. Moves to another row are checked first, because stepping
 * into the trailing new row can make a row; m_moveType, m_moveFlags and m_checkedRow carry the
 * state of such a move. Refits of the columns wait in flags and posted tasks while an editor is
 * open.
 */
#include "grids/ui/CUGRowMode.h"

#include "grids/CGridDisplayManager.h"
#include "grids/ui/QtGridClipboard.h"
#include "platform/core/CArchive.h"
#include "platform/grid/CUGMem.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/QtWnd.h"
#include "ui_resources/UIResources.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kMultiSelectRows = UG_MULTISELECT_ROW;
constexpr int kDialogMultiSelect = 10;
constexpr int kCurrentCellMode = UG_CURCELL_FOCUSRECT;
constexpr short kHeadingAlignment = UG_ALIGNLEFT | UG_ALIGNVCENTER;
constexpr int kBestFitFlags = 3;
constexpr long kTab = 9;
constexpr long kEnter = 13;
constexpr int kDataSourceNone = 0;
// Column widths come from the first rows: measuring every row of a long list on each change costs
// seconds and moves widths the user does not see.
constexpr long kBestFitRowLimit = 500;

int BestFitRange(long rows)
{
    // 12 rows give 12 and 20000 give 500, so the cast to int cannot overflow.
    return static_cast<int>(std::min(rows, kBestFitRowLimit));
}

QTableView* ViewOf(const CUGRowMode* grid)
{
    // Null when the grid has no widget or the widget is not a table view, so callers test the
    // result.
    return qobject_cast<QTableView*>(pkui::GetWidget(grid));
}
} // namespace

CUGRowMode::CUGRowMode() : m_clipboard(std::make_unique<QtGridClipboard>()) {}

CUGRowMode::~CUGRowMode()
{
    // A manager may outlive its grid; it must not talk to a grid that is gone.
    for (int index = 0; CUGDataSource* source = GetDataSource(index); ++index)
        if (auto* client = dynamic_cast<IGridControlClient*>(source))
            client->SetGridControl(nullptr);
}

void CUGRowMode::OnSetup()
{
    // Row headings start hidden; a source that wants them sends UG_DSNOTIFY_ROWHEADING, and the
    // handler set in AddDataSource gives them their width.
    SetSH_Width(0);
    // Every grid starts in the program's grid font, from the user's font preferences.
    const std::shared_ptr<UIResources> resources = UIResources::Instance();
    // AttachDataSource hands the font and cell type indexes set here to the source, so this setup
    // has to run before a source is attached.
    m_fontIndex = AddFontLike(resources->GetGridFont());
    m_italicFontIndex = AddFontLike(resources->GetGridItalicFont());
    SetDefFont(m_fontIndex);
    m_sortArrowIndex = AddCellType(&m_sortArrowType);
    m_noteIndex = AddCellType(&m_noteType);
    CUGCell cell;
    GetGridDefault(&cell);
    cell.SetAlignment(kHeadingAlignment);
    SetGridDefault(&cell);
    GetHeadingDefault(&cell);
    cell.SetAlignment(kHeadingAlignment);
    SetHeadingDefault(&cell);
    EnableColSwapping(TRUE);
    EnableMenu(TRUE);
}

void CUGRowMode::OnSheetSetup(int /*sheetNumber*/)
{
    SetHighlightRow(FALSE);
    SetCurrentCellMode(kCurrentCellMode);
    SetMultiSelectMode(kMultiSelectRows);
}

int CUGRowMode::AddDataSource(CUGDataSource* source)
{
    // A failed or null registration returns its index unwired: no grid control and no notify
    // handler is set.
    const int index = CUGCtrl::AddDataSource(source);
    if (index < 0 || !source)
        return index;
    if (auto* client = dynamic_cast<IGridControlClient*>(source))
        client->SetGridControl(this);
    source->m_notify = [this](int message, long param) {
        if (message == UG_DSNOTIFY_ROWCOUNT)
            OnRowCountChanged(param);
        else if (message == UG_DSNOTIFY_ROWHEADING)
            SetSH_Width(UG_ROWHEADING_WIDTH);
    };
    return index;
}

CUGDataSource* CUGRowMode::CurrentSource() const
{
    // A detach puts the default index back to 0, which is an index like any other, so m_detached
    // decides that there is no current source. Callers must expect null.
    return m_detached ? nullptr : GetDataSource(GetDefDataSource());
}

bool CUGRowMode::IsCurrentSource(const CUGDataSource* source) const
{
    return source && CurrentSource() == source;
}

// Returns 0 when the source is shown, 1 when the index has no source and 2 when the source has no
// columns. In the last two cases the former default source stays in place.
int CUGRowMode::AttachDataSource(int index)
{
    CUGDataSource* source = GetDataSource(index);
    if (!source)
        return 1;
    source->SetOption(GridNotify::Redraw, 0, 0);
    source->SetOption(GridNotify::Font, m_fontIndex, 0);
    source->SetOption(GridNotify::SortArrowType, m_sortArrowIndex, 0);
    source->SetOption(GridNotify::NoteType, m_noteIndex, 0);
    const int cols = source->GetNumCols();
    if (cols <= 0)
    {
        // The source's redraw was switched off above and must be on again on this way out too.
        source->SetOption(GridNotify::Redraw, 1, 0);
        return 2;
    }
    SetDefDataSource(index);
    // Cleared before the counts are set, so that a callback during those calls already finds the
    // new source as the current one.
    m_detached = false;
    SetNumberCols(cols, FALSE);
    const long rows = source->GetNumRows();
    // A negative count means no answer here: the grid then keeps the number of rows it has.
    if (rows >= 0)
        SetNumberRows(rows, FALSE);
    ClearSelections();
    // The view's current index goes too, so that no cell of the former source stays current.
    if (QTableView* view = ViewOf(this))
        view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    source->SetOption(GridNotify::Redraw, 1, 0);
    AdjustComponentSizes();
    RedrawAll();
    return 0;
}

void CUGRowMode::DetachDataSource()
{
    SetPaintMode(FALSE);
    ClearSelections();
    // The source stays registered, so AttachDataSource with the same index can show it again.
    SetDefDataSource(kDataSourceNone);
    SetNumberRows(0, FALSE);
    SetNumberCols(0, FALSE);
    SetPaintMode(TRUE);
    RedrawAll();
    m_detached = true;
}

void CUGRowMode::NotifyKeepColumnPositions()
{
    if (CUGDataSource* source = CurrentSource())
        source->SetOption(GridNotify::KeepColumnPositions, 0, 0);
}

void CUGRowMode::OnRowCountChanged(long rows)
{
    CUGDataSource* source = CurrentSource();
    if (rows == GetNumberRows())
    {
        // Same rows, new contents (an edit, an undo): the columns fit the new values ("17 11/16"
        // is wider than the "1" a new part starts with), once no editor is open.
        RedrawAll();
        RefitOnceNotEditing(false);
        return;
    }
    // Painting is switched back on below only if it was on here, so a change that arrives between
    // SuspendRedraw and ResumeRedraw does not paint early.
    const BOOL painting = GetPaintMode();
    SetPaintMode(FALSE);
    if (source)
        source->SetOption(GridNotify::Redraw, 0, 0);
    SetNumberRows(rows, TRUE);
    if (source)
        source->SetOption(GridNotify::Redraw, 1, 0);
    if (GetNumberCols() > 0)
        BestFit(0, GetNumberCols() - 1, BestFitRange(rows), kBestFitFlags);
    // One row with a new row on offer means an empty list: that row is the new row itself, so
    // nothing may stay selected or current.
    if (GetNumberRows() == 1 && m_extraNewRow)
    {
        ClearSelections();
        if (QTableView* view = ViewOf(this))
            view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    }
    if (painting)
        SetPaintMode(TRUE);
}

void CUGRowMode::SuspendRedraw()
{
    // Suspends nest: after two of them the first resume only lowers the count to 1, and the second
    // turns painting on.
    if (m_redrawLocks++ == 0)
        SetPaintMode(FALSE);
}

void CUGRowMode::ResumeRedraw()
{
    // A resume without a suspend is ignored, which keeps the count from going below zero.
    if (m_redrawLocks == 0)
        return;
    if (--m_redrawLocks == 0)
    {
        SetPaintMode(TRUE);
        RedrawAll();
    }
}

void CUGRowMode::SetColumnSizingMode(int mode, bool applyNow)
{
    m_sizingMode = mode;
    if (applyNow)
        ApplyColumnSizing();
}

void CUGRowMode::ChangeColumnSizingMode(int mode, bool applyNow)
{
    // FixedFitContents is kept against this call; only SetColumnSizingMode replaces it. With
    // applyNow set, the mode that was kept is still applied.
    if (m_sizingMode != ColumnSizing::FixedFitContents)
        m_sizingMode = mode;
    if (applyNow)
        ApplyColumnSizing();
}

void CUGRowMode::ApplyColumnSizing()
{
    // The second test relies on the order of the ColumnSizing values: those from FitContents up to
    // and including FixedFitContents fit the columns to their contents.
    if (m_sizingMode == ColumnSizing::FitToWindow)
        BestFitAndFitToWindow();
    else if (m_sizingMode >= ColumnSizing::FitContents && m_sizingMode <= ColumnSizing::FixedFitContents)
        BestFitColumns();
}

void CUGRowMode::BestFitColumns()
{
    if (GetNumberCols() <= 0)
        return;
    GridRedrawLock lock(this);
    BestFit(0, GetNumberCols() - 1, BestFitRange(GetNumberRows()), kBestFitFlags);
}

void CUGRowMode::OnGridResized()
{
    // One waiting task answers a whole burst: ten resizes before it runs lead to one refit.
    if (m_sizingMode != ColumnSizing::FitToWindow || m_refitPending)
        return;
    // Once the resizes settle: a window's layout resizes the grid in steps, and a refit may show or
    // hide a scroll bar, which resizes it again.
    m_refitPending = true;
    // The grid may go before its widget, whose deletion is deferred: the task asks first.
    PostTask([this, alive = std::weak_ptr<const bool>(m_alive)] {
        if (alive.expired())
            return;
        // Cleared before the refit, so that a resize from here on can post a new task. The sizing
        // mode is tested again because it may have changed while the task waited.
        m_refitPending = false;
        if (m_sizingMode == ColumnSizing::FitToWindow)
            RefitOnceNotEditing(true);
    });
}

void CUGRowMode::RefitOnceNotEditing(bool toWindow)
{
    m_refitAfterEdit = true;
    // A request to fit the window is not lost to a later one for contents only: true followed by
    // false stays true until the refit is done.
    m_refitToWindowAfterEdit = m_refitToWindowAfterEdit || toWindow;
    // The columns keep their widths under an open editor, so the cell being typed into does not
    // move or shrink. The refit waits for the editor to close; an edit that ends with none open
    // (an undo, a paste) is refitted once the update that brought it is over.
    if (!IsEditing())
        PostTask([this, alive = std::weak_ptr<const bool>(m_alive)] {
            // An editor opened since the task was posted leaves the request standing until that
            // editor closes.
            if (!alive.expired() && !IsEditing())
                OnEditorClosed();
        });
}

void CUGRowMode::OnEditorClosed()
{
    if (!m_refitAfterEdit || m_detached)
        return;
    const bool toWindow = m_refitToWindowAfterEdit;
    // Both flags are cleared before fitting, so when several tasks were posted the first does the
    // work and the others return at the test above.
    m_refitAfterEdit = false;
    m_refitToWindowAfterEdit = false;
    if (GetNumberCols() <= 0)
        return;
    // The window is fitted only if the mode still asks for it; otherwise the request falls back to
    // fitting the contents.
    if (toWindow && m_sizingMode == ColumnSizing::FitToWindow)
        BestFitAndFitToWindow();
    else
        BestFit(0, GetNumberCols() - 1, BestFitRange(GetNumberRows()), kBestFitFlags);
}

void CUGRowMode::BestFitAndFitToWindow()
{
    if (GetNumberCols() <= 0)
        return;
    GridRedrawLock lock(this);
    BestFit(0, GetNumberCols() - 1, BestFitRange(GetNumberRows()), kBestFitFlags);
    FitToWindow(0, GetNumberCols() - 1);
}

int CUGRowMode::BestFit(int startCol, int endCol, int calcRange, int flag)
{
    // With sizing off the columns keep their widths, yet a caller still gets the repaint that a
    // fit would have brought.
    if (m_sizingMode == ColumnSizing::None)
    {
        RedrawAll();
        return UG_SUCCESS;
    }
    const BOOL painting = GetPaintMode();
    SetPaintMode(FALSE);
    const int result = CUGCtrl::BestFit(startCol, endCol, calcRange, flag);
    if (m_expandToWindow)
        ExpandColumnsToWindow();
    if (painting)
        SetPaintMode(TRUE);
    return result;
}

int CUGRowMode::FitToWindow(int startCol, int endCol)
{
    if (m_sizingMode == ColumnSizing::None)
        return UG_SUCCESS;
    return CUGCtrl::FitToWindow(startCol, endCol);
}

// Widens columns that do not fill the view, sharing the gain evenly. For widths 50, 70 and 80 and
// a target of 250, the extra is 50 / 3 = 16: the first two become 66 and 86, and the last takes
// the remaining 98, so the rounding loss ends up in it.
void CUGRowMode::ExpandColumnsToWindow()
{
    const int n = GetNumberCols();
    QTableView* view = ViewOf(this);
    if (n <= 0 || !view)
        return;
    int total = 0;
    for (int c = 0; c < n; ++c)
        total += GetColWidth(c);
    const int window = view->viewport()->width();
    // Columns that already fill the view are never narrowed here.
    if (total >= window)
        return;
    // The growth has two limits, the view's width and kExpandFactor times the present total, and
    // the smaller one wins.
    int target = std::min(window, static_cast<int>(std::floor(total * kExpandFactor)));
    const int extra = (target - total) / n;
    for (int c = 0; c < n - 1; ++c)
    {
        SetColWidth(c, GetColWidth(c) + extra);
        // The width is read back instead of being computed, so target holds what is really left if
        // the grid did not take the width as asked.
        target -= GetColWidth(c);
    }
    SetColWidth(n - 1, target);
    RedrawAll();
}

void CUGRowMode::RefitColumns()
{
    // Calls the base class fit directly, so it works even when the sizing mode is None, and it
    // does not widen the columns to the window afterwards.
    GridRedrawLock lock(this);
    for (int c = GetNumberCols() - 1; c >= 0; --c)
        CUGCtrl::BestFit(c, c, BestFitRange(GetNumberRows()), kBestFitFlags);
}

void CUGRowMode::SortByColumn(int column, bool ascending)
{
    // The old state has to go first, since clearing it also resets m_sortColumn. Column -1
    // therefore just ends the sorting, while a grid without rows remembers the column and
    // direction but sorts nothing and shows no arrow.
    ClearSortState();
    m_sortColumn = column;
    m_sortAscending = ascending;
    if (GetNumberRows() <= 0 || column == -1)
        return;
    SortBy(column, ascending ? UG_SORT_ASCENDING : UG_SORT_DESCENDING);
    if (m_showSortArrow)
    {
        CUGCell heading;
        heading.SetCellType(m_sortArrowIndex);
        heading.SetCellTypeEx(ascending ? UGCT_ARROWUP : UGCT_ARROWDOWN);
        SetColDefault(column, &heading);
    }
    RedrawAll();
}

void CUGRowMode::ClearSortState()
{
    m_sortColumn = -1;
    m_markedSorted = false;
    if (m_showSortArrow)
        ClearHeadingCellTypes();
}

void CUGRowMode::ClearHeadingCellTypes()
{
    for (int c = 0; c < GetNumberCols(); ++c)
    {
        CUGCell cell;
        // The cell is read, changed and written back, so that the column's other defaults survive.
        GetColDefault(c, &cell);
        cell.SetCellType(UGCT_NORMAL);
        SetColDefault(c, &cell);
    }
}

long CUGRowMode::GetFirstSelectedRow() const
{
    const std::vector<long> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::vector<long> CUGRowMode::SelectedRows() const
{
    std::vector<long> rows;
    // A row counts as selected when its first cell is. Rows are gathered in ascending order, which
    // GetFirstSelectedRow relies on.
    for (long r = 0; r < GetNumberRows(); ++r)
        if (IsSelected(0, r))
            rows.push_back(r);
    return rows;
}

bool CUGRowMode::IsSingleRowSelected() const
{
    return SelectedRows().size() == 1;
}

long CUGRowMode::GetDataRowCount() const
{
    // The trailing new row is not data: 5 grid rows with a new row on offer are 4 data rows. A
    // detached grid has 0 rows, and the lower limit keeps the answer from being -1.
    return m_extraNewRow ? std::max(0L, GetNumberRows() - 1) : GetNumberRows();
}

// The reverse of GetColTranslation: when the positions show data columns 2, 0, 1, data column 0 is
// found at position 1. A column that is not shown gives -1.
int CUGRowMode::FindColumnPosition(int dataColumn) const
{
    for (int position = 0; position < GetNumberCols(); ++position)
        if (GetColTranslation(position) == dataColumn)
            return position;
    return -1;
}

void CUGRowMode::SerializeColumnOrder(CArchive& ar)
{
    // No count is stored, so the grid must have as many columns when reading as it had when
    // writing; otherwise whatever follows in the archive is read from the wrong place.
    for (int position = 0; position < GetNumberCols(); ++position)
    {
        if (ar.IsStoring())
            ar << static_cast<int32_t>(GetColTranslation(position));
        else
        {
            int32_t column = 0;
            ar >> column;
            SetColTranslation(position, column);
        }
    }
}

void CUGRowMode::UpdateCellProperty(int column, short alignment)
{
    CUGCell cell;
    GetColDefault(column, &cell);
    cell.SetAlignment(alignment);
    SetColDefault(column, &cell);
}

void CUGRowMode::SetGridFont(CFont* font)
{
    // A null font, or one whose description cannot be read, leaves the present fonts in use.
    if (!font)
        return;
    LOGFONT lf{};
    if (!font->GetLogFont(&lf))
        return;
    m_fontIndex = AddFontLike(*font);
    // The italic twin is of normal weight whatever the grid font's.
    m_italicFontIndex = AddFont(lf.lfFaceName, std::abs(lf.lfHeight), FW_NORMAL, TRUE);
    SetDefFont(m_fontIndex);
    AdjustComponentSizes();
    RedrawAll();
}

int CUGRowMode::AddFontLike(const CFont& font)
{
    LOGFONT lf{};
    font.GetLogFont(&lf);
    // A LOGFONT height is negative when it gives the character height, so -13 is passed on as 13.
    return AddFont(lf.lfFaceName, std::abs(lf.lfHeight), lf.lfWeight, lf.lfItalic != 0 ? TRUE : FALSE);
}

void CUGRowMode::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // This sets the new-row flag both ways: making a grid writable also turns its new row on.
    m_extraNewRow = !readOnly;
}

void CUGRowMode::SetFirstColumnFrozen(bool frozen)
{
    m_firstColumnFrozen = frozen;
    LockColumns(frozen ? 1 : 0);
}

void CUGRowMode::SetFocusRepaint(bool repaint)
{
    m_focusRepaint = repaint;
    // Replaces the selection mode that OnSheetSetup chose, whichever value repaint has.
    SetMultiSelectMode(kDialogMultiSelect);
}

void CUGRowMode::OnSetFocus(int /*section*/)
{
    if (m_focusBuddy)
        m_focusBuddy->SetFocus();
}

int CUGRowMode::OnCanMove(int /*oldCol*/, long oldRow, int /*newCol*/, long newRow)
{
    if (m_readOnly)
        return FALSE;
    if (oldRow == newRow)
        return TRUE;
    // Leaves a mark for OnRowChange, which then does not check the same move a second time.
    m_checkedRow = newRow;
    // An empty list does not step into its new row by itself.
    if (newRow == 0 && GetNumberRows() == 1 && m_extraNewRow && m_moveType == GridMove::NoButton &&
        !m_userMove)
        return FALSE;
    return TRUE;
}

void CUGRowMode::OnColChange(int /*oldCol*/, int /*newCol*/)
{
    RedrawRow(GetCurrentRow());
}

void CUGRowMode::OnRowChange(long oldRow, long newRow)
{
    // The mark is read and cleared at once, so it serves a single move.
    const bool checked = m_checkedRow == newRow;
    m_checkedRow = kNoRow;
    // The view moves the current cell by itself on an arrow key or when it takes the focus; such a
    // move gets the same check as a click, so that it makes a new row or is refused. A drag
    // selection reaches the new row unchecked and makes nothing.
    if (!checked && newRow >= 0 && QApplication::mouseButtons() == Qt::NoButton &&
        !CheckKeyMove(oldRow, newRow))
        return;
    RedrawRow(oldRow);
    RedrawRow(newRow);
}

// Asks the grid and then the source about a move the view has already made, with no mouse button
// and the modifier keys now held. If either refuses, the current index goes back to the old row,
// or to none when that row does not exist, and false tells OnRowChange to stop there.
bool CUGRowMode::CheckKeyMove(long oldRow, long newRow)
{
    const int savedType = m_moveType;
    const UINT savedFlags = m_moveFlags;
    m_moveType = GridMove::NoButton;
    m_moveFlags = 0;
    const Qt::KeyboardModifiers keys = QApplication::keyboardModifiers();
    if (keys & Qt::ShiftModifier)
        m_moveFlags |= GridMove::ShiftKey;
    if (keys & Qt::ControlModifier)
        m_moveFlags |= GridMove::CtrlKey;
    const int col = std::max(0, GetCurrentCol());
    CUGDataSource* source = CurrentSource();
    const bool allowed =
        OnCanMove(col, oldRow, col, newRow) && (!source || source->OnCanMove(col, oldRow, col, newRow));
    // OnCanMove has just set the mark, but this move is already made. Left standing, the mark
    // would let a later move to the same row pass unchecked.
    m_checkedRow = kNoRow;
    m_moveType = savedType;
    m_moveFlags = savedFlags;
    if (allowed)
        return true;
    if (QTableView* view = ViewOf(this))
    {
        const QModelIndex back = oldRow >= 0 && oldRow < GetNumberRows()
                                     ? view->model()->index(static_cast<int>(oldRow), col)
                                     : QModelIndex();
        m_checkedRow = oldRow; // going back needs no check
        view->selectionModel()->setCurrentIndex(back, back.isValid() ? QItemSelectionModel::ClearAndSelect |
                                                                           QItemSelectionModel::Rows
                                                                     : QItemSelectionModel::Clear);
        // Cleared here in case going back raised no row change that used the mark up.
        m_checkedRow = kNoRow;
    }
    return false;
}

// True at once for an ordinary row; for the new row the source is offered a move from kNoRow, and
// its answer is returned. If the source counts 5 rows, row 4 is the new one; once it has made that
// row and counts 6, row 4 passes as ordinary.
bool CUGRowMode::EnterNewRow(int col, long row)
{
    CUGDataSource* source = CurrentSource();
    // The source's own count: a row it has just made is no longer its new row, though the grid may
    // not have heard of the new count yet.
    if (!m_extraNewRow || !source || row != source->GetNumRows() - 1)
        return true;
    const int savedType = m_moveType;
    const UINT savedFlags = m_moveFlags;
    // The move is presented as one without button or modifier keys, whatever click is being
    // handled; the real state is put back after the call.
    m_moveType = GridMove::NoButton;
    m_moveFlags = 0;
    const bool allowed = source->OnCanMove(col, kNoRow, col, row) != FALSE;
    m_moveType = savedType;
    m_moveFlags = savedFlags;
    return allowed;
}

void CUGRowMode::OnSelectionChanged(int /*startCol*/, long startRow, int /*endCol*/, long endRow,
                                    int /*blockNum*/)
{
    if (CUGDataSource* source = CurrentSource())
        source->SetOption(GridNotify::SelectionChanged, startRow, endRow);
}

void CUGRowMode::OnLClicked(int col, long row, int updn, RECT* /*rect*/, POINT* /*point*/, int /*processed*/)
{
    // A plain click onto a click line that is already current (a Shift+click put it there, or the
    // list took the focus on it) moves nothing, so the move that makes the new row never came.
    constexpr UINT kSelectKeys = GridMove::ShiftKey | GridMove::CtrlKey;
    if (updn && !m_readOnly && row >= 0 && col >= 0 && row == GetCurrentRow() && !(m_moveFlags & kSelectKeys))
        EnterNewRow(col, row);
    // Independent of the step above: the notice also goes out in a read-only grid and after a new
    // row was refused.
    if (m_clickNotify && updn && row >= 0 && col >= 0)
        if (CUGDataSource* source = CurrentSource())
            source->SetOption(GridNotify::RowClicked, row, 0);
}

void CUGRowMode::OnDClicked(int col, long row, RECT* /*rect*/, POINT* /*point*/, BOOL /*processed*/)
{
    // EnterNewRow comes last in the test, so the source is asked for a new row only when an edit
    // can follow.
    if (m_readOnly || col < 0 || row < 0 || !EnterNewRow(col, row))
        return;
    StartEdit(col, row, 0);
}

void CUGRowMode::OnTH_LClicked(int col, long /*row*/, int updn, RECT* /*rect*/, POINT* /*point*/,
                               BOOL /*processed*/)
{
    if (!updn || !m_sortOnHeadingClick || col < 0)
        return;
    // The first click on a column sorts it ascending, the next descending, the third ascending
    // again; a click on another column starts with ascending.
    SortByColumn(col, col != m_sortColumn || !m_sortAscending);
}

void CUGRowMode::OnSH_LClicked(int /*col*/, long row, int updn, RECT* /*rect*/, POINT* /*point*/,
                               BOOL /*processed*/)
{
    if (!updn && row >= 0)
        GotoCell(std::max(0, GetCurrentCol()), row);
}

void CUGRowMode::OnCharDown(UINT* vcKey, BOOL processed)
{
    if (!vcKey || *vcKey == kTab || *vcKey == kEnter || m_readOnly)
        return;
    const int col = GetCurrentCol();
    const long row = GetCurrentRow();
    // The editor opens only once the new row is accepted, so the typed character has a row to go
    // to.
    if (col < 0 || row < 0 || processed || !EnterNewRow(col, row))
        return;
    StartEdit(col, row, static_cast<int>(*vcKey));
    // The view selects an opened editor's text; the typed key must stay and the next keys follow it.
    if (QTableView* view = ViewOf(this))
        if (auto* line = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex())))
            line->end(false);
}

void CUGRowMode::OnKeyDown(UINT* vcKey, BOOL /*processed*/)
{
    m_checkedRow = kNoRow; // a move this key makes is the view's own
    if (vcKey)
        if (CUGDataSource* source = CurrentSource())
            source->SetOption(GridNotify::KeyDown, static_cast<long>(*vcKey), 0);
}

void CUGRowMode::OnKeyUp(UINT* vcKey, BOOL /*processed*/)
{
    if (vcKey)
        if (CUGDataSource* source = CurrentSource())
            source->SetOption(GridNotify::KeyUp, static_cast<long>(*vcKey), 0);
}

int CUGRowMode::OnCellTypeNotify(long /*ID*/, int col, long row, long msg, long /*param*/)
{
    // The kit gives the column's position on screen, while these notices name the data column.
    // Without the translation, a swapped column would make the source act on the wrong field.
    if (msg == UGCT_DROPLISTSTART)
        if (CUGDataSource* source = CurrentSource())
            source->SetOption(GridNotify::DropListOpening, GetColTranslation(col), row);
    if (msg == UGCT_ELLIPSISBUTTONCLICK)
        if (CUGDataSource* source = CurrentSource())
            source->SetOption(GridNotify::EllipsisButton, GetColTranslation(col), row);
    return TRUE;
}

int CUGRowMode::OnMenuStart(int col, long row, int section)
{
    CUGDataSource* source = CurrentSource();
    // A negative column names no data column and is passed on as it is.
    return source ? source->OnMenuStart(col >= 0 ? GetColTranslation(col) : col, row, section) : FALSE;
}

void CUGRowMode::OnMenuCommand(int col, long row, int section, int item)
{
    if (CUGDataSource* source = CurrentSource())
        source->OnMenuCommand(col >= 0 ? GetColTranslation(col) : col, row, section, item);
}

BOOL CUGRowMode::OnCanColSwap(int fromCol, int toCol)
{
    // A frozen first column may neither leave its place nor be displaced by another.
    if (m_firstColumnFrozen && (fromCol == 0 || toCol == 0))
        return FALSE;
    return TRUE;
}

void CUGRowMode::OnColSwapped(int fromCol, int toCol)
{
    // Both numbers reach the source as they came, untranslated, unlike the columns in
    // OnCellTypeNotify.
    if (fromCol != toCol)
        if (CUGDataSource* source = CurrentSource())
            source->SetOption(GridNotify::ColumnMoved, fromCol, toCol);
}

int CUGRowMode::OnEditStart(int /*col*/, long /*row*/, CWnd** /*edit*/)
{
    return m_readOnly ? FALSE : TRUE;
}

COLORREF CUGRowMode::OnGetDefBackColor(int /*section*/)
{
    return GetSysColor(COLOR_BTNSHADOW);
}

int CUGRowMode::OnSortEvaluate(CUGCell* cell1, CUGCell* cell2, int flags)
{
    // A missing cell counts as the greater one. This is settled before the swap for descending
    // order, so missing cells keep to the same end in both directions.
    if (!cell1)
        return cell2 ? 1 : 0;
    if (!cell2)
        return -1;
    // Swapping turns the order round: 3 against 7 is compared as 7 against 3 and gives 1, so the 7
    // comes first.
    if (flags & UG_SORT_DESCENDING)
        std::swap(cell1, cell2);
    switch (cell1->GetDataType())
    {
    case UGCELLDATA_NUMBER:
    case UGCELLDATA_BOOL:
    case UGCELLDATA_CURRENCY:
    {
        const double a = cell1->GetNumberOrText();
        const double b = cell2->GetNumberOrText();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    default:
        if (cell1->GetText().IsEmpty() && cell2->GetText().IsEmpty())
            return 0;
        // Folding both sides makes "Oak" and "oak" equal, and the rest follows the user's locale.
        return QString::localeAwareCompare(QString::fromStdWString(cell1->GetText().str()).toCaseFolded(),
                                           QString::fromStdWString(cell2->GetText().str()).toCaseFolded());
    }
}

// The type and keys of the move are in the members while it runs, where OnCanMove reads the type,
// and the former values return afterwards. A Ctrl+click outside the grid's rows or columns takes
// the ordinary way through GotoCell.
void CUGRowMode::MoveCurrentCell(int col, long row, int moveType, unsigned moveFlags)
{
    const int savedType = m_moveType;
    const UINT savedFlags = m_moveFlags;
    m_moveType = moveType;
    m_moveFlags = moveFlags;
    QTableView* view = ViewOf(this);
    if (moveType == GridMove::CtrlClick && view && row >= 0 && row < GetNumberRows() && col < GetNumberCols())
    {
        // Ctrl+click keeps the selection: only the current cell moves.
        const QModelIndex index = view->model()->index(static_cast<int>(row), std::max(0, col));
        m_checkedRow = row; // the program's own move
        view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_checkedRow = kNoRow;
        view->scrollTo(index);
    }
    else
    {
        // Set only around GotoCell: it lets OnCanMove accept a step into the new row of an
        // otherwise empty list.
        m_userMove = true;
        GotoCell(col, row);
        m_userMove = false;
    }
    m_moveType = savedType;
    m_moveFlags = savedFlags;
}

void CUGRowMode::SelectWholeRow(long row)
{
    if (row >= 0 && row < GetNumberRows())
        SelectRange(0, row, std::max(0, GetNumberCols() - 1), row);
}

void CUGRowMode::FinishEditor()
{
    QTableView* view = ViewOf(this);
    if (!view || !IsEditing())
        return;
    // The editor is looked for at the current cell first; if the view knows of none there, the
    // widget with the focus is taken instead.
    QWidget* editor = view->indexWidget(view->currentIndex());
    if (!editor)
        editor = QApplication::focusWidget();
    if (!editor)
        return;
    // The editor ends as on Enter: the kit offers the typed text to the source.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers before it returns, so the editor has handled the key by then and the
    // event can live on the stack.
    QCoreApplication::sendEvent(editor, &press);
}

void CUGRowMode::FocusGrid()
{
    if (QTableView* view = ViewOf(this))
        view->setFocus();
}

void CUGRowMode::AddMenuEntry(int id, const CString& text, bool enabled, bool checked)
{
    // The item must be in the menu before its state is set, because the calls below find it by its
    // id.
    AddMenuItem(id, text);
    CMenu* menu = GetPopupMenu();
    if (!enabled)
        menu->EnableMenuItem(static_cast<UINT>(id), MF_BYCOMMAND | MF_GRAYED);
    if (checked)
        menu->CheckMenuItem(static_cast<UINT>(id), MF_BYCOMMAND | MF_CHECKED);
}

IGridClipboard& CUGRowMode::Clipboard()
{
    return *m_clipboard;
}

// Runs the task from the event loop once the current handler has returned, or at once when there
// is no view. Callers must be ready for both, which is why OnGridResized sets m_refitPending
// before it posts.
void CUGRowMode::PostTask(std::function<void()> task)
{
    QTableView* view = ViewOf(this);
    if (!view)
    {
        task();
        return;
    }
    // With the view as context, Qt drops the task if the view is destroyed first.
    QTimer::singleShot(0, view, std::move(task));
}
