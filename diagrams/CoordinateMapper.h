#pragma once

#include "platform/core/Geometry.h"

// Adapts display coordinates of a diagram to the y direction of where they go.
class CoordinateMapper
{
public:
    virtual ~CoordinateMapper() = default;

    virtual void MapPoint(POINT& point) const = 0;
    virtual void MapRect(RECT& rect) const = 0;
    virtual void UnmapVector(POINT& vector) const = 0;
    virtual void UnmapPoint(POINT& point) const = 0;
    virtual void UnmapRect(RECT& rect) const = 0;
};

// Screens and painters: y runs down as it does in the diagram.
class NullCoordinateMapper : public CoordinateMapper
{
public:
    void MapPoint(POINT&) const override {}
    void MapRect(RECT&) const override {}
    void UnmapVector(POINT&) const override {}
    void UnmapPoint(POINT&) const override {}
    void UnmapRect(RECT&) const override {}
};

// Exports: y runs up from the bottom of a height H. The rectangle map does not normalise, so a
// mapped rectangle has its top below its bottom.
class TraditionalCoordinateMapper : public CoordinateMapper
{
public:
    explicit TraditionalCoordinateMapper(int height) : m_height(height) {}

    void MapPoint(POINT& point) const override { point.y = m_height - point.y; }
    void MapRect(RECT& rect) const override;
    void UnmapVector(POINT& vector) const override { vector.y = m_height - vector.y; }
    void UnmapPoint(POINT& point) const override { point.y = m_height - point.y; }
    void UnmapRect(RECT& rect) const override;

private:
    int m_height;
};
