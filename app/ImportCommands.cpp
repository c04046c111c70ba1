/*
 * Runs the main window's imports and the clipboard capture commands. Each parts import builds a
 * process manager for that one call, on the import view that ViewMgr supplies. The file and
 * command-line imports pass their result through FinishPartsImport, which brings new column
 * captions into the project and its view. The capture commands act through ViewMgr's capture
 * manager and do nothing when there is none.
 */
#include "app/ImportCommands.h"

#include "app/ClipboardText.h"
#include "app/CpkrCmdLineInfo.h"
#include "app/MainImportView.h"
#include "app/ViewMgr.h"
#include "document/CPKRDoc.h"
#include "import/ClipboardCaptureMgr.h"
#include "import/PartsImportProcessMgr.h"
#include "import/RawMaterialsImportCommand.h"

namespace ImportCommands
{
namespace
{
// Returns whether anything was imported. Captions are touched only after a successful import that
// brought some, so an import without captions leaves the project's present ones in place.
bool FinishPartsImport(ViewMgr& viewMgr, const ImportRunResult& result)
{
    if (!result.imported)
        return false;
    if (!result.captions.empty())
        if (auto* project = dynamic_cast<CPKRDoc*>(viewMgr.GetDoc()))
        {
            // The project must hold the new captions before the view is told to apply its custom
            // columns.
            project->SetCustomColumnCaptions(result.captions);
            viewMgr.ApplyCustomColumns();
        }
    return true;
}
} // namespace

void ImportParts(ViewMgr& viewMgr)
{
    FileImportProcessMgr import(viewMgr.GetImportView());
    FinishPartsImport(viewMgr, import.Run());
}

void ImportFromClipboard(ViewMgr& viewMgr)
{
    ClipboardImportProcessMgr import(viewMgr.GetImportView());
    // Without a capture manager no format name is preset, and the import still runs.
    if (ClipboardCaptureMgr* capture = viewMgr.GetClipboardCaptureMgr())
        import.SetCaptureFormatName(capture->GetSelectedFilter());
    import.Run();
}

bool CanImportFromClipboard(ViewMgr& viewMgr)
{
    return !IsAutoCaptureOn(viewMgr) && IsUnicodeTextOnClipboard();
}

bool ImportFromCommandLine(ViewMgr& viewMgr, const CpkrCmdLineInfo& request)
{
    // The import takes its own small record, so the flags, path and format name are copied out of
    // the parsed command line.
    ImportCommandLine commandLine;
    commandLine.flags = static_cast<int>(request.GetFlags());
    commandLine.path = request.GetImportFile();
    commandLine.formatName = request.GetImportFormatName();
    CmdLineImportProcessMgr import(viewMgr.GetImportView(), commandLine);
    return FinishPartsImport(viewMgr, import.Run());
}

void ImportMaterials(ViewMgr& viewMgr)
{
    RawMaterialsImportCommand(viewMgr.GetImportView()).Execute();
}

void CaptureNow(ViewMgr& viewMgr)
{
    // A capture while a part is held on a diagram would change the project under the drag.
    if (viewMgr.IsLayoutsBusy())
        return;
    if (ClipboardCaptureMgr* capture = viewMgr.GetClipboardCaptureMgr())
        capture->CaptureNow();
}

void ToggleAutoCapture(ViewMgr& viewMgr)
{
    if (ClipboardCaptureMgr* capture = viewMgr.GetClipboardCaptureMgr())
        capture->ToggleAutoCapture();
}

bool IsAutoCaptureOn(ViewMgr& viewMgr)
{
    const ClipboardCaptureMgr* capture = viewMgr.GetClipboardCaptureMgr();
    // A missing capture manager counts as capture off, so CanImportFromClipboard then depends on
    // the clipboard text alone.
    return capture != nullptr && capture->IsAutoCaptureOn();
}

void OnImportFormatChosen(ViewMgr& viewMgr)
{
    if (ClipboardCaptureMgr* capture = viewMgr.GetClipboardCaptureMgr())
        capture->ValidateAutoCapture();
}
} // namespace ImportCommands
