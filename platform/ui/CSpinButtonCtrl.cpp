/*
 * Holds a position within a range and passes its changes to the parent and the buddy. A press
 * enters through Step, which asks the parent with WM_NOTIFY, works out the next position, stores
 * it through SetPos and reports it with a scroll message. SetPos does the clamping and writes the
 * number into the buddy, so a press and a change by the program end in the same place.
 */
#include "platform/ui/CSpinButtonCtrl.h"

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* widget =
        pkui::CreateControlWidget(UPDOWN_CLASS, dwStyle, 0, CString(), pkui::GetClientWidget(pParentWnd));
    return pkui::AttachWidget(this, widget, pParentWnd, nID, dwStyle, rect);
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    lower = m_nLower;
    upper = m_nUpper;
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    const int previous = m_nPos;
    // The ends are sorted first because std::clamp needs its low bound not above its high one:
    // with a range of 100 to 0, a position of 120 becomes 100.
    m_nPos = std::clamp(nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
    if ((GetStyle() & UDS_SETBUDDYINT) && GetBuddy())
    {
        CString text;
        text.Format(L"%d", m_nPos);
        GetBuddy()->SetWindowText(text);
    }
    return previous;
}

int CSpinButtonCtrl::GetPos() const
{
    return m_nPos;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    CWnd* previous = GetBuddy();
    m_hBuddy = pWndBuddy ? pWndBuddy->m_hWnd : nullptr;
    return previous;
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return FromHandle(m_hBuddy);
}

void CSpinButtonCtrl::Step(int nDelta)
{
    // A range given high to low turns the arrows round.
    const int delta = m_nLower > m_nUpper ? -nDelta : nDelta;
    NMUPDOWN notice;
    notice.hdr.hwndFrom = m_hWnd;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notice.hdr.code = UDN_DELTAPOS;
    notice.iPos = m_nPos;
    notice.iDelta = delta;
    const HWND self = m_hWnd;
    CWnd* parent = GetParent();
    LRESULT refused = 0;
    if (parent)
        refused = parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                                      reinterpret_cast<LPARAM>(&notice));
    if (refused || FromHandle(self) != this)
        return;
    const int lower = std::min(m_nLower, m_nUpper);
    const int upper = std::max(m_nLower, m_nUpper);
    // The step is read back from the notice, so a handler may change it. With 0 to 100, 101 wraps
    // to 0 under UDS_WRAP; otherwise SetPos holds it at 100.
    int next = m_nPos + notice.iDelta;
    if (GetStyle() & UDS_WRAP)
        next = next > upper ? lower : (next < lower ? upper : next);
    SetPos(next);
    if (parent)
        parent->SendMessage((GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                            MAKEWPARAM(4 /* SB_THUMBPOSITION */, static_cast<UINT>(m_nPos)),
                            reinterpret_cast<LPARAM>(m_hWnd));
}
