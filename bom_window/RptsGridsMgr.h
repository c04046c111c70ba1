#pragma once

// Rpts: reports. The Statistics page of the Reports window: the list of the three statistics
// reports and the grid that shows the chosen one. Built reports stay until they are dropped.

#include "bom_window/GridTextRows.h"
#include "bom_window/LayoutsRunner.h"

#include <array>
#include <memory>

class CListBox;
class CPKRDoc;
class CUGRowMode;
class SummaryGridMgr;
struct SimpleReportDTO;
struct SimpleReportMetaDTO;

class RptsGridsMgr
{
public:
    // The list's entries in order.
    enum Report
    {
        MaterialsSummary,
        MaterialsDetails,
        PartsSummary,
        ReportCount
    };

    RptsGridsMgr(CPKRDoc* document, CListBox* list, CUGRowMode* grid, LayoutsRunner runner);
    ~RptsGridsMgr();
    RptsGridsMgr(const RptsGridsMgr&) = delete;
    RptsGridsMgr& operator=(const RptsGridsMgr&) = delete;

    // The list's selection became the current report: it is built anew and shown.
    void OnSelectionChanged();
    void ShowCurrent();
    void RebuildCurrent();
    // Builds and shows that report; the current report stays.
    void BuildAndShow(int report);
    void DropReports();
    // Drops the built reports and shows the current report's headings alone.
    void ResetView();
    CString GetTitle() const;
    int GetCurrent() const { return m_current; }
    // The last build could not bring the layouts up to date: the grid shows headings alone.
    bool IsPending() const { return m_pending; }
    void CopyRows(TextRows& rows) const;
    bool CopyToClipboard() const;
    SummaryGridMgr& GetGridMgr() const { return *m_grid; }

private:
    void Build(int report);
    void Show(int report);

    CPKRDoc* m_document;
    CListBox* m_list;
    LayoutsRunner m_runner;
    std::array<std::shared_ptr<SimpleReportMetaDTO>, ReportCount> m_metas;
    std::array<std::shared_ptr<SimpleReportDTO>, ReportCount> m_rows;
    std::unique_ptr<SummaryGridMgr> m_grid;
    int m_current = MaterialsSummary;
    bool m_pending = false;
};
