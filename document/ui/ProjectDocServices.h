#pragma once

#include "document/ProjectServices.h"

class CPKRDoc;

// Runs an optimization of the project behind its progress dialog; the session implements it above
// the optimization's windows.
class IOptimizationRunner
{
public:
    virtual ~IOptimizationRunner() = default;
    // The kinds of the mask (-1 every kind); true when the run completed.
    virtual bool RunOptimization(CPKRDoc& project, int kindMask) = 0;
};

// What the framework's project document is made with: the project's own services and the run of
// its optimizations. Without a runner no target that needs layouts can get them.
struct ProjectDocServices
{
    ProjectServices project;
    IOptimizationRunner* optimizer = nullptr;
};
