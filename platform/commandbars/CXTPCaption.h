#pragma once

#include "platform/ui/CWnd.h"

// A caption bar: a strip with a text in the caption colours, above a pane.
class CXTPCaption : public CWnd
{
    DECLARE_DYNAMIC(CXTPCaption)

public:
    CXTPCaption();
    ~CXTPCaption() override;

    BOOL Create(CWnd* pParentWnd, LPCTSTR lpszWindowName, DWORD dwExStyle, DWORD dwStyle, const RECT& rect,
                UINT nID);
    // The one-pixel border, the face and the text.
    void SetCaptionColors(COLORREF clrBorder, COLORREF clrFace, COLORREF clrText);
    void UpdateCaption(LPCTSTR lpszWindowText);
    CString GetCaptionText() const;
    COLORREF GetBorderColor() const { return m_clrBorder; }
    COLORREF GetFaceColor() const { return m_clrFace; }
    COLORREF GetTextColor() const { return m_clrText; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    COLORREF m_clrBorder;
    COLORREF m_clrFace;
    COLORREF m_clrText;
};
