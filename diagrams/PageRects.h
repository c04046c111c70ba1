#pragma once

#include "platform/core/Geometry.h"

// A page's printable area held upright and lying, so a print engine takes the one that matches
// the printer and trims both alike.
class PageRects
{
public:
    static constexpr int Portrait = 1;

    PageRects(const RECT& upright, const RECT& lying) : m_upright(upright), m_lying(lying) {}
    // The rectangle is taken as the upright or the lying area by its shape.
    explicit PageRects(const RECT& rect);

    bool operator==(const PageRects& other) const;

    void TrimBottom(int n);
    void Deflate(const RECT& margins);
    void ShrinkVertically(int n);
    // Upright for portrait (1), lying for any other value.
    const CRect& ForOrientation(int orientation) const
    {
        return orientation == Portrait ? m_upright : m_lying;
    }
    const CRect& GetUpright() const { return m_upright; }
    const CRect& GetLying() const { return m_lying; }

    // The size of rect laid the other way, at the origin.
    static CRect TurnedSize(const RECT& rect);

private:
    CRect m_upright;
    CRect m_lying;
};
