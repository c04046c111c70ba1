/*
 * Keeps the materials tree in step with the materials database and turns the current node into a
 * selection of level, kind and object. Rebuild empties and refills the tree, then finds the former
 * selection again by its object; UpdateSelection works the other way, from the tree's current item
 * back to the object in the database. A busy flag keeps notices raised during a rebuild or during
 * the view's callback from being handled again. Renames are made on a clone and go through the
 * command history.
 */
#include "materials_window/RMTreeMgr.h"

#include "commands/CmdHistory.h"
#include "foundation/ResourceText.h"
#include "materials/CDimLumber.h"
#include "materials/CNMCatCommands.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/FindByName.h"
#include "materials/MaterialCommands.h"
#include "materials/MaterialsBase.h"
#include "materials/MilledKindTraits.h"
#include "materials/NMCategory.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CTreeCtrl.h"
#include "shell/CommandIds.h"
#include "ui_resources/TreeRedrawLock.h"

#include <optional>
#include <vector>

namespace
{
// Indexed by MaterialKind, so the order must follow that enum. Slot 0 stands for None and is never
// read, because the loop that uses the table starts at 1.
constexpr int KindLabels[] = {0,
                              RMTreeText::RoughLumber,
                              RMTreeText::DimLumber,
                              RMTreeText::SheetGoods,
                              RMTreeText::Banding,
                              RMTreeText::OtherItems,
                              RMTreeText::Labor};

// The rename of a milled material: an edit with the kind's change words.
std::shared_ptr<CommandBase> CreateMilledMaterialEditCmd(const std::shared_ptr<CSheetGoodEx>& m,
                                                         const std::shared_ptr<CSheetGoodEx>& copy)
{
    return std::make_shared<CSheetGoodEdit>(m, copy, SheetGoodEditHintFlags(*m, *copy),
                                            SheetGoodEditHintDetail(*m, *copy), false);
}
std::shared_ptr<CommandBase> CreateMilledMaterialEditCmd(const std::shared_ptr<CDimLumber>& m,
                                                         const std::shared_ptr<CDimLumber>& copy)
{
    return std::make_shared<CDimLumberEdit>(m, copy, DimLumberChangeHint(*m, *copy), 0, false);
}
std::shared_ptr<CommandBase> CreateMilledMaterialEditCmd(const std::shared_ptr<CRoughLumber>& m,
                                                         const std::shared_ptr<CRoughLumber>& copy)
{
    return std::make_shared<CRoughLumberEdit>(m, copy, RoughLumberEditHintFlags(*m, *copy), 0, false);
}

DWORD_PTR DataOf(const void* object)
{
    return reinterpret_cast<DWORD_PTR>(object);
}

// Renames one milled material through the command history. The clash test compares pointers: with
// Oak selected, typing Oak finds the selected object itself and goes on to the edit, while the
// name of another entry shows a message and changes nothing. Each kind is checked against its own
// list, so a rough and a dimensioned material may share a name.
template <class M>
void Rename(const std::shared_ptr<M>& selected, const CString& text,
            const std::vector<std::shared_ptr<M>>& list)
{
    if (!selected)
        return;
    const auto found = FindByName(list, text);
    if (found && found != selected)
    {
        AfxMessageBox(text + L" " + GetResourceText(RMTreeText::MaterialTaken), MB_OK);
        return;
    }
    // The new name goes onto a clone, so the live object still has its old name when the change
    // hints are worked out from the pair.
    std::shared_ptr<M> copy(static_cast<M*>(selected->Clone()));
    copy->SetName(text);
    GetCmdHistory().Execute(CreateMilledMaterialEditCmd(selected, copy));
}
} // namespace

RMTreeMgr::RMTreeMgr(CTreeCtrl& tree, std::function<void()> selectionChanged)
    : m_tree(tree), m_selectionChanged(std::move(selectionChanged))
{
}

void RMTreeMgr::ResetSelection()
{
    m_level = SelectionLevel::Nothing;
    m_kind = MaterialKind::None;
    m_rough.reset();
    m_dim.reset();
    m_sheet.reset();
    m_category.reset();
}

// Adds one node per object below the kind's node, sorted by label. The node carries the raw
// address and keeps nothing alive, so it serves for comparing and not for dereferencing. The
// former selection is matched by identity, not by name, so a changed name does not lose it.
template <class List, class Selected>
void RMTreeMgr::InsertChildren(MaterialKind kind, const List& list, const Selected& selected,
                               Handle& toSelect)
{
    const Handle parent = m_kindNodes[static_cast<size_t>(kind)];
    for (const auto& item : list)
    {
        if (!item)
            continue;
        const Handle node = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, item->GetName(), 0, 0, 0, 0,
                                              DataOf(item.get()), parent, TVI_SORT);
        if (selected && item == selected)
            toSelect = node;
    }
}

void RMTreeMgr::Rebuild()
{
    if (m_busy)
        return;
    // Emptying the tree and selecting a node can raise selection notices. With the flag up
    // OnSelectionChanged ignores them, so the object pointers needed to find the old selection
    // again stay as they are.
    m_busy = true;
    const SelectionLevel level = m_level;
    const MaterialKind kind = m_kind;
    // Must be read before the items are deleted, since the old handles mean nothing afterwards. At
    // the first rebuild the handles are null and each kind starts closed.
    std::array<bool, KindCount> expanded{};
    for (size_t k = 1; k < KindCount; ++k)
        expanded[k] = m_kindNodes[k] && (m_tree.GetItemState(m_kindNodes[k], TVIS_EXPANDED) & TVIS_EXPANDED);
    // The tree is emptied and filled again out of sight, and drawn once when it is whole.
    std::optional<TreeRedrawLock> hidden(std::in_place, m_tree);
    m_tree.DeleteAllItems();
    for (size_t k = 1; k < KindCount; ++k)
        m_kindNodes[k] = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, GetResourceText(KindLabels[k]), 0, 0, 0, 0,
                                           0, TVI_ROOT, TVI_LAST);
    // A selected kind node is known again by its kind alone; for a selected child this stays null
    // until InsertChildren meets its object.
    Handle toSelect = level == SelectionLevel::KindNode ? m_kindNodes[static_cast<size_t>(kind)] : nullptr;
    if (MaterialsBase* db = GetMaterialsDatabase())
    {
        InsertChildren(MaterialKind::RoughLumber, db->GetRoughLumberList(), m_rough, toSelect);
        InsertChildren(MaterialKind::DimLumber, db->GetDimLumberList(), m_dim, toSelect);
        InsertChildren(MaterialKind::SheetGoods, db->GetSheetGoodList(), m_sheet, toSelect);
        InsertChildren(MaterialKind::OtherItems, db->GetCategoryList(), m_category, toSelect);
    }
    // Nodes can open only once they have children, so this follows the inserts.
    for (size_t k = 1; k < KindCount; ++k)
        if (expanded[k])
            m_tree.Expand(m_kindNodes[k], TVE_EXPAND);
    if (toSelect)
        m_tree.SelectItem(toSelect);
    else
        ResetSelection();
    hidden.reset();
    m_busy = false;
    // When the selection survives, the objects are read again and the view is not told; the
    // callback runs just when a selection was lost. Example: after a selected sheet good is
    // deleted, the level was Child and no node is found, so the view is told and can hide its
    // grid.
    if (toSelect)
        UpdateSelection();
    else if (level != SelectionLevel::Nothing && m_selectionChanged)
        m_selectionChanged();
}

void RMTreeMgr::UpdateSelection()
{
    ResetSelection();
    const Handle item = m_tree.GetSelectedItem();
    if (!item)
        return;
    for (size_t k = 1; k < KindCount; ++k)
        if (m_kindNodes[k] == item)
        {
            m_level = SelectionLevel::KindNode;
            m_kind = static_cast<MaterialKind>(k);
            return;
        }
    m_level = SelectionLevel::Child;
    // The item's data is the object itself; the label is only shown.
    const DWORD_PTR data = m_tree.GetItemData(item);
    const Handle parent = m_tree.GetParentItem(item);
    MaterialsBase* db = GetMaterialsDatabase();
    // Looks the address up among the objects now in the database instead of casting it back, so a
    // node whose object is gone yields null and not a dangling pointer. The level is then Child
    // with no object, which callers have to allow for.
    auto byData = [data](const auto& list) -> typename std::decay_t<decltype(list)>::value_type {
        for (const auto& entry : list)
            if (DataOf(entry.get()) == data)
                return entry;
        return nullptr;
    };
    if (parent == m_kindNodes[static_cast<size_t>(MaterialKind::RoughLumber)])
    {
        m_kind = MaterialKind::RoughLumber;
        m_rough = db ? byData(db->GetRoughLumberList()) : nullptr;
    }
    else if (parent == m_kindNodes[static_cast<size_t>(MaterialKind::DimLumber)])
    {
        m_kind = MaterialKind::DimLumber;
        m_dim = db ? byData(db->GetDimLumberList()) : nullptr;
    }
    else if (parent == m_kindNodes[static_cast<size_t>(MaterialKind::SheetGoods)])
    {
        m_kind = MaterialKind::SheetGoods;
        m_sheet = db ? byData(db->GetSheetGoodList()) : nullptr;
    }
    else
    {
        m_kind = MaterialKind::OtherItems;
        m_category = db ? byData(db->GetCategoryList()) : nullptr;
    }
}

void RMTreeMgr::OnSelectionChanged()
{
    if (m_busy)
        return;
    // While the callback runs, nested notices and calls to Rebuild return at once, which stops the
    // view's reaction from starting itself again.
    m_busy = true;
    UpdateSelection();
    if (m_selectionChanged)
        m_selectionChanged();
    m_busy = false;
}

bool RMTreeMgr::CanEditLabel() const
{
    if (m_level != SelectionLevel::Child)
        return false;
    return !(m_kind == MaterialKind::OtherItems && m_category == NMCategoryUnspecified::GetInstance());
}

void RMTreeMgr::RenameSelected(const CString& text)
{
    if (text.IsEmpty() || m_level != SelectionLevel::Child)
        return;
    MaterialsBase* db = GetMaterialsDatabase();
    if (!db)
        return;
    switch (m_kind)
    {
    case MaterialKind::RoughLumber:
        Rename(m_rough, text, db->GetRoughLumberList());
        break;
    case MaterialKind::DimLumber:
        Rename(m_dim, text, db->GetDimLumberList());
        break;
    case MaterialKind::SheetGoods:
        Rename(m_sheet, text, db->GetSheetGoodList());
        break;
    case MaterialKind::OtherItems:
    {
        if (!m_category)
            return;
        const auto found = FindByName(db->GetCategoryList(), text);
        if (found && found != m_category)
        {
            AfxMessageBox(text + L" " + GetResourceText(RMTreeText::CategoryTaken), MB_OK);
            return;
        }
        auto copy = m_category->Clone();
        copy->SetName(text);
        GetCmdHistory().Execute(std::make_shared<CNMCatEdit>(m_category, copy));
        break;
    }
    default:
        break;
    }
}

void RMTreeMgr::EditSelectedLabel()
{
    if (const Handle item = m_tree.GetSelectedItem())
        m_tree.EditLabel(item);
}

void RMTreeMgr::SelectKindNode(MaterialKind kind)
{
    const Handle node = m_kindNodes[static_cast<size_t>(kind)];
    if (node)
        m_tree.SelectItem(node);
}

// Selects the child that carries the address, with one rebuild if it is not there yet. If it is
// still missing, or object is null, the selection is cleared.
void RMTreeMgr::SelectChildByData(const void* object, MaterialKind kind)
{
    const auto find = [&]() -> Handle {
        const Handle parent = m_kindNodes[static_cast<size_t>(kind)];
        for (Handle child = parent ? m_tree.GetChildItem(parent) : nullptr; child;
             child = m_tree.GetNextSiblingItem(child))
            if (m_tree.GetItemData(child) == DataOf(object))
                return child;
        return nullptr;
    };
    Handle node = find();
    // A material or category just added has its node once the tree follows the database again.
    if (!node && object)
    {
        Rebuild();
        node = find();
    }
    m_tree.SelectItem(node);
}

void RMTreeMgr::ShowContextMenu(TREEITEM_HANDLE* node, const CPoint& screen, CWnd* owner)
{
    if (!node)
        return;
    // The choice of entries and their enabled state read m_level and m_kind, so the node has to
    // become current first.
    m_tree.SelectItem(node);
    struct Entry
    {
        UINT command;
        int text;
        bool enabled;
    };
    std::vector<Entry> entries;
    // A right click on the sheet goods node gives kind 3 at level KindNode: a new material is
    // offered, with rename and delete greyed. On a sheet good below it all three are enabled.
    // Banding and labor match neither branch, so no menu opens.
    if (IsMaterialKindSelected())
        entries = {{CmdId::NewMaterial, RMTreeText::NewMaterial, true},
                   {CmdId::EditMaterialName, RMTreeText::EditMaterialName, IsMaterialSelected()},
                   {CmdId::DeleteMaterial, RMTreeText::DeleteMaterial, IsMaterialSelected()}};
    else if (m_kind == MaterialKind::OtherItems)
        entries = {{CmdId::InsertCategory, RMTreeText::AddNewCategory, true},
                   {CmdId::EditCategoryName, RMTreeText::EditCategoryName, IsEditableCategorySelected()},
                   {CmdId::DeleteCategory, RMTreeText::DeleteCategory, IsEditableCategorySelected()}};
    if (entries.empty())
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    for (const Entry& entry : entries)
        menu.AppendMenu(MF_STRING | (entry.enabled ? MF_ENABLED : MF_GRAYED), entry.command,
                        GetResourceText(entry.text));
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, owner);
}

void RMTreeMgr::ClearSelection()
{
    m_tree.SelectItem(nullptr);
}

CString RMTreeMgr::GetCurrentItemText() const
{
    const Handle item = m_tree.GetSelectedItem();
    return item ? m_tree.GetItemText(item) : CString();
}

std::shared_ptr<CMaterialEx> RMTreeMgr::GetSelectedMaterial() const
{
    if (m_level != SelectionLevel::Child)
        return nullptr;
    switch (m_kind)
    {
    case MaterialKind::RoughLumber:
        return m_rough;
    case MaterialKind::DimLumber:
        return m_dim;
    case MaterialKind::SheetGoods:
        return m_sheet;
    default:
        return nullptr;
    }
}

bool RMTreeMgr::IsMaterialSelected() const
{
    return m_level == SelectionLevel::Child && m_kind >= MaterialKind::RoughLumber &&
           m_kind <= MaterialKind::SheetGoods;
}

// True on the kind node as well as on a child, unlike IsMaterialSelected. The range test relies on
// the three milled kinds being 1 to 3 in the enum.
bool RMTreeMgr::IsMaterialKindSelected() const
{
    return m_kind >= MaterialKind::RoughLumber && m_kind <= MaterialKind::SheetGoods;
}

bool RMTreeMgr::IsEditableCategorySelected() const
{
    return m_level == SelectionLevel::Child && m_kind == MaterialKind::OtherItems && m_category &&
           m_category != NMCategoryUnspecified::GetInstance();
}

// Banding and labor get no child nodes; their rows hang on the kind node itself, so that level
// counts as a selection for those two.
bool RMTreeMgr::HasGridSelection() const
{
    return m_level == SelectionLevel::Child ||
           (m_level == SelectionLevel::KindNode &&
            (m_kind == MaterialKind::Banding || m_kind == MaterialKind::Labor));
}
