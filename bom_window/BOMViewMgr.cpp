/*
 * Keeps one grid and one grid manager per sub-tab in two vectors that share the sub-tab index, so
 * an index passed by IsValid fits both. A refresh binds the managers to the document's current
 * bills, asks the layouts runner to bring the needed targets up to date and then fills the rows.
 * When the runner returns false, the sub-tab stays empty and is marked pending. A flag stops the
 * document update sent by a run from starting a nested refresh. Showing or copying a sub-tab goes
 * through the same refresh.
 */
#include "bom_window/BOMViewMgr.h"

#include "bom_window/BandingBOMGridMgr.h"
#include "bom_window/DimLumberBOMGridMgr.h"
#include "bom_window/LaborBOMGridMgr.h"
#include "bom_window/NonMilledBOMGridMgr.h"
#include "bom_window/RoughLumberBOMGridMgr.h"
#include "bom_window/SheetGoodBOMGridMgr.h"
#include "bom_window/SkippedPartsBOMGridMgr.h"
#include "bom_window/SummaryBOMGridMgr.h"
#include "document/CPKRDoc.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "grids/ui/CUGRowMode.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "reports/BOM.h"
#include "reports/StockBOMs.h"

#include <algorithm>

namespace
{
// Both tables are indexed by SubTab, so their order must follow the enum and their length must
// stay SubTabCount.
constexpr int SubTabTextIds[] = {4634, 4638, 4635, 4639, 10, 4637, 4636, 4641};
constexpr int OptimizationMasks[] = {255, 4, 2, 1, 0, 16, 8, 255};
constexpr int AllTargets = 255;
// The sum of the bits 1, 2 and 4. Masks 16 and 8 share no bit with it, so other items and labor
// are filled without a layout run, as is banding with mask 0.
constexpr int LayoutKinds = 7; // sheet goods, dimensioned lumber, rough lumber
constexpr int BOMTextId = 5040;

// The bills of the document's current contents; none without an optimization manager.
std::shared_ptr<BOM> BillsOf(CPKRDoc* document)
{
    auto manager = document ? GetBOMOptMgr(document->GetOptMgr()) : nullptr;
    return manager ? manager->GetBOM() : nullptr;
}
} // namespace

BOMViewMgr::BOMViewMgr(CPKRDoc* document, CWnd* parent, LayoutsRunner runner)
    : m_document(document), m_runner(std::move(runner))
{
    for (int index = 0; index < SubTabCount; ++index)
    {
        auto grid = std::make_unique<CUGRowMode>();
        // Created with an empty rectangle; MoveGrids gives the grid its place. The ids run from
        // 6355 to 6362, one per sub-tab.
        grid->CreateGrid(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent,
                         static_cast<UINT>(FirstGridId + index));
        m_grids.push_back(std::move(grid));
    }
    // Touches only the grids, so it can run before the managers exist.
    ApplyGridlines();
    m_bom = BillsOf(document);
    // The managers below take their bills from this object without a null check, so an empty BOM
    // stands in until BindCurrentBills finds the document's own.
    if (!m_bom)
        m_bom = std::make_shared<BOM>();
    const std::shared_ptr<BOM>& bom = m_bom;
    m_summary = std::make_shared<SummaryBOMGridMgr>(m_grids[CostSummary].get(), bom);
    m_roughLumber =
        std::make_shared<RoughLumberBOMGridMgr>(m_grids[RoughLumber].get(), bom->GetRoughLumberBOM());
    m_dimLumber = std::make_shared<DimLumberBOMGridMgr>(m_grids[DimLumber].get(), bom->GetDimLumberBOM());
    m_sheetGoods = std::make_shared<SheetGoodBOMGridMgr>(m_grids[SheetGoods].get(), bom->GetSheetGoodsBOM());
    m_banding = std::make_shared<BandingBOMGridMgr>(m_grids[Banding].get(), bom->GetBandingBOM());
    m_nonMilled = std::make_shared<NonMilledBOMGridMgr>(m_grids[OtherItems].get(), bom->GetNonMilledBOM());
    m_labor = std::make_shared<LaborBOMGridMgr>(m_grids[Labor].get(), bom->GetLaborBOM());
    m_skipped = std::make_shared<SkippedPartsBOMGridMgr>(m_grids[SkippedParts].get(), document);
    // The order must match SubTab, because this list is indexed with the same number as m_grids.
    // Other items come before labor here, as in the enum.
    m_managers = {m_summary, m_roughLumber, m_dimLumber, m_sheetGoods,
                  m_banding, m_nonMilled,   m_labor,     m_skipped};
    for (const auto& manager : m_managers)
        manager->Setup();
}

BOMViewMgr::~BOMViewMgr() = default;

void BOMViewMgr::BindCurrentBills()
{
    // New and Open replace the document's contents and with them its bills.
    std::shared_ptr<BOM> bom = BillsOf(m_document);
    // Without a bill the managers keep the one they have; the same pointer means that nothing was
    // replaced. The skipped-parts manager is not rebound below because it was built on the
    // document rather than on a bill.
    if (!bom || bom == m_bom)
        return;
    m_bom = std::move(bom);
    m_summary->SetBOM(m_bom);
    m_roughLumber->SetBill(m_bom->GetRoughLumberBOM());
    m_dimLumber->SetBill(m_bom->GetDimLumberBOM());
    m_sheetGoods->SetBill(m_bom->GetSheetGoodsBOM());
    m_banding->SetBill(m_bom->GetBandingBOM());
    m_nonMilled->SetBill(m_bom->GetNonMilledBOM());
    m_labor->SetBill(m_bom->GetLaborBOM());
}

CString BOMViewMgr::GetCategoryText(int index)
{
    if (index < 1 || index >= SubTabCount)
        index = CostSummary;
    return GetResourceText(SubTabTextIds[index]);
}

// An index outside the tabs gives 0, which asks for no layouts.
int BOMViewMgr::GetOptimizationMask(int index)
{
    return index >= 0 && index < SubTabCount ? OptimizationMasks[index] : 0;
}

void BOMViewMgr::ShowCategory(int index)
{
    // With an invalid index ShowGrid returns early, so all grids end up hidden.
    HideAll();
    ShowGrid(SW_SHOW, index);
}

void BOMViewMgr::ShowGrid(int showCmd, int index)
{
    if (!IsValid(index))
        return;
    m_grids[static_cast<size_t>(index)]->ShowWindow(showCmd);
    // Any command other than SW_HIDE also refreshes, so showing a grid can start a layout run.
    if (showCmd != SW_HIDE)
        RefreshCategory(index);
}

void BOMViewMgr::HideAll()
{
    for (const auto& grid : m_grids)
        grid->ShowWindow(SW_HIDE);
}

void BOMViewMgr::RefreshCategory(int index)
{
    // The run behind a refresh sends the document's update, which would ask for this refresh again.
    if (!IsValid(index) || m_refreshing)
        return;
    BindCurrentBills();
    // Set before the runner is called and cleared only after the fill, so that a nested call
    // returns at the check above.
    m_refreshing = true;
    CUGRowMode* grid = m_grids[static_cast<size_t>(index)].get();
    QuickGridMgr& manager = *m_managers[static_cast<size_t>(index)];
    {
        // The lock lives until the end of this block, covering both the emptying and the refill.
        GridRedrawLock lock(grid);
        // Emptied before the run, so that a cancelled one leaves no rows from the earlier state.
        manager.ClearRows();
        const int mask = GetOptimizationMask(index);
        bool current = true;
        // The runner takes -1 for all targets, otherwise just the layout bits. Dimensioned lumber
        // has mask 2 and calls m_runner(2); the cost summary has 255 and calls m_runner(-1).
        // Without a runner, or without layout bits, the sub-tab counts as current.
        if ((mask & LayoutKinds) != 0 && m_runner)
            current = m_runner(mask == AllTargets ? -1 : (mask & LayoutKinds));
        m_pending[static_cast<size_t>(index)] = !current;
        if (current)
            manager.Fill();
    }
    m_refreshing = false;
}

void BOMViewMgr::RefreshAll()
{
    if (m_refreshing)
        return;
    BindCurrentBills();
    // One run for all targets serves every sub-tab, instead of one run per sub-tab in the loop.
    const bool current = !m_runner || m_runner(-1);
    for (int index = 0; index < SubTabCount; ++index)
    {
        // After a failed run only sub-tabs that depend on layouts become pending: the cost
        // summary, the three lumber and sheet tabs and the skipped parts. Banding, other items and
        // labor are still filled.
        m_pending[static_cast<size_t>(index)] = !current && (GetOptimizationMask(index) & LayoutKinds) != 0;
        if (!m_pending[static_cast<size_t>(index)])
            m_managers[static_cast<size_t>(index)]->Fill();
        else
            m_managers[static_cast<size_t>(index)]->ClearRows();
    }
}

void BOMViewMgr::MoveGrids(const CRect& rect)
{
    for (int index = 0; index < SubTabCount; ++index)
    {
        m_grids[static_cast<size_t>(index)]->MoveWindow(&rect);
        // Sizing follows the move so that it works with the grid's new rectangle.
        m_managers[static_cast<size_t>(index)]->ApplySizing();
    }
}

void BOMViewMgr::ApplySizingMode()
{
    const int mode = PrefValue::Int(PrefId::GridFitMode);
    for (const auto& manager : m_managers)
        manager->SetSizingMode(mode);
}

void BOMViewMgr::ApplyHeadings()
{
    for (const auto& manager : m_managers)
        manager->ApplyHeadings();
}

void BOMViewMgr::ApplyGridlines()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    // Gridlines are on when there are no preferences to read.
    const BOOL lines = prefs == nullptr || prefs->GetBool(PrefId::GridGridlines) ? TRUE : FALSE;
    for (const auto& grid : m_grids)
        grid->SetGridLines(lines);
}

void BOMViewMgr::InvalidateAll()
{
    for (const auto& grid : m_grids)
        grid->RedrawAll();
}

bool BOMViewMgr::HasRows(int index) const
{
    return IsValid(index) && m_grids[static_cast<size_t>(index)]->GetNumberRows() > 0;
}

CUGRowMode* BOMViewMgr::GetGrid(int index) const
{
    return IsValid(index) ? m_grids[static_cast<size_t>(index)].get() : nullptr;
}

QuickGridMgr* BOMViewMgr::GetManager(int index) const
{
    return IsValid(index) ? m_managers[static_cast<size_t>(index)].get() : nullptr;
}

void BOMViewMgr::SetFocus(int index)
{
    if (IsValid(index))
        m_grids[static_cast<size_t>(index)]->SetFocus();
}

bool BOMViewMgr::IsPending(int index) const
{
    return IsValid(index) && m_pending[static_cast<size_t>(index)];
}

void BOMViewMgr::CopyAsText(TextRows& rows, int index)
{
    rows.clear();
    // This row is written even for an invalid index, which then gets the cost summary's text and
    // no grid rows.
    rows.push_back({GetResourceText(BOMTextId) + L": " + GetCategoryText(index)});
    if (!IsValid(index))
        return;
    // Refreshed first so that the copy reflects current layouts; if the run is cancelled, no data
    // rows follow.
    RefreshCategory(index);
    for (auto& row : GridToParsedRows(m_managers[static_cast<size_t>(index)]->GetData()))
        rows.push_back(std::move(row));
}

int BOMViewMgr::GetBOMColumnCount(int index) const
{
    if (!IsValid(index))
        return 0;
    // The other-items grid can also be in its categories-only mode, so its count is the fixed one
    // of the items mode, whichever mode is on.
    if (index == OtherItems)
        return NonMilledBOMGridMgr::ItemColumns;
    return m_managers[static_cast<size_t>(index)]->GetColumnCount();
}

std::vector<int> BOMViewMgr::GetBOMColumnOrder(int index)
{
    std::vector<int> order;
    if (!IsValid(index))
        return order;
    // The stored order describes the items mode, so the grid is switched to it before its columns
    // are read, and it stays in that mode.
    if (index == OtherItems && m_nonMilled->IsCategoriesOnly())
        m_nonMilled->ToggleCategoriesOnly();
    CUGRowMode* grid = m_grids[static_cast<size_t>(index)].get();
    for (int position = 0; position < grid->GetNumberCols(); ++position)
        order.push_back(grid->GetColTranslation(position));
    return order;
}

void BOMViewMgr::ApplyBOMColumnOrder(int index, const std::vector<int>& order)
{
    if (!IsValid(index))
        return;
    if (index == OtherItems && m_nonMilled->IsCategoriesOnly())
        m_nonMilled->ToggleCategoriesOnly();
    CUGRowMode* grid = m_grids[static_cast<size_t>(index)].get();
    const int columns = grid->GetNumberCols();
    // Sorted, a valid order must read 0, 1, 2 and so on up to the last column. {2, 0, 1} passes
    // for three columns; {0, 0, 2} fails at column 1, where 0 is found. The size is compared
    // first, which keeps the index in range, and nothing is changed until the whole order has
    // passed.
    std::vector<int> sorted(order);
    std::sort(sorted.begin(), sorted.end());
    for (int column = 0; column < columns; ++column)
        if (static_cast<int>(sorted.size()) != columns || sorted[static_cast<size_t>(column)] != column)
            return;
    for (int position = 0; position < columns; ++position)
        grid->SetColTranslation(position, order[static_cast<size_t>(position)]);
    // The headings are applied again once the columns have their new positions.
    m_managers[static_cast<size_t>(index)]->ApplyHeadings();
}
