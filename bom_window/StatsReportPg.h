#pragma once

// Stats: statistics. The Statistics page of the Reports window's left side: the list of the
// statistics reports, which the owner fills; a change of its selection shows that report.

#include "platform/ui/CPropertyPage.h"

#include <memory>

class CListBox;
class ReportsViewMgr;

class StatsReportPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 102;
    static constexpr int ListId = 32152;

    explicit StatsReportPg(ReportsViewMgr& owner);
    ~StatsReportPg() override;

    BOOL CreatePage(CWnd* parent);
    CListBox* GetList() const { return m_list.get(); }
    // Fills the rectangle (in the page's parent) with the list.
    void Layout(const CRect& rect);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;

private:
    ReportsViewMgr& m_owner;
    std::unique_ptr<CListBox> m_list;
};
