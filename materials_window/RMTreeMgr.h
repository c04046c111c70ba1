#pragma once

// RM: raw materials. The controller of the materials tree of the Raw Materials tab: six kind nodes
// with the materials and other-items categories below, the selection that decides what the tab
// shows, and renames typed into a label, each one undoable edit.

#include "platform/core/CString.h"

#include <array>
#include <functional>
#include <memory>

class CTreeCtrl;
class CWnd;
class CPoint;
class CMaterialEx;
class CommandBase;
class MaterialsBase;
class CRoughLumber;
class CDimLumber;
class CSheetGoodEx;
class NMCategory;
struct TREEITEM_HANDLE;

// The kind codes of the tree, also the index of the kind nodes.
enum class MaterialKind
{
    None = 0,
    RoughLumber = 1,
    DimLumber = 2,
    SheetGoods = 3,
    Banding = 4,
    OtherItems = 5,
    Labor = 6
};

enum class SelectionLevel
{
    Nothing = 0,
    KindNode = 1,
    Child = 2
};

namespace RMTreeText
{
inline constexpr int RoughLumber = 4533;
inline constexpr int DimLumber = 4530;
inline constexpr int SheetGoods = 4534;
inline constexpr int Banding = 4;
inline constexpr int OtherItems = 4532;
inline constexpr int Labor = 4531;
inline constexpr int MaterialTaken = 4237;
inline constexpr int CategoryTaken = 4230;
inline constexpr int NewMaterial = 4468;
inline constexpr int DeleteMaterial = 4469;
inline constexpr int EditMaterialName = 4470;
inline constexpr int DeleteCategory = 4551;
inline constexpr int EditCategoryName = 4552;
inline constexpr int AddNewCategory = 4553;
} // namespace RMTreeText

class RMTreeMgr
{
public:
    static constexpr int KindCount = 7;

    // selectionChanged: the view's reaction when the user picks another node.
    RMTreeMgr(CTreeCtrl& tree, std::function<void()> selectionChanged);

    void Rebuild();
    // The node's menu of material or category commands, after making the node current; the
    // chosen command reaches owner as WM_COMMAND. Nothing for no node or a node without commands.
    void ShowContextMenu(TREEITEM_HANDLE* node, const CPoint& screen, CWnd* owner);
    void UpdateSelection();
    void OnSelectionChanged();
    bool CanEditLabel() const;
    void RenameSelected(const CString& text);
    void EditSelectedLabel();
    void SelectKindNode(MaterialKind kind);
    void SelectChildByData(const void* object, MaterialKind kind);
    void ClearSelection();

    MaterialKind GetKind() const { return m_kind; }
    SelectionLevel GetLevel() const { return m_level; }
    CString GetCurrentItemText() const;
    std::shared_ptr<CRoughLumber> GetSelectedRoughLumber() const { return m_rough; }
    std::shared_ptr<CDimLumber> GetSelectedDimLumber() const { return m_dim; }
    std::shared_ptr<CSheetGoodEx> GetSelectedSheetGood() const { return m_sheet; }
    std::shared_ptr<NMCategory> GetSelectedCategory() const { return m_category; }
    // The selected rough lumber, dimensioned lumber or sheet good, which makes the edits of the
    // information panel; empty otherwise.
    std::shared_ptr<CMaterialEx> GetSelectedEditableMaterial() const;
    // The renames of the selected material: none when another material of its kind has the name
    // (after saying so) or nothing of the kind is selected.
    std::shared_ptr<CommandBase> MakeRoughLumberRename(const CString& text) const;
    std::shared_ptr<CommandBase> MakeDimLumberRename(const CString& text) const;
    std::shared_ptr<CommandBase> MakeSheetGoodRename(const CString& text) const;
    bool IsMaterialSelected() const;
    bool IsMaterialKindSelected() const;
    bool IsEditableCategorySelected() const;
    bool HasGridSelection() const;

private:
    using Handle = TREEITEM_HANDLE*;
    void ResetSelection();
    void SaveExpandedState();
    void RestoreExpandedState();
    void InsertKindNodes();
    // The materials of the three milled kinds and the categories below their kind nodes; the node of
    // the selected object becomes toSelect.
    void InsertMaterials(MaterialsBase& db, Handle& toSelect);
    void InsertCategories(MaterialsBase& db, Handle& toSelect);
    template <class List, class Selected>
    void InsertChildren(MaterialKind kind, const List& list, const Selected& selected, Handle& toSelect);

    CTreeCtrl& m_tree;
    std::function<void()> m_selectionChanged;
    std::array<Handle, KindCount> m_kindNodes{};
    // Per kind node: expanded before the last rebuild.
    std::array<bool, KindCount> m_expanded{};
    bool m_busy = false;
    SelectionLevel m_level = SelectionLevel::Nothing;
    MaterialKind m_kind = MaterialKind::None;
    std::shared_ptr<CRoughLumber> m_rough;
    std::shared_ptr<CDimLumber> m_dim;
    std::shared_ptr<CSheetGoodEx> m_sheet;
    std::shared_ptr<NMCategory> m_category;
};
