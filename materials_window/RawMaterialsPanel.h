#pragma once

// The Raw Materials tab: the materials tree on the left, the material information panel and the
// kind picture beside it, and below them one grid that shows the stock rows of the selected
// material, the other items of the selected category, the labor rates or the banding materials. Everything
// typed here changes the raw-materials database through undoable commands, after asking whether the database
// may be edited now.

#include "grids/GridHost.h"
#include "grids/SimpleGDMsp.h"
#include "grids/ui/CUGRowMode.h"
#include "materials/ui/CMatBackupDlg.h"
#include "materials/ui/DialogSharedFilePrompts.h"
#include "materials/ui/NetworkSettingsSheet.h"
#include "materials_window/CDLSCGDM.h"
#include "materials_window/CLaborCostGDM.h"
#include "materials_window/CNMSCGDM.h"
#include "materials_window/CRLSCGDM.h"
#include "materials_window/CSGSCGDM.h"
#include "materials_window/ICtrlFactory.h"
#include "materials_window/IMaterialsViewHost.h"
#include "materials_window/IRawMaterialsHost.h"
#include "materials_window/MatInfoCtrl.h"
#include "materials_window/MatInfoMgr.h"
#include "materials_window/MaterialsViewMgr.h"
#include "materials_window/RMTree.h"
#include "materials_window/RMTreeMgr.h"
#include "materials_window/SplitterBar.h"
#include "shell/IMainPanel.h"

#include <QLabel>
#include <QPointer>

#include <memory>

class CommandBase;
class IBasicStockInfo;
class IDoc;
class IViewMgr;

class RawMaterialsPanel : public IMainPanel,
                          public IRawMaterialsHost,
                          public IMaterialsViewHost,
                          public GridHost
{
public:
    // The grids of the tab, as the main view numbers them.
    enum class GridKind
    {
        RoughLumber,
        DimLumber,
        SheetGoods,
        OtherItems,
        Labor,
        Banding,
        None
    };

    RawMaterialsPanel(IViewMgr* viewMgr, IDoc* doc, std::unique_ptr<ICtrlFactory> ctrlFactory);
    ~RawMaterialsPanel() override;

    // IMainPanel
    int GetViewType() const override;
    void Create(CWnd* parent, const CRect& panelRect) override;
    void Show(int showCmd) override;
    void Place(const CRect& panelRect) override;
    void OnDocumentUpdate(const UpdateHint& hint, bool selected) override;
    bool CanLeaveTab() override { return m_materialsView.CanLeaveRawMaterials(); }
    void Focus() override;
    void CommitEdits() override;
    void AbandonEdits() override;
    bool CanCopy() const override;
    bool Copy() override;
    void AddCommands(CommandSet& commands, const CommandContext& context) override;

    // IRawMaterialsHost
    bool EnsureEditable() override { return m_materialsView.EnsureEditable(); }
    bool IsProjectLocked() override;
    bool IsSizeRowPinned(const IOptimizableSize& row) override;
    bool IsMaterialPinned(const std::shared_ptr<CMilledMaterial>& material) override;
    void RunRowMenuCommand(int command) override;
    void FocusCurrentGrid() override { Focus(); }

    // IMaterialsViewHost
    void CommitPendingEdits() override { CommitEdits(); }
    void RefreshView() override;
    void PostViewRefresh() override;
    bool CloseProjectWithPrompt() override;
    void SyncProjectMaterials() override;
    void ShowSharedStateImages(int state) override;
    IMaterialsBackupFolderPrompt* GetBackupFolderPrompt() override { return &m_backupPrompt; }
    INetworkSettingsSheet* GetSettingsSheet() override { return &m_settingsSheet; }
    bool HasOpenProject() override;
    void ClearMaterialSelection() override { m_treeMgr->ClearSelection(); }

    // GridHost
    bool MayEditNow() override { return EnsureEditable(); }
    IDoc* GetDocument() override { return m_doc; }
    bool EditNote(CString& note) override;

    // The tab's editing commands.
    // A new material of the selected kind, with its label open for the name.
    void NewMaterial();
    // The label of the selected material or category, open for a new name.
    void EditSelectedName();
    // A category named "New" (numbered when that name is taken), its label open for the name.
    void NewCategory();
    void DeleteCategory();
    void DeleteSelectedStockRows();
    void DeleteSelectedMaterial();
    // The notes of the grid's one selected row: edited in the notes dialog, or taken off.
    void EditRowNote();
    void DeleteRowNote();
    // The command that gives a stock row of the shown kind new notes; none for a row the grid does not hold.
    std::shared_ptr<CommandBase> MakeStockRowNoteEdit(IBasicStockInfo& row, const CString& notes);
    void PasteIntoCurrentKind();
    // The selected other items or labor rates as new rows of the project's own list, pasted
    // there as its Paste does.
    void AddSelectedToProject();

    GridKind GetCurrentKind() const { return m_kind; }
    MaterialsViewMgr& GetMaterialsViewMgr() { return m_materialsView; }
    RMTreeMgr& GetTreeMgr() { return *m_treeMgr; }
    RMTree& GetTree() { return m_tree; }
    CUGRowMode& GetGrid() { return m_grid; }
    SplitterBar* GetSplitterBar() const { return m_bar.data(); }
    // The information panel's manager exists once the tab is created, its window while the tab shows.
    MatInfoMgr& GetInfoMgr() { return *m_infoMgr; }
    MatInfoCtrl* GetInfoCtrl() const
    {
        return m_infoMgr ? dynamic_cast<MatInfoCtrl*>(m_infoMgr->GetPanel().get()) : nullptr;
    }
    CDLSCGDM& GetDimLumberGDM() { return m_dim; }
    CSGSCGDM& GetSheetGoodGDM() { return m_sheet; }
    CRLSCGDM& GetRoughLumberGDM() { return m_rough; }
    CNMSCGDM& GetOtherMaterialsGDM() { return m_other; }
    CLaborCostGDM& GetLaborCostGDM() { return m_labor; }
    const std::shared_ptr<SimpleGDMsp>& GetBandingGDM() const { return m_banding; }
    // Follows the tree's selection: the grid, the information panel and the picture.
    void ShowSelection();
    // The nominal sizes changed: their choice list is made again and the lumber rows shown, kept
    // in nominal-size order, are put in order again.
    void RefreshStockRowGrids();
    // The information panel shows the selected material as it is now (after an edit or its undo).
    void ShowSelectedMaterialInfo();
    // The picture of the selected node's kind, shown while the tab is.
    void ShowMaterialBanner();
    // The splitter bar's top in the view (-1: not placed yet); the panes follow it at once.
    int GetSplitterTop() const { return m_splitterTop; }
    void SetSplitterTop(int top);
    // Tree, information panel, banner, splitter bar and grid in the panel rectangle, the tree down
    // the whole left side in large-screen mode.
    void LayoutRawMaterialsPanes();

private:
    CUGDataSource* CurrentManager();
    void ChangeRowNote(bool remove);
    void RebuildChoices();

    IViewMgr* m_viewMgr;
    IDoc* m_doc;
    CWnd* m_parent = nullptr;
    CRect m_rect;
    DialogSharedFilePrompts m_prompts;
    BackupFolderDialogPrompt m_backupPrompt;
    NetworkSettingsSheetRunner m_settingsSheet;
    MaterialsViewMgr m_materialsView;
    RMTree m_tree;
    std::unique_ptr<RMTreeMgr> m_treeMgr;
    // Until the tab is created; then the information panel's manager owns it.
    std::unique_ptr<ICtrlFactory> m_ctrlFactory;
    std::unique_ptr<MatInfoMgr> m_infoMgr;
    // Children of the parent's widget; the panel deletes them, unless the parent went first.
    QPointer<QLabel> m_banner;
    QPointer<SplitterBar> m_bar;
    CRLSCGDM m_rough;
    CDLSCGDM m_dim;
    CSGSCGDM m_sheet;
    CNMSCGDM m_other;
    CLaborCostGDM m_labor;
    std::shared_ptr<SimpleGDMsp> m_banding;
    // After the managers, so that the grid goes first and tells them it is gone.
    CUGRowMode m_grid;
    int m_sources[6] = {-1, -1, -1, -1, -1, -1};
    GridKind m_kind = GridKind::None;
    int m_splitterTop = -1;
    bool m_shown = false;
    // A refresh posted to the grid's window may come after the panel is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// The maker of the tab's panel for the main view's panel registry.
std::unique_ptr<IMainPanel> MakeRawMaterialsPanel(IViewMgr* viewMgr, IDoc* doc);
