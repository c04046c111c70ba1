#pragma once

#include "platform/core/CString.h"

namespace vaultkeep
{

// Puts the replacement file in place of the replaced one with a single rename, after keeping
// the replaced file under the backup name (none when it is empty). Moving the old file aside
// first and the new one in after it would leave a moment with no file at the path, and a crash
// then would leave it only under the backup name; here the path holds a whole file, old or new,
// at every moment. False, with nothing changed, when a step fails or the backup name is taken.
bool ReplaceFileWithBackup(const CString& replacedPath, const CString& replacementPath,
                           const CString& backupPath);

} // namespace vaultkeep
