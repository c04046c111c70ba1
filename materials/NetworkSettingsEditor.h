#pragma once

#include "materials/NetworkSettings.h"

// The settings sheet as the editor sees it: shows the working copy, lets the user change it,
// answers true for OK. The window layer implements it.
class INetworkSettingsSheet
{
public:
    virtual ~INetworkSettingsSheet() = default;
    virtual bool Show(NetworkSettings& workingCopy, bool editable, bool checkedOutNote) = 0;
};

// Runs the shared-materials settings: the sheet until its settings can be applied, the backup
// of the local file and the master of a new folder, then the undoable change.
class NetworkSettingsEditor
{
public:
    void Edit(INetworkSettingsSheet& sheet);
    // The check of a new local raw-materials folder; true when it may be taken.
    bool ConfirmLocalFolderChange(const CString& folder);
};
