/*
 * Copies a vendor and moves its name through an archive in two layouts. Serialize writes a leading
 * 0 and rejects anything else when loading, while SerializeBody writes a leading 1 and reads it
 * back through ReadSchemaVersion. Neither layout carries the deleted flag.
 */
#include "materials/CVendor.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"

CVendor::CVendor(const CVendor& other)
    : IManagedIdentity(), ISoftDeleteable(other), ManagedIdentityRemappedOnLockProject(other),
      m_name(other.m_name)
{
}

void CVendor::Assign(const CVendor& other)
{
    if (&other == this)
        return;
    SetDeleted(other.IsDeleted());
    m_name = other.m_name;
}

std::shared_ptr<IManagedIdentity> CVendor::CloneForLock(std::shared_ptr<IdentityMapper>)
{
    return CloneShared();
}

void CVendor::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(0);
        // A deleted vendor goes out with an empty name, so loading it gives a vendor without one.
        ar.WriteString(StoredName());
        return;
    }
    int flag = 0;
    ar.ReadInt(flag);
    if (flag != 0)
        ThrowBadSchema(ar);
    ar.ReadString(m_name);
}

void CVendor::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper>)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(1);
        ar.WriteString(StoredName());
        return;
    }
    ReadSchemaVersion(ar, 1);
    ar.ReadString(m_name);
}
