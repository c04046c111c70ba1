/*
 * Keeps dialog creators by name in one function-local static, built at the first GetInstance call.
 */
#include "shell/ViewFactoryRegistry.h"

#include <stdexcept>

ViewFactoryRegistry& ViewFactoryRegistry::GetInstance()
{
    static ViewFactoryRegistry registry;
    return registry;
}

void ViewFactoryRegistry::Register(const std::string& name, Creator creator)
{
    m_creators[name] = std::move(creator);
}

bool ViewFactoryRegistry::IsRegistered(const std::string& name) const
{
    return m_creators.contains(name);
}

std::shared_ptr<fhvm::IView> ViewFactoryRegistry::Create(const std::string& name, CWnd* parent) const
{
    const auto found = m_creators.find(name);
    // A name registered with an empty creator throws like an unknown one, before the call could
    // raise std::bad_function_call.
    if (found == m_creators.end() || !found->second)
        throw std::out_of_range("invalid map<K, T> key");
    return found->second(parent);
}
