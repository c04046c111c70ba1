#pragma once

#include "Optimization/KerfedPartsExceed.h"
#include "Optimization/OptDim.h"
#include "Optimization/PartDescriptor.h"
#include "Optimization/PartProxy.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace optimization
{

namespace tallparts
{

// What a turn the part may not take, or the room cannot hold, would take.
inline constexpr std::int64_t NoTurn = std::numeric_limits<std::int64_t>::max() / 4;

// A part deeper than half the room cannot lie beside another such part across the room, so it
// takes its along side of the room's length to itself.
inline std::int64_t Taken(std::int64_t across, std::int64_t along, std::int64_t depth)
{
    return 2 * across > depth ? along : 0;
}

} // namespace tallparts

// The parts cannot all lie within width by length, as in a strip too shallow for them: the parts
// deeper than half the room, all sides kerfed as for KerfedPartsExceed, take stretches of their
// own along it, which must fit its length. Each part lies in the least taking turn its rotation
// rule permits and the kerfed room holds; a part with no such turn cannot lie within at all. Both
// ways across the room.
inline bool TallPartsExceed(const std::vector<const PartProxy*>& parts, const OptDim& width,
                            const OptDim& length, const OptDim& kerf)
{
    using tallparts::NoTurn;
    using tallparts::Taken;
    const std::int64_t grow = kerf.ToEncodedInt();
    const std::int64_t roomWidth = KerfedRoomSide(width, grow);
    const std::int64_t roomLength = KerfedRoomSide(length, grow);
    // Along the length by the parts deep across the width, and along the width by those deep
    // across the length.
    std::int64_t alongLength = 0;
    std::int64_t alongWidth = 0;
    for (const PartProxy* part : parts)
    {
        const PartDescriptor& d = part->descriptor;
        const std::int64_t w = KerfedPartSide(d.width, grow);
        const std::int64_t l = KerfedPartSide(d.length, grow);
        const bool asItLies = d.rotation != RotationAlways && w <= roomWidth && l <= roomLength;
        const bool turned = d.rotation != RotationNever && l <= roomWidth && w <= roomLength;
        if (!asItLies && !turned)
            return true;
        alongLength +=
            std::min(asItLies ? Taken(w, l, roomWidth) : NoTurn, turned ? Taken(l, w, roomWidth) : NoTurn);
        alongWidth +=
            std::min(asItLies ? Taken(l, w, roomLength) : NoTurn, turned ? Taken(w, l, roomLength) : NoTurn);
        if (alongLength > roomLength || alongWidth > roomWidth)
            return true;
    }
    return false;
}

} // namespace optimization
