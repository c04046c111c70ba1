#pragma once

#include "platform/core/CString.h"

class CDC;
class CFont;

// A font as the preferences describe it.
struct FontSpec
{
    CString face;
    // Tenths of a point.
    int height = 0;
    int weight = 0;
    bool italic = false;
};

// Point fonts for a device context (the screen when null). Each first deletes whatever the font
// held.
void CreatePointFontFromSpec(CFont& font, CDC* dc, const FontSpec& spec);
// A vertical font reads bottom to top.
void CreatePointFontEx(CFont& font, CDC* dc, const CString& face, int height, bool bold, bool vertical);
// The bold dimensions and small parts fonts of the diagrams: the diagram face at their own sizes.
void CreateBoldDimsFont(CFont& font, CDC* dc);
void CreateSmallPartsFont(CFont& font, CDC* dc);
