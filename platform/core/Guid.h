#pragma once

#include "platform/core/ErrorCodes.h"
#include "platform/core/Tchar.h"

struct GUID
{
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using LPOLESTR = wchar_t*;

bool operator==(const GUID& a, const GUID& b);

// A new random (version 4) identifier from the system's cryptographic random source.
HRESULT CoCreateGuid(GUID* guid);

// The registry text of the identifier, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case
// hexadecimal. Answers the characters written including the terminator (39), or 0 when the
// buffer holds fewer than 39 characters (nothing is written then).
int StringFromGUID2(const GUID& guid, LPOLESTR text, int maxChars);
