/*
 * Copies the descriptor, so later changes to the caller's don't reach it.
 */
#include "Optimization/PartProxy.h"

namespace optimization
{

PartProxy::PartProxy(const CMilledPart* partIn, const PartDescriptor& descriptorIn)
    : part(partIn), descriptor(descriptorIn)
{
}

} // namespace optimization
