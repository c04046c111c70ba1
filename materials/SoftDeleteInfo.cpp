/*
 * Stores and loads a deleted mark and a name as one versioned section.
 */
#include "materials/SoftDeleteInfo.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"

void SoftDeleteInfo::Serialize(ArchiveWrapper& ar)
{
    ar.BeginSection(L"SoftDeleteInfo", 1);
    if (!ar.SkipBodies())
    {
        if (ar.IsStoring())
        {
            ar.WriteInt(1);
            ar.WriteBool(m_deleted);
            ar.WriteString(m_name);
        }
        else
        {
            int version = 0;
            ar.ReadInt(version);
            // The version is checked before any member is overwritten.
            if (version != 1)
                ThrowBadSchema(ar);
            ar.ReadBool(m_deleted);
            ar.ReadString(m_name);
        }
    }
    // Closes the section even when its body was skipped.
    ar.EndSection(L"SoftDeleteInfo");
}
