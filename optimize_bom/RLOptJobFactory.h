#pragma once

#include <memory>

class IOptimizationMgr;
class NamedRoughLumberBOM;
class RLOptTarget;
struct OptJobSettings;

// RL: rough lumber. Makes the estimate of a rough-lumber target for one run. Its bill is the
// rough-lumber entry of the target's material, which is not a bill the engine's jobs deliver to.
class RLOptJobFactory
{
public:
    explicit RLOptJobFactory(std::shared_ptr<RLOptTarget> target) : m_target(std::move(target)) {}

    std::shared_ptr<IOptimizationMgr> CreateJob(std::shared_ptr<NamedRoughLumberBOM> bill,
                                                const OptJobSettings& settings) const;

private:
    std::shared_ptr<RLOptTarget> m_target;
};
