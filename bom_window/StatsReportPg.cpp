#include "bom_window/StatsReportPg.h"

#include "bom_window/ReportsViewMgr.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogTemplate.h"
#include "ui_resources/UIResources.h"

namespace
{
CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 160;
    t.cy = 200;
    t.style = WS_CHILD;
    return t;
}
} // namespace

StatsReportPg::StatsReportPg(ReportsViewMgr& owner) : CPropertyPage(MakeTemplate()), m_owner(owner)
{
    m_nIDTemplate = TemplateId;
}

StatsReportPg::~StatsReportPg() = default;

BOOL StatsReportPg::CreatePage(CWnd* parent)
{
    return CreateIndirect(GetTemplate(), parent);
}

BOOL StatsReportPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_list = std::make_unique<CListBox>();
    m_list->Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 0, 0), this, ListId);
    m_list->SetFont(&UIResources::Instance()->GetGridBoldFont());
    return TRUE;
}

BOOL StatsReportPg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == ListId && HIWORD(wParam) == LBN_SELCHANGE)
    {
        m_owner.OnStatsSelectionChanged();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void StatsReportPg::Layout(const CRect& rect)
{
    MoveWindow(&rect);
    if (m_list)
        m_list->MoveWindow(0, 0, rect.Width(), rect.Height());
}

void StatsReportPg::OnSize(UINT nType, int cx, int cy)
{
    CPropertyPage::OnSize(nType, cx, cy);
    if (m_list)
        m_list->MoveWindow(0, 0, cx, cy);
}
