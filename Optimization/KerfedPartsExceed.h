#pragma once

#include "Optimization/OptDim.h"
#include "Optimization/PartProxy.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace optimization
{

// The parts cannot all lie within width by length, whatever the arrangement: every two placed
// parts are apart by at least a kerf, so each part grown by a kerf along its width and its length
// takes a room of its own within the area grown by one kerf. The fit tests let a part exceed its
// room by 2 counts; each side here allows for that twice over.
inline bool KerfedPartsExceed(const std::vector<const PartProxy*>& parts, const OptDim& width,
                              const OptDim& length, const OptDim& kerf)
{
    constexpr std::int64_t toleranceSide = 4;
    const std::int64_t grow = kerf.ToEncodedInt();
    const std::int64_t room = (std::int64_t{width.ToEncodedInt()} + grow + toleranceSide) *
                              (std::int64_t{length.ToEncodedInt()} + grow + toleranceSide);
    std::int64_t needed = 0;
    for (const PartProxy* part : parts)
    {
        const std::int64_t w =
            std::max<std::int64_t>(0, part->descriptor.width.ToEncodedInt() + grow - toleranceSide);
        const std::int64_t l =
            std::max<std::int64_t>(0, part->descriptor.length.ToEncodedInt() + grow - toleranceSide);
        needed += w * l;
        if (needed > room)
            return true;
    }
    return false;
}

} // namespace optimization
