#pragma once

namespace optimization
{

class CFreeRectangle;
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

    void Consider(CFreeRectangle* rect);
};

} // namespace optimization
