#pragma once

#include "platform/core/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class ArchiveWrapper;

// A named group of parts (a drawer, a carcass). Parts hold it shared; the project's list holds the
// sub-assemblies in use. One taken out of the list is marked removed and shows no name, so its parts
// show none until it comes back.
class CSubAssembly
{
public:
    CSubAssembly() = default;
    explicit CSubAssembly(const CString& name) : m_name(name) {}
    CSubAssembly(const CSubAssembly&) = default;
    CSubAssembly& operator=(const CSubAssembly&) = default;
    virtual ~CSubAssembly() = default;

    // The name, or the empty text while removed.
    const CString& GetName() const;
    void SetName(const CString& name) { m_name = name; }
    bool IsRemoved() const { return m_removed != 0; }
    void SetRemoved(bool removed) { m_removed = removed ? 1 : 0; }

    // Takes name and removed flag.
    void Assign(const CSubAssembly& other);
    std::shared_ptr<CSubAssembly> Clone() const { return std::make_shared<CSubAssembly>(*this); }
    // The kind of the object; every sub-assembly answers the same.
    virtual int GetKind() const { return 1; }

    // The body by the object schema the archive reports.
    void SerializeBody(ArchiveWrapper& ar);

private:
    CString m_name;
    uint32_t m_removed = 0;
};

using SubAssemblyList = std::vector<std::shared_ptr<CSubAssembly>>;

// The one shared object of parts that belong to no sub-assembly (its name is empty).
std::shared_ptr<CSubAssembly> GetNoSubAssembly();
// The sub-assembly of that name, ignoring case, or null.
std::shared_ptr<CSubAssembly> FindSubAssemblyByName(const SubAssemblyList& list, const CString& name);
