#pragma once

#include "app/CMainTab.h"
#include "document/ui/IProjectMainView.h"
#include "grids/ui/CUGRowMode.h"
#include "materials/SharedMaterialsTypes.h"
#include "platform/grid/ui/CUGCtrl.h"
#include "platform/ui/CView.h"
#include "shell/IView.h"

#include <QString>
#include <array>

#include <functional>
#include <memory>

class CFrameWnd;
class CLaborPartsGDM;
class CMainFrame;
class MainViewLink;
class CPKRDoc;
class CNMListGDM;
class CPartrixGDM;
class PartDetailsMgr;
class PartDetailsPanel;
class CProjectDoc;
class IUGListMgr;
class RawMaterialsPanel;
class ViewMgr;
namespace Printing
{
class IPrintSource;
class ViewPrintJob;
} // namespace Printing

// CPKR: Plankora. The program's single view: the eight main tabs over the panel area, the grids
// of the part lists and the raw-materials stock rows, the panels of the other tabs, and the
// command table of the main window's menus, tool bars and keys. One class, its implementation by
// topic: CPKRView.cpp (start, document updates, private messages), CPKRViewPanels.cpp (tabs, panels
// and sizing), CPKRViewLists.cpp (the part lists' edit operations), CPKRViewMaterials.cpp (the
// raw-materials links), CPKRViewPrompts.cpp (prompts and dialogs), CPKRViewCommands.cpp (the
// command table, which asks the windows' command sets first).
class CPKRView : public CView, public IView, public IProjectMainView
{
    DECLARE_DYNCREATE(CPKRView)

public:
    // The panel area's geometry below the tab strip.
    static constexpr int TabLeft = 5;
    static constexpr int TabTop = 10;
    static constexpr int TabHeight = 25;
    static constexpr int TabMinWidth = 620;
    static constexpr int PanelOffset = 33;
    static constexpr int PanelBottomGap = 7;
    static constexpr int HorizontalGap = 10;
    static constexpr int PartsGridId = 404;
    static constexpr int OtherItemsGridId = 73;
    static constexpr int LaborGridId = 19;
    static constexpr int MainTabId = 405;
    // Posted by the raw-materials window after it changed materials.
    static constexpr UINT WM_MATERIALS_CHANGED = WM_APP + 18;
    // Posted to show the project-locked notice.
    static constexpr UINT WM_PROJECT_LOCKED = 0x601;

    CPKRView();
    ~CPKRView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    ViewMgr* GetManager() const { return m_viewMgr.get(); }
    // F8: the other-items pick lists show categories only, or not; undoable.
    void ToggleGeneralSetting();
    CMainTab& GetMainTabControl() { return m_mainTab; }
    // The grid of a part list's tab (the parts grid for any other tab).
    CUGCtrl& GetGrid(int viewType);
    // Lays the tab strip and the panel rectangle out from the client size.
    static void ComputeLayout(int clientWidth, int clientHeight, CRect& tabRect, CRect& panelRect);

    // IProjectMainView
    bool GetStateFlag() const override { return m_initialised; }
    void ClearGrids() override;
    void ResetForNewDocument() override;
    void FinishPendingEdits() override;
    void PrepareSave() override;
    void AfterDocumentOpened() override;
    void OnDocumentSaved() override;
    void StartNewDocument() override;
    bool CanEditMaterials() override;
    HWND GetMainViewWindow() const override { return m_hWnd; }

    // IView
    IDoc* GetDoc() override;
    CWnd* GetViewWnd() override { return this; }
    void PlaySoundFile(const CString& path) override;
    void CreateViewMgr(IDoc* doc, ClipboardCaptureMgr* captureMgr) override;
    IViewMgr* GetViewMgr() override;
    void AddEditNote() override;
    void DeleteNote() override;
    void InsertRow() override;
    void DuplicateRows() override;
    void AddGluedUpPanel() override;
    void ConvertToGluedUpPanel() override;
    void EditGluedUpPanel() override;
    void DeleteSelection() override;
    void CutSelection() override;
    void CopySelection() override;
    void PasteClipboard() override;
    void GroupEdit() override;
    void JumpToDiagram() override;
    void UpdateAddEditNoteUI(CCmdUI* cmdUI) override;
    void UpdateDeleteNoteUI(CCmdUI* cmdUI) override;
    void UpdateDuplicateRowsUI(CCmdUI* cmdUI) override;
    void UpdateEditGluedUpPanelUI(CCmdUI* cmdUI) override;
    void UpdateConvertToGluedUpPanelUI(CCmdUI* cmdUI) override;
    void UpdateDeleteUI(CCmdUI* cmdUI) override;
    void UpdateCutUI(CCmdUI* cmdUI) override;
    void UpdateCopyUI(CCmdUI* cmdUI) override;
    void UpdatePasteUI(CCmdUI* cmdUI) override;
    void UpdateGroupEditUI(CCmdUI* cmdUI) override;
    void UpdatePlainPartUI(CCmdUI* cmdUI) override;
    void UpdatePlainPartUI2(CCmdUI* cmdUI) override { UpdatePlainPartUI(cmdUI); }
    void UpdateJumpToDiagramUI(CCmdUI* cmdUI) override;
    void UpdateDeleteSizeCostUI(CCmdUI* cmdUI) override;
    // The list's import targets into the item, and one cell per target into the record: its
    // caption and field id, and its display position or the hidden mark.
    void DescribeLaborColumns(ImWizItem& item, ParsedFieldRecord& fields) override;
    void DescribeOtherItemsColumns(ImWizItem& item, ParsedFieldRecord& fields) override;
    CPartrixGDM* GetPartsGDM() override { return m_partsList.get(); }
    CNMListGDM* GetOtherItemsGDM() override { return m_otherItemsList.get(); }
    CLaborPartsGDM* GetLaborGDM() override { return m_laborList.get(); }
    IPartsListMgr* GetPartsListMgr() override;
    IOtherItemsListMgr* GetOtherItemsListMgr() override;
    ILaborPartsListMgr* GetLaborListMgr() override;
    CUGCtrl* GetPricingGrid() override;
    // The Raw Materials tab's grid, which its panel holds.
    CUGCtrl* GetStockRowGrid() override;
    // What the tab's grid shows: -1 nothing, else rough lumber, dimensioned lumber, sheet goods,
    // other materials, labor costs or banding (0 to 5).
    int GetStockRowSource() const override;
    CRLSCGDM* GetRoughLumberGDM() override;
    CDLSCGDM* GetDimLumberGDM() override;
    CSGSCGDM* GetSheetGoodGDM() override;
    CLaborCostGDM* GetLaborCostGDM() override;
    CNMSCGDM* GetOtherMaterialsGDM() override;
    std::shared_ptr<SimpleGDMsp> GetBandingGDM() override;
    RMTree* GetMaterialsTree() override;
    int GetMainTab() const override;
    void SetMainTab(int viewType) override;
    CRect GetPanelRect() const override { return m_panelRect; }
    void ShowPartsPanel(int showCmd) override;
    void ShowOtherItemsPanel(int showCmd) override;
    void ShowLaborPanel(int showCmd) override;
    void ShowBOMPanel(int showCmd) override;
    void ShowPricingPanel(int showCmd) override;
    void ShowRawMaterialsPanel(int showCmd) override;
    void ArrangeListGrids() override;
    // Null while the part details panel is hidden.
    PartDetailsPanel* GetPartDetailsPanel() { return m_partDetailsPanel.get(); }
    int GetBOMTab() const override;
    void SetModified() override;
    void ShowQuickStart() override;
    void RunSetupWizard() override;
    bool ConfirmPinnedEdit(int textId) override;
    bool EditNotes(CString& note, const CString& heading) override;
    void SetCommandTextsFromResources(bool fromResources) override
    {
        m_commandTextsFromResources = fromResources;
    }
    void RedrawGrids() override;
    // The parts list's rotation column follows the project's rotation rule.
    void ApplyProjectColumnSetting() override;
    // A combined project shows the component columns: the component's name, and its quantities as
    // well when any component (or the project itself) is taken more than once.
    void UpdateComponentColumns() override;
    // The saw setup and the grain of the tree's selected material, as they are now.
    void ShowSelectedMaterialInfo() override;
    void ShowSelectedMaterialInfo2() override { ShowSelectedMaterialInfo(); }
    void ClearTreeSelection() override;
    void ShowMaterialBanner() override;
    void ShowSelectedMaterialRows(const UpdateHint* hint) override;
    void RefreshPricing() override;
    // The nominal sizes changed: the lumber rows shown are put in nominal-size order again.
    void RefreshStockRowGrids() override;
    void RefreshUIResources() override;
    void ShowLockedMessage() override;
    void CommitRowEdits() override;
    void AbandonCellEdits() override;
    void FocusCurrentPanel() override;
    void UpdateCommandBars() override;
    void PrintDirect() override;
    void PrintLabelsDirect() override;
    void PrintLabels(bool preview) override;
    void PreviewProposal() override;
    // Printing with a print mode (through the dialog, direct, the proposal's preview); labels or
    // the report (CPKRViewPrinting.cpp).
    void PrintWithMode(bool labels, int mode);
    void PreviewWithMode(bool labels, int mode);
    void RefreshList(int viewType, const UpdateHint* hint) override;
    void SetSubAssemblyChoices(const CString& choices) override;

    // The grid state file: read once at the initial update, written when the window goes unless
    // suppressed (after the file was reset). Errors leave the layouts as they are, silently.
    void SerializeGridState(bool storing);
    void SuppressGridStateSave() { m_gridStateSaveSuppressed = true; }

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CView* pView) override;

private:
    // The part details panel (CPKRViewPartEditors.cpp).
    void SetUpPartDetails(CPKRDoc& project);
    void PlacePartDetailsPanel();
    void ShowPartDetailsPanel(int showCmd);
    void DestroyPartDetails();

    void MapPrintCommands();
    void StartPrintJob(bool labels, int mode);
    void OnPageSetup();
    std::shared_ptr<Printing::IPrintSource> MakePrintSource();
    // The private messages posted to the view.
    LRESULT OnSkippedPartsWarning();
    LRESULT OnSharedFileState(int state, LPARAM stamp);
    LRESULT OnMaterialsChanged();
    LRESULT OnProjectLockedMessage();
    static void Disable(CCmdUI* cmdUI);
    void Layout();
    void SetUpLists();
    // Each list over its grid, its clipboard format registered.
    void SetUpPartsGrid(CPKRDoc& project);
    void SetUpOtherItemsGrid(CPKRDoc& project);
    void SetUpLaborGrid(CPKRDoc& project);
    static void EnsureUIResources();
    // The column-sizing mode of the preferences on the list grids.
    void ApplyColumnSizing();
    // The grid preferences (gridlines, abbreviated headings, column sizing) on the view's grids and
    // on every window's.
    void ApplyGridSettings();
    // The list of a part tab; null on the other tabs and before the initial update.
    IUGListMgr* GetList(int viewType);
    // Runs the action on the list of the selected tab (typed); false on the other tabs.
    template <class Action>
    bool OnCurrentList(Action action);
    // The rows selected in the list of the selected tab; 0 on the other tabs.
    size_t CountSelectedRows();
    bool IsPartsTabWithOnePart(bool panel);
    // The frame's keys and those of the windows' command sets.
    void InstallCommandKeys(CFrameWnd& frame);
    void MapListCommands();
    void MapImportCommands();
    void MapLayoutsCommands();
    void MapMaterialsEditCommands();
    // The Raw Materials tab's panel, which holds the tab's grids, tree and view manager.
    RawMaterialsPanel* GetRawMaterialsPanel() const;
    // The capture hears the clipboard through the frame and imports through the view manager.
    void AttachClipboardCapture(CMainFrame& frame);
    // The raw-materials splitter bar's place, kept for the next run.
    void StoreSplitterTop();
    void RenumberRows();
    // Move Up and Move Down: one row selected, and a row above (below) it.
    bool CanMoveSelectedRow(bool up);
    void MoveSelectedRow(bool up);
    void SortByComponent();
    void ShowComponentColumns(bool show);
    void MapCommands();
    void MapUnavailable();
    void WithManager(const std::function<void(ViewMgr&)>& action);
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateUndo(CCmdUI* cmdUI);
    void OnUpdateRedo(CCmdUI* cmdUI);
    void OnProjectLocked();
    // Tools, Component Projects: Setup (1) or Update Components From Files (0).
    void OpenComponentProjects(int mode);
    void OnUpdateProjectLocked(CCmdUI* cmdUI);
    // The command toggles the preference; then runs the follow-up, when given.
    void MapPreferenceToggle(UINT command, int prefId, void (CPKRView::*followUp)() = nullptr);
    void MapFitMode(UINT command, int mode);
    void OnOpenGuide(bool quickStart);
    // Help, Contents and Index, and F1 or Shift+F1 (the page of the tab shown).
    enum class HelpRequest
    {
        Contents,
        Index,
        Page,
    };
    void OnHelp(HelpRequest request);

public:
    // The manual's page for a main tab.
    static QString HelpPageOfTab(int tab);

private:
    void OnViewImportLog(bool parts);
    CProjectDoc* GetProjectDoc();
    // The session's link to the main view; null when the program is not Plankora's (tests).
    static MainViewLink* SessionMainView();

    std::unique_ptr<ViewMgr> m_viewMgr;
    // The part details panel below the parts list while preference 2035 is on; it goes before its
    // manager, and both before the view manager's edit tracker they are known to.
    std::unique_ptr<PartDetailsMgr> m_partDetails;
    std::unique_ptr<PartDetailsPanel> m_partDetailsPanel;
    bool m_initialised = false;
    bool m_gridStateSaveSuppressed = false;
    bool m_commandTextsFromResources = true;
    // The raw-materials splitter bar's top; -1 until the user placed it.
    int m_splitterTop = -1;
    CRect m_panelRect;
    CMainTab m_mainTab;
    // The lists go after their grids (the grids let go of their sources first), before the view
    // manager they ask their questions of.
    std::unique_ptr<CPartrixGDM> m_partsList;
    std::unique_ptr<CNMListGDM> m_otherItemsList;
    std::unique_ptr<CLaborPartsGDM> m_laborList;
    CUGRowMode m_partsGrid;
    CUGRowMode m_otherItemsGrid;
    CUGRowMode m_laborGrid;
    CString m_subAssemblyChoices;
    // The print job from its beginning to its end, and how the last one was started.
    std::unique_ptr<Printing::ViewPrintJob> m_printJob;
    bool m_printLabels = false;
    int m_printMode = 0;
    bool m_printFromPreview = false;
};
