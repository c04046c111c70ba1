/*
 * Converts rectangles, points and vectors between a diagram's own frame and the displayed one.
 * Mapping applies the turn first and the coordinate mapper second; unmapping undoes the mapper
 * first and the turn last. Both directions share the one turn and mapper set at construction, so a
 * translator never changes afterwards.
 */
#include "diagrams/PartGeometryTranslator.h"

#include "diagrams/CoordinateMapper.h"
#include "diagrams/DisplayDiagram.h"

// A null mapper is replaced by a NullCoordinateMapper, because the mapping methods dereference
// m_mapper without testing it.
PartGeometryTranslator::PartGeometryTranslator(int kind, int extent, std::shared_ptr<CoordinateMapper> mapper)
    : m_turn(kind, extent), m_mapper(mapper ? std::move(mapper) : std::make_shared<NullCoordinateMapper>())
{
}

std::shared_ptr<PartGeometryTranslator> PartGeometryTranslator::Create(const DisplayDiagram& copy,
                                                                       bool traditional)
{
    // One extent serves both the turn and the traditional mapper, so both flip over the same
    // length.
    const int extent = copy.GetVerticalExtent().GetFixedValue();
    std::shared_ptr<CoordinateMapper> mapper;
    if (traditional)
        mapper = std::make_shared<TraditionalCoordinateMapper>(extent);
    else
        mapper = std::make_shared<NullCoordinateMapper>();
    return std::make_shared<PartGeometryTranslator>(copy.GetMapperKind(), extent, std::move(mapper));
}

CRect PartGeometryTranslator::MapRect(const RECT& rect) const
{
    CRect mapped = m_turn.ToDisplay(rect);
    m_mapper->MapRect(mapped);
    return mapped;
}

CPoint PartGeometryTranslator::MapVector(const POINT& vector) const
{
    CPoint mapped = m_turn.OffsetToDisplay(vector.x, vector.y);
    m_mapper->MapPoint(mapped);
    return mapped;
}

CPoint PartGeometryTranslator::UnmapVector(const POINT& vector) const
{
    CPoint unmapped(vector);
    m_mapper->UnmapVector(unmapped);
    return m_turn.OffsetFromDisplay(unmapped.x, unmapped.y);
}

CPoint PartGeometryTranslator::UnmapPoint(const POINT& point) const
{
    CPoint unmapped(point);
    m_mapper->UnmapPoint(unmapped);
    return m_turn.PointFromDisplay(unmapped.x, unmapped.y);
}

CRect PartGeometryTranslator::UnmapRect(const RECT& rect) const
{
    CRect unmapped(rect);
    m_mapper->UnmapRect(unmapped);
    return m_turn.FromDisplay(unmapped);
}
