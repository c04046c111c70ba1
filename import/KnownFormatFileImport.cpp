/*
 * Runs the integrated import for one file and passes back its captions, even when nothing was
 * imported.
 */
#include "import/KnownFormatFileImport.h"

#include "import/PartsImportProcessMgr.h"

bool KnownFormatFileImport::Run(const CString& path, std::map<int, CString>& customCaptions)
{
    IntegratedImportProcessMgr manager(m_view, path);
    const ImportRunResult result = manager.Run();
    customCaptions = result.captions;
    return result.imported;
}
