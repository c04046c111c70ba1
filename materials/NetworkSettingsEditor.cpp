/*
 * Runs the settings sheet in a loop over a working copy of the network settings and turns an
 * accepted copy into one command for the history. Monitoring is stopped before the loop, and each
 * way out of the loop leads to the restart at the end. A significant change has to pass the backup
 * and then the master step before the command is made; a refusal goes back to the sheet with the
 * user's entries still in the working copy. The check of a new local folder stands apart and
 * changes no settings.
 */
#include "materials/NetworkSettingsEditor.h"

#include "commands/CmdHistory.h"
#include "foundation/ResourceText.h"
#include "materials/EditNetworkSettingCmd.h"
#include "materials/MaterialsBase.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedSettingsFile.h"
#include "platform/core/Prompt.h"

namespace
{
namespace Text
{
constexpr int BackupFailed = 330;
constexpr int InvalidUsername = 332;
constexpr int FolderUnusable = 322;
constexpr int SameAsLocal = 321;
constexpr int MasterNotCreated = 323;
constexpr int MasterCreated = 324;
constexpr int ReplaceLocal = 325;
constexpr int LocalIsMaster = 378;
constexpr int ReplaceLocalInNewFolder = 377;
} // namespace Text

// The master could be established (or the user accepts the one there).
bool MasterEstablished(SharedMaterialsMgr& client, const CString& folder)
{
    // Just two answers let the edit go on: 3, after a notice, and 4, if the user presses OK. Codes
    // without a case, 0 among them, count as an unusable folder.
    switch (client.EstablishMaster(folder))
    {
    case 1:
        AfxMessageBox(GetResourceText(Text::SameAsLocal), MB_OK | MB_ICONWARNING);
        return false;
    case 2:
        AfxMessageBox(GetResourceText(Text::MasterNotCreated), MB_OK | MB_ICONWARNING);
        return false;
    case 3:
        AfxMessageBox(GetResourceText(Text::MasterCreated), MB_OK | MB_ICONINFORMATION);
        return true;
    case 4:
        return AfxMessageBox(GetResourceText(Text::ReplaceLocal), MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    default:
        AfxMessageBox(GetResourceText(Text::FolderUnusable), MB_OK | MB_ICONWARNING);
        return false;
    }
}
} // namespace

void NetworkSettingsEditor::Edit(INetworkSettingsSheet& sheet)
{
    SharedMaterialsMgr& client = SharedMaterialsMgr::GetInstance();
    client.StopMonitoringNetworkStatus();
    // Comes before the backup below, so pending database changes are stored before the local file
    // is backed up.
    if (MaterialsBase* database = GetMaterialsDatabase())
        database->StoreIfDirty();
    NetworkSettings working = GetNetworkSettings();
    const bool checkedOut = client.IsCheckedOutToMe();
    const bool editable = !checkedOut;
    for (;;)
    {
        // While the database is checked out to this user the sheet is for viewing: even OK leaves
        // here, and the working copy is dropped.
        if (!sheet.Show(working, editable, checkedOut) || !editable)
            break;
        const CString typedName = working.GetString(NetworkSettings::Username);
        // The name is tested just when sharing is on; with sharing off, a two-character name such
        // as "ab" is accepted and stored.
        if (working.GetBool(NetworkSettings::SharingEnabled) && !NetworkSettings::IsValidUsername(typedName))
        {
            AfxMessageBox(GetResourceText(Text::InvalidUsername), MB_OK | MB_ICONINFORMATION);
            continue;
        }
        // The name is kept as the check-out records keep it: trimmed.
        working.SetString(NetworkSettings::Username, NetworkSettings::TrimUsername(typedName));
        // Compared with the settings in force, not with the previous round, so a retry after a
        // refusal goes through backup and master again.
        if (NetworkSettings::IsSignificantChange(GetNetworkSettings(), working))
        {
            // A result of 0 means no backup was made, and the master is then not touched.
            if (client.BackupLocalFile() == 0)
            {
                AfxMessageBox(GetResourceText(Text::BackupFailed), MB_OK | MB_ICONWARNING);
                continue;
            }
            if (!MasterEstablished(client, working.GetString(NetworkSettings::NetworkFolder)))
                continue;
        }
        auto command = std::make_shared<EditNetworkSettingCmd>(working);
        // Cleared before the command runs, so that commands from before the switch cannot be
        // undone after it while this one enters an empty history.
        if (command->IsSignificant())
            GetCmdHistory().Clear();
        GetCmdHistory().Execute(command);
        break;
    }
    client.RestartMonitoringIfIdle();
}

bool NetworkSettingsEditor::ConfirmLocalFolderChange(const CString& folder)
{
    if (!GetNetworkSettings().GetBool(NetworkSettings::SharingEnabled))
        return true;
    SharedMaterialsMgr& client = SharedMaterialsMgr::GetInstance();
    // Tested before the file check because this case is refused outright, whereas an existing file
    // is left to the user to decide.
    if (client.IsNetworkFolder(folder))
    {
        AfxMessageBox(GetResourceText(Text::LocalIsMaster), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (client.LocalFileExistsIn(folder))
        return AfxMessageBox(GetResourceText(Text::ReplaceLocalInNewFolder), MB_OKCANCEL | MB_ICONWARNING) ==
               IDOK;
    return true;
}
