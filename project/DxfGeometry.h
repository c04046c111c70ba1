#pragma once

#include "foundation/CDimension.h"

namespace Dxf
{
struct DxfPoint2D
{
    CDimension x;
    CDimension y;
};

struct DxfPoint3D
{
    CDimension x;
    CDimension y;
    CDimension z;
};
} // namespace Dxf

// A quarter turn that brings an outline into the orientation of a placed part: mode 0 leaves
// points alone, 1 turns clockwise within span A, 2 counter-clockwise within span B. Built from
// (mode, first, second) with span A the second length and span B the first.
struct DxfRotation
{
    static constexpr int None = 0;
    static constexpr int Clockwise = 1;
    static constexpr int CounterClockwise = 2;

    DxfRotation() = default;
    DxfRotation(int rotationMode, const CDimension& first, const CDimension& second)
        : mode(rotationMode), spanA(second), spanB(first)
    {
    }

    // Turned about the outline's own quadrant, so the result stays in positive coordinates.
    void Apply(CDimension& x, CDimension& y) const
    {
        const CDimension oldX = x;
        const CDimension oldY = y;
        if (mode == Clockwise)
        {
            x = oldY;
            y = CDimension::FromFixedValue(spanA.GetFixedValue() - oldX.GetFixedValue());
        }
        else if (mode == CounterClockwise)
        {
            x = CDimension::FromFixedValue(spanB.GetFixedValue() - oldY.GetFixedValue());
            y = oldX;
        }
    }

    int mode = None;
    CDimension spanA;
    CDimension spanB;
};
