#pragma once

#include "platform/core/CString.h"

#include <string>
#include <string_view>

// Conversions between the program's wide strings and the byte forms files and archives hold.
// Bytes that are not valid in the source encoding become U+FFFD; nothing is dropped silently.

std::string ToUtf8(const CString& text);
std::string ToUtf8(std::wstring_view text);
CString FromUtf8(std::string_view bytes);

// UTF-16 code units (surrogate pairs above U+FFFF), as archives and UTF-16 files store them.
std::u16string ToUtf16(const CString& text);
CString FromUtf16(std::u16string_view units);

// Windows-1252, the 8-bit "system code page" of older files. A character without a byte
// becomes '?' and clears *lossless.
std::string ToCp1252(const CString& text, bool* lossless = nullptr);
CString FromCp1252(std::string_view bytes);

// ISO 8859-1: each byte is the code point of the same value.
std::string ToLatin1(const CString& text, bool* lossless = nullptr);
CString FromLatin1(std::string_view bytes);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);
