#pragma once

// Rpts: reports. The left side of the Reports window: a tab control whose pages are the
// statistics reports ("Statistics") and the banding tree with its roll filter ("Banding").

#include "platform/ui/CWnd.h"

#include <memory>

class BandingTreePg;
class CXTPTabControl;
class ReportsViewMgr;
class StatsReportPg;

class RptsTreeFrame : public CWnd
{
public:
    static constexpr UINT TabsId = 6111;
    static constexpr int StatisticsTab = 0;
    static constexpr int BandingTab = 1;

    explicit RptsTreeFrame(ReportsViewMgr& owner);
    ~RptsTreeFrame() override;

    BOOL Create(CWnd* parent, const CRect& rect, UINT id);
    CXTPTabControl& GetTabs() const { return *m_tabs; }
    StatsReportPg& GetStatsPage() const { return *m_stats; }
    BandingTreePg& GetBandingPage() const { return *m_banding; }

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    ReportsViewMgr& m_owner;
    std::unique_ptr<CXTPTabControl> m_tabs;
    std::unique_ptr<StatsReportPg> m_stats;
    std::unique_ptr<BandingTreePg> m_banding;
};
