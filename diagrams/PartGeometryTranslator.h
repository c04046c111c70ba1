#pragma once

#include "diagrams/PartTurn.h"

#include <memory>

class CoordinateMapper;
class DisplayDiagram;

// The display geometry of one displayed diagram copy: the turn from the diagram's own frame to
// the shown one, then a mapper to the target's y direction; and the way back for mouse input.
class PartGeometryTranslator
{
public:
    PartGeometryTranslator(int kind, int extent, std::shared_ptr<CoordinateMapper> mapper);

    // The turn of the copy (its mapper kind) over its vertical extent; exports ask for the
    // traditional mapper (y up), screens and painters for none.
    static std::shared_ptr<PartGeometryTranslator> Create(const DisplayDiagram& copy, bool traditional);

    const PartTurn& GetTurn() const { return m_turn; }

    CRect MapRect(const RECT& rect) const;
    CPoint MapVector(const POINT& vector) const;
    CPoint UnmapVector(const POINT& vector) const;
    CPoint UnmapPoint(const POINT& point) const;
    CRect UnmapRect(const RECT& rect) const;

private:
    PartTurn m_turn;
    std::shared_ptr<CoordinateMapper> m_mapper;
};
