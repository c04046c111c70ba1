#pragma once

#include "Optimization/CInitialLayoutsCreator.h"

namespace optimization
{

// Each round fills one trial sheet of every available stock and keeps only the best one.
class CIterativeLOCreator : public CInitialLayoutsCreator
{
public:
    explicit CIterativeLOCreator(ParallelOptimizer* optimizer);
    ~CIterativeLOCreator() override;

    void CreateLayouts() override;

private:
    // One round; false when the run ends.
    bool RunRound();
    void RunRounds();
};

} // namespace optimization
