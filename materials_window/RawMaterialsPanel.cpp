/*
 * Runs the tab that pairs the materials tree with a grid, an information panel, a banner and a
 * splitter bar. A change in the tree leads to ShowSelection, which commits pending edits, picks
 * the grid kind, hands the chosen object to that kind's data source and attaches the source to the
 * one grid window. Row commands then follow m_kind to the shown grid or build a command for the
 * history. Document changes come in through OnDocumentUpdate, which rebuilds the tree if needed
 * and refreshes the shown grid. Create must run before the tab is shown or placed.
 */
#include "materials_window/RawMaterialsPanel.h"

#include "commands/CmdHistory.h"
#include "commands/IDoc.h"
#include "commands/UpdateHint.h"
#include "document/CPKRDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/StringUtilities.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CLaborPartsGDM.h"
#include "grids/CNMListGDM.h"
#include "grids/GridRowRecord.h"
#include "materials/CMaterials.h"
#include "materials/CNMCatCommands.h"
#include "materials/IOptimizableMaterial.h"
#include "materials/LaborCommands.h"
#include "materials/MilledKindTraits.h"
#include "materials/OtherItemCommands.h"
#include "materials/PinnedItemsRegistry.h"
#include "materials_edit/NewMaterials.h"
#include "materials_edit/ui/MaterialRowPaste.h"
#include "materials_sync/MaterialSyncSession.h"
#include "materials_window/BandingGrid.h"
#include "materials_window/CtrlFactory.h"
#include "materials_window/KindBanner.h"
#include "materials_window/MatInfoCtrl.h"
#include "platform/ui/CClipboard.h"
#include "platform/ui/QtWnd.h"
#include "project/CLaborPart.h"
#include "project/CNonMilledPart.h"
#include "project/CPartID.h"
#include "project/IPartsDoc.h"
#include "shell/IViewMgr.h"
#include "shell/RawMaterialsPaneGeometry.h"
#include "shell/ViewType.h"

#include <QLabel>
#include <QWidget>

namespace
{
constexpr UINT TreeId = 294;
constexpr UINT GridId = 295;
constexpr int PinnedDeleteText = 222;

// The unit names each milled kind's units column offers.
constexpr int RoughLumberUnits[] = {5055, 5057, 5058, 5066, 5067};
constexpr int DimLumberUnits[] = {5055, 5056, 5057, 5058, 5062, 5063, 5064, 5066, 5067};
constexpr int SheetGoodUnits[] = {5065, 5066, 5067, 5056, 5064};

template <size_t N>
CString UnitChoices(const int (&ids)[N])
{
    std::vector<CString> names;
    for (const int id : ids)
        names.push_back(GetResourceText(id));
    return JoinSortedLines(names);
}

void Move(CWnd& wnd, const CRect& r)
{
    wnd.MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
}

// Null when there is no document or it is not a project document, since dynamic_cast passes null
// through; the callers read null as nothing pinned.
const PinnedItemsRegistry* PinnedItems(IDoc* doc)
{
    auto* project = dynamic_cast<CPKRDoc*>(doc);
    return project ? project->GetOptMgr().GetPinnedItemsRegistry() : nullptr;
}
} // namespace

RawMaterialsPanel::RawMaterialsPanel(IViewMgr* viewMgr, IDoc* doc, std::unique_ptr<ICtrlFactory> ctrlFactory)
    : m_viewMgr(viewMgr), m_doc(doc), m_materialsView(*this, m_prompts),
      m_ctrlFactory(std::move(ctrlFactory)), m_rough(this), m_dim(this), m_sheet(this), m_other(this),
      m_labor(this)
{
    // The registry is looked up at each question and not kept, so the answer follows the project's
    // present state.
    m_banding = BuildBandingGrid(this, [this](const IBandingMaterial& banding) {
        const PinnedItemsRegistry* pinned = PinnedItems(m_doc);
        return pinned && pinned->IsItemPinned(&banding);
    });
    m_treeMgr = std::make_unique<RMTreeMgr>(m_tree, [this] { ShowSelection(); });
    m_tree.SetManager(m_treeMgr.get());
    m_rough.SetUnitChoices(UnitChoices(RoughLumberUnits));
    m_dim.SetUnitChoices(UnitChoices(DimLumberUnits));
    m_sheet.SetUnitChoices(UnitChoices(SheetGoodUnits));
}

RawMaterialsPanel::~RawMaterialsPanel()
{
    // Cutting the tree off first means a late notice finds no manager and falls to the base class
    // instead of reaching an object being destroyed. Deleting a null pointer does nothing, so a
    // panel that never went through Create is torn down the same way.
    m_tree.SetManager(nullptr);
    m_infoMgr.reset();
    delete m_banner.data();
    delete m_bar.data();
}

int RawMaterialsPanel::GetViewType() const
{
    return ViewType::RawMaterials;
}

// Builds the windows in the order they depend on each other: tree and grid first, then the
// information panel, banner and bar, and last the choices, the tree's nodes and the layout that
// need them. The tab stays hidden until Show is called with another value.
void RawMaterialsPanel::Create(CWnd* parent, const CRect& panelRect)
{
    m_parent = parent;
    m_rect = panelRect;
    m_tree.Create(WS_CHILD | RMTree::Style, panelRect, parent, TreeId);
    m_grid.CreateGrid(WS_CHILD, panelRect, parent, GridId);
    // The position in this array becomes the index into m_sources, and ShowSelection indexes
    // m_sources by GridKind. The order must therefore match the enum's values; swapping two
    // entries would put one kind's rows under another kind's selection. Banding is filed under its
    // own enumerator below.
    CUGDataSource* managers[] = {&m_rough, &m_dim, &m_sheet, &m_other, &m_labor};
    for (size_t i = 0; i < 5; ++i)
        m_sources[i] = m_grid.AddDataSource(managers[i]);
    m_sources[static_cast<int>(GridKind::Banding)] = m_grid.AddDataSource(m_banding.get());
    m_rough.SetClipboardFormat(RegisterClipboardFormat(m_rough.GetClipboardFormatName()));
    m_dim.SetClipboardFormat(RegisterClipboardFormat(m_dim.GetClipboardFormatName()));
    m_sheet.SetClipboardFormat(RegisterClipboardFormat(m_sheet.GetClipboardFormatName()));
    m_other.SetClipboardFormat(RegisterClipboardFormat(m_other.GetClipboardFormatName()));
    m_labor.SetClipboardFormat(RegisterClipboardFormat(m_labor.GetClipboardFormatName()));
    m_rough.SetHeadingMenu(false);
    m_dim.SetHeadingMenu(false);
    m_sheet.SetHeadingMenu(false);
    m_other.SetHeadingMenu(false);
    m_labor.SetHeadingMenu(false);
    m_rough.SetNewRowShown(true);
    m_dim.SetNewRowShown(true);
    m_sheet.SetNewRowShown(true);
    m_other.SetNewRowShown(true);
    m_labor.SetNewRowShown(true);
    m_banding->SetNewRowShown(true);

    QWidget* host = parent ? pkui::GetClientWidget(parent) : nullptr;
    m_infoMgr = std::make_unique<MatInfoMgr>(*this, std::move(m_ctrlFactory), parent, m_materialsView,
                                             [this] { CommitEdits(); });
    m_banner = new QLabel(host);
    // The first callback turns a wanted position into an accepted one, judged against the present
    // m_rect; the second applies it and lays the panes out.
    m_bar = new SplitterBar(
        host,
        [this](int wanted, int last) { return RawMaterialsPaneGeometry::AcceptBarTop(m_rect, wanted, last); },
        [this](int top) { SetSplitterTop(top); });
    RebuildChoices();
    m_treeMgr->Rebuild();
    Place(panelRect);
    Show(SW_HIDE);
}

// The units for other items come from the database and have to be fetched again after a refresh,
// while the three milled kinds keep the fixed lists set in the constructor. Without a database the
// former choices stay.
void RawMaterialsPanel::RebuildChoices()
{
    if (MaterialsBase* db = GetMaterialsDatabase())
    {
        db->RefreshChoices();
        m_other.SetUnitChoices(db->GetUnitChoices());
    }
}

void RawMaterialsPanel::Show(int showCmd)
{
    // Set first, because ShowSelection and the banner read it to decide what may be visible.
    m_shown = showCmd != SW_HIDE;
    m_tree.ShowWindow(showCmd);
    m_grid.ShowWindow(m_shown && m_kind != GridKind::None ? SW_SHOW : SW_HIDE);
    if (m_infoMgr)
        m_infoMgr->ShowPanel(m_shown, m_treeMgr->GetSelectedEditableMaterial());
    if (m_banner)
        m_banner->setVisible(m_shown);
    if (m_bar)
        m_bar->setVisible(m_shown);
    if (m_shown)
        ShowSelection();
}

void RawMaterialsPanel::Place(const CRect& panelRect)
{
    m_rect = panelRect;
    LayoutRawMaterialsPanes();
}

void RawMaterialsPanel::LayoutRawMaterialsPanes()
{
    // Read at every layout: the large-screen switch changes it while the tab is up.
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    const bool largeScreen = prefs != nullptr && prefs->GetBool(PrefId::LayoutsLargeScreen);
    const RawMaterialsPaneGeometry panes =
        RawMaterialsPaneGeometry::Compute(m_rect, m_splitterTop, largeScreen);
    Move(m_tree, panes.tree);
    Move(m_grid, panes.grid);
    if (m_infoMgr)
        m_infoMgr->SetPosition(panes.infoPanelOrigin.top, panes.infoPanelOrigin.left);
    // During a drag the bar is left where the drag has put it, while the panes around it still
    // follow through SetSplitterTop.
    if (m_bar && !m_bar->IsDragging())
        m_bar->setGeometry(panes.bar.left, panes.bar.top, panes.bar.Width(), panes.bar.Height());
    if (m_banner)
        m_banner->setGeometry(panes.banner.left, panes.banner.top, panes.banner.Width(),
                              panes.banner.Height());
    // The banner's picture is drawn for its exact width and height, so it is made anew after the
    // banner is resized.
    ShowMaterialBanner();
}

void RawMaterialsPanel::ShowMaterialBanner()
{
    if (!m_banner)
        return;
    m_banner->setPixmap(DrawKindBanner(m_treeMgr->GetKind(), m_banner->width(), m_banner->height()));
    m_banner->setVisible(m_shown);
}

void RawMaterialsPanel::ShowSelectedMaterialInfo()
{
    if (m_infoMgr)
        m_infoMgr->SetMaterial(m_treeMgr->GetSelectedEditableMaterial());
}

void RawMaterialsPanel::RefreshStockRowGrids()
{
    if (MaterialsBase* db = GetMaterialsDatabase())
        db->RefreshNominalSizeChoices();
    // Both lumber grids are sorted again even when neither is current, as either can be shown
    // later; the redraw is needed just for a current one.
    m_rough.ResortByNominalSize(true);
    m_dim.ResortByNominalSize(true);
    if (m_kind == GridKind::RoughLumber || m_kind == GridKind::DimLumber)
        m_grid.RedrawAll();
}

void RawMaterialsPanel::SetSplitterTop(int top)
{
    m_splitterTop = top;
    if (m_parent)
        LayoutRawMaterialsPanes();
}

CUGDataSource* RawMaterialsPanel::CurrentManager()
{
    switch (m_kind)
    {
    case GridKind::RoughLumber:
        return &m_rough;
    case GridKind::DimLumber:
        return &m_dim;
    case GridKind::SheetGoods:
        return &m_sheet;
    case GridKind::OtherItems:
        return &m_other;
    case GridKind::Labor:
        return &m_labor;
    case GridKind::Banding:
        return m_banding.get();
    default:
        return nullptr;
    }
}

void RawMaterialsPanel::ShowSelection()
{
    // Pending edits belong to the rows shown so far and must be committed before a data source is
    // given another material. The commit can change the document, so the tree's selection is read
    // after it.
    CommitEdits();
    const RMTreeMgr& tree = *m_treeMgr;
    GridKind kind = GridKind::None;
    if (tree.GetLevel() == SelectionLevel::Child)
    {
        switch (tree.GetKind())
        {
        // A child whose object is no longer in the database leaves the kind at None, which hides
        // the grid. The data source still receives the null, so it is not left on the material
        // shown before.
        case MaterialKind::RoughLumber:
            if (tree.GetSelectedRoughLumber())
                kind = GridKind::RoughLumber;
            m_rough.ShowMaterial(tree.GetSelectedRoughLumber());
            break;
        case MaterialKind::DimLumber:
            if (tree.GetSelectedDimLumber())
                kind = GridKind::DimLumber;
            m_dim.ShowMaterial(tree.GetSelectedDimLumber());
            break;
        case MaterialKind::SheetGoods:
            if (tree.GetSelectedSheetGood())
                kind = GridKind::SheetGoods;
            m_sheet.ShowMaterial(tree.GetSelectedSheetGood());
            break;
        case MaterialKind::OtherItems:
            if (tree.GetSelectedCategory())
                kind = GridKind::OtherItems;
            m_other.ShowCategory(tree.GetSelectedCategory());
            break;
        default:
            break;
        }
    }
    else if (tree.GetLevel() == SelectionLevel::KindNode && tree.GetKind() == MaterialKind::Labor)
    {
        kind = GridKind::Labor;
    }
    else if (tree.GetLevel() == SelectionLevel::KindNode && tree.GetKind() == MaterialKind::Banding)
    {
        kind = GridKind::Banding;
    }
    // Other members, such as OnDocumentUpdate and Copy, choose their grid by m_kind, so it is set
    // before anything is attached or redrawn.
    m_kind = kind;
    if (kind != GridKind::None)
    {
        m_grid.AttachDataSource(m_sources[static_cast<int>(kind)]);
        switch (kind)
        {
        case GridKind::RoughLumber:
            m_rough.ApplyColumnPositions();
            m_rough.SortByDefaultColumn();
            m_rough.RefreshRowCount();
            break;
        case GridKind::DimLumber:
            m_dim.ApplyColumnPositions();
            m_dim.SortByDefaultColumn();
            m_dim.RefreshRowCount();
            break;
        case GridKind::SheetGoods:
            m_sheet.ApplyColumnPositions();
            m_sheet.SortByDefaultColumn();
            m_sheet.RefreshRowCount();
            break;
        case GridKind::OtherItems:
            m_other.ApplyColumnPositions();
            m_other.SortByDefaultColumn();
            m_other.RefreshRowCount();
            break;
        case GridKind::Banding:
            m_banding->ApplyColumnPositions();
            m_banding->SortByKeyField();
            m_banding->RefreshRowCount();
            break;
        default:
            m_labor.ApplyColumnPositions();
            m_labor.SortByDefaultColumn();
            m_labor.RefreshRowCount();
            break;
        }
        m_grid.ApplyColumnSizing();
        m_grid.RedrawAll();
    }
    m_grid.ShowWindow(m_shown && kind != GridKind::None ? SW_SHOW : SW_HIDE);
    ShowSelectedMaterialInfo();
    // A layout with an unchanged rectangle still matters: it redraws the banner for the kind now
    // selected.
    Place(m_rect);
}

void RawMaterialsPanel::OnDocumentUpdate(const UpdateHint& hint, bool /*selected*/)
{
    // The tree comes first: a rebuild that loses the selection calls ShowSelection and can change
    // m_kind, which the switch below reads.
    if (hint.HasFlags(HintFlags::MaterialNames | HintFlags::Categories))
    {
        RebuildChoices();
        m_treeMgr->Rebuild();
    }
    // Lumber rows are ordered by their nominal size: a changed size puts them in order again.
    if (hint.HasFlags(HintFlags::NominalSizes))
    {
        RebuildChoices();
        RefreshStockRowGrids();
    }
    // Compares with the whole mask, so each of its bits has to be set. Were DatabaseReplaced 6,
    // extra flags of 2 would leave 2 and not match, while 7 would leave 6 and match.
    if ((hint.GetExtraFlags() & ReloadHint::DatabaseReplaced) == ReloadHint::DatabaseReplaced)
        RebuildChoices();
    // Only the shown grid takes the hint; the others are sorted and counted again when
    // ShowSelection picks them.
    switch (m_kind)
    {
    case GridKind::RoughLumber:
        m_rough.ApplyGridHint(hint);
        m_rough.RefreshRowCount();
        break;
    case GridKind::DimLumber:
        m_dim.ApplyGridHint(hint);
        m_dim.RefreshRowCount();
        break;
    case GridKind::SheetGoods:
        m_sheet.ApplyGridHint(hint);
        m_sheet.RefreshRowCount();
        break;
    case GridKind::OtherItems:
        m_other.ApplyGridHint(hint);
        m_other.RefreshRowCount();
        break;
    case GridKind::Labor:
        m_labor.ApplyGridHint(hint);
        m_labor.RefreshRowCount();
        break;
    case GridKind::Banding:
        m_banding->ApplyGridHint(hint);
        m_banding->RefreshRowCount();
        break;
    default:
        break;
    }
    m_grid.RedrawAll();
    // Needed even after a rebuild: one that keeps the selection refreshes the tree's object
    // pointers without calling the view, so the information panel is handed the material again
    // here.
    ShowSelectedMaterialInfo();
}

void RawMaterialsPanel::Focus()
{
    m_grid.FocusGrid();
}

// Commits all six grids, not just the shown one, and then the information panel, which does not
// exist before Create. Several commands call this before they read the selection, so that they
// work on committed rows.
void RawMaterialsPanel::CommitEdits()
{
    m_rough.EndEditAndCommit();
    m_dim.EndEditAndCommit();
    m_sheet.EndEditAndCommit();
    m_other.EndEditAndCommit();
    m_labor.EndEditAndCommit();
    m_banding->EndEditAndCommit();
    if (m_infoMgr)
        m_infoMgr->CommitPendingEdits();
}

void RawMaterialsPanel::AbandonEdits()
{
    m_rough.AbandonRowEdit();
    m_dim.AbandonRowEdit();
    m_sheet.AbandonRowEdit();
    m_other.AbandonRowEdit();
    m_labor.AbandonRowEdit();
    m_banding->AbandonRowEdit();
}

bool RawMaterialsPanel::CanCopy() const
{
    return m_kind != GridKind::None && m_grid.FirstSelectedRow() >= 0;
}

// The result matters to Cut, which deletes the rows only after a successful copy. False is also
// the answer when no grid is shown.
bool RawMaterialsPanel::Copy()
{
    switch (m_kind)
    {
    case GridKind::RoughLumber:
        return m_rough.CopyRows(false);
    case GridKind::DimLumber:
        return m_dim.CopyRows(false);
    case GridKind::SheetGoods:
        return m_sheet.CopyRows(false);
    case GridKind::OtherItems:
        return m_other.CopyRows(false);
    case GridKind::Labor:
        return m_labor.CopyRows(false);
    case GridKind::Banding:
        return m_banding->CopyRows(false);
    default:
        return false;
    }
}

bool RawMaterialsPanel::IsProjectLocked()
{
    return m_doc && m_doc->IsLocked();
}

bool RawMaterialsPanel::IsSizeRowPinned(const IOptimizableSize& row)
{
    const PinnedItemsRegistry* pinned = PinnedItems(m_doc);
    return pinned && pinned->IsSizeRowPinned(&row);
}

// A material that is not optimizable, or null, fails the cast and counts as not pinned. So does
// any material while there is no registry.
bool RawMaterialsPanel::IsMaterialPinned(const std::shared_ptr<CMilledMaterial>& material)
{
    const PinnedItemsRegistry* pinned = PinnedItems(m_doc);
    const auto optimizable = std::dynamic_pointer_cast<IOptimizableMaterial>(material);
    return pinned && optimizable && pinned->IsMaterialPinned(optimizable);
}

void RawMaterialsPanel::RunRowMenuCommand(int command)
{
    switch (command)
    {
    case StockRowMenu::EditNote:
        EditRowNote();
        break;
    case StockRowMenu::DeleteNote:
        DeleteRowNote();
        break;
    case StockRowMenu::DeleteRows:
        DeleteSelectedStockRows();
        break;
    case StockRowMenu::Cut:
        if (Copy())
            DeleteSelectedStockRows();
        break;
    case StockRowMenu::Paste:
        PasteIntoCurrentKind();
        break;
    case StockRowMenu::AddToProject:
        AddSelectedToProject();
        break;
    default:
        break;
    }
}

void RawMaterialsPanel::SyncProjectMaterials()
{
    if (m_viewMgr)
        m_viewMgr->SyncProjectMaterials(SyncMode::AfterGetLatest);
}

bool RawMaterialsPanel::HasOpenProject()
{
    return m_viewMgr && m_viewMgr->HasProjectContent();
}

bool RawMaterialsPanel::CloseProjectWithPrompt()
{
    return !m_viewMgr || m_viewMgr->CloseProjectFirst();
}

bool RawMaterialsPanel::EditNote(CString& note)
{
    return m_viewMgr && m_viewMgr->EditNotes(note, CString());
}

void RawMaterialsPanel::RefreshView()
{
    m_grid.RedrawAll();
}

void RawMaterialsPanel::PostViewRefresh()
{
    // The task can run after the panel has gone. It holds a weak pointer, which does not prolong
    // the life of m_alive; once the panel's own pointer is released, lock gives null and the panel
    // is left untouched.
    std::weak_ptr<int> alive = m_alive;
    m_grid.PostTask([this, alive] {
        if (alive.lock())
            RefreshView();
    });
}

void RawMaterialsPanel::ShowSharedStateImages(int /*state*/)
{
    if (m_viewMgr)
        m_viewMgr->UpdateCommandBars();
}

void RawMaterialsPanel::DeleteSelectedStockRows()
{
    // The permission comes first: a refused delete throws nothing typed away.
    if (!EnsureEditable())
        return;
    switch (m_kind)
    {
    case GridKind::RoughLumber:
        m_rough.DeleteSelectedRows();
        break;
    case GridKind::DimLumber:
        m_dim.DeleteSelectedRows();
        break;
    case GridKind::SheetGoods:
        m_sheet.DeleteSelectedRows();
        break;
    case GridKind::OtherItems:
        m_other.DeleteSelectedRows();
        break;
    case GridKind::Labor:
        m_labor.DeleteSelectedRows();
        break;
    case GridKind::Banding:
        m_banding->ExecuteRowCommand(RowCommandKind::Delete);
        break;
    default:
        break;
    }
}

void RawMaterialsPanel::NewMaterial()
{
    CommitEdits();
    if (!EnsureEditable())
        return;
    // Taken before the creation, whose update may rebuild the tree and change the selection. The
    // enum's number is passed on as the kind, 3 for sheet goods, so both sides must agree on the
    // codes.
    const MaterialKind kind = m_treeMgr->GetKind();
    const auto material = CreateNewMaterialOfKind(static_cast<int>(kind));
    if (!material)
        return;
    // The new node may not exist yet; SelectChildByData rebuilds the tree if it has to. Label
    // editing follows because it works on the tree's current item, which is the new one only after
    // this call.
    m_treeMgr->SelectChildByData(material.get(), kind);
    m_treeMgr->EditSelectedLabel();
}

void RawMaterialsPanel::EditSelectedName()
{
    CommitEdits();
    if (EnsureEditable() && m_treeMgr->CanEditLabel())
        m_treeMgr->EditSelectedLabel();
}

void RawMaterialsPanel::NewCategory()
{
    CommitEdits();
    if (!EnsureEditable())
        return;
    const auto category = CreateNewCategory();
    if (!category)
        return;
    m_treeMgr->SelectChildByData(category.get(), MaterialKind::OtherItems);
    m_treeMgr->EditSelectedLabel();
}

void RawMaterialsPanel::DeleteCategory()
{
    // The selection test also guarantees a category object for the command and keeps the
    // unspecified category from being deleted.
    if (!EnsureEditable() || !m_treeMgr->IsEditableCategorySelected())
        return;
    GetCmdHistory().Execute(std::make_shared<CNMCatDelete>(m_treeMgr->GetSelectedCategory()));
}

void RawMaterialsPanel::DeleteSelectedMaterial()
{
    CommitEdits();
    if (!EnsureEditable())
        return;
    // Both are copied out before the selection is cleared, because clearing resets them in the
    // manager. The shared pointer keeps the material alive for the command.
    const MaterialKind kind = m_treeMgr->GetKind();
    const auto material = m_treeMgr->GetSelectedEditableMaterial();
    // Clearing before the delete takes the grid and the information panel off the material, so
    // neither shows one that is being removed.
    m_treeMgr->ClearSelection();
    // A stale or missing selection deletes nothing.
    if (!material)
        return;
    if (kind != MaterialKind::RoughLumber)
    {
        const auto milled = std::dynamic_pointer_cast<CMilledMaterial>(material);
        if (!IsProjectLocked() && milled && IsMaterialPinned(milled))
        {
            AfxMessageBox(static_cast<UINT>(PinnedDeleteText), MB_OK);
            RefreshView();
            return;
        }
    }
    // The object's class, not the tree's kind, picks the command. A material of another class
    // falls through and nothing is deleted.
    if (auto sheet = std::dynamic_pointer_cast<CSheetGoodEx>(material))
        GetCmdHistory().Execute(std::make_shared<CSheetGoodDelete>(sheet));
    else if (auto dim = std::dynamic_pointer_cast<CDimLumber>(material))
        GetCmdHistory().Execute(std::make_shared<CDimLumberDelete>(dim));
    else if (auto rough = std::dynamic_pointer_cast<CRoughLumber>(material))
        GetCmdHistory().Execute(std::make_shared<CRoughLumberDelete>(rough));
}

void RawMaterialsPanel::EditRowNote()
{
    ChangeRowNote(false);
}

void RawMaterialsPanel::DeleteRowNote()
{
    ChangeRowNote(true);
}

namespace
{
// Builds the edit that gives one stock row a new note. The row arrives as a bare reference while
// the command needs the grid's shared pointer, so the grid is searched for the same address. A row
// of another type, or one that is not in the grid, gives null and so no edit.
template <class SC, class Grid>
std::shared_ptr<CommandBase> NoteEditOf(Grid& grid, IBasicStockInfo& row, const CString& notes)
{
    auto* stock = dynamic_cast<SC*>(&row);
    if (!stock)
        return nullptr;
    // The grid's command edits the row object it holds, not a copy of it.
    for (long index = 0; index < grid.GetRowCount(); ++index)
        if (const auto held = grid.GetRow(index); held.get() == stock)
        {
            std::shared_ptr<SC> copy(stock->Clone());
            copy->SetSpecialNotes(notes);
            return grid.CreateEditCommand(held, copy);
        }
    return nullptr;
}
} // namespace

std::shared_ptr<CommandBase> RawMaterialsPanel::MakeStockRowNoteEdit(IBasicStockInfo& row,
                                                                     const CString& notes)
{
    switch (m_kind)
    {
    case GridKind::RoughLumber:
        return NoteEditOf<IRLSC>(m_rough, row, notes);
    case GridKind::DimLumber:
        return NoteEditOf<IDLSC>(m_dim, row, notes);
    case GridKind::SheetGoods:
        return NoteEditOf<ISGSC>(m_sheet, row, notes);
    default:
        return nullptr;
    }
}

void RawMaterialsPanel::ChangeRowNote(bool remove)
{
    CommitEdits();
    if (!EnsureEditable())
        return;
    if (m_kind == GridKind::Banding)
    {
        m_banding->ExecuteRowCommand(remove ? RowCommandKind::DeleteNote : RowCommandKind::EditNote);
        return;
    }
    // item and labor stay null for the milled kinds, and the choice of command below depends on
    // that. Both are kept as shared pointers because their commands take them so, whereas stock
    // rows are looked up again by address.
    IBasicStockInfo* row = nullptr;
    std::shared_ptr<CNonMilledMaterial> item;
    std::shared_ptr<CLaborMaterial> labor;
    switch (m_kind)
    {
    case GridKind::RoughLumber:
        row = m_rough.GetSelectedRow().get();
        break;
    case GridKind::DimLumber:
        row = m_dim.GetSelectedRow().get();
        break;
    case GridKind::SheetGoods:
        row = m_sheet.GetSelectedRow().get();
        break;
    case GridKind::OtherItems:
        item = m_other.GetSelectedRow();
        row = item.get();
        break;
    case GridKind::Labor:
        labor = m_labor.GetSelectedRow();
        row = labor.get();
        break;
    default:
        break;
    }
    if (!row)
        return;
    // Deleting a note is an edit to empty text and skips the dialog. Editing starts from the
    // present note, and a false from EditNotes or a missing view manager ends it with no command.
    CString text = remove ? CString() : row->GetSpecialNotes();
    if (!remove && !(m_viewMgr && m_viewMgr->EditNotes(text, CString())))
        return;
    std::shared_ptr<CommandBase> command;
    if (item)
        command = CreateNonMilledNotesEditCmd(item, text);
    else if (labor)
        command = CreateLaborNotesEditCmd(labor, text);
    else
        command = MakeStockRowNoteEdit(*row, text);
    if (command)
        GetCmdHistory().Execute(command);
}

void RawMaterialsPanel::PasteIntoCurrentKind()
{
    CommitEdits();
    if (!EnsureEditable())
        return;
    switch (m_kind)
    {
    case GridKind::RoughLumber:
        m_rough.PasteRows(m_rough.GetShownMaterial());
        break;
    case GridKind::DimLumber:
        m_dim.PasteRows(m_dim.GetShownMaterial());
        break;
    case GridKind::SheetGoods:
        m_sheet.PasteRows(m_sheet.GetShownMaterial());
        break;
    case GridKind::OtherItems:
        MaterialRowPaste::PasteNonMilledRows(m_other, m_other.GetShownCategory(), MayEditMaterials());
        break;
    case GridKind::Labor:
        MaterialRowPaste::PasteLaborRows(m_labor, MayEditMaterials());
        break;
    default:
        // Banding pastes through its grid's own menu.
        break;
    }
}

namespace
{
// The selected rows of the tab's grid as the records the project's list copies of such parts,
// put on the clipboard in that list's own format. False when nothing was selected.
template <class Part, class Grid, class List>
bool CopyAsProjectRows(Grid& grid, List& list, const std::shared_ptr<CComponent>& root)
{
    IGridControl* control = grid.GetGridControl();
    IGridControl* listControl = list.GetGridControl();
    if (!control || !listControl)
        return false;
    std::vector<GridRowRecord> records;
    // Numbers count the accepted rows, not their positions. With ten rows and 4, 12 and 7
    // selected, row 12 is skipped and rows 4 and 7 become parts 1 and 2.
    int number = 1;
    for (const long row : control->SelectedRows())
    {
        if (row < 0 || row >= grid.GetRowCount())
            continue;
        Part part{CPartID(number++)};
        part.SetMaterial(grid.GetRow(row));
        part.SetComponent(root);
        GridRowRecord record;
        list.AddRowToRecord(&part, record, false);
        records.push_back(std::move(record));
    }
    // With no records the clipboard keeps its contents, since Put is not reached. Otherwise the
    // rows go there as text and in private form, under the list's own format so that its Paste can
    // take them.
    return !records.empty() &&
           listControl->Clipboard().Put(GridRecordText::ToText(records), list.GetClipboardFormat(),
                                        GridRecordText::ToPrivate(records));
}
} // namespace

// Moves the rows by way of the clipboard: they are put there as project rows and the project's
// list pastes them, so what the clipboard held before is replaced. Kinds other than other items
// and labor do nothing here.
void RawMaterialsPanel::AddSelectedToProject()
{
    CommitEdits();
    auto* parts = dynamic_cast<IPartsDoc*>(m_doc);
    if (!m_viewMgr || !parts)
        return;
    if (m_kind == GridKind::OtherItems)
    {
        CNMListGDM* list = m_viewMgr->GetOtherItemsGDM();
        if (list && CopyAsProjectRows<CNonMilledPart>(m_other, *list, parts->GetRootComponent()))
            list->Paste();
    }
    else if (m_kind == GridKind::Labor)
    {
        CLaborPartsGDM* list = m_viewMgr->GetLaborGDM();
        if (list && CopyAsProjectRows<CLaborPart>(m_labor, *list, parts->GetRootComponent()))
            list->Paste();
    }
}

// The panel returned has no windows yet; Create has to follow before it is shown.
std::unique_ptr<IMainPanel> MakeRawMaterialsPanel(IViewMgr* viewMgr, IDoc* doc)
{
    // The view's start-up makes the tab: the information panel's window maker goes with it.
    return std::make_unique<RawMaterialsPanel>(viewMgr, doc, std::make_unique<CtrlFactory>());
}
