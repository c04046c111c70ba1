#pragma once

#include <map>

#include "platform/core/CString.h"

class CpkrCmdLineInfo;
class ViewMgr;

// The main window's imports: parts from a file, from the clipboard and from the command line,
// the raw-materials import, and the clipboard capture's commands.
namespace ImportCommands
{
// Import Parts...: the custom-field captions of an import that added parts go to the project.
void ImportParts(ViewMgr& viewMgr);
// Import Parts from Clipboard: the wizard, preset with the format chosen in the capture bar.
void ImportFromClipboard(ViewMgr& viewMgr);
// Both clipboard imports need text on the clipboard and the automatic capture off.
bool CanImportFromClipboard(ViewMgr& viewMgr);
// The file and stored format the command line names, into the new project; false when nothing
// was imported.
bool ImportFromCommandLine(ViewMgr& viewMgr, const CpkrCmdLineInfo& request);
void ImportMaterials(ViewMgr& viewMgr);

// Not while a part is being dragged on the Layouts tab.
void CaptureNow(ViewMgr& viewMgr);
void ToggleAutoCapture(ViewMgr& viewMgr);
bool IsAutoCaptureOn(ViewMgr& viewMgr);
// A format was chosen in the capture bar's list: the automatic capture checks it.
void OnImportFormatChosen(ViewMgr& viewMgr);
} // namespace ImportCommands
