#pragma once

// COX: the prefix of the UI kit's classes. A push button that draws itself in steps a derived
// class can change: background, image, text, focus rectangle, drop-down arrow, with DrawSample
// between the text and the focus for what the button shows of its value. The style value, the
// tooltip and the flat ("track") look are the kit's settings. A click calls OnClicked, which by
// default tells the parent BN_CLICKED. No image list is drawn yet: DrawImage draws nothing.
// Header free of Qt.

#include "platform/ui/CButton.h"

class CDC;

// The state bits a drawing step gets.
constexpr UINT OXBB_PUSHED = 0x0001;
constexpr UINT OXBB_FOCUSED = 0x0002;
constexpr UINT OXBB_DISABLED = 0x0004;
constexpr UINT OXBB_HOT = 0x0008;

class COXBitmapButton : public CButton
{
    DECLARE_DYNAMIC(COXBitmapButton)

public:
    COXBitmapButton() = default;
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The kit's style value; repaints when the window exists.
    void SetStyleEx(DWORD dwStyle);
    DWORD GetStyleEx() const { return m_styleEx; }
    void SetToolTip(BOOL bToolTip);
    BOOL GetToolTip() const { return m_bToolTip; }
    void SetToolTipText(LPCTSTR lpszText);
    // Flat until the mouse is over it.
    void SetTrackLook(BOOL bTrackLook);
    BOOL GetTrackLook() const { return m_bTrackLook; }
    void SetDropDownArrow(BOOL bArrow);
    // How far the face moves while pushed.
    CSize GetPushedOffset() const { return CSize(1, 1); }
    // The face inside the margins.
    CRect GetContentRect() const;
    // The size the caption needs, with the margins.
    virtual CSize GetFitButtonSize();

    // What a click does; the button may be gone when this returns.
    virtual void OnClicked();

protected:
    virtual void DrawButton(CDC* pDC, UINT nState);
    virtual void DrawBackground(CDC* pDC, UINT nState, const CRect& rect);
    virtual void DrawImage(CDC* pDC, UINT nState, const CRect& rect);
    virtual void DrawText(CDC* pDC, UINT nState, const CRect& rect);
    virtual void DrawSample(CDC* pDC, UINT nState, const CRect& rect);
    virtual void DrawFocusRectangle(CDC* pDC, UINT nState, const CRect& rect);
    virtual void DrawDropDownArrow(CDC* pDC, UINT nState, const CRect& rect);
    UINT GetDrawState() const;

    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;

    static constexpr int kMargin = 4;
    static constexpr int kArrowWidth = 12;

private:
    DWORD m_styleEx = 0;
    BOOL m_bToolTip = FALSE;
    BOOL m_bTrackLook = FALSE;
    BOOL m_bDropDownArrow = FALSE;
    CString m_toolTip;
    bool m_pushed = false;
    bool m_hot = false;
};
