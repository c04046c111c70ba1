/*
 * Links the tree of banding materials to the two report grids below it. Rebuild recreates the tree
 * from the bill and tries to keep the earlier choice; OnSelectionChanged turns the selected item
 * into a name filter and fills both grids with it. The grid managers also read that filter back
 * through their owner pointer when they refill on their own.
 */
#include "bom_window/BandingReportsMgr.h"

#include "bom_window/BandingPartDetailsGridMgr.h"
#include "bom_window/BandingReportRules.h"
#include "bom_window/BandingRequirementsGridMgr.h"
#include "foundation/ResourceText.h"
#include "materials/BandingInfo.h"
#include "materials/IBandingMaterial.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/CWaitCursor.h"
#include "reports/BandingBOM.h"
#include "reports/BandingBOMLineItem.h"

#include <iterator>

namespace
{
// Indexed by the roll filter, 0 to 2.
constexpr int RootTextIds[] = {5218, 153, 139};
constexpr int NoBandingTextId = 20;
constexpr int RollOnly = 1;
} // namespace

BandingReportsMgr::BandingReportsMgr(std::shared_ptr<BandingBOM> bill, std::shared_ptr<ReportsData> data,
                                     CTreeCtrl* tree, CUGRowMode* topGrid, CUGRowMode* bottomGrid)
    : m_bill(std::move(bill)), m_data(std::move(data)), m_tree(tree),
      m_partDetails(std::make_unique<BandingPartDetailsGridMgr>(m_data, topGrid, this)),
      m_requirements(std::make_unique<BandingRequirementsGridMgr>(m_data, bottomGrid, this))
{
}

BandingReportsMgr::~BandingReportsMgr() = default;

void BandingReportsMgr::SetBills(std::shared_ptr<BandingBOM> bill, std::shared_ptr<ReportsData> data)
{
    // Only swaps the data; the tree and grids show it after the next Rebuild.
    m_bill = std::move(bill);
    m_data = std::move(data);
    m_partDetails->SetData(m_data);
    m_requirements->SetData(m_data);
}

void BandingReportsMgr::Rebuild()
{
    CWaitCursor wait;
    // Changing the tree can send selection notices. OnSelectionChanged ignores them while this is
    // set, and the direct call at the end fills the grids once.
    m_rebuilding = true;
    const int rollFilter = BandingReportRules::RollFilter();
    CString rootText = GetResourceText(NoBandingTextId);
    if (m_bill && m_bill->HasAnyContent() && rollFilter >= 0 &&
        rollFilter < static_cast<int>(std::size(RootTextIds)))
        rootText = GetResourceText(RootTextIds[rollFilter]);
    const CString oldFilter = m_filter;
    // The filter comes back only if its material is still listed, so a vanished material falls
    // back to the root and shows all.
    m_filter.Empty();
    m_remembered = nullptr;
    if (m_tree)
    {
        m_tree->DeleteAllItems();
        m_root = m_tree->InsertItem(rootText);
        if (m_bill)
            for (const auto& row : m_bill->GetLineItems())
            {
                const auto& banding = row->GetBanding();
                if (rollFilter != 0 &&
                    (banding && banding->GetBandingInfo().IsRollStock()) != (rollFilter == RollOnly))
                    continue;
                const CString name = row->GetName();
                if (!oldFilter.IsEmpty() && name == oldFilter)
                    m_filter = name;
                HTREEITEM item = m_tree->InsertItem(name, m_root);
                // The filter was set just above for the matching row, so this item is the match;
                // the null test keeps the first one when a name occurs twice.
                if (!m_filter.IsEmpty() && m_remembered == nullptr)
                    m_remembered = item;
            }
        m_tree->Expand(m_root, TVE_EXPAND);
        m_tree->SelectItem(m_remembered ? m_remembered : m_root);
    }
    m_rebuilding = false;
    OnSelectionChanged();
}

void BandingReportsMgr::OnSelectionChanged()
{
    if (m_rebuilding)
        return;
    HTREEITEM selected = m_tree ? m_tree->GetSelectedItem() : nullptr;
    // The root's text is a caption, not a material name, so it must not become a filter.
    if (selected && selected != m_root)
        m_filter = m_tree->GetItemText(selected);
    else
        m_filter.Empty();
    m_partDetails->Fill(m_filter);
    m_requirements->Fill(m_filter);
}

void BandingReportsMgr::CopyBoth(TextRows& rows) const
{
    m_partDetails->CopyRows(rows, true);
    rows.push_back({CString()});
    m_requirements->CopyRows(rows, true);
}
