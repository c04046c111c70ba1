#pragma once

#include "Optimization/NestrelApi.h"
#include "Optimization/OptDim.h"

namespace optimization
{

// The caller's description of one stock size: rough is the piece as stocked, trimmed what is
// usable after the edge trims.
class NESTREL_API CanvasDescriptorArgs
{
public:
    CanvasDescriptorArgs() {}
    CanvasDescriptorArgs(const CanvasDescriptorArgs&) = default;
    CanvasDescriptorArgs(CanvasDescriptorArgs&&) = default;
    CanvasDescriptorArgs& operator=(const CanvasDescriptorArgs&) = default;
    CanvasDescriptorArgs& operator=(CanvasDescriptorArgs&&) = default;
    ~CanvasDescriptorArgs() {}

    OptDim trimmedWidth;
    OptDim trimmedLength;
    OptDim roughWidth;
    OptDim roughLength;
    double fullStockCost = 0.0;
    OptDim tbTrim;
    OptDim lrTrim;
};

} // namespace optimization
