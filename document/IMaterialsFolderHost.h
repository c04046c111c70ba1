#pragma once

#include "platform/core/CString.h"

// What moving the raw-materials database to another folder needs of the database and the document.
// Each step that can fail tells the user itself and answers false.
class IMaterialsFolderHost
{
public:
    virtual ~IMaterialsFolderHost() = default;

    // Whether the database is shared through a master file.
    virtual bool IsSharingEnabled() const = 0;
    virtual bool SaveDatabaseIfModified() = 0;
    virtual void SetDatabaseFolder(const CString& folder) = 0;
    // With sharing on the database is written into the new folder: whether that may happen there
    // (a database already in the folder is never overwritten unasked).
    virtual bool MayWriteDatabaseInto(const CString& folder) = 0;
    // Marks the database changed and saves it into its folder.
    virtual bool SaveDatabaseInFolder() = 0;
    // The document reloads the database from its new folder.
    virtual bool ChangeMaterialsFolder() = 0;
};
