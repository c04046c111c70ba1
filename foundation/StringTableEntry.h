#pragma once

#include "platform/core/CString.h"

#include <vector>

// Replaces the two-character sequences "\n" and "\t" by a line feed and a tab,
// as language files and string-table entries write them.
CString UnescapeEntryText(const CString& text);

// Cuts an entry into its "_"-separated tokens: runs of "_" count as one
// separator and leading ones are skipped ("Prefs_Print__Print Options" gives
// "Prefs", "Print", "Print Options").
std::vector<CString> SplitEntryTokens(const CString& text);

// A value of a private-profile file read into a buffer of the given size, so
// at most size - 1 characters; the default when the key is missing.
CString ReadProfileText(const CString& file, const CString& section, const CString& key,
                        const CString& defaultText, DWORD bufferSize);
