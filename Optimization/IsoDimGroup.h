#pragma once

#include "Optimization/OptDim.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace optimization
{

class CFreeRectangle;
class PartProxy;

// One part of a row or column: the part in one orientation with the number of its copies.
struct IsoDimMember
{
    int key = 0; // the member's extent along the group, in counts
    const PartProxy* part = nullptr;
    int rotation = 0;
    unsigned count = 0;
};

// A row or column of parts that share one dimension, evaluated and placed as a whole.
// axis 1: members stacked along y, commonDim is their x extent; axis 0: laid along x, commonDim
// is their y extent.
class IsoDimGroup
{
public:
    IsoDimGroup() = default;

    // Inserts the member by its extent along the group; equal keys keep insertion order.
    void Add(const IsoDimMember& member, OptDim commonDim, int axis);

    OptDim GetExtentX(OptDim kerf) const;
    OptDim GetExtentY(OptDim kerf) const;
    // Members end to end with one kerf between copies.
    OptDim GetLength(OptDim kerf) const;
    unsigned TotalCopies() const;
    // Some freely rotatable member lies with its shorter side along the group.
    bool HasShorterRotatable() const;
    // The kerf and part padding of a rectangle's sheet in counts, read once for a search that
    // clips many groups to one rectangle.
    struct Allowances
    {
        std::int64_t kerf = 0;
        std::int64_t padding = 0;
        static Allowances Of(const CFreeRectangle& rect);
    };
    // What a search compares of the group ClipToRectangle(rect, 1, ...) makes, worked out without
    // making it: a search clips many groups to a rectangle and keeps one.
    struct ClipOutline
    {
        bool empty = true;
        int axis = 1;
        std::int64_t commonDim = 0;
        int truncated = 0;
        unsigned copies = 0;
        // GetLength(kerf) and HasShorterRotatable of the clipped group.
        std::int64_t length = 0;
        bool shorterRotatable = false;
    };
    ClipOutline OutlineClip(const CFreeRectangle& rect, const Allowances& allowances, OptDim kerf) const;
    // The same of this group as it stands.
    ClipOutline Outline(OptDim kerf) const;
    // The members that fit into rect along the group (mode 1 only); out is replaced.
    void ClipToRectangle(const CFreeRectangle& rect, int mode, IsoDimGroup& out) const;
    void ClipToRectangle(const CFreeRectangle& rect, int mode, IsoDimGroup& out,
                         const Allowances& allowances) const;
    // True when the clip to a rectangle of this extent along the group keeps nothing because not
    // one copy of the first member fits: a quick test before the clip, for the many groups a
    // search tries in vain.
    bool NoneFitsAlong(std::int64_t along, const Allowances& allowances) const
    {
        return m_members.empty() || NoneFitsAlong(m_members.front().key, along, allowances);
    }
    // The same test for a group whose first member has the key firstKey.
    static bool NoneFitsAlong(std::int64_t firstKey, std::int64_t along, const Allowances& allowances)
    {
        const std::int64_t step = firstKey + allowances.kerf + 2 * allowances.padding;
        const std::int64_t avail = allowances.kerf + along;
        return step > 0 && avail < step;
    }

    // Takes count copies from the member of part in this turn (the member goes when none is left),
    // leaving the group that adding the other copies alone would have made.
    void RemoveCopies(const PartProxy* part, int rotation, unsigned count);

    // Back to the state of a new group, keeping the members' storage.
    void Reset();

    bool IsEmpty() const { return m_members.empty(); }
    OptDim GetCommonDim() const { return m_commonDim; }
    int GetAxis() const { return m_axis; }
    int IsTruncated() const { return m_truncated; }
    void SetTruncated(int truncated)
    {
        m_truncated = truncated;
        m_pristine = false;
    }
    const std::vector<IsoDimMember>& GetMembers() const { return m_members; }

private:
    OptDim m_commonDim;
    int m_axis = 1;
    std::vector<IsoDimMember> m_members; // ascending by key
    int m_truncated = 0;
    // The summed extent is cached per kerf; the cache is refreshed by GetLength.
    mutable OptDim m_lengthAlongY; // axis 1
    mutable OptDim m_lengthAlongX; // axis 0
    mutable OptDim m_cachedKerf;
    // Nothing set since construction or the last Reset: every candidate is reset after each
    // placement, and most never held a group.
    mutable bool m_pristine = true;
};

using IsoDimGroupMap = std::map<int, IsoDimGroup>;

// The groups a map dropped, kept with their members' storage for the groups it makes next, and
// the copy count of the last build: a rating that builds and empties its maps for every sheet
// rebuild then allocates neither again.
class IsoDimGroupSpares
{
public:
    // A dropped group's node, emptied, or an empty handle when none is kept.
    IsoDimGroupMap::node_type Take();
    // Keeps the node (its group emptied) unless enough are kept already.
    void Keep(IsoDimGroupMap::node_type node);
    std::size_t Count() const { return m_nodes.size(); }
    std::vector<IsoDimMember>& Counted() { return m_counted; }

private:
    std::vector<IsoDimMember> m_counted;
    std::vector<IsoDimGroupMap::node_type> m_nodes;
};

// Groups the parts (one entry per copy) by each dimension they may be laid out with: map1 holds
// the axis-1 groups keyed by the part's x extent, map2 the axis-0 groups keyed by its y extent.
// With dropSingles, groups of a single copy are left out.
// With spares, the groups dropped go there and new groups come from there first.
void BuildIsoDimGroups(const std::vector<const PartProxy*>& parts, IsoDimGroupMap& map1, IsoDimGroupMap& map2,
                       bool dropSingles, IsoDimGroupSpares* spares = nullptr);
// Takes the copies in gone (one entry per copy) out of groups that BuildIsoDimGroups made without
// dropping singles: the maps are then those it makes of the copies left, at the cost of the
// copies taken instead of all.
void RemoveFromIsoDimGroups(const std::vector<const PartProxy*>& gone, IsoDimGroupMap& map1,
                            IsoDimGroupMap& map2);
// A group RemoveFromIsoDimGroups changed or removed: its axis (1 in map1, 0 in map2) and its key.
struct IsoDimGroupChange
{
    int axis = 1;
    int commonDim = 0;
};
// The same, appending every group it changed or removed to touched.
void RemoveFromIsoDimGroups(const std::vector<const PartProxy*>& gone, IsoDimGroupMap& map1,
                            IsoDimGroupMap& map2, std::vector<IsoDimGroupChange>& touched,
                            IsoDimGroupSpares* spares = nullptr);

} // namespace optimization
