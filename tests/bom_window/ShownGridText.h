#pragma once

#include "bom_window/GridTextRows.h"
#include "grids/ui/CUGRowMode.h"

#include <utility>
#include <vector>

// What the grid shows, position by position: the heading line, then every row.
inline TextRows Shown(CUGRowMode& grid)
{
    TextRows rows;
    for (long row = -1; row < grid.GetNumberRows(); ++row)
    {
        std::vector<CString> line;
        for (int column = 0; column < grid.GetNumberCols(); ++column)
            line.push_back(grid.QuickGetText(column, row));
        rows.push_back(std::move(line));
    }
    return rows;
}

// One column of the shown rows, the heading line left out.
inline std::vector<CString> Column(const TextRows& rows, int column)
{
    std::vector<CString> cells;
    for (size_t row = 1; row < rows.size(); ++row)
        cells.push_back(rows[row][static_cast<size_t>(column)]);
    return cells;
}
