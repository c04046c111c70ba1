/*
 * Creates an outer window and then the text static as its child, and passes each new size on to
 * the static.
 */
#include "ui_resources/CStaticWithTip.h"

#include "ui_resources/UIResources.h"

namespace
{
constexpr DWORD Style = WS_CHILD | WS_VISIBLE;
}

BOOL CStaticWithTip::Create(LPCTSTR text, CWnd* parent, UINT id)
{
    // Both windows start empty; the static gets its size through OnSize.
    if (!CWnd::Create(nullptr, nullptr, Style, CRect(), parent, id))
        return FALSE;
    if (!m_static.Create(text, Style, CRect(), this, id))
        return FALSE;
    m_static.SetFont(&UIResources::Instance()->GetDiagramStatsFont());
    return TRUE;
}

void CStaticWithTip::SetText(LPCTSTR text)
{
    m_static.SetWindowText(text);
}

void CStaticWithTip::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size message can arrive before the static exists.
    if (m_static.GetSafeHwnd())
        m_static.MoveWindow(0, 0, cx, cy);
}
