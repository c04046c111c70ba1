#include "Optimization/IsoDimGroup.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptLayout.h"
#include "Optimization/PartProxy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>

namespace optimization
{

namespace
{

// The part's extents in one orientation: unrotated its length lies along x.
int ExtentX(const PartProxy* part, int rotation)
{
    return rotation == 1 ? part->descriptor.width.ToEncodedInt() : part->descriptor.length.ToEncodedInt();
}

int ExtentY(const PartProxy* part, int rotation)
{
    return rotation == 1 ? part->descriptor.length.ToEncodedInt() : part->descriptor.width.ToEncodedInt();
}

OptDim FromCounts(std::int64_t counts)
{
    counts = std::clamp<std::int64_t>(counts, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max());
    return OptDim::FromInternalRep(static_cast<int>(counts));
}

// A freely rotatable member lying with its shorter side along a group of the axis.
bool LiesShorterAlong(const IsoDimMember& member, int axis)
{
    if (member.part->descriptor.rotation != RotationFree)
        return false;
    const int along =
        axis == 1 ? ExtentY(member.part, member.rotation) : ExtentX(member.part, member.rotation);
    const int across =
        axis == 1 ? ExtentX(member.part, member.rotation) : ExtentY(member.part, member.rotation);
    return static_cast<std::int64_t>(along) + 2 < across;
}

// The summed extent of copies members of summed key extent keys, one kerf between copies, as
// GetLength gives it.
std::int64_t SummedLength(std::int64_t keys, unsigned copies, OptDim kerf)
{
    if (copies > 0)
        keys += static_cast<std::int64_t>(kerf.ToEncodedInt()) * (copies - 1);
    return FromCounts(keys).ToEncodedInt();
}

// Calls visit(axis, commonDim, rotation) for every group a part joins, in the order
// BuildIsoDimGroups adds it: axis 1 groups by the extent along x, axis 0 ones by the extent along y.
template <typename Visit>
void ForEachGroupOf(const PartDescriptor& descriptor, Visit visit)
{
    const bool unrotated = descriptor.rotation != RotationAlways;
    // A square part turned is the same rectangle: it joins each group once, or its copies would
    // be counted twice.
    const bool rotated = descriptor.rotation != RotationNever &&
                         !(unrotated && descriptor.width.ToEncodedInt() == descriptor.length.ToEncodedInt());
    if (unrotated)
    {
        visit(1, descriptor.length, 0);
        visit(0, descriptor.width, 0);
    }
    if (rotated)
    {
        visit(1, descriptor.width, 1);
        visit(0, descriptor.length, 1);
    }
}

// The distinct parts (one entry per copy given) with their numbers of copies, in the order they
// first came, into distinct (replaced).
void CountCopies(const std::vector<const PartProxy*>& parts, std::vector<IsoDimMember>& distinct)
{
    distinct.clear();
    for (const PartProxy* part : parts)
    {
        if (!part)
            continue;
        // The copies of a part mostly come side by side (the lists are sorted by part), so the
        // last part counted is looked at first.
        if (!distinct.empty() && distinct.back().part == part)
        {
            ++distinct.back().count;
            continue;
        }
        auto found = std::find_if(distinct.begin(), distinct.end(),
                                  [part](const IsoDimMember& member) { return member.part == part; });
        if (found == distinct.end())
            distinct.push_back(IsoDimMember{0, part, 0, 1});
        else
            ++found->count;
    }
}

// The group of the map under key, made (from a spare when there is one) when there is none.
IsoDimGroup& GroupAt(IsoDimGroupMap& map, int key, IsoDimGroupSpares* spares)
{
    const auto at = map.lower_bound(key);
    if (at != map.end() && at->first == key)
        return at->second;
    if (spares != nullptr)
    {
        if (IsoDimGroupMap::node_type node = spares->Take())
        {
            node.key() = key;
            return map.insert(at, std::move(node))->second;
        }
    }
    return map.try_emplace(at, key)->second;
}

// Erases the group at at, keeping it among the spares when there are any.
IsoDimGroupMap::iterator Drop(IsoDimGroupMap& map, IsoDimGroupMap::iterator at, IsoDimGroupSpares* spares)
{
    if (spares == nullptr)
        return map.erase(at);
    const auto next = std::next(at);
    spares->Keep(map.extract(at));
    return next;
}

template <typename Predicate>
void DropIf(IsoDimGroupMap& map, IsoDimGroupSpares* spares, Predicate drop)
{
    for (auto at = map.begin(); at != map.end();)
        at = drop(*at) ? Drop(map, at, spares) : std::next(at);
}

// Enough for the groups of any rebuild's parts; beyond it a dropped group is freed.
constexpr std::size_t MostSpareGroups = 1024;

} // namespace

void IsoDimGroup::Add(const IsoDimMember& member, OptDim commonDim, int axis)
{
    m_commonDim = commonDim;
    m_axis = axis;
    IsoDimMember inserted = member;
    inserted.key = axis == 1 ? ExtentY(member.part, member.rotation) : ExtentX(member.part, member.rotation);
    // Keys compare as unsigned; equal keys go after the ones already there.
    const auto position = std::upper_bound(
        m_members.begin(), m_members.end(), inserted, [](const IsoDimMember& a, const IsoDimMember& b) {
            return static_cast<unsigned>(a.key) < static_cast<unsigned>(b.key);
        });
    m_members.insert(position, inserted);
    m_lengthAlongY = OptDim::Zero;
    m_lengthAlongX = OptDim::Zero;
    m_cachedKerf = OptDim::Zero;
    m_pristine = false;
}

OptDim IsoDimGroup::GetLength(OptDim kerf) const
{
    OptDim& cached = m_axis == 1 ? m_lengthAlongY : m_lengthAlongX;
    if (cached.ToEncodedInt() != 0 &&
        std::abs(static_cast<std::int64_t>(kerf.ToEncodedInt()) - m_cachedKerf.ToEncodedInt()) <= 2)
        return cached;
    std::int64_t sum = 0;
    for (const IsoDimMember& member : m_members)
        sum += static_cast<std::int64_t>(member.key) * member.count;
    cached = OptDim::FromInternalRep(static_cast<int>(SummedLength(sum, TotalCopies(), kerf)));
    m_cachedKerf = kerf;
    m_pristine = false;
    return cached;
}

OptDim IsoDimGroup::GetExtentX(OptDim kerf) const
{
    return m_axis == 1 ? m_commonDim : GetLength(kerf);
}

OptDim IsoDimGroup::GetExtentY(OptDim kerf) const
{
    return m_axis == 1 ? GetLength(kerf) : m_commonDim;
}

unsigned IsoDimGroup::TotalCopies() const
{
    unsigned total = 0;
    for (const IsoDimMember& member : m_members)
        total += member.count;
    return total;
}

bool IsoDimGroup::HasShorterRotatable() const
{
    return std::any_of(m_members.begin(), m_members.end(),
                       [this](const IsoDimMember& member) { return LiesShorterAlong(member, m_axis); });
}

IsoDimGroup::Allowances IsoDimGroup::Allowances::Of(const CFreeRectangle& rect)
{
    const OptLayout* owner = rect.GetOwner();
    if (owner == nullptr)
        return Allowances{};
    return Allowances{owner->GetKerf().ToEncodedInt(), owner->GetPartPadding().ToEncodedInt()};
}

void IsoDimGroup::ClipToRectangle(const CFreeRectangle& rect, int mode, IsoDimGroup& out) const
{
    ClipToRectangle(rect, mode, out, Allowances::Of(rect));
}

void IsoDimGroup::ClipToRectangle(const CFreeRectangle& rect, int mode, IsoDimGroup& out,
                                  const Allowances& allowances) const
{
    if (&out == this)
    {
        const IsoDimGroup source = *this;
        source.ClipToRectangle(rect, mode, out, allowances);
        return;
    }
    out.Reset();
    if (mode != 1)
        return;
    const OptDim across = m_axis == 1 ? rect.GetLength() : rect.GetWidth();
    if (static_cast<std::int64_t>(m_commonDim.ToEncodedInt()) >
        static_cast<std::int64_t>(across.ToEncodedInt()) + 2)
        return;
    const std::int64_t kerf = allowances.kerf;
    const std::int64_t padding = allowances.padding;
    std::int64_t avail = kerf + (m_axis == 1 ? rect.GetWidth() : rect.GetLength()).ToEncodedInt();
    for (const IsoDimMember& member : m_members)
    {
        const std::int64_t step = member.key + kerf + 2 * padding;
        // A zero step (a part of no extent without kerf) takes no room at all.
        std::int64_t n = member.count;
        if (step > 0)
            n = avail > 0 ? std::min<std::int64_t>(avail / step, member.count) : 0;
        if (n < member.count)
        {
            out.m_truncated = 1;
            out.m_pristine = false;
        }
        if (n == 0)
            break;
        // The members come in key order, so each clipped one goes to the end.
        IsoDimMember clipped = member;
        clipped.count = static_cast<unsigned>(n);
        out.m_members.push_back(clipped);
        out.m_commonDim = m_commonDim;
        out.m_axis = m_axis;
        out.m_pristine = false;
        avail -= n * std::max<std::int64_t>(step, 0);
    }
}

IsoDimGroup::ClipOutline IsoDimGroup::OutlineClip(const CFreeRectangle& rect, const Allowances& allowances,
                                                  OptDim kerf) const
{
    // ClipToRectangle's walk, counting instead of copying.
    ClipOutline outline;
    outline.axis = m_axis;
    outline.commonDim = m_commonDim.ToEncodedInt();
    const OptDim across = m_axis == 1 ? rect.GetLength() : rect.GetWidth();
    if (static_cast<std::int64_t>(m_commonDim.ToEncodedInt()) >
        static_cast<std::int64_t>(across.ToEncodedInt()) + 2)
        return outline;
    const std::int64_t padding = allowances.padding;
    std::int64_t avail = allowances.kerf + (m_axis == 1 ? rect.GetWidth() : rect.GetLength()).ToEncodedInt();
    std::int64_t keys = 0;
    for (const IsoDimMember& member : m_members)
    {
        const std::int64_t step = member.key + allowances.kerf + 2 * padding;
        std::int64_t n = member.count;
        if (step > 0)
            n = avail > 0 ? std::min<std::int64_t>(avail / step, member.count) : 0;
        if (n < member.count)
            outline.truncated = 1;
        if (n == 0)
            break;
        outline.copies += static_cast<unsigned>(n);
        keys += static_cast<std::int64_t>(member.key) * static_cast<unsigned>(n);
        outline.shorterRotatable = outline.shorterRotatable || LiesShorterAlong(member, m_axis);
        avail -= n * std::max<std::int64_t>(step, 0);
    }
    outline.empty = outline.copies == 0;
    outline.length = SummedLength(keys, outline.copies, kerf);
    return outline;
}

IsoDimGroup::ClipOutline IsoDimGroup::Outline(OptDim kerf) const
{
    ClipOutline outline;
    outline.empty = IsEmpty();
    outline.axis = m_axis;
    outline.commonDim = m_commonDim.ToEncodedInt();
    outline.truncated = m_truncated;
    outline.copies = TotalCopies();
    outline.length = GetLength(kerf).ToEncodedInt();
    outline.shorterRotatable = HasShorterRotatable();
    return outline;
}

void IsoDimGroup::RemoveCopies(const PartProxy* part, int rotation, unsigned count)
{
    const auto member = std::find_if(m_members.begin(), m_members.end(), [&](const IsoDimMember& m) {
        return m.part == part && m.rotation == rotation;
    });
    if (member == m_members.end())
        return;
    if (member->count > count)
        member->count -= count;
    else
        m_members.erase(member);
    // As after Add: the summed extent is counted again when next asked for.
    m_lengthAlongY = OptDim::Zero;
    m_lengthAlongX = OptDim::Zero;
    m_cachedKerf = OptDim::Zero;
    m_pristine = false;
}

void IsoDimGroup::Reset()
{
    if (m_pristine)
        return;
    m_pristine = true;
    m_commonDim = OptDim::Zero;
    m_axis = 1;
    m_members.clear();
    m_truncated = 0;
    m_lengthAlongY = OptDim::Zero;
    m_lengthAlongX = OptDim::Zero;
    m_cachedKerf = OptDim::Zero;
}

IsoDimGroupMap::node_type IsoDimGroupSpares::Take()
{
    if (m_nodes.empty())
        return {};
    IsoDimGroupMap::node_type node = std::move(m_nodes.back());
    m_nodes.pop_back();
    return node;
}

void IsoDimGroupSpares::Keep(IsoDimGroupMap::node_type node)
{
    if (node.empty() || m_nodes.size() >= MostSpareGroups)
        return;
    // As a new group is, but for the storage.
    node.mapped().Reset();
    m_nodes.push_back(std::move(node));
}

void BuildIsoDimGroups(const std::vector<const PartProxy*>& parts, IsoDimGroupMap& map1, IsoDimGroupMap& map2,
                       bool dropSingles, IsoDimGroupSpares* spares)
{
    // The groups already there keep their nodes and members' storage: they are emptied here,
    // filled again below, and dropped when nothing joins them (an emptied group is a new one).
    for (IsoDimGroupMap* map : {&map1, &map2})
    {
        for (auto& entry : *map)
            entry.second.Reset();
    }

    // Ordered by part number (ties in the order they first came), so that the groups' member order
    // never depends on addresses.
    std::vector<IsoDimMember> counted;
    std::vector<IsoDimMember>& distinct = spares != nullptr ? spares->Counted() : counted;
    CountCopies(parts, distinct);
    const auto byPartNumber = [](const IsoDimMember& a, const IsoDimMember& b) {
        return a.part->descriptor.partNumber < b.part->descriptor.partNumber;
    };
    // The rebuilds hand in lists sorted by part identity, part number first: those need neither
    // the sort nor the buffer it takes.
    if (!std::is_sorted(distinct.begin(), distinct.end(), byPartNumber))
        std::stable_sort(distinct.begin(), distinct.end(), byPartNumber);
    for (const IsoDimMember& entry : distinct)
    {
        ForEachGroupOf(entry.part->descriptor, [&](int axis, OptDim commonDim, int rotation) {
            IsoDimGroupMap& map = axis == 1 ? map1 : map2;
            GroupAt(map, commonDim.ToEncodedInt(), spares)
                .Add(IsoDimMember{0, entry.part, rotation, entry.count}, commonDim, axis);
        });
    }

    const auto isEmpty = [](const auto& entry) { return entry.second.IsEmpty(); };
    DropIf(map1, spares, isEmpty);
    DropIf(map2, spares, isEmpty);

    if (dropSingles)
    {
        const auto isSingle = [](const auto& entry) {
            const std::vector<IsoDimMember>& members = entry.second.GetMembers();
            return members.size() == 1 && members.front().count == 1;
        };
        DropIf(map1, spares, isSingle);
        DropIf(map2, spares, isSingle);
    }
}

void RemoveFromIsoDimGroups(const std::vector<const PartProxy*>& gone, IsoDimGroupMap& map1,
                            IsoDimGroupMap& map2)
{
    std::vector<IsoDimGroupChange> touched;
    RemoveFromIsoDimGroups(gone, map1, map2, touched);
}

void RemoveFromIsoDimGroups(const std::vector<const PartProxy*>& gone, IsoDimGroupMap& map1,
                            IsoDimGroupMap& map2, std::vector<IsoDimGroupChange>& touched,
                            IsoDimGroupSpares* spares)
{
    std::vector<IsoDimMember> counted;
    std::vector<IsoDimMember>& distinct = spares != nullptr ? spares->Counted() : counted;
    CountCopies(gone, distinct);
    for (const IsoDimMember& entry : distinct)
    {
        ForEachGroupOf(entry.part->descriptor, [&](int axis, OptDim commonDim, int rotation) {
            IsoDimGroupMap& map = axis == 1 ? map1 : map2;
            const auto group = map.find(commonDim.ToEncodedInt());
            if (group == map.end())
                return;
            touched.push_back(IsoDimGroupChange{axis, group->first});
            group->second.RemoveCopies(entry.part, rotation, entry.count);
            if (group->second.IsEmpty())
                Drop(map, group, spares);
        });
    }
}

} // namespace optimization
