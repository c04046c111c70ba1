#pragma once

#include "platform/core/CString.h"
#include "platform/core/Tchar.h"

#include <array>

// The 40 named colours every colour picker of the preference pages offers, in the order the
// picker shows them. Colours are 0x00BBGGRR values.
class ColorTable
{
public:
    static constexpr int Count = 40;
    static constexpr int Rows = 4;
    static constexpr int CellPixels = 18;
    static constexpr int DefaultButtonTextId = 4727;
    static constexpr int CustomButtonTextId = 4726;

    struct Entry
    {
        DWORD color;
        int textId;
    };

    // Reads the names in the current language.
    ColorTable();

    DWORD GetColor(int index) const { return Entries()[static_cast<size_t>(index)].color; }
    const CString& GetName(int index) const { return m_names[static_cast<size_t>(index)]; }
    static const std::array<Entry, Count>& Entries();

private:
    std::array<CString, Count> m_names;
};
