// The alternatives of a sheet: the same sheet laid out in other geometry styles.
#include "Optimization/OptTopLevelLayout.h"

#include "Optimization/PartProxy.h"
#include "Optimization/PlacedPart.h"

#include <algorithm>
#include <memory>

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

bool OptTopLevelLayout::HasSamePartsAs(OptTopLevelLayout* stored, const OptTopLevelLayout* sheet)
{
    if (stored == nullptr || sheet == nullptr)
        return false;
    if (stored->m_placedList.size() != sheet->m_placedList.size())
        return false;
    // A stored arrangement is compared again and again: once sorted, it stays so.
    if (!std::is_sorted(stored->m_placedList.begin(), stored->m_placedList.end(), PlacedLess))
        std::sort(stored->m_placedList.begin(), stored->m_placedList.end(), PlacedLess);
    // The sheet's sorted list, in a buffer the thread keeps: every style choice compares.
    thread_local std::vector<const PlacedPart*> other;
    other.assign(sheet->m_placedList.begin(), sheet->m_placedList.end());
    std::sort(other.begin(), other.end(), PlacedLess);
    return std::equal(stored->m_placedList.begin(), stored->m_placedList.end(), other.begin(),
                      [](const PlacedPart* a, const PlacedPart* b) { return *a == *b; });
}

GeometryStyle OptTopLevelLayout::FindIdenticalAlternativeStyle(const OptTopLevelLayout* sheet) const
{
    for (const auto& [style, layout] : *m_alternatives)
    {
        if (layout != nullptr && HasSamePartsAs(layout.get(), sheet))
            return style;
    }
    return StdLayout;
}

bool OptTopLevelLayout::NoStoredAlternativeMatches(const OptTopLevelLayout* sheet) const
{
    for (const auto& entry : *m_alternatives)
    {
        if (entry.second != nullptr && HasSamePartsAs(entry.second.get(), sheet))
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
    AlternativesMap& map = *m_alternatives;
    if (layout == nullptr)
    {
        map[style].reset();
        return;
    }
    auto match = map.end();
    for (auto entry = map.begin(); entry != map.end(); ++entry)
    {
        if (entry->second != nullptr && HasSamePartsAs(entry->second.get(), layout))
        {
            match = entry;
            break;
        }
    }
    if (match == map.end())
    {
        std::unique_ptr<OptTopLevelLayout> copy = layout->CloneTopLevel();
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
