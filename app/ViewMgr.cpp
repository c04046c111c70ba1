/*
 * Shows the panel of the selected main tab and passes edits, sizes, grid settings and command
 * state on to the panels and the view. The panels sit in an array indexed by view type, and a slot
 * stays null when the factory makes none, so lookups and loops test for null. A tab change commits
 * open edits, then shows or hides the windows, then sets the focus. CreatePanels has to run before
 * the panels can take part in any of this.
 */
#include "app/ViewMgr.h"
#include "shell/MainPanelFactories.h"

#include "app/MainImportView.h"
#include "bom_window/ReportsViewMgr.h"
#include "commands/CmdHistory.h"
#include "commands/IDoc.h"
#include "commands/UpdateHint.h"
#include "document/CPKRDoc.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CPartrixGDM.h"
#include "import/ClipboardCaptureMgr.h"
#include "materials_window/RawMaterialsPanel.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "shell/CommandIds.h"
#include "shell/IMainPanel.h"
#include "shell/IView.h"

#include <algorithm>

namespace
{
constexpr int ShowCmdShow = 5; // SW_SHOW
constexpr int ShowCmdHide = 0; // SW_HIDE
constexpr int PartDetailsHeight = 285;
constexpr int PartDetailsGap = 5;
// All 64 bits set; FinishStartup hands it to the hint as two 32-bit halves of 0xFFFFFFFF each.
constexpr uint64_t FullRefreshExtra = ~uint64_t{0};
constexpr int MessageBoxCommandBarsRefresh = 0x8011;

int ShowFor(bool shown)
{
    return shown ? ShowCmdShow : ShowCmdHide;
}

CPKRDoc* AsProject(IDoc* doc)
{
    return dynamic_cast<CPKRDoc*>(doc);
}
} // namespace

ViewMgr::ViewMgr(IView* view, IDoc* doc, ClipboardCaptureMgr* captureMgr, Services services)
    : m_view(view), m_doc(doc), m_captureMgr(captureMgr), m_services(std::move(services)),
      m_partEditMgr(this), m_importView(std::make_unique<MainImportView>(*this))
{
}

// Defined here because the unique_ptr members need the complete types of MainImportView and
// IMainPanel, which the header only declares.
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
        // The panel is stored only after Create, so GetPanel still gives null for it while its
        // window is being made.
        panel->Create(parent, GetPanelRect());
        m_panels[static_cast<size_t>(viewType)] = std::move(panel);
    }
}

IMainPanel* ViewMgr::GetPanel(int viewType)
{
    // The range check keeps the index inside the array; an invalid view type and a tab without a
    // panel both give null.
    return ViewType::IsValid(viewType) ? m_panels[static_cast<size_t>(viewType)].get() : nullptr;
}

void ViewMgr::SelectView(int viewType)
{
    // Sets the view's tab before the panels follow it; ShowPanel by itself does not call
    // SetMainTab.
    m_view->SetMainTab(viewType);
    ShowPanel(viewType);
}

void ViewMgr::ShowPanel(int viewType)
{
    // IsSwitching answers true only during this commit, so code that the commit runs can tell a
    // tab change from any other commit.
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
    // With the details panel on, a rectangle 600 high leaves 600 - 285 - 5 = 310 for the grid, and
    // one 200 high gives 0 rather than -90.
    const int height = GetPanelRect().Height();
    if (!PrefValue::Bool(PrefId::PartsListShowBandingPanel))
        return height;
    return std::max(0, height - PartDetailsHeight - PartDetailsGap);
}

bool ViewMgr::CanLeaveTab(int oldViewType)
{
    // A tab without a panel has nothing that could object, so it can be left.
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

void ViewMgr::RequestCommandBarsRefresh()
{
    // Posted rather than sent, so the refresh runs from the message loop once the current handler
    // has returned.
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
    // The Reports panel is told even while hidden; the second argument says whether its tab is the
    // selected one.
    if (IMainPanel* reports = GetPanel(ViewType::Reports))
        reports->OnDocumentUpdate(UpdateHint(static_cast<uint32_t>(HintFlags::Reports), 0, 0, 0),
                                  m_view->GetMainTab() == ViewType::Reports);
    SetDocumentModified();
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
    // Committed first, so that a change still open in a cell counts when the database decides
    // whether it has anything to store.
    CommitEdits();
    if (m_services.database != nullptr)
        m_services.database->StoreIfDirty();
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

CString ViewMgr::GetProjectPath() const
{
    // Calling an empty std::function would throw, so a manager without this service gives an empty
    // path instead.
    if (m_services.projectPath)
        return m_services.projectPath();
    return CString();
}

void ViewMgr::SetCommandTextsFromResources(bool fromResources)
{
    m_view->SetCommandTextsFromResources(fromResources);
}

std::vector<CString> ViewMgr::GetProjectTextLines()
{
    CString name;
    if (CPKRDoc* project = AsProject(m_doc))
        name = project->GetProjectName();
    // The list has four entries whatever the project holds: two empty ones, the name and the path.
    // The name stays empty when there is no document or it is not a CPKRDoc.
    return {CString(), CString(), name, GetProjectPath()};
}
