#pragma once

#include "document/ProjectServices.h"

#include <functional>
#include <string>
#include <vector>

// A project session that records what documents asked of it; optimization answers through
// `optimizeForLock` (true when none is set).
class RecordingProjectSession : public IProjectSession
{
public:
    bool OptimizeAsNeeded(CPKRDoc& project, int kindMask) override
    {
        calls.emplace_back("optimize");
        kindMasks.push_back(kindMask);
        return optimizeForLock ? optimizeForLock(project) : true;
    }
    void SetLockedProjectMode(bool locked) override { calls.emplace_back(locked ? "locked" : "open"); }
    void CloseMaterialEdits() override { calls.emplace_back("close edits"); }

    ProjectServices Services()
    {
        ProjectServices services;
        services.session = this;
        return services;
    }

    std::function<bool(CPKRDoc&)> optimizeForLock;
    std::vector<std::string> calls;
    std::vector<int> kindMasks;
};
