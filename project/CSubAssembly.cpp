#include "project/CSubAssembly.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"

namespace
{
constexpr UINT SchemaMask = 0x7FFFFFFFu;
// Schemas 1 to 3 stored the name alone; from 11 a format flag, which must be 0, comes first.
constexpr UINT LastNameOnlySchema = 3;
constexpr UINT FirstFlaggedSchema = 11;
constexpr int FormatFlag = 0;
} // namespace

const CString& CSubAssembly::GetName() const
{
    static const CString none;
    return m_removed ? none : m_name;
}

void CSubAssembly::Assign(const CSubAssembly& other)
{
    m_removed = other.m_removed;
    m_name = other.m_name;
}

void CSubAssembly::SerializeBody(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(FormatFlag).WriteString(m_name).WriteUnsigned(m_removed);
        return;
    }
    const UINT schema = ar.GetObjectSchema() & SchemaMask;
    if (schema >= FirstFlaggedSchema)
    {
        int flag = 0;
        ar.ReadInt(flag);
        if (flag != FormatFlag)
            ThrowBadSchema(ar);
    }
    ar.ReadString(m_name);
    m_removed = 0;
    if (schema > LastNameOnlySchema)
    {
        unsigned removed = 0;
        ar.ReadUnsigned(removed);
        m_removed = removed != 0 ? 1 : 0;
    }
}

std::shared_ptr<CSubAssembly> GetNoSubAssembly()
{
    static const std::shared_ptr<CSubAssembly> none = std::make_shared<CSubAssembly>();
    return none;
}

std::shared_ptr<CSubAssembly> FindSubAssemblyByName(const SubAssemblyList& list, const CString& name)
{
    for (const auto& subAssembly : list)
        if (subAssembly && subAssembly->GetName().CompareNoCase(name) == 0)
            return subAssembly;
    return nullptr;
}
