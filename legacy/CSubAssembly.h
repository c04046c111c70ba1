#pragma once

#include "platform/core/CObject.h"
#include "project/CSubAssembly.h"

#include <memory>

namespace legacy
{
// A sub-assembly as older files store it: an object with its class information, in the
// project's oldest sub-assembly list and in the category list of old materials databases.
class CSubAssembly : public CObject
{
    DECLARE_SERIAL(CSubAssembly)

public:
    CSubAssembly() = default;
    explicit CSubAssembly(const ::CSubAssembly& value) : m_value(std::make_shared<::CSubAssembly>(value)) {}
    void Serialize(CArchive& ar) override;
    // The value read; the none sub-assembly is marked removed.
    std::shared_ptr<::CSubAssembly> Take() { return std::move(m_value); }

private:
    std::shared_ptr<::CSubAssembly> m_value = std::make_shared<::CSubAssembly>();
};

// An object list of such sub-assemblies, without the none entry and without empty names, in order.
SubAssemblyList ReadOldSubAssemblyList(CArchive& ar);
}
