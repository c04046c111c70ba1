#pragma once

#include "Optimization/PartFit.h"
#include "Optimization/PartProxy.h"
#include "Optimization/SheetVisitKey.h"

#include <cstdint>
#include <span>
#include <vector>

namespace optimization
{

class CFreeRectangle;
class OptTopLevelLayout;

// The visit order of a run of fills over one list of sheets, kept between the fills instead of
// sorted for each: a fill changes one sheet, and only that sheet's key moves. Each sheet also
// keeps the largest width and length among its candidates, so that a fill passes by a sheet
// none of whose candidates can hold the part without evaluating them. Whoever changes a sheet
// outside the fills must refresh it.
//
// A search over all sheets at once also leaves the best candidate found before each entry: the
// next copy of the same part finds the same best among the entries ahead of the sheet that
// changed, whose candidates are the same objects still holding that part's rating, so it goes on
// from there. Beyond that sheet, each unchanged sheet's candidates that fitted the part before
// fit it again with the same rating, so they need only be compared. Nothing but these fills may
// rate the sheets' candidates in between.
//
// A search sheet by sheet marks every sheet it passes as failed for its part: the next copy of
// that part passes them again, so it starts at the first sheet the last search did not pass.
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
    // No candidate of the entry's sheet can hold part in either turn. Inline: a search asks it of
    // every sheet.
    static bool CannotHold(const Entry& entry, const PartProxy* part)
    {
        // Every candidate lies within widest x longest, and a part that fits a candidate fits
        // any extents at least as large.
        if (!entry.anyCandidate || part == nullptr)
            return true;
        const PartDescriptor& d = part->descriptor;
        return !FitsAsItLies(d, entry.widest, entry.longest) && !FitsTurned(d, entry.widest, entry.longest);
    }
    // Whether the order is what sorting the sheets afresh gives and every entry's key and extents
    // are its sheet's (for debug checks and tests).
    bool IsCurrent() const;

    // Where a search for part over all sheets goes on, and best as it stood there (null from 0).
    // A search for another part or with other settings starts over.
    std::size_t BeginSearch(const PartProxy* part, bool skipDirectionChanges, CFreeRectangle*& best);
    std::size_t SearchGoesOnAt(const PartProxy* part, bool skipDirectionChanges) const
    {
        const bool same = part != nullptr && part == m_searchedPart &&
                          skipDirectionChanges == m_searchSkippedDirectionChanges;
        return same ? m_searchValid : 0;
    }
    // The search's best before it reads entry index; then its end, for part.
    void NoteBestBefore(std::size_t index, CFreeRectangle* best) { m_bestBefore[index] = best; }
    void EndSearch(const PartProxy* part, bool skipDirectionChanges);
    // The candidates of the entry's sheet that fitted the part of the search going on, in list
    // order, when the search before it read them and the sheet has not changed since; else null.
    const std::vector<CFreeRectangle*>* KnownFits(const Entry& entry) const
    {
        const Fits& fits = m_fits[entry.key.position];
        return fits.generation == m_generation ? &fits.rects : nullptr;
    }
    // The entry's fits, emptied, to be filled by the search going on.
    std::vector<CFreeRectangle*>& NewFits(const Entry& entry);
    // After a fill that rated candidates otherwise, or may have changed which sheets it visits.
    void ForgetSearch();

    // Where a search sheet by sheet for part starts: every entry ahead is an identical copy or
    // marked as failed for part, and unchanged since.
    std::size_t MarkedUpTo(const PartProxy* part) const
    {
        return part != nullptr && part == m_markedPart ? m_markedValid : 0;
    }
    // A search sheet by sheet for part passed every entry ahead of index.
    void EndMarkedSearch(const PartProxy* part, std::size_t index)
    {
        m_markedPart = part;
        m_markedValid = index;
    }
    void ForgetMarks() { m_markedPart = nullptr; }

private:
    static Entry Read(OptTopLevelLayout* sheet, std::size_t position);

    std::vector<Entry> m_entries; // in visit order
    // The last search over all sheets: its part, settings and the best before each entry, of
    // which the first m_searchValid still hold.
    const PartProxy* m_searchedPart = nullptr;
    bool m_searchSkippedDirectionChanges = false;
    std::size_t m_searchValid = 0;
    std::vector<CFreeRectangle*> m_bestBefore;
    // Per sheet, by its place in the list: the fitting candidates, which hold while their
    // generation is the present one.
    struct Fits
    {
        std::uint64_t generation = 0;
        std::vector<CFreeRectangle*> rects;
    };
    std::vector<Fits> m_fits;
    std::uint64_t m_generation = 1;
    // The last search sheet by sheet: its part and the entries it passed that still hold.
    const PartProxy* m_markedPart = nullptr;
    std::size_t m_markedValid = 0;
};

} // namespace optimization
