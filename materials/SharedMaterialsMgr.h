#pragma once

#include "materials/NetworkSettings.h"
#include "materials/SharedMaterialsTypes.h"

#include <atomic>
#include <memory>

namespace vaultkeep
{
class FileVaultkeep;
class UserCredentials;
} // namespace vaultkeep
namespace concurrency
{
class event;
class task_group;
} // namespace concurrency

// The program's side of the shared raw-materials file: one master copy in a network folder,
// checked out for editing and checked back in, with this PC's database file as the local copy.
// A watch task notices changes of the shared state and tells the main view; every operation
// that changes the master, the local copy, the settings or the file manager stops it first.
// No operation raises an error: each answers a result code and its callers pick the message.
class SharedMaterialsMgr
{
public:
    // Results of GetLatestRevisions beyond those of the shared-file library: the user kept
    // unsaved changes that getting the latest revisions would have discarded.
    static constexpr int LatestCancelledByUser = 5;

    static SharedMaterialsMgr& GetInstance();
    static bool Exists();
    // Ends the client: the watch task stops and the object goes (exit, and tests).
    static void DestroyInstance();
    // Set before the client is made: the window that receives its messages (not owned) and the
    // two texts that identify this installation in check-out records.
    static void SetMainView(ISharedStateWindow* view);
    static void SetIdentificationStrings(const CString& first, const CString& second);

    ~SharedMaterialsMgr();
    SharedMaterialsMgr(const SharedMaterialsMgr&) = delete;
    SharedMaterialsMgr& operator=(const SharedMaterialsMgr&) = delete;

    int GetState() const;
    int ComputeState(const vaultkeep::FileVaultkeep& fileManager,
                     const vaultkeep::UserCredentials& credentials) const;
    void SetState(int state);
    // A state the client posted (wParam) with its stamp (lParam), as the main view receives it:
    // stored unless the stored state was changed after it was posted, when it is stale (a check-out
    // made meanwhile must not be taken back by the state seen before it). False when dropped.
    // A stamp of 0 is no post of the client's and is always stored.
    bool SetPostedState(int state, LPARAM stamp);
    bool IsCheckedOutToMe();
    int GetEditPermission();
    int CheckOutMaster();
    int CheckInMaster();
    int GetLatestRevisions();
    int ForceCancelCheckout();
    int GetCheckoutInfo(CheckoutInfo& info);
    void GoOffline();
    void GoOnline();
    void ToggleWorkOffline(IMaterialsResolverService& resolver);
    void Reintegrate(IMaterialsResolverService& resolver);
    int StopAndCheckIn();
    void StartMonitoring();
    void StopMonitoringNetworkStatus();
    void RestartMonitoringIfIdle();
    bool IsMonitoring() const { return m_watch != nullptr; }
    // Mode 0 plain, 1 after a significant change, 2 undo of a significant change.
    void ApplySettings(const NetworkSettings& table, int mode);
    int BackupLocalFile();
    bool RestoreLocalFile();
    int EstablishMaster(const CString& folder);
    bool LocalFileExistsIn(const CString& folder);
    bool IsNetworkFolder(const CString& folder);

    // The local copy: the database file in the database folder, and its backup.
    static CString LocalFolder();
    static CString LocalFilePath();
    static CString LocalBackupPath();

private:
    SharedMaterialsMgr();

    struct WatchArgs;
    LPARAM Stamp() const { return m_stateChanges.load(); }
    static void WatchNetworkStatus(const WatchArgs& args);
    static int ComputeStateIn(const CString& folder, const vaultkeep::FileVaultkeep& fileManager,
                              const vaultkeep::UserCredentials& credentials);

    void InitFileManager(const NetworkSettings& table);
    void InitCredentials(NetworkSettings& table);
    // StoreState is a change of the client's own; WriteState only writes.
    void StoreState(int state);
    void WriteState(int state);
    void Post(int state);
    bool SharingOn() const;
    void ReloadDatabaseOrGoOffline();
    // False when the database had changes and they could not be saved.
    bool StoreDatabaseIfDirty();

    ISharedStateWindow* m_mainView = nullptr;
    // Counts the changes of the stored state; posts carry the count they were made at.
    std::atomic<LPARAM> m_stateChanges{1};
    std::unique_ptr<vaultkeep::FileVaultkeep> m_fileManager;
    std::unique_ptr<vaultkeep::UserCredentials> m_credentials;
    std::unique_ptr<concurrency::task_group> m_watch;
    std::unique_ptr<concurrency::event> m_stop;
    std::unique_ptr<WatchArgs> m_watchArgs;
};
