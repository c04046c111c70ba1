/*
 * Supplies the interface's few non-abstract members; a wrapper counts as usable unless a subclass
 * overrides that.
 */
#include "foundation/ArchiveWrapper.h"

ArchiveWrapper::~ArchiveWrapper() = default;

bool ArchiveWrapper::IsUsable() const
{
    return true;
}
