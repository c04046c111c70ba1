#pragma once

#include "bom_window/GridTextRows.h"
#include "grids/IPartsListHost.h"
#include "project/MultiPartEditTracker.h"
#include "shell/CommandSet.h"
#include "shell/IViewMgr.h"
#include "shell/ViewType.h"

#include <array>
#include <functional>
#include <memory>

class BOMViewMgr;
class LayoutsViewMgr;
class IMainPanel;
class ReportsViewMgr;
class IView;
class MainImportView;
class MainPanelFactories;
class MaterialsBase;
class GluedUpPanelSpec;
class UpdateHint;

// What the view manager reaches outside the view; any of it may be missing in a test.
struct ViewMgrServices
{
    const MainPanelFactories* panels = nullptr;
    MaterialsBase* database = nullptr;
    // The open project's file path; empty while it has none.
    std::function<CString()> projectPath;
};

// The window-side controller of the main window: it shows one panel per main tab, routes the
// document's update hints to the panels, runs the window-level dialogs and prompts, and starts
// the synchronisation of the project's materials with the database. One class, its implementation by
// topic: ViewMgr.cpp (panels, tabs, edits and command state), ViewMgrUpdates.cpp (update hint
// routing), ViewMgrEdits.cpp (view-level part commands), ViewMgrMaterials.cpp (the materials
// links and their synchronisation), ViewMgrPrompts.cpp (prompts and file dialogs),
// ViewMgrPrintables.cpp (printables, the tab windows' copies and export sections),
// ViewMgrCommandSets.cpp (the windows' command sets).
class ViewMgr : public IViewMgr, public IPartEditHost, public IPartsListHost
{
public:
    using Services = ViewMgrServices;

    ViewMgr(IView* view, IDoc* doc, ClipboardCaptureMgr* captureMgr, Services services = Services());
    ~ViewMgr() override;
    ViewMgr(const ViewMgr&) = delete;
    ViewMgr& operator=(const ViewMgr&) = delete;

    // Panels and tabs.
    // Makes the panels of the registered tabs as children of the view, in the panel rectangle.
    void CreatePanels(CWnd* parent);
    void SelectView(int viewType) override;
    void ShowPanel(int viewType);
    bool CanLeaveTab(int oldViewType);
    bool IsSwitching() const { return m_switching; }
    void OnViewSize();
    void FocusPanel(int viewType);
    // The panel's height, less the part details panel and its gap while that panel is on.
    int GetPartsGridHeight() const;

    // Command sets: the panels' and the registered windows' commands (see CommandSet).
    // Makes them once, after CreatePanels.
    void CreateCommandSets();
    // Asks the sets that answer on the selected tab, those of that tab first; false when none
    // handles the command, which then goes to the main view's own handlers.
    bool RouteCommand(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo, CCmdTarget* owner);
    // The sets' keys, for the frame's accelerator table.
    std::vector<ACCEL> GetCommandKeys() const;

    // Update routing.
    void RouteUpdate(const UpdateHint& hint);
    void RefreshPartsList(const UpdateHint* hint);
    void RefreshOtherItemsList(const UpdateHint* hint);
    void RefreshLaborList(const UpdateHint* hint);
    void RefreshRawMaterials(const UpdateHint* hint);
    void UpdateSubAssemblyChoices();
    // The drop-list text of the project's sub-assemblies: an empty first entry, then the names
    // sorted and without duplicates, each ending with a line feed.
    static CString BuildSubAssemblyChoices(std::vector<CString> names);

    int SyncProjectMaterials(int mode) override;
    void OnSharedFileState(int state, LPARAM stamp = 0);
    void RequestCommandBarsRefresh();
    void FinishStartup();
    MultiPartEditTracker& GetPartEditMgr() { return m_partEditMgr; }
    IView* GetView() const { return m_view; }
    // The B.O.M. tab's grids; none before its panel is made.
    BOMViewMgr* GetBOMViewMgr();
    // The Layouts tab's controller; none before its panel is made.
    LayoutsViewMgr* GetLayoutsViewMgr();
    bool IsLayoutsBusy();
    // The main window as the imports and the clipboard capture see it.
    MainImportView& GetImportView() { return *m_importView; }

    // The sections of File, Export that the tab windows give, each appended as the window shows it.
    // The B.O.M. sub-tabs from the cost summary to labor, each refreshed first.
    void AddBillSections(std::vector<TextRows>& sections);
    // The layouts window's take-off blocks once the layouts are current; none, and false, when that
    // run is cancelled.
    bool ExportTakeOffs(std::vector<TextRows>& sections);
    // The Reports window's banding recap or requirements over every banding material.
    void AddBandingPartDetailsSection(std::vector<TextRows>& sections);
    void AddBandingRequirementsSection(std::vector<TextRows>& sections);
    // The Reports window shows its own page again: now when its tab is selected, else when next
    // shown.
    void RefreshReportsPage();

    // View-level part commands.
    void ReoptimizeUnplacedParts();
    bool CanJumpToDiagram();
    // The one part selected in the parts list; null when none or several are.
    CMilledPart* GetSelectedPart();
    // Where a new part goes: before the parts grid's current row, or after the last part when no
    // real row is current.
    long GetPartsInsertRow();

    // IMaterialSyncHost
    // File, Export for Mobile.
    void ExportForMobile();
    bool CheckOutMaterials() override;
    int ResolveMaterialConflicts(const ConflictResolutionOptions& options) override;
    void WorkOfflineMaterials() override;
    void NewProject() override;

    // IPartEditHost
    bool IsProjectLocked() const override;
    std::shared_ptr<CommandBase> MakeUnpinCommand(const std::vector<CMilledPart*>& parts) override;

    // IPartsListHost
    bool PromptUnpinPart(int messageId, CMilledPart& part) override;
    bool EditNote(CString& text, const CString& heading) override;
    bool IsRowMenuItemEnabled(int item) override;
    void RunRowMenuItem(int item) override;

    // IViewMgr
    CRect GetPanelRect() const override;
    CWnd* GetViewWnd() override;
    void SetDocumentModified() override;
    void ReportDataChanged() override;
    bool IsComponentColumnShown() override;
    // The Reports and layouts windows follow the parts list's component column.
    void UpdateComponentColumnsOfWindows();
    // An opened project's column choices: its component columns and its rotation column.
    void ApplyColumnSettingsToLists();
    void PrintDirect() override;
    void PrintLabelsDirect() override;
    bool IsHistoryIdle() override;
    void CommitEdits() override;
    void CommitEditsAndSaveMaterials() override;
    void EditProjectSettings(int firstPage) override;
    bool CloseSharedMaterials() override;
    bool CanChangeMaterials() override;
    bool CheckEditable() override;
    ClipboardCaptureMgr* GetClipboardCaptureMgr() override { return m_captureMgr; }
    void RefreshCommandState() override;
    // Raw Materials, Delete Note.
    void DeleteMaterialNote();
    // Before the program itself writes the clipboard: its own copy is not captured as parts.
    void SuspendAutoCapture() override;
    // Layouts, B.O.M. and Reports: their panel has something to copy.
    bool CanCopyFromPanel(int viewType);
    // Layouts: the layouts window copies its selection.
    void CopyLayouts(int viewType);
    // Reports: the current page; false when it had nothing to copy.
    bool CopyReports();
    // The Reports window shows its Banding page.
    bool IsBandingPageShown();
    // The project's custom column definitions reach the parts list.
    void ApplyCustomColumns();
    // The grid preferences changed: every window re-applies them to its grids.
    void ApplyGridSettings();
    CString AskImportFileName() override;
    bool HasProjectContent() override;
    bool CloseProjectFirst() override;
    CPartrixGDM* GetPartsGDM() override;
    CNMListGDM* GetOtherItemsGDM() override;
    CLaborPartsGDM* GetLaborGDM() override;
    CRLSCGDM* GetRoughLumberGDM() override;
    CDLSCGDM* GetDimLumberGDM() override;
    CSGSCGDM* GetSheetGoodGDM() override;
    std::shared_ptr<SimpleGDMsp> GetBandingGDM() override;
    CLaborCostGDM* GetLaborCostGDM() override;
    CNMSCGDM* GetOtherMaterialsGDM() override;
    CUGCtrl* GetReportPrintable(int subSection) override;
    std::shared_ptr<IPrintable> GetSectionPrintable(int section) override;
    void ShowAllBandingPartDetails() override;
    void ShowAllBandingRequirements() override;
    const LayoutsPrintData* GetLayoutsPrintData() override { return nullptr; }
    IDoc* GetDoc() override { return m_doc; }
    void FocusCurrentPanel() override;
    void UpdateCommandBars() override;
    void PlaySoundFile(const CString& path) override;
    void ShowMessage(const CString& text, const CString& caption, UINT style) override;
    int ShowResourceMessage(int textId, UINT style) override;
    bool AskFileName(bool save, int type, int folderPrefId, CString& path) override;
    bool ConfirmImport(const CString& summary) override;
    bool EditNotes(CString& note, const CString& heading) override;
    bool ConfirmUnpinPartDiagrams(int textId, const std::vector<CMilledPart*>& parts) override;
    bool ConfirmPinnedEdit(int textId) override;
    bool CheckPinnedEdit(int textId) override;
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
    void DeleteMaterialsSelection() override;
    void SetCommandTextsFromResources(bool fromResources) override;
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
    void UpdatePlainPartUI2(CCmdUI* cmdUI) override;
    void UpdateDxfPartCommandUI(CCmdUI* cmdUI) override;
    void UpdateJumpToDiagramUI(CCmdUI* cmdUI) override;
    void UpdateDeleteSizeCostUI(CCmdUI* cmdUI) override;
    void DescribeLaborColumns(ImWizItem& item, ParsedFieldRecord& fields) override;
    void DescribeOtherItemsColumns(ImWizItem& item, ParsedFieldRecord& fields) override;
    bool RunIfEditable(const std::function<bool()>& action) override;
    pkrImport::ImportEngineTargetRowMgr* GetPartsImportTarget() override { return nullptr; }
    pkrImport::ImportEngineTargetRowMgr* GetOtherItemsImportTarget() override { return nullptr; }
    pkrImport::ImportEngineTargetRowMgr* GetLaborImportTarget() override { return nullptr; }
    std::shared_ptr<SheetGoodBOMGridMgr> GetSheetGoodBOMGridMgr() override;
    std::shared_ptr<DimLumberBOMGridMgr> GetDimLumberBOMGridMgr() override;
    void SetMenuUpdateMode(int mode) override { m_menuUpdateMode = mode; }
    bool EditPreferences(int firstPage) override;
    // The raw-materials window's tree controller; none before its panel is made.
    RMTreeMgr* GetRMTreeMgr() override;
    CTakeOffGDM* GetTakeOffGDM() override;
    CUGCtrl* GetBOMGrid(int subTab) override;
    CUGCtrl* GetStatsReportGrid() override;
    CUGCtrl* GetPricingGrid() override;
    IMainPanel* GetPanel(int viewType) override;
    std::vector<CString> GetProjectTextLines() override;

private:
    void ShowPanelsFor(int viewType);
    ReportsViewMgr* GetReportsViewMgr();
    void SwitchToPartsTab();
    // The pinned-diagram question for exactly these parts; true when none is pinned or the user
    // let their diagrams be unpinned.
    bool UnpinIfPinned(int textId, const std::vector<CPartEx*>& parts);
    // After the panel dialog: a panel whose pieces change size, or that keeps fewer copies than
    // are pinned, asks before its diagrams are unpinned.
    bool AllowPanelEdit(CMilledPart& panel, const GluedUpPanelSpec& spec);
    CString GetProjectPath() const;

    IView* m_view;
    IDoc* m_doc;
    ClipboardCaptureMgr* m_captureMgr;
    Services m_services;
    bool m_switching = false;
    int m_menuUpdateMode = 1;
    MultiPartEditTracker m_partEditMgr;
    std::array<std::unique_ptr<IMainPanel>, ViewType::Count> m_panels;
    std::unique_ptr<MainImportView> m_importView;
    std::vector<CommandSet> m_commandSets;
    // The update-hint flags after which some set's command states change.
    uint64_t m_commandUpdateFlags = 0;
};
