#pragma once

#include "Optimization/SheetVisitKey.h"

#include <cstdint>
#include <span>
#include <vector>

namespace optimization
{

class CFreeRectangle;
class OptTopLevelLayout;
class PartProxy;

// The visit order of a run of fills over one list of sheets, kept between the fills instead of
// sorted for each: a fill changes one sheet, and only that sheet's key moves. Each sheet also
// keeps the largest width and length among its candidates, so that a fill passes by a sheet
// none of whose candidates can hold the part without evaluating them. Whoever changes a sheet
// outside the fills must refresh it.
//
// A search over all sheets at once also leaves the best candidate found before each entry: the
// next copy of the same part finds the same best among the entries ahead of the sheet that
// changed, whose candidates are the same objects still holding that part's rating, so it goes on
// from there. Nothing but these fills may rate the sheets' candidates in between.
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

    // Where a search for part over all sheets goes on, and best as it stood there (null from 0).
    std::size_t ResumeSearch(const PartProxy* part, bool skipDirectionChanges, CFreeRectangle*& best) const;
    // The search's best before it reads entry index; then its end, for part.
    void NoteBestBefore(std::size_t index, CFreeRectangle* best);
    void EndSearch(const PartProxy* part, bool skipDirectionChanges);
    // After a fill that rated candidates otherwise, or may have changed which sheets it visits.
    void ForgetSearch() { m_searchedPart = nullptr; }

private:
    static Entry Read(OptTopLevelLayout* sheet, std::size_t position);

    std::vector<Entry> m_entries; // in visit order
    // The last search over all sheets: its part, settings and the best before each entry, of
    // which the first m_searchValid still hold.
    const PartProxy* m_searchedPart = nullptr;
    bool m_searchSkippedDirectionChanges = false;
    std::size_t m_searchValid = 0;
    std::vector<CFreeRectangle*> m_bestBefore;
};

} // namespace optimization
