/*
 * Wraps the clipboard for plain Unicode text; a copy counts as done only when the final Close
 * succeeds too.
 */
#include "app/ClipboardText.h"

#include "platform/ui/CClipboard.h"

bool IsUnicodeTextOnClipboard()
{
    return CClipboard::IsFormatAvailable(CF_UNICODETEXT) != FALSE;
}

UINT GetUnicodeTextFormat()
{
    return CF_UNICODETEXT;
}

bool CopyTextToClipboard(const CString& text)
{
    CClipboard clipboard;
    if (!clipboard.Open())
        return false;
    clipboard.SetText(text);
    return clipboard.Close() != FALSE;
}
