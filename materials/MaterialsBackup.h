#pragma once

#include "platform/core/CString.h"

// The folder question of the backup, restore and reduced-copy commands (the backup dialog):
// folder comes in as the one to offer and goes out as the one chosen, ending with a separator;
// false when the user cancelled.
class IMaterialsBackupFolderPrompt
{
public:
    virtual ~IMaterialsBackupFolderPrompt() = default;
    virtual bool ChooseFolder(bool saveMode, bool reducedCopy, CString& folder) = 0;
};

// The open project as the restore sees it.
class IOpenProject
{
public:
    virtual ~IOpenProject() = default;
    virtual bool HasProject() = 0;
    // Closes it, asking to save changes; false when it stays open.
    virtual bool CloseProject() = 0;
};

// The backup, reduced-copy and restore commands of the raw-materials database.
namespace MaterialsBackup
{
// The folder last used for a backup or restore (user preference 1012).
CString GetBackupFolder();
void BackupDatabase(IMaterialsBackupFolderPrompt& prompt);
void SaveReducedCopy(IMaterialsBackupFolderPrompt& prompt);
// True when the database was restored.
bool RestoreDatabase(IMaterialsBackupFolderPrompt& prompt, IOpenProject& project);
} // namespace MaterialsBackup
