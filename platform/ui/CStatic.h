#pragma once

#include "platform/ui/CWnd.h"

class CBitmap;

// Static texts, frames and pictures.
class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)

public:
    CStatic() = default;
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
    // The colour the text is drawn in (what a parent answers to the static's colour message).
    void SetTextColor(COLORREF crText);
    // Shows the bitmap (not owned); answers the previous one.
    CBitmap* SetBitmap(CBitmap* pBitmap);
    CBitmap* GetBitmap() const { return m_pBitmap; }

private:
    CBitmap* m_pBitmap = nullptr;
};
