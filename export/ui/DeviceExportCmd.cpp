/*
 * Runs the device package export from the menu command to the closing message. Execute prepares
 * the document and asks for a path; SaveTo writes the package, logs a failure and returns the
 * result without showing a message.
 */
#include "export/ui/DeviceExportCmd.h"

#include "commands/IDoc.h"
#include "document/CPKRDoc.h"
#include "document/ProjectServices.h"
#include "export/DeviceExporter.h"
#include "foundation/PreferenceIds.h"
#include "foundation/SessionLog.h"
#include "platform/core/Prompt.h"
#include "shell/IViewMgr.h"

namespace
{
// The file dialog's kind for device packages.
constexpr int DeviceFileKind = 2;
constexpr int ExportSucceededTextId = 4254;
constexpr int ExportFailedTextId = 4249;
} // namespace

void DeviceExportCmd::Execute()
{
    // Edits are committed first so that the optimization and the export work on what the user has
    // typed.
    m_viewMgr->CommitEdits();
    IDoc* doc = m_viewMgr->GetDoc();
    if (!doc)
        return;
    if (!doc->OptimizeAsNeeded(AllTargetKinds))
    {
        m_viewMgr->ShowMessage(L"The project must be optimized before it can be exported.", CString(), MB_OK);
        return;
    }
    CString path;
    if (!m_viewMgr->AskFileName(true, DeviceFileKind, PrefId::FolderExport, path))
        return;
    const bool saved = SaveTo(path);
    m_viewMgr->ShowResourceMessage(saved ? ExportSucceededTextId : ExportFailedTextId, MB_OK);
}

bool DeviceExportCmd::SaveTo(const CString& path)
{
    // With no document, or one that is not a CPKRDoc, the cast gives null and the call ends as a
    // failed save.
    auto* project = dynamic_cast<CPKRDoc*>(m_viewMgr->GetDoc());
    if (project && DeviceExporter(*project).Export(path))
        return true;
    SessionLog::Instance().Log(SessionLog::ErrorLevel, L"Export for iDevice error saving file.");
    return false;
}
