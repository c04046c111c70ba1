#pragma once

// The job of one target during one optimization run.
class IOptimizationMgr
{
public:
    virtual ~IOptimizationMgr() = default;
    // False only when the run was cancelled; nothing is changed then.
    virtual bool Run() = 0;

protected:
    IOptimizationMgr() = default;
    IOptimizationMgr(const IOptimizationMgr&) = default;
    IOptimizationMgr& operator=(const IOptimizationMgr&) = default;
};
