#pragma once

#include "platform/core/CString.h"

#include <cstdint>

// One row of the optimization progress dialog: a target of the run.
struct TaskRow
{
    enum State
    {
        Waiting = 0,
        Running = 1,
        Done = 2
    };

    // The target's display text (thickness, two spaces, material name).
    CString text;
    // The target's managed identity.
    uint64_t targetID = 0;
    // Also the index of the row's image.
    int state = Waiting;
};
