#pragma once

#include "document/IMaterialsFolderHost.h"

class CPKRDoc;

// What moving the raw-materials database to the folder chosen in the Preferences needs: the
// database of the program and the open project, which reloads it from its new folder.
class MaterialsFolderHost : public IMaterialsFolderHost
{
public:
    explicit MaterialsFolderHost(CPKRDoc* doc) : m_doc(doc) {}

    bool IsSharingEnabled() const override;
    bool SaveDatabaseIfModified() override;
    void SetDatabaseFolder(const CString& folder) override;
    bool MayWriteDatabaseInto(const CString& folder) override;
    bool SaveDatabaseInFolder() override;
    bool ChangeMaterialsFolder() override;

    // The File Locations page's check of a new local raw-materials folder, set up at start-up.
    static void InstallFolderCheck();

private:
    CPKRDoc* m_doc;
};
