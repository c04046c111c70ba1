#pragma once

#include "materials_sync/ConflictResolutionOptions.h"

// What the synchronisation asks of the view manager that runs it.
class IMaterialSyncHost
{
public:
    virtual ~IMaterialSyncHost() = default;

    // Checks the shared master out so that the missing items can be added; true on success.
    virtual bool CheckOutMaterials() = 0;
    // Shows the conflict resolution dialog and answers the choice made.
    virtual int ResolveMaterialConflicts(const ConflictResolutionOptions& options) = 0;
    virtual void WorkOfflineMaterials() = 0;
    // The File New command: closes the project after asking to save it.
    virtual void NewProject() = 0;
};
