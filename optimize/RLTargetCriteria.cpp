/*
 * Compares, displays and stores the pairing of a rough lumber and a thickness. The material is a
 * shared object, stored as a reference through the mapper and swapped by KeepRef when the mapper
 * offers another one.
 */
#include "optimize/RLTargetCriteria.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/CRoughLumber.h"

RLTargetCriteria::RLTargetCriteria() : m_material(std::make_shared<CRoughLumber>()) {}

RLTargetCriteria::RLTargetCriteria(std::shared_ptr<CRoughLumber> material, const CDimension& thickness)
    : m_material(std::move(material)), m_thickness(thickness)
{
}

bool RLTargetCriteria::IsEqual(const std::shared_ptr<ITargetCriteria>& other) const
{
    const auto* criteria = dynamic_cast<const RLTargetCriteria*>(other.get());
    // Materials match by object identity, not by content, while thicknesses need only be close. A
    // null or different kind of criteria fails the cast and is unequal.
    return criteria && criteria->m_material == m_material && criteria->m_thickness.IsClose(m_thickness);
}

void RLTargetCriteria::GetDisplayText(CString& text) const
{
    text = m_thickness.Format();
    text += L"  ";
    if (m_material)
        text += m_material->GetDisplayName();
}

void RLTargetCriteria::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(Version);
        IdentityMapper::SerializeRef(ar, mapper, m_material);
        m_thickness.Serialize(ar);
        return;
    }
    ReadSchemaVersion(ar, Version);
    // Loads into a new object, not into m_material, which others may share. Both members are
    // assigned only after the thickness has been read, so a read that throws changes neither.
    auto material = IdentityMapper::CastRef<CRoughLumber>(
        ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<CRoughLumber>()));
    CDimension thickness;
    thickness.Serialize(ar);
    m_material = std::move(material);
    m_thickness = thickness;
}

void RLTargetCriteria::KeepRef(std::shared_ptr<IdentityMapper> mapper)
{
    // When the remapped reference is null or not a rough lumber, the present material stays.
    if (auto mapped = std::dynamic_pointer_cast<CRoughLumber>(IdentityMapper::RemapRef(mapper, m_material)))
        m_material = std::move(mapped);
}
