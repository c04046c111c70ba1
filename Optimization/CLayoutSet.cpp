/*
 * Copies, compares and measures lists of sheet layouts held by raw pointer. Grouped cloning first
 * works out an order in which each master stands before its copies, then walks it once, rebuilding
 * links and copy counts among the new layouts; CloneInOrder keeps the list order and relinks by
 * position instead. Sets filled by CloneWithout hold clones whose candidates are still pending
 * until CollectPendingCandidates is called on that same set. Clones are new objects that the
 * receiving set merely lists, so its user has to delete them. The measures are worked out from the
 * layouts on each call and nothing is cached, so they follow later changes.
 */
#include "Optimization/CLayoutSet.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/PartProxy.h"
#include "Optimization/StockProxy.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace optimization
{

namespace
{

using GroupedEntry = CLayoutSet::GroupedEntry;

// The layouts' positions by address, for looking masters up: sorted, so that a lookup allocates
// nothing. The addresses only find entries; no order is taken from them.
using PositionIndex = std::vector<std::pair<const OptTopLevelLayout*, std::size_t>>;

// Sorts by address through std::less, which orders unrelated pointers where a plain < need not.
// Entries with the same address fall back to their position, so a binary search lands on the
// earliest one.
PositionIndex PositionsOf(const CLayoutSet::List& layouts)
{
    PositionIndex index;
    index.reserve(layouts.size());
    for (std::size_t i = 0; i < layouts.size(); ++i)
        index.emplace_back(layouts[i], i);
    std::sort(index.begin(), index.end(), [](const auto& a, const auto& b) {
        return std::less<const OptTopLevelLayout*>()(a.first, b.first) ||
               (a.first == b.first && a.second < b.second);
    });
    return index;
}

// The position of the first entry of layout, or none.
std::optional<std::size_t> PositionOf(const PositionIndex& index, const OptTopLevelLayout* layout)
{
    // The lower bound is the first entry not before the layout, so it may belong to another
    // address or be the end; both mean that the layout is not listed.
    const auto found = std::lower_bound(index.begin(), index.end(), layout,
                                        [](const auto& entry, const OptTopLevelLayout* l) {
                                            return std::less<const OptTopLevelLayout*>()(entry.first, l);
                                        });
    if (found == index.end() || found->first != layout)
        return std::nullopt;
    return found->second;
}

// The layouts in clone order: each master followed by its copies, the groups in the order of
// their masters in the list. Keyed by the master's position, not its address, so that two runs
// give the same order. A copy whose master is not in the set keys by its own position.
CLayoutSet::GroupedOrder GroupedOrderOf(const CLayoutSet::List& layouts)
{
    // For a list M, X, M1, X1, M2, where M1 and M2 copy M and X1 copies X, the keys are 0, 1, 0,
    // 1, 0 and the result is M, M1, M2, X, X1.
    const PositionIndex positions = PositionsOf(layouts);

    std::vector<GroupedEntry> ordered;
    ordered.reserve(layouts.size());
    for (std::size_t i = 0; i < layouts.size(); ++i)
    {
        if (!layouts[i]->IsIdenticalCopy())
            ordered.push_back({i, layouts[i], true, i});
    }
    for (std::size_t i = 0; i < layouts.size(); ++i)
    {
        // Masters were entered by the first pass; this one adds the copies under their master's
        // position. Two copies of the same absent master get different keys, so they become two
        // separate groups.
        if (!layouts[i]->IsIdenticalCopy())
            continue;
        const std::optional<std::size_t> master = PositionOf(positions, layouts[i]->GetIdenticalTo());
        if (!master)
            ordered.push_back({i, layouts[i], true, i});
        else
            ordered.push_back({*master, layouts[i], false, i});
    }
    // Only a master and its copies share a key, the master first and its copies in list order: a
    // total order, so the sort needs no buffer to be stable.
    std::sort(ordered.begin(), ordered.end(), [](const GroupedEntry& a, const GroupedEntry& b) {
        if (a.key != b.key)
            return a.key < b.key;
        if (a.leadsGroup != b.leadsGroup)
            return a.leadsGroup;
        return a.position < b.position;
    });
    return ordered;
}

// With defer, the copies build their candidates when CollectPendingCandidates asks.
void CloneInGroups(const CLayoutSet::GroupedOrder& ordered, CLayoutSet& out,
                   const OptTopLevelLayout* excluded, bool defer)
{
    out.RemoveAll();
    if (ordered.empty())
        return;
    // With the room reserved, Add does not allocate, so it cannot throw after release has given up
    // the clone and leak it.
    out.Reserve(ordered.size());

    OptTopLevelLayout* currentMaster = nullptr;
    std::size_t currentKey = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = 0; i < ordered.size(); ++i)
    {
        const std::size_t key = ordered[i].key;
        OptTopLevelLayout* const layout = ordered[i].layout;
        const bool leadsGroup = ordered[i].leadsGroup;
        if (layout == excluded)
        {
            // The master sorts before its copies, so its clone already exists here and carries the
            // source's count. Leaving out one of two copies takes that count from 2 to 1; the test
            // for more than 0 keeps it from going below zero.
            if (!leadsGroup && currentMaster != nullptr && currentKey == key &&
                currentMaster->GetIdenticalCopiesCount() > 0)
                currentMaster->SetIdenticalCopies(currentMaster->GetIdenticalCopiesCount() - 1);
            continue;
        }
        // Both kinds of clone still carry the source's group data, so each branch below must reset
        // or relink it, or the clone would point at a layout of the source set.
        std::unique_ptr<OptTopLevelLayout> copy =
            defer ? layout->CloneDeferringCandidates() : layout->CloneSharingAlternatives(true);
        if (leadsGroup)
        {
            copy->SetIdenticalTo(nullptr);
            currentMaster = copy.get();
            currentKey = key;
        }
        else if (currentMaster != nullptr && currentKey == key)
        {
            copy->LinkAsCopyOf(currentMaster);
        }
        else
        {
            // The group's master was left out: its next copy leads the group, counting the
            // copies that follow it, and keeps the group's alternatives.
            unsigned following = 0;
            // A group's entries are adjacent, so the count stops at the first other key. For M,
            // M1, M2 with M left out, M1 gets a count of 1 and becomes the current master, and M2
            // then links to it in the branch above.
            for (std::size_t j = i + 1; j < ordered.size() && ordered[j].key == key; ++j)
            {
                if (ordered[j].layout != excluded)
                    ++following;
            }
            copy->SetIdenticalTo(nullptr);
            copy->SetIdenticalCopies(following);
            currentMaster = copy.get();
            currentKey = key;
        }
        out.Add(copy.release());
    }
}

} // namespace

CLayoutSet::~CLayoutSet() = default;

// Drops only the first entry of the layout and keeps the order of the rest. Links and copy counts
// of other layouts in its group are not adjusted, and the caller becomes responsible for the
// removed layout.
bool CLayoutSet::Remove(const OptTopLevelLayout* layout)
{
    const auto it = std::find(m_layouts.begin(), m_layouts.end(), layout);
    if (it == m_layouts.end())
        return false;
    m_layouts.erase(it);
    return true;
}

void CLayoutSet::GetTopLevelLayouts(std::vector<ITopLevelLayout*>& out) const
{
    out.reserve(out.size() + m_layouts.size());
    for (OptTopLevelLayout* layout : m_layouts)
        out.push_back(layout);
}

// The order is worked out before out is cleared, and the clones take their candidates at once, so
// no later CollectPendingCandidates call is needed.
void CLayoutSet::CloneGrouped(CLayoutSet& out) const
{
    CloneInGroups(GroupedOrderOf(m_layouts), out, nullptr, false);
}

void CLayoutSet::CloneWithout(CLayoutSet& out, const OptTopLevelLayout* excluded) const
{
    CloneInGroups(GroupedOrderOf(m_layouts), out, excluded, true);
}

CLayoutSet::GroupedOrder CLayoutSet::GetGroupedOrder() const
{
    return GroupedOrderOf(m_layouts);
}

// The entries hold pointers to the source layouts, so those must still be alive and their grouping
// unchanged since the order was taken. Nothing is sorted here, which is what makes repeated calls
// with different excluded layouts cheap.
void CLayoutSet::CloneWithout(const GroupedOrder& order, CLayoutSet& out, const OptTopLevelLayout* excluded)
{
    CloneInGroups(order, out, excluded, true);
}

// Belongs on the set that CloneWithout filled, before the candidates of its layouts are read.
void CLayoutSet::CollectPendingCandidates()
{
    for (OptTopLevelLayout* layout : m_layouts)
        layout->CollectPendingCandidates();
}

// out must be another set: its list is cleared before this one is read. Clones go in at the same
// index as their source, which is what lets a position in this list stand for the clone in out.
void CLayoutSet::CloneInOrder(CLayoutSet& out) const
{
    out.RemoveAll();
    out.Reserve(m_layouts.size());
    for (const OptTopLevelLayout* layout : m_layouts)
        out.Add(layout->CloneSharingAlternatives(true).release());
    // Each copy's master is the copy of its master, found by the master's position.
    const PositionIndex positions = PositionsOf(m_layouts);
    // Runs after all clones are added, because a copy may stand before its master in the list.
    // Until this step a clone still names the source's master, which is the address looked up in
    // positions.
    for (OptTopLevelLayout* copy : out)
    {
        if (!copy->IsIdenticalCopy())
            continue;
        const std::optional<std::size_t> master = PositionOf(positions, copy->GetIdenticalTo());
        copy->SetIdenticalTo(master ? out.GetAt(*master) : nullptr);
    }
}

// The new layout at each index belongs to the source layout at the same index. Links and counts
// are cleared because every result stands for itself, even where the source was a copy. out must
// not be this set, whose list would be cleared first.
void CLayoutSet::CloneEmpty(CLayoutSet& out) const
{
    out.RemoveAll();
    for (const OptTopLevelLayout* layout : m_layouts)
    {
        std::unique_ptr<OptTopLevelLayout> empty = layout->CreateEmptyLike();
        empty->SetIdenticalTo(nullptr);
        empty->SetIdenticalCopies(0);
        empty->ResetAlternatives();
        out.Add(empty.release());
    }
}

// Any other set that lists the same layouts is left with dangling pointers, since copying a set
// copies only the pointers.
void CLayoutSet::DeleteAll()
{
    for (OptTopLevelLayout* layout : m_layouts)
        delete layout;
    m_layouts.clear();
}

void CLayoutSet::RemoveEmptyLayouts()
{
    // A partition keeps the empty layouts' pointers intact behind the kept ones, so they can still
    // be deleted; std::remove_if would leave unspecified values there.
    const auto kept = std::stable_partition(m_layouts.begin(), m_layouts.end(),
                                            [](const OptTopLevelLayout* l) { return !l->IsEmpty(); });
    for (auto it = kept; it != m_layouts.end(); ++it)
        delete *it;
    m_layouts.erase(kept, m_layouts.end());
}

void CLayoutSet::ClearAll()
{
    for (OptTopLevelLayout* layout : m_layouts)
        layout->Clear();
}

void CLayoutSet::CollectParts(std::vector<const PartProxy*>& out) const
{
    for (const OptTopLevelLayout* layout : m_layouts)
    {
        const auto& parts = layout->GetPartList();
        out.insert(out.end(), parts.begin(), parts.end());
    }
}

bool CLayoutSet::HasSameParts(const CLayoutSet& other) const
{
    const PartsInclusion inclusion = CompareParts(other);
    return inclusion.holdsOther && inclusion.heldByOther;
}

// Walks both sorted lists side by side, and each part without a partner disproves one inclusion.
// With A, A, B here and A, B there, the second A finds no partner: heldByOther turns false and
// holdsOther stays true. Two empty sets include each other. Parts are matched by address, so both
// sets must refer to the same PartProxy objects.
CLayoutSet::PartsInclusion CLayoutSet::CompareParts(const CLayoutSet& other) const
{
    std::vector<const PartProxy*> mine;
    std::vector<const PartProxy*> theirs;
    CollectParts(mine);
    other.CollectParts(theirs);
    // Only a part compares equal to itself in any order, so inclusion does not depend on the
    // order the lists are sorted in: by address is the cheapest.
    const std::less<const PartProxy*> before;
    std::sort(mine.begin(), mine.end(), before);
    std::sort(theirs.begin(), theirs.end(), before);
    PartsInclusion inclusion{true, true};
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < mine.size() && j < theirs.size())
    {
        if (before(mine[i], theirs[j]))
        {
            inclusion.heldByOther = false;
            ++i;
        }
        else if (before(theirs[j], mine[i]))
        {
            inclusion.holdsOther = false;
            ++j;
        }
        else
        {
            ++i;
            ++j;
        }
    }
    // Whatever is left when one list runs out has no partner in the other, so the rest need not be
    // walked.
    if (i < mine.size())
        inclusion.heldByOther = false;
    if (j < theirs.size())
        inclusion.holdsOther = false;
    return inclusion;
}

// Width and length must each match, so a sheet with the two swapped does not count. A master that
// still has copies is passed over, and list order decides among several matches.
OptTopLevelLayout* CLayoutSet::FindSameSizeLayout(const OptTopLevelLayout* layout) const
{
    for (OptTopLevelLayout* candidate : m_layouts)
    {
        if (candidate == layout)
            continue;
        if (candidate->GetTrimmedWidth() == layout->GetTrimmedWidth() &&
            candidate->GetTrimmedLength() == layout->GetTrimmedLength() &&
            (candidate->IsIdenticalCopy() || candidate->GetIdenticalCopiesCount() == 0))
            return candidate;
    }
    return nullptr;
}

void CLayoutSet::SetLocalOptMode(int mode)
{
    for (OptTopLevelLayout* layout : m_layouts)
        layout->GetLocalOpt().SetMode(mode);
}

void CLayoutSet::SetPartOrder(int partOrder)
{
    for (OptTopLevelLayout* layout : m_layouts)
        layout->SetPartOrder(partOrder);
}

void CLayoutSet::ResetGeometryStyle()
{
    for (OptTopLevelLayout* layout : m_layouts)
        layout->GetLocalOpt().SetGeometryStyle(StdLayout);
}

// Sets the strip style and the geometry style from the same choice, so that the two agree on every
// layout afterwards.
void CLayoutSet::ResetCutOrientation(bool ripFirst)
{
    for (OptTopLevelLayout* layout : m_layouts)
    {
        layout->ApplyStripStyle(ripFirst, false, false);
        layout->GetLocalOpt().SetGeometryStyle(ripFirst ? PreferRip : PreferCross);
    }
}

double CLayoutSet::GetPartsArea() const
{
    double area = 0.0;
    for (const OptTopLevelLayout* layout : m_layouts)
        area += PartsAreaOf(layout);
    return area;
}

double CLayoutSet::GetOffCutPartsArea() const
{
    double area = 0.0;
    for (const OptTopLevelLayout* layout : m_layouts)
    {
        if (layout->IsOffCutStock())
            area += PartsAreaOf(layout);
    }
    return area;
}

double CLayoutSet::GetInventoryPartsArea() const
{
    double area = 0.0;
    for (const OptTopLevelLayout* layout : m_layouts)
    {
        if (layout->IsFromInventory())
            area += PartsAreaOf(layout);
    }
    return area;
}

// Measured against the rough area, so trimmed-off edges count as waste: a sheet of 3000 rough with
// parts of 2400 adds 600. Saw kerf is not deducted from it either.
double CLayoutSet::GetWasteArea() const
{
    double waste = 0.0;
    for (const OptTopLevelLayout* layout : m_layouts)
    {
        const StockProxy* stock = layout->GetStock();
        waste += (stock == nullptr ? 0.0 : stock->canvas.GetRoughArea()) - PartsAreaOf(layout);
    }
    return waste;
}

// Uses trimmed and kerfed areas where GetWasteArea uses rough and net ones, so the two results are
// not comparable. An excluded layout that is not in the list changes nothing.
double CLayoutSet::GetWasteAreaExcluding(const OptTopLevelLayout* excluded) const
{
    double free = 0.0;
    for (const OptTopLevelLayout* layout : m_layouts)
    {
        if (layout == excluded)
            continue;
        const StockProxy* stock = layout->GetStock();
        free += (stock == nullptr ? 0.0 : stock->canvas.GetTrimmedArea()) - KerfedPartsAreaOf(layout);
    }
    return free;
}

// Charges each sheet in full however little of it is used: two sheets costing 50 with parts of 40
// in total give 100 / 40 = 2.5.
double CLayoutSet::GetCostPerUsedArea() const
{
    double cost = 0.0;
    for (const OptTopLevelLayout* layout : m_layouts)
    {
        if (const StockProxy* stock = layout->GetStock())
            cost += stock->canvas.GetFullStockCost();
    }
    const double partsArea = GetPartsArea();
    // The negated test also catches a NaN area, which would pass a plain comparison with zero.
    if (!(partsArea > 0.0))
        return std::numeric_limits<double>::infinity();
    return cost / partsArea;
}

// Charges only the area that parts cover, unlike GetCostPerUsedArea: a unit cost of 2 with parts
// of 30 adds 60, whatever the size of the sheet.
double CLayoutSet::GetProRatedCost() const
{
    double cost = 0.0;
    for (const OptTopLevelLayout* layout : m_layouts)
        cost += ProRatedCostOf(layout);
    return cost;
}

std::int64_t CLayoutSet::GetLargestOffCutArea() const
{
    std::int64_t largest = 0;
    for (const OptTopLevelLayout* layout : m_layouts)
        largest = std::max(largest, LargestOffCutAreaOf(layout));
    return largest;
}

long long CLayoutSet::GetTotalAlignment() const
{
    long long total = 0;
    for (const OptTopLevelLayout* layout : m_layouts)
        total += layout->TotalAlignment();
    return total;
}

long long CLayoutSet::GetEdgeAlignmentCount() const
{
    long long total = 0;
    for (const OptTopLevelLayout* layout : m_layouts)
        total += layout->EdgeAlignmentCount();
    return total;
}

double CLayoutSet::PartsAreaOf(const OptTopLevelLayout* layout)
{
    double area = 0.0;
    for (const PartProxy* part : layout->GetPartList())
        area += part->descriptor.area;
    return area;
}

double CLayoutSet::KerfedPartsAreaOf(const OptTopLevelLayout* layout)
{
    double area = 0.0;
    for (const PartProxy* part : layout->GetPartList())
        area += part->descriptor.kerfedArea;
    return area;
}

double CLayoutSet::ProRatedCostOf(const OptTopLevelLayout* layout)
{
    const double partsArea = PartsAreaOf(layout);
    const StockProxy* stock = layout->GetStock();
    if (!(partsArea > 0.0) || stock == nullptr)
        return 0.0;
    return stock->canvas.GetUnitAreaCost() * partsArea;
}

std::int64_t CLayoutSet::LargestOffCutAreaOf(const OptTopLevelLayout* layout)
{
    std::int64_t largest = 0;
    for (const CFreeRectangle* rect : layout->GetSubtreeFreeRects())
    {
        // Widened before multiplying, since the product of two encoded lengths can exceed 32 bits:
        // 100000 x 100000 is already 10000000000.
        const std::int64_t area =
            static_cast<std::int64_t>(rect->GetWidth().ToEncodedInt()) * rect->GetLength().ToEncodedInt();
        largest = std::max(largest, area);
    }
    return largest;
}

} // namespace optimization
