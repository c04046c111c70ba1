#include "app/ViewMgr.h"

#include "app/LayoutsCommands.h"
#include "app/MainImportView.h"
#include "app/MaterialsFolderHost.h"
#include "app/MaterialsTabCommands.h"
#include "bom_window/BOMPanel.h"
#include "bom_window/BOMViewMgr.h"
#include "bom_window/ReportsViewMgr.h"
#include "commands/CmdHistory.h"
#include "commands/IDoc.h"
#include "commands/UpdateHint.h"
#include "diagrams/UnpinDiagramsWithPartCmd.h"
#include "document/CPKRDoc.h"
#include "document/PanelDocumentCommands.h"
#include "document/ui/CProjSettingsSheet.h"
#include "export/DelimitedText.h"
#include "export/ui/DeviceExportCmd.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "grids/ui/CUGRowMode.h"
#include "import/ClipboardCaptureMgr.h"
#include "import/ui/ImportConfirmDlg.h"
#include "layouts/LayoutsPanel.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "materials/MaterialsBase.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedMaterialsTypes.h"
#include "materials_sync/MakeConflictScanSource.h"
#include "materials_sync/MaterialSyncSession.h"
#include "materials_sync/ui/ConflictResolutionDlg.h"
#include "materials_window/RawMaterialsPanel.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "preferences/ui/CUserPrefsPropSheet.h"
#include "project/GluedUpPanelSpec.h"
#include "project/PanelGlueupPart.h"
#include "project/PartTexts.h"
#include "project/ui/GluedUpPanelDlg.h"
#include "shell/CommandIds.h"
#include "shell/IMainPanel.h"
#include "shell/IView.h"
#include "shell/MainPanelFactories.h"

#include <algorithm>
#include <stdexcept>

namespace
{
constexpr int ShowCmdShow = 5; // SW_SHOW
constexpr int ShowCmdHide = 0; // SW_HIDE
constexpr int PartDetailsHeight = 285;
constexpr int PartDetailsGap = 5;
constexpr uint64_t PartEditFlags = 0x38000;
constexpr uint64_t RawMaterialsWindowFlag = 0x8000;
constexpr uint64_t FullRefreshExtra = ~uint64_t{0};

constexpr int CloseProjectTextId = 326;
constexpr int PinnedCopiesTextId = 228;
constexpr int OwnFileTextId = 4137;
constexpr int OpenTitleId = 4256;
constexpr int SaveTitleId = 4257;
constexpr int CsvFilterId = 4006;
constexpr int TextFilterId = 4008;
constexpr int AllFilterId = 4005;
constexpr int DeviceFilterId = 502;

constexpr int MessageBoxCommandBarsRefresh = 0x8011;
// The export asks only for the layouts its take-offs list: sheet goods and dimensioned lumber.
constexpr int TakeOffTargetKinds = 3;
// File, Export writes the B.O.M. sub-tabs up to labor; the skipped parts are left out.
constexpr int ExportedBillSubTabs = 7;

bool PrefBool(int id)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs != nullptr && prefs->GetBool(id);
}

CString PrefString(int id)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs != nullptr ? prefs->GetString(id) : CString();
}

int ShowFor(bool shown)
{
    return shown ? ShowCmdShow : ShowCmdHide;
}

CPKRDoc* AsProject(IDoc* doc)
{
    return dynamic_cast<CPKRDoc*>(doc);
}

bool RunPanelDialog(GluedUpPanelSpec& spec, CWnd* parent)
{
    GluedUpPanelDlg dialog(spec, parent);
    if (dialog.DoModal() != IDOK)
        return false;
    spec = dialog.GetSpec();
    return true;
}
} // namespace

ViewMgr::ViewMgr(IView* view, IDoc* doc, ClipboardCaptureMgr* captureMgr, Services services)
    : m_view(view), m_doc(doc), m_captureMgr(captureMgr), m_services(std::move(services)),
      m_partEditMgr(this), m_importView(std::make_unique<MainImportView>(*this))
{
}

ViewMgr::~ViewMgr() = default;

void ViewMgr::CreatePanels(CWnd* parent)
{
    if (m_services.panels == nullptr)
        return;
    for (int viewType = 0; viewType < ViewType::Count; ++viewType)
    {
        auto panel = m_services.panels->Make(viewType, this, m_doc);
        if (!panel)
            continue;
        panel->Create(parent, GetPanelRect());
        m_panels[static_cast<size_t>(viewType)] = std::move(panel);
    }
}

IMainPanel* ViewMgr::GetPanel(int viewType)
{
    return ViewType::IsValid(viewType) ? m_panels[static_cast<size_t>(viewType)].get() : nullptr;
}

void ViewMgr::SelectView(int viewType)
{
    m_view->SetMainTab(viewType);
    ShowPanel(viewType);
}

void ViewMgr::ShowPanel(int viewType)
{
    m_switching = true;
    CommitEdits();
    m_switching = false;
    ShowPanelsFor(viewType);
    m_view->FocusCurrentPanel();
}

void ViewMgr::ShowPanelsFor(int viewType)
{
    // The order is the one the panels rely on: the layouts window shows (and refreshes) before
    // the pricing control goes.
    m_view->ShowPartsPanel(ShowFor(viewType == ViewType::Parts));
    m_view->ShowOtherItemsPanel(ShowFor(viewType == ViewType::OtherItems));
    m_view->ShowLaborPanel(ShowFor(viewType == ViewType::Labor));
    m_view->ShowRawMaterialsPanel(ShowFor(viewType == ViewType::RawMaterials));
    if (IMainPanel* reports = GetPanel(ViewType::Reports))
        reports->Show(ShowFor(viewType == ViewType::Reports));
    m_view->ShowBOMPanel(ShowFor(viewType == ViewType::BOM));
    if (IMainPanel* layouts = GetPanel(ViewType::Layouts))
        layouts->Show(ShowFor(viewType == ViewType::Layouts));
    m_view->ShowPricingPanel(ShowFor(viewType == ViewType::Pricing));
}

int ViewMgr::GetPartsGridHeight() const
{
    const int height = GetPanelRect().Height();
    if (!PrefBool(PrefId::PartsListShowBandingPanel))
        return height;
    return std::max(0, height - PartDetailsHeight - PartDetailsGap);
}

bool ViewMgr::CanLeaveTab(int oldViewType)
{
    IMainPanel* panel = GetPanel(oldViewType);
    return panel == nullptr || panel->CanLeaveTab();
}

void ViewMgr::OnViewSize()
{
    const CRect rect = GetPanelRect();
    for (const auto& panel : m_panels)
        if (panel)
            panel->Place(rect);
}

void ViewMgr::FocusPanel(int viewType)
{
    if (IMainPanel* panel = GetPanel(viewType))
        panel->Focus();
}

void ViewMgr::RouteUpdate(const UpdateHint& hint)
{
    using namespace HintFlags;
    const int tab = m_view->GetMainTab();
    if (hint.HasFlags(SharedResources))
        m_view->RefreshUIResources();
    if (hint.HasFlags(SubAssemblies))
        UpdateSubAssemblyChoices();
    if (hint.HasFlags(MilledParts))
        RefreshPartsList(&hint);
    if (hint.HasFlags(PartEditFlags))
        m_partEditMgr.Notify(hint.GetFlags(), hint.GetExtraFlags());
    if (hint.HasFlags(OptimizationOption))
        m_view->ApplyProjectColumnSetting();
    if (hint.HasFlags(OtherItems))
        RefreshOtherItemsList(&hint);
    if (hint.HasFlags(Labor))
        RefreshLaborList(&hint);
    if (IMainPanel* reports = GetPanel(ViewType::Reports))
        reports->OnDocumentUpdate(hint, tab == ViewType::Reports);
    if (hint.HasFlags(NominalSizes))
        m_view->RefreshStockRowGrids();
    if (hint.HasFlags(RawMaterialsGroup))
        RefreshRawMaterials(&hint);
    if (hint.HasFlags(BillOfMaterials) && tab == ViewType::BOM)
        if (IMainPanel* bom = GetPanel(ViewType::BOM))
            bom->OnDocumentUpdate(hint, true);
    if (hint.HasFlags(Pricing))
        m_view->RefreshPricing();
    if (IMainPanel* layouts = GetPanel(ViewType::Layouts))
        layouts->OnDocumentUpdate(hint, tab == ViewType::Layouts);
    if (hint.HasFlags(BillOfMaterials))
        m_view->RedrawGrids();
    if (m_captureMgr != nullptr)
    {
        if (hint.HasFlags(CaptureToolbar))
            m_captureMgr->Refresh();
        // A locked project takes no captured parts.
        if (hint.HasFlags(ProjectLock) && IsProjectLocked())
            SuspendAutoCapture();
    }
}

void ViewMgr::RefreshPartsList(const UpdateHint* hint)
{
    m_view->RefreshList(ViewType::Parts, hint);
    if (hint != nullptr)
        m_partEditMgr.Notify(hint->GetFlags(), hint->GetExtraFlags());
    else
        m_partEditMgr.Notify(PartEditFlags, 0);
}

void ViewMgr::RefreshOtherItemsList(const UpdateHint* hint)
{
    m_view->RefreshList(ViewType::OtherItems, hint);
}

void ViewMgr::RefreshLaborList(const UpdateHint* hint)
{
    m_view->RefreshList(ViewType::Labor, hint);
}

void ViewMgr::RefreshRawMaterials(const UpdateHint* hint)
{
    const uint64_t extra = hint != nullptr ? hint->GetExtraFlags() : RawMaterialsWindowFlag;
    IMainPanel* materials = GetPanel(ViewType::RawMaterials);
    // The material commands name what they changed in the first word only: rows, names and
    // categories are the window's to show as well.
    const bool windowTold =
        (extra & RawMaterialsWindowFlag) != 0 ||
        (hint != nullptr &&
         hint->HasFlags(HintFlags::RawMaterials | HintFlags::MaterialNames | HintFlags::Categories));
    if (windowTold && materials != nullptr)
    {
        if (hint != nullptr)
            materials->OnDocumentUpdate(*hint, m_view->GetMainTab() == ViewType::RawMaterials);
        else
            materials->OnDocumentUpdate(UpdateHint(0, 0, static_cast<uint32_t>(RawMaterialsWindowFlag), 0),
                                        m_view->GetMainTab() == ViewType::RawMaterials);
    }
    if (hint == nullptr)
        return;
    // The vendor drop lists offer the vendors the database holds after the change or its undo.
    if (hint->HasFlags(HintFlags::Vendors) && m_services.database != nullptr)
        m_services.database->RefreshVendorChoices();
    if (hint->HasFlags(HintFlags::Categories))
        if (CNMListGDM* otherItems = GetOtherItemsGDM())
            otherItems->RefreshCategoryChoices();
    if (hint->HasFlags(HintFlags::RawMaterials))
        m_view->ShowSelectedMaterialRows(hint);
    if (hint->HasFlags(HintFlags::SawSetup))
        m_view->ShowSelectedMaterialInfo();
    if (hint->HasFlags(HintFlags::GrainSettings))
        m_view->ShowSelectedMaterialInfo2();
}

CString ViewMgr::BuildSubAssemblyChoices(std::vector<CString> names)
{
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    CString choices = L"\n";
    for (const CString& name : names)
        if (!name.IsEmpty())
            choices += name + L"\n";
    return choices;
}

void ViewMgr::UpdateSubAssemblyChoices()
{
    std::vector<CString> names;
    if (CPKRDoc* project = AsProject(m_doc))
        for (const auto& subAssembly : project->GetSubAssemblies())
            if (subAssembly)
                names.push_back(subAssembly->GetName());
    m_view->SetSubAssemblyChoices(BuildSubAssemblyChoices(std::move(names)));
}

int ViewMgr::SyncProjectMaterials(int mode)
{
    CPKRDoc* project = AsProject(m_doc);
    if (project == nullptr || m_services.database == nullptr)
        return SyncResult::NothingToResolve;
    MaterialSyncSession session(*this, *project, mode, MakeConflictScanSource(*project, nullptr),
                                *m_services.database);
    return session.Run();
}

void ViewMgr::OnSharedFileState(int state)
{
    // The state is stored as it comes: edits are allowed or refused by the stored state.
    if (auto* materials = dynamic_cast<RawMaterialsPanel*>(GetPanel(ViewType::RawMaterials)))
    {
        materials->GetMaterialsViewMgr().OnSharedStateMessage(state);
        materials->RefreshCommandState();
    }
    else if (SharedMaterialsMgr::Exists())
        SharedMaterialsMgr::GetInstance().SetState(state);
}

void ViewMgr::RequestCommandBarsRefresh()
{
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(MessageBoxCommandBarsRefresh, 0, 0);
}

void ViewMgr::FinishStartup()
{
    // The parts list starts without its component columns; the Reports window follows it.
    if (ReportsViewMgr* reports = GetReportsViewMgr())
        reports->ShowComponentColumn(false);
    UpdateHint full(static_cast<uint32_t>(HintFlags::FullRefresh), 0, static_cast<uint32_t>(FullRefreshExtra),
                    static_cast<uint32_t>(FullRefreshExtra >> 32));
    RouteUpdate(full);
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    // The wizard comes once the main window is up, over it, as the user's first sight.
    if (prefs != nullptr && prefs->IsFirstRun())
        if (CWnd* main = AfxGetMainWnd())
            main->PostMessage(WM_COMMAND, MAKEWPARAM(CmdId::SetupWizard, 0), 0);
}

bool ViewMgr::IsProjectLocked() const
{
    return m_doc != nullptr && m_doc->IsLocked() != 0;
}

std::shared_ptr<CommandBase> ViewMgr::MakeUnpinCommand(const std::vector<CMilledPart*>& parts)
{
    return std::make_shared<UnpinDiagramsWithPartCmd>(parts);
}

// The materials synchronisation's host.
void ViewMgr::ExportForMobile()
{
    DeviceExportCmd(this).Execute();
}

bool ViewMgr::CheckOutMaterials()
{
    if (!SharedMaterialsMgr::Exists() || SharedMaterialsMgr::GetInstance().GetState() != SharedState::Current)
        return false;
    CommitEdits();
    return SharedMaterialsMgr::GetInstance().CheckOutMaster() == 0;
}

int ViewMgr::ResolveMaterialConflicts(const ConflictResolutionOptions& options)
{
    const int choice = RunConflictResolutionDlg(options, m_view->GetViewWnd());
    RefreshCommandState();
    return choice;
}

void ViewMgr::WorkOfflineMaterials() {}

void ViewMgr::NewProject()
{
    if (CWinApp* app = AfxGetApp())
        app->OnFileNew();
}

CRect ViewMgr::GetPanelRect() const
{
    return m_view->GetPanelRect();
}

CWnd* ViewMgr::GetViewWnd()
{
    return m_view->GetViewWnd();
}

void ViewMgr::SetDocumentModified()
{
    if (m_doc != nullptr)
        m_doc->SetModified();
}

void ViewMgr::ReportDataChanged()
{
    if (IMainPanel* reports = GetPanel(ViewType::Reports))
        reports->OnDocumentUpdate(UpdateHint(static_cast<uint32_t>(HintFlags::Reports), 0, 0, 0),
                                  m_view->GetMainTab() == ViewType::Reports);
    SetDocumentModified();
}

bool ViewMgr::IsComponentColumnShown()
{
    const CPartrixGDM* parts = m_view->GetPartsGDM();
    return parts != nullptr && parts->AreComponentColumnsShown();
}

void ViewMgr::UpdateComponentColumnsOfWindows()
{
    const bool shown = IsComponentColumnShown();
    if (ReportsViewMgr* reports = GetReportsViewMgr())
        reports->ShowComponentColumn(shown);
    if (LayoutsViewMgr* layouts = GetLayoutsViewMgr())
    {
        LayoutsTakeOffListMgr& takeOff = layouts->GetTakeOffMgr();
        takeOff.GetGDM().ShowComponentColumn(shown);
        takeOff.ApplyFitMode();
        takeOff.Redraw();
    }
}

void ViewMgr::ApplyColumnSettingsToLists()
{
    m_view->UpdateComponentColumns();
    m_view->ApplyProjectColumnSetting();
    // The parts of another project are not to be captured into this one unasked.
    if (m_captureMgr != nullptr && m_captureMgr->IsAutoCaptureOn())
        m_captureMgr->SuspendAutoCapture();
}

void ViewMgr::PrintDirect()
{
    m_view->PrintDirect();
}

void ViewMgr::PrintLabelsDirect()
{
    m_view->PrintLabelsDirect();
}

bool ViewMgr::IsHistoryIdle()
{
    return !GetCmdHistory().IsRunning();
}

void ViewMgr::CommitEdits()
{
    // The parts list keeps its row edit itself: it finishes the open cell and commits the row first,
    // as the part edit manager would (finishing the cell through the manager as well would put a
    // refused text to the user twice).
    if (CPartrixGDM* parts = GetPartsGDM())
        parts->CommitPendingEdit();
    m_view->CommitRowEdits();
    for (const auto& panel : m_panels)
        if (panel)
            panel->CommitEdits();
}

void ViewMgr::CommitEditsAndSaveMaterials()
{
    CommitEdits();
    if (m_services.database != nullptr)
        m_services.database->StoreIfDirty();
}

void ViewMgr::EditProjectSettings(int firstPage)
{
    CommitEdits();
    CPKRDoc* project = AsProject(m_doc);
    if (project == nullptr)
        return;
    CProjSettingsSheet sheet(*project, static_cast<UINT>(firstPage), m_view->GetViewWnd());
    sheet.DoModal();
    RefreshCommandState();
}

bool ViewMgr::CloseSharedMaterials()
{
    CommitEdits();
    return true;
}

bool ViewMgr::CanChangeMaterials()
{
    return m_doc == nullptr || m_doc->CanEditMaterials();
}

bool ViewMgr::CheckEditable()
{
    if (!IsProjectLocked())
        return true;
    m_view->ShowLockedMessage();
    return false;
}

void ViewMgr::ApplyGridSettings()
{
    for (const auto& panel : m_panels)
        if (panel)
            panel->ApplyGridSettings();
}

void ViewMgr::RefreshCommandState()
{
    m_view->RedrawGrids();
    for (const auto& panel : m_panels)
        if (panel)
            panel->RefreshCommandState();
}

CString ViewMgr::AskImportFileName()
{
    CString path;
    if (!AskFileName(false, 0, PrefId::FolderImport, path))
        return CString();
    return path;
}

bool ViewMgr::HasProjectContent()
{
    CPKRDoc* project = AsProject(m_doc);
    return !GetProjectPath().IsEmpty() || (project != nullptr && project->IsModified());
}

bool ViewMgr::CloseProjectFirst()
{
    if (AfxMessageBox(GetResourceText(CloseProjectTextId), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
    {
        RefreshCommandState();
        return false;
    }
    NewProject();
    return !HasProjectContent();
}

CPartrixGDM* ViewMgr::GetPartsGDM()
{
    return m_view->GetPartsGDM();
}
CNMListGDM* ViewMgr::GetOtherItemsGDM()
{
    return m_view->GetOtherItemsGDM();
}
CLaborPartsGDM* ViewMgr::GetLaborGDM()
{
    return m_view->GetLaborGDM();
}
CRLSCGDM* ViewMgr::GetRoughLumberGDM()
{
    return m_view->GetRoughLumberGDM();
}
CDLSCGDM* ViewMgr::GetDimLumberGDM()
{
    return m_view->GetDimLumberGDM();
}
CSGSCGDM* ViewMgr::GetSheetGoodGDM()
{
    return m_view->GetSheetGoodGDM();
}
std::shared_ptr<SimpleGDMsp> ViewMgr::GetBandingGDM()
{
    return m_view->GetBandingGDM();
}
CLaborCostGDM* ViewMgr::GetLaborCostGDM()
{
    return m_view->GetLaborCostGDM();
}
CNMSCGDM* ViewMgr::GetOtherMaterialsGDM()
{
    return m_view->GetOtherMaterialsGDM();
}

CUGCtrl* ViewMgr::GetReportPrintable(int subSection)
{
    constexpr int FirstReport = 1;
    constexpr int LastBOMGrid = 10;
    constexpr int FirstBOMGrid = 3;
    if (subSection < FirstReport || subSection > LastBOMGrid)
        throw std::out_of_range("Out of range");
    constexpr int PartsSummary = 1;
    if (subSection < FirstBOMGrid)
    {
        if (ReportsViewMgr* reports = GetReportsViewMgr())
        {
            if (subSection == PartsSummary)
                reports->BuildPartsReport();
            else
                reports->BuildDetailsReport();
        }
        return GetStatsReportGrid();
    }
    // Printing starts with the bills: they are brought up to date once, for all of them.
    if (subSection == FirstBOMGrid)
        if (BOMViewMgr* bills = GetBOMViewMgr())
            bills->RefreshAll();
    return GetBOMGrid(subSection - FirstBOMGrid);
}

std::shared_ptr<IPrintable> ViewMgr::GetSectionPrintable(int section)
{
    switch (section)
    {
    case 2:  // parts list
    case 3:  // other items
    case 4:  // labor
    case 5:  // components
    case 8:  // banding parts recap
    case 10: // pricing
    case 11: // banding requirements
        // The lists and windows that print these are not part of the program yet.
        return nullptr;
    case 6:
    case 12:
    case 13:
        throw std::logic_error("Invalid operation");
    case 14:
        throw std::logic_error("Not implemented");
    default:
        throw std::out_of_range("Out of range");
    }
}

void ViewMgr::FocusCurrentPanel()
{
    m_view->FocusCurrentPanel();
}

void ViewMgr::UpdateCommandBars()
{
    m_view->UpdateCommandBars();
}

void ViewMgr::PlaySoundFile(const CString& path)
{
    m_view->PlaySoundFile(path);
}

void ViewMgr::ShowMessage(const CString& text, const CString& caption, UINT style)
{
    PromptRequest request;
    request.text = text;
    request.caption = caption;
    request.type = style;
    if (IPromptProvider* provider = GetPromptProvider())
        provider->MessageBox(request);
    RefreshCommandState();
}

int ViewMgr::ShowResourceMessage(int textId, UINT style)
{
    const int answer = AfxMessageBox(GetResourceText(textId), style);
    RefreshCommandState();
    return answer;
}

CString ViewMgr::GetProjectPath() const
{
    if (m_services.projectPath)
        return m_services.projectPath();
    return CString();
}

bool ViewMgr::AskFileName(bool save, int type, int folderPrefId, CString& path)
{
    CString filter;
    CString extension;
    const CString all = GetResourceText(AllFilterId) + L"|*.*|";
    if (type == 2)
    {
        filter = GetResourceText(DeviceFilterId) + L"|*.ipkd|" + all + L"|";
        extension = L"ipkd";
    }
    else
    {
        filter = GetResourceText(CsvFilterId) + L"|*.csv|" + GetResourceText(TextFilterId) + L"|*.txt|" +
                 all + L"|";
        extension = type == 1 ? L"txt" : L"csv";
    }
    const DWORD flags = save ? (OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT)
                             : (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    CFileDialog dialog(save ? FALSE : TRUE, extension, path, flags, filter, m_view->GetViewWnd());
    const CString title = GetResourceText(save ? SaveTitleId : OpenTitleId);
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.nFilterIndex = type == 1 ? 2 : 1;
    const CString folder = PrefString(folderPrefId);
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
    {
        RefreshCommandState();
        return false;
    }
    const CString chosen = dialog.GetPathName();
    if (IsOpenProjectFile(chosen, GetProjectPath()))
    {
        AfxMessageBox(GetResourceText(OwnFileTextId), MB_OK);
        return false;
    }
    path = chosen;
    RefreshCommandState();
    return true;
}

bool ViewMgr::ConfirmImport(const CString& summary)
{
    return ConfirmPendingMaterialsImport(summary, PrefString(PrefId::FolderAppDataPath) + L"MATIMPLOG.TXT",
                                         m_view->GetViewWnd());
}

bool ViewMgr::EditNotes(CString& note, const CString& heading)
{
    return m_view->EditNotes(note, heading);
}

bool ViewMgr::ConfirmUnpinPartDiagrams(int textId, const std::vector<CMilledPart*>& parts)
{
    if (!m_view->ConfirmPinnedEdit(textId))
        return false;
    GetCmdHistory().Execute(MakeUnpinCommand(parts));
    return true;
}

bool ViewMgr::PromptUnpinPart(int messageId, CMilledPart& part)
{
    return ConfirmUnpinPartDiagrams(messageId, {&part});
}

bool ViewMgr::EditNote(CString& text, const CString& heading)
{
    const bool edited = EditNotes(text, heading);
    RefreshCommandState();
    return edited;
}

bool ViewMgr::ConfirmPinnedEdit(int textId)
{
    return m_view->ConfirmPinnedEdit(textId);
}

bool ViewMgr::CheckPinnedEdit(int textId)
{
    // The parts being edited are the parts list's selection.
    std::vector<CPartEx*> selected;
    if (CPartrixGDM* parts = GetPartsGDM())
        for (CMilledPart* part : parts->GetSelectedRows())
            selected.push_back(part);
    return UnpinIfPinned(textId, selected);
}

bool ViewMgr::UnpinIfPinned(int textId, const std::vector<CPartEx*>& parts)
{
    if (m_partEditMgr.IsEditFlagSet())
        return m_partEditMgr.UnpinIfPinned(textId);
    // The manager lets go of the parts after the question: the command that follows may delete them.
    m_partEditMgr.SetParts(parts);
    const bool agreed = m_partEditMgr.UnpinIfPinned(textId);
    m_partEditMgr.SetParts({});
    return agreed;
}

void ViewMgr::SwitchToPartsTab()
{
    if (m_view->GetMainTab() != ViewType::Parts)
        SelectView(ViewType::Parts);
}

CMilledPart* ViewMgr::GetSelectedPart()
{
    CPartrixGDM* parts = GetPartsGDM();
    if (parts == nullptr || parts->GetSelectedRows().size() != 1)
        return nullptr;
    return parts->GetSelectedRow();
}

bool ViewMgr::AllowPanelEdit(CMilledPart& panel, const GluedUpPanelSpec& spec)
{
    const auto* current = dynamic_cast<const PanelGlueupPart*>(&panel);
    if (current == nullptr)
        return false;
    std::unique_ptr<CPartEx> probe(current->Clone());
    auto* edited = dynamic_cast<PanelGlueupPart*>(probe.get());
    if (edited == nullptr)
        return false;
    edited->ApplySpec(spec);
    const bool resized = edited->GetWidth().GetFixedValue() != panel.GetWidth().GetFixedValue() ||
                         edited->GetLength().GetFixedValue() != panel.GetLength().GetFixedValue();
    if (resized)
        return UnpinIfPinned(PartText::PinnedPartEditPrompt, {&panel});
    if (edited->GetCopies() < panel.GetPinnedCopies())
        return UnpinIfPinned(PinnedCopiesTextId, {&panel});
    return true;
}

void ViewMgr::AddEditNote()
{
    m_view->AddEditNote();
}
void ViewMgr::DeleteNote()
{
    m_view->DeleteNote();
}
void ViewMgr::InsertRow()
{
    m_view->InsertRow();
}
void ViewMgr::DuplicateRows()
{
    m_view->DuplicateRows();
}
bool ViewMgr::IsRowMenuItemEnabled(int item)
{
    CCmdUI ui;
    switch (item)
    {
    case PartRowMenu::InsertPanel:
        return true;
    case PartRowMenu::EditPanel:
        UpdateEditGluedUpPanelUI(&ui);
        break;
    case PartRowMenu::ConvertToPanel:
        UpdateConvertToGluedUpPanelUI(&ui);
        break;
    case PartRowMenu::GroupEdit:
        UpdateGroupEditUI(&ui);
        break;
    case PartRowMenu::JumpToDiagram:
        UpdateJumpToDiagramUI(&ui);
        break;
    default:
        return false;
    }
    return ui.m_bEnabled != FALSE;
}

void ViewMgr::RunRowMenuItem(int item)
{
    switch (item)
    {
    case PartRowMenu::InsertPanel:
        AddGluedUpPanel();
        break;
    case PartRowMenu::EditPanel:
        EditGluedUpPanel();
        break;
    case PartRowMenu::ConvertToPanel:
        ConvertToGluedUpPanel();
        break;
    case PartRowMenu::GroupEdit:
        GroupEdit();
        break;
    case PartRowMenu::JumpToDiagram:
        JumpToDiagram();
        break;
    default:
        break;
    }
}

void ViewMgr::AddGluedUpPanel()
{
    CommitEdits();
    if (!CheckEditable())
        return;
    SwitchToPartsTab();
    CPartrixGDM* parts = GetPartsGDM();
    CPKRDoc* project = AsProject(m_doc);
    if (parts == nullptr || project == nullptr || !parts->CanAddRow())
        return;
    PanelDocumentCommands::AddGluedUpPanel(
        *project, static_cast<int>(GetPartsInsertRow()),
        [this](GluedUpPanelSpec& spec) { return RunPanelDialog(spec, GetViewWnd()); });
    RefreshCommandState();
}

long ViewMgr::GetPartsInsertRow()
{
    CPartrixGDM* parts = GetPartsGDM();
    if (parts == nullptr)
        return 0;
    // The current row; with none (or on the new row) after the last part.
    const IGridControl* grid = parts->GetGridControl();
    const long current = grid != nullptr ? grid->CurrentRow() : -1;
    const long count = parts->GetRowCount();
    return current >= 0 && current < count ? current : count;
}

void ViewMgr::ConvertToGluedUpPanel()
{
    CommitEdits();
    SwitchToPartsTab();
    CPKRDoc* project = AsProject(m_doc);
    CMilledPart* part = GetSelectedPart();
    if (project == nullptr || part == nullptr)
        return;
    // Only the converted part is replaced, whatever else the list shows.
    PanelDocumentCommands::ConvertToGluedUpPanel(
        *project, *part, [this](GluedUpPanelSpec& spec) { return RunPanelDialog(spec, GetViewWnd()); },
        [this, part](int textId) { return UnpinIfPinned(textId, {part}); });
    RefreshCommandState();
}

void ViewMgr::EditGluedUpPanel()
{
    CommitEdits();
    SwitchToPartsTab();
    CPKRDoc* project = AsProject(m_doc);
    CMilledPart* part = GetSelectedPart();
    if (project == nullptr || part == nullptr || !part->IsGluedUpPanel())
        return;
    PanelDocumentCommands::EditGluedUpPanel(*project, *part, [this, part](GluedUpPanelSpec& spec) {
        return RunPanelDialog(spec, GetViewWnd()) && AllowPanelEdit(*part, spec);
    });
    RefreshCommandState();
}

void ViewMgr::DeleteSelection()
{
    m_view->DeleteSelection();
}
void ViewMgr::CutSelection()
{
    m_view->CutSelection();
}
void ViewMgr::CopySelection()
{
    m_view->CopySelection();
}
void ViewMgr::PasteClipboard()
{
    m_view->PasteClipboard();
}
void ViewMgr::GroupEdit()
{
    m_view->GroupEdit();
}
void ViewMgr::JumpToDiagram()
{
    LayoutsCommands::JumpToDiagram(*this);
}

void ViewMgr::DeleteMaterialNote()
{
    MaterialsTabCommands::EditNote(*this, true);
}

void ViewMgr::SuspendAutoCapture()
{
    if (m_captureMgr != nullptr)
        m_captureMgr->SuspendAutoCapture();
}

bool ViewMgr::CanCopyFromPanel(int viewType)
{
    if (viewType != ViewType::Layouts && viewType != ViewType::BOM && viewType != ViewType::Reports)
        return false;
    IMainPanel* panel = GetPanel(viewType);
    return panel != nullptr && panel->CanCopy();
}

void ViewMgr::CopyLayouts(int viewType)
{
    if (viewType != ViewType::Layouts)
        return;
    // The program's own copy is not to be captured as parts.
    SuspendAutoCapture();
    if (IMainPanel* layouts = GetPanel(ViewType::Layouts))
        layouts->Copy();
}

bool ViewMgr::CopyReports()
{
    SuspendAutoCapture();
    ReportsViewMgr* reports = GetReportsViewMgr();
    return reports != nullptr && reports->CopyCurrent();
}

bool ViewMgr::IsBandingPageShown()
{
    ReportsViewMgr* reports = GetReportsViewMgr();
    return reports != nullptr && reports->IsBandingTab();
}

bool ViewMgr::GetTakeOffOption(UINT command)
{
    LayoutsViewMgr* layouts = GetLayoutsViewMgr();
    if (layouts == nullptr)
        return false;
    const LayoutsTakeOffListMgr& takeOff = layouts->GetTakeOffMgr();
    switch (command)
    {
    case CmdId::TakeOffFinalCut:
        return takeOff.IsFinalDims();
    case CmdId::TakeOffRough:
        return takeOff.IsRoughDims();
    case CmdId::TakeOffInfo:
        return takeOff.IsInfoColumn();
    default:
        return false;
    }
}

void ViewMgr::ApplyCustomColumns()
{
    // The parts list takes its headings from the project's definitions as it refreshes.
    RefreshPartsList(nullptr);
}

void ViewMgr::DeleteMaterialsSelection()
{
    MaterialsTabCommands::DeleteSelection(*this);
}

void ViewMgr::SetCommandTextsFromResources(bool fromResources)
{
    m_view->SetCommandTextsFromResources(fromResources);
}

void ViewMgr::UpdateAddEditNoteUI(CCmdUI* cmdUI)
{
    m_view->UpdateAddEditNoteUI(cmdUI);
}
void ViewMgr::UpdateDeleteNoteUI(CCmdUI* cmdUI)
{
    m_view->UpdateDeleteNoteUI(cmdUI);
}
void ViewMgr::UpdateDuplicateRowsUI(CCmdUI* cmdUI)
{
    m_view->UpdateDuplicateRowsUI(cmdUI);
}
void ViewMgr::UpdateEditGluedUpPanelUI(CCmdUI* cmdUI)
{
    m_view->UpdateEditGluedUpPanelUI(cmdUI);
}
void ViewMgr::UpdateConvertToGluedUpPanelUI(CCmdUI* cmdUI)
{
    m_view->UpdateConvertToGluedUpPanelUI(cmdUI);
}
void ViewMgr::UpdateDeleteUI(CCmdUI* cmdUI)
{
    m_view->UpdateDeleteUI(cmdUI);
}
void ViewMgr::UpdateCutUI(CCmdUI* cmdUI)
{
    m_view->UpdateCutUI(cmdUI);
}
void ViewMgr::UpdateCopyUI(CCmdUI* cmdUI)
{
    m_view->UpdateCopyUI(cmdUI);
}
void ViewMgr::UpdatePasteUI(CCmdUI* cmdUI)
{
    m_view->UpdatePasteUI(cmdUI);
}
void ViewMgr::UpdateGroupEditUI(CCmdUI* cmdUI)
{
    m_view->UpdateGroupEditUI(cmdUI);
}
void ViewMgr::UpdatePlainPartUI(CCmdUI* cmdUI)
{
    m_view->UpdatePlainPartUI(cmdUI);
}
void ViewMgr::UpdatePlainPartUI2(CCmdUI* cmdUI)
{
    m_view->UpdatePlainPartUI2(cmdUI);
}
void ViewMgr::UpdateDxfPartCommandUI(CCmdUI* cmdUI)
{
    // Needs the parts list's selection and the part's drawing; disabled until the list exists.
    cmdUI->Enable(FALSE);
}
void ViewMgr::UpdateJumpToDiagramUI(CCmdUI* cmdUI)
{
    m_view->UpdateJumpToDiagramUI(cmdUI);
}
void ViewMgr::UpdateDeleteSizeCostUI(CCmdUI* cmdUI)
{
    m_view->UpdateDeleteSizeCostUI(cmdUI);
}
void ViewMgr::DescribeLaborColumns(ImWizItem& item, ParsedFieldRecord& fields)
{
    m_view->DescribeLaborColumns(item, fields);
}
void ViewMgr::DescribeOtherItemsColumns(ImWizItem& item, ParsedFieldRecord& fields)
{
    m_view->DescribeOtherItemsColumns(item, fields);
}

bool ViewMgr::RunIfEditable(const std::function<bool()>& action)
{
    if (!CheckEditable())
        return false;
    return action ? action() : false;
}

void ViewMgr::EditPreferences(int firstPage)
{
    CommitEdits();
    MaterialsFolderHost host(AsProject(m_doc));
    CUserPrefsPropSheet sheet(static_cast<UINT>(std::max(firstPage, 0)), AfxGetMainWnd(), &host);
    sheet.DoModal();
}

BOMViewMgr* ViewMgr::GetBOMViewMgr()
{
    auto* bills = dynamic_cast<BOMPanel*>(GetPanel(ViewType::BOM));
    return bills != nullptr ? bills->GetViewMgr() : nullptr;
}

CUGCtrl* ViewMgr::GetBOMGrid(int subTab)
{
    BOMViewMgr* bills = GetBOMViewMgr();
    return bills != nullptr ? bills->GetGrid(subTab) : nullptr;
}

ReportsViewMgr* ViewMgr::GetReportsViewMgr()
{
    return dynamic_cast<ReportsViewMgr*>(GetPanel(ViewType::Reports));
}

CUGCtrl* ViewMgr::GetStatsReportGrid()
{
    ReportsViewMgr* reports = GetReportsViewMgr();
    return reports != nullptr ? reports->GetStatsGrid() : nullptr;
}

CTakeOffGDM* ViewMgr::GetTakeOffGDM()
{
    auto* layouts = dynamic_cast<LayoutsPanel*>(GetPanel(ViewType::Layouts));
    LayoutsViewMgr* controller = layouts != nullptr ? layouts->GetController() : nullptr;
    return controller != nullptr ? &controller->GetTakeOffMgr().GetGDM() : nullptr;
}

void ViewMgr::ShowAllBandingPartDetails()
{
    if (ReportsViewMgr* reports = GetReportsViewMgr())
        reports->ShowAllPartDetails();
}

void ViewMgr::ShowAllBandingRequirements()
{
    if (ReportsViewMgr* reports = GetReportsViewMgr())
        reports->ShowAllRequirements();
}

void ViewMgr::AddBillSections(std::vector<TextRows>& sections)
{
    BOMViewMgr* bills = GetBOMViewMgr();
    if (!bills)
        return;
    for (int subTab = 0; subTab < ExportedBillSubTabs; ++subTab)
    {
        TextRows rows;
        bills->CopyAsText(rows, subTab);
        sections.push_back(std::move(rows));
    }
}

bool ViewMgr::ExportTakeOffs(std::vector<TextRows>& sections)
{
    auto* layouts = dynamic_cast<LayoutsPanel*>(GetPanel(ViewType::Layouts));
    if (!layouts || !layouts->GetController() || !m_doc)
        return true;
    if (!m_doc->OptimizeAsNeeded(TakeOffTargetKinds))
        return false;
    TextRows rows;
    layouts->GetController()->Export(rows);
    sections.push_back(std::move(rows));
    return true;
}

void ViewMgr::AddBandingPartDetailsSection(std::vector<TextRows>& sections)
{
    if (ReportsViewMgr* reports = GetReportsViewMgr())
        reports->AddPartDetailsPrintSection(sections);
}

void ViewMgr::AddBandingRequirementsSection(std::vector<TextRows>& sections)
{
    if (ReportsViewMgr* reports = GetReportsViewMgr())
        reports->AddRequirementsPrintSection(sections);
}

void ViewMgr::RefreshReportsPage()
{
    if (ReportsViewMgr* reports = GetReportsViewMgr())
        reports->RefreshCurrent(m_view->GetMainTab() == ViewType::Reports);
}

std::shared_ptr<SheetGoodBOMGridMgr> ViewMgr::GetSheetGoodBOMGridMgr()
{
    BOMViewMgr* bills = GetBOMViewMgr();
    return bills != nullptr ? bills->GetSheetGoodGridMgr() : nullptr;
}

std::shared_ptr<DimLumberBOMGridMgr> ViewMgr::GetDimLumberBOMGridMgr()
{
    BOMViewMgr* bills = GetBOMViewMgr();
    return bills != nullptr ? bills->GetDimLumberGridMgr() : nullptr;
}

CUGCtrl* ViewMgr::GetPricingGrid()
{
    return m_view->GetPricingGrid();
}

std::vector<CString> ViewMgr::GetProjectTextLines()
{
    CString name;
    if (CPKRDoc* project = AsProject(m_doc))
        name = project->GetProjectName();
    return {CString(), CString(), name, GetProjectPath()};
}

void ViewMgr::ReoptimizeUnplacedParts()
{
    LayoutsCommands::ReoptimizeUnplacedParts(*this);
}

bool ViewMgr::CanJumpToDiagram()
{
    return LayoutsCommands::CanJumpToDiagram(*this);
}

LayoutsViewMgr* ViewMgr::GetLayoutsViewMgr()
{
    auto* layouts = dynamic_cast<LayoutsPanel*>(GetPanel(ViewType::Layouts));
    return layouts != nullptr ? layouts->GetController() : nullptr;
}

bool ViewMgr::IsLayoutsBusy()
{
    return LayoutsCommands::IsLayoutsBusy(*this);
}
