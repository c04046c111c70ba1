#pragma once

#include "platform/core/CString.h"

// The font and colour preferences the shared resources read. Before a preferences store exists,
// and for a face left empty or a size out of its range, the preference's default stands in.
namespace UIPreferences
{
CString GetFace(int prefId);
// Tenths of a point.
int GetFontSize(int prefId);
int GetColour(int prefId);
}
