/*
 * Holds what the kinds of material have in common: a name and a deleted mark, with their copying,
 * ordering and storage. It also gives the answers for features a kind may lack, which derived
 * classes override as needed.
 */
#include "materials/CMaterialEx.h"

#include "commands/CommandBase.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "materials/CSawSetupEx.h"
#include "materials/GrainInfo.h"
#include "materials/MaterialTexts.h"
#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CMaterialEx, CObject, VERSIONABLE_SCHEMA | 15)

CMaterialEx::CMaterialEx(const CMaterialEx& other)
    : IManagedIdentity(), CObject(), IMaterialData(), IEditableMaterial(),
      ManagedIdentityRemappedOnLockProject(other), m_name(other.m_name), m_deleted(other.m_deleted)
{
}

// Stores nothing; the fields travel through SerializeBody or SerializeLegacyBody.
void CMaterialEx::Serialize(CArchive&) {}

void CMaterialEx::CopyFrom(const CMaterialEx& other)
{
    if (&other == this)
        return;
    m_name = other.m_name;
    m_deleted = other.m_deleted;
}

bool CMaterialEx::LessByName(const CMaterialEx& other) const
{
    // Orders by the stored name, so deleted materials keep their place although their display name
    // is empty.
    return m_name.CompareNoCase(other.m_name) < 0;
}

CString CMaterialEx::GetDisplayName() const
{
    return IsDeleted() ? CString() : m_name;
}

const GrainInfo& CMaterialEx::GetGrainInfo() const
{
    return GrainInfo::NoGrain();
}

const CSawSetupEx& CMaterialEx::GetSawSetup() const
{
    return CSawSetupEx::NotApplicable();
}

std::shared_ptr<CommandBase> CMaterialEx::CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>&,
                                                                 const GrainInfo&)
{
    // Null tells the caller that this kind has no such edit; the two factories below answer the
    // same way.
    return nullptr;
}

std::shared_ptr<CommandBase> CMaterialEx::CreateNewCommand(const std::shared_ptr<CMaterialEx>&)
{
    return nullptr;
}

std::shared_ptr<CommandBase> CMaterialEx::CreateSawSetupEditCommand(const CSawSetupEx&)
{
    return nullptr;
}

std::shared_ptr<IManagedIdentity> CMaterialEx::CloneForLock(std::shared_ptr<IdentityMapper>)
{
    return nullptr;
}

void CMaterialEx::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper>)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(1);
        ar.WriteString(m_name);
        ar.WriteUnsigned(m_deleted);
        return;
    }
    ReadSchemaVersion(ar, 1);
    ar.ReadString(m_name);
    unsigned deleted = 0;
    ar.ReadUnsigned(deleted);
    // Any nonzero number is reduced to 1, so the mark is 0 or 1 after loading.
    m_deleted = deleted != 0 ? 1 : 0;
}

void CMaterialEx::SerializeLegacyBody(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(0);
        ar.WriteString(m_name);
        ar.WriteUnsigned(m_deleted);
        return;
    }
    // The marker exists from schema 11 on. A schema 10 object starts directly with its name, so
    // reading a marker there would shift every following field.
    if ((ar.GetObjectSchema() | 0x80000000u) >= 0x8000000Bu)
    {
        int flag = 0;
        ar.ReadInt(flag);
        if (flag != 0)
            ThrowBadSchema(ar);
    }
    ar.ReadString(m_name);
    unsigned deleted = 0;
    ar.ReadUnsigned(deleted);
    m_deleted = deleted != 0 ? 1 : 0;
}

bool IsNotSpecified(const CMaterialEx& material)
{
    // The built-in prototype counts even if renamed; another material counts when its display name
    // equals the text exactly.
    return material.IsDefaultPrototype() || material.GetDisplayName() == MaterialText(TextId::NotSpecified);
}
