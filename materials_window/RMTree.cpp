#include "materials_window/RMTree.h"

#include "materials_window/RMTreeMgr.h"

void RMTree::OnRButtonDown(UINT /*flags*/, CPoint point)
{
    if (!m_manager)
        return;
    HTREEITEM node = HitTest(point);
    CPoint screen = point;
    ClientToScreen(&screen);
    // The chosen command goes to the window that holds the tab, as a menu command.
    m_manager->ShowContextMenu(node, screen, GetParent());
}

BOOL RMTree::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_NOTIFY || !m_manager)
        return CTreeCtrl::OnChildNotify(message, wParam, lParam, pResult);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (header->code)
    {
    case TVN_SELCHANGED:
        m_manager->OnSelectionChanged();
        *pResult = 0;
        return TRUE;
    case TVN_BEGINLABELEDIT:
        *pResult = m_manager->CanEditLabel() ? 0 : 1;
        return TRUE;
    case TVN_ENDLABELEDIT:
    {
        // The label changes only through the rebuild the rename's update brings.
        const auto* info = reinterpret_cast<const NMTVDISPINFO*>(lParam);
        if (info->item.pszText)
            m_manager->RenameSelected(CString(info->item.pszText));
        *pResult = 0;
        return TRUE;
    }
    default:
        return CTreeCtrl::OnChildNotify(message, wParam, lParam, pResult);
    }
}
