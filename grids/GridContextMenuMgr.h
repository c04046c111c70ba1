#pragma once

#include "grids/ContextMenuItemBase.h"

#include <memory>
#include <vector>

class IGridControl;

// The right-click menu of one simple grid: its items numbered from the first command id in the
// order they were added, put into the grid's pop-up menu with their enabled states, and the chosen
// command routed back to its item. A command id or kind no item has does nothing.
class GridContextMenuMgr
{
public:
    explicit GridContextMenuMgr(int firstCommandId) : m_firstCommandId(firstCommandId) {}

    void AddItem(const std::shared_ptr<ContextMenuItemBase>& item);
    // Appends every item to the grid's emptied pop-up menu, enabled as it says now.
    void PopulateMenu(IGridControl& grid) const;
    void ExecuteCommand(int commandId, long row) const;
    void ExecuteKind(int kind, long row) const;
    // Whether the main window's command that stands for the kind is enabled; false when no item has it.
    bool UpdateKind(int kind) const;

    const std::vector<std::shared_ptr<ContextMenuItemBase>>& GetItems() const { return m_items; }

private:
    ContextMenuItemBase* FindKind(int kind) const;

    int m_firstCommandId;
    std::vector<std::shared_ptr<ContextMenuItemBase>> m_items;
};
