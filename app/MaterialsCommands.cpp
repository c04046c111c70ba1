#include "app/MaterialsCommands.h"

#include "app/ViewMgr.h"
#include "foundation/ResourceText.h"
#include "materials/MaterialsBackup.h"
#include "materials/NetworkSettingsEditor.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedMaterialsTypes.h"
#include "materials/ui/CMatBackupDlg.h"
#include "materials/ui/NetworkSettingsSheet.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CCmdUI.h"

namespace MaterialsCommands
{
namespace
{
constexpr int CheckInProblemTextId = 424;
constexpr int CheckedOutToOtherTextId = 344;
constexpr int OfflineTextId = 345;
constexpr int DiskErrorTextId = 346;
constexpr int NoLongerCheckedOutTextId = 347;
constexpr int UpdateDiskErrorTextId = 348;
constexpr int NotCheckedBackInTextId = 349;
// Their captions, prompts and tips are set in every language.
constexpr int GetLatestCaptionId = 417;
constexpr int CheckOutCaptionId = 418;
constexpr int CheckInCaptionId = 419;

void Caption(CCmdUI* cmdUI, int textId)
{
    cmdUI->SetText(GetResourceText(textId));
}
} // namespace

int GetSharedState()
{
    return SharedMaterialsMgr::Exists() ? SharedMaterialsMgr::GetInstance().GetState() : SharedState::Off;
}

void Backup(ViewMgr& viewMgr, CWnd* parent, bool reducedCopy)
{
    viewMgr.CommitEdits();
    BackupFolderDialogPrompt prompt(parent);
    if (reducedCopy)
        MaterialsBackup::SaveReducedCopy(prompt);
    else
        MaterialsBackup::BackupDatabase(prompt);
    viewMgr.RefreshCommandState();
}

void EditSharedSettings(ViewMgr& viewMgr, CWnd* parent)
{
    viewMgr.CommitEdits();
    // A changed folder may replace the database the open project's materials come from.
    if (viewMgr.HasProjectContent() && !viewMgr.CloseProjectFirst())
        return;
    NetworkSettingsSheetRunner sheet(parent);
    NetworkSettingsEditor().Edit(sheet);
    viewMgr.RefreshCommandState();
}

CString CheckInFailureText(int result)
{
    const int details[] = {0,
                           OfflineTextId,
                           NoLongerCheckedOutTextId,
                           DiskErrorTextId,
                           CheckedOutToOtherTextId,
                           UpdateDiskErrorTextId,
                           NotCheckedBackInTextId};
    if (result <= 0 || result >= static_cast<int>(std::size(details)))
        return CString();
    return GetResourceText(CheckInProblemTextId) + L"\n\n" + GetResourceText(details[result]);
}

void CheckIn(ViewMgr& viewMgr)
{
    viewMgr.CommitEdits();
    const CString failure = CheckInFailureText(SharedMaterialsMgr::GetInstance().CheckInMaster());
    if (!failure.IsEmpty())
        viewMgr.ShowMessage(failure, CString(), MB_OK | MB_ICONINFORMATION);
}

void UpdateGetLatest(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetSharedState() == SharedState::NotCurrent);
    Caption(cmdUI, GetLatestCaptionId);
}

void UpdateCheckOut(CCmdUI* cmdUI)
{
    const int state = GetSharedState();
    cmdUI->Enable(state == SharedState::Current || state == SharedState::CheckedOutToMe);
    cmdUI->SetCheck(state == SharedState::CheckedOutToMe ? 1 : 0);
    Caption(cmdUI, CheckOutCaptionId);
}

void UpdateCheckIn(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetSharedState() == SharedState::CheckedOutToMe);
    Caption(cmdUI, CheckInCaptionId);
}
} // namespace MaterialsCommands
