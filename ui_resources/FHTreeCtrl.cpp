/*
 * Turns mouse, size and notification messages into listener calls, after the tree itself has been
 * brought up to date.
 */
#include "ui_resources/FHTreeCtrl.h"

#include "ui_resources/FHTreeCtrlListener.h"

void FHTreeCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    CTreeCtrl::OnRButtonDown(nFlags, point);
    HTREEITEM item = HitTest(point);
    if (!item)
        return;
    // Selecting sends its own notice, so the listener hears of the selection before the click.
    SelectItem(item);
    if (!m_listener)
        return;
    // The hit test needs client coordinates, so only a copy is converted for the listener.
    CPoint screen = point;
    ClientToScreen(&screen);
    m_listener->OnRightClick(this, item, screen);
}

void FHTreeCtrl::OnSize(UINT nType, int cx, int cy)
{
    CTreeCtrl::OnSize(nType, cx, cy);
    if (m_listener)
        m_listener->OnSized(this);
}

// Focus and selection notices end here with TRUE and do not reach the base class; everything else
// does.
BOOL FHTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && lParam)
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == NM_SETFOCUS)
        {
            Invalidate();
            *pResult = 0;
            return TRUE;
        }
        if (header->code == TVN_SELCHANGED)
        {
            *pResult = 0;
            if (m_listener)
                m_listener->OnSelectionChanged(this);
            return TRUE;
        }
    }
    return CTreeCtrl::OnChildNotify(message, wParam, lParam, pResult);
}
