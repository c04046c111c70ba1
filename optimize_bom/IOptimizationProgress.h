#pragma once

#include "Optimization/OptProgressDlgBase.h"
#include "platform/core/CString.h"
#include "platform/core/Tchar.h"

#include <vector>

namespace concurrency
{
class event;
}

// One row of the progress: a target's display text, its identity and its state.
struct TaskRow
{
    static constexpr int Waiting = 0;
    static constexpr int Running = 1;
    static constexpr int Done = 2;

    CString text;
    ULONGLONG targetID = 0;
    int state = Waiting;
};

// The progress of one optimization run, which the progress dialog implements. The engine reports
// each target's start and end and asks whether to stop from worker threads (the base's calls);
// the run shows the rows and waits on the user-interface thread, and says from a worker when
// every target has returned.
class IOptimizationProgress : public OptProgressDlgBase
{
public:
    static constexpr unsigned TemplateId = 61;
    using Rows = std::vector<TaskRow>;

    // UI thread: shows the rows and returns once RunFinished has come. Sets ready as soon as it
    // is up; answers false when it could not come up (the run then stops its targets).
    virtual bool RunModal(const Rows& rows, concurrency::event& ready) = 0;
    // Worker thread: every target has returned; the progress closes.
    virtual void RunFinished() = 0;

protected:
    IOptimizationProgress() : OptProgressDlgBase(TemplateId) {}
};
