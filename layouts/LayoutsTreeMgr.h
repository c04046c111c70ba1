#pragma once

#include "ui_resources/FHTreeCtrl.h"
#include "ui_resources/FHTreeCtrlListener.h"

#include <map>
#include <memory>

class IDoc;
class IOptimizableMaterial;
class LayoutsViewMgr;
class OptTargetCriteria;
class OptimizationResults;

// The node of the layouts tree the controller is told of.
struct LayoutsTreeSelection
{
    int Kind = 0;
    std::shared_ptr<OptimizationResults> Results;
    std::shared_ptr<IOptimizableMaterial> Material;
    std::shared_ptr<OptTargetCriteria> Criteria;
};

// The tree window of the layouts; its manager listens to it.
class LayoutsTreeCtrl : public FHTreeCtrl
{
public:
    static constexpr DWORD Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | TVS_HASBUTTONS | TVS_HASLINES |
                                   TVS_LINESATROOT | TVS_SHOWSELALWAYS;
};

// The tree of what was optimized: Sheet Goods and Dimensioned Lumber, their materials, and the
// optimization targets (thicknesses) under them. Rebuilt from the document's results, it keeps
// the node selected and the roots' expansion, and tells the controller of the user's choices.
class LayoutsTreeMgr : private FHTreeCtrlListener
{
public:
    static constexpr int TextSheetGoods = 4452;
    static constexpr int TextDimLumber = 4451;
    static constexpr int TextPrimary = 3045;
    static constexpr int TextSecondary = 3046;
    static constexpr int TextPinAll = 249;
    static constexpr int TextUnpinAll = 250;

    LayoutsTreeMgr(LayoutsViewMgr* controller, IDoc* doc);

    void SetTree(const std::shared_ptr<LayoutsTreeCtrl>& tree);
    const std::shared_ptr<LayoutsTreeCtrl>& GetTree() const { return m_tree; }
    LayoutsTreeSelection Refresh(const LayoutsTreeSelection& previous);
    void ResetRoots();
    int GetSelectedMaterialRole() const;
    void Reselect();
    void Invalidate();
    bool IsSheetGoodsRootSelected() const;
    int SelectionKind() const;
    LayoutsTreeSelection GetSelection() const;
    HTREEITEM GetSheetGoodsRoot() const { return m_sheetGoodsRoot; }
    HTREEITEM GetDimLumberRoot() const { return m_dimLumberRoot; }
    // The item of a target's criteria; null when the tree has none.
    HTREEITEM FindTargetItem(const std::shared_ptr<OptTargetCriteria>& criteria) const;

    // The tree's notices.
    void OnSelectionChanged();
    void OnRightClick(HTREEITEM item, const POINT& screenPoint);
    void OnResized();

private:
    void OnSelectionChanged(FHTreeCtrl*) override { OnSelectionChanged(); }
    void OnSized(FHTreeCtrl*) override { OnResized(); }
    void OnRightClick(FHTreeCtrl*, TREEITEM_HANDLE* item, CPoint screenPoint) override
    {
        OnRightClick(item, screenPoint);
    }
    void FillRoot(bool dimLumber, HTREEITEM root);
    void SelectFirstTarget();
    std::shared_ptr<OptimizationResults> GetSelectedResults() const;

    LayoutsViewMgr* m_controller;
    IDoc* m_doc;
    std::shared_ptr<LayoutsTreeCtrl> m_tree;
    bool m_suppress = false;
    HTREEITEM m_sheetGoodsRoot = nullptr;
    HTREEITEM m_dimLumberRoot = nullptr;
    bool m_sheetGoodsExpanded = true;
    bool m_dimLumberExpanded = true;
    std::map<const OptimizationResults*, int> m_resultsRoles;
    std::map<HTREEITEM, std::shared_ptr<OptimizationResults>> m_itemResults;
    std::map<const IOptimizableMaterial*, HTREEITEM> m_materialItems;
    std::map<const OptTargetCriteria*, HTREEITEM> m_targetItems;
};
