#pragma once

#include "platform/core/CString.h"

#include <memory>
#include <vector>

// A named group of parts (a drawer, a carcass). Parts hold it shared; the project's list of
// sub-assemblies and its commands live with the document, which completes this class.
class CSubAssembly
{
public:
    CSubAssembly() = default;
    explicit CSubAssembly(const CString& name) : m_name(name) {}
    CSubAssembly(const CSubAssembly&) = default;
    CSubAssembly& operator=(const CSubAssembly&) = default;
    virtual ~CSubAssembly() = default;

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }

private:
    CString m_name;
};

using SubAssemblyList = std::vector<std::shared_ptr<CSubAssembly>>;

// The one shared object of parts that belong to no sub-assembly (its name is empty).
std::shared_ptr<CSubAssembly> GetNoSubAssembly();
// The sub-assembly of that name, ignoring case, or null.
std::shared_ptr<CSubAssembly> FindSubAssemblyByName(const SubAssemblyList& list, const CString& name);
