/*
 * Fills the view's command table and answers the commands that come through it. The Map functions
 * pair a command id with a handler, and usually with an update handler that enables, checks or
 * captions the item. OnCmdMsg then sets the caption, offers the command to the view manager and
 * falls back on this table. Handlers that change the project go through the command history, so
 * that they can be undone, while view options are written to the preferences. The view manager,
 * the document and the preferences may each be absent, so handlers test for them when they run,
 * not when they are mapped.
 */
#include "app/CPKRView.h"
#include "platform/ui/CFrameWnd.h"

#include "app/CommandCaptions.h"
#include "app/ExportCommands.h"
#include "app/ImportCommands.h"
#include "app/LayoutsCommands.h"
#include "app/MainResources.h"
#include "app/MaterialsCommands.h"
#include "app/ViewMgr.h"
#include "commands/CmdHistory.h"
#include "document/GeneralSettings.h"
#include "document/GeneralSettingsEditCmd.h"
#include "document/LockProjectCmd.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CPartrixGDM.h"
#include "grids/ui/CCombineProjectsDlg.h"
#include "import/ClipboardCaptureMgr.h"
#include "materials_sync/MaterialSyncSession.h"
#include "platform/ui/AcceleratorTable.h"
#include "platform/ui/CClipboard.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CWinApp.h"
#include "project/CComponent.h"
#include "project/CPartID.h"
#include "shell/CommandIds.h"
#include "shell/IShellServices.h"
#include "shell/ViewType.h"

namespace
{
constexpr int LockCaptionId = 5049;
constexpr int UnlockCaptionId = 4288;
constexpr int UndoTextId = 4222;
constexpr int RedoTextId = 4221;
constexpr int CantUndoTextId = 4212;
constexpr int CantRedoTextId = 4211;
// The three modes are the values stored under PrefId::GridFitMode; MapFitMode writes them and
// compares against them, so renumbering them would change the meaning of preferences already
// saved.
constexpr int FitToScreenMode = 0;
constexpr int FitToContentsMode = 1;
constexpr int NoSizingMode = 2;

// The shortcut after a menu text's tab.
CString AfterTab(const CString& text)
{
    // For "Undo\tCtrl+Z" the tab is at index 4 and Mid(5) gives "Ctrl+Z". Without a tab Find gives
    // -1 and the result is empty, so a caller that adds its own tab ends with nothing after it.
    const int tab = text.Find(L'\t');
    return tab < 0 ? CString() : text.Mid(tab + 1);
}
} // namespace

// The command table.

void CPKRView::Disable(CCmdUI* cmdUI)
{
    cmdUI->Enable(FALSE);
}

// The handlers capture this and look up their state when they are called, so the table can be
// filled before the view manager or a document exists.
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
    // The Components commands depend on the document alone; without one both are greyed.
    for (const UINT id : {CmdId::ComponentsSetup, CmdId::UpdateComponents})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(GetDoc() != nullptr); });
    MapUpdateCommandUI(CmdId::ProjectLocked, [this](CCmdUI* ui) { OnUpdateProjectLocked(ui); });
    MapCommand(CmdId::ReoptimizeUnplaced, [this] {
        if (m_viewMgr)
            m_viewMgr->ReoptimizeUnplacedParts();
    });
    MapUpdateCommandUI(CmdId::ReoptimizeUnplaced, [this](CCmdUI* ui) {
        // The manager is tested first because the && stops there when it is null, before the
        // dereference.
        ui->Enable(m_viewMgr && LayoutsCommands::CanReoptimizeUnplacedParts(*m_viewMgr) ? TRUE : FALSE);
    });
    MapLayoutsCommands();

    // Snap to kerf and part details pass no follow-up, so here their handlers only flip the
    // preference. Gridlines and abbreviated headings have to be applied to the grids again before
    // the change shows.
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
    MapCommand(CmdId::HelpContents, [this] { OnHelp(HelpRequest::Contents); });
    MapCommand(CmdId::HelpIndex, [this] { OnHelp(HelpRequest::Index); });
    MapCommand(CmdId::Help, [this] { OnHelp(HelpRequest::Page); });
    MapCommand(CmdId::ContextHelp, [this] { OnHelp(HelpRequest::Page); });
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
    // The two DXF settings commands work without the view manager, unlike the exports above them,
    // so they are mapped directly and not through WithManager.
    MapCommand(CmdId::DxfSettings, [] { ExportCommands::EditDxfSettings(); });
    MapCommand(CmdId::ResetDxfSettings, [] { ExportCommands::ResetDxfSettings(); });
    MapCommand(CmdId::ToggleGeneralSetting, [this] { ToggleGeneralSetting(); });
    MapListCommands();
    MapImportCommands();
    MapMaterialsEditCommands();
    // Shift+F9 is reserved and does nothing.
    MapCommand(CmdId::NoOperation, [] {});
    MapUnavailable();
    MapPrintCommands();
}

// Maps the commands that act on the part lists. Those with a plain run and update pair sit in a
// table; the rest need an argument or a condition of their own and are mapped one by one below it.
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
        // The member pointers are copied into the lambdas by the init-captures. The table is a
        // local of this function, so a reference to its entry would dangle by the time the command
        // runs. The calls go through this, so virtual members still reach their overrides.
        MapCommand(command.id, [this, run = command.run] { (this->*run)(); });
        MapUpdateCommandUI(command.id, [this, update = command.update](CCmdUI* ui) { (this->*update)(ui); });
    }
    // Despite its name this enables the items only once the parts list exists. It does not look at
    // the selected tab, so the four commands sharing it stay enabled on the other tabs too.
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
        // GetList gives null on tabs without a part list, which greys the item there whatever the
        // part ID mode is.
        ui->Enable(GetList(GetMainTab()) != nullptr && GetPartIDMode() != PartIDMode::Text);
    });
    MapCommand(CmdId::SortByCrossSection, [this] {
        // Pending edits are committed before the rows change order. The list and the tab are
        // tested again afterwards, so the handler does not depend on the update handler having
        // greyed the item.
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
        // The labor list has a GetList result as well, so it must be excluded by its tab; the
        // command is left to the other part lists.
        ui->Enable(GetList(GetMainTab()) != nullptr && GetMainTab() != ViewType::Labor);
    });
}

void CPKRView::MapLayoutsCommands()
{
    MapCommand(CmdId::JumpToDiagram, [this] { JumpToDiagram(); });
    MapUpdateCommandUI(CmdId::JumpToDiagram, [this](CCmdUI* ui) { UpdateJumpToDiagramUI(ui); });
    // The panes of the Layouts and Raw Materials tabs take their other arrangement.
    MapCommand(CmdId::LargeScreen, [this] {
        // The toggle comes first, so that Layout already works with the new arrangement.
        WithManager(LayoutsCommands::ToggleLargeScreenMode);
        Layout();
    });
    MapUpdateCommandUI(CmdId::LargeScreen, [](CCmdUI* ui) {
        ui->Enable(UserPrefsBase::GetInstance() != nullptr);
        ui->SetCheck(PrefValue::Bool(PrefId::LayoutsLargeScreen) ? 1 : 0);
    });
}

// A null pHandlerInfo means the message is really being delivered; otherwise the caller only asks
// whether a handler exists, and no caption is touched. Because the caption is applied before any
// update handler runs, a handler such as OnUpdateUndo can still replace it with a text that
// depends on the state.
BOOL CPKRView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The caption comes first: whoever decides the item's state, its text is the language's.
    if (nCode == CN_UPDATE_COMMAND_UI && pHandlerInfo == nullptr)
        CommandCaptions::Apply(nID, static_cast<CCmdUI*>(pExtra), m_commandTextsFromResources);
    // The windows' command sets come before the view's own table.
    if (m_viewMgr && m_viewMgr->RouteCommand(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    // Reached only when RouteCommand did not take the command. A command set that returns true
    // therefore hides the view's own handler for the same id.
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Joins the keys of the windows' command sets to the main accelerator table and installs both as
// one. The view manager must exist before this is called, since it is used without a test.
void CPKRView::InstallCommandKeys(CFrameWnd& frame)
{
    const std::vector<ACCEL> keys = m_viewMgr->GetCommandKeys();
    // With nothing to add, the frame keeps the keys it already has.
    if (keys.empty())
        return;
    std::vector<ACCEL> table =
        FindAcceleratorTable(MainResources::Accelerators).value_or(std::vector<ACCEL>());
    // The resource's keys stay in front and the others follow: 40 keys in the resource and 3 from
    // the command sets give a table of 43. If the resource table is not found, the added keys
    // alone are installed.
    table.insert(table.end(), keys.begin(), keys.end());
    pkui::InstallAccelerators(&frame, table);
}

void CPKRView::MapImportCommands()
{
    MapCommand(CmdId::ImportParts, [this] { WithManager(ImportCommands::ImportParts); });
    MapCommand(CmdId::ImportMaterials, [this] { WithManager(ImportCommands::ImportMaterials); });
    MapCommand(CmdId::ImportFromClipboard, [this] { WithManager(ImportCommands::ImportFromClipboard); });
    MapCommand(CmdId::CaptureClipboardNow, [this] { WithManager(ImportCommands::CaptureNow); });
    for (UINT id : {CmdId::ImportFromClipboard, CmdId::CaptureClipboardNow})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) {
            // Both clipboard commands share one condition, asked anew at each update, so the items
            // follow the state of the import without being told of changes.
            ui->Enable(m_viewMgr && ImportCommands::CanImportFromClipboard(*m_viewMgr) ? TRUE : FALSE);
        });
    MapCommand(CmdId::AutoCapture, [this] { WithManager(ImportCommands::ToggleAutoCapture); });
    MapUpdateCommandUI(CmdId::AutoCapture, [this](CCmdUI* ui) {
        ui->Enable(m_viewMgr != nullptr);
        // The manager is tested again here because a disabled item still gets its check mark set;
        // without a manager it is shown unchecked.
        ui->SetCheck(m_viewMgr && ImportCommands::IsAutoCaptureOn(*m_viewMgr) ? 1 : 0);
    });
    MapCommand(CmdId::ImportFilter, [this] { WithManager(ImportCommands::OnImportFormatChosen); });
    // The frame checks these two by their preferences.
    MapCommand(CmdId::PlaySounds, [] { ClipboardCaptureMgr::TogglePlaySounds(); });
    MapCommand(CmdId::ShowSummary, [] { ClipboardCaptureMgr::ToggleShowSummary(); });
}

// Runs the action at once on the view manager, or does nothing when there is none. The caller is
// not told which happened, so this suits commands that may be dropped silently.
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
        CmdId::GroupEdit,
    };
    for (UINT id : unavailable)
    {
        MapCommand(id, [] {});
        MapUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(FALSE); });
    }
}

// Maps a command that flips a yes/no preference and shows its value as a check mark. The
// preferences are fetched at each call instead of being captured, so the mapping holds even if
// they are not there yet when the table is filled.
void CPKRView::MapPreferenceToggle(UINT command, int prefId, void (CPKRView::*followUp)())
{
    MapCommand(command, [this, prefId, followUp] {
        UserPrefsBase* prefs = UserPrefsBase::GetInstance();
        if (prefs == nullptr)
            return;
        prefs->Toggle(prefId);
        // The follow-up runs after the toggle, so it reads the new value. It is skipped along with
        // the toggle when there are no preferences.
        if (followUp != nullptr)
            (this->*followUp)();
    });
    MapUpdateCommandUI(command, [prefId](CCmdUI* ui) {
        ui->Enable(UserPrefsBase::GetInstance() != nullptr);
        ui->SetCheck(PrefValue::Bool(prefId) ? 1 : 0);
    });
}

// Each command mapped here stands for one value of the same preference, so together they behave
// like radio items. With 1 stored, only the command mapped with mode 1 is checked; choosing it
// again stores the same value and never clears it.
void CPKRView::MapFitMode(UINT command, int mode)
{
    MapCommand(command, [this, mode] {
        if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
            prefs->SetInt(PrefId::GridFitMode, mode);
        ApplyGridSettings();
    });
    MapUpdateCommandUI(command, [mode](CCmdUI* ui) {
        ui->Enable(UserPrefsBase::GetInstance() != nullptr);
        ui->SetCheck(PrefValue::Int(PrefId::GridFitMode) == mode ? 1 : 0);
    });
}

void CPKRView::OnEditUndo()
{
    // Undo and redo call AbandonCellEdits, where other commands commit first. A commit could add a
    // step to the history, and Undo would then take back that step instead of the one the menu
    // named.
    AbandonCellEdits();
    if (GetCmdHistory().CanUndo())
        GetCmdHistory().Undo();
    // The focus goes back to the panel even when there was nothing to undo.
    FocusCurrentPanel();
}

void CPKRView::OnEditRedo()
{
    AbandonCellEdits();
    if (GetCmdHistory().CanRedo())
        GetCmdHistory().Redo();
    FocusCurrentPanel();
}

// Sets the item's state and text from the history. When nothing can be undone, the text is put
// together from the "can't undo" caption and the shortcut cut from the normal undo text, so the
// key stays visible on the greyed item.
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

// Switches the project between locked and unlocked as a step in the history. The order matters:
// edits are committed first, then the lock state is read, then the materials are synchronised if
// the project is being unlocked, and only then does the command run. Edits committed here stay
// committed even if the synchronisation ends in Locked and the lock is kept.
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
    // The command is given the state before the change: true when unlocking, false when locking.
    GetCmdHistory().Execute(std::make_shared<LockProjectCmd>(locked));
    m_viewMgr->RefreshCommandState();
}

// The caption names what a click will do, not the present state, so a locked project shows the
// unlock text together with a check mark. Without a document the item is greyed, unchecked and has
// the lock text.
void CPKRView::OnUpdateProjectLocked(CCmdUI* cmdUI)
{
    IDoc* doc = GetDoc();
    const bool locked = doc != nullptr && doc->IsLocked() != 0;
    cmdUI->Enable(doc != nullptr ? TRUE : FALSE);
    cmdUI->SetCheck(locked ? 1 : 0);
    cmdUI->SetText(GetResourceText(locked ? UnlockCaptionId : LockCaptionId));
}

void CPKRView::ToggleGeneralSetting()
{
    if (UserPrefsBase::GetInstance() == nullptr)
        return;
    GeneralSettings settings;
    // The whole set is read before one value is flipped, because the command receives the complete
    // settings object; the other values must be the current ones.
    settings.ReadFromPrefs();
    settings.Set(GeneralSettings::OtherItemCategoriesOnly,
                 !settings.GetBool(GeneralSettings::OtherItemCategoriesOnly));
    // The cast gives null when the application object does not implement IShellServices; the
    // command then gets null in place of the banding pens.
    auto* shell = dynamic_cast<IShellServices*>(AfxGetApp());
    GetCmdHistory().Execute(std::make_shared<GeneralSettingsEditCmd>(
        settings, nullptr, shell ? shell->GetBandingPens() : nullptr));
}
