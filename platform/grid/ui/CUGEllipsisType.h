#pragma once

// CUGEllipsisType ("Ultimate Grid ellipsis type"): a text cell with a small "..." button at its
// right edge. A press on the button tells the control through OnCellTypeNotify with
// UGCT_ELLIPSISBUTTONCLICK; it never starts the in-place editor, so a read-only cell can still
// offer a browse. Extended style UGCT_ELLIPSISHIDEBUTTON shows the button only in the current cell.

#include "platform/grid/ui/CUGCellType.h"

class CUGEllipsisType : public CUGCellType
{
public:
    // Width of the button in pixels, at the cell's right edge.
    static constexpr int kButtonWidth = 18;
};
