#pragma once

// The Banding page of the Reports window: the tree of the project's banding materials, whose
// selection filters the parts recap and the banding requirements.

#include "bom_window/GridTextRows.h"
#include "platform/core/CString.h"

#include <memory>

class BandingBOM;
class BandingPartDetailsGridMgr;
class BandingRequirementsGridMgr;
class CTreeCtrl;
class CUGRowMode;
class ReportsData;
struct TREEITEM_HANDLE;

class BandingReportsMgr
{
public:
    BandingReportsMgr(std::shared_ptr<BandingBOM> bill, std::shared_ptr<ReportsData> data, CTreeCtrl* tree,
                      CUGRowMode* topGrid, CUGRowMode* bottomGrid);
    ~BandingReportsMgr();
    BandingReportsMgr(const BandingReportsMgr&) = delete;
    BandingReportsMgr& operator=(const BandingReportsMgr&) = delete;

    // Rebuilds the tree and selects the remembered material again, or the root when it is gone;
    // both grids fill with the choice.
    void Rebuild();
    // The tree's selection changed: a material filters both grids, the root shows all.
    void OnSelectionChanged();
    // Both reports with their titles, a blank row between.
    void CopyBoth(TextRows& rows) const;
    // The bill and report data of a project whose contents replaced the old ones.
    void SetBills(std::shared_ptr<BandingBOM> bill, std::shared_ptr<ReportsData> data);

    const CString& GetFilter() const { return m_filter; }
    BandingPartDetailsGridMgr& GetPartDetails() const { return *m_partDetails; }
    BandingRequirementsGridMgr& GetRequirements() const { return *m_requirements; }

private:
    std::shared_ptr<BandingBOM> m_bill;
    std::shared_ptr<ReportsData> m_data;
    CTreeCtrl* m_tree;
    TREEITEM_HANDLE* m_root = nullptr;
    CString m_filter;
    TREEITEM_HANDLE* m_remembered = nullptr;
    bool m_rebuilding = false;
    std::unique_ptr<BandingPartDetailsGridMgr> m_partDetails;
    std::unique_ptr<BandingRequirementsGridMgr> m_requirements;
};
