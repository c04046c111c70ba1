/*
 * Carries out the steps of moving the raw-materials database for code that knows only the host
 * interface. Most steps act on the program's one database and report false when there is none,
 * while the final change of folder goes to the project given at construction.
 */
#include "app/MaterialsFolderHost.h"

#include "document/CPKRDoc.h"
#include "materials/MaterialsBase.h"
#include "materials/NetworkSettings.h"
#include "materials/NetworkSettingsEditor.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedSettingsFile.h"
#include "preferences/ui/CFileLocationsPP.h"

bool MaterialsFolderHost::IsSharingEnabled() const
{
    return GetNetworkSettings().GetBool(NetworkSettings::SharingEnabled);
}

// False does not tell a missing database from a store that was not reported as done.
bool MaterialsFolderHost::SaveDatabaseIfModified()
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database != nullptr && database->StoreIfDirty();
}

void MaterialsFolderHost::SetDatabaseFolder(const CString& folder)
{
    if (MaterialsBase* database = GetMaterialsDatabase())
        database->SetFolder(folder);
}

// Exists is asked first, so the instance is fetched only when there is one; without it, every
// folder is allowed.
bool MaterialsFolderHost::MayWriteDatabaseInto(const CString& folder)
{
    // The page asked about a local file already there; the shared master is never written over.
    return !SharedMaterialsMgr::Exists() || !SharedMaterialsMgr::GetInstance().IsNetworkFolder(folder);
}

bool MaterialsFolderHost::SaveDatabaseInFolder()
{
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return false;
    // Marked as changed even when nothing was edited, since the new folder needs its copy all the
    // same.
    database->SetDirty(true);
    return database->Store();
}

bool MaterialsFolderHost::ChangeMaterialsFolder()
{
    return m_doc != nullptr && m_doc->ChangeMaterialsFolder();
}

// Both functions capture nothing and read the settings when called, so they depend on no host
// object and follow later changes.
void MaterialsFolderHost::InstallFolderCheck()
{
    CFileLocationsPP::SetMaterialsFolderCheck(
        {[] { return GetNetworkSettings().GetBool(NetworkSettings::SharingEnabled); },
         [](const CString& folder) { return NetworkSettingsEditor().ConfirmLocalFolderChange(folder); }});
}
