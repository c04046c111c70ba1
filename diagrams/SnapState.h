#pragma once

#include "diagrams/KerfLine.h"

// One active snap of a dragged part's edge to a kerf line, with the limit past which moving back
// releases it.
class SnapState
{
public:
    // The edge of the dragged rectangle that lies on the line.
    enum Edge
    {
        TopEdge = 0,    // on the line's bottom side
        BottomEdge = 1, // on the line's top side
        LeftEdge = 2,   // on the line's right side
        RightEdge = 3   // on the line's left side
    };
    // How the part came to the line.
    enum Direction
    {
        MovingLeft = 0,
        MovingRight = 1,
        MovingUp = 2,
        MovingDown = 3
    };

    SnapState(const KerfLine& line, int edge, int direction, int target, int releaseLimit)
        : m_line(line), m_edge(edge), m_direction(direction), m_target(target), m_releaseLimit(releaseLimit)
    {
    }

    const KerfLine& GetLine() const { return m_line; }
    int GetSnappedEdge() const { return m_edge; }
    int GetDirection() const { return m_direction; }
    int GetTarget() const { return m_target; }
    int GetReleaseLimit() const { return m_releaseLimit; }
    void SetReleaseLimit(int limit) { m_releaseLimit = limit; }

    // The coordinate of the snapped edge of a rectangle.
    static int EdgeOf(const RECT& rect, int edge);
    // Whether moving back means a larger coordinate (moving left or up).
    static bool ComesFromLarger(int direction) { return direction == MovingLeft || direction == MovingUp; }

private:
    KerfLine m_line;
    int m_edge;
    int m_direction;
    int m_target;
    int m_releaseLimit;
};
