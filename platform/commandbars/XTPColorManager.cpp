/*
 * Looks colours up among the program's own first, then the system's, through one shared manager
 * that ControlBarCleanUp resets.
 */
#include "platform/commandbars/XTPColorManager.h"

#include "platform/ui/CDC.h"

COLORREF CXTPColorManager::GetColor(int nIndex) const
{
    const auto found = m_colors.find(nIndex);
    return found != m_colors.end() ? found->second : GetSysColor(nIndex);
}

CXTPColorManager* XTPColorManager()
{
    static CXTPColorManager manager;
    return &manager;
}

void ControlBarCleanUp()
{
    XTPColorManager()->Reset();
}
