#pragma once

#include "platform/core/Geometry.h"

// The turn between engine coordinates of a diagram (x along the stock's length, y along its width)
// and the coordinates a displayed copy shows them in. Closed formulas: nothing is clamped or
// normalised.
class PartTurn
{
public:
    enum Kind
    {
        NoTurn = 0,
        QuarterTurn = 1,
        Mirror = 2
    };

    PartTurn(int kind, int extent) : m_kind(kind), m_extent(extent) {}

    int GetKind() const { return m_kind; }
    int GetExtent() const { return m_extent; }

    CRect ToDisplay(const RECT& rect) const;
    CRect FromDisplay(const RECT& rect) const;
    CPoint PointToDisplay(int x, int y) const;
    CPoint PointFromDisplay(int x, int y) const;
    CPoint OffsetToDisplay(int dx, int dy) const;
    CPoint OffsetFromDisplay(int dx, int dy) const;

private:
    int m_kind;
    int m_extent;
};
