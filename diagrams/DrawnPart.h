#pragma once

#include "platform/core/Geometry.h"

#include <memory>
#include <vector>

class CMilledPart;

// One part rectangle on a diagram, in engine units of the diagram (x along the stock's length).
// The part belongs to the document; it is null when a file named a part the project no longer
// has, and every user of a drawn part then leaves it out.
class DrawnPart
{
public:
    using Ptr = std::shared_ptr<DrawnPart>;
    using Vector = std::vector<Ptr>;

    DrawnPart() = default;
    DrawnPart(CMilledPart* part, const RECT& rect, bool rotated)
        : m_part(part), m_rect(rect), m_rotated(rotated)
    {
    }

    // The part not turned at the origin, at its rough size: a part dragged onto a diagram.
    static Ptr FromPart(CMilledPart* part);

    Ptr Clone() const { return std::make_shared<DrawnPart>(*this); }
    static Vector CloneAll(const Vector& parts);
    // The placement of the other: part, turn and rectangle; the screen rectangle stays.
    void CopyPlacement(const DrawnPart& other);

    CMilledPart* GetPart() const { return m_part; }
    bool IsRotated() const { return m_rotated; }
    const CRect& GetRect() const { return m_rect; }
    const CRect& GetScreenRect() const { return m_screenRect; }
    void SetScreenRect(const RECT& rect) { m_screenRect = rect; }

    // Same part, turn and rectangle.
    bool operator==(const DrawnPart& other) const;

    // Placed copies become pinned copies, and back; a part that is gone is left alone.
    void PinCopies(int n) const;
    void UnpinCopies(int n) const;
    void AddPinnedCopies(int n) const;

    // The first drawn part whose screen rectangle holds the point; none when none does.
    static Ptr HitTest(const Vector& parts, const POINT& point);
    // The rectangle drawn inside a part's outline, collapsing a side pair that is too small.
    static CRect InsetRect(const RECT& rect, int dx, int dy);
    // What a manual-edit gesture is, from the window's drag mode and sub-mode.
    static int EditActionCode(int mode, int subMode);

private:
    CMilledPart* m_part = nullptr;
    CRect m_rect;
    CRect m_screenRect;
    bool m_rotated = false;
};
