/*
 * Starts a child's cut record from its parent's: the stage carries over, the inherited direction
 * follows from the kind, and the other fields keep their defaults.
 */
#include "Optimization/CutState.h"

namespace optimization
{

CutState CutState::DeriveChild(int kind) const
{
    CutState child;
    child.stage = stage;
    switch (kind)
    {
    case SideRegionChild:
        child.inheritedDirection = 2;
        // Turning from rip to cross costs a stage: a parent with direction 1 at stage 2 gives
        // stage 3.
        if (direction == 1)
            ++child.stage;
        break;
    case LowerRegionChild:
        child.inheritedDirection = 1;
        if (direction == 2)
            ++child.stage;
        break;
    case PlacedLowerRegionChild:
        child.inheritedDirection = 1;
        break;
    case PlacedSideRegionChild:
        child.inheritedDirection = 2;
        break;
    case ContentChild:
    default:
        child.inheritedDirection = direction;
        break;
    }
    return child;
}

} // namespace optimization
