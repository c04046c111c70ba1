#pragma once

// The right-click menu of one grid: owns the grid's row commands, numbers them from the first
// command id in the order they are added, puts them into the grid's pop-up menu with their enabled
// states and routes a chosen entry back to its command.

#include "grids/IGridRowMenu.h"

#include <memory>
#include <vector>

class CCmdUI;
class CMenu;
class ContextMenuItemBase;

class GridContextMenuMgr : public IGridRowMenu
{
public:
    explicit GridContextMenuMgr(int firstCommandId);

    void AddItem(std::shared_ptr<ContextMenuItemBase> item);
    // Appends one entry per item, in order; an item without text is a separator.
    void PopulateMenu(IGridControl& grid) const;
    // Sets the enabled states by position: the menu holds exactly the items, in order.
    void UpdateMenu(CMenu& menu) const;
    // A main-window command with another id is enabled like the first item of the kind.
    void UpdateKind(int kind, CCmdUI& cmdUI) const;

    // IGridRowMenu
    void BuildMenu(IGridControl& grid) override;
    void ExecuteCommand(int commandId, long row) override;
    void ExecuteKind(int kind, long row) override;

    const std::vector<std::shared_ptr<ContextMenuItemBase>>& GetItems() const { return m_items; }

private:
    int m_firstCommandId;
    std::vector<std::shared_ptr<ContextMenuItemBase>> m_items;
};
