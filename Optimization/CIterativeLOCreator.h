#pragma once

#include "Optimization/CInitialLayoutsCreator.h"

namespace optimization
{

// Of two runs of one pass that may reach the same sheets, the one the pass compares first keeps
// its outcome and only the one compared after it may take that outcome: the run a tie leaves in
// place is then always one that did its own work, whichever thread got there first.
enum class TwinRunRole
{
    Alone,
    Keeps,
    Takes
};

// Each round fills one trial sheet of every available stock and keeps only the best one.
class CIterativeLOCreator : public CInitialLayoutsCreator
{
public:
    explicit CIterativeLOCreator(ParallelOptimizer* optimizer, TwinRunRole role = TwinRunRole::Alone);
    ~CIterativeLOCreator() override;

    void CreateLayouts() override;

private:
    // One round; false when the run ends.
    bool RunRound();
    void RunRounds();

    TwinRunRole m_role;
};

} // namespace optimization
