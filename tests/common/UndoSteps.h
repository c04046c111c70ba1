#pragma once

#include "commands/CmdHistory.h"

#include <cstddef>

// How many steps the command history could undo.
inline size_t UndoSteps()
{
    size_t steps = 0;
    for (const auto& entry : GetCmdHistory().GetEntries())
        if (entry)
            ++steps;
    return steps;
}
