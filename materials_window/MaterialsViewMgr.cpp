/*
 * Decides whether the raw-materials database may be edited and carries out the user's shared-file
 * commands. A command usually commits the open grid edits through the host, calls the shared-file
 * client, then turns the client's numeric result into a message and refreshes the view. The only
 * state kept here is the references to the host and the prompts, so the sharing state is asked of
 * the client anew on each call. The manager also passes itself to the client as the resolver when
 * going offline or online, so the client can call back into the same check-out, check-in and fetch
 * paths. Restores run through two small adapters that connect the backup code to the host.
 */
#include "materials_window/MaterialsViewMgr.h"

#include "commands/CmdHistory.h"
#include "commands/CommandExecutionScope.h"
#include "commands/DefaultUpdateInfo.h"
#include "commands/NullCmd.h"
#include "commands/NullUpdateInfo.h"
#include "foundation/ResourceBase.h"
#include "foundation/ResourceText.h"
#include "materials/MaterialsBackup.h"
#include "materials/NetworkSettings.h"
#include "materials/NetworkSettingsEditor.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedSettingsFile.h"
#include "materials_window/IMaterialsViewHost.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CCmdUI.h"

namespace
{
namespace Text = MaterialsViewText;

// Indexed directly by the shared state, so the order must follow the state values, with one entry
// for each state from 0 to MasterMissing.
constexpr int StateTextIds[] = {336, 337, 338, 339, 340, 341, 342, 343};
constexpr int WorkingOfflineBrief = 400;
constexpr int WorkingOnlineCaption = 334;
constexpr int WorkingOfflineCaption = 414;
constexpr int WorkOfflineCaption = 415;
constexpr int RestoreLocalFileCaption = 386;
constexpr int CheckoutInformationCaption = 397;
constexpr int CancelCheckoutCaption = 385;
constexpr int RestoreRawMaterialsCaption = 4268;

// Code that only needs to know the state goes through State() instead, which first checks that a
// client exists.
SharedMaterialsMgr& Client()
{
    return SharedMaterialsMgr::GetInstance();
}

// The folder question of the restore; once a folder is chosen the tree lets go of its material,
// so that none is shown while the database is replaced.
class ClearSelectionOnChoice : public IMaterialsBackupFolderPrompt
{
public:
    ClearSelectionOnChoice(IMaterialsBackupFolderPrompt& prompt, IMaterialsViewHost& host)
        : m_prompt(prompt), m_host(host)
    {
    }
    // Passes the question on to the wrapped prompt. A cancelled choice returns before the
    // selection is touched, so the tree keeps its material when no restore follows.
    bool ChooseFolder(bool saveMode, bool reducedCopy, CString& folder) override
    {
        if (!m_prompt.ChooseFolder(saveMode, reducedCopy, folder))
            return false;
        m_host.ClearMaterialSelection();
        return true;
    }

private:
    IMaterialsBackupFolderPrompt& m_prompt;
    IMaterialsViewHost& m_host;
};

// Lets the restore ask about and close the open project through the host. It holds only a
// reference, so the host must outlive it.
class HostProject : public IOpenProject
{
public:
    explicit HostProject(IMaterialsViewHost& host) : m_host(host) {}
    bool HasProject() override { return m_host.HasOpenProject(); }
    // A successful answer from the prompt is not enough: the host is asked again, and closing
    // counts as done only if no project is open afterwards.
    bool CloseProject() override { return m_host.CloseProjectWithPrompt() && !m_host.HasOpenProject(); }

private:
    IMaterialsViewHost& m_host;
};

// The answers of the client's check-out record read.
namespace CheckoutRead
{
constexpr int Read = 0;
constexpr int SharedFileUnavailable = 1;
constexpr int NotCheckedOut = 2;
constexpr int Unreadable = 3;
} // namespace CheckoutRead

namespace CheckoutText
{
constexpr int SharedMaterials = 335;
constexpr int User = 391;
constexpr int Time = 392;
constexpr int CancelWarning = 393;
constexpr int ConfirmCancel = 394;
constexpr int KeepCheckout = 395;
constexpr int CancelTitle = 396;
constexpr int NotCheckedOut = 398;
constexpr int Unreadable = 399;
constexpr int Ok = 4549;
// The limit is exclusive: a time text of 127 characters is shown, one of 128 is dropped.
constexpr int MaxTimeLength = 128;
// The installation's two identification strings have no texts of their own.
constexpr const wchar_t* FirstIdentification = L"Computer:";
constexpr const wchar_t* SecondIdentification = L"Installation:";
} // namespace CheckoutText

// The default language keeps the menu's own caption.
void SetCmdUIText(CCmdUI& ui, int textId)
{
    if (ResourceBase* texts = GetResourceProvider(); texts && !texts->IsDefaultLanguage())
        ui.SetText(GetResourceText(textId));
}

// True for each state from Current to MasterMissing, which relies on these being the ends of one
// unbroken range. Off and values outside the range give false, so menu items stay disabled for
// them.
bool IsSharingState(int state)
{
    return state >= SharedState::Current && state <= SharedState::MasterMissing;
}
} // namespace

MaterialsViewMgr::MaterialsViewMgr(IMaterialsViewHost& host, ISharedFilePrompts& prompts)
    : m_host(host), m_prompts(prompts)
{
}

int MaterialsViewMgr::State() const
{
    // Asking the state makes no shared-file client where sharing was never set up.
    return SharedMaterialsMgr::Exists() ? Client().GetState() : SharedState::Off;
}

void MaterialsViewMgr::Message(int textId) const
{
    AfxMessageBox(GetResourceText(textId), MB_OK | MB_ICONINFORMATION);
}

// Returns true only if editing may start now, either because the client allows it or because the
// user agreed to a check-out that succeeded. Refusals with a known reason share the message and
// the posted refresh at the end, while the check-out path returns early because it reports its own
// failures.
bool MaterialsViewMgr::EnsureEditable()
{
    int text = 0;
    switch (Client().GetEditPermission())
    {
    case EditPermission::Allowed:
        return true;
    case EditPermission::NeedLatest:
        text = Text::NeedLatest;
        break;
    case EditPermission::CheckedOutToOther:
        text = Text::CannotCheckOutOther;
        break;
    case EditPermission::NetworkOffline:
        text = Text::CannotCheckOutOffline;
        break;
    case EditPermission::CheckoutFailed:
        text = Text::AutoCheckoutFailed;
        break;
    case EditPermission::OfflineEditingOff:
        text = Text::OfflineEditingOff;
        break;
    default:
    {
        // NeedCheckout has no case of its own and lands here, as would an unknown answer. Neither
        // permits the edit without asking the user and checking out.
        const CheckoutPromptAnswer answer = m_prompts.AskCheckoutRequired();
        if (!answer.checkOut)
            return false;
        if (answer.autoCheckout)
        {
            // The settings are changed in a copy and handed over whole. This happens before the
            // check-out, so the user's choice does not depend on whether this check-out succeeds.
            NetworkSettings copy = GetNetworkSettings();
            copy.SetBool(NetworkSettings::EnableAutoCheckout, true);
            SharedSettingsFile::GetInstance().Store(copy);
        }
        return CheckOutWithMessages();
    }
    }
    Message(text);
    m_host.PostViewRefresh();
    return false;
}

// False means a needed check-in failed and the caller should stay on the tab. Without a held
// check-out, or with automatic check-ins off, leaving is allowed and a held check-out simply
// remains.
bool MaterialsViewMgr::CanLeaveRawMaterials()
{
    if (State() == SharedState::CheckedOutToMe &&
        GetNetworkSettings().GetBool(NetworkSettings::AutomaticCheckins))
        return CheckInWithMessages();
    return true;
}

bool MaterialsViewMgr::IsSharingActive() const
{
    return State() != SharedState::Off;
}

// False covers both a failed check-out and a state other than Current, where nothing was
// attempted. That includes a file already checked out to this user.
bool MaterialsViewMgr::CheckOutIfSynchronized()
{
    if (State() != SharedState::Current)
        return false;
    m_host.CommitPendingEdits();
    return CheckOutWithMessages();
}

bool MaterialsViewMgr::CheckOutWithMessages()
{
    const int result = Client().CheckOutMaster();
    if (result == 0)
        return true;
    switch (result)
    {
    case 1:
        Message(Text::CannotCheckOutOther);
        break;
    case 2:
        Message(Text::CannotCheckOutOffline);
        break;
    default:
        // Only a done check-out lets an edit go ahead; any other answer is a failure.
        Message(Text::DiskError);
        break;
    }
    m_host.PostViewRefresh();
    return false;
}

// Open edits are committed first, since a value still in a grid editor would otherwise be missing
// from the file that is checked in. Returns true only for result 0; otherwise the user is told and
// the view refreshed.
bool MaterialsViewMgr::CheckInWithMessages()
{
    m_host.CommitPendingEdits();
    const CString failure = CheckInFailureText(Client().CheckInMaster());
    // An empty text stands for success, so CheckInFailureText must give a non-empty text for every
    // other result.
    if (failure.IsEmpty())
        return true;
    AfxMessageBox(failure, MB_OK | MB_ICONINFORMATION);
    m_host.RefreshView();
    return false;
}

CString MaterialsViewMgr::CheckInFailureText(int result)
{
    if (result == 0)
        return CString();
    // The disk error is preset, so a result without a case keeps it. For example, 4 gives the text
    // for a file checked out to someone else, while 3 falls to the default and reports a disk
    // error.
    int reason = Text::DiskError;
    switch (result)
    {
    case 1:
        reason = Text::NetworkOffline;
        break;
    case 2:
        reason = Text::NoLongerCheckedOut;
        break;
    case 4:
        reason = Text::CheckedOutToOther;
        break;
    case 5:
        reason = Text::BackedUpNotRestored;
        break;
    case 6:
        reason = Text::UpdatedNotCheckedIn;
        break;
    default:
        break;
    }
    return GetResourceText(Text::CheckInProblem) + L"\n\n" + GetResourceText(reason);
}

// Pending edits are committed before the client replaces anything. On success the project's
// materials are synchronized first and the views are told afterwards, so views redraw against the
// updated project.
void MaterialsViewMgr::FetchLatestWithMessages()
{
    m_host.CommitPendingEdits();
    const int result = Client().GetLatestRevisions();
    int text = 0;
    switch (result)
    {
    case 0:
        m_host.SyncProjectMaterials();
        AnnounceMaterialsReloaded();
        return;
    case 1:
        text = Text::NetworkOffline;
        break;
    case 2:
        text = Text::RestoreLocalFile;
        break;
    case 3:
        text = Text::DiskError;
        break;
    case 4:
        text = Text::CheckedOutToOther;
        break;
    default:
        // The user chose to keep the unsaved changes: nothing to tell.
        return;
    }
    Message(text);
    m_host.RefreshView();
}

void MaterialsViewMgr::AnnounceMaterialsReloaded()
{
    CmdHistory& history = GetCmdHistory();
    {
        // The scope's lifetime is bounded by the inner braces, so both the reload notice and the
        // clearing of the history happen inside it. The null command is there to carry the update
        // hints to the views.
        const auto scope = history.BeginNotifyScope(0, 0, std::make_shared<NullUpdateInfo>());
        history.Execute(std::make_shared<NullCmd>(ReloadHint::AllViews, 0, ReloadHint::DatabaseReplaced, 0,
                                                  std::make_shared<DefaultUpdateInfo>()));
        // Nothing done before the reload can be undone into the new database.
        history.Clear();
    }
}

void MaterialsViewMgr::Close()
{
    Client().StopAndCheckIn();
}

void MaterialsViewMgr::GoOffline()
{
    Client().GoOffline();
}

void MaterialsViewMgr::OnSharedStateMessage(int state, LPARAM stamp)
{
    // The client judges the posted state and its stamp first. If it refuses them, the images are
    // left as they are.
    if (!Client().SetPostedState(state, stamp))
        return;
    ShowSharedState(state);
}

void MaterialsViewMgr::ShowSharedState(int state)
{
    m_host.ShowSharedStateImages(state);
}

int MaterialsViewMgr::ChooseReintegration()
{
    return m_prompts.AskOfflineReintegration();
}

// Publishing needs the check-out first, as the check-in writes under it. If the check-in then
// fails, this method does not cancel the check-out it obtained.
bool MaterialsViewMgr::ReplaceSharedWithLocal()
{
    if (!CheckOutWithMessages())
        return false;
    return CheckInWithMessages();
}

// Reads the record first, so that the user sees whose check-out would be cancelled. Nothing is
// forced until the prompt is confirmed, and a missing check-out ends quietly.
void MaterialsViewMgr::CancelCurrentCheckout()
{
    CheckoutInfo info;
    const int read = Client().GetCheckoutInfo(info);
    if (read == CheckoutRead::SharedFileUnavailable)
    {
        Message(Text::NetworkOffline);
        m_host.RefreshView();
        return;
    }
    if (read == CheckoutRead::NotCheckedOut)
        return;
    NetworkStatusPromptTexts texts;
    texts.caption = GetResourceText(CheckoutText::CancelTitle);
    // An unreadable record does not stop the command: the user sees a text saying so and can still
    // cancel the check-out.
    texts.status =
        read == CheckoutRead::Read ? FormatCheckoutInfo(info) : GetResourceText(CheckoutText::Unreadable);
    texts.detail = GetResourceText(CheckoutText::CancelWarning);
    texts.firstButton = GetResourceText(CheckoutText::ConfirmCancel);
    texts.secondButton = GetResourceText(CheckoutText::KeepCheckout);
    const bool confirmed = m_prompts.ShowNetworkStatus(texts);
    m_host.RefreshView();
    // The forced cancel runs only after confirmation. Any non-zero result is reported as a disk
    // error, followed by a second refresh because the earlier one preceded the attempt.
    if (confirmed && Client().ForceCancelCheckout() != 0)
    {
        Message(Text::DiskError);
        m_host.RefreshView();
    }
}

void MaterialsViewMgr::ShowCheckoutInformation()
{
    CheckoutInfo info;
    const int read = Client().GetCheckoutInfo(info);
    NetworkStatusPromptTexts texts;
    if (read == CheckoutRead::Read)
        texts.status = FormatCheckoutInfo(info);
    else
    {
        // Without a readable record, the dialog shows the sharing state in its brief form. A
        // further line is added for a missing or unreadable check-out, but not when the shared
        // file is unavailable.
        texts.status =
            GetResourceText(CheckoutText::SharedMaterials) + L" " + SharedStateText(State(), true) + L"\n";
        if (read == CheckoutRead::NotCheckedOut)
            texts.status += GetResourceText(CheckoutText::NotCheckedOut);
        else if (read == CheckoutRead::Unreadable)
            texts.status += GetResourceText(CheckoutText::Unreadable);
    }
    texts.secondButton = GetResourceText(CheckoutText::Ok);
    m_prompts.ShowNetworkStatus(texts);
    m_host.RefreshView();
}

CString MaterialsViewMgr::FormatCheckoutInfo(const CheckoutInfo& info)
{
    CString time = info.checkoutTime.Format(L"%c");
    // A time text that does not fit the record's room is left out rather than cut.
    if (time.GetLength() >= CheckoutText::MaxTimeLength)
        time.Empty();
    return GetResourceText(CheckoutText::User) + L" " + info.username + L"\n" +
           GetResourceText(CheckoutText::Time) + L" " + time + L"\n" + CheckoutText::FirstIdentification +
           L" " + info.firstIdentification + L"\n" + CheckoutText::SecondIdentification + L" " +
           info.secondIdentification;
}

// The client call is a toggle, so the state is checked first; calling it while online would take
// the user offline.
void MaterialsViewMgr::WorkOnline()
{
    if (State() == SharedState::WorkingOffline)
        Client().ToggleWorkOffline(*this);
}

bool MaterialsViewMgr::RestoreRawMaterials()
{
    if (State() == SharedState::Off)
        return RestoreFromBackup();
    return RestoreLocalFileFromBackup();
}

bool MaterialsViewMgr::RestoreLocalFileFromBackup()
{
    const int state = State();
    if (state != SharedState::CheckedOutToMe && state != SharedState::WorkingOffline)
    {
        AfxMessageBox(GetResourceText(Text::OnlyOfflineOrCheckedOut), MB_OK);
        m_host.RefreshView();
        return false;
    }
    return RestoreFromBackup();
}

bool MaterialsViewMgr::RestoreFromBackup()
{
    // Without a folder prompt, nothing has been committed or changed yet.
    IMaterialsBackupFolderPrompt* prompt = m_host.GetBackupFolderPrompt();
    if (!prompt)
        return false;
    m_host.CommitPendingEdits();
    // Both adapters live on the stack and refer to the host, so they are valid only for the
    // duration of the restore call.
    ClearSelectionOnChoice choice(*prompt, m_host);
    HostProject project(m_host);
    const bool restored = MaterialsBackup::RestoreDatabase(choice, project);
    // Runs after a failed restore too, because choosing a folder has already cleared the tree's
    // selection.
    m_host.RefreshView();
    return restored;
}

void MaterialsViewMgr::EditSharedSettings()
{
    m_host.CommitPendingEdits();
    INetworkSettingsSheet* sheet = m_host.GetSettingsSheet();
    if (!sheet)
        return;
    // The project must really be gone before the settings open, so the host is asked again even
    // when closing reports success.
    if (m_host.HasOpenProject() && (!m_host.CloseProjectWithPrompt() || m_host.HasOpenProject()))
        return;
    NetworkSettingsEditor().Edit(*sheet);
}

void MaterialsViewMgr::WorkOffline()
{
    const int state = State();
    if (state == SharedState::WorkingOffline)
        return;
    // A check-in that fails is told, and the user stays online with the file checked out, rather
    // than going offline believing the edits are in the shared file.
    if (state == SharedState::CheckedOutToMe && !CheckInWithMessages())
        return;
    Client().ToggleWorkOffline(*this);
}

CString MaterialsViewMgr::SharedStateText(int state, bool brief)
{
    // Guards the array lookup below; a state outside the table gives an empty text.
    if (state < 0 || state > SharedState::MasterMissing)
        return CString();
    if (state == SharedState::WorkingOffline && brief)
        return GetResourceText(WorkingOfflineBrief);
    return GetResourceText(StateTextIds[state]);
}

void MaterialsViewMgr::SharedStateMenuTexts(int state, CString& caption, CString& prompt)
{
    switch (state)
    {
    case SharedState::Off:
        caption = GetResourceText(402);
        prompt = GetResourceText(403);
        break;
    case SharedState::Current:
    case SharedState::NotCurrent:
    case SharedState::CheckedOutToMe:
    case SharedState::CheckedOutToOther:
        caption = GetResourceText(WorkingOnlineCaption);
        // The four online states take consecutive prompt texts, starting with 404 for Current.
        // Their values must stay adjacent and in step with those texts, since 408 already belongs
        // to the next case.
        prompt = GetResourceText(404 + state - SharedState::Current);
        break;
    case SharedState::NetworkUnavailable:
        caption = GetResourceText(408);
        prompt = GetResourceText(409);
        break;
    case SharedState::WorkingOffline:
        caption = GetResourceText(410);
        prompt = GetResourceText(411);
        break;
    case SharedState::MasterMissing:
        caption = GetResourceText(412);
        prompt = GetResourceText(413);
        break;
    default:
        caption.Empty();
        prompt.Empty();
        break;
    }
}

void MaterialsViewMgr::UpdateCheckIn(CCmdUI& ui) const
{
    ui.Enable(State() == SharedState::CheckedOutToMe);
}

void MaterialsViewMgr::UpdateCheckOut(CCmdUI& ui) const
{
    const int state = State();
    // The item stays enabled while the user holds the check-out, where it also shows a check mark.
    ui.Enable(state == SharedState::Current || state == SharedState::CheckedOutToMe);
    ui.SetCheck(state == SharedState::CheckedOutToMe ? 1 : 0);
}

void MaterialsViewMgr::UpdateGetLatest(CCmdUI& ui) const
{
    ui.Enable(State() == SharedState::NotCurrent);
}

void MaterialsViewMgr::UpdateCancelCheckout(CCmdUI& ui) const
{
    const int state = State();
    ui.Enable(state == SharedState::CheckedOutToMe || state == SharedState::CheckedOutToOther);
    SetCmdUIText(ui, CancelCheckoutCaption);
}

void MaterialsViewMgr::UpdateNetworkStatus(CCmdUI& ui) const
{
    const int state = State();
    ui.Enable(IsSharingState(state));
    // Complements the mark in UpdateWorkOffline: while sharing is on, exactly one of the two items
    // is marked, and with sharing off neither is.
    ui.SetRadio(IsSharingState(state) && state != SharedState::WorkingOffline);
    CString caption;
    CString prompt;
    SharedStateMenuTexts(state, caption, prompt);
    ui.SetText(caption);
}

void MaterialsViewMgr::UpdateRestoreRawMaterials(CCmdUI& ui)
{
    ui.Enable(TRUE);
    ui.SetText(GetResourceText(RestoreRawMaterialsCaption));
}

void MaterialsViewMgr::UpdateWhileSharing(CCmdUI& ui, int captionId) const
{
    ui.Enable(IsSharingActive());
    SetCmdUIText(ui, captionId);
}

void MaterialsViewMgr::UpdateSharedTools(CCmdUI& ui) const
{
    ui.Enable(IsSharingState(State()));
}

void MaterialsViewMgr::UpdateCheckoutInformation(CCmdUI& ui) const
{
    UpdateWhileSharing(ui, CheckoutInformationCaption);
}

void MaterialsViewMgr::UpdateRestoreLocalFile(CCmdUI& ui) const
{
    UpdateWhileSharing(ui, RestoreLocalFileCaption);
}

void MaterialsViewMgr::UpdateWorkOffline(CCmdUI& ui) const
{
    const int state = State();
    ui.Enable(IsSharingState(state));
    ui.SetRadio(state == SharedState::WorkingOffline);
    ui.SetText(
        GetResourceText(state == SharedState::WorkingOffline ? WorkingOfflineCaption : WorkOfflineCaption));
}
