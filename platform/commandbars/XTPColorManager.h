#pragma once

#include "platform/ui/WinTypes.h"

#include <map>

// The toolkit's colours by system colour index (COLOR_ACTIVECAPTION, COLOR_BTNFACE, ...): the
// system's unless the program set one.
class CXTPColorManager
{
public:
    COLORREF GetColor(int nIndex) const;
    void SetColor(int nIndex, COLORREF color) { m_colors[nIndex] = color; }
    void Reset() { m_colors.clear(); }

private:
    std::map<int, COLORREF> m_colors;
};

CXTPColorManager* XTPColorManager();

// The toolkit's clean-up before the program exits: its colours go back to the system's.
void ControlBarCleanUp();
