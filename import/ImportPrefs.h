#pragma once

#include "foundation/PreferenceIds.h"
#include "platform/core/CString.h"

// The preferences the import reads and keeps; before the preferences store exists the given
// fallbacks stand in and settings are not kept.
namespace ImportPrefs
{
CString GetString(int id);
void SetString(int id, const CString& value);
bool GetBool(int id, bool fallback);
void SetBool(int id, bool value);
// A folder preference, ending with a separator (empty when unset).
CString GetFolder(int id);
} // namespace ImportPrefs
