#pragma once

#include "platform/core/CString.h"

// Pref: a user preference. What the program-wide preferences say of one preference, or false, 0
// and an empty text before any are installed (tests, the first moments of start-up).
namespace PrefValue
{
bool Bool(int id);
int Int(int id);
CString Text(int id);
} // namespace PrefValue
