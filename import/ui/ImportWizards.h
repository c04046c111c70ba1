#pragma once

#include "import/MaterialsImportFormat.h"
#include "import/PartsImportFormat.h"

#include <memory>
#include <vector>

class CWnd;
class ImportFormatStorageSvc;
class RawImportSource;

// The import wizards as the import's entry points run them: the dialog over its view manager, the
// format as the user left it when he finished, or none when he cancelled.
std::shared_ptr<PartsImportFormat> RunPartsImportWizard(RawImportSource& source, const CString& presetName,
                                                        bool& formatChosen, CWnd* parent = nullptr);
std::shared_ptr<MaterialsImportFormat> RunMaterialsImportWizard(RawImportSource& source,
                                                                const std::vector<CString>& vendors,
                                                                CWnd* parent = nullptr);
// The program's format storage, or one over the preferences' folder while none is registered.
const ImportFormatStorageSvc& GetImportFormatStorage();
