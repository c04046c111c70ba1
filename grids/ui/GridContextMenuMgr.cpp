/*
 * Keeps the menu items in one ordered list, where an item's place decides both its command id and
 * its position in the pop-up menu. BuildMenu refills the menu from that list and sets the enabled
 * states; a chosen command id, or a kind, is later looked up in the same list and the first match
 * is executed. An id or kind that matches no item is ignored.
 */
#include "grids/ui/GridContextMenuMgr.h"

#include "grids/IGridControl.h"
#include "grids/ui/CUGRowMode.h"
#include "grids/ui/ContextMenuItemBase.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"

GridContextMenuMgr::GridContextMenuMgr(int firstCommandId) : m_firstCommandId(firstCommandId) {}

void GridContextMenuMgr::AddItem(std::shared_ptr<ContextMenuItemBase> item)
{
    if (!item)
        return;
    // The id is taken before the item is appended: with a first id of 100, the third item finds
    // two in the list and gets 102.
    item->SetCommandId(m_firstCommandId + static_cast<int>(m_items.size()));
    m_items.push_back(std::move(item));
}

void GridContextMenuMgr::PopulateMenu(IGridControl& grid) const
{
    for (const auto& item : m_items)
    {
        CString text;
        item->GetText(text);
        grid.AddMenuEntry(item->GetCommandId(), text, true, false);
    }
}

void GridContextMenuMgr::UpdateMenu(CMenu& menu) const
{
    CCmdUI cmdUI;
    cmdUI.m_pMenu = &menu;
    cmdUI.m_nIndexMax = static_cast<UINT>(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        // The position picks the menu entry and the id comes from the item at the same index, so
        // separators must be counted too.
        cmdUI.m_nIndex = static_cast<UINT>(i);
        cmdUI.m_nID = static_cast<UINT>(m_items[i]->GetCommandId());
        m_items[i]->UpdateCmdUI(cmdUI);
    }
}

void GridContextMenuMgr::UpdateKind(int kind, CCmdUI& cmdUI) const
{
    for (const auto& item : m_items)
        if (item->GetKind() == kind)
        {
            item->UpdateCmdUI(cmdUI);
            return;
        }
}

void GridContextMenuMgr::BuildMenu(IGridControl& grid)
{
    // PopulateMenu only appends, so old entries left in the menu would shift the positions that
    // UpdateMenu relies on.
    grid.ClearMenu();
    if (auto* rowMode = dynamic_cast<CUGRowMode*>(&grid))
    {
        PopulateMenu(grid);
        if (CMenu* menu = rowMode->GetPopupMenu())
            UpdateMenu(*menu);
        return;
    }
    // A grid without a menu of its own takes each entry with the state its command gives.
    for (const auto& item : m_items)
    {
        CString text;
        item->GetText(text);
        CCmdUI state;
        item->UpdateCmdUI(state);
        grid.AddMenuEntry(item->GetCommandId(), text, state.m_bEnabled != FALSE, false);
    }
}

void GridContextMenuMgr::ExecuteCommand(int commandId, long row)
{
    for (const auto& item : m_items)
        if (item->GetCommandId() == commandId)
        {
            item->Execute(static_cast<int>(row));
            return;
        }
}

void GridContextMenuMgr::ExecuteKind(int kind, long row)
{
    for (const auto& item : m_items)
        if (item->GetKind() == kind)
        {
            item->Execute(static_cast<int>(row));
            return;
        }
}
