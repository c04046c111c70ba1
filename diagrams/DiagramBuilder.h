#pragma once

#include "diagrams/IdenticalDiagramStack.h"

#include <memory>
#include <vector>

class OptTargetBase;
namespace optimization
{
class ITopLevelLayout;
}

// Turns the engine's layouts of one target into the program's own stacks, before the engine's
// objects are released. Made for one call on the thread that optimizes the target.
class DiagramBuilder
{
public:
    using Layouts = std::vector<optimization::ITopLevelLayout*>;
    using Stacks = std::vector<std::shared_ptr<IdenticalDiagramStack>>;

    explicit DiagramBuilder(std::shared_ptr<OptTargetBase> target) : m_target(std::move(target)) {}

    // One stack per layout that is not a repetition of an earlier one, appended in order.
    void Build(const Layouts& layouts, Stacks& stacks) const;

private:
    std::shared_ptr<IdenticalDiagramStack> MakeStack(const optimization::ITopLevelLayout& layout) const;

    std::shared_ptr<OptTargetBase> m_target;
};
