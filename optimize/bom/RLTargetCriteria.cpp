/*
 * Identifies a rough-lumber target by material object and thickness, and stores, loads and remaps
 * that pair. Materials match by address and thicknesses by IsClose, so loaded criteria equal
 * others only when both hold the same material object.
 */
#include "optimize/bom/RLTargetCriteria.h"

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
    return criteria && criteria->m_material == m_material && criteria->m_thickness.IsClose(m_thickness);
}

int RLTargetCriteria::GetMaterialKind() const
{
    return MaterialType::RoughLumber;
}

void RLTargetCriteria::GetDisplayText(CString& text) const
{
    text = m_thickness.Format();
    text += L"  ";
    if (m_material)
        text += m_material->GetName();
}

void RLTargetCriteria::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    if (ar.IsStoring())
        ar.WriteInt(Version);
    else
        ReadSchemaVersion(ar, Version);
    // One call serves both directions: storing passes the present material, loading passes a new
    // CRoughLumber. The reference that comes back, not the object passed in, becomes the member.
    auto material = IdentityMapper::SerializeRef(
        ar, mapper, ar.IsStoring() ? m_material : std::make_shared<CRoughLumber>());
    if (ar.IsLoading())
        m_material = IdentityMapper::CastRef<CRoughLumber>(ar, material);
    // The thickness follows the material in both directions; moving it would make stored files
    // unreadable.
    m_thickness.Serialize(ar);
}

void RLTargetCriteria::KeepRef(std::shared_ptr<IdentityMapper> mapper)
{
    // A null or foreign result keeps the present material.
    if (auto remapped = std::dynamic_pointer_cast<CRoughLumber>(IdentityMapper::RemapRef(mapper, m_material)))
        m_material = remapped;
}
