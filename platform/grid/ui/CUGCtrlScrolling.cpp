/*
 * Turns Qt input, focus, scroll and selection events of the grid's views into the control's own
 * callbacks, and moves the current cell on the program's request. The main view and the locked
 * view share one private object, d; only the main view reports cell moves and resizes. A mouse
 * press and GotoCell both ask CanMove before they change Qt's current index, and the change then
 * arrives in currentChanged, which tells the control and the data source. Once Detach has cleared
 * d, each event handler falls back to plain QTableView behaviour.
 */
#include "platform/grid/ui/CUGCtrlPrivate.h"

#include <QResizeEvent>

// ---- view

namespace
{

UINT MouseFlags(Qt::KeyboardModifiers modifiers)
{
    // Only Shift and Ctrl are carried over; with both held, both bits are set, and other modifiers
    // are dropped.
    UINT flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= kShiftFlag;
    if (modifiers & Qt::ControlModifier)
        flags |= kCtrlFlag;
    return flags;
}

} // namespace

void UGGridView::Detach()
{
    // Called while the control is destroyed, after its derived parts are gone: the model goes
    // first, so that nothing below asks the control's model or its cell types again.
    d = nullptr;
    if (QItemSelectionModel* selection = selectionModel())
        QObject::disconnect(selection, nullptr, nullptr, nullptr);
    setModel(nullptr);
    // Losing the focus and hiding can send events to this view. With d already null they end in
    // QTableView, so no OnKillFocus reaches the control being destroyed.
    clearFocus();
    hide();
}

bool UGGridView::IsMain() const
{
    return d && d->view == this;
}

void UGGridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!d)
        return QTableView::scrollTo(index, hint);
    QTableView::scrollTo(index, hint);
    if (!IsMain())
    {
        // The base call may have moved this view sideways to show the cell; the locked columns
        // have to stay at their left end.
        horizontalScrollBar()->setValue(0);
        return;
    }
    // A cell right of the locked columns must not end up under them.
    if (d->locked && index.isValid() && index.column() >= d->lockedCols)
    {
        // With a locked width of 120 and the cell's left edge at 90, hidden is 30 and the bar goes
        // back by 30. A cell starting at 120 or further right gives zero or less and stays put.
        const int hidden = d->LockedWidth() - visualRect(index).left();
        if (hidden > 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
    }
}

bool UGGridView::viewportEvent(QEvent* event)
{
    if (!d)
        return QTableView::viewportEvent(event);
    const bool result = QTableView::viewportEvent(event);
    // Headings shown, hidden or resized move and size the viewport.
    if (event->type() == QEvent::Resize && IsMain())
    {
        d->PlaceLocked();
        const auto* resize = static_cast<QResizeEvent*>(event);
        // A change of height alone places the locked view again but is not reported: OnGridResized
        // follows the width.
        if (resize->size().width() != resize->oldSize().width())
            d->q->OnGridResized();
    }
    return result;
}

void UGGridView::mousePressEvent(QMouseEvent* event)
{
    if (!d)
        return QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // Set before the base call and cleared after it, so callbacks raised by the move can read how
    // it was started.
    d->q->m_moveType = (event->modifiers() & Qt::ControlModifier) ? kMoveCtrlClick : kMoveMouse;
    d->q->m_moveFlags = MouseFlags(event->modifiers());
    if (index.isValid())
    {
        const int col = index.column();
        const long row = index.row();
        const int oldCol = d->q->GetCurrentCol();
        const long oldRow = d->q->GetCurrentRow();
        // The base handler would move the current cell, so permission is asked before it runs. A
        // press on the cell that is already current moves nothing and is not asked about.
        if ((col != oldCol || row != oldRow) && !d->CanMove(oldCol, oldRow, col, row))
            return;
    }
    // Only a button on screen before the press can be pressed.
    const QRect button = index.isValid() ? d->EllipsisButton(index, visualRect(index)) : QRect();
    QTableView::mousePressEvent(event);
    d->q->m_moveType = 0;
    if (!index.isValid())
        return;
    BOOL processed = FALSE;
    if (button.contains(event->position().toPoint()))
    {
        const int type = d->Cell(index.column(), index.row()).GetCellType();
        d->q->OnCellTypeNotify(type, index.column(), index.row(), UGCT_ELLIPSISBUTTONCLICK, 0);
        processed = TRUE;
    }
    QRect rect = visualRect(index);
    // QRect's right() and bottom() lie inside the rectangle, while a RECT's edges lie just past
    // it: a cell at left 10, 50 wide, has right() 59 and gives 60.
    RECT r{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    POINT pt{static_cast<LONG>(event->position().x()), static_cast<LONG>(event->position().y())};
    d->q->OnLClicked(index.column(), index.row(), TRUE, &r, &pt, processed);
}

void UGGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!d)
        return QTableView::mouseReleaseEvent(event);
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    BOOL processed = FALSE;
    // A check box changes on release, not on press. OnLClicked still follows, with processed set
    // to tell the control that the click has been used.
    if (d->Cell(index.column(), index.row()).GetCellType() == UGCT_CHECKBOX)
    {
        d->ToggleCheck(index.column(), index.row());
        processed = TRUE;
    }
    QRect rect = visualRect(index);
    RECT r{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    POINT pt{static_cast<LONG>(event->position().x()), static_cast<LONG>(event->position().y())};
    d->q->OnLClicked(index.column(), index.row(), FALSE, &r, &pt, processed);
}

void UGGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!d)
        return QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    // The base handler is not called for an attached view, so Qt's own double-click editing does
    // not start; the control decides in OnDClicked.
    QRect rect = visualRect(index);
    RECT r{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    POINT pt{static_cast<LONG>(event->position().x()), static_cast<LONG>(event->position().y())};
    d->q->OnDClicked(index.column(), index.row(), &r, &pt, FALSE);
}

void UGGridView::keyPressEvent(QKeyEvent* event)
{
    if (!d)
        return QTableView::keyPressEvent(event);
    // The control hears of the key first, even when it then unfolds a list or is taken as a
    // character. Keys without a virtual key give 0 and are not reported.
    UINT vk = pkui::VirtualKeyOf(event->key());
    if (vk)
        d->q->OnKeyDown(&vk, FALSE);
    // Alt+Down and F4 unfold a drop list, as a drop-down box does.
    const bool unfold = (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) ||
                        (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier);
    if (unfold && d->q->OpenDropList(d->q->GetCurrentCol(), d->q->GetCurrentRow()) == UG_SUCCESS)
        return;
    const QString text = event->text();
    // Printable text, a space included, goes to OnCharDown and stops there, so QTableView does not
    // use it for its keyboard search or to open an editor. Control characters, such as Return's,
    // go on to the base class.
    if (!text.isEmpty() && text.at(0).isPrint())
    {
        UINT ch = text.at(0).unicode();
        d->q->OnCharDown(&ch, FALSE);
        return;
    }
    QTableView::keyPressEvent(event);
}

void UGGridView::keyReleaseEvent(QKeyEvent* event)
{
    if (!d)
        return QTableView::keyReleaseEvent(event);
    UINT vk = pkui::VirtualKeyOf(event->key());
    if (vk)
        d->q->OnKeyUp(&vk, FALSE);
    QTableView::keyReleaseEvent(event);
}

void UGGridView::focusInEvent(QFocusEvent* event)
{
    if (!d)
        return QTableView::focusInEvent(event);
    QTableView::focusInEvent(event);
    d->q->OnSetFocus(UG_GRID);
}

void UGGridView::focusOutEvent(QFocusEvent* event)
{
    if (!d)
        return QTableView::focusOutEvent(event);
    QTableView::focusOutEvent(event);
    d->q->OnKillFocus(UG_GRID);
}

void UGGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (!d)
        return QTableView::currentChanged(current, previous);
    QTableView::currentChanged(current, previous);
    if (!IsMain())
        return; // the locked view shares the selection: the move is told once
    // An invalid index, as before the first move or after the model is reset, is reported as -1.
    const int oldCol = previous.isValid() ? previous.column() : -1;
    const long oldRow = previous.isValid() ? previous.row() : -1;
    const int newCol = current.isValid() ? current.column() : -1;
    const long newRow = current.isValid() ? current.row() : -1;
    // A move from column 2, row 5 to column 2, row 6 skips OnColChange, calls OnRowChange(5, 6) on
    // the control and then on the source, and ends with OnCellChange(2, 2, 5, 6).
    if (oldCol != newCol)
        d->q->OnColChange(oldCol, newCol);
    if (oldRow != newRow)
    {
        d->q->OnRowChange(oldRow, newRow);
        if (CUGDataSource* source = d->Source())
            source->OnRowChange(oldRow, newRow);
    }
    d->q->OnCellChange(oldCol, newCol, oldRow, newRow);
}

int CUGCtrl::GotoCell(int col, long row)
{
    UGGridView* view = p->view.data();
    // A negative column is accepted and becomes column 0 below, but a negative row is an error, as
    // are a row or column past the end.
    if (!view || row < 0 || row >= p->numRows || col >= p->numCols)
        return UG_ERROR;
    const int newCol = std::max(0, col);
    if (!p->CanMove(GetCurrentCol(), GetCurrentRow(), newCol, row))
        return UG_ERROR;
    const QModelIndex index = p->model.index(static_cast<int>(row), newCol);
    const bool rows = p->RowSelection();
    // Setting the current index is what raises currentChanged and its callbacks. NoUpdate is zero,
    // so outside row selection the flags are just ClearAndSelect and one cell is selected.
    view->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect |
                   (rows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    view->scrollTo(index);
    return UG_SUCCESS;
}

int CUGCtrl::GetCurrentCol() const
{
    return p->view && p->view->currentIndex().isValid() ? p->view->currentIndex().column() : -1;
}

long CUGCtrl::GetCurrentRow() const
{
    return p->view && p->view->currentIndex().isValid() ? p->view->currentIndex().row() : -1;
}

long CUGCtrl::GetTopRow() const
{
    if (!p->view)
        return 0;
    // rowAt gives -1 when no row lies at the top edge, as in an empty grid; callers get 0 then.
    const int row = p->view->rowAt(0);
    return row < 0 ? 0 : row;
}

int CUGCtrl::SetTopRow(long row)
{
    UGGridView* view = p->view.data();
    if (!view || row < 0 || row >= p->numRows)
        return UG_ERROR;
    view->scrollTo(p->model.index(static_cast<int>(row), 0), QAbstractItemView::PositionAtTop);
    return UG_SUCCESS;
}
