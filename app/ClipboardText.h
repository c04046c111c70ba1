#pragma once

#include "platform/core/CString.h"
#include "platform/ui/WinTypes.h"

// The clipboard's plain Unicode text, as the windows that copy text share it.
bool IsUnicodeTextOnClipboard();
UINT GetUnicodeTextFormat();
// Replaces the clipboard's contents with the text (an empty text too); false when the clipboard
// could not be opened or written.
bool CopyTextToClipboard(const CString& text);
