#pragma once

#include "platform/core/CString.h"
#include "platform/core/FileSystem.h" // GetLastError
#include "platform/core/Tchar.h"

#include <utility>
#include <vector>

// Private-profile (INI) files with the system's rules: "[Section]" headers, "key=value" lines,
// section and key names matched without regard to case, blanks around names and values
// ignored, one pair of enclosing quotes (" or ') removed from a value, ';' lines are comments.
// The first section and the first key of a name count. Files are read as UTF-16 (with its
// byte-order mark, or little-endian text without one), UTF-8 (with or without a byte-order
// mark) or, failing that, Windows-1252; a write keeps
// the file's encoding and line ends (new files: UTF-8, CR LF). A file that holds characters
// Windows-1252 has no byte for is rewritten as UTF-8 with a byte-order mark instead of losing
// them. Every write replaces the file atomically, so it is never left half-written.

// Copies the value of the key into the buffer of nSize characters: at most nSize - 1 characters
// and a terminator; answers the characters copied. When the key is missing, the default is
// copied (null is empty; its trailing blanks are dropped). A null key copies the section's key
// names and a null section all section names instead, each ended by a terminator and the list
// by another; when they do not fit the list is cut and the answer is nSize - 2.
DWORD GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault,
                               LPWSTR lpReturnedString, DWORD nSize, LPCWSTR lpFileName);

// The leading integer of the value (a value that does not start with one gives 0); the default
// when the key is missing or its value is empty.
UINT GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, int nDefault, LPCWSTR lpFileName);

// Sets the key's value, creating the file, the section and the key as needed and keeping every
// other line as it was. A null value deletes the key, a null key the whole section. Refuses
// (FALSE, ERROR_INVALID_PARAMETER) names and values that would change the file's structure: a
// line break anywhere, '=' in a key, ']' in a section name, a key starting with '[' or ';'.
// FALSE also when the file exists but cannot be read, so an unreadable file is never replaced.
BOOL WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString, LPCWSTR lpFileName);

// Replaces the entries of the section with the "key=value" texts of the list (each ended by a
// terminator and the list by another), creating the file and the section (at the end) as needed;
// comments inside the section go with its old entries, every other line stays. Refuses (FALSE,
// ERROR_INVALID_PARAMETER) an entry without '=' and whatever WritePrivateProfileStringW refuses.
BOOL WritePrivateProfileSectionW(LPCWSTR lpAppName, LPCWSTR lpString, LPCWSTR lpFileName);

// The section names, as GetPrivateProfileStringW lists them for a null section.
DWORD GetPrivateProfileSectionNamesW(LPWSTR lpszReturnBuffer, DWORD nSize, LPCWSTR lpFileName);
// The section's "key=value" lines (names and values as read), each ended by a terminator and
// the list by another; cut to nSize - 2 as above.
DWORD GetPrivateProfileSectionW(LPCWSTR lpAppName, LPWSTR lpReturnedString, DWORD nSize, LPCWSTR lpFileName);

inline DWORD GetPrivateProfileString(LPCWSTR app, LPCWSTR key, LPCWSTR def, LPWSTR out, DWORD size,
                                     LPCWSTR file)
{
    return GetPrivateProfileStringW(app, key, def, out, size, file);
}
inline UINT GetPrivateProfileInt(LPCWSTR app, LPCWSTR key, int def, LPCWSTR file)
{
    return GetPrivateProfileIntW(app, key, def, file);
}
inline BOOL WritePrivateProfileString(LPCWSTR app, LPCWSTR key, LPCWSTR value, LPCWSTR file)
{
    return WritePrivateProfileStringW(app, key, value, file);
}
inline BOOL WritePrivateProfileSection(LPCWSTR app, LPCWSTR entries, LPCWSTR file)
{
    return WritePrivateProfileSectionW(app, entries, file);
}

// The same for our own callers, without buffer limits: false when the key (or file) is missing.
bool ReadProfileValue(const CString& fileName, LPCWSTR section, LPCWSTR key, CString& value);

// One section's entries (key, value) for WriteProfileSections, in the order they are written.
struct ProfileSection
{
    CString name;
    std::vector<std::pair<CString, CString>> entries;
};

// Writes the sections as WritePrivateProfileSectionW would one after another, but in a single
// replacement of the file, so it never holds only some of them. False (with the last error) when
// a name or entry is refused or the file cannot be read or written; the file is then unchanged.
bool WriteProfileSections(const CString& fileName, const std::vector<ProfileSection>& sections);
