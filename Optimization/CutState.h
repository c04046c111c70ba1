#pragma once

namespace optimization
{

// The cut bookkeeping of one layout-tree node.
class CutState
{
public:
    // Kinds of child a node makes.
    enum ChildKind : int
    {
        ContentChild = 0,
        SideRegionChild = 1,
        LowerRegionChild = 2,
        PlacedLowerRegionChild = 3,
        PlacedSideRegionChild = 4,
    };

    int direction = 0; // 0 none, 1 rip first, 2 cross first
    bool topLevel = false;
    int stage = 0;
    int stripDirection = 0;
    int forcedDirection = 0;
    int inheritedDirection = 0;
    int styleMarker = 0;
    bool flipped = false;

    // The record a child of the given kind (0..4) starts with.
    CutState DeriveChild(int kind) const;

    // The direction the node's cut must take, or 0 when it is free.
    int RequiredDirection() const
    {
        if (forcedDirection != 0)
            return forcedDirection;
        if (flipped)
            return direction;
        if (topLevel || styleMarker == 2)
            return stripDirection;
        return 0;
    }
    // A strip root and a node of a second strip level keep the direction of their strips.
    bool IsDirectionLocked() const { return topLevel ? stripDirection != 0 : styleMarker == 2; }
};

} // namespace optimization
