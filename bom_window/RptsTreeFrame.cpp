#include "bom_window/RptsTreeFrame.h"

#include "bom_window/BandingTreePg.h"
#include "bom_window/ReportsViewMgr.h"
#include "bom_window/StatsReportPg.h"
#include "foundation/ResourceText.h"
#include "platform/commandbars/CXTPTabControl.h"

namespace
{
constexpr int StatisticsTextId = 65;
constexpr int BandingTextId = 17;
constexpr int TabAppearance = 0;
constexpr int TabColor = 32;
} // namespace

RptsTreeFrame::RptsTreeFrame(ReportsViewMgr& owner) : m_owner(owner) {}

RptsTreeFrame::~RptsTreeFrame()
{
    // The tab control lets go of the pages' windows before they go.
    m_tabs.reset();
}

BOOL RptsTreeFrame::Create(CWnd* parent, const CRect& rect, UINT id)
{
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id))
        return FALSE;
    m_tabs = std::make_unique<CXTPTabControl>();
    m_tabs->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, rect.Width(), rect.Height()), this, TabsId);
    m_tabs->GetPaintManager()->SetAppearance(TabAppearance);
    m_tabs->GetPaintManager()->SetColor(TabColor);
    m_tabs->SetAllowReorder(FALSE);
    m_tabs->SetPosition(xtpTabPositionBottom);
    m_stats = std::make_unique<StatsReportPg>(m_owner);
    m_stats->CreatePage(this);
    m_banding = std::make_unique<BandingTreePg>(m_owner);
    m_banding->CreatePage(this);
    m_tabs->InsertItem(StatisticsTab, GetResourceText(StatisticsTextId), m_stats->m_hWnd);
    m_tabs->InsertItem(BandingTab, GetResourceText(BandingTextId), m_banding->m_hWnd);
    m_tabs->SetCurSel(StatisticsTab);
    return TRUE;
}

void RptsTreeFrame::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (!m_tabs)
        return;
    // The tab control puts the pages over its client area; they lay out their own controls.
    m_tabs->MoveWindow(0, 0, cx, cy);
}

BOOL RptsTreeFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
    if (notice && notice->code == XTP_TCN_SELCHANGE && m_tabs)
    {
        m_owner.OnTabChanged(m_tabs->GetCurSel());
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}
