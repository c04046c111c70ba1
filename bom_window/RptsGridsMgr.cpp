#include "bom_window/RptsGridsMgr.h"

#include "bom_window/SummaryGridMgr.h"
#include "document/CPKRDoc.h"
#include "foundation/ResourceText.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "platform/ui/CListBox.h"
#include "reports/BOM.h"
#include "reports/SimpleReportDTO.h"
#include "reports/StatsReportBuilder.h"

namespace
{
constexpr int EntryTextIds[] = {81, 82, 94};
constexpr int AllTargets = -1;
} // namespace

RptsGridsMgr::RptsGridsMgr(CPKRDoc* document, CListBox* list, CUGRowMode* grid, LayoutsRunner runner)
    : m_document(document), m_list(list), m_runner(std::move(runner)),
      m_grid(std::make_unique<SummaryGridMgr>(grid))
{
    m_metas = {StatsReportBuilder::MakeSummaryMeta(), StatsReportBuilder::MakeDetailedMeta(),
               StatsReportBuilder::MakePartsMeta()};
    if (m_list)
    {
        m_list->ResetContent();
        for (int id : EntryTextIds)
            m_list->AddString(GetResourceText(id));
        m_list->SetCurSel(MaterialsSummary);
    }
}

RptsGridsMgr::~RptsGridsMgr() = default;

CString RptsGridsMgr::GetTitle() const
{
    return m_metas[static_cast<size_t>(m_current)]->Title;
}

void RptsGridsMgr::Build(int report)
{
    auto& slot = m_rows[static_cast<size_t>(report)];
    slot.reset();
    m_grid->ClearGrid();
    m_pending = m_runner && !m_runner(AllTargets);
    if (m_pending || !m_document)
        return;
    auto manager = GetBOMOptMgr(m_document->GetOptMgr());
    if (!manager)
        return;
    switch (report)
    {
    case MaterialsSummary:
        slot = StatsReportBuilder::BuildMaterialsSummary(*manager->GetBOM());
        break;
    case MaterialsDetails:
        slot = StatsReportBuilder::BuildMaterialsDetails(*manager->GetBOM());
        break;
    default:
        slot = StatsReportBuilder::BuildPartsReport(m_document->GetMilledParts().GetParts());
        break;
    }
}

void RptsGridsMgr::Show(int report)
{
    m_grid->ShowReport(m_metas[static_cast<size_t>(report)], m_rows[static_cast<size_t>(report)]);
}

void RptsGridsMgr::OnSelectionChanged()
{
    const int selected = m_list ? m_list->GetCurSel() : m_current;
    if (selected >= 0 && selected < ReportCount)
        m_current = selected;
    RebuildCurrent();
}

void RptsGridsMgr::ShowCurrent()
{
    if (!m_rows[static_cast<size_t>(m_current)])
        Build(m_current);
    Show(m_current);
}

void RptsGridsMgr::RebuildCurrent()
{
    Build(m_current);
    Show(m_current);
}

void RptsGridsMgr::BuildAndShow(int report)
{
    if (report < 0 || report >= ReportCount)
        return;
    Build(report);
    Show(report);
}

void RptsGridsMgr::DropReports()
{
    for (auto& slot : m_rows)
        slot.reset();
}

void RptsGridsMgr::ResetView()
{
    DropReports();
    Show(m_current);
}

void RptsGridsMgr::CopyRows(TextRows& rows) const
{
    m_grid->CopyRows(rows, true);
}

bool RptsGridsMgr::CopyToClipboard() const
{
    TextRows rows;
    CopyRows(rows);
    return CopyTextRowsToClipboard(rows);
}
