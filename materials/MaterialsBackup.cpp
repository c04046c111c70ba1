/*
 * Runs the backup, reduced-copy and restore commands from folder choice to closing message. Each
 * starts from the remembered folder and lets the prompt change it. The two saving commands ask
 * before replacing an existing copy. Restoring first passes its checks on sharing, the open
 * project and the folder's contents, and only then clears the undo history and loads.
 */
#include "materials/MaterialsBackup.h"

#include "commands/CmdHistory.h"
#include "commands/UpdateHint.h"
#include "foundation/ResourceText.h"
#include "foundation/SessionLog.h"
#include "foundation/UserPrefsBase.h"
#include "materials/DatabaseTexts.h"
#include "materials/MaterialsBase.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedSettingsFile.h"
#include "platform/core/Prompt.h"

namespace
{
constexpr int kBackupFolderPreference = 1012;
constexpr int kLogInfo = 0;

namespace Text
{
constexpr int ConfirmReplace = 4458;
constexpr int BackedUp = 4457;
constexpr int BackupFailed = 4462;
constexpr int Restored = 4459;
constexpr int RestoreFailed = 4463;
constexpr int OfflineOrCheckout = 401;
constexpr int CloseProject = 326;
} // namespace Text

void Show(int text, UINT type)
{
    AfxMessageBox(GetResourceText(text), type);
}

// Any answer other than the expected button counts as a refusal.
bool Ask(int text, UINT type, int yes)
{
    return AfxMessageBox(GetResourceText(text), type) == yes;
}

void RememberFolder(const CString& folder)
{
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        prefs->SetString(kBackupFolderPreference, folder);
}

bool SharingOn()
{
    return GetNetworkSettings().GetBool(NetworkSettings::SharingEnabled);
}
} // namespace

CString MaterialsBackup::GetBackupFolder()
{
    // Empty when there is no preferences store.
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetString(kBackupFolderPreference) : CString();
}

void MaterialsBackup::BackupDatabase(IMaterialsBackupFolderPrompt& prompt)
{
    MaterialsBase* database = GetMaterialsDatabase();
    CString folder = GetBackupFolder();
    if (!database || !prompt.ChooseFolder(true, false, folder))
        return;
    if (database->HasDatabaseIn(folder, false) &&
        !Ask(Text::ConfirmReplace, MB_OKCANCEL | MB_ICONQUESTION, IDOK))
        return;
    if (database->StoreCopyTo(folder))
    {
        Show(Text::BackedUp, MB_OK | MB_ICONINFORMATION);
        // Remembered only after a successful copy, so a failed one leaves the earlier folder on
        // offer.
        RememberFolder(folder);
    }
    else
        Show(Text::BackupFailed, MB_OK | MB_ICONWARNING);
}

void MaterialsBackup::SaveReducedCopy(IMaterialsBackupFolderPrompt& prompt)
{
    MaterialsBase* database = GetMaterialsDatabase();
    CString folder = GetBackupFolder();
    if (!database || !prompt.ChooseFolder(true, true, folder))
        return;
    if (database->HasReducedDatabaseIn(folder) &&
        !Ask(Text::ConfirmReplace, MB_OKCANCEL | MB_ICONQUESTION, IDOK))
        return;
    // Success here does not change the remembered folder, unlike a full backup.
    if (database->StoreReducedCopyTo(folder))
        Show(Text::BackedUp, MB_OK | MB_ICONINFORMATION);
    else
        Show(Text::BackupFailed, MB_OK | MB_ICONWARNING);
}

bool MaterialsBackup::RestoreDatabase(IMaterialsBackupFolderPrompt& prompt, IOpenProject& project)
{
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return false;
    // Read once, so the state check, the refusal of reduced copies, the load and the storing all
    // go by the same answer.
    const bool sharing = SharingOn();
    if (sharing)
    {
        // With sharing on, a restore needs the database checked out to this user or offline work.
        const int state = SharedMaterialsMgr::GetInstance().GetState();
        if (state != SharedState::CheckedOutToMe && state != SharedState::WorkingOffline)
        {
            Show(Text::OfflineOrCheckout, MB_OK);
            return false;
        }
    }
    if (project.HasProject())
    {
        // The project is asked to close only after the user agrees; either refusal ends the
        // restore with the database untouched.
        if (!Ask(Text::CloseProject, MB_OKCANCEL | MB_ICONINFORMATION, IDOK) || !project.CloseProject())
            return false;
    }
    CString folder = GetBackupFolder();
    if (!prompt.ChooseFolder(false, false, folder))
        return false;
    // The folder is looked at before anything is given up: an empty folder ends here with the
    // undo history intact, and a reduced database replaces a full one only when the user says so.
    const bool hasFull = database->HasDatabaseIn(folder, false);
    const bool hasReduced = database->HasReducedDatabaseIn(folder);
    // A full database goes on. A reduced one alone goes on only without sharing, and then needs
    // the user's consent below.
    if (!hasFull && (sharing || !hasReduced))
    {
        Show(Text::RestoreFailed, MB_OK | MB_ICONWARNING);
        return false;
    }
    // No is the default button, so pressing Enter by reflex does not accept the reduced copy.
    if (!hasFull &&
        !Ask(DatabaseText::RestoreReducedOverFull, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, IDYES))
        return false;
    // Commands can hold materials of the database being replaced, as the grain edit does, so they
    // must not be undone after the load. If the load fails, the history is already gone.
    GetCmdHistory().Clear();
    // Held in a named variable so that the scope lasts until the function returns, covering the
    // load and the storing; a discarded temporary would end on this line.
    const auto scope = GetCmdHistory().BeginNotifyScope(HintFlags::RawMaterialsGroup,
                                                        ExtraHintFlags::DatabaseReplaced, nullptr);
    if (!database->LoadFromFolder(folder, sharing))
    {
        Show(Text::RestoreFailed, MB_OK | MB_ICONWARNING);
        return false;
    }
    Show(Text::Restored, MB_OK | MB_ICONINFORMATION);
    RememberFolder(folder);
    database->Store();
    if (sharing)
    {
        database->Store();
        SessionLog::Instance().Log(kLogInfo, L"Restored local materials file from backup.");
    }
    return true;
}
