#pragma once

#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptLayout.h"
#include "Optimization/PartFit.h"

namespace optimization
{

class OptTopLevelLayout;
class PartProxy;

// The search for the best free rectangle for one part: rectangles are offered one by one and
// the first of equally good ones is kept.
struct CandidateSearch
{
    const PartProxy* part = nullptr;
    const OptTopLevelLayout* sheet = nullptr; // only rectangles of this sheet, when set
    CFreeRectangle* best = nullptr;
    bool sideFilter = false; // only rectangles whose side flag matches wantedSide
    bool wantedSide = false;
    bool skipDirectionChanges = false;

    // Inline: the searches offer every candidate of a sheet for every copy they place.
    void Consider(CFreeRectangle* rect)
    {
        if (!rect)
            return;
        if (sheet && rect->GetOwner()->GetTopLevel() != sheet)
            return;
        if (sideFilter && (rect->GetSide() == 1) != wantedSide)
            return;
        if (skipDirectionChanges && rect->ChangesDirection())
            return;
        // Most candidates offered do not hold the part; Evaluate answers those as this test does,
        // without rating or changing anything, so the call is spared.
        if (!part || !FitsEitherWay(part, rect->GetWidth(), rect->GetLength()))
            return;
        if (!rect->Evaluate(part))
            return;
        // Only a strictly better candidate replaces the one found first.
        if (!best || rect->IsBetterThan(*best))
            best = rect;
    }

    // Whether an unfiltered search but for skipDirectionChanges would find a candidate among
    // rects; it rates none, so it may read rectangles others search at the same time.
    static bool AnyFits(FreeRectRange rects, const PartProxy* part, bool skipDirectionChanges)
    {
        if (!part)
            return false;
        for (const CFreeRectangle* rect : rects)
        {
            if (rect && !(skipDirectionChanges && rect->ChangesDirection()) &&
                FitsEitherWay(part, rect->GetWidth(), rect->GetLength()))
                return true;
        }
        return false;
    }
};

} // namespace optimization
