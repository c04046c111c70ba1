/*
 * Keeps a tip text for each tool and hands it to the tool's own Qt widget, which does the showing.
 * The map holds the texts even while the control is inactive; the widgets then get empty tips
 * until Activate puts the texts back. Tools are keyed by window handle, not by pointer, so a
 * window that has gone can be recognised by looking up its handle.
 */
#include "platform/uikit/COXToolTipCtrl.h"

#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QWidget>

IMPLEMENT_DYNAMIC(COXToolTipCtrl, CWnd)

BOOL COXToolTipCtrl::Create(CWnd* pParentWnd)
{
    // The tips are the tools' own; this window only gives the control a handle and an owner. It
    // is hidden for good: a child not hidden outright would show with a parent shown later, a
    // blank box over the parent's corner.
    if (!CreateEx(0, nullptr, L"", WS_CHILD, CRect(), pParentWnd, 0))
        return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL COXToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText)
{
    if (!pWnd || !pWnd->GetSafeHwnd() || !pkui::GetWidget(pWnd))
        return FALSE;
    DropGoneTools();
    const CString text = lpszText ? lpszText : L"";
    // Adding a window again replaces its text and keeps a single entry.
    m_tools[pWnd->GetSafeHwnd()] = text;
    Show(pWnd->GetSafeHwnd(), m_bActive ? text : CString());
    return TRUE;
}

void COXToolTipCtrl::DelTool(CWnd* pWnd)
{
    if (!pWnd)
        return;
    // Only a window listed here has its tip cleared; a tip set on another window by other means
    // stays.
    if (m_tools.erase(pWnd->GetSafeHwnd()) != 0)
        Show(pWnd->GetSafeHwnd(), CString());
}

void COXToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd)
{
    if (!pWnd)
        return;
    auto found = m_tools.find(pWnd->GetSafeHwnd());
    if (found == m_tools.end())
        return;
    found->second = lpszText ? lpszText : L"";
    // While the control is inactive the new text is only stored, and the next Activate(TRUE) shows
    // it.
    Show(found->first, m_bActive ? found->second : CString());
}

void COXToolTipCtrl::GetText(CString& str, CWnd* pWnd) const
{
    str.Empty();
    if (!pWnd)
        return;
    // The map is mutable so that the const readers can drop stale entries before they answer.
    DropGoneTools();
    if (auto found = m_tools.find(pWnd->GetSafeHwnd()); found != m_tools.end())
        str = found->second;
}

int COXToolTipCtrl::GetToolCount() const
{
    DropGoneTools();
    return static_cast<int>(m_tools.size());
}

void COXToolTipCtrl::Activate(BOOL bActivate)
{
    m_bActive = bActivate;
    DropGoneTools();
    // Passing an empty text removes the tip from the widget but leaves the map's text in place.
    for (const auto& [hWnd, text] : m_tools)
        Show(hWnd, m_bActive ? text : CString());
}

void COXToolTipCtrl::DropGoneTools() const
{
    // A handle that no longer leads to a window marks a tool as gone.
    std::erase_if(m_tools, [](const auto& tool) { return CWnd::FromHandle(tool.first) == nullptr; });
}

void COXToolTipCtrl::Show(HWND hWnd, const CString& text) const
{
    if (CWnd* tool = CWnd::FromHandle(hWnd))
        if (QWidget* widget = pkui::GetWidget(tool))
            widget->setToolTip(pkui::ToQString(text));
}
