#include "app/MaterialsCommands.h"

#include "app/ViewMgr.h"
#include "foundation/ResourceText.h"
#include "materials/MaterialsBackup.h"
#include "materials/ui/CMatBackupDlg.h"
#include "platform/ui/CCmdUI.h"
#include "shell/CommandIds.h"

namespace MaterialsCommands
{
namespace
{
constexpr int GetLatestCaptionId = 417;
constexpr int CheckOutCaptionId = 418;
constexpr int CheckInCaptionId = 419;
} // namespace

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

void SetSharedStepCaption(UINT command, CCmdUI& cmdUI)
{
    int textId = 0;
    switch (command)
    {
    case CmdId::GetLatest:
        textId = GetLatestCaptionId;
        break;
    case CmdId::CheckOut:
        textId = CheckOutCaptionId;
        break;
    case CmdId::CheckIn:
        textId = CheckInCaptionId;
        break;
    default:
        return;
    }
    cmdUI.SetText(GetResourceText(textId));
}
} // namespace MaterialsCommands
