/*
 * Draws a caption and fills the width it leaves free with an etched line two pixels high.
 * GetLineRects works out the geometry from the current text, font extent, client size and
 * alignment style, and OnPaint draws those rectangles and then fits the caption into the space
 * between them. Nothing is cached, so each paint measures the window as it is at that moment.
 */
#include "platform/uikit/COXSeparator.h"

#include "platform/ui/CDC.h"
#include "platform/ui/QtWnd.h"

IMPLEMENT_DYNAMIC(COXSeparator, CStatic)

BOOL COXSeparator::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CreateEx(0, nullptr, lpszText, dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    // A null caption is stored as an empty text, which leaves no gap in the line.
    SetWindowText(lpszText ? lpszText : L"");
    return TRUE;
}

void COXSeparator::PreSubclassWindow()
{
    // The template's static stops drawing itself; the separator draws instead.
    GetPrivate()->ownPaint = true;
    Invalidate();
}

void COXSeparator::GetLineRects(CRect& left, CRect& right)
{
    CRect client;
    GetClientRect(&client);
    CString caption;
    GetWindowText(caption);
    CClientDC dc(this);
    const int textWidth = caption.IsEmpty() ? 0 : dc.GetTextExtent(caption).cx;
    const int gap = caption.IsEmpty() ? 0 : kGap;
    const int middle = client.top + client.Height() / 2;
    // Neither bit set means a left-aligned caption, which starts at the client edge and so has a
    // line only on its right.
    const DWORD align = GetStyle() & (SS_CENTER | SS_RIGHT);
    int textLeft = client.left;
    if (align == SS_CENTER)
        textLeft = client.left + (client.Width() - textWidth) / 2;
    else if (align == SS_RIGHT)
        textLeft = client.right - textWidth;
    // With a client 100 wide, a centred caption of 40 starts at 30: the left line runs from 0 to
    // 26 and the right one from 74 to 100. A side without room gets an empty rectangle, which
    // OnPaint skips.
    left =
        textLeft - gap > client.left ? CRect(client.left, middle - 1, textLeft - gap, middle + 1) : CRect();
    const int textRight = textLeft + textWidth + gap;
    right = textRight < client.right ? CRect(textRight, middle - 1, client.right, middle + 1) : CRect();
}

void COXSeparator::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CString caption;
    GetWindowText(caption);
    CRect left;
    CRect right;
    GetLineRects(left, right);
    for (const CRect& line : {left, right})
    {
        if (line.IsRectEmpty())
            continue;
        // The dark row above the light row gives the line its engraved look.
        dc.FillSolidRect(line.left, line.top, line.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(line.left, line.top + 1, line.Width(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    if (caption.IsEmpty())
        return;
    CRect text = client;
    // Taking the gap off again gives back the measured text position. Where a line is missing the
    // caption may use the space up to the client edge, and a longer text ends in an ellipsis.
    text.left = left.IsRectEmpty() ? client.left : left.right + kGap;
    text.right = right.IsRectEmpty() ? client.right : right.left - kGap;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    dc.DrawText(caption, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}
