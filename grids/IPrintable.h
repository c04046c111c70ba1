#pragma once

#include "platform/core/CString.h"

class CUGCell;

// What printing reads of an editable grid.
class IPrintable
{
public:
    virtual ~IPrintable() = default;
    virtual int GetCell(int column, long row, CUGCell* cell) = 0;
    // Data rows, the new row left out.
    virtual long GetRowCount() const = 0;
    virtual int GetVisibleColumnCount() const = 0;
    virtual int FindColumnAtPosition(int position) const = 0;
    virtual bool HasNotes() const { return false; }
    virtual CString GetNotes(long /*row*/) const { return CString(); }
    virtual int GetPrintOption() const { return -1; }
    virtual int GetPrintColumnCount() const { return GetVisibleColumnCount(); }
    virtual bool IsTextColumn(int column) const = 0;
    virtual int GetNoteCellType() const = 0;
    virtual void Resort() = 0;
};
