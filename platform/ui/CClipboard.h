#pragma once

#include "platform/core/CString.h"
#include "platform/ui/WinTypes.h"

#include <memory>
#include <vector>

class CBitmap;
class CClipboardPrivate;

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_UNICODETEXT = 13;

// A format of the program's own by name, the same number for the same name (from 0xC000); on the
// clipboard it travels as the MIME type "application/x-plankora-<name>".
UINT RegisterClipboardFormat(LPCTSTR lpszFormat);
CString GetClipboardFormatName(UINT nFormat);
CString GetClipboardMimeType(UINT nFormat);

// The clipboard. New contents are gathered between Open and Close and replace the clipboard's
// whole contents at Close; reading needs no Open.
class CClipboard
{
public:
    CClipboard();
    ~CClipboard();
    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;

    BOOL Open();
    void SetText(const CString& text);
    void SetData(UINT nFormat, const void* pData, size_t nBytes);
    void SetBitmap(CBitmap& bitmap);
    BOOL Close();

    static BOOL IsFormatAvailable(UINT nFormat);
    static BOOL GetText(CString& text);
    static BOOL GetData(UINT nFormat, std::vector<BYTE>& data);
    static void Empty();

private:
    std::unique_ptr<CClipboardPrivate> d;
};
