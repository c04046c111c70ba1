#pragma once

#include "platform/core/Tchar.h"

#include <string>

// Text to number and back, always by the C rules (a point as decimal separator, no grouping)
// whatever locale the process runs in: a user's decimal comma must never change how a stored
// file or a typed length is read.
//
// The readers skip leading white space, take an optional sign and as many characters as form
// a number, and stop at the first other character. They accept decimal forms only: no "inf",
// "nan" or hexadecimal text ever becomes a value.

// Leading integer of the text, 0 when there is none; saturates at the type's limits on overflow.
int _wtoi(const wchar_t* text);
// The framework's long is 32 bits wide; the result saturates at that range so a stored value
// reads as it did there.
long _wtol(const wchar_t* text);
long long _wtoi64(const wchar_t* text);
// Leading decimal number of the text, 0.0 when there is none (±HUGE_VAL on overflow).
double _wtof(const wchar_t* text);

// The C library's wcstod and wcstol, but in the C locale: *end (when given) points behind the
// characters read, or at the text itself when no number was found; errno is ERANGE when the
// value is out of range (the result is then ±HUGE_VAL, or 0 for a value too small to hold).
double wcstod_c(const wchar_t* text, wchar_t** end);
long wcstol_c(const wchar_t* text, wchar_t** end, int base);

// "%.<decimals>f" in the C locale, for example FormatFixed(1234.5) == L"1234.500000".
std::wstring FormatFixed(double value, int decimals = 6);
