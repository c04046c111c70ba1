#pragma once

// What the raw-materials view manager asks of the main view around it.

class IMaterialsBackupFolderPrompt;
class INetworkSettingsSheet;

class IMaterialsViewHost
{
public:
    virtual ~IMaterialsViewHost() = default;

    // Ends the open row edits of every grid and the information panel's typed values as commands.
    virtual void CommitPendingEdits() = 0;
    // Redraws the panes now (after a message).
    virtual void RefreshView() = 0;
    // Redraws the panes once the current message is handled.
    virtual void PostViewRefresh() = 0;
    // Closes the open project after asking; true when no project is open afterwards.
    virtual bool CloseProjectWithPrompt() = 0;
    // The open project's materials follow the reloaded database.
    virtual void SyncProjectMaterials() = 0;
    // The network-status command shows the state; the command bars refresh.
    virtual void ShowSharedStateImages(int state) = 0;
    // The folder question of a restore from a backup; none leaves restoring out.
    virtual IMaterialsBackupFolderPrompt* GetBackupFolderPrompt() { return nullptr; }
    // The shared-materials settings sheet; none leaves the settings alone.
    virtual INetworkSettingsSheet* GetSettingsSheet() { return nullptr; }
    virtual bool HasOpenProject() { return false; }
    // The tree shows no material while the database is replaced.
    virtual void ClearMaterialSelection() {}
};
