#pragma once

#include "platform/core/CString.h"

// Folders built here end with "/"; stored paths may use "\" as well.

// The folder of the program's executable file, ending with a separator.
CString GetProgramFolder();

// The folder of the program's shipped data (default database, manual, sounds), ending with a
// separator: "share/plankora" beside the installed program's "bin" folder, else the program's own
// folder, where the build puts it.
CString GetProgramDataFolder();

// The user's application-data folder followed by the folder name and a
// separator, created when missing. False, with the path left as it was, when
// the application-data folder cannot be determined.
bool GetAppDataFolder(const CString& folderName, CString& path);

// Creates every missing folder of base + "/" + relativePath (parts separated
// by "/" or "\"), stopping at the first folder that cannot be made.
void CreateFolderPath(const CString& base, const CString& relativePath);

// The path with its file name's extension replaced by "." + extension, or the
// extension appended when the file name has none.
CString ReplaceExtension(const CString& path, const CString& extension);

// ReplaceExtension, then the file name alone.
CString FileNameWithExtension(const CString& path, const CString& extension);
