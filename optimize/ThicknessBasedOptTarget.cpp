#include "optimize/ThicknessBasedOptTarget.h"

#include "materials/IMaterialData.h"
#include "materials/IOptimizableMaterial.h"
#include "materials/IOptimizableSize.h"

#include <stdexcept>

ThicknessBasedOptTarget::ThicknessBasedOptTarget(std::shared_ptr<IOptimizableMaterial> material,
                                                 const CDimension& thickness)
    : m_material(std::move(material)), m_thickness(thickness)
{
}

bool ThicknessBasedOptTarget::IsEqual(const std::shared_ptr<ITargetCriteria>& other) const
{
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
    if (m_material != otherMaterial)
        return std::less<const IOptimizableMaterial*>()(m_material.get(), otherMaterial.get());
    return m_thickness.IsLess(other.GetThickness());
}

void ThicknessBasedOptTarget::SerializeBody(ArchiveWrapper&, std::shared_ptr<IdentityMapper>)
{
    // Targets are not yet part of the project file; failing loudly keeps a save from dropping them.
    throw std::logic_error("optimization targets are not stored in the project file yet");
}
