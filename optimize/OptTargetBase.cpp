#include "optimize/OptTargetBase.h"

#include "optimize/ITargetCriteria.h"

#include <algorithm>

void OptTargetBase::AddPart(CMilledPart* part)
{
    m_parts.push_back(part);
    m_optimized = false;
}

bool OptTargetBase::HasPart(const CMilledPart* part) const
{
    return std::find(m_parts.begin(), m_parts.end(), part) != m_parts.end();
}

void OptTargetBase::RemovePart(const CMilledPart* part)
{
    m_parts.erase(std::remove(m_parts.begin(), m_parts.end(), part), m_parts.end());
    m_optimized = false;
}

std::shared_ptr<IOptimizableMaterial> OptTargetBase::GetOptimizableMaterial() const
{
    const auto criteria = std::dynamic_pointer_cast<OptTargetCriteria>(GetCriteria());
    return criteria ? criteria->GetMaterial() : nullptr;
}

CDimension OptTargetBase::GetThickness() const
{
    const auto criteria = GetCriteria();
    return criteria ? criteria->GetThickness() : CDimension();
}
