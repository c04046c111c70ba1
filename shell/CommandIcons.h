#pragma once

#include "platform/core/Tchar.h"

#include <vector>

class CBitmap;

// The program's own tool-bar icons, painted at start-up at any size: a strip of square cells,
// one per command in order, on a transparent ground. A command without a picture of its own
// gets a plain marker, so no button is ever blank.
void PaintCommandIconStrip(CBitmap& bitmap, const std::vector<UINT>& commands, int size);
// Whether the command has a picture of its own.
bool HasCommandIcon(UINT command);
