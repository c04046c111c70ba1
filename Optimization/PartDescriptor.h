/*
 * Plain data on a group of identical parts, which the fit tests, the sort keys and the count of
 * unplaced copies read.
 */
#pragma once

#include "Optimization/NestrelApi.h"
#include "Optimization/OptDim.h"

#include <cstdint>

namespace optimization
{

// Never rules out the turned fit and Always the unturned one. Free allows both, and the width and
// length sort keys then take the shorter side.
enum PartRotation : std::int32_t
{
    RotationFree = 0,
    RotationNever = 1,
    RotationAlways = 2,
};

// One group of identical copies of a part, as the program describes it.
class NESTREL_API PartDescriptor
{
public:
    PartDescriptor() {}
    PartDescriptor(const PartDescriptor&) = default;
    PartDescriptor(PartDescriptor&&) = default;
    PartDescriptor& operator=(const PartDescriptor&) = default;
    PartDescriptor& operator=(PartDescriptor&&) = default;
    ~PartDescriptor() {}

    std::uint32_t partNumber = 0;
    std::uint32_t copies = 0;
    OptDim width;
    OptDim length;
    bool bandingConflict = false;
    std::int64_t areaCounts = 0;
    PartRotation rotation = RotationFree;
    double kerfedArea = 0.0;
    double area = 0.0;
    OptDim finishedWidth;
};

} // namespace optimization
