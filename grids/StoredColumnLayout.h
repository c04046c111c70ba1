#pragma once

#include "grids/IGridColumnManageable.h"

// Makes a column layout read from a file whole, whatever its order keys and positions: the order
// keys become 0, 1, 2 ... in their order with the key column (the first) first; every shown column
// (available and not hidden) gets a distinct position from 0, the key column at 0, a shown column
// without a place taking the one its order gives it; other columns have none.
void MakeColumnLayoutWhole(IGridColumnManageable::Layout& layout);
