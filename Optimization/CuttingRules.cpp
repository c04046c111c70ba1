#include "Optimization/CuttingRules.h"

namespace optimization
{

// The Part leaves the other fields to the caller; they start at the neutral choices so that
// reading them before assignment is still defined.
CuttingRules::CuttingRules()
    : m_kerf(), m_firstCut(FirstCutAny), m_hasGrain(false), m_partPadding(), m_preferredStyle(StdLayout)
{
}

CuttingRules::CuttingRules(const OptDim&& kerf, FirstCutSpecification firstCut, bool hasGrain,
                           const OptDim& partPadding, GeometryStyle preferredStyle)
    : m_kerf(kerf), m_firstCut(firstCut), m_hasGrain(hasGrain), m_partPadding(partPadding),
      m_preferredStyle(preferredStyle)
{
}

} // namespace optimization
