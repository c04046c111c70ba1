#include "app/CPKRView.h"
#include "app/CPlankoraApp.h"
#include "app/PlankoraSession.h"
#include "layouts/LayoutsViewMgr.h"

#include "app/CMainFrame.h"
#include "app/MainGridState.h"
#include "app/MainImportView.h"
#include "app/SharedStateWindow.h"
#include "app/ViewMgr.h"
#include "commands/CmdHistory.h"
#include "commands/UpdateHint.h"
#include "document/CPKRDoc.h"
#include "document/ui/CProjectDoc.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CLaborPartsGDM.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "import/ClipboardCaptureMgr.h"
#include "layouts/LayoutsPanel.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "materials/MaterialsBase.h"
#include "materials/SharedMaterialsTypes.h"
#include "materials_window/RawMaterialsPanel.h"
#include "optimize_bom/ui/CTooBigDlg.h"
#include "platform/ui/CClipboard.h"
#include "platform/ui/CWinApp.h"
#include "shell/IMainPanel.h"
#include "shell/IShellServices.h"
#include "shell/ViewType.h"
#include "ui_resources/UIResources.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPKRView, CView)

namespace
{
constexpr uint64_t AllExtraFlags = ~uint64_t{0};

// A project list over its grid: the list is the grid's data source and knows the clipboard format
// its rows go by.
template <class List>
std::unique_ptr<List> AttachList(CUGRowMode& grid, CPKRDoc& project, IPartsListHost* host)
{
    auto list = std::make_unique<List>(project, host);
    list->SetClipboardFormat(RegisterClipboardFormat(list->GetClipboardFormatName()));
    grid.AttachDataSource(grid.AddDataSource(list.get()));
    list->ApplyColumnPositions();
    return list;
}
} // namespace

CPKRView::CPKRView()
{
    MapMessage(CProjectDoc::WM_SHOW_SKIPPED_PARTS,
               [this](WPARAM, LPARAM) { return OnSkippedPartsWarning(); });
    MapMessage(kSharedStateMessage,
               [this](WPARAM state, LPARAM) { return OnSharedFileState(static_cast<int>(state)); });
    MapMessage(WM_MATERIALS_CHANGED, [this](WPARAM, LPARAM) { return OnMaterialsChanged(); });
    MapMessage(WM_PROJECT_LOCKED, [this](WPARAM, LPARAM) { return OnProjectLockedMessage(); });
    MapCommands();
}

LRESULT CPKRView::OnSkippedPartsWarning()
{
    // The document posts this after a run that left parts unplaced, once the run is over.
    CTooBigDlg warning;
    warning.DoModal();
    if (m_viewMgr)
        m_viewMgr->RefreshCommandState();
    return 1;
}

LRESULT CPKRView::OnSharedFileState(int state)
{
    // A new state of the shared materials file, from the shared-materials client's watch.
    if (m_viewMgr)
        m_viewMgr->OnSharedFileState(state);
    return 1;
}

LRESULT CPKRView::OnMaterialsChanged()
{
    // The raw-materials window changed materials: the command states and grids follow.
    if (m_viewMgr)
        m_viewMgr->RefreshCommandState();
    return 1;
}

LRESULT CPKRView::OnProjectLockedMessage()
{
    ShowLockedMessage();
    return 0;
}

CPKRView::~CPKRView()
{
    // The view manager outlives the parts list by a moment: its part edit tracker lets go first.
    if (m_viewMgr)
        m_viewMgr->GetPartEditMgr().SetPartsList(nullptr);
    if (MainViewLink* link = SessionMainView())
        link->Detach(this);
}

MainViewLink* CPKRView::SessionMainView()
{
    auto* app = dynamic_cast<CPlankoraApp*>(AfxGetApp());
    PlankoraSession* session = app != nullptr ? app->GetSession() : nullptr;
    return session != nullptr ? &session->GetMainView() : nullptr;
}

CProjectDoc* CPKRView::GetProjectDoc()
{
    return dynamic_cast<CProjectDoc*>(GetDocument());
}

IDoc* CPKRView::GetDoc()
{
    CProjectDoc* document = GetProjectDoc();
    return document != nullptr ? &document->GetProject() : nullptr;
}

void CPKRView::CreateViewMgr(IDoc* doc, ClipboardCaptureMgr* captureMgr)
{
    ViewMgr::Services services;
    services.database = GetMaterialsDatabase();
    if (auto* shell = dynamic_cast<IShellServices*>(AfxGetApp()))
        services.panels = shell->GetMainPanelFactories();
    services.projectPath = [this] {
        CProjectDoc* document = GetProjectDoc();
        return document != nullptr ? document->GetPathName() : CString();
    };
    m_viewMgr = std::make_unique<ViewMgr>(this, doc, captureMgr, services);
}

IViewMgr* CPKRView::GetViewMgr()
{
    return m_viewMgr.get();
}

void CPKRView::OnInitialUpdate()
{
    if (m_initialised)
        return;
    CView::OnInitialUpdate();
    auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame());
    CreateViewMgr(GetDoc(), frame != nullptr ? &frame->GetClipboardCaptureMgr() : nullptr);
    // The application side reaches the main view through the session, not by looking for it.
    if (MainViewLink* link = SessionMainView())
        link->Attach(this);
    SharedStateWindow::Instance().Connect(m_hWnd);
    m_splitterTop = PrefValue::Int(PrefId::RawMaterialsWindowHorzResizeBar);

    EnsureUIResources();
    const CRect empty(0, 0, 0, 0);
    m_partsGrid.CreateGrid(WS_CHILD, empty, this, PartsGridId);
    m_otherItemsGrid.CreateGrid(WS_CHILD, empty, this, OtherItemsGridId);
    m_laborGrid.CreateGrid(WS_CHILD, empty, this, LaborGridId);
    SetUpLists();

    m_mainTab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP, empty, this,
                     MainTabId);
    m_mainTab.SetAllowReorder(FALSE);
    m_mainTab.SetViewMgr(m_viewMgr.get());
    for (int viewType = 0; viewType < ViewType::Count; ++viewType)
        m_mainTab.InsertItem(viewType, GetResourceText(ViewType::TabTextId(viewType)));

    Layout();
    m_viewMgr->CreatePanels(this);
    m_viewMgr->CreateCommandSets();
    if (frame != nullptr)
        InstallCommandKeys(*frame);
    if (auto* materials = dynamic_cast<RawMaterialsPanel*>(m_viewMgr->GetPanel(ViewType::RawMaterials)))
        materials->SetSplitterTop(m_splitterTop);
    m_viewMgr->UpdateSubAssemblyChoices();
    m_viewMgr->RefreshPartsList(nullptr);
    m_viewMgr->RefreshOtherItemsList(nullptr);
    m_viewMgr->RefreshLaborList(nullptr);
    m_viewMgr->RefreshRawMaterials(nullptr);
    SerializeGridState(false);
    ApplyProjectColumnSetting();
    ApplyGridSettings();
    m_initialised = true;
    m_viewMgr->SelectView(ViewType::Parts);
    if (frame != nullptr)
    {
        AttachClipboardCapture(*frame);
        frame->GetStatusBar().SetPaneText(0, _T(""));
    }
    m_viewMgr->FinishStartup();
    if (frame != nullptr)
        frame->CloseSplash();
}

void CPKRView::SetUpLists()
{
    auto* project = dynamic_cast<CPKRDoc*>(GetDoc());
    if (project == nullptr)
        return;
    SetUpPartsGrid(*project);
    SetUpOtherItemsGrid(*project);
    SetUpLaborGrid(*project);
}

void CPKRView::SetUpPartsGrid(CPKRDoc& project)
{
    m_partsList = AttachList<CPartrixGDM>(m_partsGrid, project, m_viewMgr.get());
    m_viewMgr->GetPartEditMgr().SetPartsList(m_partsList.get());
    m_partsList->SetEditTracker(&m_viewMgr->GetPartEditMgr());
    // A project of one component needs no component columns; the grid state may show them again.
    m_partsList->HideComponentColumns();
}

void CPKRView::SetUpOtherItemsGrid(CPKRDoc& project)
{
    m_otherItemsList = AttachList<CNMListGDM>(m_otherItemsGrid, project, m_viewMgr.get());
    m_otherItemsList->RefreshCategoryChoices();
    m_otherItemsList->HideComponentColumns();
}

void CPKRView::SetUpLaborGrid(CPKRDoc& project)
{
    m_laborList = AttachList<CLaborPartsGDM>(m_laborGrid, project, m_viewMgr.get());
    m_laborList->HideComponentColumns();
}

void CPKRView::SerializeGridState(bool storing)
{
    const CString path = PrefValue::Text(PrefId::FolderGridStatPath);
    if (path.IsEmpty())
        return;
    LayoutsTakeOffListMgr* takeOff = nullptr;
    if (auto* layouts =
            m_viewMgr ? dynamic_cast<LayoutsPanel*>(m_viewMgr->GetPanel(ViewType::Layouts)) : nullptr;
        layouts && layouts->GetController())
        takeOff = &layouts->GetController()->GetTakeOffMgr();
    MainGridState grids(m_partsList.get(), m_otherItemsList.get(), m_laborList.get(),
                        m_viewMgr ? m_viewMgr->GetBOMViewMgr() : nullptr, takeOff, GetRawMaterialsPanel());
    if (storing)
        GridState::Save(path, grids);
    else
        GridState::Load(path, grids);
}

void CPKRView::AttachClipboardCapture(CMainFrame& frame)
{
    ClipboardCaptureMgr& capture = frame.GetClipboardCaptureMgr();
    // The program's own rows on the clipboard are pasted, not captured.
    if (m_partsList)
        capture.AddOwnFormat(m_partsList->GetClipboardFormatName());
    if (m_otherItemsList)
        capture.AddOwnFormat(m_otherItemsList->GetClipboardFormatName());
    if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
        for (const CString& format : {materials->GetRoughLumberGDM().GetClipboardFormatName(),
                                      materials->GetDimLumberGDM().GetClipboardFormatName(),
                                      materials->GetSheetGoodGDM().GetClipboardFormatName(),
                                      materials->GetOtherMaterialsGDM().GetClipboardFormatName()})
            capture.AddOwnFormat(format);
    capture.Attach(frame.GetCaptureToolbar(), &m_viewMgr->GetImportView());
}

void CPKRView::OnDestroy()
{
    if (MainViewLink* link = SessionMainView())
        link->Detach(this);
    SharedStateWindow::Instance().Connect(nullptr);
    // The capture outlives the view in the frame: it lets go of the view's import side first.
    if (m_initialised)
        if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame()))
            frame->GetClipboardCaptureMgr().Attach(nullptr, nullptr);
    // Only a view that finished starting has layouts of its own to keep.
    if (m_initialised)
        StoreSplitterTop();
    if (m_initialised && !m_gridStateSaveSuppressed)
        SerializeGridState(true);
    // The focus leaves the list grids now: kept to the frame's end, a grid would hear it leave
    // after its control, a member of this view, is gone.
    if (IsChild(CWnd::GetFocus()))
        SetFocus();
    CView::OnDestroy();
}

void CPKRView::StoreSplitterTop()
{
    if (auto* materials = dynamic_cast<RawMaterialsPanel*>(m_viewMgr->GetPanel(ViewType::RawMaterials)))
        m_splitterTop = materials->GetSplitterTop();
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        prefs->SetInt(PrefId::RawMaterialsWindowHorzResizeBar, m_splitterTop);
}

void CPKRView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, CObject* pHint)
{
    if (!m_initialised || !m_viewMgr)
        return;
    if (GetCmdHistory().IsRunning())
    {
        // The hint comes when the running action ends.
        Invalidate();
        return;
    }
    if (const auto* hint = dynamic_cast<const UpdateHint*>(pHint))
    {
        m_viewMgr->RouteUpdate(*hint);
        return;
    }
    const UpdateHint full(static_cast<uint32_t>(HintFlags::FullRefresh), 0,
                          static_cast<uint32_t>(AllExtraFlags), static_cast<uint32_t>(AllExtraFlags >> 32));
    m_viewMgr->RouteUpdate(full);
}

void CPKRView::EnsureUIResources()
{
    UIResources::Instance();
}

void CPKRView::RefreshUIResources()
{
    const std::shared_ptr<UIResources> resources = UIResources::Instance();
    resources->ReloadFonts();
    resources->RefreshBandingPens();
    // The lists keep their own copy of the grid font; they show the new one from now on.
    for (CUGRowMode* grid : {&m_partsGrid, &m_otherItemsGrid, &m_laborGrid})
        if (grid->GetSafeHwnd())
            grid->SetGridFont(&resources->GetGridFont());
}

void CPKRView::SetModified()
{
    if (IDoc* doc = GetDoc())
        doc->SetModified();
}

void CPKRView::PlaySoundFile(const CString& /*path*/)
{
    // No sound output on this platform; the capture's sounds stay silent.
}

void CPKRView::ClearGrids()
{
    AbandonCellEdits();
}

void CPKRView::ResetForNewDocument()
{
    AbandonCellEdits();
    // The commands of the old project hold its parts.
    GetCmdHistory().Clear();
}

void CPKRView::FinishPendingEdits()
{
    if (m_viewMgr)
        m_viewMgr->CommitEdits();
}

void CPKRView::PrepareSave()
{
    if (m_viewMgr)
        m_viewMgr->CommitEditsAndSaveMaterials();
}

void CPKRView::AfterDocumentOpened()
{
    if (!m_viewMgr || GetDoc() == nullptr)
        return;
    m_viewMgr->ApplyColumnSettingsToLists();
    m_viewMgr->RefreshCommandState();
}

void CPKRView::StartNewDocument()
{
    if (CWinApp* app = AfxGetApp())
        app->OnFileNew();
}
