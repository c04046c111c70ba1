#pragma once

#include "platform/core/CString.h"

#include <memory>
#include <vector>

class MaterialsBase;
class MaterialsImportFormat;
class RawImportSource;

// What the raw-materials import asks of the main view; the view manager implements it, tests fake it.
class IMaterialsImportView
{
public:
    virtual ~IMaterialsImportView() = default;

    virtual void EndGridEdits() = 0;
    virtual bool HasOpenProject() = 0;
    // Asks to close the open project (saving it if the user wants); false when it stays open.
    virtual bool AskCloseProject() = 0;
    // False (after telling the user) when the shared database may not be changed now.
    virtual bool CanEditMaterials() = 0;
    // The file to import; empty when the user cancelled.
    virtual CString AskImportFileName() = 0;
    // The column-mapping wizard over the source, offering the database's vendors for a Replace of
    // one vendor; null when cancelled.
    virtual std::shared_ptr<MaterialsImportFormat>
    RunMaterialsWizard(RawImportSource& source, const std::vector<CString>& vendors) = 0;
    // The summary with the log's path; true when the user wants the merge.
    virtual bool ConfirmPendingImport(const CString& summary, const CString& logPath) = 0;
    virtual void RefreshViews() = 0;
    virtual MaterialsBase* GetMaterials() = 0;
    // The folder the import log goes to; empty for the application-data folder.
    virtual CString GetLogFolder() { return CString(); }
};
