#pragma once

#include "platform/core/CString.h"

// A format's name becomes its file's name inside the formats folder, so it must name one plain
// file there: not empty, no folder separators or characters file systems refuse, not "." or "..",
// no blank or dot at its end, and of a length every system takes.
bool IsUsableImportFormatName(const CString& name);
