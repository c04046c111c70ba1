#pragma once

#include "platform/core/Tchar.h"

#include <vector>

class CBitmap;

// The layouts window's own button pictures (the diagram bar's turn and label buttons, the tool
// bar, the style items and the thumbnails' buttons), painted at any size as a strip of square
// cells on a transparent ground, one per command in order. A command the layouts window has no
// picture for gets the program's common one.
void PaintLayoutsIconStrip(CBitmap& bitmap, const std::vector<UINT>& commands, int size);
// Whether the layouts window paints the command's picture itself.
bool HasLayoutsIcon(UINT command);
