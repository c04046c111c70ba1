/*
 * Builds a child window with a tab strip above a grid, lays both out on each resize and passes tab
 * changes to a listener. The constructor makes the two control objects and Create makes their
 * windows; until then the size handler and the destructor skip them by testing their handles.
 */
#include "layouts/TakeOffCtrl.h"

#include "foundation/ResourceText.h"
#include "grids/ui/CUGRowMode.h"
#include "layouts/TakeOffMode.h"
#include "platform/ui/CDC.h"
#include "platform/uikit/CTabCtrl.h"
#include "ui_resources/UIResources.h"

#include <algorithm>

namespace
{
// Resource text numbers of the captions, indexed by the TakeOffMode constants, so the order must
// match them.
constexpr int TabTexts[TakeOffMode::Count] = {261, 264, 265};
constexpr DWORD GridStyle = 0x52000000;
constexpr DWORD TabsStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | TCS_HOTTRACK;
} // namespace

TakeOffCtrl::TakeOffCtrl() : m_grid(std::make_shared<CUGRowMode>()), m_tabs(std::make_shared<CTabCtrl>()) {}

TakeOffCtrl::~TakeOffCtrl()
{
    // The grid's data source goes before the grid's window.
    if (m_grid->GetSafeHwnd())
        m_grid->DetachDataSource();
}

BOOL TakeOffCtrl::Create(CWnd* parent, UINT id)
{
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), parent, id))
        return FALSE;
    // The children start with empty rectangles; OnSize gives them their places.
    if (!m_tabs->Create(TabsStyle, CRect(), this, TabsId))
        return FALSE;
    if (!m_grid->CreateGrid(GridStyle, CRect(), this, GridId))
        return FALSE;
    m_tabs->SetFont(&UIResources::Instance()->GetSmallVerdanaFont());
    for (int tab = 0; tab < TakeOffMode::Count; ++tab)
        m_tabs->InsertItem(tab, GetResourceText(TabTexts[tab]));
    return TRUE;
}

BOOL TakeOffCtrl::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void TakeOffCtrl::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_tabs->GetSafeHwnd())
        m_tabs->MoveWindow(0, TabsTop, cx, GridTop - TabsTop);
    if (m_grid->GetSafeHwnd())
    {
        // GridLeft is kept free on both sides: cx 200 gives a width of 200 - 16 = 184. Below 16
        // the result would turn negative, hence the clamp to 0.
        m_grid->MoveWindow(GridLeft, GridTop, std::max(0, cx - 2 * GridLeft),
                           std::max(0, cy - GridTop - GridBottomGap));
        m_grid->ApplyColumnSizing();
    }
}

BOOL TakeOffCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == TabsId && static_cast<int>(header->code) == TCN_SELCHANGE)
    {
        // Windows sends TCN_SELCHANGE after the selection has moved, so GetCurSel gives the newly
        // picked tab.
        if (m_tabChanged)
            m_tabChanged(m_tabs->GetCurSel());
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}
