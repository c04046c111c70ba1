#include "Vaultkeep/IFileServices.h"

namespace vaultkeep
{

IFileServices::~IFileServices() = default;

bool IFileServices::Replace(const CString& replacedPath, const CString& replacementPath,
                            const CString& backupPath) const
{
    if (backupPath.IsEmpty())
        return false; // without a name to move the old file to, there is no safe way in
    if (!DoesFileExist(replacementPath) || !Rename(replacedPath, backupPath))
        return false;
    if (Rename(replacementPath, replacedPath))
        return true;
    Rename(backupPath, replacedPath);
    return false;
}

} // namespace vaultkeep
