/*
 * Hands out identities from one atomic counter and supplies the default answers of the identity
 * classes.
 */
#include "foundation/ManagedIdentity.h"

#include <atomic>

namespace
{
std::atomic<ULONGLONG> g_nextIdentity{1};
}

IManagedIdentity::~IManagedIdentity() = default;

bool IManagedIdentity::IsDefaultPrototype() const
{
    return false;
}

int IManagedIdentity::GetTypeCode() const
{
    return 0;
}

ULONGLONG EnableManagedIdentity::NextIdentity()
{
    return g_nextIdentity.fetch_add(1);
}

// Nothing to remap: such an object is itself replaced by its copy.
void ManagedIdentityRemappedOnLockProject::KeepRef(std::shared_ptr<IdentityMapper>) {}

std::shared_ptr<IManagedIdentity>
ManagedIdentityNotRemappedOnLockProject::CloneForLock(std::shared_ptr<IdentityMapper>)
{
    // The object stays in the locked project, so there is no copy.
    return nullptr;
}
