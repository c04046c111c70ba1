/*
 * Paints fill patterns and lets the user pick one from a pop-up. The button owns the pop-up and
 * keeps the current pattern; a click passes that pattern in, waits for Pick and copies the
 * selected value back. Pop-up swatches and the sample on the button's face go through the same
 * static FillPattern, so a pattern looks alike in both.
 */
#include "preferences/ui/CQRTPatternPickerButton.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"
#include "preferences/FillPattern.h"

#include <vector>

namespace
{
constexpr int BandHeight = 5;
constexpr DWORD ButtonStyle = 1;
constexpr COLORREF Black = 0x000000;
constexpr COLORREF White = 0xFFFFFF;

// The pop-up keeps its values as DWORD. A negative pattern survives the trip: the button's initial
// -1 becomes 0xFFFFFFFF and is cast back to -1.
DWORD AsValue(int pattern)
{
    return static_cast<DWORD>(pattern);
}
} // namespace

CQRTPatternPickerCtrl::CQRTPatternPickerCtrl()
    : COXPopupBarCtrl(ButtonCount, RowCount, AsValue(FillPattern::Solid), CSize(ButtonPixels, ButtonPixels))
{
}

BOOL CQRTPatternPickerCtrl::Pick(UINT nAlignment, CRect* pParentRect, CSize offset)
{
    std::vector<DWORD>& values = GetValues();
    if (values.empty())
        for (const FillPattern::Named& named : FillPattern::Names)
            values.push_back(AsValue(named.pattern));
    // Gives every button a value: with six values for eight buttons, two solid ones are added.
    while (values.size() < GetButtonCount())
        values.push_back(AsValue(FillPattern::Solid));
    return COXPopupBarCtrl::Pick(nAlignment, pParentRect, offset);
}

// The pattern number doubles as the GDI hatch style, so hatch patterns must keep those numbers.
// Hollow ignores the colour.
void CQRTPatternPickerCtrl::FillPattern(CDC* pDC, const CRect& rect, int pattern, COLORREF color)
{
    if (pattern == FillPattern::Hollow)
        pDC->FillSolidRect(rect, White);
    else if (FillPattern::IsHatch(pattern))
    {
        CBrush hatch(pattern, color);
        pDC->FillRect(rect, &hatch);
    }
    else
        pDC->FillSolidRect(rect, color);
}

void CQRTPatternPickerCtrl::DrawButton(CDC* pDC, UINT nIndex)
{
    const std::vector<DWORD>& values = GetValues();
    if (nIndex >= values.size())
        return;
    CRect rect = GetButtonRect(nIndex);
    DrawButtonFrame(pDC, rect, values[nIndex] == GetSelectedValue());
    rect.DeflateRect(2, 2);
    CBrush frame(GetSysColor(COLOR_BTNSHADOW));
    pDC->FrameRect(rect, &frame);
    // One more pixel keeps the fill off the frame: a 30-pixel button leaves a swatch of 24.
    rect.DeflateRect(1, 1);
    FillPattern(pDC, rect, static_cast<int>(values[nIndex]), Black);
}

void CQRTPatternPickerCtrl::DrawDefaultButton(CDC* pDC)
{
    CRect rect = GetDefaultButtonRect();
    DrawButtonFrame(pDC, rect, GetSelectedValue() == GetDefaultValue());
    CBrush frame(GetSysColor(COLOR_BTNSHADOW));
    rect.DeflateRect(2, 2);
    pDC->FrameRect(rect, &frame);
    rect.DeflateRect(1, 1);
    if (static_cast<int>(GetDefaultValue()) != FillPattern::Hollow)
    {
        // The sample takes a square at the left and the text is centred in the rest. In a 100 by
        // 20 area the square is 20 wide, its filled part 16, and the text gets 80. A hollow
        // default has no sample, so its text gets the full width.
        CRect square(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
        square.DeflateRect(1, 1);
        pDC->FrameRect(square, &frame);
        square.DeflateRect(1, 1);
        FillPattern(pDC, square, static_cast<int>(GetDefaultValue()), Black);
        rect.left += rect.Height();
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(GetDefaultButtonText(), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

CQRTPatternPickerButton::CQRTPatternPickerButton() : m_pPicker(std::make_unique<CQRTPatternPickerCtrl>())
{
    SetStyleEx(ButtonStyle);
}

CQRTPatternPickerButton::~CQRTPatternPickerButton() = default;

BOOL CQRTPatternPickerButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                                     UINT nID)
{
    if (!COXBitmapButton::Create(lpszCaption, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    return m_pPicker->Create(this, POPUPBAR_NOAUTOCLOSE | POPUPBAR_NOTEAROFF);
}

void CQRTPatternPickerButton::SetPattern(int pattern, BOOL bRedraw)
{
    m_pattern = pattern;
    // The pattern may be set before the window exists; it is then simply kept for the first paint.
    if (bRedraw && m_hWnd)
        Invalidate();
}

void CQRTPatternPickerButton::OnClicked()
{
    m_pPicker->SetSelectedValue(AsValue(m_pattern));
    // The button's window may be destroyed while the pop-up is open. The handle is therefore
    // copied first, and members are used again only if it still leads to this object.
    const HWND self = m_hWnd;
    if (!m_pPicker->Pick() || FromHandle(self) != this)
        return;
    SetPattern(static_cast<int>(m_pPicker->GetSelectedValue()));
    NotifyParent(BN_CLICKED);
}

void CQRTPatternPickerButton::DrawSample(CDC* pDC, UINT nState, const CRect& rect)
{
    CString caption;
    GetWindowText(caption);
    CRect band = rect;
    if (!caption.IsEmpty())
    {
        // A caption leaves the sample a strip 5 pixels high at the bottom, of which 3 remain
        // inside the frame.
        band.top = band.bottom - BandHeight;
        band.DeflateRect(BandHeight, 0);
    }
    CBrush frame(GetSysColor(COLOR_BTNSHADOW));
    pDC->FrameRect(band, &frame);
    band.DeflateRect(1, 1);
    if (!(nState & OXBB_DISABLED))
        CQRTPatternPickerCtrl::FillPattern(pDC, band, m_pattern, Black);
}
