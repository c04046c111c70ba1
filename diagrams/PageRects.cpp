/*
 * Keeps an upright and a lying form of a page area and trims both by the same amounts.
 */
#include "diagrams/PageRects.h"

#include <initializer_list>

PageRects::PageRects(const RECT& rect)
{
    const int height = rect.bottom - rect.top;
    const int width = rect.right - rect.left;
    // A square counts as upright. An area 100 wide and 50 high is lying, and its upright form is
    // 50 by 100 at the origin.
    if (height < width)
    {
        m_upright = TurnedSize(rect);
        m_lying = rect;
    }
    else
    {
        m_upright = rect;
        m_lying = TurnedSize(rect);
    }
}

bool PageRects::operator==(const PageRects& other) const
{
    return ::EqualRect(&m_upright, &other.m_upright) && ::EqualRect(&m_lying, &other.m_lying);
}

void PageRects::TrimBottom(int n)
{
    m_upright.bottom -= n;
    m_lying.bottom -= n;
}

void PageRects::Deflate(const RECT& margins)
{
    for (CRect* rect : {&m_upright, &m_lying})
    {
        // The margins are distances per side and are not turned for the lying form.
        rect->left += margins.left;
        rect->top += margins.top;
        rect->right -= margins.right;
        rect->bottom -= margins.bottom;
    }
}

void PageRects::ShrinkVertically(int n)
{
    for (CRect* rect : {&m_upright, &m_lying})
    {
        // The height shrinks by twice n.
        rect->top += n;
        rect->bottom -= n;
    }
}

CRect PageRects::TurnedSize(const RECT& rect)
{
    return CRect(0, 0, rect.bottom - rect.top, rect.right - rect.left);
}
