/*
 * Shows, places and repaints a window through its Qt widget and converts between client, screen
 * and dialog coordinates. Positions of a top-level window are screen coordinates of its frame,
 * those of a child are relative to its parent, so most placing code branches on isWindow.
 * Repainting is either queued with update() or done at once with repaint(). Without a widget the
 * calls change nothing, and those with a BOOL result answer FALSE.
 */
#include "platform/ui/CWnd.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWnd.h"
#include "platform/ui/WindowHandles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

// The result tells whether the window was visible before, not whether the call worked.
BOOL CWnd::ShowWindow(int nCmdShow)
{
    QWidget* w = d->widget;
    if (!w)
        return FALSE;
    const BOOL wasVisible = w->isVisible() ? TRUE : FALSE;
    switch (nCmdShow)
    {
    case SW_HIDE:
        w->hide();
        break;
    case SW_SHOWMAXIMIZED:
        // Maximized and minimized are states of top-level windows; a child is just shown here, and
        // hidden when asked to minimize.
        w->isWindow() ? w->showMaximized() : w->show();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        w->isWindow() ? w->showMinimized() : w->hide();
        break;
    case SW_RESTORE:
        w->isWindow() ? w->showNormal() : w->show();
        break;
    default:
        w->show();
        break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* w = d->widget;
    if (!w)
        return FALSE;
    return w->isVisible() ? TRUE : FALSE;
}

// Answers TRUE when the window was disabled before the call, so a caller can put the old state
// back.
BOOL CWnd::EnableWindow(BOOL bEnable)
{
    QWidget* w = d->widget;
    if (!w)
        return FALSE;
    const BOOL wasDisabled = w->isEnabled() ? FALSE : TRUE;
    w->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    QWidget* w = d->widget;
    return w && w->isEnabled() ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const
{
    QWidget* w = d->widget;
    return w && w->isMinimized() ? TRUE : FALSE;
}

BOOL CWnd::IsZoomed() const
{
    QWidget* w = d->widget;
    return w && w->isMaximized() ? TRUE : FALSE;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    QWidget* w = d->widget;
    if (!w)
        return;
    if (w->isWindow())
    {
        // move() places the corner of the frame, while setGeometry() would place the area inside
        // it and push the title bar above y. The size is that of the area inside the frame.
        w->move(x, y);
        w->resize(std::max(0, nWidth), std::max(0, nHeight));
    }
    else
        w->setGeometry(x, y, std::max(0, nWidth), std::max(0, nHeight));
    if (bRepaint)
        w->update();
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    QWidget* w = d->widget;
    if (!w)
        return FALSE;
    // pos() includes the frame and matches move() below. Starting from geometry() would shift a
    // top-level window by its frame on every call with SWP_NOMOVE.
    QRect geometry = w->isWindow() ? QRect(w->pos(), w->size()) : w->geometry();
    if (!(nFlags & SWP_NOMOVE))
        geometry.moveTo(x, y);
    if (!(nFlags & SWP_NOSIZE))
        geometry.setSize(QSize(std::max(0, cx), std::max(0, cy)));
    if (w->isWindow())
    {
        w->move(geometry.topLeft());
        w->resize(geometry.size());
    }
    else
        w->setGeometry(geometry);
    // Raises the window when no window to insert after is given; SWP_NOZORDER leaves the order
    // alone.
    if (!(nFlags & SWP_NOZORDER) && !pWndInsertAfter)
        w->raise();
    if (nFlags & SWP_SHOWWINDOW)
        w->show();
    // Comes after the show, so a call with both flags ends hidden.
    if (nFlags & SWP_HIDEWINDOW)
        w->hide();
    return TRUE;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    QWidget* w = d->widget;
    if (!w)
        return;
    QRect area;
    QWidget* owner = pAlternateOwner ? pAlternateOwner->d->widget.data() : w->parentWidget();
    // An owner's area is taken in screen coordinates, as a top-level window is moved in those;
    // without an owner the screen's free area is used.
    if (owner)
        area = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    else if (QScreen* screen = w->screen())
        area = screen->availableGeometry();
    // A child is moved in its parent's coordinates, so the parent's own rectangle replaces the
    // area found above, even when another owner was given.
    if (!w->isWindow() && w->parentWidget())
        area = w->parentWidget()->rect();
    QRect frame = w->frameGeometry();
    // A 200 by 100 frame over an 800 by 600 owner at (100, 100) lands at (400, 350).
    frame.moveCenter(area.center());
    w->move(frame.topLeft());
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    QWidget* w = d->widget;
    if (!w || !lpwndpl)
        return FALSE;
    lpwndpl->flags = 0;
    lpwndpl->showCmd =
        w->isMaximized() ? SW_SHOWMAXIMIZED : (w->isMinimized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    // normalGeometry is the place a maximized or minimized window returns to. Qt keeps it for
    // top-level windows, so others answer their current geometry.
    const QRect normal = w->isWindow() && w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
    lpwndpl->rcNormalPosition = pkui::FromQRect(normal);
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    QWidget* w = d->widget;
    if (!w || !lpwndpl)
        return FALSE;
    const CRect normal(lpwndpl->rcNormalPosition);
    // An empty rectangle keeps the present place. Like normalGeometry, setGeometry leaves out the
    // frame, so a saved placement does not drift when restored.
    if (!normal.IsRectEmpty())
        w->setGeometry(pkui::ToQRect(normal));
    // Shown after placing, so that a maximized window has the rectangle to return to.
    ShowWindow(static_cast<int>(lpwndpl->showCmd));
    return TRUE;
}

void CWnd::BringWindowToTop()
{
    if (QWidget* w = d->widget)
    {
        w->raise();
        // Only top-level windows can be active; a child is just raised above its siblings.
        if (w->isWindow())
            w->activateWindow();
    }
}

void CWnd::Invalidate(BOOL)
{
    if (QWidget* w = d->widget)
        w->update();
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL)
{
    if (QWidget* w = d->widget)
    {
        if (lpRect)
            w->update(pkui::ToQRect(*lpRect));
        else
            w->update();
    }
}

// Paints before returning, where Invalidate leaves the painting to the event loop.
void CWnd::UpdateWindow()
{
    if (QWidget* w = d->widget)
        w->repaint();
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags)
{
    QWidget* w = d->widget;
    if (!w)
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(lpRectUpdate);
    // Repaints the whole widget, also when a rectangle was given.
    if (flags & RDW_UPDATENOW)
        w->repaint();
    return TRUE;
}

// Qt schedules an update when painting is turned on again, so changes made meanwhile appear
// without an Invalidate.
void CWnd::SetRedraw(BOOL bRedraw)
{
    if (QWidget* w = d->widget)
        w->setUpdatesEnabled(bRedraw != FALSE);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    QWidget* w = d->widget;
    *lpRect = w ? pkui::FromQRect(w->rect()) : CRect();
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    QWidget* w = d->widget;
    if (!w)
    {
        *lpRect = CRect();
        return;
    }
    // The frame counts for a top-level window; a child's rectangle is its client area moved to
    // screen coordinates.
    if (w->isWindow())
        *lpRect = pkui::FromQRect(w->frameGeometry());
    else
        *lpRect = pkui::FromQRect(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    if (QWidget* w = d->widget)
    {
        const QPoint p = w->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
        *lpPoint = CPoint(p.x(), p.y());
    }
}

// Both corners go through the point version, which leaves them unchanged when there is no widget.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    CPoint topLeft(lpRect->left, lpRect->top);
    CPoint bottomRight(lpRect->right, lpRect->bottom);
    ClientToScreen(&topLeft);
    ClientToScreen(&bottomRight);
    *lpRect = CRect(topLeft, bottomRight);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    if (QWidget* w = d->widget)
    {
        const QPoint p = w->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
        *lpPoint = CPoint(p.x(), p.y());
    }
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    CPoint topLeft(lpRect->left, lpRect->top);
    CPoint bottomRight(lpRect->right, lpRect->bottom);
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    *lpRect = CRect(topLeft, bottomRight);
}

void CWnd::MapDialogRect(LPRECT lpRect) const
{
    QWidget* w = d->widget;
    const CSize base = pkui::DialogBaseUnits(w ? w->font() : QApplication::font());
    // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base
    // height. With a base of 8 by 16, x = 50 becomes 100 and y = 14 becomes 28.
    lpRect->left = MulDiv(lpRect->left, base.cx, 4);
    lpRect->right = MulDiv(lpRect->right, base.cx, 4);
    lpRect->top = MulDiv(lpRect->top, base.cy, 8);
    lpRect->bottom = MulDiv(lpRect->bottom, base.cy, 8);
}
