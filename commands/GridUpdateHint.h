#pragma once

#include "commands/GDMStorage.h"

// What one grid is told after a change: which rows to select and what to do with its order.
template <class T, class Storage>
class GridUpdateHint
{
public:
    using ItemRef = typename Storage::ItemRef;
    using Rows = typename Storage::Container;

    // Set when the rows below are to become the selection (an empty list clears it).
    bool rowsGiven = false;
    Rows rows;
    // 0 nothing; 1 rows were inserted; 2 a delete was undone.
    int action = 0;

    void SelectRows(const Rows& selected)
    {
        rowsGiven = true;
        rows = selected;
    }
    void AddRow(const ItemRef& row)
    {
        rowsGiven = true;
        rows.push_back(row);
    }
};
