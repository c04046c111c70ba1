#pragma once

#include "Optimization/CFreeRectangle.h"
#include "Optimization/IsoDimGroup.h"
#include "Optimization/ThreadScratch.h"

#include <memory>
#include <optional>
#include <vector>

namespace optimization
{

class OptTopLevelLayout;
class PartProxy;

// The iso-dimension groups of the parts a rebuild has still to place, and the group each free
// rectangle would take of them: the one IsBetterThan prefers among the group evaluations of the
// rectangle, the first of equals in the maps' order, found without rating the groups that could
// not replace it.
class BestGroupRating
{
public:
    // Groups the parts (one entry per copy) afresh.
    void Build(const std::vector<const PartProxy*>& parts);
    // Takes the placed copies (one entry per copy) out of the groups.
    void Take(const std::vector<const PartProxy*>& taken);

    // The clipped group rect takes, null when it takes none; it stays valid until the next call.
    // allowances are those of rect's sheet.
    const IsoDimGroup* Choose(const CFreeRectangle& rect, const IsoDimGroup::Allowances& allowances);
    // True only when Choose takes no group for rect: no group is narrow enough across it, or the
    // shortest first member of any group is too long along it. A quick test before Choose.
    bool NoneCanFit(const CFreeRectangle& rect, const IsoDimGroup::Allowances& allowances) const;

    // The sheet's best-rated rectangle evaluated with the group it takes, ready to place; empty
    // when no rectangle takes a group. The rectangles compare as their group evaluations would,
    // without evaluating a copy of each.
    std::optional<CFreeRectangle> Best(const OptTopLevelLayout& sheet, bool skipDirectionChanges);

    const IsoDimGroupMap& ByLength() const { return m_byLength; }
    const IsoDimGroupMap& ByWidth() const { return m_byWidth; }

    // For two groups clipped to rect, in a strip style: does IsBetterThan prefer rect evaluated
    // with candidate over rect evaluated with chosen? Every rule that reads the rectangle alone
    // ties, so only the groups' rules are asked, without evaluating copies of the rectangle.
    static bool StripPrefers(const CFreeRectangle& rect, const IsoDimGroup& candidate,
                             const IsoDimGroup& chosen);

private:
    // Choose without the clip: the group rect takes, unclipped, and the outline of its clip.
    const IsoDimGroup* ChooseOutline(const CFreeRectangle& rect, const IsoDimGroup::Allowances& allowances,
                                     IsoDimGroup::ClipOutline& chosen) const;
    // StripPrefers for the outlines of two clips to one rectangle, whose preferred group axis is
    // given.
    static bool StripPrefers(int preferredAxis, const IsoDimGroup::ClipOutline& candidate,
                             const IsoDimGroup::ClipOutline& chosen);

    // A group of one map as the scans read it, in the map's order: its key, its first member's and
    // its copies (no clip of it holds more).
    struct Indexed
    {
        int commonDim = 0;
        int firstKey = 0;
        unsigned copies = 0;
        const IsoDimGroup* group = nullptr;
    };
    // The scans walk these instead of the maps; made again when the maps are, and brought up to
    // date for the groups a placement changed.
    void Reindex();
    void Reindex(const std::vector<IsoDimGroupChange>& changed);
    // The index is the one Reindex() makes of the maps (a debug check).
    bool IndexMatchesMaps() const;

    IsoDimGroupMap m_byLength;
    IsoDimGroupMap m_byWidth;
    std::vector<Indexed> m_indexByLength;
    std::vector<Indexed> m_indexByWidth;
    // The least first key of each index, worked out again when a group that held it changes.
    int m_leastKeyByLength = 0;
    int m_leastKeyByWidth = 0;
    static int LeastFirstKey(const std::vector<Indexed>& index);

    std::vector<IsoDimGroupChange> m_changed;
    // The groups the maps dropped, for the next builds.
    IsoDimGroupSpares m_spares;
    // Storage kept across the ratings, so that the groups' members are not allocated every time.
    IsoDimGroup m_chosen;
    IsoDimGroup m_best;
};

// A rating lent from the thread's spares for one rebuild, so that the groups' nodes and storage
// serve the next rebuild too; rebuilds may nest, each borrows its own.
class BorrowedGroupRating
{
public:
    BorrowedGroupRating();

    BestGroupRating& Get() { return *m_rating.Get(); }

private:
    ThreadScratch<std::unique_ptr<BestGroupRating>> m_rating;
};

} // namespace optimization
