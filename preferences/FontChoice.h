#pragma once

#include "platform/core/CString.h"

#include <optional>

class GeneralSettings;

// The fonts page's faces and sizes, as typed or chosen, and how they go into the settings copy.
struct FontChoice
{
    CString gridFace;
    CString diagramFace;
    CString gridSize;
    CString diagramSize;
    CString smallPartsSize;
    CString boldDimsSize;
    DWORD boldPartColor = 0;

    // A size in points as the user typed it, with a comma or a point, in tenths of a point; none
    // outside 3 to 20 points or for a text that is no number.
    static std::optional<int> ParseSizeTenths(const CString& text);
    // The stored tenths shown in points with one decimal.
    static CString SizeText(int tenths);

    // A face that is not installed leaves its list empty; the stored face then stays, so a font
    // missing on this machine is not lost. An unreadable size leaves its stored size; the very
    // small parts font is never stored larger than the diagram font.
    void StoreInto(GeneralSettings& settings) const;
};
