/*
 * Carries a target's pointer, 64-bit identity and material flag as one small value, set at
 * construction and changed only by assignment.
 */
#pragma once

#include "Optimization/NestrelApi.h"

#include <cstdint>

class OptimizationTarget;

namespace optimization
{

// The program's optimization target; the pointer is never dereferenced by the engine.
class NESTREL_API OptTargetProxy
{
public:
    // Leaves a null target, identity 0 and a false flag.
    OptTargetProxy() {}
    OptTargetProxy(OptimizationTarget* target, std::uint64_t uid, bool materialUnspecifiedOrDeleted);
    // Copies share the same target; none of them owns it.
    OptTargetProxy(const OptTargetProxy&) = default;
    OptTargetProxy& operator=(const OptTargetProxy&) = default;
    ~OptTargetProxy() {}

    OptimizationTarget* GetTarget() const { return m_target; }
    std::uint64_t GetUID() const { return m_uid; }
    bool IsMaterialUnspecifiedOrDeleted() const { return m_materialUnspecifiedOrDeleted; }

private:
    OptimizationTarget* m_target = nullptr;
    std::uint64_t m_uid = 0;
    bool m_materialUnspecifiedOrDeleted = false;
};

} // namespace optimization
