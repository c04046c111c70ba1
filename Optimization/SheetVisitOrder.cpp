/*
 * Keeps sheets sorted by visit key across fills, together with what the last search learned about
 * them. The constructor reads and sorts all sheets once; afterwards Refresh rereads one changed
 * sheet, moves its entry and cuts back the prefixes that later searches may skip. BeginSearch
 * tells where a search resumes, NewFits collects fitting candidates on the way, and EndSearch
 * makes the results usable for the next copy of the same part. Entries move about, but a sheet's
 * position in the given list stays fixed and indexes its fits.
 */
#include "Optimization/SheetVisitOrder.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptTopLevelLayout.h"

#include <algorithm>

namespace optimization
{

SheetVisitOrder::SheetVisitOrder(const std::vector<OptTopLevelLayout*>& sheets)
{
    m_entries.reserve(sheets.size());
    for (std::size_t i = 0; i < sheets.size(); ++i)
    {
        if (sheets[i] != nullptr)
            m_entries.push_back(Read(sheets[i], i));
    }
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return VisitsBefore(a.key, b.key); });
    // One slot more than entries: after a finished search m_searchValid equals the entry count,
    // and BeginSearch may read the best at that index.
    m_bestBefore.assign(m_entries.size() + 1, nullptr);
    m_fits.resize(sheets.size());
}

void SheetVisitOrder::Refresh(const OptTopLevelLayout* sheet)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [sheet](const Entry& e) { return e.sheet == sheet; });
    if (found == m_entries.end())
        return;
    const std::size_t index = static_cast<std::size_t>(found - m_entries.begin());
    *found = Read(found->sheet, found->key.position);
    // Generation 0 is never the present one, which starts at 1 and counts up, so KnownFits returns
    // null for this sheet until a search fills its fits again.
    m_fits[found->key.position].generation = 0;
    const std::size_t now = MoveToVisitPlace(m_entries, index);
    // The entries ahead of both the sheet's old and new place are the same sheets as before.
    m_searchValid = std::min({m_searchValid, index, now});
    // A sheet moving from entry 5 to 2 leaves only entries 0 and 1 standing.
    m_markedValid = std::min({m_markedValid, index, now});
}

std::size_t SheetVisitOrder::BeginSearch(const PartProxy* part, bool skipDirectionChanges,
                                         CFreeRectangle*& best)
{
    const std::size_t start = SearchGoesOnAt(part, skipDirectionChanges);
    best = start > 0 ? m_bestBefore[start] : nullptr;
    // Ratings of another part or under other settings are not this search's.
    if (part == nullptr || part != m_searchedPart || skipDirectionChanges != m_searchSkippedDirectionChanges)
        ForgetSearch();
    return start;
}

std::vector<CFreeRectangle*>& SheetVisitOrder::NewFits(const Entry& entry)
{
    Fits& fits = m_fits[entry.key.position];
    fits.generation = m_generation;
    fits.rects.clear();
    return fits.rects;
}

void SheetVisitOrder::ForgetSearch()
{
    m_searchedPart = nullptr;
    // Raising the generation outdates the fits of all sheets at once, without visiting them.
    ++m_generation;
}

void SheetVisitOrder::EndSearch(const PartProxy* part, bool skipDirectionChanges)
{
    m_searchedPart = part;
    m_searchSkippedDirectionChanges = skipDirectionChanges;
    m_searchValid = m_entries.size();
}

bool SheetVisitOrder::IsCurrent() const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        const Entry& entry = m_entries[i];
        const Entry fresh = Read(entry.sheet, entry.key.position);
        const bool sameKey =
            fresh.key.empty == entry.key.empty && fresh.key.wasteRatio == entry.key.wasteRatio;
        const bool sameExtents = fresh.anyCandidate == entry.anyCandidate && fresh.widest == entry.widest &&
                                 fresh.longest == entry.longest;
        if (!sameKey || !sameExtents)
            return false;
        // Positions are distinct, so neighbours never tie and the earlier must come strictly
        // before.
        if (i > 0 && !VisitsBefore(m_entries[i - 1].key, entry.key))
            return false;
    }
    return true;
}

SheetVisitOrder::Entry SheetVisitOrder::Read(OptTopLevelLayout* sheet, std::size_t position)
{
    Entry entry;
    entry.key = MakeSheetVisitKey(sheet->IsEmpty(), sheet->WasteRatio(), position);
    entry.sheet = sheet;
    for (const CFreeRectangle* rect : sheet->GetSubtreeFreeRects())
    {
        if (rect == nullptr)
            continue;
        const std::int64_t width = rect->GetWidth().ToEncodedInt();
        const std::int64_t length = rect->GetLength().ToEncodedInt();
        // Width and length are maximized apart: candidates 10 x 50 and 40 x 20 give 40 x 50, which
        // may match no real candidate. The extents can thus rule a sheet out, but not prove that a
        // part fits.
        entry.widest = entry.anyCandidate ? std::max(entry.widest, width) : width;
        entry.longest = entry.anyCandidate ? std::max(entry.longest, length) : length;
        entry.anyCandidate = true;
    }
    return entry;
}

} // namespace optimization
