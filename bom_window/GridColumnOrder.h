#pragma once

// The column order of a read-only grid as the column commands and the first-run set-up see it:
// every column is shown, and the grid itself keeps where each stands, so every answer is the
// grid's and there is nothing of its own to update.

#include "grids/IGridColumnManageable.h"

class CUGRowMode;

class GridColumnOrder : public IGridColumnManageable
{
public:
    explicit GridColumnOrder(CUGRowMode* grid) : m_grid(grid) {}

    void ShowColumn(int /*column*/) override {}
    int GetColumnPosition(int column) const override;
    // The data column goes to the display position; the others keep their order around it.
    void MoveColumn(int column, int position) override;
    void SetColumnAt(int position, int column) override;
    int GetColumnAt(int position) const override;
    Layout GetColumnLayout() const override;
    // A layout that does not place every column once is ignored.
    void SetColumnLayout(const Layout& layout) override;

private:
    CUGRowMode* m_grid;
};
