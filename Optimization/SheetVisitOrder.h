#pragma once

#include "Optimization/SheetVisitKey.h"

#include <cstdint>
#include <span>
#include <vector>

namespace optimization
{

class OptTopLevelLayout;
class PartProxy;

// The visit order of a run of fills over one list of sheets, kept between the fills instead of
// sorted for each: a fill changes one sheet, and only that sheet's key moves. Each sheet also
// keeps the largest width and length among its candidates, so that a fill passes by a sheet
// none of whose candidates can hold the part without evaluating them. Whoever changes a sheet
// outside the fills must refresh it.
class SheetVisitOrder
{
public:
    struct Entry
    {
        SheetVisitKey key;
        OptTopLevelLayout* sheet = nullptr;
        bool anyCandidate = false;
        std::int64_t widest = 0;
        std::int64_t longest = 0;
    };

    // Every sheet of the list but null ones; identical copies are kept too (a fill passes them by
    // as it visits), as a sheet may join or leave a group between the fills.
    explicit SheetVisitOrder(const std::vector<OptTopLevelLayout*>& sheets);

    std::span<const Entry> Entries() const { return m_entries; }
    // Reads sheet's key and candidates again; a sheet not in the order is ignored.
    void Refresh(const OptTopLevelLayout* sheet);
    // No candidate of the entry's sheet can hold part in either turn.
    static bool CannotHold(const Entry& entry, const PartProxy* part);
    // Whether the order is what sorting the sheets afresh gives and every entry's key and extents
    // are its sheet's (for debug checks and tests).
    bool IsCurrent() const;

private:
    static Entry Read(OptTopLevelLayout* sheet, std::size_t position);

    std::vector<Entry> m_entries; // in visit order
};

} // namespace optimization
