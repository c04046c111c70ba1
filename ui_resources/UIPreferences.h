#pragma once

#include "platform/core/CString.h"

// The font and colour preferences the shared resources read. Before a preferences store exists,
// and for a face left empty, an unset size or a colour that is none, the preference's default
// stands in; a size is kept to the range the store allows.
namespace UIPreferences
{
CString GetFace(int prefId);
// Tenths of a point.
int GetFontSize(int prefId);
int GetColour(int prefId);
}
