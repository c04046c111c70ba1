/*
 * Keeps the local materials file in step with a master file in a shared folder and decides whether
 * an edit may go ahead. A single instance, made on first use, holds the file manager and the
 * user's credentials, both null while sharing is off. The state lives in the shared settings; a
 * background watch works it out again each minute and posts changes to the main view. Check-out,
 * check-in, fetching and cancelling stop that watch first, then work on the files, and call
 * RestartMonitoringIfIdle on every way out after the stop.
 */
#include "materials/SharedMaterialsMgr.h"

#include "Vaultkeep/FileServices.h"
#include "Vaultkeep/FileVaultkeep.h"
#include "Vaultkeep/UserCredentials.h"
#include "commands/CmdHistory.h"
#include "foundation/ResourceText.h"
#include "foundation/SessionLog.h"
#include "foundation/UserPrefsBase.h"
#include "materials/DatabaseTexts.h"
#include "materials/MaterialsBase.h"
#include "materials/MaterialsFileNames.h"
#include "materials/SharedSettingsFile.h"
#include "platform/concurrency/event.h"
#include "platform/concurrency/task_group.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Prompt.h"

#include <initializer_list>
#include <mutex>

namespace
{
constexpr int kLogInfo = 0;
constexpr int kLogWarning = 2;
constexpr int kLogError = 3;

// One minute between rounds; a stop need not sit this out, because the wait is on the stop event.
constexpr unsigned kWatchIntervalMs = 60000;
constexpr const wchar_t* kMasterFileName = L"master.pkm";
constexpr const wchar_t* kLocalBackupFileName = L"matls.bk";
constexpr int kDatabaseFolderPreference = 1002;

// EstablishMaster's results.
constexpr int kEstablishFolderUnusable = 0;
constexpr int kEstablishSameFolder = 1;
constexpr int kEstablishCopyFailed = 2;
constexpr int kEstablishCreated = 3;
constexpr int kEstablishExists = 4;

// Holding the pointer in a function lets Exists and DestroyInstance look at it without making a
// client.
std::unique_ptr<SharedMaterialsMgr>& Instance()
{
    static std::unique_ptr<SharedMaterialsMgr> instance;
    return instance;
}

// Guards the view and the two identification strings below, which can be set before any client
// exists. The view is a plain pointer that is not owned here.
std::mutex g_setupMutex;
ISharedStateWindow* g_mainView = nullptr;
CString g_firstIdentification;
CString g_secondIdentification;

void Log(int level, const wchar_t* text)
{
    SessionLog::Instance().Log(level, text);
}

// What a step of the check-out protocol returns for one status, and what it logs (nothing when null).
struct StatusOutcome
{
    vaultkeep::FSMStatus status;
    int result;
    int logLevel;
    const wchar_t* text;
};

// The outcome listed for status, or the fallback (whose own status is not read) for any status not
// listed; its line is logged.
int ResultOfStatus(vaultkeep::FSMStatus status, std::initializer_list<StatusOutcome> outcomes,
                   const StatusOutcome& fallback)
{
    // The first listed match wins. In CheckOutMaster, fsm_alreadyCheckedOut picks the third row,
    // logs its warning and returns 1, while a status in no row takes the fallback and returns 3.
    const StatusOutcome* chosen = &fallback;
    for (const StatusOutcome& outcome : outcomes)
        if (outcome.status == status)
        {
            chosen = &outcome;
            break;
        }
    if (chosen->text)
        Log(chosen->logLevel, chosen->text);
    return chosen->result;
}

bool DatabaseIsDirty()
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database && database->IsDirty();
}

// Makes a folder ready for a file name to be appended: "D:/Lib" becomes "D:/Lib/", and "D:/Lib/"
// stays as it is. An empty folder stays empty, since a lone slash would name the root.
CString WithSeparator(CString folder)
{
    if (!folder.IsEmpty() && !IsPathSeparator(folder[folder.GetLength() - 1]))
        folder += L'/';
    return folder;
}
} // namespace

// What the watch task works with: its own copies, so that it shares nothing that the UI thread
// changes while it runs (every change of them stops the task first).
struct SharedMaterialsMgr::WatchArgs
{
    ISharedStateWindow* mainView;
    vaultkeep::FileVaultkeep fileManager;
    vaultkeep::UserCredentials credentials;
    CString networkFolder;
    // Belongs to the client, which waits for the task before it lets the event go.
    concurrency::event* stop;
    int lastState;
    // Read at the moment of posting rather than copied at the start, so that a post carries the
    // count then in force.
    const std::atomic<LPARAM>* stateChanges;
};

SharedMaterialsMgr& SharedMaterialsMgr::GetInstance()
{
    auto& instance = Instance();
    if (!instance)
    {
        instance.reset(new SharedMaterialsMgr());
        // Going on- or offline may need the instance (getting the latest revisions), so it
        // runs once the instance is in place.
        if (instance->SharingOn())
        {
            if (GetNetworkSettings().GetInt(NetworkSettings::State) == SharedState::WorkingOffline)
                instance->GoOffline();
            else
                instance->GoOnline();
        }
    }
    return *instance;
}

bool SharedMaterialsMgr::Exists()
{
    return Instance() != nullptr;
}

void SharedMaterialsMgr::DestroyInstance()
{
    // The destructor stops the watch, so this call blocks until a running round has ended.
    Instance().reset();
}

void SharedMaterialsMgr::SetMainView(ISharedStateWindow* view)
{
    {
        std::lock_guard lock(g_setupMutex);
        g_mainView = view;
    }
    // A client made before the view would post its states nowhere: its watch starts again
    // with the view (and never outlives the view it posts to).
    if (auto& instance = Instance())
    {
        // Has to be read before the stop, after which there is no watch left to ask about. With a
        // null view the watch stays stopped.
        const bool watching = instance->IsMonitoring();
        instance->StopMonitoringNetworkStatus();
        instance->m_mainView = view;
        if (watching && view)
            instance->StartMonitoring();
    }
}

void SharedMaterialsMgr::SetIdentificationStrings(const CString& first, const CString& second)
{
    std::lock_guard lock(g_setupMutex);
    g_firstIdentification = first;
    g_secondIdentification = second;
}

SharedMaterialsMgr::SharedMaterialsMgr() : m_stop(std::make_unique<concurrency::event>())
{
    NetworkSettings copy = GetNetworkSettings();
    InitFileManager(copy);
    InitCredentials(copy);
    // Stored only after InitCredentials, which may have put a newly made user id into the copy;
    // without this the id would be lost.
    SharedSettingsFile::GetInstance().Store(copy);
    std::lock_guard lock(g_setupMutex);
    m_mainView = g_mainView;
}

SharedMaterialsMgr::~SharedMaterialsMgr()
{
    StopMonitoringNetworkStatus();
}

CString SharedMaterialsMgr::LocalFolder()
{
    // The open database knows its folder best; the preference serves until one is open. With
    // neither, the result is empty and LocalFilePath is just the file name.
    if (MaterialsBase* database = GetMaterialsDatabase())
        return WithSeparator(database->GetFolder());
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        return WithSeparator(prefs->GetString(kDatabaseFolderPreference));
    return CString();
}

CString SharedMaterialsMgr::LocalFilePath()
{
    return LocalFolder() + MaterialsFile::Database;
}

CString SharedMaterialsMgr::LocalBackupPath()
{
    return LocalFolder() + kLocalBackupFileName;
}

bool SharedMaterialsMgr::SharingOn() const
{
    return GetNetworkSettings().GetBool(NetworkSettings::SharingEnabled);
}

void SharedMaterialsMgr::InitFileManager(const NetworkSettings& table)
{
    if (!table.GetBool(NetworkSettings::SharingEnabled))
    {
        // A null file manager is how the other methods recognise that there is no master to work
        // with.
        m_fileManager.reset();
        return;
    }
    const CString master = WithSeparator(table.GetString(NetworkSettings::NetworkFolder)) + kMasterFileName;
    m_fileManager = std::make_unique<vaultkeep::FileVaultkeep>(master, LocalFilePath());
}

void SharedMaterialsMgr::InitCredentials(NetworkSettings& table)
{
    if (!table.GetBool(NetworkSettings::SharingEnabled))
    {
        m_credentials.reset();
        return;
    }
    const CString& username = table.GetString(NetworkSettings::Username);
    const CString& uid = table.GetString(NetworkSettings::Userid);
    // The first use with sharing on makes an id from the user name and writes it to the table, so
    // that later runs take the other branch and are recognised as the same user. The caller must
    // store the table.
    if (uid.IsEmpty())
    {
        m_credentials =
            std::make_unique<vaultkeep::UserCredentials>(vaultkeep::UserCredentials::FromUsername(username));
        table.SetString(NetworkSettings::Userid, m_credentials->GetUID());
    }
    else
        m_credentials = std::make_unique<vaultkeep::UserCredentials>(username, uid);
}

// Gives the last stored state without looking at the folder; ComputeState is the one that looks.
int SharedMaterialsMgr::GetState() const
{
    return SharingOn() ? GetNetworkSettings().GetInt(NetworkSettings::State) : SharedState::Off;
}

int SharedMaterialsMgr::ComputeStateIn(const CString& folder, const vaultkeep::FileVaultkeep& fileManager,
                                       const vaultkeep::UserCredentials& credentials)
{
    // The setting ends with a separator, which names no entry of its own.
    CString bare = folder;
    PathRemoveBackslash(bare);
    if (bare.IsEmpty() || !vaultkeep::FileServices().DoesFolderExist(bare))
        return SharedState::NetworkUnavailable;
    // The order of the tests matters. A check-out is looked for before unsaved changes, so a
    // holder who is editing stays CheckedOutToMe instead of turning NotCurrent. After that, a
    // dirty database counts as NotCurrent even if the file on disk matches the master.
    if (fileManager.IsMasterCheckedOut())
        return fileManager.IsFileCheckedOutToUser(credentials) == vaultkeep::fsm_ok
                   ? SharedState::CheckedOutToMe
                   : SharedState::CheckedOutToOther;
    if (!fileManager.IsMasterAvailable())
        return SharedState::MasterMissing;
    if (DatabaseIsDirty() || !fileManager.HasLatestVersion())
        return SharedState::NotCurrent;
    return SharedState::Current;
}

int SharedMaterialsMgr::ComputeState(const vaultkeep::FileVaultkeep& fileManager,
                                     const vaultkeep::UserCredentials& credentials) const
{
    return ComputeStateIn(GetNetworkSettings().GetString(NetworkSettings::NetworkFolder), fileManager,
                          credentials);
}

// Stores the state and raises the change count, so that a watch post made under the earlier count
// can be told from a current one. With the count at 4, this makes it 5, and a post already under
// way still carries 4.
void SharedMaterialsMgr::StoreState(int state)
{
    WriteState(state);
    // Zero stays free for posts that are not the client's.
    LPARAM next = m_stateChanges.load() + 1;
    if (next <= 0)
        next = 1;
    m_stateChanges.store(next);
}

void SharedMaterialsMgr::WriteState(int state)
{
    NetworkSettings copy = GetNetworkSettings();
    copy.SetInt(NetworkSettings::State, state);
    SharedSettingsFile::GetInstance().Store(copy);
}

void SharedMaterialsMgr::SetState(int state)
{
    StoreState(state);
}

bool SharedMaterialsMgr::SetPostedState(int state, LPARAM stamp)
{
    // A stamp of 0 is taken without comparison; any other has to match the current count, or a
    // late post would overwrite a newer state.
    if (stamp != 0 && stamp != Stamp())
        return false;
    // Taking the watch's word is no change of its own: later posts of the same round stay current.
    WriteState(state);
    return true;
}

void SharedMaterialsMgr::Post(int state)
{
    if (m_mainView)
        m_mainView->PostSharedState(kSharedStateMessage, static_cast<WPARAM>(state), Stamp());
}

// Works the state out afresh instead of trusting the stored one, which can lag behind the master
// by a watch interval.
bool SharedMaterialsMgr::IsCheckedOutToMe()
{
    return m_fileManager && m_credentials &&
           ComputeState(*m_fileManager, *m_credentials) == SharedState::CheckedOutToMe;
}

// Runs on the background task and works from args. The first round starts at once and posts only
// if the state differs from the one stored when the watch began, so a change made in between is
// reported without waiting a minute.
void SharedMaterialsMgr::WatchNetworkStatus(const WatchArgs& args)
{
    int last = args.lastState;
    for (;;)
    {
        const int current = ComputeStateIn(args.networkFolder, args.fileManager, args.credentials);
        if (current != last && args.mainView)
            args.mainView->PostSharedState(kSharedStateMessage, static_cast<WPARAM>(current),
                                           args.stateChanges->load());
        // A timeout means another round; any other result means that the stop event was set.
        if (args.stop->wait(kWatchIntervalMs) != concurrency::COOPERATIVE_WAIT_TIMEOUT)
            return;
        last = current;
    }
}

void SharedMaterialsMgr::StartMonitoring()
{
    StopMonitoringNetworkStatus();
    if (!m_fileManager || !m_credentials)
        return;
    // The event is still set from the last stop; left so, the new task would end after one round.
    m_stop->reset();
    // The starting state is the stored one, so callers that already know the new state should
    // store it before coming here, or the first round posts it again.
    m_watchArgs.reset(new WatchArgs{m_mainView, *m_fileManager, *m_credentials,
                                    GetNetworkSettings().GetString(NetworkSettings::NetworkFolder),
                                    m_stop.get(), GetState(), &m_stateChanges});
    m_watch = std::make_unique<concurrency::task_group>();
    const WatchArgs* args = m_watchArgs.get();
    m_watch->run([args] { WatchNetworkStatus(*args); });
}

void SharedMaterialsMgr::StopMonitoringNetworkStatus()
{
    if (!m_watch)
        return;
    // The order is fixed: signal, wait, then free. The task holds a bare pointer to m_watchArgs,
    // which must live until the wait returns.
    m_stop->set();
    try
    {
        m_watch->wait();
    }
    catch (...)
    {
        // A failed watch round has nothing to hand back; the task is over either way.
    }
    m_watch.reset();
    m_watchArgs.reset();
}

// The common ending of the file operations. It does nothing if a watch is already running or
// sharing is off, and it keeps a user who works offline offline instead of starting a watch that
// would report the network state.
void SharedMaterialsMgr::RestartMonitoringIfIdle()
{
    if (m_watch || !SharingOn())
        return;
    if (GetNetworkSettings().GetInt(NetworkSettings::State) == SharedState::WorkingOffline)
        GoOffline();
    else
        StartMonitoring();
}

bool SharedMaterialsMgr::StoreDatabaseIfDirty()
{
    // Having no database counts as success, as there is nothing to save.
    MaterialsBase* database = GetMaterialsDatabase();
    return !database || database->StoreIfDirty();
}

void SharedMaterialsMgr::GoOffline()
{
    // The watch goes first, since a round finishing later could post a network state over
    // WorkingOffline.
    StopMonitoringNetworkStatus();
    StoreState(SharedState::WorkingOffline);
    Post(SharedState::WorkingOffline);
}

void SharedMaterialsMgr::GoOnline()
{
    if (!m_fileManager || !m_credentials)
        return;
    const int state = ComputeState(*m_fileManager, *m_credentials);
    StoreState(state);
    Post(state);
    // Started after the state is stored, so the watch compares with the fresh value.
    // GetLatestRevisions then stops this watch and restarts it when done.
    StartMonitoring();
    if (state == SharedState::NotCurrent)
        GetLatestRevisions();
}

int SharedMaterialsMgr::CheckOutMaster()
{
    if (!m_fileManager || !m_credentials)
        return 2;
    StopMonitoringNetworkStatus();
    CString first;
    CString second;
    {
        // Copied under the lock and used outside it, so the mutex is not held during the slow work
        // on the shared folder.
        std::lock_guard lock(g_setupMutex);
        first = g_firstIdentification;
        second = g_secondIdentification;
    }
    const auto status = m_fileManager->CheckoutFile(m_credentials->GetCheckoutDescriptor(first, second));
    // Stored before the watch restarts, which then begins from CheckedOutToMe and has no change to
    // report.
    if (status == vaultkeep::fsm_ok)
        SetState(SharedState::CheckedOutToMe);
    // Results: 0 checked out, 1 already checked out, 2 master out of reach, 3 any other failure.
    // GetEditPermission translates these numbers, so the two have to change together.
    const int result = ResultOfStatus(
        status,
        {{vaultkeep::fsm_ok, 0, kLogInfo, nullptr},
         {vaultkeep::fsm_targetNotAvailable, 2, kLogWarning,
          L"CheckOutMaster() failed: target not available."},
         {vaultkeep::fsm_alreadyCheckedOut, 1, kLogWarning,
          L"CheckOutMaster() failed: already checked out."}},
        {vaultkeep::fsm_ok, 3, kLogWarning, L"CheckOutMaster() failed: unable to create sidecar."});
    RestartMonitoringIfIdle();
    return result;
}

int SharedMaterialsMgr::CheckInMaster()
{
    if (!m_fileManager || !m_credentials)
        return 1;
    StopMonitoringNetworkStatus();
    // Checking in a local file without the changes in memory would report them in the master
    // when they are not: the check-out stays until they are saved.
    if (!StoreDatabaseIfDirty())
    {
        Log(kLogWarning, L"CheckInMaster() failed: the materials file could not be saved.");
        RestartMonitoringIfIdle();
        return 1;
    }
    // Success does not touch the stored state, which still says CheckedOutToMe; the restarted
    // watch finds the difference in its first round and posts it.
    const int result = ResultOfStatus(
        m_fileManager->UpdateMaster(*m_credentials),
        {{vaultkeep::fsm_ok, 0, kLogInfo, nullptr},
         {vaultkeep::fsm_alreadyCheckedOut, 4, kLogWarning, L"CheckInMaster() failed: fsm_alreadyCheckedOut"},
         {vaultkeep::fsm_notCheckedOut, 2, kLogWarning, L"CheckInMaster() failed: fsm_notCheckedOut"},
         {vaultkeep::fsm_errUnableToDeleteSidecar, 6, kLogWarning,
          L"CheckInMaster() failed: fsm_errUnableToDeleteSidecar"},
         {vaultkeep::fsm_errUnableToReadSidecar, 3, kLogWarning,
          L"CheckInMaster() failed: fsm_errUnableToReadSidecar"},
         {vaultkeep::fsm_errUserMustRecoverBackup, 5, kLogWarning,
          L"CheckInMaster() failed: fsm_errUserMustRecoverBackup"}},
        {vaultkeep::fsm_ok, 1, kLogWarning, L"CheckInMaster() failed: fsm_targetNotAvailable"});
    RestartMonitoringIfIdle();
    return result;
}

int SharedMaterialsMgr::GetLatestRevisions()
{
    if (!m_fileManager || !m_credentials)
        return 1;
    StopMonitoringNetworkStatus();
    // The master replaces the local copy: changes not yet in the master would be lost, so the
    // user decides. Kept, they are saved; discarded, they are saved first all the same, so that
    // the library's backup of the local copy still holds them.
    if (DatabaseIsDirty() && AfxMessageBox(GetResourceText(DatabaseText::DiscardLocalChanges),
                                           MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    {
        // Any answer but Yes ends here with nothing copied, and No is the default button.
        RestartMonitoringIfIdle();
        return LatestCancelledByUser;
    }
    StoreDatabaseIfDirty();
    const int result = ResultOfStatus(
        m_fileManager->GetLatestVersion(),
        {{vaultkeep::fsm_ok, 0, kLogInfo, L"GetLatestRevisions() successfully copied master file"},
         {vaultkeep::fsm_alreadyCheckedOut, 4, kLogWarning,
          L"GetLatestRevisions() failed: fsm_alreadyCheckedOut"},
         {vaultkeep::fsm_errUserMustRecoverBackup, 2, kLogWarning,
          L"GetLatestRevisions() failed: fsm_errUserMustRecoverBackup"},
         {vaultkeep::fsm_errNoLocalAccess, 3, kLogWarning,
          L"GetLatestRevisions() failed: fsm_errNoLocalAccess"}},
        {vaultkeep::fsm_ok, 1, kLogWarning, L"GetLatestRevisions() failed: fsm_targetNotAvailable"});
    // The undo history belongs to the database as it was before the fetch. It is cleared for
    // result 2 as well, where the backup has to be recovered, although the reload below is left to
    // result 0.
    if (result == 0 || result == 2)
        GetCmdHistory().Clear();
    if (result == 0)
    {
        MaterialsBase* database = GetMaterialsDatabase();
        if (database && !database->Reload())
        {
            // GoOffline stores WorkingOffline, and RestartMonitoringIfIdle below reads it and
            // starts no watch.
            GoOffline();
            database->SetDirty(true);
            Log(kLogError, L"GetLatestRevisions(): failed to deser the updated materials file");
        }
    }
    RestartMonitoringIfIdle();
    return result;
}

// Takes no account of who holds the check-out, so it can end another user's; CancelCurrentCheckout
// asks for confirmation before calling it. Both a missing file manager and a failed delete give 4.
int SharedMaterialsMgr::ForceCancelCheckout()
{
    if (!m_fileManager)
        return 4;
    StopMonitoringNetworkStatus();
    int result = 0;
    if (m_fileManager->ForceCancelCheckout() == vaultkeep::fsm_ok)
        Log(kLogWarning, L"User forcibly deleted the checkout sidecar file.");
    else
    {
        Log(kLogWarning, L"Unable to delete the checkout sidecar file.");
        result = 4;
    }
    RestartMonitoringIfIdle();
    return result;
}

// Fills info only when it returns 0. Otherwise info is left as it came: 2 means nobody has the
// master checked out, 3 that the record cannot be read, and 1 anything else.
int SharedMaterialsMgr::GetCheckoutInfo(CheckoutInfo& info)
{
    if (!m_fileManager)
        return 1;
    vaultkeep::CheckoutDescriptor record;
    switch (m_fileManager->GetCheckoutData(record))
    {
    case vaultkeep::fsm_ok:
        info.username = record.GetUsername();
        info.checkoutTime = record.GetTimestamp();
        info.firstIdentification = record.GetPCSerialNumber();
        info.secondIdentification = record.GetPOP();
        return 0;
    case vaultkeep::fsm_notCheckedOut:
        return 2;
    case vaultkeep::fsm_errUnableToReadSidecar:
        return 3;
    default:
        return 1;
    }
}

// Returns 0 when the edit may go ahead and otherwise the reason against it: 1 local copy not
// current, 2 check-out needed, 3 held by another user, 4 network or master out of reach, 5
// check-out failed, 6 offline editing not allowed. It is more than a query, since with automatic
// check-out on it may check the master out.
int SharedMaterialsMgr::GetEditPermission()
{
    if (!SharingOn())
        return 0;
    switch (GetState())
    {
    case SharedState::Off:
    case SharedState::CheckedOutToMe:
        return 0;
    case SharedState::WorkingOffline:
        return GetNetworkSettings().GetBool(NetworkSettings::AllowOfflineEditing) ? 0 : 6;
    case SharedState::CheckedOutToOther:
        return 3;
    case SharedState::NotCurrent:
        return 1;
    case SharedState::NetworkUnavailable:
        return 4;
    default:
        break;
    }
    // Current and MasterMissing are the named states that get this far: nobody holds the master,
    // so it has to be checked out before the edit.
    if (!GetNetworkSettings().GetBool(NetworkSettings::EnableAutoCheckout))
        return 2;
    // A check-out result of 1 becomes permission 3, 2 becomes 4, and the rest become 5.
    switch (CheckOutMaster())
    {
    case 0:
        return 0;
    case 1:
        return 3;
    case 2:
        return 4;
    default:
        return 5;
    }
}

void SharedMaterialsMgr::ToggleWorkOffline(IMaterialsResolverService& resolver)
{
    if (SharingOn() && GetState() == SharedState::WorkingOffline)
    {
        Reintegrate(resolver);
        return;
    }
    // Checked in while the state still says CheckedOutToMe; once GoOffline has stored
    // WorkingOffline, this test could no longer tell. GoOffline also ends the watch that the
    // check-in restarts.
    if (SharingOn() && GetState() == SharedState::CheckedOutToMe)
        CheckInMaster();
    GoOffline();
}

void SharedMaterialsMgr::Reintegrate(IMaterialsResolverService& resolver)
{
    if (!m_fileManager || !m_credentials)
        return;
    const int state = ComputeState(*m_fileManager, *m_credentials);
    // Nothing to reconcile. The stored state is still WorkingOffline, so the watch's first round
    // sees a difference and posts the real state.
    if (state != SharedState::NotCurrent)
    {
        StartMonitoring();
        return;
    }
    const int answer = resolver.ChooseReintegration();
    // Any other answer leaves the stored state at WorkingOffline and starts no watch, so the user
    // stays offline.
    if (answer != 0 && answer != 1)
        return;
    // Leaves WorkingOffline before either action runs; otherwise a RestartMonitoringIfIdle during
    // it would go offline again. Storing it before StartMonitoring also spares a second report of
    // the same state.
    StoreState(SharedState::NotCurrent);
    resolver.ShowSharedState(SharedState::NotCurrent);
    StartMonitoring();
    if (answer == 1)
        resolver.FetchLatest();
    else
        resolver.ReplaceSharedWithLocal();
}

// The number returned has two sources: a SharedState value if this user does not hold the master,
// otherwise the result of CheckInMaster. With sharing off it is 0.
int SharedMaterialsMgr::StopAndCheckIn()
{
    StopMonitoringNetworkStatus();
    if (!SharingOn())
        return 0;
    if (GetState() != SharedState::CheckedOutToMe)
        return GetState();
    const int result = CheckInMaster();
    // The check-in watches again when it ends; the caller is letting the shared file go.
    StopMonitoringNetworkStatus();
    return result;
}

void SharedMaterialsMgr::ReloadDatabaseOrGoOffline()
{
    MaterialsBase* database = GetMaterialsDatabase();
    if (database && !database->Reload())
    {
        // Going offline keeps the failed copy away from the master, and the dirty mark keeps a
        // later ComputeState from calling it current.
        GoOffline();
        database->SetDirty(true);
    }
}

// Switches to other sharing settings. Mode 1 brings in the master if the local file is behind it,
// mode 2 puts back the local backup, and any other mode leaves the local file alone.
void SharedMaterialsMgr::ApplySettings(const NetworkSettings& table, int mode)
{
    StopMonitoringNetworkStatus();
    // Settings undone or redone while the master is checked out to this user: the local copy is
    // about to be replaced, so the edits made since the check-out go into the master first
    // instead of being dropped with the check-out.
    bool localCopyIsSafe = true;
    if (m_fileManager && m_credentials &&
        ComputeState(*m_fileManager, *m_credentials) == SharedState::CheckedOutToMe)
    {
        StoreDatabaseIfDirty();
        // Goes to the old file manager directly, because CheckInMaster would restart the watch in
        // the middle of the change. A failure here blocks both replacements of the local file
        // below.
        if (m_fileManager->UpdateMaster(*m_credentials) != vaultkeep::fsm_ok)
        {
            Log(kLogWarning,
                L"CheckInMaster() failed before the sharing settings changed; the local file is kept.");
            localCopyIsSafe = false;
        }
    }
    // The old manager and credentials end here, so anything owed to the old master has to be done
    // above. The copy is stored after InitCredentials because that may add a user id.
    NetworkSettings copy = table;
    InitCredentials(copy);
    InitFileManager(copy);
    SharedSettingsFile::GetInstance().Store(copy);
    // Asks the new manager, so the comparison is with the master of the new folder.
    if (localCopyIsSafe && mode == 1 && m_fileManager && !m_fileManager->HasLatestVersion())
    {
        if (m_fileManager->ReplaceLocalWithMaster())
            Log(kLogInfo, L"Replaced local RM file with Master file.");
        else
            Log(kLogError, L"Error: Could not replace local RM file with Master file.");
        ReloadDatabaseOrGoOffline();
    }
    // Does not need a file manager, so the backup can be restored even when the new settings turn
    // sharing off.
    if (localCopyIsSafe && mode == 2)
    {
        if (RestoreLocalFile())
            Log(kLogInfo, L"Restored local RM file from backup.");
        else
            Log(kLogError, L"Error: Could not restore local RM file from backup.");
        ReloadDatabaseOrGoOffline();
    }
    // The stored state still says what held before these settings (Off when sharing was just
    // turned on, which allows every edit): it is worked out now, so that an edit made before the
    // watch's first round is judged by the master as it is.
    if (SharingOn() && m_fileManager && m_credentials &&
        GetNetworkSettings().GetInt(NetworkSettings::State) != SharedState::WorkingOffline)
    {
        const int state = ComputeState(*m_fileManager, *m_credentials);
        StoreState(state);
        Post(state);
    }
    // Comes last, so the watch copies the new folder, manager and credentials and begins from the
    // state just stored.
    RestartMonitoringIfIdle();
}

// Returns 1 for a copy made and 0 for a failure, the reverse of the check-out and check-in
// results, where 0 is success.
int SharedMaterialsMgr::BackupLocalFile()
{
    return vaultkeep::FileServices().Copy(LocalFilePath(), LocalBackupPath()) ? 1 : 0;
}

bool SharedMaterialsMgr::RestoreLocalFile()
{
    return vaultkeep::FileServices().Copy(LocalBackupPath(), LocalFilePath());
}

int SharedMaterialsMgr::EstablishMaster(const CString& folder)
{
    // A temporary manager for the folder asked about, so a folder can be tried before it is in the
    // settings, and m_fileManager stays as it is.
    const vaultkeep::FileVaultkeep vault(WithSeparator(folder) + kMasterFileName, LocalFilePath());
    switch (vault.EstablishMasterFile())
    {
    case vaultkeep::fsm_errSameFolder:
        return kEstablishSameFolder;
    case vaultkeep::fsm_errUnableToCreateMaster:
        return kEstablishCopyFailed;
    case vaultkeep::fsm_masterCreated:
        return kEstablishCreated;
    case vaultkeep::fsm_masterAlreadyExists:
        return kEstablishExists;
    // Any status not named above is reported as a folder that cannot be used.
    default:
        return kEstablishFolderUnusable;
    }
}

bool SharedMaterialsMgr::LocalFileExistsIn(const CString& folder)
{
    return vaultkeep::FileServices().DoesFileExist(WithSeparator(folder) + MaterialsFile::Database);
}

bool SharedMaterialsMgr::IsNetworkFolder(const CString& folder)
{
    return folder.CompareNoCase(GetNetworkSettings().GetString(NetworkSettings::NetworkFolder)) == 0;
}
