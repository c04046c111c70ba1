/*
 * Lays out a bar of value buttons with optional text buttons above and below, and makes Pick a
 * blocking call by running a nested Qt event loop. Painting and HitTest take their rectangles from
 * the same layout methods, so what is drawn and what is hit agree. While Pick waits, m_pLoop
 * points at a Loop on its stack; a mouse release on a button, Escape or hiding the window goes
 * through Finish, which stores the choice and ends the loop. Choose then sets the selected value
 * and tells the owner; a scripted pick goes straight to Choose.
 */
#include "platform/uikit/COXPopupBarCtrl.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtWnd.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <deque>

IMPLEMENT_DYNAMIC(COXPopupBarCtrl, CWnd)

namespace
{

constexpr int kMargin = 3;
constexpr int kTextRowHeight = 22;
constexpr int kMinTextWidth = 80;

std::deque<int>& ScriptedPicks()
{
    static std::deque<int> picks;
    return picks;
}

} // namespace

// Lives on the stack of Pick. The choice starts as pickNothing, so a loop that ends without Finish
// counts as dismissed.
struct COXPopupBarCtrl::Loop
{
    QEventLoop events;
    int choice = pickNothing;
};

// The row count is held at 1 or more because the layout divides by it.
COXPopupBarCtrl::COXPopupBarCtrl(UINT nButtons, UINT nRows, DWORD dwDefault, CSize buttonSize,
                                 LPCTSTR lpszDefaultText, LPCTSTR lpszCustomText)
    : m_nButtons(nButtons), m_nRows(nRows > 0 ? nRows : 1), m_buttonSize(buttonSize), m_default(dwDefault),
      m_defaultText(lpszDefaultText ? lpszDefaultText : L""),
      m_customText(lpszCustomText ? lpszCustomText : L"")
{
}

COXPopupBarCtrl::~COXPopupBarCtrl()
{
    // Lets a waiting Pick return from its loop when the bar is destroyed under it.
    if (m_pLoop)
        m_pLoop->events.quit();
}

BOOL COXPopupBarCtrl::Create(CWnd* pOwner, DWORD dwPopupStyle)
{
    m_pOwner = pOwner;
    m_popupStyle = dwPopupStyle;
    // With a window already there, a second call changes just the owner and the style.
    if (m_hWnd)
        return TRUE;
    const CSize size = GetBarSize();
    if (!CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, size.cx, size.cy), nullptr, 0))
        return FALSE;
    if (QWidget* widget = pkui::GetWidget(this))
        widget->setWindowFlags(Qt::Popup);
    return TRUE;
}

void COXPopupBarCtrl::SetValues(const std::vector<DWORD>& values, const std::vector<CString>& names)
{
    m_values = values;
    m_names = names;
    // Gives each value a name entry, empty where the caller supplied fewer names than values.
    m_names.resize(m_values.size());
}

CSize COXPopupBarCtrl::GetBarSize() const
{
    // Rounds up so that a partly filled row still fits: 40 buttons in 4 rows give 10 columns, 41
    // give 11. With 18 by 18 buttons, 40 of them and no texts make a bar of 186 by 78; each text
    // adds 25 to the height.
    const auto columns = static_cast<int>((m_nButtons + m_nRows - 1) / m_nRows);
    int width = columns * m_buttonSize.cx;
    int height = static_cast<int>(m_nRows) * m_buttonSize.cy;
    if (!m_defaultText.IsEmpty() || !m_customText.IsEmpty())
        width = std::max(width, kMinTextWidth);
    if (!m_defaultText.IsEmpty())
        height += kTextRowHeight + kMargin;
    if (!m_customText.IsEmpty())
        height += kTextRowHeight + kMargin;
    return CSize(width + 2 * kMargin, height + 2 * kMargin);
}

CRect COXPopupBarCtrl::GetDefaultButtonRect() const
{
    if (m_defaultText.IsEmpty())
        return CRect();
    return CRect(kMargin, kMargin, GetBarSize().cx - kMargin, kMargin + kTextRowHeight);
}

CRect COXPopupBarCtrl::GetButtonRect(UINT nIndex) const
{
    if (nIndex >= m_nButtons)
        return CRect();
    const auto columns = static_cast<UINT>((m_nButtons + m_nRows - 1) / m_nRows);
    // Must match the heights GetBarSize adds. With 10 columns of 18 by 18 buttons and a default
    // text, button 13 is in column 3 of row 1, at x 3 + 54 = 57 and y 28 + 18 = 46.
    const int top = kMargin + (m_defaultText.IsEmpty() ? 0 : kTextRowHeight + kMargin);
    const int x = kMargin + static_cast<int>(nIndex % columns) * m_buttonSize.cx;
    const int y = top + static_cast<int>(nIndex / columns) * m_buttonSize.cy;
    return CRect(x, y, x + m_buttonSize.cx, y + m_buttonSize.cy);
}

CRect COXPopupBarCtrl::GetCustomButtonRect() const
{
    if (m_customText.IsEmpty())
        return CRect();
    const CSize size = GetBarSize();
    return CRect(kMargin, size.cy - kMargin - kTextRowHeight, size.cx - kMargin, size.cy - kMargin);
}

int COXPopupBarCtrl::HitTest(CPoint point) const
{
    if (GetDefaultButtonRect().PtInRect(point))
        return pickDefault;
    if (GetCustomButtonRect().PtInRect(point))
        return pickCustom;
    // Buttons beyond the values are painted as empty cells but cannot be hit.
    for (UINT i = 0; i < m_nButtons && i < m_values.size(); ++i)
        if (GetButtonRect(i).PtInRect(point))
            return static_cast<int>(i);
    return pickNothing;
}

void COXPopupBarCtrl::ScriptPicks(std::vector<int> picks)
{
    ScriptedPicks().assign(picks.begin(), picks.end());
}

BOOL COXPopupBarCtrl::Pick(UINT, CRect* pParentRect, CSize offset)
{
    // One wait at a time: a second Pick from inside the loop would overwrite m_pLoop.
    if (m_pLoop)
        return FALSE;
    if (!m_hWnd && !Create(m_pOwner, m_popupStyle))
        return FALSE;
    if (!ScriptedPicks().empty())
    {
        const int choice = ScriptedPicks().front();
        ScriptedPicks().pop_front();
        return Choose(choice) ? TRUE : FALSE;
    }
    QWidget* widget = pkui::GetWidget(this);
    CRect under;
    if (pParentRect)
        under = *pParentRect;
    else if (m_pOwner && m_pOwner->m_hWnd)
        m_pOwner->GetWindowRect(&under);
    const CSize size = GetBarSize();
    QPoint at(under.left + offset.cx, under.bottom + offset.cy);
    if (const QScreen* screen = QGuiApplication::screenAt(at))
    {
        const QRect room = screen->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one when the bar is
        // wider than the screen, which std::clamp does not allow.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.cx)));
        // No room below, so the bar goes above: for an owner from 700 to 724, a bar 128 high and a
        // screen ending at 767, 852 is too low and the top becomes 572.
        if (at.y() + size.cy > room.bottom())
            at.setY(std::max(room.top(), under.top - size.cy));
    }
    widget->setGeometry(at.x(), at.y(), size.cx, size.cy);
    Loop loop;
    m_pLoop = &loop;
    const HWND self = m_hWnd;
    widget->show();
    widget->setFocus();
    loop.events.exec();
    // The bar may have been destroyed while the loop ran, so no member may be read before this
    // check.
    if (FromHandle(self) != this)
        return FALSE;
    // Cleared before hiding, because the hide reaches OnShowWindow, whose Finish would otherwise
    // replace the user's choice with pickNothing.
    m_pLoop = nullptr;
    if (QWidget* still = pkui::GetWidget(this))
        still->hide();
    return Choose(loop.choice) ? TRUE : FALSE;
}

void COXPopupBarCtrl::Finish(int choice)
{
    if (!m_pLoop)
        return;
    m_pLoop->choice = choice;
    m_pLoop->events.quit();
}

bool COXPopupBarCtrl::Choose(int choice)
{
    bool chosen = false;
    // A scripted choice has not been through HitTest, so the index is checked here against both
    // the values and the button count; the sign is tested before the cast.
    if (choice >= 0 && static_cast<size_t>(choice) < m_values.size() &&
        static_cast<UINT>(choice) < m_nButtons)
    {
        m_selected = m_values[static_cast<size_t>(choice)];
        chosen = true;
    }
    else if (choice == pickDefault && !m_defaultText.IsEmpty())
    {
        m_selected = m_default;
        chosen = true;
    }
    else if (choice == pickCustom && !m_customText.IsEmpty())
    {
        // The override sets the selected value itself; FALSE leaves the pick unmade and the owner
        // untold.
        chosen = OnCustomButton() != FALSE;
    }
    // The selected value is already set, so the owner can read it while handling the message.
    if (chosen && m_pOwner && m_pOwner->m_hWnd)
        m_pOwner->SendMessage(WM_POPUPBAR_PICKED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    return chosen;
}

void COXPopupBarCtrl::DrawButtonFrame(CDC* pDC, const CRect& rect, bool selected)
{
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    if (selected)
        pDC->Draw3dRect(rect, shadow, light);
}

void COXPopupBarCtrl::DrawButton(CDC* pDC, UINT nIndex)
{
    const CRect rect = GetButtonRect(nIndex);
    const bool hasValue = nIndex < m_values.size();
    DrawButtonFrame(pDC, rect, hasValue && m_values[nIndex] == m_selected);
    if (!hasValue)
        return;
    CRect sample = rect;
    // An 18 by 18 cell leaves a 12 by 12 framed sample with 10 by 10 of colour inside.
    sample.DeflateRect(3, 3);
    CBrush frame(GetSysColor(COLOR_BTNSHADOW));
    pDC->FrameRect(sample, &frame);
    sample.DeflateRect(1, 1);
    pDC->FillSolidRect(sample, m_values[nIndex]);
}

void COXPopupBarCtrl::DrawDefaultButton(CDC* pDC)
{
    CRect rect = GetDefaultButtonRect();
    DrawButtonFrame(pDC, rect, m_selected == m_default);
    CBrush frame(GetSysColor(COLOR_BTNSHADOW));
    rect.DeflateRect(2, 2);
    pDC->FrameRect(rect, &frame);
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(m_defaultText, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void COXPopupBarCtrl::DrawCustomButton(CDC* pDC)
{
    CRect rect = GetCustomButtonRect();
    CBrush frame(GetSysColor(COLOR_BTNSHADOW));
    rect.DeflateRect(2, 2);
    pDC->FrameRect(rect, &frame);
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(m_customText, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void COXPopupBarCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(client, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    if (!m_defaultText.IsEmpty())
        DrawDefaultButton(&dc);
    for (UINT i = 0; i < m_nButtons; ++i)
        DrawButton(&dc, i);
    if (!m_customText.IsEmpty())
        DrawCustomButton(&dc);
}

void COXPopupBarCtrl::OnLButtonUp(UINT, CPoint point)
{
    const int hit = HitTest(point);
    // A release between or outside the buttons is ignored and the bar stays open.
    if (hit != pickNothing)
        Finish(hit);
}

void COXPopupBarCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE)
    {
        Finish(pickNothing);
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COXPopupBarCtrl::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CWnd::OnShowWindow(bShow, nStatus);
    if (!bShow)
        Finish(pickNothing);
}
