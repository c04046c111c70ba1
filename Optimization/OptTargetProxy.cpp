/*
 * Builds the proxy by storing the target's pointer, identity and material flag, without touching
 * the target.
 */
#include "Optimization/OptTargetProxy.h"

namespace optimization
{

OptTargetProxy::OptTargetProxy(OptimizationTarget* target, std::uint64_t uid,
                               bool materialUnspecifiedOrDeleted)
    : m_target(target), m_uid(uid), m_materialUnspecifiedOrDeleted(materialUnspecifiedOrDeleted)
{
}

} // namespace optimization
