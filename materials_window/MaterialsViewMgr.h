#pragma once

// The view side of the Raw Materials tab: whether the raw-materials database may be edited now, and
// the user's side of the shared file (check out, check in, get latest, cancel a check-out, work
// offline and online) with their messages and menu states. The shared-file client owns the file
// and its states; this class owns what the user is told and in which order things happen.

#include "materials/SharedFilePrompts.h"
#include "materials/SharedMaterialsTypes.h"
#include "materials_window/IMaterialsViewMgr.h"
#include "platform/core/CString.h"

#include <cstdint>

class CCmdUI;
class IMaterialsViewHost;

namespace MaterialsViewText
{
inline constexpr int CheckedOutToOther = 344;
inline constexpr int NetworkOffline = 345;
inline constexpr int DiskError = 346;
inline constexpr int NoLongerCheckedOut = 347;
inline constexpr int BackedUpNotRestored = 348;
inline constexpr int UpdatedNotCheckedIn = 349;
inline constexpr int NeedLatest = 350;
inline constexpr int CannotCheckOutOther = 351;
inline constexpr int CannotCheckOutOffline = 352;
inline constexpr int AutoCheckoutFailed = 353;
inline constexpr int OfflineEditingOff = 423;
inline constexpr int CheckInProblem = 424;
// The local copy is damaged: the user restores it from the backup.
inline constexpr int RestoreLocalFile = 4226;
inline constexpr int OnlyOfflineOrCheckedOut = 401;
} // namespace MaterialsViewText

// The update every view receives after the raw-materials database was replaced (get latest,
// restore): everything may have changed.
namespace ReloadHint
{
inline constexpr uint32_t AllViews = 0xC3FFDF;
// Its 0x8000 says the database was replaced.
inline constexpr uint32_t DatabaseReplaced = 0x8001;
} // namespace ReloadHint

// The answers of the client's edit permission.
namespace EditPermission
{
inline constexpr int Allowed = 0;
inline constexpr int NeedLatest = 1;
inline constexpr int NeedCheckout = 2;
inline constexpr int CheckedOutToOther = 3;
inline constexpr int NetworkOffline = 4;
inline constexpr int CheckoutFailed = 5;
inline constexpr int OfflineEditingOff = 6;
} // namespace EditPermission

class MaterialsViewMgr : public IMaterialsViewMgr, public IMaterialsResolverService
{
public:
    MaterialsViewMgr(IMaterialsViewHost& host, ISharedFilePrompts& prompts);

    bool EnsureEditable() override;
    bool CanLeaveRawMaterials();
    bool IsSharingActive() const;
    bool CheckOutIfSynchronized();
    bool CheckOutWithMessages();
    bool CheckInWithMessages();
    void FetchLatestWithMessages();
    void AnnounceMaterialsReloaded();
    void Close();
    void GoOffline();
    void OnSharedStateMessage(int state, LPARAM stamp = 0);
    void CancelCurrentCheckout();
    void ShowCheckoutInformation();
    void WorkOnline();
    void WorkOffline();
    // Shared Materials Settings: only once no project is open, as a new folder may bring another database.
    void EditSharedSettings();
    // Restore Raw Materials: from a backup folder; with sharing on only as the local file's restore.
    bool RestoreRawMaterials();
    // Restore Local File From Backup: only while working offline or holding the check-out.
    bool RestoreLocalFileFromBackup();

    static CString SharedStateText(int state, bool brief);
    // The check-out record as the check-out dialogs show it: user, time and the two
    // identification strings of the installation that holds it, each on its labelled line.
    static CString FormatCheckoutInfo(const CheckoutInfo& info);
    static void SharedStateMenuTexts(int state, CString& caption, CString& prompt);
    // The message of a failed check-in: its first line, a blank line and the reason; empty for success
    // (0). A result of no known reason is a failure all the same, told as a disk error.
    static CString CheckInFailureText(int result);

    void UpdateCheckIn(CCmdUI& ui) const;
    void UpdateCheckOut(CCmdUI& ui) const;
    void UpdateGetLatest(CCmdUI& ui) const;
    void UpdateCancelCheckout(CCmdUI& ui) const;
    void UpdateNetworkStatus(CCmdUI& ui) const;
    void UpdateWorkOffline(CCmdUI& ui) const;
    void UpdateSharedTools(CCmdUI& ui) const;
    void UpdateCheckoutInformation(CCmdUI& ui) const;
    static void UpdateRestoreRawMaterials(CCmdUI& ui);
    void UpdateRestoreLocalFile(CCmdUI& ui) const;

    // IMaterialsResolverService
    int ChooseReintegration() override;
    void ShowSharedState(int state) override;
    void FetchLatest() override { FetchLatestWithMessages(); }
    bool ReplaceSharedWithLocal() override;

private:
    int State() const;
    void Message(int textId) const;
    bool RestoreFromBackup();
    // Enabled while sharing is on; the caption is set only in another language than the default.
    void UpdateWhileSharing(CCmdUI& ui, int captionId) const;

    IMaterialsViewHost& m_host;
    ISharedFilePrompts& m_prompts;
};
