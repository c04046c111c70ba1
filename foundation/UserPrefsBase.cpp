/*
 * Holds the one preferences provider in a function-local static, which is built on first use and
 * so works during static initialization too.
 */
#include "foundation/UserPrefsBase.h"

#include <memory>

namespace
{

std::unique_ptr<UserPrefsBase>& Instance()
{
    static std::unique_ptr<UserPrefsBase> instance;
    return instance;
}

} // namespace

void UserPrefsBase::SetInstance(UserPrefsBase* provider)
{
    auto& current = Instance();
    // Resetting to the pointer already held would delete the provider and keep its dangling
    // address.
    if (current.get() == provider)
        return;
    current.reset(provider);
}

UserPrefsBase* UserPrefsBase::GetInstance()
{
    return Instance().get();
}

bool IsTextPreferenceId(int id)
{
    return (id >= 1000 && id < 2000) || (id >= 4045 && id <= 4050);
}
