/*
 * Asks the view manager before a click leaves the current tab, and shows the clicked panel only if
 * the selection really moved there.
 */
#include "app/CMainTab.h"

#include "app/ViewMgr.h"

void CMainTab::OnItemClick(CXTPTabManagerItem* pItem)
{
    if (pItem == nullptr)
        return;
    const int current = GetCurSel();
    const int clicked = pItem->GetIndex();
    if (clicked == current)
        return;
    if (m_viewMgr != nullptr && !m_viewMgr->CanLeaveTab(current))
        return;
    CXTPTabControl::OnItemClick(pItem);
    if (m_viewMgr != nullptr && GetCurSel() == clicked)
        m_viewMgr->ShowPanel(clicked);
}
