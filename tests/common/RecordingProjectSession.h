#pragma once

#include "document/ProjectServices.h"

#include <functional>
#include <string>
#include <vector>

// A project session that records what documents asked of it; the lock's optimization answers
// through `optimizeForLock` (true when none is set).
class RecordingProjectSession : public IProjectSession
{
public:
    bool OptimizeForLock(CPKRDoc& project) override
    {
        calls.emplace_back("optimize");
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
};
