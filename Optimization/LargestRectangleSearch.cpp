/*
 * Callers offer rectangles one at a time and the running best stays in the struct; the sheets'
 * free areas are summed only on a tie.
 */
#include "Optimization/LargestRectangleSearch.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/PartProxy.h"
#include "Optimization/StockProxy.h"

namespace optimization
{

namespace
{

// The stock's trimmed area less the kerfed area of every placed copy, in square inches.
double FreeArea(const OptTopLevelLayout* sheet)
{
    if (!sheet)
        return 0.0;
    double free = sheet->GetStock() ? sheet->GetStock()->canvas.GetTrimmedArea() : 0.0;
    for (const PartProxy* part : sheet->GetPartList())
        free -= part->descriptor.kerfedArea;
    return free;
}

} // namespace

void LargestRectangleSearch::Consider(CFreeRectangle* rect)
{
    if (!rect)
        return;
    const OptTopLevelLayout* owner = rect->GetOwner()->GetTopLevel();
    if (sheet && owner != sheet)
        return;
    const std::int64_t area = rect->GetArea();
    // Testing best lets a first rectangle of area 0 in, as bestArea also starts at 0.
    if (!best || area > bestArea)
    {
        best = rect;
        bestArea = area;
        return;
    }
    // bestArea already equals area, so only best changes; when the free areas tie too, the
    // rectangle considered earlier stays.
    if (area == bestArea && FreeArea(owner) > FreeArea(best->GetOwner()->GetTopLevel()))
        best = rect;
}

} // namespace optimization
