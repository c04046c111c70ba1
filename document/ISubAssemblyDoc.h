#pragma once

#include "project/CSubAssembly.h"

#include <memory>

// The document's list of sub-assemblies as the sub-assembly commands change it. Each operation marks
// the project modified and tells the part lists that their sub-assembly choices changed.
class ISubAssemblyDoc
{
public:
    virtual ~ISubAssemblyDoc() = default;

    virtual const SubAssemblyList& GetSubAssemblies() const = 0;
    // Appends it as it is.
    virtual void AddSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly) = 0;
    // Marks it removed and takes it out of the list; parts keep it.
    virtual void RemoveSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly) = 0;
    // Clears the mark and appends it again.
    virtual void RestoreSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly) = 0;
    // Gives it the name and removed flag of the value.
    virtual void RenameSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly,
                                   const CSubAssembly& value) = 0;
};
