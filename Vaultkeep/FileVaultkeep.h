#pragma once

#include "Vaultkeep/CheckoutDescriptor.h"
#include "Vaultkeep/FSMStatus.h"
#include "Vaultkeep/IFileServices.h"
#include "Vaultkeep/UserCredentials.h"
#include "Vaultkeep/VaultkeepApi.h"
#include "platform/core/CString.h"

#include <memory>

namespace vaultkeep
{

// The check-out protocol of one master file in a shared folder and this PC's local copy of it.
// The lock is a sidecar file next to the master that holds the holder's check-out record. The
// object keeps nothing but the names: every call looks at the files afresh, so any number of
// objects, threads and PCs may work on the same files. Nothing here throws or shows a message.
class VAULTKEEP_API FileVaultkeep
{
public:
    FileVaultkeep(const CString& masterPath, const CString& localPath);
    FileVaultkeep(std::shared_ptr<IFileServices> fileServices, const CString& masterPath,
                  const CString& localPath);
    FileVaultkeep(const FileVaultkeep&) = default;
    FileVaultkeep& operator=(const FileVaultkeep&) = default;
    ~FileVaultkeep() = default;

    bool IsMasterAvailable() const;
    bool IsMasterCheckedOut() const;
    bool IsCheckoutPossibleAndAllowed() const;
    // Master and local copy carry the same last-write time.
    bool HasLatestVersion() const;

    // Takes the check-out for the record's holder: ok, targetNotAvailable, alreadyCheckedOut or
    // errUnableToCreateSidecar. Of several callers at the same moment exactly one gets ok.
    FSMStatus CheckoutFile(const CheckoutDescriptor& descriptor) const;
    // ok (the record is filled), targetNotAvailable, notCheckedOut or errUnableToReadSidecar.
    FSMStatus GetCheckoutData(CheckoutDescriptor& descriptor) const;
    // ok when the check-out is the user's own, alreadyCheckedOut when it is someone else's, or
    // the failure of reading it.
    FSMStatus IsFileCheckedOutToUser(const UserCredentials& credentials) const;
    // Check-in: the holder's local copy replaces the master, and the check-out ends. ok only
    // when the master holds the local copy; on a failure the master is the old one (or, with
    // errUserMustRecoverBackup, lies only in this user's master backup) and the user still
    // holds the check-out. A check-out taken away while the copy was made fails the check-in.
    FSMStatus UpdateMaster(const UserCredentials& credentials) const;
    // The same as UpdateMaster.
    FSMStatus CheckinFile(const UserCredentials& credentials) const;
    // Ends the user's own check-out without writing the master. Someone else's check-out is
    // left alone (alreadyCheckedOut), as is an unreadable one; without a sidecar the answer is
    // notCheckedOut, without a master targetNotAvailable.
    FSMStatus CancelCheckout(const UserCredentials& credentials) const;
    // Deletes the sidecar whoever holds the check-out: the holder's edits can then no longer be
    // checked in. Only for the explicit override that the user has confirmed. ok when no
    // sidecar remains, else errUnableToDeleteSidecar.
    FSMStatus ForceCancelCheckout() const;
    // Replaces the local copy by the master, keeping the previous local copy as its backup:
    // ok, targetNotAvailable, alreadyCheckedOut (by anyone), errNoLocalAccess, or
    // errUserMustRecoverBackup when the previous local copy lies only in the local backup.
    FSMStatus GetLatestVersion() const;
    // Puts a first master into the shared folder from the local copy: masterCreated,
    // masterAlreadyExists, errSameFolder, targetNotAvailable (no such folder) or
    // errUnableToCreateMaster. The new master is not checked out.
    FSMStatus EstablishMasterFile() const;
    // Copies the master over the local copy, whatever the check-out.
    bool ReplaceLocalWithMaster() const;

private:
    void InitInternalFilenames();
    const CString& GetSidecarName() const { return m_sidecarPath; }
    CString GetMasterBackupFilename(const CString& safeUsername) const;
    CString GetMasterTempFilename(const CString& safeUsername) const;
    CString GetLocalTempFilename() const;
    CString GetLocalBackupFilename() const;
    // A name next to the master that no other caller uses, for a file on its way in.
    CString GetPendingMasterSideFilename(LPCTSTR extension) const;
    bool RemoveTempAndBackupMasterFiles(const CString& safeUsername) const;
    bool RemoveTempAndBackupLocalFiles() const;
    bool RemoveIfPresent(const CString& path) const;
    FSMStatus InternalCheckoutFile(const CheckoutDescriptor& descriptor) const;
    FSMStatus InternalGetCheckoutData(CheckoutDescriptor& descriptor) const;
    FSMStatus DeleteSidecar() const;
    static int GetTimeout();

    std::shared_ptr<IFileServices> m_fileServices;
    CString m_masterPath;
    CString m_localPath;
    CString m_sidecarPath;
    CString m_masterBase;
    CString m_localBase;
};

} // namespace vaultkeep
