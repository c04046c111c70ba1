/*
 * Shows the project's optimization results as a tree with two roots, materials below them and
 * targets below the materials, and translates the selected item into a LayoutsTreeSelection.
 * Refresh throws all items away, fills the tree again and finds the earlier selection by its
 * material or criteria, since item handles do not survive. The maps filled on the way lead from
 * items to results and back, and hold only until the next ResetRoots. While the code changes the
 * tree, m_suppress keeps selection events from the controller; a choice by the user reaches it
 * through OnSelectionChanged.
 */
#include "layouts/LayoutsTreeMgr.h"

#include "diagrams/DiagramNamingRegistry.h"
#include "document/CPKRDoc.h"
#include "foundation/ResourceText.h"
#include "layouts/LayoutsCommandIds.h"
#include "layouts/LayoutsFrame.h"
#include "layouts/LayoutsSelection.h"
#include "layouts/LayoutsViewMgr.h"
#include "optimize/ITargetCriteria.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/ui/CMenu.h"

#include <vector>

namespace
{
constexpr int RoleOther = 3;
constexpr int RolePrimary = 1;
constexpr int RoleSecondary = 2;
constexpr int KindDimLumber = 2;
constexpr int KindSheetGood = 3;
} // namespace

LayoutsTreeMgr::LayoutsTreeMgr(LayoutsViewMgr* controller, IDoc* doc) : m_controller(controller), m_doc(doc)
{
}

void LayoutsTreeMgr::SetTree(const std::shared_ptr<LayoutsTreeCtrl>& tree)
{
    // The old tree must stop calling this object before it is let go. The root handles belong to
    // that tree, so they are dropped too.
    if (m_tree)
        m_tree->SetListener(nullptr);
    m_tree = tree;
    if (m_tree)
        m_tree->SetListener(this);
    m_sheetGoodsRoot = nullptr;
    m_dimLumberRoot = nullptr;
}

void LayoutsTreeMgr::ResetRoots()
{
    if (!m_tree || !m_tree->GetSafeHwnd())
        return;
    m_suppress = true;
    // Two items are just the bare roots, which say nothing about what the user opened, so the
    // earlier flags are kept.
    if (m_tree->GetCount() > 2)
    {
        // A root without children counts as expanded, so it opens once it gets some. If sheet
        // goods are collapsed and lumber is empty, the flags become false and true.
        const auto expanded = [this](HTREEITEM root) {
            return !root || !m_tree->ItemHasChildren(root) ||
                   (m_tree->GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        };
        m_dimLumberExpanded = expanded(m_dimLumberRoot);
        m_sheetGoodsExpanded = expanded(m_sheetGoodsRoot);
    }
    // The maps hold handles of items about to be deleted, and some are keyed by plain addresses,
    // so they are emptied together with the tree.
    m_resultsRoles.clear();
    m_itemResults.clear();
    m_materialItems.clear();
    m_targetItems.clear();
    m_tree->SetRedraw(FALSE);
    m_tree->DeleteAllItems();
    m_tree->SetRedraw(TRUE);
    m_sheetGoodsRoot = m_tree->InsertItem(GetResourceText(TextSheetGoods));
    m_dimLumberRoot = m_tree->InsertItem(GetResourceText(TextDimLumber));
    m_suppress = false;
}

LayoutsTreeSelection LayoutsTreeMgr::Refresh(const LayoutsTreeSelection& previous)
{
    ResetRoots();
    if (!m_tree || !m_tree->GetSafeHwnd())
        return {};
    // ResetRoots has cleared the flag on its way out, so it is set again for the filling and
    // selecting.
    m_suppress = true;
    FillRoot(false, m_sheetGoodsRoot);
    FillRoot(true, m_dimLumberRoot);
    if (m_dimLumberExpanded)
        m_tree->Expand(m_dimLumberRoot, TVE_EXPAND);
    if (m_sheetGoodsExpanded)
        m_tree->Expand(m_sheetGoodsRoot, TVE_EXPAND);
    switch (previous.Kind)
    {
    case LayoutsSelection::SheetGoodsRoot:
        m_tree->SelectItem(m_sheetGoodsRoot);
        break;
    case LayoutsSelection::DimLumberRoot:
        m_tree->SelectItem(m_dimLumberRoot);
        break;
    case LayoutsSelection::SheetGoodMaterial:
    case LayoutsSelection::DimLumberMaterial:
        // A material is found by its address alone. One whose object was made anew, or that has no
        // target node, is not found, and the first target is selected instead.
        if (const auto it = m_materialItems.find(previous.Material.get()); it != m_materialItems.end())
            m_tree->SelectItem(it->second);
        else
            SelectFirstTarget();
        break;
    case LayoutsSelection::SheetGoodThickness:
    case LayoutsSelection::DimLumberThickness:
        if (HTREEITEM item = FindTargetItem(previous.Criteria))
            m_tree->SelectItem(item);
        else
            SelectFirstTarget();
        break;
    default:
        SelectFirstTarget();
        break;
    }
    m_suppress = false;
    // The selection events were held back, so the caller learns the outcome from this result.
    return GetSelection();
}

HTREEITEM LayoutsTreeMgr::FindTargetItem(const std::shared_ptr<OptTargetCriteria>& criteria) const
{
    if (!criteria)
        return nullptr;
    // The same criteria object is the quick case; the loop below compares by content.
    if (const auto it = m_targetItems.find(criteria.get()); it != m_targetItems.end())
        return it->second;
    // A target made again for the same material and thickness is the same node.
    for (const auto& [item, results] : m_itemResults)
        if (const auto other = results->GetCriteria(); other && other->IsEqual(criteria))
            return item;
    return nullptr;
}

void LayoutsTreeMgr::FillRoot(bool dimLumber, HTREEITEM root)
{
    auto* project = dynamic_cast<CPKRDoc*>(m_doc);
    const auto manager = project ? GetBOMOptMgr(project->GetOptMgr()) : nullptr;
    if (!manager)
        return;
    // The results of one material under one node, in the order the bills keep them.
    std::vector<
        std::pair<std::shared_ptr<IOptimizableMaterial>, std::vector<std::shared_ptr<OptimizationResults>>>>
        materials;
    // Groups by material in a vector, not a map, to keep the order of arrival: results for
    // materials A, B, A give A with two entries and B with one.
    for (const auto& results : manager->GetResults(dimLumber))
    {
        if (!results || !results->GetTarget())
            continue;
        const auto material = results->GetTarget()->GetMaterial();
        auto it = std::find_if(materials.begin(), materials.end(),
                               [&](const auto& entry) { return entry.first == material; });
        if (it == materials.end())
            it = materials.insert(materials.end(), {material, {}});
        it->second.push_back(results);
    }
    for (const auto& [material, resultsList] : materials)
    {
        CString name;
        resultsList.front()->GetTarget()->GetMaterialName(name);
        const int role =
            project->GetProjSettings().GetMaterialRoleByName(name, dimLumber ? KindDimLumber : KindSheetGood);
        CString label = name;
        // Other roles leave the plain material name as the label.
        if (role == RolePrimary || role == RoleSecondary)
        {
            CString suffix;
            suffix.Format(L" (%s)", static_cast<LPCTSTR>(
                                        GetResourceText(role == RolePrimary ? TextPrimary : TextSecondary)));
            label += suffix;
        }
        // Materials are sorted by label under their root, while the targets below them keep the
        // order of the results.
        HTREEITEM materialItem = m_tree->InsertItem(label, root, TVI_SORT);
        bool first = true;
        for (const auto& results : resultsList)
        {
            // Results without diagram stacks get no node.
            if (!results->HasDiagramStacks())
                continue;
            CString description;
            results->GetDescription(description);
            CString text;
            text.Format(
                L"%s. %s",
                static_cast<LPCTSTR>(DiagramNamingRegistry::GetInstance().GetLetters(results->GetTarget())),
                static_cast<LPCTSTR>(description));
            HTREEITEM child = m_tree->InsertItem(text, materialItem, TVI_LAST);
            // Role 0 is stored as 3, so that a 0 from GetSelectedMaterialRole is left to mean that
            // no target is selected.
            m_resultsRoles[results.get()] = role == 0 ? RoleOther : role;
            m_itemResults[child] = results;
            if (const auto criteria = results->GetCriteria())
                m_targetItems[criteria.get()] = child;
            // Recorded with the first target node, so Refresh can find only materials that have at
            // least one.
            if (first)
                m_materialItems[material.get()] = materialItem;
            first = false;
            // A tree item can be expanded only once it has a child, so this comes after the
            // insertion.
            m_tree->Expand(materialItem, TVE_EXPAND);
        }
    }
}

// Looks under sheet goods first, then under lumber, and clears the selection when neither gives a
// target.
void LayoutsTreeMgr::SelectFirstTarget()
{
    for (HTREEITEM root : {m_sheetGoodsRoot, m_dimLumberRoot})
        if (HTREEITEM material = root ? m_tree->GetChildItem(root) : nullptr)
            if (HTREEITEM target = m_tree->GetChildItem(material))
            {
                m_tree->SelectItem(target);
                return;
            }
    m_tree->SelectItem(nullptr);
}

// Tells the kind from the depth of the item: a root as grandparent means a thickness, a root as
// parent a material, and otherwise the item may be a root itself. The roots are checked for null
// first, because a top item has a null parent and grandparent, which would otherwise equal a root
// not yet made.
int LayoutsTreeMgr::SelectionKind() const
{
    if (!m_tree || !m_sheetGoodsRoot || !m_dimLumberRoot)
        return LayoutsSelection::NoNode;
    HTREEITEM a = m_tree->GetSelectedItem();
    if (!a)
        return LayoutsSelection::NoNode;
    HTREEITEM c = m_tree->GetParentItem(a);
    HTREEITEM g = c ? m_tree->GetParentItem(c) : nullptr;
    if (g == m_sheetGoodsRoot)
        return LayoutsSelection::SheetGoodThickness;
    if (g == m_dimLumberRoot)
        return LayoutsSelection::DimLumberThickness;
    if (c == m_sheetGoodsRoot)
        return LayoutsSelection::SheetGoodMaterial;
    if (c == m_dimLumberRoot)
        return LayoutsSelection::DimLumberMaterial;
    if (a == m_sheetGoodsRoot)
        return LayoutsSelection::SheetGoodsRoot;
    if (a == m_dimLumberRoot)
        return LayoutsSelection::DimLumberRoot;
    return LayoutsSelection::NoNode;
}

std::shared_ptr<OptimizationResults> LayoutsTreeMgr::GetSelectedResults() const
{
    const int kind = SelectionKind();
    // Only thickness nodes carry results; the roots and the materials give null.
    if (kind != LayoutsSelection::SheetGoodThickness && kind != LayoutsSelection::DimLumberThickness)
        return nullptr;
    const auto it = m_itemResults.find(m_tree->GetSelectedItem());
    return it == m_itemResults.end() ? nullptr : it->second;
}

// Results and criteria are filled in only for a thickness node. A root leaves everything but the
// kind empty.
LayoutsTreeSelection LayoutsTreeMgr::GetSelection() const
{
    LayoutsTreeSelection selection;
    selection.Kind = SelectionKind();
    selection.Results = GetSelectedResults();
    if (selection.Results)
    {
        selection.Criteria = selection.Results->GetCriteria();
        if (selection.Results->GetTarget())
            selection.Material = selection.Results->GetTarget()->GetMaterial();
    }
    else if (selection.Kind == LayoutsSelection::SheetGoodMaterial ||
             selection.Kind == LayoutsSelection::DimLumberMaterial)
    {
        // A material node stands for the material of its first target.
        HTREEITEM child = m_tree->GetChildItem(m_tree->GetSelectedItem());
        if (const auto it = m_itemResults.find(child);
            child && it != m_itemResults.end() && it->second->GetTarget())
            selection.Material = it->second->GetTarget()->GetMaterial();
    }
    return selection;
}

int LayoutsTreeMgr::GetSelectedMaterialRole() const
{
    const auto results = GetSelectedResults();
    if (!results)
        return 0;
    const auto it = m_resultsRoles.find(results.get());
    return it == m_resultsRoles.end() ? 0 : it->second;
}

void LayoutsTreeMgr::Reselect()
{
    if (!m_tree || !m_tree->GetSafeHwnd())
        return;
    m_suppress = true;
    // The selection itself does not change; the item is only scrolled into view, and events raised
    // by that are not passed on.
    if (HTREEITEM item = m_tree->GetSelectedItem())
        m_tree->EnsureVisible(item);
    m_suppress = false;
    Invalidate();
}

void LayoutsTreeMgr::Invalidate()
{
    if (m_tree && m_tree->GetSafeHwnd())
        m_tree->Invalidate(TRUE);
}

bool LayoutsTreeMgr::IsSheetGoodsRootSelected() const
{
    return m_tree && m_sheetGoodsRoot && m_tree->GetSelectedItem() == m_sheetGoodsRoot;
}

void LayoutsTreeMgr::OnSelectionChanged()
{
    if (m_suppress)
        return;
    m_controller->OnTreeSelChanged(GetSelection());
}

void LayoutsTreeMgr::OnRightClick(HTREEITEM, const POINT& screenPoint)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // The clicked item is not used, so the menu is the same for every node.
    menu.AppendMenu(MF_STRING, LayoutsCmd::PinAllInNode, GetResourceText(TextPinAll));
    menu.AppendMenu(MF_STRING, LayoutsCmd::UnpinAllInNode, GetResourceText(TextUnpinAll));
    if (LayoutsFrame* frame = m_controller->GetFrame())
        frame->TrackMenu(menu, screenPoint);
}

void LayoutsTreeMgr::OnResized()
{
    m_controller->OnTreeResized();
}
