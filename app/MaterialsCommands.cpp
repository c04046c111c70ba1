/*
 * Runs the full or the reduced backup of the raw materials, committing open edits first so that
 * the copy is not started while one is pending.
 */
#include "app/MaterialsCommands.h"

#include "app/ViewMgr.h"
#include "materials/MaterialsBackup.h"
#include "materials/ui/CMatBackupDlg.h"

namespace MaterialsCommands
{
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
} // namespace MaterialsCommands
