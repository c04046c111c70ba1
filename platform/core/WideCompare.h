#pragma once

#include "platform/core/Tchar.h"

// The C runtime's comparison of two texts by the collation of the process locale (the user's
// language), without regard to case: <0, 0 or >0. A null pointer reads as an empty text.
int _wcsicoll(const wchar_t* a, const wchar_t* b);
