#pragma once

#include "platform/core/CString.h"
#include "platform/core/Tchar.h"

// The application's registry key, kept as an INI file in the user's configuration folder:
// <config>/<registry key>/<profile name>.ini. Sections and entries behave as the framework's
// profile calls do with the registry: a missing entry gives the default, a null value deletes
// the entry and a null entry the whole section.

// The maker's name the application's settings are kept under ("Fernhollow Works").
void SetRegistryKey(LPCTSTR lpszRegistryKey);
// The application's own name within it; the program file's name until set.
void SetRegistryProfileName(LPCTSTR lpszProfileName);
// The file the values live in.
CString GetRegistryProfilePath();

UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
// Binary values are stored as hexadecimal text. *ppData is allocated with new[] and owned by
// the caller; FALSE (and null) when the entry is missing or is not such a text.
BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData, UINT* pBytes);
BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, const BYTE* pData, UINT nBytes);
