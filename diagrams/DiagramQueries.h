#pragma once

#include "diagrams/DrawnPart.h"
#include "platform/core/Geometry.h"

#include <memory>
#include <vector>

class CMilledPart;
class DisplayDiagram;
class IdenticalDiagramStack;

// One part listed once per turn with its quantity on a diagram.
struct PartTally
{
    CMilledPart* Part = nullptr;
    int Count = 0;
    int IsRotated = 0;
};

// Geometric queries on displayed diagrams shared by the painters, the lists and manual editing.
// Extents are the copy's horizontal (H) and vertical (V) extents in engine units; a copy with
// no extent fits into nothing instead of dividing by zero.
namespace DiagramQueries
{
bool IsHeightLimited(const DisplayDiagram& copy, const RECT& rect);
// Device units per engine unit.
double FitScale(const DisplayDiagram& copy, const RECT& rect);
CRect FitRect(const DisplayDiagram& copy, const RECT& rect);
// With enforce, a narrow board stays visible: at least 80 % of the box across its long side.
CRect FitRectWithMinimum(const DisplayDiagram& copy, const RECT& rect, bool enforce);
CRect CenterRect(const RECT& bounds, const RECT& rect, bool toOrigin);
CRect ScaledRect(const DisplayDiagram& copy, const POINT& origin, double scale);
// The stock less its trims, in diagram coordinates.
CRect UsableRect(const DisplayDiagram& copy);
// Whether the moved part may go to the candidate's place: inside the usable area and a kerf
// away from every other part.
bool CanPlace(const DrawnPart& moved, const DrawnPart& candidate, const DisplayDiagram& copy);
DrawnPart::Ptr FindEqualDrawnPart(const DrawnPart::Vector& parts, const DrawnPart& part);
bool IsPartOnStack(const CMilledPart* part, const IdenticalDiagramStack& stack);
// Appends the current layout's parts, one tally per part and turn; parts that are gone are left
// out.
void TallyParts(const IdenticalDiagramStack& stack, std::vector<PartTally>& tallies);
}
