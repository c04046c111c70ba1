#pragma once

#include <vector>

// Show, move and locate the columns of a grid; the column show-and-move command works through it.
class IGridColumnManageable
{
public:
    // Where every column stands, to put a grid's columns back as they were.
    struct ColumnPlace
    {
        bool hidden = false;
        bool available = true;
        int position = -1;
        int order = -1;
    };
    using Layout = std::vector<ColumnPlace>;

    virtual ~IGridColumnManageable() = default;
    virtual void ShowColumn(int column) = 0;
    virtual int GetColumnPosition(int column) const = 0;
    virtual void MoveColumn(int from, int to) = 0;
    virtual void SetColumnAt(int position, int column) = 0;
    virtual int GetColumnAt(int position) const = 0;
    virtual Layout GetColumnLayout() const = 0;
    // Restores a layout taken from this grid and shows it.
    virtual void SetColumnLayout(const Layout& layout) = 0;
};
