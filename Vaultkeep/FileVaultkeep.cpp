#include "Vaultkeep/FileVaultkeep.h"

#include "Vaultkeep/FileServices.h"
#include "platform/core/CTime.h"
#include "platform/core/Guid.h"
#include "platform/core/TickCount.h"

#include <atomic>

namespace vaultkeep
{

namespace
{

constexpr int kTimeoutMs = 500;
// The retries of a step give the other PC, and the file server, a moment between attempts
// instead of hammering the share from the calling thread.
constexpr DWORD kRetryPauseMs = 5;

bool IsSeparator(wchar_t ch)
{
    return ch == L'/' || ch == L'\\';
}

int LastSeparator(const CString& path)
{
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (IsSeparator(path[i]))
            return i;
    return -1;
}

// The path without the extension of its last component.
CString WithoutExtension(const CString& path)
{
    const int dot = path.ReverseFind(L'.');
    if (dot < 0 || dot < LastSeparator(path))
        return path;
    return path.Left(dot);
}

// The path less its last component.
CString FolderOf(const CString& path)
{
    const int separator = LastSeparator(path);
    return separator < 0 ? CString() : path.Left(separator);
}

CString UniqueToken()
{
    GUID guid{};
    wchar_t text[39] = {};
    if (SUCCEEDED(CoCreateGuid(&guid)) && StringFromGUID2(guid, text, 39) == 39)
        return CString(text + 1, 36);
    static std::atomic<unsigned long long> counter{0};
    return FormatString(L"%llx-%llx", static_cast<unsigned long long>(GetTickCount64()),
                        counter.fetch_add(1));
}

class Deadline
{
public:
    Deadline() : m_end(GetTickCount64() + static_cast<ULONGLONG>(kTimeoutMs)) {}
    // After a failed attempt: pauses and answers whether to try again.
    bool RetryAfterPause() const
    {
        if (GetTickCount64() >= m_end)
            return false;
        Sleep(kRetryPauseMs);
        return true;
    }

private:
    ULONGLONG m_end;
};

} // namespace

FileVaultkeep::FileVaultkeep(const CString& masterPath, const CString& localPath)
    : FileVaultkeep(std::make_shared<FileServices>(), masterPath, localPath)
{
}

FileVaultkeep::FileVaultkeep(std::shared_ptr<IFileServices> fileServices, const CString& masterPath,
                             const CString& localPath)
    : m_fileServices(std::move(fileServices)), m_masterPath(masterPath), m_localPath(localPath)
{
    if (!m_fileServices)
        m_fileServices = std::make_shared<FileServices>();
    InitInternalFilenames();
}

void FileVaultkeep::InitInternalFilenames()
{
    m_masterBase = WithoutExtension(m_masterPath);
    m_localBase = WithoutExtension(m_localPath);
    m_sidecarPath = m_masterBase + L".cko";
}

CString FileVaultkeep::GetMasterBackupFilename(const CString& safeUsername) const
{
    return FormatString(L"%s_%s%s", m_masterBase.GetString(), safeUsername.GetString(), L".bkd");
}

CString FileVaultkeep::GetMasterTempFilename(const CString& safeUsername) const
{
    return FormatString(L"%s_%s%s", m_masterBase.GetString(), safeUsername.GetString(), L".tmp");
}

CString FileVaultkeep::GetLocalTempFilename() const
{
    return FormatString(L"%s%s", m_localBase.GetString(), L".tmp");
}

CString FileVaultkeep::GetLocalBackupFilename() const
{
    return FormatString(L"%s%s", m_localBase.GetString(), L".bkd");
}

CString FileVaultkeep::GetPendingMasterSideFilename(LPCTSTR extension) const
{
    return FormatString(L"%s_%s%s", m_masterBase.GetString(), UniqueToken().GetString(), extension);
}

int FileVaultkeep::GetTimeout()
{
    return kTimeoutMs;
}

bool FileVaultkeep::IsMasterAvailable() const
{
    return m_fileServices->DoesFileExist(m_masterPath);
}

bool FileVaultkeep::IsMasterCheckedOut() const
{
    return m_fileServices->DoesFileExist(m_sidecarPath);
}

bool FileVaultkeep::IsCheckoutPossibleAndAllowed() const
{
    return IsMasterAvailable() && !IsMasterCheckedOut();
}

bool FileVaultkeep::HasLatestVersion() const
{
    CTime masterTime;
    CTime localTime;
    return m_fileServices->GetLastModTime(m_masterPath, masterTime) &&
           m_fileServices->GetLastModTime(m_localPath, localTime) && masterTime == localTime;
}

FSMStatus FileVaultkeep::InternalCheckoutFile(const CheckoutDescriptor& descriptor) const
{
    if (!IsMasterAvailable())
        return fsm_targetNotAvailable;
    if (IsMasterCheckedOut())
        return fsm_alreadyCheckedOut;
    // The record is written whole under a name of this caller's own, then moved to the sidecar
    // name by a move that refuses to overwrite: of two PCs that both found no sidecar, only one
    // move succeeds, and nobody ever reads a half-written record.
    const CString pending = GetPendingMasterSideFilename(L".ckn");
    if (!m_fileServices->CreateFileWithData(pending, descriptor))
    {
        RemoveIfPresent(pending);
        return fsm_errUnableToCreateSidecar;
    }
    if (m_fileServices->Rename(pending, m_sidecarPath))
        return fsm_ok;
    RemoveIfPresent(pending);
    // Losing the race is an answer, not a failure to retry until the time-out.
    return IsMasterCheckedOut() ? fsm_alreadyCheckedOut : fsm_errUnableToCreateSidecar;
}

FSMStatus FileVaultkeep::CheckoutFile(const CheckoutDescriptor& descriptor) const
{
    const Deadline deadline;
    for (;;)
    {
        const FSMStatus status = InternalCheckoutFile(descriptor);
        if (status != fsm_errUnableToCreateSidecar || !deadline.RetryAfterPause())
            return status;
    }
}

FSMStatus FileVaultkeep::InternalGetCheckoutData(CheckoutDescriptor& descriptor) const
{
    if (!IsMasterAvailable())
        return fsm_targetNotAvailable;
    if (!IsMasterCheckedOut())
        return fsm_notCheckedOut;
    if (m_fileServices->ReadFileWithData(m_sidecarPath, descriptor))
        return fsm_ok;
    return fsm_errUnableToReadSidecar;
}

FSMStatus FileVaultkeep::GetCheckoutData(CheckoutDescriptor& descriptor) const
{
    const Deadline deadline;
    for (;;)
    {
        const FSMStatus status = InternalGetCheckoutData(descriptor);
        if (status != fsm_errUnableToReadSidecar || !deadline.RetryAfterPause())
            return status;
    }
}

FSMStatus FileVaultkeep::IsFileCheckedOutToUser(const UserCredentials& credentials) const
{
    CheckoutDescriptor descriptor;
    const FSMStatus status = GetCheckoutData(descriptor);
    if (status != fsm_ok)
        return status;
    return credentials.DoesDescriptorMatch(descriptor) ? fsm_ok : fsm_alreadyCheckedOut;
}

bool FileVaultkeep::RemoveIfPresent(const CString& path) const
{
    return !m_fileServices->DoesFileExist(path) || m_fileServices->Delete(path);
}

bool FileVaultkeep::RemoveTempAndBackupMasterFiles(const CString& safeUsername) const
{
    return RemoveIfPresent(GetMasterTempFilename(safeUsername)) &&
           RemoveIfPresent(GetMasterBackupFilename(safeUsername));
}

bool FileVaultkeep::RemoveTempAndBackupLocalFiles() const
{
    return RemoveIfPresent(GetLocalTempFilename()) && RemoveIfPresent(GetLocalBackupFilename());
}

FSMStatus FileVaultkeep::DeleteSidecar() const
{
    // A sidecar is refused for deletion while another PC reads it, which takes a moment only;
    // one that is gone already is what the caller wanted.
    const Deadline deadline;
    for (;;)
    {
        if (m_fileServices->Delete(m_sidecarPath) || !IsMasterCheckedOut())
            return fsm_ok;
        if (!deadline.RetryAfterPause())
            return fsm_errUnableToDeleteSidecar;
    }
}

FSMStatus FileVaultkeep::UpdateMaster(const UserCredentials& credentials) const
{
    const FSMStatus owner = IsFileCheckedOutToUser(credentials);
    if (owner != fsm_ok)
        return owner;
    const CString& user = credentials.GetSafeUsername();
    const CString masterTemp = GetMasterTempFilename(user);
    const CString masterBackup = GetMasterBackupFilename(user);
    if (!RemoveTempAndBackupMasterFiles(user))
        return fsm_targetNotAvailable;
    // The new master is written whole beside the old one first; then one step puts it in place,
    // so a crash or a full disk at any moment leaves a whole master, old or new.
    if (!m_fileServices->Copy(m_localPath, masterTemp))
        return fsm_targetNotAvailable;
    // The copy may take long on a slow share; a check-out cancelled by the confirmed override in
    // the meantime must keep these edits out of the master.
    const FSMStatus stillOwner = IsFileCheckedOutToUser(credentials);
    if (stillOwner != fsm_ok)
    {
        RemoveIfPresent(masterTemp);
        return stillOwner;
    }
    if (!m_fileServices->Replace(m_masterPath, masterTemp, masterBackup))
    {
        const bool onlyInBackup = !IsMasterAvailable() && m_fileServices->DoesFileExist(masterBackup);
        return onlyInBackup ? fsm_errUserMustRecoverBackup : fsm_targetNotAvailable;
    }
    RemoveTempAndBackupMasterFiles(user);

    // The master is in; release the check-out only if it is still this user's: another may
    // hold it by now when the check-out was cancelled meanwhile.
    CheckoutDescriptor descriptor;
    switch (GetCheckoutData(descriptor))
    {
    case fsm_ok:
        return credentials.DoesDescriptorMatch(descriptor) ? DeleteSidecar() : fsm_ok;
    case fsm_errUnableToReadSidecar:
        return fsm_errUnableToDeleteSidecar;
    default:
        return fsm_ok;
    }
}

FSMStatus FileVaultkeep::CheckinFile(const UserCredentials& credentials) const
{
    return UpdateMaster(credentials);
}

FSMStatus FileVaultkeep::CancelCheckout(const UserCredentials& credentials) const
{
    const FSMStatus owner = IsFileCheckedOutToUser(credentials);
    if (owner != fsm_ok)
        return owner;
    return DeleteSidecar();
}

FSMStatus FileVaultkeep::ForceCancelCheckout() const
{
    return DeleteSidecar();
}

FSMStatus FileVaultkeep::GetLatestVersion() const
{
    if (IsMasterCheckedOut())
        return fsm_alreadyCheckedOut;
    const CString localTemp = GetLocalTempFilename();
    if (!RemoveTempAndBackupLocalFiles())
        return fsm_errNoLocalAccess;
    if (!m_fileServices->Copy(m_masterPath, localTemp))
        return IsMasterAvailable() ? fsm_errNoLocalAccess : fsm_targetNotAvailable;
    // The previous local copy stays as the local backup; the local path always holds a whole file.
    const CString localBackup = GetLocalBackupFilename();
    if (!m_fileServices->DoesFileExist(m_localPath))
        return m_fileServices->Rename(localTemp, m_localPath) ? fsm_ok : fsm_errNoLocalAccess;
    if (m_fileServices->Replace(m_localPath, localTemp, localBackup))
        return fsm_ok;
    const bool onlyInBackup =
        !m_fileServices->DoesFileExist(m_localPath) && m_fileServices->DoesFileExist(localBackup);
    return onlyInBackup ? fsm_errUserMustRecoverBackup : fsm_errNoLocalAccess;
}

FSMStatus FileVaultkeep::EstablishMasterFile() const
{
    const CString masterFolder = FolderOf(m_masterPath);
    if (masterFolder.CompareNoCase(FolderOf(m_localPath)) == 0)
        return fsm_errSameFolder;
    if (!m_fileServices->DoesFolderExist(masterFolder))
        return fsm_targetNotAvailable;
    if (IsMasterAvailable())
        return fsm_masterAlreadyExists;
    // Copied under a name of its own and moved in without replacing, so a master that another
    // PC put there meanwhile is never overwritten.
    const CString pending = GetPendingMasterSideFilename(L".new");
    if (!m_fileServices->Copy(m_localPath, pending))
    {
        RemoveIfPresent(pending);
        return fsm_errUnableToCreateMaster;
    }
    if (m_fileServices->Rename(pending, m_masterPath))
        return fsm_masterCreated;
    RemoveIfPresent(pending);
    return IsMasterAvailable() ? fsm_masterAlreadyExists : fsm_errUnableToCreateMaster;
}

bool FileVaultkeep::ReplaceLocalWithMaster() const
{
    return m_fileServices->Copy(m_masterPath, m_localPath);
}

} // namespace vaultkeep
