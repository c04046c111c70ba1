#pragma once

#include "Optimization/CutState.h"
#include "Optimization/OptDim.h"
#include "Optimization/OptLayout.h"

#include <vector>

namespace optimization
{

class PartProxy;

// The part orders a sheet rebuild filled in vain. The rebuild empties its sheet before each order,
// and what emptying leaves of the sheet is its root record (cut state, strip width, depth); a fill
// reads nothing else of the sheet. So an order whose parts and starting record repeat one that
// failed fails again, and leaves the record that one left: it is told without filling.
class FailedFillOrders
{
public:
    using PartList = std::vector<const PartProxy*>;

    // What emptying a sheet leaves of it and a fill may read.
    struct RootRecord
    {
        CutState cut;
        OptDim stripWidth;
        int depth = 0;

        static RootRecord Of(const OptLayout& sheet)
        {
            return RootRecord{sheet.GetCutState(), sheet.GetStripWidth(), sheet.GetDepth()};
        }
        void ApplyTo(OptLayout& sheet) const
        {
            sheet.SetCutState(cut);
            sheet.SetStripWidth(stripWidth);
            sheet.SetDepth(depth);
        }
        bool operator==(const RootRecord& other) const
        {
            const CutState& o = other.cut;
            return cut.direction == o.direction && cut.topLevel == o.topLevel && cut.stage == o.stage &&
                   cut.stripDirection == o.stripDirection && cut.forcedDirection == o.forcedDirection &&
                   cut.inheritedDirection == o.inheritedDirection && cut.styleMarker == o.styleMarker &&
                   cut.flipped == o.flipped && stripWidth.ToEncodedInt() == other.stripWidth.ToEncodedInt() &&
                   depth == other.depth;
        }
    };

    // The record the failed fill of parts from start left, or null when there was none.
    const RootRecord* Find(const PartList& parts, const RootRecord& start) const
    {
        for (const Failure& failure : m_failures)
        {
            if (failure.start == start && failure.parts == parts)
                return &failure.end;
        }
        return nullptr;
    }

    void Add(const PartList& parts, const RootRecord& start, const RootRecord& end)
    {
        m_failures.push_back(Failure{parts, start, end});
    }

private:
    struct Failure
    {
        PartList parts;
        RootRecord start;
        RootRecord end;
    };
    // A rebuild tries a handful of orders.
    std::vector<Failure> m_failures;
};

} // namespace optimization
