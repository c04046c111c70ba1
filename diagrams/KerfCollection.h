#pragma once

#include "diagrams/KerfLine.h"
#include "diagrams/SnapState.h"

#include <memory>
#include <vector>

// What one snapping query knows of the drag: the motion since the previous mouse event and the
// dragged part's rectangle at the unsnapped mouse position, in engine units.
struct DragRect
{
    int dx = 0;
    int dy = 0;
    CRect rect;
};

// The kerf lines of one diagram, horizontal and vertical, and the snapping queries over them.
class KerfCollection
{
public:
    using Lines = std::vector<KerfLine>;
    using Snap = std::shared_ptr<SnapState>;

    KerfCollection(Lines horizontal, Lines vertical)
        : m_horizontal(std::move(horizontal)), m_vertical(std::move(vertical))
    {
    }

    const Lines& GetHorizontalLines() const { return m_horizontal; }
    const Lines& GetVerticalLines() const { return m_vertical; }

    // The best line within the threshold of the rectangle's top or bottom edge; none when none is.
    Snap FindHorizontalSnap(const DragRect& drag, int threshold) const;
    // The best line within the threshold of the rectangle's left or right edge.
    Snap FindVerticalSnap(const DragRect& drag, int threshold) const;
    // The snap to keep after the drag moved, with a release limit drawn nearer; none once released.
    Snap UpdateSnap(const DragRect& drag, int threshold, const Snap& snap) const;

    // Every line equal to the snap's line leaves the collection.
    void RemoveHorizontalLine(const SnapState& snap);
    void RemoveVerticalLine(const SnapState& snap);

private:
    Lines m_horizontal;
    Lines m_vertical;
};

// The rectangle moved so that the snapped edges lie on their lines.
CRect ApplySnaps(const RECT& rect, const SnapState* horizontalSnap, const SnapState* verticalSnap);
