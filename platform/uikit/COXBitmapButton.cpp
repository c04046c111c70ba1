/*
 * Paints a push button by hand and turns mouse and keyboard input into clicks. Each paint derives
 * the state bits afresh and passes them through a fixed sequence of drawing steps, of which the
 * image and sample steps are empty here. A press is remembered in m_pushed and leads to OnClicked
 * when released over the enabled button; Space and Enter go there directly. OnClicked sends
 * BN_CLICKED to the parent.
 */
#include "platform/uikit/COXBitmapButton.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

IMPLEMENT_DYNAMIC(COXBitmapButton, CButton)

BOOL COXBitmapButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CreateEx(0, nullptr, lpszCaption, dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    // The caption is set before the tooltip, because SetToolTip falls back to the window text when
    // no tooltip text was given.
    SetWindowText(lpszCaption ? lpszCaption : L"");
    SetToolTip(m_bToolTip);
    return TRUE;
}

void COXBitmapButton::SetStyleEx(DWORD dwStyle)
{
    m_styleEx = dwStyle;
    if (m_hWnd)
        Invalidate();
}

void COXBitmapButton::SetToolTip(BOOL bToolTip)
{
    m_bToolTip = bToolTip;
    if (QWidget* widget = pkui::GetWidget(this))
    {
        CString caption;
        GetWindowText(caption);
        const CString& text = m_toolTip.IsEmpty() ? caption : m_toolTip;
        // The caption is copied at this moment, so a later caption change needs another call. An
        // empty string removes the tooltip.
        widget->setToolTip(bToolTip ? pkui::ToQString(text) : QString());
    }
}

void COXBitmapButton::SetToolTipText(LPCTSTR lpszText)
{
    m_toolTip = lpszText ? lpszText : L"";
    SetToolTip(m_bToolTip);
}

void COXBitmapButton::SetTrackLook(BOOL bTrackLook)
{
    m_bTrackLook = bTrackLook;
    // WA_Hover makes Qt repaint when the mouse enters or leaves, which the frame of the track look
    // depends on.
    if (QWidget* widget = pkui::GetWidget(this))
        widget->setAttribute(Qt::WA_Hover, bTrackLook != FALSE);
    if (m_hWnd)
        Invalidate();
}

void COXBitmapButton::SetDropDownArrow(BOOL bArrow)
{
    m_bDropDownArrow = bArrow;
    if (m_hWnd)
        Invalidate();
}

CRect COXBitmapButton::GetContentRect() const
{
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(kMargin, kMargin);
    if (m_bDropDownArrow)
        rect.right -= kArrowWidth;
    return rect;
}

CSize COXBitmapButton::GetFitButtonSize()
{
    CString caption;
    GetWindowText(caption);
    CClientDC dc(this);
    const CSize text = caption.IsEmpty() ? CSize(0, 0) : dc.GetOutputTextExtent(caption);
    // Mirrors GetContentRect: the margins and arrow width taken off there are added to the text
    // size here.
    return CSize(text.cx + 2 * kMargin + (m_bDropDownArrow ? kArrowWidth : 0), text.cy + 2 * kMargin);
}

void COXBitmapButton::OnClicked()
{
    NotifyParent(BN_CLICKED);
}

UINT COXBitmapButton::GetDrawState() const
{
    UINT state = 0;
    if (m_pushed)
        state |= OXBB_PUSHED;
    if (CWnd::GetFocus() == this)
        state |= OXBB_FOCUSED;
    if (!IsWindowEnabled())
        state |= OXBB_DISABLED;
    if (const QWidget* widget = pkui::GetWidget(this); widget && widget->underMouse())
        state |= OXBB_HOT;
    return state;
}

void COXBitmapButton::DrawButton(CDC* pDC, UINT nState)
{
    CRect client;
    GetClientRect(&client);
    CRect content = GetContentRect();
    if (nState & OXBB_PUSHED)
        content.OffsetRect(GetPushedOffset());
    // The background fills the whole client area, so it must come first. The pushed offset moves
    // just the content; focus rectangle and arrow stay put.
    DrawBackground(pDC, nState, client);
    DrawImage(pDC, nState, content);
    DrawText(pDC, nState, content);
    DrawSample(pDC, nState, content);
    DrawFocusRectangle(pDC, nState, client);
    DrawDropDownArrow(pDC, nState, client);
}

void COXBitmapButton::DrawBackground(CDC* pDC, UINT nState, const CRect& rect)
{
    pDC->FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
    // With the track look the button is flat until it is hot, pushed or focused; without it the
    // frame is always drawn.
    const bool framed = !m_bTrackLook || (nState & (OXBB_HOT | OXBB_PUSHED | OXBB_FOCUSED));
    if (!framed)
        return;
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    if (nState & OXBB_PUSHED)
        pDC->Draw3dRect(rect, shadow, light);
    else
        pDC->Draw3dRect(rect, light, shadow);
}

void COXBitmapButton::DrawImage(CDC*, UINT, const CRect&) {}

void COXBitmapButton::DrawText(CDC* pDC, UINT nState, const CRect& rect)
{
    CString caption;
    GetWindowText(caption);
    if (caption.IsEmpty())
        return;
    CRect place = rect;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor((nState & OXBB_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    pDC->DrawText(caption, place, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void COXBitmapButton::DrawSample(CDC*, UINT, const CRect&) {}

void COXBitmapButton::DrawFocusRectangle(CDC* pDC, UINT nState, const CRect& rect)
{
    if (!(nState & OXBB_FOCUSED))
        return;
    CRect focus = rect;
    focus.DeflateRect(2, 2);
    CBrush brush(GetSysColor(COLOR_BTNSHADOW));
    pDC->FrameRect(focus, &brush);
}

void COXBitmapButton::DrawDropDownArrow(CDC* pDC, UINT nState, const CRect& rect)
{
    if (!m_bDropDownArrow)
        return;
    const COLORREF colour = GetSysColor((nState & OXBB_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    const int middle = rect.right - kMargin - kArrowWidth / 2;
    const int top = rect.top + rect.Height() / 2 - 2;
    // Four one-pixel rows of width 7, 5, 3 and 1, each starting one pixel further right, form a
    // triangle pointing down. In a rectangle 20 high starting at 0, top is 8 and the rows fill 8
    // to 11.
    for (int row = 0; row < 4; ++row)
        pDC->FillSolidRect(middle - 3 + row, top + row, 7 - 2 * row, 1, colour);
}

void COXBitmapButton::OnPaint()
{
    CPaintDC dc(this);
    DrawButton(&dc, GetDrawState());
}

void COXBitmapButton::OnLButtonDown(UINT, CPoint)
{
    m_pushed = true;
    SetFocus();
    // The capture brings the release here even when the mouse has left the button, so m_pushed
    // gets cleared.
    SetCapture();
    Invalidate();
}

void COXBitmapButton::OnLButtonUp(UINT, CPoint point)
{
    const bool wasPushed = m_pushed;
    m_pushed = false;
    ReleaseCapture();
    Invalidate();
    CRect client;
    GetClientRect(&client);
    // A release outside the button cancels the click. OnClicked comes last, after state and
    // capture are reset, since the parent's handler may open a dialog or destroy the button.
    if (wasPushed && client.PtInRect(point) && IsWindowEnabled())
        OnClicked();
}

void COXBitmapButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    if (m_bTrackLook)
        Invalidate();
}

void COXBitmapButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if ((nChar == VK_SPACE || nChar == VK_RETURN) && IsWindowEnabled())
    {
        // Acts on the key press itself, without the pushed look. For a disabled button the key
        // goes to the base class.
        OnClicked();
        return;
    }
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COXBitmapButton::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    // The focus rectangle and, in the track look, the frame depend on the focus.
    Invalidate();
}

void COXBitmapButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    Invalidate();
}
