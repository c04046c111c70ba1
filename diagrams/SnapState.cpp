/*
 * Reads the coordinate of a snapped edge; an unlisted edge value gives the right one.
 */
#include "diagrams/SnapState.h"

int SnapState::EdgeOf(const RECT& rect, int edge)
{
    switch (edge)
    {
    case TopEdge:
        return rect.top;
    case BottomEdge:
        return rect.bottom;
    case LeftEdge:
        return rect.left;
    default:
        return rect.right;
    }
}
