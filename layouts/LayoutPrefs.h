#pragma once

#include "foundation/PreferenceIds.h"
#include "platform/core/CString.h"

// The preferences the layouts window reads, by id; before a preferences store exists (and for a
// face left empty) the given default stands in.
namespace LayoutPrefs
{
bool GetBool(int id, bool fallback);
int GetInt(int id, int fallback);
double GetDouble(int id, double fallback);
CString GetFace(int id);
// A font size in tenths of a point, kept to the range the store allows.
int GetFontSize(int id, int fallback);
void SetBool(int id, bool value);
void SetInt(int id, int value);
}
