#pragma once

#include "Optimization/OptDim.h"
#include "Optimization/PartProxy.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace optimization
{

// The fit tests let a part exceed its room by 2 counts; each side of a kerfed bound allows for
// that twice over, the room's side grown by it and the part's shrunk.
inline constexpr std::int64_t KerfedSideTolerance = 2 * OptDim::INTERNAL_EPSILON;

// Every two placed parts are apart by at least a kerf, so each part grown by a kerf along its
// width and its length takes a room of its own within the area grown by one kerf.
inline std::int64_t KerfedPartSide(const OptDim& side, std::int64_t kerf)
{
    return std::max<std::int64_t>(0, side.ToEncodedInt() + kerf - KerfedSideTolerance);
}

inline std::int64_t KerfedRoomSide(const OptDim& side, std::int64_t kerf)
{
    return std::int64_t{side.ToEncodedInt()} + kerf + KerfedSideTolerance;
}

// The parts cannot all lie within width by length, whatever the arrangement: their kerfed areas
// exceed the kerfed room.
inline bool KerfedPartsExceed(const std::vector<const PartProxy*>& parts, const OptDim& width,
                              const OptDim& length, const OptDim& kerf)
{
    const std::int64_t grow = kerf.ToEncodedInt();
    const std::int64_t room = KerfedRoomSide(width, grow) * KerfedRoomSide(length, grow);
    std::int64_t needed = 0;
    for (const PartProxy* part : parts)
    {
        needed +=
            KerfedPartSide(part->descriptor.width, grow) * KerfedPartSide(part->descriptor.length, grow);
        if (needed > room)
            return true;
    }
    return false;
}

} // namespace optimization
