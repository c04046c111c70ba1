/*
 * Narrows the search to one best free rectangle: the filters on sheet, side and direction come
 * first, and Evaluate must accept and rate the rectangle for the part before IsBetterThan can
 * compare it.
 */
#include "Optimization/CandidateSearch.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptTopLevelLayout.h"

namespace optimization
{

void CandidateSearch::Consider(CFreeRectangle* rect)
{
    if (!rect)
        return;
    if (sheet && rect->GetOwner()->GetTopLevel() != sheet)
        return;
    if (sideFilter && (rect->GetSide() == 1) != wantedSide)
        return;
    if (skipDirectionChanges && rect->ChangesDirection())
        return;
    if (!rect->Evaluate(part))
        return;
    // Only a strictly better candidate replaces the one found first.
    if (!best || rect->IsBetterThan(*best))
        best = rect;
}

} // namespace optimization
