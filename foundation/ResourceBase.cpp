/*
 * Holds the one program-wide text provider in a function-local static that owns it.
 */
#include "foundation/ResourceBase.h"

#include <memory>

namespace
{

std::unique_ptr<ResourceBase>& Provider()
{
    static std::unique_ptr<ResourceBase> provider;
    return provider;
}

} // namespace

void SetResourceProvider(ResourceBase* provider)
{
    auto& current = Provider();
    // Resetting a unique_ptr to the pointer it already holds would delete the object and keep the
    // dead pointer.
    if (current.get() == provider)
        return;
    current.reset(provider);
}

ResourceBase* GetResourceProvider()
{
    return Provider().get();
}
