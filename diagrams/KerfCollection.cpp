/*
 * Decides when a dragged part's edge clings to a kerf line and when it lets go. The find queries
 * pick the best line within the threshold and return a snap with the edge, the target coordinate
 * and a release limit. UpdateSnap takes such a snap on a later drag event and returns an adjusted
 * copy, or null once the part is pulled free. The two axes are handled apart until ApplySnaps
 * joins them into one shift.
 */
#include "diagrams/KerfCollection.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int ReleaseThresholds = 2;

// Whether the snapped edge is the leading one of the drag, which FindSnap uses to break ties.
bool FacesDirection(const SnapState& snap)
{
    switch (snap.GetDirection())
    {
    case SnapState::MovingLeft:
        return snap.GetSnappedEdge() == SnapState::LeftEdge;
    case SnapState::MovingRight:
        return snap.GetSnappedEdge() == SnapState::RightEdge;
    case SnapState::MovingUp:
        return snap.GetSnappedEdge() == SnapState::TopEdge;
    default:
        return snap.GetSnappedEdge() == SnapState::BottomEdge;
    }
}

// The edge rests against the side of the strip that faces the part, so the kerf stays outside it:
// at a vertical strip from 100 to 103 a left edge goes to 103 and a right edge to 100.
int TargetOf(const KerfLine& line, int edge)
{
    const CRect& r = line.GetRect();
    switch (edge)
    {
    case SnapState::TopEdge:
        return r.bottom;
    case SnapState::BottomEdge:
        return r.top;
    case SnapState::LeftEdge:
        return r.right;
    default:
        return r.left;
    }
}

// Moving back from the target by n: toward larger coordinates when the part came from there.
int Back(int direction, int coordinate, int n)
{
    return SnapState::ComesFromLarger(direction) ? coordinate + n : coordinate - n;
}

// The edge nearer to the line snaps, a tie going to the right or bottom edge. No motion on the
// axis counts as moving right or down.
SnapState MakeState(const KerfLine& line, const DragRect& drag, int threshold)
{
    const CRect& r = drag.rect;
    const CRect& l = line.GetRect();
    int edge = 0;
    int direction = 0;
    if (line.IsVertical())
    {
        edge = std::abs(r.left - l.right) >= std::abs(r.right - l.left) ? SnapState::RightEdge
                                                                        : SnapState::LeftEdge;
        direction = drag.dx >= 0 ? SnapState::MovingRight : SnapState::MovingLeft;
    }
    else
    {
        edge = std::abs(r.top - l.bottom) >= std::abs(r.bottom - l.top) ? SnapState::BottomEdge
                                                                        : SnapState::TopEdge;
        direction = drag.dy >= 0 ? SnapState::MovingDown : SnapState::MovingUp;
    }
    const int target = TargetOf(line, edge);
    return SnapState(line, edge, direction, target, Back(direction, target, ReleaseThresholds * threshold));
}

// Line and part must overlap or at least touch along the line's run. The distance test is strict:
// an edge exactly at the threshold does not catch, though UpdateSnap still holds one there.
bool IsCandidate(const KerfLine& line, const RECT& r, int threshold)
{
    const CRect& l = line.GetRect();
    if (line.IsVertical())
        return l.bottom >= r.top && r.bottom >= l.top &&
               (std::abs(r.left - l.right) < threshold || std::abs(r.right - l.left) < threshold);
    return l.right >= r.left && r.right >= l.left &&
           (std::abs(r.top - l.bottom) < threshold || std::abs(r.bottom - l.top) < threshold);
}

KerfCollection::Snap FindSnap(const KerfCollection::Lines& lines, const DragRect& drag, int threshold)
{
    std::shared_ptr<SnapState> best;
    int bestDistance = 0;
    for (const KerfLine& line : lines)
    {
        if (!IsCandidate(line, drag.rect, threshold))
            continue;
        const SnapState state = MakeState(line, drag, threshold);
        const int distance =
            std::abs(state.GetTarget() - SnapState::EdgeOf(drag.rect, state.GetSnappedEdge()));
        // The smaller distance wins, then a leading edge, then the smaller position, then the
        // smaller start; on a full tie the line found first stays.
        bool better = !best;
        if (best && distance != bestDistance)
            better = distance < bestDistance;
        else if (best && FacesDirection(state) != FacesDirection(*best))
            better = FacesDirection(state);
        else if (best && line.GetPosition() != best->GetLine().GetPosition())
            better = line.GetPosition() < best->GetLine().GetPosition();
        else if (best)
            better = line.GetStart() < best->GetLine().GetStart();
        if (better)
        {
            best = std::make_shared<SnapState>(state);
            bestDistance = distance;
        }
    }
    return best;
}

bool MovesInDirection(const DragRect& drag, int direction)
{
    switch (direction)
    {
    case SnapState::MovingLeft:
        return drag.dx < 0;
    case SnapState::MovingRight:
        return drag.dx > 0;
    case SnapState::MovingUp:
        return drag.dy < 0;
    default:
        return drag.dy > 0;
    }
}

// Equality includes the from-part flag, so a trim line with the same rectangle stays when a part's
// line goes.
void RemoveLine(KerfCollection::Lines& lines, const KerfLine& line)
{
    lines.erase(std::remove(lines.begin(), lines.end(), line), lines.end());
}
}

KerfCollection::Snap KerfCollection::FindHorizontalSnap(const DragRect& drag, int threshold) const
{
    return FindSnap(m_horizontal, drag, threshold);
}

KerfCollection::Snap KerfCollection::FindVerticalSnap(const DragRect& drag, int threshold) const
{
    return FindSnap(m_vertical, drag, threshold);
}

KerfCollection::Snap KerfCollection::UpdateSnap(const DragRect& drag, int threshold, const Snap& snap) const
{
    if (!snap)
        return nullptr;
    const int direction = snap->GetDirection();
    const int target = snap->GetTarget();
    const bool onward = MovesInDirection(drag, direction);
    const int edge = SnapState::EdgeOf(drag.rect, snap->GetSnappedEdge());
    const int distance = std::abs(edge - target);
    // Motion in the snap's direction is allowed one threshold either side of the target; standing
    // still or backing off is measured by the release limit instead.
    const int allowed = onward ? threshold : std::abs(snap->GetReleaseLimit() - target);
    if (allowed < distance)
        return nullptr;
    auto kept = std::make_shared<SnapState>(*snap);
    if (onward)
    {
        // Moving right with target 100 and threshold 10, an edge at 95 gives 85, and one at or
        // past 100 gives 90. Either replaces the starting limit of 80, since the limit may only
        // come nearer to the target.
        int candidate = Back(direction, target, threshold);
        if (std::min(target, candidate) < edge && edge < std::max(target, candidate))
            candidate = Back(direction, edge, threshold);
        if (std::abs(candidate - target) < std::abs(kept->GetReleaseLimit() - target))
            kept->SetReleaseLimit(candidate);
    }
    return kept;
}

void KerfCollection::RemoveHorizontalLine(const SnapState& snap)
{
    RemoveLine(m_horizontal, snap.GetLine());
}

void KerfCollection::RemoveVerticalLine(const SnapState& snap)
{
    RemoveLine(m_vertical, snap.GetLine());
}

// Shifts without resizing; an axis without a snap stays put. A vertical line governs x: a left
// edge at 97 with target 100 gives dx 3.
CRect ApplySnaps(const RECT& rect, const SnapState* horizontalSnap, const SnapState* verticalSnap)
{
    CRect moved(rect);
    const int dx = verticalSnap
                       ? verticalSnap->GetTarget() - SnapState::EdgeOf(rect, verticalSnap->GetSnappedEdge())
                       : 0;
    const int dy = horizontalSnap ? horizontalSnap->GetTarget() -
                                        SnapState::EdgeOf(rect, horizontalSnap->GetSnappedEdge())
                                  : 0;
    ::OffsetRect(&moved, dx, dy);
    return moved;
}
