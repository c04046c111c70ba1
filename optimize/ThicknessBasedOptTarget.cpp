/*
 * Identifies an optimization target by material object and stock thickness, and decides which
 * stock rows fit it. Materials are compared by address, so two separate objects with equal
 * contents count as different; that is why loading and KeepRef go through the mapper. Equality and
 * stock acceptance both compare the thickness with IsClose.
 */
#include "optimize/ThicknessBasedOptTarget.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/CMaterialEx.h"
#include "materials/IMaterialData.h"
#include "materials/IOptimizableMaterial.h"
#include "materials/IOptimizableSize.h"
#include "materials/MaterialFactories.h"

#include <functional>

ThicknessBasedOptTarget::ThicknessBasedOptTarget(std::shared_ptr<IOptimizableMaterial> material,
                                                 const CDimension& thickness)
    : m_material(std::move(material)), m_thickness(thickness)
{
}

bool ThicknessBasedOptTarget::IsEqual(const std::shared_ptr<ITargetCriteria>& other) const
{
    // A null pointer or criteria of another class fails the cast and compares unequal.
    const auto* criteria = dynamic_cast<const ThicknessBasedOptTarget*>(other.get());
    return criteria && criteria->m_material == m_material && criteria->m_thickness.IsClose(m_thickness);
}

int ThicknessBasedOptTarget::GetMaterialKind() const
{
    return m_material ? m_material->GetTypeCode() : 0;
}

void ThicknessBasedOptTarget::GetDisplayText(CString& text) const
{
    text = m_thickness.Format();
    text += L"  ";
    if (m_material)
        text += m_material->GetMaterialData().GetDisplayName();
}

void ThicknessBasedOptTarget::GetThicknessText(CString& text) const
{
    text = m_thickness.Format();
}

bool ThicknessBasedOptTarget::AcceptsStock(const IOptimizableSize& row) const
{
    return row.GetThickness().IsClose(m_thickness);
}

bool ThicknessBasedOptTarget::IsLess(const OptTargetCriteria& other) const
{
    const auto otherMaterial = other.GetMaterial();
    // Material decides first, and thickness orders only targets of one material. std::less gives a
    // total order even for unrelated pointers; it follows addresses, so it can differ from run to
    // run.
    if (m_material != otherMaterial)
        return std::less<const IOptimizableMaterial*>()(m_material.get(), otherMaterial.get());
    return m_thickness.IsLess(other.GetThickness());
}

std::shared_ptr<ThicknessBasedOptTarget> ThicknessBasedOptTarget::Clone() const
{
    // The material is shared, because a copied one would no longer compare equal.
    return std::make_shared<ThicknessBasedOptTarget>(m_material, m_thickness);
}

void ThicknessBasedOptTarget::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    const auto makeMaterial = [](unsigned typeCode) {
        return std::dynamic_pointer_cast<IManagedIdentity>(CreateMaterialByTypeCode(typeCode));
    };
    if (ar.IsStoring())
    {
        ar.WriteInt(Version);
        IdentityMapper::SerializeNewRef(ar, mapper, makeMaterial, m_material);
        m_thickness.Serialize(ar);
        return;
    }
    ReadSchemaVersion(ar, Version);
    auto material = IdentityMapper::CastRef<IOptimizableMaterial>(
        ar, IdentityMapper::SerializeNewRef(ar, mapper, makeMaterial, nullptr));
    // Both values are read into locals first, so an exception while reading the thickness leaves
    // the criteria unchanged.
    CDimension thickness;
    thickness.Serialize(ar);
    m_material = std::move(material);
    m_thickness = thickness;
}

void ThicknessBasedOptTarget::KeepRef(std::shared_ptr<IdentityMapper> mapper)
{
    // If the mapper yields nothing of this type, the present material stays instead of being
    // cleared.
    if (auto mapped =
            std::dynamic_pointer_cast<IOptimizableMaterial>(IdentityMapper::RemapRef(mapper, m_material)))
        m_material = std::move(mapped);
}
