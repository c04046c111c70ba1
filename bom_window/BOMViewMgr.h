#pragma once

// BOM: bill of materials. The eight read-only grids of the B.O.M. tab, one per sub-tab, and
// their managers: what the tab asks of them (show a sub-tab, refresh it, place, copy, column
// order). Before a sub-tab is filled, the layouts its bill depends on are brought up to date.

#include "bom_window/GridTextRows.h"
#include "bom_window/LayoutsRunner.h"
#include "platform/core/Geometry.h"

#include <array>
#include <memory>
#include <vector>

class BOM;
class BandingBOMGridMgr;
class CPKRDoc;
class CUGRowMode;
class CWnd;
class DimLumberBOMGridMgr;
class LaborBOMGridMgr;
class NonMilledBOMGridMgr;
class QuickGridMgr;
class RoughLumberBOMGridMgr;
class SheetGoodBOMGridMgr;
class SkippedPartsBOMGridMgr;
class SummaryBOMGridMgr;

class BOMViewMgr
{
public:
    static constexpr int SubTabCount = 8;
    static constexpr int FirstGridId = 6355;
    // The sub-tabs in order.
    enum SubTab
    {
        CostSummary,
        RoughLumber,
        DimLumber,
        SheetGoods,
        Banding,
        OtherItems,
        Labor,
        SkippedParts,
    };

    BOMViewMgr(CPKRDoc* document, CWnd* parent, LayoutsRunner runner);
    ~BOMViewMgr();
    BOMViewMgr(const BOMViewMgr&) = delete;
    BOMViewMgr& operator=(const BOMViewMgr&) = delete;

    // The sub-tab's text; "Cost Summary" for an index outside the tabs.
    static CString GetCategoryText(int index);
    // The targets a sub-tab's bill needs current (1 sheet goods, 2 lumber, 4 rough lumber, 255 all).
    static int GetOptimizationMask(int index);

    void ShowCategory(int index);
    void ShowGrid(int showCmd, int index);
    void HideAll();
    // Empties the grid, brings its layouts up to date and refills it; stays empty when cancelled.
    void RefreshCategory(int index);
    void RefreshAll();
    void MoveGrids(const CRect& rect);
    void ApplySizingMode();
    void ApplyHeadings();
    void ApplyGridlines();
    void InvalidateAll();
    bool HasRows(int index) const;
    CUGRowMode* GetGrid(int index) const;
    QuickGridMgr* GetManager(int index) const;
    std::shared_ptr<DimLumberBOMGridMgr> GetDimLumberGridMgr() const { return m_dimLumber; }
    std::shared_ptr<SheetGoodBOMGridMgr> GetSheetGoodGridMgr() const { return m_sheetGoods; }
    std::shared_ptr<NonMilledBOMGridMgr> GetNonMilledGridMgr() const { return m_nonMilled; }
    void SetFocus(int index);
    // The last refresh of the sub-tab could not bring its layouts up to date.
    bool IsPending(int index) const;
    // "B.O.M.: <sub-tab>", then the refreshed grid's heading line and rows.
    void CopyAsText(TextRows& rows, int index);

    // Column order of the grids in the grid state file: for each display position, the data
    // column shown there. The other-items grid is stored in its items mode.
    int GetBOMColumnCount(int index) const;
    std::vector<int> GetBOMColumnOrder(int index);
    // An order that is not a permutation of the grid's columns is ignored.
    void ApplyBOMColumnOrder(int index, const std::vector<int>& order);

private:
    bool IsValid(int index) const { return index >= 0 && index < SubTabCount; }
    // Points the managers at the bills of the document's current contents.
    void BindCurrentBills();

    CPKRDoc* m_document;
    LayoutsRunner m_runner;
    std::shared_ptr<BOM> m_bom;
    std::vector<std::shared_ptr<QuickGridMgr>> m_managers;
    std::shared_ptr<SummaryBOMGridMgr> m_summary;
    std::shared_ptr<RoughLumberBOMGridMgr> m_roughLumber;
    std::shared_ptr<DimLumberBOMGridMgr> m_dimLumber;
    std::shared_ptr<SheetGoodBOMGridMgr> m_sheetGoods;
    std::shared_ptr<BandingBOMGridMgr> m_banding;
    std::shared_ptr<LaborBOMGridMgr> m_labor;
    std::shared_ptr<NonMilledBOMGridMgr> m_nonMilled;
    std::shared_ptr<SkippedPartsBOMGridMgr> m_skipped;
    // Declared after the managers so that the grids go first: a grid knows its managers' cells.
    std::vector<std::unique_ptr<CUGRowMode>> m_grids;
    std::array<bool, SubTabCount> m_pending{};
    bool m_refreshing = false;
};
