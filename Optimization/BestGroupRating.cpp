#include "Optimization/BestGroupRating.h"

#include "Optimization/CandidatePreference.h"
#include "Optimization/OptTopLevelLayout.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

namespace optimization
{

namespace
{

// Extents within this many counts of each other count as equal, as in the candidates' rating.
constexpr std::int64_t ExtentTolerance = 2;

} // namespace

void BestGroupRating::Build(const std::vector<const PartProxy*>& parts)
{
    BuildIsoDimGroups(parts, m_byLength, m_byWidth, false, &m_spares);
    Reindex();
}

void BestGroupRating::Take(const std::vector<const PartProxy*>& taken)
{
    m_changed.clear();
    RemoveFromIsoDimGroups(taken, m_byLength, m_byWidth, m_changed, &m_spares);
    Reindex(m_changed);
    assert(IndexMatchesMaps());
}

bool BestGroupRating::IndexMatchesMaps() const
{
    const auto matches = [](const IsoDimGroupMap& map, const std::vector<Indexed>& index) {
        auto entry = index.begin();
        for (const auto& [commonDim, group] : map)
        {
            if (group.IsEmpty())
                continue;
            if (entry == index.end() || entry->commonDim != commonDim || entry->group != &group ||
                entry->firstKey != group.GetMembers().front().key || entry->copies != group.TotalCopies())
                return false;
            ++entry;
        }
        return entry == index.end();
    };
    return matches(m_byLength, m_indexByLength) && matches(m_byWidth, m_indexByWidth) &&
           m_leastKeyByLength == LeastFirstKey(m_indexByLength) &&
           m_leastKeyByWidth == LeastFirstKey(m_indexByWidth);
}

void BestGroupRating::Reindex(const std::vector<IsoDimGroupChange>& changed)
{
    // The least first key is worked out again only when a group that held it changed.
    bool leastChanged[2] = {false, false};
    for (const IsoDimGroupChange& change : changed)
    {
        const IsoDimGroupMap& map = change.axis == 1 ? m_byLength : m_byWidth;
        std::vector<Indexed>& index = change.axis == 1 ? m_indexByLength : m_indexByWidth;
        const int least = change.axis == 1 ? m_leastKeyByLength : m_leastKeyByWidth;
        const auto entry = std::lower_bound(index.begin(), index.end(), change.commonDim,
                                            [](const Indexed& e, int key) { return e.commonDim < key; });
        // A group touched twice may be gone from the index already.
        if (entry == index.end() || entry->commonDim != change.commonDim)
            continue;
        if (entry->firstKey == least)
            leastChanged[change.axis == 1 ? 1 : 0] = true;
        const auto group = map.find(change.commonDim);
        if (group == map.end() || group->second.IsEmpty())
        {
            index.erase(entry);
            continue;
        }
        entry->firstKey = group->second.GetMembers().front().key;
        entry->copies = group->second.TotalCopies();
        entry->group = &group->second;
    }
    if (leastChanged[1])
        m_leastKeyByLength = LeastFirstKey(m_indexByLength);
    if (leastChanged[0])
        m_leastKeyByWidth = LeastFirstKey(m_indexByWidth);
}

void BestGroupRating::Reindex()
{
    const auto index = [](const IsoDimGroupMap& map, std::vector<Indexed>& out) {
        out.clear();
        for (const auto& [commonDim, group] : map)
        {
            // The maps hold no group without members.
            if (!group.IsEmpty())
                out.push_back(
                    Indexed{commonDim, group.GetMembers().front().key, group.TotalCopies(), &group});
        }
    };
    index(m_byLength, m_indexByLength);
    index(m_byWidth, m_indexByWidth);
    m_leastKeyByLength = LeastFirstKey(m_indexByLength);
    m_leastKeyByWidth = LeastFirstKey(m_indexByWidth);
}

int BestGroupRating::LeastFirstKey(const std::vector<Indexed>& index)
{
    int least = std::numeric_limits<int>::max();
    for (const Indexed& entry : index)
        least = std::min(least, entry.firstKey);
    return least;
}

bool BestGroupRating::NoneCanFit(const CFreeRectangle& rect, const IsoDimGroup::Allowances& allowances) const
{
    // As Choose scans: an index ascends by the groups' common dimension, and a group takes a copy
    // only when its first member fits along the rectangle.
    const auto noneIn = [&](const std::vector<Indexed>& index, std::int64_t across, std::int64_t along,
                            int leastKey) {
        return index.empty() || index.front().commonDim > across + ExtentTolerance ||
               IsoDimGroup::NoneFitsAlong(leastKey, along, allowances);
    };
    const std::int64_t length = rect.GetLength().ToEncodedInt();
    const std::int64_t width = rect.GetWidth().ToEncodedInt();
    return noneIn(m_indexByLength, length, width, m_leastKeyByLength) &&
           noneIn(m_indexByWidth, width, length, m_leastKeyByWidth);
}

bool BestGroupRating::StripPrefers(const CFreeRectangle& rect, const IsoDimGroup& candidate,
                                   const IsoDimGroup& chosen)
{
    const OptDim kerf = rect.GetKerf();
    return StripPrefers(rect.PreferredGroupAxis(), candidate.Outline(kerf), chosen.Outline(kerf));
}

bool BestGroupRating::StripPrefers(int preferredAxis, const IsoDimGroup::ClipOutline& candidate,
                                   const IsoDimGroup::ClipOutline& chosen)
{
    // IsBetterThan's rules for two group evaluations of one rectangle in a strip style, in its
    // order; the turn of the content and the level are the rectangle's and tie.
    if (candidate.axis != chosen.axis)
        return candidate.axis == preferredAxis;
    const bool nearCommon = std::abs(candidate.commonDim - chosen.commonDim) <= ExtentTolerance;
    if ((candidate.truncated != 0) != (chosen.truncated != 0) && nearCommon)
        return candidate.truncated == 0;
    if (!nearCommon)
    {
        const bool larger = candidate.commonDim > chosen.commonDim;
        const IsoDimGroup::ClipOutline& winner = larger ? candidate : chosen;
        if (!winner.shorterRotatable)
            return larger;
    }
    if (std::abs(candidate.length - chosen.length) > ExtentTolerance)
        return candidate.length > chosen.length;
    return candidate.copies > chosen.copies;
}

const IsoDimGroup* BestGroupRating::Choose(const CFreeRectangle& rect,
                                           const IsoDimGroup::Allowances& allowances)
{
    IsoDimGroup::ClipOutline chosen;
    const IsoDimGroup* chosenGroup = ChooseOutline(rect, allowances, chosen);
    if (chosenGroup == nullptr)
        return nullptr;
    chosenGroup->ClipToRectangle(rect, 1, m_chosen, allowances);
    assert(m_chosen.TotalCopies() == chosen.copies && m_chosen.IsTruncated() == chosen.truncated &&
           m_chosen.GetLength(rect.GetKerf()).ToEncodedInt() == chosen.length);
    return &m_chosen;
}

const IsoDimGroup* BestGroupRating::ChooseOutline(const CFreeRectangle& rect,
                                                  const IsoDimGroup::Allowances& allowances,
                                                  IsoDimGroup::ClipOutline& chosen) const
{
    // byLength holds the axis-1 groups, byWidth the axis-0 ones; the preferred axis goes first.
    const int preferredAxis = rect.PreferredGroupAxis();
    const bool byCopies = preferredAxis == CFreeRectangle::AnyGroupAxis;
    const OptDim kerf = rect.GetKerf();
    using ScanOrder = std::array<const std::vector<Indexed>*, 2>;
    const ScanOrder scans = preferredAxis == 0 ? ScanOrder{&m_indexByWidth, &m_indexByLength}
                                               : ScanOrder{&m_indexByLength, &m_indexByWidth};
    // The groups are compared by their clips' outlines; only the one chosen is clipped.
    const IsoDimGroup* chosenGroup = nullptr;
    chosen = IsoDimGroup::ClipOutline{};
    for (const std::vector<Indexed>* groups : scans)
    {
        // Along the preferred axis the first map's choice stands against all of the second.
        if (chosenGroup != nullptr && !byCopies)
            break;
        // The maps ascend by the groups' common dimension: past the rectangle's extent across
        // the group nothing more fits.
        const bool byLength = groups == &m_indexByLength;
        const std::int64_t across = (byLength ? rect.GetLength() : rect.GetWidth()).ToEncodedInt();
        const std::int64_t along = (byLength ? rect.GetWidth() : rect.GetLength()).ToEncodedInt();
        for (const Indexed& entry : *groups)
        {
            if (entry.commonDim > across + ExtentTolerance)
                break;
            if (IsoDimGroup::NoneFitsAlong(entry.firstKey, along, allowances))
                continue;
            // Where the copies decide, a group with no more copies than the choice cannot replace it.
            if (chosenGroup != nullptr && byCopies && entry.copies <= chosen.copies)
                continue;
            const IsoDimGroup::ClipOutline outline = entry.group->OutlineClip(rect, allowances, kerf);
            // A group of which nothing fits cannot be rated.
            if (outline.empty)
                continue;
            // Outside the strip styles only the copies tell two evaluations apart, the greater
            // winning.
            if (chosenGroup != nullptr &&
                (byCopies ? outline.copies <= chosen.copies : !StripPrefers(preferredAxis, outline, chosen)))
                continue;
            chosen = outline;
            chosenGroup = entry.group;
        }
    }
    return chosenGroup;
}

std::optional<CFreeRectangle> BestGroupRating::Best(const OptTopLevelLayout& sheet, bool skipDirectionChanges)
{
    // The rectangles compare by the outlines of their groups' clips; only the best one's group is
    // clipped.
    const CFreeRectangle* best = nullptr;
    const IsoDimGroup* bestGroup = nullptr;
    IsoDimGroup::ClipOutline bestOutline;
    IsoDimGroup::ClipOutline outline;
    std::optional<IsoDimGroup::Allowances> allowances;
    for (const CFreeRectangle* rect : sheet.GetSubtreeFreeRects())
    {
        if (skipDirectionChanges && rect->ChangesDirection())
            continue;
        // Every rectangle here lies in this one sheet, so its kerf and padding are the sheet's.
        if (!allowances)
            allowances = IsoDimGroup::Allowances::Of(*rect);
        if (NoneCanFit(*rect, *allowances))
            continue;
        const IsoDimGroup* group = ChooseOutline(*rect, *allowances, outline);
        if (group == nullptr)
            continue;
        if (best == nullptr ||
            PrefersCandidate(OutlineEvaluation{*rect, outline}, OutlineEvaluation{*best, bestOutline}))
        {
            best = rect;
            bestGroup = group;
            bestOutline = outline;
        }
    }
    std::optional<CFreeRectangle> evaluated;
    if (best != nullptr)
    {
        bestGroup->ClipToRectangle(*best, 1, m_best, *allowances);
        evaluated.emplace(*best);
        evaluated->EvaluateGroup(m_best, 1);
    }
    return evaluated;
}

BorrowedGroupRating::BorrowedGroupRating()
{
    if (!m_rating.Get())
        m_rating.Get() = std::make_unique<BestGroupRating>();
}

} // namespace optimization
