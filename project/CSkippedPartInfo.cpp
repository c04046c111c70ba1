#include "project/CSkippedPartInfo.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"

namespace
{
constexpr int BodyVersion = 0;
}

void CSkippedPartInfo::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(BodyVersion).WriteInt(static_cast<int>(m_reason));
        return;
    }
    int version = -1;
    ar.ReadInt(version);
    if (version != BodyVersion)
        ThrowBadSchema(ar);
    int reason = 0;
    ar.ReadInt(reason);
    m_reason = static_cast<unsigned>(reason);
}
