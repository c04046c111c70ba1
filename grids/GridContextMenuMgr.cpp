/*
 * Keeps the items in the order they were added and finds one by walking that list: by command id
 * when a menu entry was chosen, by kind for the calls that name a kind.
 */
#include "grids/GridContextMenuMgr.h"

#include "grids/IGridControl.h"

void GridContextMenuMgr::AddItem(const std::shared_ptr<ContextMenuItemBase>& item)
{
    if (!item)
        return;
    // The id is the first id plus the index the item is about to take: with a first id of 500, the
    // third item gets 502. It is set before the push, while size() still equals that index.
    item->SetCommandId(m_firstCommandId + static_cast<int>(m_items.size()));
    m_items.push_back(item);
}

void GridContextMenuMgr::PopulateMenu(IGridControl& grid) const
{
    for (const auto& item : m_items)
        grid.AddMenuEntry(item->GetCommandId(), item->GetText(), item->IsEnabled(), false);
}

void GridContextMenuMgr::ExecuteCommand(int commandId, long row) const
{
    for (const auto& item : m_items)
        if (item->GetCommandId() == commandId)
        {
            item->Execute(row);
            return;
        }
}

ContextMenuItemBase* GridContextMenuMgr::FindKind(int kind) const
{
    // When several items share a kind, the first one added answers. The pointer stays owned by the
    // list.
    for (const auto& item : m_items)
        if (item->GetKind() == kind)
            return item.get();
    return nullptr;
}

void GridContextMenuMgr::ExecuteKind(int kind, long row) const
{
    if (ContextMenuItemBase* item = FindKind(kind))
        item->Execute(row);
}

bool GridContextMenuMgr::UpdateKind(int kind) const
{
    const ContextMenuItemBase* item = FindKind(kind);
    return item && item->IsEnabled();
}
