#pragma once

// CUGCellType ("Ultimate Grid cell type"): a kind of cell registered with a control by AddCellType,
// drawn over the cell's normal look: the sort arrow, the note and the ellipsis button (CUGEllipsisType.h).

#include "platform/grid/UGDefines.h"

class CUGCellType
{
public:
    virtual ~CUGCellType() = default;
    // The number AddCellType gave it.
    int GetID() const { return m_ID; }
    int m_ID = -1;
};

// An arrow up or down (extended style UGCT_ARROWUP / UGCT_ARROWDOWN), for the sorted column's heading.
class CUGSortArrowType : public CUGCellType
{
};

// A text cell with a note mark; its label text shows as a pop-up note.
class CUGNoteType : public CUGCellType
{
};
