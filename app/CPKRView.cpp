#include "app/CPKRView.h"

#include "app/CMainFrame.h"
#include "app/CommandCaptions.h"
#include "app/ExportCommands.h"
#include "app/ImportCommands.h"
#include "app/LayoutsCommands.h"
#include "app/MainGridState.h"
#include "app/MainImportView.h"
#include "app/MaterialsCommands.h"
#include "app/MaterialsEditCommands.h"
#include "app/MaterialsTabCommands.h"
#include "app/ReportsCommands.h"
#include "app/SharedStateWindow.h"
#include "app/ViewMgr.h"
#include "bom_window/BOMPanel.h"
#include "commands/CmdHistory.h"
#include "commands/UpdateHint.h"
#include "document/CPKRDoc.h"
#include "document/GeneralSettings.h"
#include "document/GeneralSettingsEditCmd.h"
#include "document/LockProjectCmd.h"
#include "document/ui/CProjectDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CLaborPartsGDM.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "grids/ImWizItem.h"
#include "grids/ui/CCombineProjectsDlg.h"
#include "grids/ui/CNotesEditDlg.h"
#include "import/ClipboardCaptureMgr.h"
#include "import/ParsedFieldRecord.h"
#include "layouts/LayoutsPanel.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "materials/MaterialsBase.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedMaterialsTypes.h"
#include "materials/ui/PinnedEditAlert.h"
#include "materials_sync/MaterialSyncSession.h"
#include "materials_window/RawMaterialsPanel.h"
#include "optimize/OptimizationOptions.h"
#include "optimize_bom/ui/CTooBigDlg.h"
#include "platform/commandbars/CXTPCommandBars.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CClipboard.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CWinApp.h"
#include "project/CComponent.h"
#include "project/CPartID.h"
#include "shell/CommandIds.h"
#include "shell/IMainPanel.h"
#include "shell/IShellServices.h"
#include "shell/ViewType.h"
#include "ui_resources/UIResources.h"

#include <QDesktopServices>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <utility>

IMPLEMENT_DYNCREATE(CPKRView, CView)

namespace
{
constexpr int LockedTextId = 4235;
constexpr int DeletePinnedTextId = 240;
constexpr int LockCaptionId = 5049;
constexpr int UnlockCaptionId = 4288;
constexpr int UndoTextId = 4222;
constexpr int RedoTextId = 4221;
constexpr int CantUndoTextId = 4212;
constexpr int CantRedoTextId = 4211;
constexpr int NoImportLogTextId = 4335;
constexpr int NoQuickStartTextId = 5162;
constexpr int NoManualTextId = 4239;
constexpr int FitToScreenMode = 0;
constexpr int FitToContentsMode = 1;
constexpr int NoSizingMode = 2;
constexpr uint64_t AllExtraFlags = ~uint64_t{0};

bool PrefBool(int id)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs != nullptr && prefs->GetBool(id);
}

int PrefInt(int id)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs != nullptr ? prefs->GetInt(id) : 0;
}

CString PrefString(int id)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs != nullptr ? prefs->GetString(id) : CString();
}

// The shortcut after a menu text's tab.
CString AfterTab(const CString& text)
{
    const int tab = text.Find(L'\t');
    return tab < 0 ? CString() : text.Mid(tab + 1);
}

CString ProgramFolder()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? CString() : CString((exe.parent_path() / "").wstring().c_str());
}

bool OpenFile(const CString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromWCharArray(path.GetString())));
}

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

// A list's import targets for the import wizard (none before the list exists).
template <class List>
void DescribeImportColumns(const List* list, ImWizItem& item, ParsedFieldRecord& fields)
{
    item = ImWizItem();
    if (list)
        item.DescribeColumns(*list);
    fields.Clear();
    for (const ImWizItem::Field& field : item.GetFields())
    {
        CParseField cell(field.caption, 0);
        cell.m_number = field.id;
        cell.m_flags |= CParseField::NumberFlag;
        cell.m_column = field.position;
        cell.m_hidden = field.shown ? 0 : 1;
        fields.AddCell(cell);
    }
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
    SharedStateWindow::Instance().Connect(m_hWnd);
    m_splitterTop = PrefInt(PrefId::RawMaterialsWindowHorzResizeBar);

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
    const CString path = PrefString(PrefId::FolderGridStatPath);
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

void CPKRView::ComputeLayout(int clientWidth, int clientHeight, CRect& tabRect, CRect& panelRect)
{
    const int width = std::max(clientWidth - HorizontalGap, TabMinWidth);
    tabRect = CRect(TabLeft, TabTop, TabLeft + width, TabTop + TabHeight);
    const int top = std::min(tabRect.top + PanelOffset, clientHeight);
    const int bottom = std::max(clientHeight - PanelBottomGap, top);
    panelRect = CRect(tabRect.left, top, tabRect.right, bottom);
}

void CPKRView::Layout()
{
    CRect client;
    GetClientRect(&client);
    CRect tabRect;
    ComputeLayout(client.Width(), client.Height(), tabRect, m_panelRect);
    m_mainTab.MoveWindow(&tabRect);
    ArrangeListGrids();
    if (m_viewMgr)
        m_viewMgr->OnViewSize();
}

void CPKRView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (!m_initialised)
        return;
    Layout();
    Invalidate();
}

void CPKRView::OnDraw(CDC* /*pDC*/) {}

CUGCtrl& CPKRView::GetGrid(int viewType)
{
    switch (viewType)
    {
    case ViewType::OtherItems:
        return m_otherItemsGrid;
    case ViewType::Labor:
        return m_laborGrid;
    default:
        return m_partsGrid;
    }
}

void CPKRView::ArrangeListGrids()
{
    CRect parts = m_panelRect;
    if (m_viewMgr)
        parts.bottom = parts.top + m_viewMgr->GetPartsGridHeight();
    const std::pair<CUGRowMode*, CRect> places[] = {
        {&m_partsGrid, parts}, {&m_otherItemsGrid, m_panelRect}, {&m_laborGrid, m_panelRect}};
    for (const auto& [grid, rect] : places)
    {
        GridRedrawLock lock(grid);
        grid->MoveWindow(&rect);
        grid->ApplyColumnSizing();
    }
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

void CPKRView::ApplyColumnSizing()
{
    for (CUGRowMode* grid : {&m_partsGrid, &m_otherItemsGrid, &m_laborGrid})
        grid->SetColumnSizingMode(PrefInt(PrefId::GridFitMode), true);
}

void CPKRView::ApplyGridSettings()
{
    const BOOL lines = PrefBool(PrefId::GridGridlines) ? TRUE : FALSE;
    for (CUGCtrl* grid : std::initializer_list<CUGCtrl*>{&m_partsGrid, &m_otherItemsGrid, &m_laborGrid})
    {
        grid->SetGridLines(lines);
        // The headings are asked for again, abbreviated or not.
        grid->RedrawAll();
    }
    ApplyColumnSizing();
    if (!m_viewMgr)
        return;
    MaterialsTabCommands::ApplyGridSettings(*m_viewMgr, lines != FALSE, PrefInt(PrefId::GridFitMode));
    m_viewMgr->ApplyGridSettings();
}

int CPKRView::GetMainTab() const
{
    return m_mainTab.GetCurSel();
}

void CPKRView::SetMainTab(int viewType)
{
    m_mainTab.SetCurSel(viewType);
}

void CPKRView::ShowPartsPanel(int showCmd)
{
    m_partsGrid.ShowWindow(showCmd);
}

void CPKRView::ShowOtherItemsPanel(int showCmd)
{
    m_otherItemsGrid.ShowWindow(showCmd);
}

void CPKRView::ShowLaborPanel(int showCmd)
{
    m_laborGrid.ShowWindow(showCmd);
}

void CPKRView::ShowBOMPanel(int showCmd)
{
    if (m_viewMgr)
        if (IMainPanel* bills = m_viewMgr->GetPanel(ViewType::BOM))
            bills->Show(showCmd);
}

void CPKRView::ShowPricingPanel(int showCmd)
{
    if (m_viewMgr)
        if (IMainPanel* pricing = m_viewMgr->GetPanel(ViewType::Pricing))
            pricing->Show(showCmd);
}

void CPKRView::ShowRawMaterialsPanel(int showCmd)
{
    if (m_viewMgr)
        if (IMainPanel* materials = m_viewMgr->GetPanel(ViewType::RawMaterials))
            materials->Show(showCmd);
}

int CPKRView::GetBOMTab() const
{
    const auto* bills =
        m_viewMgr ? dynamic_cast<const BOMPanel*>(m_viewMgr->GetPanel(ViewType::BOM)) : nullptr;
    return bills != nullptr ? bills->GetSubTab() : 0;
}

void CPKRView::SetModified()
{
    if (IDoc* doc = GetDoc())
        doc->SetModified();
}

bool CPKRView::ConfirmPinnedEdit(int textId)
{
    PinnedEditAlert alert(textId, this);
    return alert.DoModal() == IDOK;
}

bool CPKRView::EditNotes(CString& note, const CString& heading)
{
    CNotesEditDlg editor(note, heading, this);
    if (editor.DoModal() != IDOK)
        return false;
    note = editor.GetText();
    return true;
}

void CPKRView::RedrawGrids()
{
    m_partsGrid.Invalidate();
    m_otherItemsGrid.Invalidate();
    m_laborGrid.Invalidate();
    if (CUGCtrl* stockRows = GetStockRowGrid())
        stockRows->Invalidate();
    FocusCurrentPanel();
}

void CPKRView::ShowSelectedMaterialRows(const UpdateHint* hint)
{
    // With a hint the window has shown its rows' change already.
    if (RawMaterialsPanel* materials = GetRawMaterialsPanel(); materials && hint == nullptr)
        materials->ShowSelection();
}

void CPKRView::ShowSelectedMaterialInfo()
{
    if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
        materials->ShowSelectedMaterialInfo();
}

void CPKRView::ClearTreeSelection()
{
    if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
        materials->ClearMaterialSelection();
}

void CPKRView::ShowMaterialBanner()
{
    if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
        materials->ShowMaterialBanner();
}

void CPKRView::RefreshStockRowGrids()
{
    if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
        materials->RefreshStockRowGrids();
    else if (MaterialsBase* db = GetMaterialsDatabase())
        db->RefreshNominalSizeChoices();
}

int CPKRView::GetStockRowSource() const
{
    static_assert(static_cast<int>(RawMaterialsPanel::GridKind::RoughLumber) == StockRowSource::RoughLumber &&
                  static_cast<int>(RawMaterialsPanel::GridKind::Banding) == StockRowSource::Banding);
    const RawMaterialsPanel* materials = GetRawMaterialsPanel();
    if (materials == nullptr || materials->GetCurrentKind() == RawMaterialsPanel::GridKind::None)
        return StockRowSource::None;
    return static_cast<int>(materials->GetCurrentKind());
}

void CPKRView::RefreshPricing()
{
    if (GetMainTab() == ViewType::Pricing && m_viewMgr)
        if (IMainPanel* pricing = m_viewMgr->GetPanel(ViewType::Pricing))
            pricing->Show(SW_SHOW);
}

void CPKRView::ShowLockedMessage()
{
    AfxMessageBox(GetResourceText(LockedTextId), MB_OK);
}

void CPKRView::FocusCurrentPanel()
{
    const int tab = GetMainTab();
    switch (tab)
    {
    case ViewType::Parts:
    case ViewType::OtherItems:
    case ViewType::Labor:
        if (GetGrid(tab).m_hWnd != nullptr && GetGrid(tab).IsWindowVisible())
            GetGrid(tab).SetFocus();
        break;
    case ViewType::Pricing:
        break;
    default:
        if (m_viewMgr)
            m_viewMgr->FocusPanel(tab);
        break;
    }
}

void CPKRView::UpdateCommandBars()
{
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        if (CXTPCommandBars* bars = frame->GetCommandBars())
            bars->UpdateCommandBars();
}

void CPKRView::PlaySoundFile(const CString& /*path*/)
{
    // No sound output on this platform; the capture's sounds stay silent.
}

IPartsListMgr* CPKRView::GetPartsListMgr()
{
    return m_partsList.get();
}

IOtherItemsListMgr* CPKRView::GetOtherItemsListMgr()
{
    return m_otherItemsList.get();
}

ILaborPartsListMgr* CPKRView::GetLaborListMgr()
{
    return m_laborList.get();
}

IUGListMgr* CPKRView::GetList(int viewType)
{
    switch (viewType)
    {
    case ViewType::Parts:
        return m_partsList.get();
    case ViewType::OtherItems:
        return m_otherItemsList.get();
    case ViewType::Labor:
        return m_laborList.get();
    default:
        return nullptr;
    }
}

void CPKRView::RefreshList(int viewType, const UpdateHint* hint)
{
    IUGListMgr* list = GetList(viewType);
    if (list == nullptr)
        return;
    if (hint != nullptr)
        list->ApplyUpdateHint(*hint);
    list->RefreshList();
}

void CPKRView::SetSubAssemblyChoices(const CString& choices)
{
    m_subAssemblyChoices = choices;
    if (m_partsList)
        m_partsList->SetSubAssemblyChoices(choices);
    if (m_otherItemsList)
        m_otherItemsList->SetSubAssemblyChoices(choices);
    if (m_laborList)
        m_laborList->SetSubAssemblyChoices(choices);
}

void CPKRView::CommitRowEdits()
{
    if (m_otherItemsList)
        m_otherItemsList->CommitPendingEdit();
    if (m_laborList)
        m_laborList->CommitPendingEdit();
}

void CPKRView::AbandonCellEdits()
{
    for (int viewType : {ViewType::Parts, ViewType::OtherItems, ViewType::Labor})
        if (IUGListMgr* list = GetList(viewType))
            list->CancelPendingEdit();
    if (m_viewMgr)
        if (IMainPanel* materials = m_viewMgr->GetPanel(ViewType::RawMaterials))
            materials->AbandonEdits();
}

void CPKRView::DeleteSelection()
{
    AbandonCellEdits();
    if (!m_viewMgr)
        return;
    switch (GetMainTab())
    {
    case ViewType::Parts:
        if (m_partsList && m_viewMgr->CheckEditable() && m_viewMgr->CheckPinnedEdit(DeletePinnedTextId))
            m_partsList->DeleteRows();
        break;
    case ViewType::OtherItems:
    case ViewType::Labor:
        if (m_viewMgr->CheckEditable())
            if (IUGListMgr* list = GetList(GetMainTab()))
                list->DeleteRows();
        break;
    case ViewType::RawMaterials:
        m_viewMgr->DeleteMaterialsSelection();
        break;
    default:
        break;
    }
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

void CPKRView::UpdateComponentColumns()
{
    auto* project = dynamic_cast<CPKRDoc*>(GetDoc());
    if (project == nullptr)
        return;
    const auto hasOtherQuantity = [](const std::shared_ptr<CComponent>& component) {
        return component != nullptr && component->GetQuantity() != 1;
    };
    bool quantitiesDiffer = hasOtherQuantity(project->GetRootComponent());
    const ComponentList& components = project->GetComponents();
    // A project of its own parts alone keeps the columns the user chose.
    if (components.empty() && !quantitiesDiffer)
        return;
    quantitiesDiffer =
        quantitiesDiffer || std::any_of(components.begin(), components.end(), hasOtherQuantity);
    {
        GridRedrawLock partsLock(&m_partsGrid);
        GridRedrawLock otherItemsLock(&m_otherItemsGrid);
        GridRedrawLock laborLock(&m_laborGrid);
        if (m_partsList)
            m_partsList->ShowComponentColumns(quantitiesDiffer);
        if (m_otherItemsList)
            m_otherItemsList->ShowComponentColumns(quantitiesDiffer);
        if (m_laborList)
            m_laborList->ShowComponentColumns(quantitiesDiffer);
    }
    if (m_viewMgr)
        m_viewMgr->UpdateComponentColumnsOfWindows();
    for (CUGRowMode* grid : {&m_partsGrid, &m_otherItemsGrid, &m_laborGrid})
        grid->ApplyColumnSizing();
}

void CPKRView::ApplyProjectColumnSetting()
{
    auto* project = dynamic_cast<CPKRDoc*>(GetDoc());
    if (project == nullptr || !m_partsList)
        return;
    // Turning parts by hand matters only while the optimization turns them by itself.
    const int rotation = project->GetProjSettings().GetOptimizationOptions().rotationMode;
    m_partsList->SetCanRotateColumnHidden(rotation != OptimizationOptions::AutoRotate);
}

void CPKRView::StartNewDocument()
{
    if (CWinApp* app = AfxGetApp())
        app->OnFileNew();
}

// The command table.

void CPKRView::Disable(CCmdUI* cmdUI)
{
    cmdUI->Enable(FALSE);
}

void CPKRView::MapCommands()
{
    MapCommand(CmdId::Undo, [this] { OnEditUndo(); });
    MapCommand(CmdId::Redo, [this] { OnEditRedo(); });
    MapUpdateCommandUI(CmdId::Undo, [this](CCmdUI* ui) { OnUpdateUndo(ui); });
    MapUpdateCommandUI(CmdId::Redo, [this](CCmdUI* ui) { OnUpdateRedo(ui); });

    MapCommand(CmdId::ProjectSettings, [this] {
        if (m_viewMgr)
            m_viewMgr->EditProjectSettings(0);
    });
    MapUpdateCommandUI(CmdId::ProjectSettings, [this](CCmdUI* ui) { ui->Enable(GetDoc() != nullptr); });
    MapCommand(CmdId::Preferences, [this] {
        if (m_viewMgr)
            m_viewMgr->EditPreferences(0);
    });
    MapUpdateCommandUI(CmdId::Preferences, [this](CCmdUI* ui) { ui->Enable(m_viewMgr != nullptr); });
    MapCommand(CmdId::SetupWizard, [this] { RunSetupWizard(); });
    MapUpdateCommandUI(CmdId::SetupWizard, [this](CCmdUI* ui) { ui->Enable(m_viewMgr != nullptr); });
    MapCommand(CmdId::ProjectLocked, [this] { OnProjectLocked(); });
    MapCommand(CmdId::ComponentsSetup, [this] { OpenComponentProjects(CombineMode::Setup); });
    MapCommand(CmdId::UpdateComponents, [this] { OpenComponentProjects(CombineMode::Update); });
    for (const UINT id : {CmdId::ComponentsSetup, CmdId::UpdateComponents})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(GetDoc() != nullptr); });
    MapUpdateCommandUI(CmdId::ProjectLocked, [this](CCmdUI* ui) { OnUpdateProjectLocked(ui); });
    MapCommand(CmdId::ReoptimizeUnplaced, [this] {
        if (m_viewMgr)
            m_viewMgr->ReoptimizeUnplacedParts();
    });
    MapUpdateCommandUI(CmdId::ReoptimizeUnplaced, [this](CCmdUI* ui) {
        ui->Enable(m_viewMgr && LayoutsCommands::CanReoptimizeUnplacedParts(*m_viewMgr) ? TRUE : FALSE);
    });
    MapLayoutsCommands();
    MapCommand(CmdId::CopyBandingPartDetails,
               [this] { WithManager(ReportsCommands::CopyBandingPartDetails); });
    MapCommand(CmdId::CopyBandingRequirements,
               [this] { WithManager(ReportsCommands::CopyBandingRequirements); });
    for (UINT id : {CmdId::CopyBandingPartDetails, CmdId::CopyBandingRequirements})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) {
            ui->Enable(m_viewMgr && ReportsCommands::CanCopyBanding(*m_viewMgr) ? TRUE : FALSE);
        });

    MapPreferenceToggle(CmdId::SnapToKerf, PrefId::LayoutsSnapToKerf);
    MapPreferenceToggle(CmdId::Gridlines, PrefId::GridGridlines, &CPKRView::ApplyGridSettings);
    MapPreferenceToggle(CmdId::AbbreviatedHeaders, PrefId::GridAbbreviatedHeaders,
                        &CPKRView::ApplyGridSettings);
    MapPreferenceToggle(CmdId::PartDetails, PrefId::PartsListShowBandingPanel);
    MapFitMode(CmdId::FitToScreen, FitToScreenMode);
    MapFitMode(CmdId::FitToContents, FitToContentsMode);
    MapFitMode(CmdId::NoAutoSizing, NoSizingMode);

    MapCommand(CmdId::QuickStart, [this] { OnOpenGuide(true); });
    MapCommand(CmdId::UsersManual, [this] { OnOpenGuide(false); });
    MapCommand(CmdId::ViewImportLog, [this] { OnViewImportLog(true); });
    MapCommand(CmdId::ViewMaterialsImportLog, [this] { OnViewImportLog(false); });
    MapCommand(CmdId::BackupMaterials,
               [this] { WithManager([this](ViewMgr& m) { MaterialsCommands::Backup(m, this, false); }); });
    MapCommand(CmdId::ReducedCopy,
               [this] { WithManager([this](ViewMgr& m) { MaterialsCommands::Backup(m, this, true); }); });
    MapCommand(CmdId::ExportDevice, [this] { WithManager([](ViewMgr& m) { m.ExportForMobile(); }); });
    MapCommand(CmdId::Export, [this] { WithManager([](ViewMgr& m) { ExportCommands::ExportText(m); }); });
    MapCommand(CmdId::ExportDatabase,
               [this] { WithManager([](ViewMgr& m) { ExportCommands::ExportMaterialsCsv(m); }); });
    MapCommand(CmdId::ExportDxf, [this] { WithManager([](ViewMgr& m) { ExportCommands::ExportDxf(m); }); });
    MapCommand(CmdId::DxfSettings, [] { ExportCommands::EditDxfSettings(); });
    MapCommand(CmdId::ResetDxfSettings, [] { ExportCommands::ResetDxfSettings(); });
    MapCommand(CmdId::ToggleGeneralSetting, [this] { ToggleGeneralSetting(); });
    MapListCommands();
    MapImportCommands();
    MapMaterialsEditCommands();
    MapMaterialsWindowCommands();
    // Shift+F9 is reserved and does nothing.
    MapCommand(CmdId::NoOperation, [] {});
    MapUnavailable();
}

void CPKRView::MapListCommands()
{
    const struct
    {
        UINT id;
        void (CPKRView::*run)();
        void (CPKRView::*update)(CCmdUI*);
    } commands[] = {
        {CmdId::Delete, &CPKRView::DeleteSelection, &CPKRView::UpdateDeleteUI},
        {CmdId::Cut, &CPKRView::CutSelection, &CPKRView::UpdateCutUI},
        {CmdId::Copy, &CPKRView::CopySelection, &CPKRView::UpdateCopyUI},
        {CmdId::Paste, &CPKRView::PasteClipboard, &CPKRView::UpdatePasteUI},
        {CmdId::AddEditNote, &CPKRView::AddEditNote, &CPKRView::UpdateAddEditNoteUI},
        {CmdId::DeleteNote, &CPKRView::DeleteNote, &CPKRView::UpdateDeleteNoteUI},
        {CmdId::DuplicateRows, &CPKRView::DuplicateRows, &CPKRView::UpdateDuplicateRowsUI},
        {CmdId::EditGluedUpPanel, &CPKRView::EditGluedUpPanel, &CPKRView::UpdateEditGluedUpPanelUI},
        {CmdId::ConvertToGluedUpPanel, &CPKRView::ConvertToGluedUpPanel,
         &CPKRView::UpdateConvertToGluedUpPanelUI},
    };
    for (const auto& command : commands)
    {
        MapCommand(command.id, [this, run = command.run] { (this->*run)(); });
        MapUpdateCommandUI(command.id, [this, update = command.update](CCmdUI* ui) { (this->*update)(ui); });
    }
    const auto always = [this](CCmdUI* ui) { ui->Enable(m_partsList != nullptr); };
    MapCommand(CmdId::InsertRow, [this] { InsertRow(); });
    MapUpdateCommandUI(CmdId::InsertRow, always);
    MapCommand(CmdId::AddGluedUpPanel, [this] { AddGluedUpPanel(); });
    MapUpdateCommandUI(CmdId::AddGluedUpPanel, always);
    MapCommand(CmdId::ShowComponentColumns, [this] { ShowComponentColumns(true); });
    MapUpdateCommandUI(CmdId::ShowComponentColumns, always);
    MapCommand(CmdId::HideComponentColumns, [this] { ShowComponentColumns(false); });
    MapUpdateCommandUI(CmdId::HideComponentColumns, always);
    MapCommand(CmdId::RenumberParts, [this] { RenumberRows(); });
    // Part IDs shown as free text have no numbers to give.
    MapUpdateCommandUI(CmdId::RenumberParts, [this](CCmdUI* ui) {
        ui->Enable(GetList(GetMainTab()) != nullptr && GetPartIDMode() != PartIDMode::Text);
    });
    MapCommand(CmdId::SortByCrossSection, [this] {
        WithManager([](ViewMgr& m) { m.CommitEdits(); });
        if (m_partsList && GetMainTab() == ViewType::Parts)
            m_partsList->SortByCrossSection();
    });
    MapUpdateCommandUI(CmdId::SortByCrossSection,
                       [this](CCmdUI* ui) { ui->Enable(m_partsList && GetMainTab() == ViewType::Parts); });
    MapCommand(CmdId::MoveUp, [this] { MoveSelectedRow(true); });
    MapCommand(CmdId::MoveDown, [this] { MoveSelectedRow(false); });
    MapUpdateCommandUI(CmdId::MoveUp,
                       [this](CCmdUI* ui) { ui->Enable(CanMoveSelectedRow(true) ? TRUE : FALSE); });
    MapUpdateCommandUI(CmdId::MoveDown,
                       [this](CCmdUI* ui) { ui->Enable(CanMoveSelectedRow(false) ? TRUE : FALSE); });
    MapCommand(CmdId::SortByComponent, [this] { SortByComponent(); });
    MapUpdateCommandUI(CmdId::SortByComponent, [this](CCmdUI* ui) {
        ui->Enable(GetList(GetMainTab()) != nullptr && GetMainTab() != ViewType::Labor);
    });
}

void CPKRView::MapLayoutsCommands()
{
    for (UINT id : LayoutsCommands::LayoutsWindowCommands)
    {
        MapCommand(id, [this, id] { WithManager([id](ViewMgr& m) { LayoutsCommands::Run(m, id); }); });
        MapUpdateCommandUI(id, [this, id](CCmdUI* ui) {
            if (m_viewMgr)
                LayoutsCommands::Update(*m_viewMgr, id, ui);
            else
                Disable(ui);
        });
    }
    MapCommand(CmdId::JumpToDiagram, [this] { JumpToDiagram(); });
    MapUpdateCommandUI(CmdId::JumpToDiagram, [this](CCmdUI* ui) { UpdateJumpToDiagramUI(ui); });
    // The panes of the Layouts and Raw Materials tabs take their other arrangement.
    MapCommand(CmdId::LargeScreen, [this] {
        WithManager(LayoutsCommands::ToggleLargeScreenMode);
        Layout();
    });
    MapCommand(CmdId::LayoutLabels, [this] { WithManager(LayoutsCommands::ToggleLayoutLabels); });
    MapUpdateCommandUI(CmdId::LargeScreen, [](CCmdUI* ui) {
        ui->Enable(UserPrefsBase::GetInstance() != nullptr);
        ui->SetCheck(PrefBool(PrefId::LayoutsLargeScreen) ? 1 : 0);
    });
    MapUpdateCommandUI(CmdId::LayoutLabels, [this](CCmdUI* ui) { UpdateLayoutLabelsUI(ui); });
}

void CPKRView::UpdateLayoutLabelsUI(CCmdUI* cmdUI)
{
    cmdUI->Enable(UserPrefsBase::GetInstance() != nullptr);
    cmdUI->SetCheck(PrefBool(PrefId::LayoutsToolbarLabels) ? 1 : 0);
}

void CPKRView::JumpToDiagram()
{
    if (m_viewMgr)
        m_viewMgr->JumpToDiagram();
}

void CPKRView::UpdateJumpToDiagramUI(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_viewMgr && m_viewMgr->CanJumpToDiagram() ? TRUE : FALSE);
}

BOOL CPKRView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The caption comes first: whoever decides the item's state, its text is the language's.
    if (nCode == CN_UPDATE_COMMAND_UI && pHandlerInfo == nullptr)
        CommandCaptions::Apply(nID, static_cast<CCmdUI*>(pExtra), m_commandTextsFromResources);
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPKRView::MapImportCommands()
{
    MapCommand(CmdId::ImportParts, [this] { WithManager(ImportCommands::ImportParts); });
    MapCommand(CmdId::ImportMaterials, [this] { WithManager(ImportCommands::ImportMaterials); });
    MapCommand(CmdId::ImportFromClipboard, [this] { WithManager(ImportCommands::ImportFromClipboard); });
    MapCommand(CmdId::CaptureClipboardNow, [this] { WithManager(ImportCommands::CaptureNow); });
    for (UINT id : {CmdId::ImportFromClipboard, CmdId::CaptureClipboardNow})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) {
            ui->Enable(m_viewMgr && ImportCommands::CanImportFromClipboard(*m_viewMgr) ? TRUE : FALSE);
        });
    MapCommand(CmdId::AutoCapture, [this] { WithManager(ImportCommands::ToggleAutoCapture); });
    MapUpdateCommandUI(CmdId::AutoCapture, [this](CCmdUI* ui) {
        ui->Enable(m_viewMgr != nullptr);
        ui->SetCheck(m_viewMgr && ImportCommands::IsAutoCaptureOn(*m_viewMgr) ? 1 : 0);
    });
    MapCommand(CmdId::ImportFilter, [this] { WithManager(ImportCommands::OnImportFormatChosen); });
    // The frame checks these two by their preferences.
    MapCommand(CmdId::PlaySounds, [] { ClipboardCaptureMgr::TogglePlaySounds(); });
    MapCommand(CmdId::ShowSummary, [] { ClipboardCaptureMgr::ToggleShowSummary(); });
}

void CPKRView::MapMaterialsEditCommands()
{
    MapCommand(CmdId::AdjustInventory, [this] {
        WithManager([this](ViewMgr& m) { MaterialsEditCommands::AdjustInventory(m, this); });
    });
    MapCommand(CmdId::NominalSizes, [this] {
        WithManager([this](ViewMgr& m) { MaterialsEditCommands::EditNominalSizes(m, this); });
    });
    MapCommand(CmdId::Vendors,
               [this] { WithManager([this](ViewMgr& m) { MaterialsEditCommands::EditVendors(m, this); }); });
    for (UINT id : {CmdId::AdjustInventory, CmdId::NominalSizes, CmdId::Vendors, CmdId::InsertCategory})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(GetDoc() != nullptr ? TRUE : FALSE); });
}

RawMaterialsPanel* CPKRView::GetRawMaterialsPanel() const
{
    return m_viewMgr ? dynamic_cast<RawMaterialsPanel*>(m_viewMgr->GetPanel(ViewType::RawMaterials))
                     : nullptr;
}

void CPKRView::MapMaterialsWindowCommands()
{
    // The raw materials window's view manager runs these, with or without the tab shown.
    const auto onWindow = [this](void (*run)(MaterialsViewMgr&)) {
        return [this, run] {
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
                run(materials->GetMaterialsViewMgr());
        };
    };
    MapCommand(CmdId::RestoreMaterials, onWindow([](MaterialsViewMgr& m) { m.RestoreRawMaterials(); }));
    MapUpdateCommandUI(CmdId::RestoreMaterials,
                       [](CCmdUI* ui) { MaterialsViewMgr::UpdateRestoreRawMaterials(*ui); });
    MapCommand(CmdId::RestoreLocalFile,
               onWindow([](MaterialsViewMgr& m) { m.RestoreLocalFileFromBackup(); }));
    MapUpdateCommandUI(CmdId::RestoreLocalFile, [this](CCmdUI* ui) {
        if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
            materials->GetMaterialsViewMgr().UpdateRestoreLocalFile(*ui);
        else
            ui->Enable(FALSE);
    });
    MapSharedMaterialsCommands();
    MapMaterialsTabCommands();
}

void CPKRView::MapSharedMaterialsCommands()
{
    // Check in, check out, get latest and the settings run in the raw materials window, which tells why a
    // step failed; the main view gives the first three their captions, in every language.
    const struct
    {
        UINT id;
        void (*run)(MaterialsViewMgr&);
        void (MaterialsViewMgr::*update)(CCmdUI&) const;
    } steps[] = {
        {CmdId::CheckIn, [](MaterialsViewMgr& m) { m.CheckInWithMessages(); },
         &MaterialsViewMgr::UpdateCheckIn},
        {CmdId::CheckOut, [](MaterialsViewMgr& m) { m.CheckOutIfSynchronized(); },
         &MaterialsViewMgr::UpdateCheckOut},
        {CmdId::GetLatest, [](MaterialsViewMgr& m) { m.FetchLatestWithMessages(); },
         &MaterialsViewMgr::UpdateGetLatest},
        {CmdId::SharedSettings, [](MaterialsViewMgr& m) { m.EditSharedSettings(); }, nullptr},
    };
    for (const auto& step : steps)
    {
        MapCommand(step.id, [this, run = step.run] {
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
                run(materials->GetMaterialsViewMgr());
            WithManager([](ViewMgr& m) { m.RefreshCommandState(); });
        });
        if (!step.update)
            continue;
        MapUpdateCommandUI(step.id, [this, id = step.id, update = step.update](CCmdUI* ui) {
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
                (materials->GetMaterialsViewMgr().*update)(*ui);
            else
                ui->Enable(FALSE);
            MaterialsCommands::SetSharedStepCaption(id, *ui);
        });
    }

    using Run = void (MaterialsViewMgr::*)();
    using Update = void (MaterialsViewMgr::*)(CCmdUI&) const;
    const struct
    {
        UINT id;
        Run run;
        Update update;
    } commands[] = {
        {CmdId::WorkOnline, &MaterialsViewMgr::WorkOnline, &MaterialsViewMgr::UpdateNetworkStatus},
        {CmdId::NetworkStatus, &MaterialsViewMgr::WorkOnline, &MaterialsViewMgr::UpdateNetworkStatus},
        {CmdId::WorkOffline, &MaterialsViewMgr::WorkOffline, &MaterialsViewMgr::UpdateWorkOffline},
        {CmdId::WorkOfflineButton, &MaterialsViewMgr::WorkOffline, &MaterialsViewMgr::UpdateWorkOffline},
        {CmdId::CancelCheckout, &MaterialsViewMgr::CancelCurrentCheckout,
         &MaterialsViewMgr::UpdateCancelCheckout},
        {CmdId::CheckoutInfo, &MaterialsViewMgr::ShowCheckoutInformation,
         &MaterialsViewMgr::UpdateCheckoutInformation},
        {CmdId::SharedTools, nullptr, &MaterialsViewMgr::UpdateSharedTools},
    };
    for (const auto& command : commands)
    {
        // The tools entry only opens its drop-down.
        MapCommand(command.id, [this, run = command.run] {
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel(); materials && run)
                (materials->GetMaterialsViewMgr().*run)();
        });
        MapUpdateCommandUI(command.id, [this, update = command.update](CCmdUI* ui) {
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
                (materials->GetMaterialsViewMgr().*update)(*ui);
            else
                ui->Enable(FALSE);
        });
    }
}

void CPKRView::MapMaterialsTabCommands()
{
    // The Add New Material entries pick the kind in the tab's tree first.
    const struct
    {
        UINT id;
        MaterialKind kind;
    } newOfKind[] = {{CmdId::NewRoughLumber, MaterialKind::RoughLumber},
                     {CmdId::NewDimLumber, MaterialKind::DimLumber},
                     {CmdId::NewSheetGood, MaterialKind::SheetGoods}};
    for (const auto& entry : newOfKind)
    {
        MapCommand(entry.id, [this, kind = entry.kind] {
            WithManager([](ViewMgr& m) {
                m.CommitEdits();
                m.SelectView(ViewType::RawMaterials);
            });
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
            {
                materials->GetTreeMgr().SelectKindNode(kind);
                materials->NewMaterial();
            }
        });
        MapUpdateCommandUI(entry.id, [this](CCmdUI* ui) { ui->Enable(GetRawMaterialsPanel() != nullptr); });
    }
    using Allowed = bool (*)(RawMaterialsPanel&);
    const auto onTab = [this](Allowed allowed) {
        return [this, allowed](CCmdUI* ui) {
            RawMaterialsPanel* materials = GetRawMaterialsPanel();
            ui->Enable(materials && GetMainTab() == ViewType::RawMaterials && allowed(*materials));
        };
    };
    const auto run = [this](void (RawMaterialsPanel::*command)()) {
        return [this, command] {
            // Showing the tab again would let go of the rows and node the command is for.
            if (GetMainTab() != ViewType::RawMaterials)
                WithManager([](ViewMgr& m) { m.SelectView(ViewType::RawMaterials); });
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
                (materials->*command)();
        };
    };
    const Allowed material = [](RawMaterialsPanel& m) { return m.GetTreeMgr().IsMaterialSelected(); };
    const Allowed category = [](RawMaterialsPanel& m) { return m.GetTreeMgr().IsEditableCategorySelected(); };
    MapCommand(CmdId::NewMaterial, run(&RawMaterialsPanel::NewMaterial));
    MapUpdateCommandUI(CmdId::NewMaterial,
                       onTab([](RawMaterialsPanel& m) { return m.GetTreeMgr().IsMaterialKindSelected(); }));
    MapCommand(CmdId::EditMaterialName, run(&RawMaterialsPanel::EditSelectedName));
    MapUpdateCommandUI(CmdId::EditMaterialName, onTab(material));
    MapCommand(CmdId::DeleteMaterial, run(&RawMaterialsPanel::DeleteSelectedMaterial));
    MapUpdateCommandUI(CmdId::DeleteMaterial, onTab(material));
    MapCommand(CmdId::EditCategoryName, run(&RawMaterialsPanel::EditSelectedName));
    MapUpdateCommandUI(CmdId::EditCategoryName, onTab(category));
    MapCommand(CmdId::DeleteCategory, run(&RawMaterialsPanel::DeleteCategory));
    MapCommand(CmdId::InsertCategory, run(&RawMaterialsPanel::NewCategory));
    MapUpdateCommandUI(CmdId::DeleteCategory, onTab(category));
    MapCommand(CmdId::DeleteSizeCost, run(&RawMaterialsPanel::DeleteSelectedStockRows));
    MapUpdateCommandUI(CmdId::DeleteSizeCost, [this](CCmdUI* ui) { UpdateDeleteSizeCostUI(ui); });
}

void CPKRView::UpdateDeleteSizeCostUI(CCmdUI* cmdUI)
{
    // Rows of the stock-row grid shown, some of them selected.
    RawMaterialsPanel* materials = GetRawMaterialsPanel();
    cmdUI->Enable(materials && GetMainTab() == ViewType::RawMaterials && materials->CanCopy() ? TRUE : FALSE);
}

namespace
{
// What the Raw Materials tab's panel holds, while there is a panel.
template <class Part>
Part* OnPanel(RawMaterialsPanel* panel, Part& (RawMaterialsPanel::*get)())
{
    return panel ? &(panel->*get)() : nullptr;
}
} // namespace

CRLSCGDM* CPKRView::GetRoughLumberGDM()
{
    return OnPanel(GetRawMaterialsPanel(), &RawMaterialsPanel::GetRoughLumberGDM);
}

CDLSCGDM* CPKRView::GetDimLumberGDM()
{
    return OnPanel(GetRawMaterialsPanel(), &RawMaterialsPanel::GetDimLumberGDM);
}

CSGSCGDM* CPKRView::GetSheetGoodGDM()
{
    return OnPanel(GetRawMaterialsPanel(), &RawMaterialsPanel::GetSheetGoodGDM);
}

CLaborCostGDM* CPKRView::GetLaborCostGDM()
{
    return OnPanel(GetRawMaterialsPanel(), &RawMaterialsPanel::GetLaborCostGDM);
}

CNMSCGDM* CPKRView::GetOtherMaterialsGDM()
{
    return OnPanel(GetRawMaterialsPanel(), &RawMaterialsPanel::GetOtherMaterialsGDM);
}

RMTree* CPKRView::GetMaterialsTree()
{
    return OnPanel(GetRawMaterialsPanel(), &RawMaterialsPanel::GetTree);
}

CUGCtrl* CPKRView::GetStockRowGrid()
{
    RawMaterialsPanel* materials = GetRawMaterialsPanel();
    return materials ? &materials->GetGrid() : nullptr;
}

std::shared_ptr<SimpleGDMsp> CPKRView::GetBandingGDM()
{
    RawMaterialsPanel* materials = GetRawMaterialsPanel();
    return materials ? materials->GetBandingGDM() : nullptr;
}

template <class Action>
bool CPKRView::OnCurrentList(Action action)
{
    switch (GetMainTab())
    {
    case ViewType::Parts:
        if (!m_partsList)
            return false;
        action(*m_partsList);
        return true;
    case ViewType::OtherItems:
        if (!m_otherItemsList)
            return false;
        action(*m_otherItemsList);
        return true;
    case ViewType::Labor:
        if (!m_laborList)
            return false;
        action(*m_laborList);
        return true;
    default:
        return false;
    }
}

size_t CPKRView::CountSelectedRows()
{
    size_t count = 0;
    OnCurrentList([&count](auto& list) { count = list.GetSelectedRows().size(); });
    return count;
}

bool CPKRView::IsPartsTabWithOnePart(bool panel)
{
    if (GetMainTab() != ViewType::Parts || !m_partsList)
        return false;
    return panel ? m_partsList->CanEditSelectedPanel() : m_partsList->CanConvertSelectedPart();
}

void CPKRView::AddEditNote()
{
    if (!m_viewMgr)
        return;
    if (GetMainTab() == ViewType::RawMaterials)
        return MaterialsTabCommands::EditNote(*m_viewMgr, false);
    m_viewMgr->CommitEdits();
    OnCurrentList([this](auto& list) {
        const long row = list.FindRow(list.GetSelectedRow());
        if (row >= 0 && m_viewMgr->CheckEditable())
            list.EditNote(row, false);
    });
}

void CPKRView::DeleteNote()
{
    if (!m_viewMgr)
        return;
    if (GetMainTab() == ViewType::RawMaterials)
        return m_viewMgr->DeleteMaterialNote();
    m_viewMgr->CommitEdits();
    OnCurrentList([this](auto& list) {
        const long row = list.FindRow(list.GetSelectedRow());
        if (row >= 0 && m_viewMgr->CheckEditable())
            list.EditNote(row, true);
    });
}

void CPKRView::InsertRow()
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    if (!m_viewMgr->CheckEditable())
        return;
    // Only the other-items and labor tabs insert into their own list: any other tab goes to Parts.
    const int tab = GetMainTab();
    if (tab != ViewType::OtherItems && tab != ViewType::Labor && tab != ViewType::Parts)
        m_viewMgr->SelectView(ViewType::Parts);
    if (IUGListMgr* list = GetList(GetMainTab()))
        list->InsertNewRow();
}

void CPKRView::DuplicateRows()
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    if (!m_viewMgr->CheckEditable())
        return;
    GridRedrawLock partsLock(&m_partsGrid);
    GridRedrawLock otherItemsLock(&m_otherItemsGrid);
    if (IUGListMgr* list = GetList(GetMainTab()); list && list->CopyRows())
        list->Paste();
}

void CPKRView::CutSelection()
{
    CopySelection();
    DeleteSelection();
}

void CPKRView::CopySelection()
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    const int tab = GetMainTab();
    if (IUGListMgr* list = GetList(tab))
    {
        list->CopyRows();
        return;
    }
    switch (tab)
    {
    case ViewType::Layouts:
        m_viewMgr->CopyLayouts(tab);
        return;
    case ViewType::Reports:
        m_viewMgr->CopyReports();
        return;
    default:
        break;
    }
    // The program's own text on the clipboard is not to be captured as parts.
    m_viewMgr->SuspendAutoCapture();
    if (IMainPanel* panel = m_viewMgr->GetPanel(tab))
        panel->Copy();
}

void CPKRView::PasteClipboard()
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    if (GetMainTab() == ViewType::RawMaterials)
        return MaterialsTabCommands::Paste(*m_viewMgr);
    if (IUGListMgr* list = GetList(GetMainTab()))
        m_viewMgr->RunIfEditable([list] { return list->Paste(); });
}

void CPKRView::AddGluedUpPanel()
{
    if (m_viewMgr)
        m_viewMgr->AddGluedUpPanel();
}

void CPKRView::ConvertToGluedUpPanel()
{
    if (m_viewMgr)
        m_viewMgr->ConvertToGluedUpPanel();
}

void CPKRView::EditGluedUpPanel()
{
    if (m_viewMgr)
        m_viewMgr->EditGluedUpPanel();
}

void CPKRView::RenumberRows()
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    if (m_viewMgr->CheckEditable())
        OnCurrentList([](auto& list) { list.RenumberParts(); });
}

bool CPKRView::CanMoveSelectedRow(bool up)
{
    bool can = false;
    OnCurrentList([up, &can](auto& list) {
        if (list.GetSelectedRows().size() != 1)
            return;
        const long row = list.FindRow(list.GetSelectedRow());
        can = row >= 0 && (up ? row > 0 : row + 1 < list.GetRowCount());
    });
    return can;
}

void CPKRView::MoveSelectedRow(bool up)
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    if (!m_viewMgr->CheckEditable())
        return;
    OnCurrentList([up](auto& list) {
        if (up)
            list.MoveRowUp();
        else
            list.MoveRowDown();
    });
}

void CPKRView::DescribeLaborColumns(ImWizItem& item, ParsedFieldRecord& fields)
{
    DescribeImportColumns(m_laborList.get(), item, fields);
}

void CPKRView::DescribeOtherItemsColumns(ImWizItem& item, ParsedFieldRecord& fields)
{
    DescribeImportColumns(m_otherItemsList.get(), item, fields);
}

void CPKRView::SortByComponent()
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    if (GetMainTab() == ViewType::OtherItems && m_otherItemsList)
        m_otherItemsList->SortByComponentAndItemId();
    else if (m_partsList)
        m_partsList->SortByComponentAndPartId();
}

void CPKRView::ShowComponentColumns(bool show)
{
    if (m_viewMgr)
        m_viewMgr->CommitEdits();
    GridRedrawLock partsLock(&m_partsGrid);
    GridRedrawLock otherItemsLock(&m_otherItemsGrid);
    GridRedrawLock laborLock(&m_laborGrid);
    if (show)
    {
        if (m_partsList)
            m_partsList->ShowComponentColumns(true);
        if (m_otherItemsList)
            m_otherItemsList->ShowComponentColumns(true);
        if (m_laborList)
            m_laborList->ShowComponentColumns(true);
    }
    else
    {
        if (m_partsList)
            m_partsList->HideComponentColumns();
        if (m_otherItemsList)
            m_otherItemsList->HideComponentColumns();
        if (m_laborList)
            m_laborList->HideComponentColumns();
    }
    for (CUGRowMode* grid : {&m_partsGrid, &m_otherItemsGrid, &m_laborGrid})
        grid->ApplyColumnSizing();
    if (m_viewMgr)
        m_viewMgr->UpdateComponentColumnsOfWindows();
}

void CPKRView::UpdateAddEditNoteUI(CCmdUI* cmdUI)
{
    if (GetMainTab() == ViewType::RawMaterials)
        return cmdUI->Enable(m_viewMgr && MaterialsTabCommands::HasOneSelectedRow(*m_viewMgr) ? TRUE : FALSE);
    cmdUI->Enable(CountSelectedRows() == 1 ? TRUE : FALSE);
}

void CPKRView::UpdateDeleteNoteUI(CCmdUI* cmdUI)
{
    if (GetMainTab() == ViewType::RawMaterials)
        return cmdUI->Enable(m_viewMgr && MaterialsTabCommands::HasNote(*m_viewMgr) ? TRUE : FALSE);
    bool hasNote = false;
    OnCurrentList([&hasNote](auto& list) {
        hasNote = list.GetSelectedRows().size() == 1 && !list.GetSelectedRow()->GetNotes().IsEmpty();
    });
    cmdUI->Enable(hasNote ? TRUE : FALSE);
}

void CPKRView::UpdateDuplicateRowsUI(CCmdUI* cmdUI)
{
    cmdUI->Enable(CountSelectedRows() == 1 ? TRUE : FALSE);
}

void CPKRView::UpdateEditGluedUpPanelUI(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsPartsTabWithOnePart(true) ? TRUE : FALSE);
}

void CPKRView::UpdateConvertToGluedUpPanelUI(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsPartsTabWithOnePart(false) ? TRUE : FALSE);
}

void CPKRView::UpdatePlainPartUI(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsPartsTabWithOnePart(false) ? TRUE : FALSE);
}

void CPKRView::UpdateDeleteUI(CCmdUI* cmdUI)
{
    if (GetMainTab() == ViewType::RawMaterials)
        return cmdUI->Enable(m_viewMgr && MaterialsTabCommands::HasSelection(*m_viewMgr) ? TRUE : FALSE);
    cmdUI->Enable(CountSelectedRows() > 0 ? TRUE : FALSE);
}

void CPKRView::UpdateCutUI(CCmdUI* cmdUI)
{
    UpdateDeleteUI(cmdUI);
}

void CPKRView::UpdateCopyUI(CCmdUI* cmdUI)
{
    if (GetList(GetMainTab()) != nullptr)
    {
        cmdUI->Enable(CountSelectedRows() > 0 ? TRUE : FALSE);
        return;
    }
    const int tab = GetMainTab();
    if (tab == ViewType::Layouts || tab == ViewType::BOM || tab == ViewType::Reports)
    {
        cmdUI->Enable(m_viewMgr && m_viewMgr->CanCopyFromPanel(tab) ? TRUE : FALSE);
        return;
    }
    IMainPanel* panel = m_viewMgr ? m_viewMgr->GetPanel(tab) : nullptr;
    cmdUI->Enable(panel != nullptr && panel->CanCopy() ? TRUE : FALSE);
}

void CPKRView::UpdatePasteUI(CCmdUI* cmdUI)
{
    if (GetMainTab() == ViewType::RawMaterials)
        return cmdUI->Enable(m_viewMgr && MaterialsTabCommands::CanPaste(*m_viewMgr) ? TRUE : FALSE);
    // The lists take their own rows and also a spreadsheet's text.
    bool can = false;
    OnCurrentList([&can](auto& list) {
        can = CClipboard::IsFormatAvailable(list.GetClipboardFormat()) ||
              CClipboard::IsFormatAvailable(CF_UNICODETEXT);
    });
    cmdUI->Enable(can ? TRUE : FALSE);
}

void CPKRView::WithManager(const std::function<void(ViewMgr&)>& action)
{
    if (m_viewMgr)
        action(*m_viewMgr);
}

void CPKRView::MapUnavailable()
{
    // Commands whose windows or engines are not part of the program yet: present in the menus
    // and bars, disabled, and doing nothing when reached by a key.
    const UINT unavailable[] = {
        CmdId::FilePrint,     CmdId::FilePrintPreview, CmdId::PageSetup,
        CmdId::PrintLabels,   CmdId::PreviewLabels,    CmdId::GroupEdit,
        CmdId::ProposalSetup, CmdId::HelpContents,     CmdId::HelpIndex,
    };
    for (UINT id : unavailable)
    {
        MapCommand(id, [] {});
        MapUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(FALSE); });
    }
}

void CPKRView::OpenComponentProjects(int mode)
{
    constexpr int NoComponentsTextId = 4145;
    CProjectDoc* document = GetProjectDoc();
    if (!document || !m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    // The components are the project's parts: a locked project keeps them.
    if (!m_viewMgr->CheckEditable())
        return;
    CPKRDoc& project = document->GetProject();
    if (mode == CombineMode::Update && project.GetComponents().empty())
    {
        AfxMessageBox(GetResourceText(NoComponentsTextId), MB_OK | MB_ICONINFORMATION);
        m_viewMgr->RefreshCommandState();
        return;
    }
    CCombineProjectsDlg dialog(mode, project, document->GetPathName(), this);
    dialog.DoModal();
    if (mode == CombineMode::Setup)
        UpdateComponentColumns();
    m_viewMgr->RefreshCommandState();
}

void CPKRView::MapPreferenceToggle(UINT command, int prefId, void (CPKRView::*followUp)())
{
    MapCommand(command, [this, prefId, followUp] {
        UserPrefsBase* prefs = UserPrefsBase::GetInstance();
        if (prefs == nullptr)
            return;
        prefs->Toggle(prefId);
        if (followUp != nullptr)
            (this->*followUp)();
    });
    MapUpdateCommandUI(command, [prefId](CCmdUI* ui) {
        ui->Enable(UserPrefsBase::GetInstance() != nullptr);
        ui->SetCheck(PrefBool(prefId) ? 1 : 0);
    });
}

void CPKRView::MapFitMode(UINT command, int mode)
{
    MapCommand(command, [this, mode] {
        if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
            prefs->SetInt(PrefId::GridFitMode, mode);
        ApplyGridSettings();
    });
    MapUpdateCommandUI(command, [mode](CCmdUI* ui) {
        ui->Enable(UserPrefsBase::GetInstance() != nullptr);
        ui->SetCheck(PrefInt(PrefId::GridFitMode) == mode ? 1 : 0);
    });
}

void CPKRView::OnEditUndo()
{
    AbandonCellEdits();
    if (GetCmdHistory().CanUndo())
        GetCmdHistory().Undo();
    FocusCurrentPanel();
}

void CPKRView::OnEditRedo()
{
    AbandonCellEdits();
    if (GetCmdHistory().CanRedo())
        GetCmdHistory().Redo();
    FocusCurrentPanel();
}

void CPKRView::OnUpdateUndo(CCmdUI* cmdUI)
{
    const bool can = GetCmdHistory().CanUndo();
    cmdUI->Enable(can ? TRUE : FALSE);
    // The history's text already holds the caption, the step and the shortcut.
    cmdUI->SetText(can ? GetCmdHistory().GetUndoText()
                       : GetResourceText(CantUndoTextId) + L"\t" + AfterTab(GetResourceText(UndoTextId)));
}

void CPKRView::OnUpdateRedo(CCmdUI* cmdUI)
{
    const bool can = GetCmdHistory().CanRedo();
    cmdUI->Enable(can ? TRUE : FALSE);
    cmdUI->SetText(can ? GetCmdHistory().GetRedoText()
                       : GetResourceText(CantRedoTextId) + L"\t" + AfterTab(GetResourceText(RedoTextId)));
}

void CPKRView::OnProjectLocked()
{
    IDoc* doc = GetDoc();
    if (doc == nullptr || !m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    const bool locked = doc->IsLocked() != 0;
    // Unlocking re-reads the materials the project uses; a cancelled synchronisation keeps it locked.
    if (locked && m_viewMgr->SyncProjectMaterials(SyncMode::BeforeUnlock) == SyncResult::Locked)
        return;
    GetCmdHistory().Execute(std::make_shared<LockProjectCmd>(locked));
    m_viewMgr->RefreshCommandState();
}

void CPKRView::OnUpdateProjectLocked(CCmdUI* cmdUI)
{
    IDoc* doc = GetDoc();
    const bool locked = doc != nullptr && doc->IsLocked() != 0;
    cmdUI->Enable(doc != nullptr ? TRUE : FALSE);
    cmdUI->SetCheck(locked ? 1 : 0);
    cmdUI->SetText(GetResourceText(locked ? UnlockCaptionId : LockCaptionId));
}

void CPKRView::OnOpenGuide(bool quickStart)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(ProgramFolder().GetString()) / "Manual";
    std::vector<fs::path> candidates;
    if (quickStart)
        candidates = {folder / "QS.pdf"};
    else
        candidates = {folder / "manual.pdf", folder / "index.htm"};
    for (const auto& candidate : candidates)
    {
        std::error_code error;
        if (fs::exists(candidate, error))
        {
            OpenFile(CString(candidate.wstring().c_str()));
            return;
        }
    }
    AfxMessageBox(GetResourceText(quickStart ? NoQuickStartTextId : NoManualTextId), MB_OK);
    if (m_viewMgr)
        m_viewMgr->RefreshCommandState();
}

void CPKRView::OnViewImportLog(bool parts)
{
    const CString path = PrefString(PrefId::FolderAppDataPath) + (parts ? L"IMPLOG.TXT" : L"MATIMPLOG.TXT");
    std::error_code error;
    if (!path.IsEmpty() && std::filesystem::exists(std::filesystem::path(path.GetString()), error))
    {
        OpenFile(path);
        return;
    }
    AfxMessageBox(GetResourceText(NoImportLogTextId), MB_OK);
    if (m_viewMgr)
        m_viewMgr->RefreshCommandState();
}

void CPKRView::ToggleGeneralSetting()
{
    if (UserPrefsBase::GetInstance() == nullptr)
        return;
    GeneralSettings settings;
    settings.ReadFromPrefs();
    settings.Set(GeneralSettings::OtherItemCategoriesOnly,
                 !settings.GetBool(GeneralSettings::OtherItemCategoriesOnly));
    auto* shell = dynamic_cast<IShellServices*>(AfxGetApp());
    GetCmdHistory().Execute(std::make_shared<GeneralSettingsEditCmd>(
        settings, nullptr, shell ? shell->GetBandingPens() : nullptr));
}
