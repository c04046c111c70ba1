#pragma once

#include <cstddef>

namespace optimization
{

// How a re-cut pass took the walks it made ahead of their turns: what lets a caller see which
// ends a run met without changing what it does.
struct RecutWalkCounts
{
    // No target took the part.
    std::size_t failed = 0;
    // A target took it: a part before the last of its sheet, the last one.
    std::size_t placedBeforeLast = 0;
    std::size_t placedLast = 0;
    // The walk went on in its turn from a target whose style choice was put off, or from a copy
    // whose mark the walks before it could have changed.
    std::size_t stoppedAtChoice = 0;
    std::size_t stoppedAtMark = 0;
    // Walks, made ahead or in turn, over the walk order walks made ahead before them sorted, kept
    // while the sheets stayed as they were.
    std::size_t orderKept = 0;
};

} // namespace optimization
