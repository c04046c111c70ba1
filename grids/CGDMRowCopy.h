#pragma once

#include "grids/CGridDisplayManager.h"

// The Copy command of a list: its selected rows (or all of them) go to the clipboard, as text for
// other programs and in the list's own form for pasting back.
template <class T, class S>
class CGDMRowCopy
{
public:
    CGDMRowCopy(CGridDisplayManager<T, S>& manager, bool allRows) : m_manager(manager), m_allRows(allRows) {}
    bool Copy() const { return m_manager.CopyRows(m_allRows); }

private:
    CGridDisplayManager<T, S>& m_manager;
    bool m_allRows;
};
