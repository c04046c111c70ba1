#pragma once

// The right-click menu of a grid's rows as its display manager drives it: build the menu for the
// click, then run the chosen entry. Main-window commands reach the same entries by their kind.

class IGridControl;

class IGridRowMenu
{
public:
    virtual ~IGridRowMenu() = default;

    // Empties the grid's pop-up menu and fills it with the entries and their enabled states.
    virtual void BuildMenu(IGridControl& grid) = 0;
    // A command id or kind that no entry has does nothing.
    virtual void ExecuteCommand(int commandId, long row) = 0;
    virtual void ExecuteKind(int kind, long row) = 0;
};
