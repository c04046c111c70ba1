#pragma once

#include "platform/core/CString.h"
#include "shell/ViewModel.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class CWnd;

// The program's makers of view-model dialogs by interface name, registered at start-up.
class ViewFactoryRegistry
{
public:
    using Creator = std::function<std::shared_ptr<fhvm::IView>(CWnd* parent)>;

    static ViewFactoryRegistry& GetInstance();

    // Replaces a creator registered earlier under the name.
    void Register(const std::string& name, Creator creator);
    bool IsRegistered(const std::string& name) const;
    // Only registered names are asked for; another name is a programming error and throws
    // std::out_of_range.
    std::shared_ptr<fhvm::IView> Create(const std::string& name, CWnd* parent) const;

private:
    std::map<std::string, Creator> m_creators;
};
