// The alternatives of a sheet: the same sheet laid out in other geometry styles.
#include "Optimization/OptTopLevelLayout.h"

#include "Optimization/OptPartLayout.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PlacedPart.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace optimization
{

namespace
{

// By left, then top; part number and rotation only order copies that share a corner.
bool PlacedLess(const PlacedPart* lhs, const PlacedPart* rhs)
{
    if (*lhs < *rhs)
        return true;
    if (*rhs < *lhs)
        return false;
    const PartProxy* lp = lhs->GetPartProxy();
    const PartProxy* rp = rhs->GetPartProxy();
    if (lp != rp)
        return OptTopLevelLayout::PartIdentityLess(lp, rp);
    return lhs->IsRotated() < rhs->IsRotated();
}

// A sheet's placed parts in PlacedLess order, sorted on the first comparison that needs them into
// a buffer the thread keeps: every style choice compares the sheet with each stored arrangement
// in turn. Copies equal in that order are the same placement, so one sort serves every
// comparison, whatever order the sheet's list is in by then.
class SortedPlaced
{
public:
    explicit SortedPlaced(const std::vector<const PlacedPart*>& placed) : m_placed(placed) {}
    SortedPlaced(const SortedPlaced&) = delete;
    SortedPlaced& operator=(const SortedPlaced&) = delete;

    std::size_t Size() const { return m_placed.size(); }
    const std::vector<const PlacedPart*>& Get()
    {
        std::vector<const PlacedPart*>& sorted = Buffer();
        if (!m_sorted)
        {
            sorted.assign(m_placed.begin(), m_placed.end());
            std::sort(sorted.begin(), sorted.end(), PlacedLess);
            m_sorted = true;
        }
        return sorted;
    }

private:
    static std::vector<const PlacedPart*>& Buffer()
    {
        thread_local std::vector<const PlacedPart*> buffer;
        return buffer;
    }

    const std::vector<const PlacedPart*>& m_placed;
    bool m_sorted = false;
};

// A stored arrangement is compared again and again: once sorted, its list stays so.
bool SamePlacements(std::vector<const PlacedPart*>& stored, SortedPlaced& sheet)
{
    if (stored.size() != sheet.Size())
        return false;
    if (!std::is_sorted(stored.begin(), stored.end(), PlacedLess))
        std::sort(stored.begin(), stored.end(), PlacedLess);
    const std::vector<const PlacedPart*>& other = sheet.Get();
    return std::equal(stored.begin(), stored.end(), other.begin(),
                      [](const PlacedPart* a, const PlacedPart* b) { return a->SamePlacement(*b); });
}

// The part nodes of a copy remember no grid choice.
void ForgetGridChoices(OptLayout* node)
{
    if (node == nullptr)
        return;
    if (node->IsPartNode())
    {
        static_cast<OptPartLayout*>(node)->ForgetGridChoice();
        return;
    }
    ForgetGridChoices(node->GetContent());
    ForgetGridChoices(node->GetSideRegion());
    ForgetGridChoices(node->GetLowerRegion());
}

} // namespace

std::shared_ptr<OptTopLevelLayout::AlternativesMap> OptTopLevelLayout::NewAlternatives()
{
    // From the node pool: most maps are made with a sheet or a trial's copy and dropped with it.
    return std::allocate_shared<AlternativesMap>(NodeAllocator<AlternativesMap>());
}

void OptTopLevelLayout::ResetAlternatives()
{
    m_alternatives = NewAlternatives();
}

bool OptTopLevelLayout::HasStyleEntry(GeometryStyle style) const
{
    return m_alternatives->find(style) != m_alternatives->end();
}

bool OptTopLevelLayout::HasLayoutForStyle(GeometryStyle style) const
{
    const auto entry = m_alternatives->find(style);
    return entry != m_alternatives->end() && entry->second != nullptr;
}

const OptTopLevelLayout* OptTopLevelLayout::StoredLayoutForStyle(GeometryStyle style) const
{
    const auto entry = m_alternatives->find(style);
    return entry != m_alternatives->end() ? entry->second.get() : nullptr;
}

OptTopLevelLayout* OptTopLevelLayout::GetLayoutForStyle(GeometryStyle style) const
{
    return CopyOfStored(style, true).release();
}

std::unique_ptr<OptTopLevelLayout> OptTopLevelLayout::StoredCopyWithoutCandidates(GeometryStyle style) const
{
    return CopyOfStored(style, false);
}

bool OptTopLevelLayout::StoredCopyKeepsMarkAndCount(const OptTopLevelLayout& stored) const
{
    // As CopyOfStored links the copy: the copy of a sheet that repeats another reads the mark at
    // the end of this sheet's chain.
    const bool linked = IsIdenticalCopy();
    const PartProxy* mark = linked ? GetFailedPart() : stored.GetFailedPart();
    const unsigned copies = linked ? 0 : m_identicalCopies;
    return stored.GetFailedPart() == mark && stored.GetIdenticalCopiesCount() == copies;
}

std::unique_ptr<OptTopLevelLayout> OptTopLevelLayout::CopyOfStored(GeometryStyle style, bool collect) const
{
    // A missing entry answers like an empty one instead of failing.
    const auto entry = m_alternatives->find(style);
    if (entry == m_alternatives->end() || entry->second == nullptr)
        return nullptr;
    // The copy stands for this sheet and shares its alternatives (a copy's are its master's).
    OptLayout* untracked = nullptr;
    std::unique_ptr<OptTopLevelLayout> copy =
        entry->second->CloneImpl(untracked, collect, nullptr, m_alternatives);
    if (IsIdenticalCopy())
    {
        copy->LinkAsCopyOf(m_identicalTo);
    }
    else
    {
        // The copy stands for this sheet, which repeats no other.
        copy->m_identicalTo = nullptr;
        copy->m_identicalCopies = m_identicalCopies;
    }
    return copy;
}

void OptTopLevelLayout::ShareAlternativesOf(const OptTopLevelLayout* other)
{
    if (other != nullptr)
        m_alternatives = other->m_alternatives;
}

GeometryStyle OptTopLevelLayout::FindIdenticalAlternativeStyle(const OptTopLevelLayout* sheet) const
{
    if (sheet == nullptr)
        return StdLayout;
    SortedPlaced sorted(sheet->m_placedList);
    for (const auto& [style, layout] : *m_alternatives)
    {
        if (layout != nullptr && SamePlacements(layout->m_placedList, sorted))
            return style;
    }
    return StdLayout;
}

bool OptTopLevelLayout::NoStoredAlternativeMatches(const OptTopLevelLayout* sheet) const
{
    if (sheet == nullptr)
        return true;
    SortedPlaced sorted(sheet->m_placedList);
    for (const auto& entry : *m_alternatives)
    {
        if (entry.second != nullptr && SamePlacements(entry.second->m_placedList, sorted))
            return false;
    }
    return true;
}

void OptTopLevelLayout::AdoptIdenticalAlternativeStyle()
{
    m_localOpt.SetGeometryStyle(FindIdenticalAlternativeStyle(this));
}

void OptTopLevelLayout::StoreAlternative(GeometryStyle style, const OptTopLevelLayout* layout)
{
    StoreAlternative(style, layout, nullptr);
}

void OptTopLevelLayout::StoreAlternative(GeometryStyle style, std::unique_ptr<OptTopLevelLayout> layout)
{
    const OptTopLevelLayout* given = layout.get();
    StoreAlternative(style, given, &layout);
}

std::unique_ptr<OptTopLevelLayout> OptTopLevelLayout::AsOwnCopy(std::unique_ptr<OptTopLevelLayout> sheet)
{
    // A copy's root lies at its corner, and a sheet still waiting for its tree is never copied.
    if (sheet->m_treeSource != nullptr || sheet->m_x != 0 || sheet->m_y != 0)
        return sheet->CloneTopLevel();
    // What a copy does not take over: the sheet's links but for its mark, its restyling marks,
    // its alternatives, its parts' grid choices; its placed list comes in tree order, its
    // candidates are made afresh.
    sheet->m_failedPart = sheet->GetFailedPart();
    sheet->m_restyled = 0;
    sheet->m_savedStyleMarker = 0;
    sheet->ResetAlternatives();
    sheet->m_placedList.clear();
    sheet->CollectPlacedParts(sheet->m_placedList);
    if (!sheet->m_edgeIndex.IsValid())
        sheet->RebuildEdgeIndex();
    ForgetGridChoices(sheet.get());
    sheet->TakeGroupInformation();
    sheet->CollectFreeRects(true);
    return sheet;
}

void OptTopLevelLayout::StoreAlternative(GeometryStyle style, const OptTopLevelLayout* layout,
                                         std::unique_ptr<OptTopLevelLayout>* owned)
{
    AlternativesMap& map = *m_alternatives;
    if (layout == nullptr)
    {
        map[style].reset();
        return;
    }
    auto match = map.end();
    SortedPlaced sorted(layout->m_placedList);
    for (auto entry = map.begin(); entry != map.end(); ++entry)
    {
        if (entry->second != nullptr && SamePlacements(entry->second->m_placedList, sorted))
        {
            match = entry;
            break;
        }
    }
    if (match == map.end())
    {
        std::unique_ptr<OptTopLevelLayout> copy =
            owned != nullptr ? AsOwnCopy(std::move(*owned)) : layout->CloneTopLevel();
        // A stored alternative stands alone: the links of the sheet it came from may not outlive it.
        copy->m_identicalTo = nullptr;
        copy->m_identicalCopies = 0;
        if (style == StdLayout)
            copy->m_localOpt.SetGeometryStyle(StdLayout);
        map[style] = std::move(copy);
        return;
    }
    // The arrangement is stored under this very style already: keep it.
    if (match->first == style)
        return;
    if (style != StdLayout && style == GetRules().GetPreferredGeometryStyle())
    {
        std::unique_ptr<OptTopLevelLayout> moved = std::move(match->second);
        moved->m_localOpt.SetGeometryStyle(style);
        // Its candidates carry the style: they stay those a copy of it gets.
        moved->CollectFreeRects(true);
        map[style] = std::move(moved);
    }
    else
    {
        map[style].reset();
    }
}

} // namespace optimization
