#include "Optimization/JobSolution.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/PartOrders.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/StockProxy.h"
#include "Optimization/StockUsageTracker.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace optimization
{

JobSolution::JobSolution(const std::vector<const StockProxy*>& stocks,
                         const std::vector<const PartProxy*>& parts)
    : m_layouts(std::make_unique<CLayoutSet>())
{
    // The run's own order, kept once for every clone: walks and ties then never depend on where
    // the proxies happen to lie in memory.
    auto stockOrder = std::make_shared<std::vector<const StockProxy*>>();
    for (const StockProxy* stock : stocks)
        if (stock && m_stockUsage.find(stock) == m_stockUsage.end())
        {
            m_stockUsage.emplace(stock, std::make_shared<StockUsageTracker>(stock, stockOrder->size()));
            stockOrder->push_back(stock);
        }
    auto partOrder = std::make_shared<std::vector<const PartProxy*>>();
    auto partRank = std::make_shared<std::map<const PartProxy*, std::size_t>>();
    m_partTrackers = std::make_shared<std::vector<PartUsageTracker>>();
    for (const PartProxy* part : parts)
        if (part && partRank->emplace(part, partOrder->size()).second)
        {
            partOrder->push_back(part);
            m_partTrackers->emplace_back(part);
        }
    m_stockOrder = std::move(stockOrder);
    m_partOrderInRun = std::move(partOrder);
    m_partRank = std::move(partRank);
    m_rankOrders = std::make_shared<RankOrders>();
    m_partList = GetPartTrackers();
}

JobSolution::~JobSolution()
{
    m_layouts->DeleteAll();
}

std::unique_ptr<JobSolution> JobSolution::CloneTrackers() const
{
    std::unique_ptr<JobSolution> copy(new JobSolution());
    copy->m_partOrder = m_partOrder;
    copy->m_layouts = std::make_unique<CLayoutSet>();
    for (const auto& [stock, tracker] : m_stockUsage)
        copy->m_stockUsage.emplace(stock, tracker->Clone());
    copy->m_partTrackers = std::make_shared<std::vector<PartUsageTracker>>(*m_partTrackers);
    copy->m_stockOrder = m_stockOrder;
    copy->m_partOrderInRun = m_partOrderInRun;
    copy->m_partRank = m_partRank;
    copy->m_rankOrders = m_rankOrders;
    // The same order as this list, each entry the clone's tracker at the same place in the block.
    const PartUsageTracker* const first = m_partTrackers->data();
    copy->m_partList.reserve(m_partList.size());
    for (const auto& tracker : m_partList)
        copy->m_partList.push_back(copy->TrackerAt(static_cast<std::size_t>(tracker.get() - first)));
    copy->m_partListOrder = m_partListOrder;
    return copy;
}

std::unique_ptr<JobSolution> JobSolution::CloneExactly() const
{
    std::unique_ptr<JobSolution> copy = CloneTrackers();
    m_layouts->CloneInOrder(copy->GetLayouts());
    return copy;
}

bool JobSolution::TakeOverCopyOf(const JobSolution& other)
{
    if (&other == this || other.m_partOrderInRun != m_partOrderInRun || other.m_stockOrder != m_stockOrder)
        return false;
    m_layouts->DeleteAll();
    other.m_layouts->CloneInOrder(*m_layouts);
    // The same parts in the same places of the block: the trackers handed out stay valid.
    std::copy(other.m_partTrackers->begin(), other.m_partTrackers->end(), m_partTrackers->begin());
    for (const auto& [stock, tracker] : other.m_stockUsage)
        if (const auto found = m_stockUsage.find(stock); found != m_stockUsage.end())
            found->second->SetUsedCount(tracker->GetUsedCount());
    return true;
}

std::shared_ptr<PartUsageTracker> JobSolution::TrackerAt(std::size_t rank) const
{
    return std::shared_ptr<PartUsageTracker>(m_partTrackers, &(*m_partTrackers)[rank]);
}

PartUsageTracker* JobSolution::FindTracker(const PartProxy* part) const
{
    const auto found = m_partRank->find(part);
    return found == m_partRank->end() ? nullptr : &(*m_partTrackers)[found->second];
}

const JobSolution::PartTrackerMap& JobSolution::GetPartUsage() const
{
    std::call_once(m_partUsageBuilt, [this] {
        for (std::size_t rank = 0; rank < m_partTrackers->size(); ++rank)
            m_partUsage.emplace((*m_partOrderInRun)[rank], TrackerAt(rank));
    });
    return m_partUsage;
}

JobSolution::StockTrackerList JobSolution::GetStockTrackers() const
{
    StockTrackerList trackers;
    trackers.reserve(m_stockOrder->size());
    for (const StockProxy* stock : *m_stockOrder)
        trackers.push_back(m_stockUsage.at(stock));
    return trackers;
}

JobSolution::PartTrackerList JobSolution::GetPartTrackers() const
{
    PartTrackerList trackers;
    trackers.reserve(m_partTrackers->size());
    for (std::size_t rank = 0; rank < m_partTrackers->size(); ++rank)
        trackers.push_back(TrackerAt(rank));
    return trackers;
}

std::shared_ptr<StockUsageTracker> JobSolution::GetStockTracker(const StockProxy* stock) const
{
    const auto found = m_stockUsage.find(stock);
    return found == m_stockUsage.end() ? nullptr : found->second;
}

std::shared_ptr<PartUsageTracker> JobSolution::GetPartTracker(const PartProxy* part) const
{
    const auto found = m_partRank->find(part);
    return found == m_partRank->end() ? nullptr : TrackerAt(found->second);
}

namespace
{

// One sort entry with its keys worked out once. Entries are ordered by the order's key (larger
// first), then the part number, then the run's order, which together are total, so the result
// never depends on where the proxies lie in memory; copies of one part keep their order. This
// equals sorting by run order, then by part number, then stable by the key. Plain members, so
// that a buffer of them on the stack costs nothing to set up.
struct SortEntry
{
    std::int64_t key;
    std::int64_t secondKey;
    std::uint32_t partNumber;
    const PartProxy* part;
    std::size_t position;
};

// Every trial sorts the parts of its node, mostly a few: up to this many are sorted on the stack.
constexpr std::size_t SortEntriesOnStack = 64;

void SortInPartOrder(std::vector<const PartProxy*>& items, int order,
                     const std::map<const PartProxy*, std::size_t>& ranks)
{
    const std::size_t count = items.size();
    if (count < 2)
        return;
    std::array<SortEntry, SortEntriesOnStack> onStack;
    std::vector<SortEntry> onHeap;
    SortEntry* entries = onStack.data();
    if (count > onStack.size())
    {
        onHeap.resize(count);
        entries = onHeap.data();
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        const PartProxy* part = items[i];
        const auto [key, secondKey] = PartOrderKey(order, part->descriptor);
        entries[i] = {key, secondKey, part->descriptor.partNumber, part, i};
    }
    // The run's order is looked up only for different parts that tie on both keys, which is rare.
    const auto rankOf = [&ranks](const PartProxy* part) {
        const auto found = ranks.find(part);
        return found == ranks.end() ? std::numeric_limits<std::size_t>::max() : found->second;
    };
    std::sort(entries, entries + count, [&rankOf](const SortEntry& a, const SortEntry& b) {
        if (a.key != b.key)
            return a.key > b.key;
        if (a.secondKey != b.secondKey)
            return a.secondKey > b.secondKey;
        if (a.partNumber != b.partNumber)
            return a.partNumber < b.partNumber;
        if (a.part != b.part)
        {
            const std::size_t rankA = rankOf(a.part);
            const std::size_t rankB = rankOf(b.part);
            if (rankA != rankB)
                return rankA < rankB;
        }
        return a.position < b.position;
    });
    for (std::size_t i = 0; i < count; ++i)
        items[i] = entries[i].part;
}

} // namespace

void JobSolution::SortParts(PartList& parts, int order) const
{
    SortInPartOrder(parts, order, *m_partRank);
}

std::vector<std::pair<std::int64_t, std::int64_t>> JobSolution::SortKeys(int order) const
{
    std::vector<std::pair<std::int64_t, std::int64_t>> keys;
    keys.reserve(m_partOrderInRun->size());
    for (const PartProxy* part : *m_partOrderInRun)
        keys.push_back(PartOrderKey(order, part->descriptor));
    return keys;
}

// One slot per distinct key of the orders: orders out of range sort as order 0.
struct JobSolution::RankOrders
{
    static std::size_t SlotOf(int order) { return order > 0 && order < PartOrderCount ? order : 0; }

    std::array<std::once_flag, PartOrderCount> built;
    std::array<std::vector<std::size_t>, PartOrderCount> ranks;
};

const std::vector<std::size_t>& JobSolution::RanksInOrder(int order) const
{
    const std::size_t slot = RankOrders::SlotOf(order);
    std::call_once(m_rankOrders->built[slot], [this, order, slot] {
        std::vector<const PartProxy*> parts = *m_partOrderInRun;
        SortParts(parts, order);
        std::vector<std::size_t>& ranks = m_rankOrders->ranks[slot];
        ranks.reserve(parts.size());
        for (const PartProxy* part : parts)
            ranks.push_back(m_partRank->at(part));
    });
    return m_rankOrders->ranks[slot];
}

void JobSolution::SetPartOrder(int order)
{
    m_partOrder = order;
    // The rebuilds set the order before every sheet they lay out, mostly the one already set.
    if (m_partListOrder == order)
        return;
    const std::vector<std::size_t>& ranks = RanksInOrder(order);
    const std::size_t count = m_partList.size();
    assert(count == ranks.size());
    // Where each part's tracker lies now, by its rank.
    std::array<std::size_t, SortEntriesOnStack> onStack;
    std::vector<std::size_t> onHeap;
    std::size_t* where = onStack.data();
    if (count > onStack.size())
    {
        onHeap.resize(count);
        where = onHeap.data();
    }
    const PartUsageTracker* const first = m_partTrackers->data();
    const auto rankOf = [first](const std::shared_ptr<PartUsageTracker>& tracker) {
        return static_cast<std::size_t>(tracker.get() - first);
    };
    for (std::size_t i = 0; i < count; ++i)
        where[rankOf(m_partList[i])] = i;
    // In place, one swap per tracker out of its place: a walk over the list may be going on while
    // a rebuild re-sorts it.
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::size_t from = where[ranks[i]];
        if (from == i)
            continue;
        where[rankOf(m_partList[i])] = from;
        where[ranks[i]] = i;
        std::swap(m_partList[i], m_partList[from]);
    }
    m_partListOrder = order;
}

void JobSolution::RecountStockUsage()
{
    for (auto& entry : m_stockUsage)
        entry.second->SetUsedCount(0);
    for (OptTopLevelLayout* layout : *m_layouts)
    {
        const auto found = m_stockUsage.find(layout->GetStock());
        if (found == m_stockUsage.end())
            continue;
        StockUsageTracker& tracker = *found->second;
        layout->SetFromInventory(tracker.HasInventoryLeft() ? 1 : 0);
        tracker.IncrementUsedCount();
    }
}

namespace
{

// Same stock, same size within the tolerance, and the same parts (lists already sorted).
bool IsSameSheet(const OptTopLevelLayout* a, const OptTopLevelLayout* b)
{
    return a->GetStock() == b->GetStock() && a->GetWidth() == b->GetWidth() &&
           a->GetLength() == b->GetLength() && a->GetPartList() == b->GetPartList();
}

// What every pair of sheets IsSameSheet finds alike shares: their stock and parts. The sizes are
// alike within a tolerance, which no hash can follow, so they are left to IsSameSheet.
std::size_t SameSheetHash(const OptTopLevelLayout* sheet)
{
    // The multiplier of the 64-bit FNV-1a hash: it spreads every bit of a pointer over the word.
    constexpr std::uint64_t Spread = 0x100000001b3ULL;
    std::uint64_t hash = reinterpret_cast<std::uintptr_t>(sheet->GetStock());
    for (const PartProxy* part : sheet->GetPartList())
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(part)) * Spread;
    return static_cast<std::size_t>(hash);
}

} // namespace

void JobSolution::GroupIdenticalLayouts()
{
    CLayoutSet::List& list = m_layouts->GetList();
    // Only sheets of one hash can be alike: each is compared with the later sheets of its hash
    // alone, in list order, so the links are those of comparing every sheet with every later one.
    // That cost a job of some 700 sheets 4 M instructions per regrouping, and the re-cut pass
    // regroups after every sheet that gave parts away, in turn on one thread.
    std::vector<std::pair<std::size_t, std::size_t>> byHash;
    byHash.reserve(list.size());
    for (std::size_t q = 0; q < list.size(); ++q)
    {
        OptTopLevelLayout* layout = list[q];
        layout->SetIdenticalTo(nullptr);
        layout->SetIdenticalCopies(0);
        layout->SortPartList();
        byHash.emplace_back(SameSheetHash(layout), q);
    }
    std::sort(byHash.begin(), byHash.end());
    for (std::size_t first = 0; first < byHash.size();)
    {
        std::size_t end = first + 1;
        while (end < byHash.size() && byHash[end].first == byHash[first].first)
            ++end;
        for (std::size_t q = first; q + 1 < end; ++q)
        {
            OptTopLevelLayout* master = list[byHash[q].second];
            if (master->IsIdenticalCopy())
                continue;
            for (std::size_t r = q + 1; r < end; ++r)
            {
                OptTopLevelLayout* copy = list[byHash[r].second];
                if (copy->IsIdenticalCopy() || !IsSameSheet(master, copy))
                    continue;
                copy->LinkAsCopyOf(master);
                master->SetIdenticalCopies(master->GetIdenticalCopiesCount() + 1);
            }
        }
        first = end;
    }
}

void JobSolution::RestyleLayouts()
{
    for (OptTopLevelLayout* layout : *m_layouts)
        layout->AdoptIdenticalAlternativeStyle();
}

bool JobSolution::IsAnyPartUnplaced() const
{
    for (const PartUsageTracker& tracker : *m_partTrackers)
        if (!tracker.IsSkippedPreOpt() && tracker.IsAnyCopyUnplaced())
            return true;
    return false;
}

JobSolution::PartTrackerList JobSolution::GetUnplacedParts() const
{
    PartTrackerList unplaced;
    for (std::size_t rank = 0; rank < m_partTrackers->size(); ++rank)
    {
        const PartUsageTracker& tracker = (*m_partTrackers)[rank];
        if (!tracker.IsSkippedPreOpt() && tracker.IsAnyCopyUnplaced())
            unplaced.push_back(TrackerAt(rank));
    }
    return unplaced;
}

JobSolution::PartList JobSolution::ExpandUnplacedCopies(const PartTrackerList& trackers)
{
    std::size_t total = 0;
    for (const auto& tracker : trackers)
        if (!tracker->IsSkippedPreOpt())
            total += tracker->GetUnplacedCopiesCount();
    PartList copies;
    copies.reserve(total);
    for (const auto& tracker : trackers)
        if (!tracker->IsSkippedPreOpt())
            copies.insert(copies.end(), tracker->GetUnplacedCopiesCount(), tracker->GetPartProxy());
    return copies;
}

bool JobSolution::CanUseAnotherPiece(const StockUsageTracker& tracker, bool inventoryOnly)
{
    const InitialInventory& inventory = tracker.GetStock()->inventory;
    const bool limited = inventory.unlimited == 0;
    const std::uint32_t used = tracker.GetUsedCount();
    if (limited && !inventory.purchasable && used >= inventory.count)
        return false;
    if (inventoryOnly && limited && inventory.count != 0 && used == inventory.count)
        return false;
    return true;
}

bool JobSolution::HasCopiesForLayout(const OptTopLevelLayout* layout) const
{
    std::vector<const PartProxy*> parts = layout->GetPartList();
    std::sort(parts.begin(), parts.end());
    for (auto first = parts.begin(); first != parts.end();)
    {
        const auto last = std::upper_bound(first, parts.end(), *first);
        const auto needed = static_cast<std::uint64_t>(last - first);
        const PartUsageTracker* tracker = FindTracker(*first);
        if (!tracker || tracker->GetUnplacedCopiesCount() < needed)
            return false;
        first = last;
    }
    return true;
}

void JobSolution::DetachFromIdenticalGroup(OptTopLevelLayout* layout, CLayoutSet& layouts, bool regroup)
{
    if (layout->IsIdenticalCopy())
    {
        OptTopLevelLayout* master = layout->GetIdenticalTo();
        if (master->GetIdenticalCopiesCount() > 0)
            master->SetIdenticalCopies(master->GetIdenticalCopiesCount() - 1);
        layout->Unlink();
    }
    else if (layout->GetIdenticalCopiesCount() > 0)
    {
        // The first copy in list order takes over the group and its alternatives.
        OptTopLevelLayout* newMaster = nullptr;
        for (OptTopLevelLayout* other : layouts)
        {
            if (other == layout || other->GetIdenticalTo() != layout)
                continue;
            if (!newMaster)
            {
                newMaster = other;
                newMaster->SetIdenticalTo(nullptr);
                newMaster->SetIdenticalCopies(0);
            }
            else
            {
                other->LinkAsCopyOf(newMaster);
                newMaster->SetIdenticalCopies(newMaster->GetIdenticalCopiesCount() + 1);
            }
        }
        layout->Unlink();
    }
    if (regroup)
        JoinIdenticalGroup(layout, layouts);
}

void JobSolution::JoinIdenticalGroup(OptTopLevelLayout* layout, CLayoutSet& layouts)
{
    // A copy already belongs to a group; moving it would leave its old master's count wrong.
    if (layout->IsIdenticalCopy())
        return;
    for (OptTopLevelLayout* sheet : layouts)
        sheet->SortPartList();
    layout->SortPartList();
    OptTopLevelLayout* master = nullptr;
    for (OptTopLevelLayout* candidate : layouts)
        if (candidate != layout && !candidate->IsIdenticalCopy() && IsSameSheet(candidate, layout))
        {
            master = candidate;
            break;
        }
    if (!master)
        return;
    master->SetIdenticalCopies(master->GetIdenticalCopiesCount() + layout->GetIdenticalCopiesCount() + 1);
    for (OptTopLevelLayout* sheet : layouts)
        if (sheet != layout && sheet->GetIdenticalTo() == layout)
            sheet->LinkAsCopyOf(master);
    layout->LinkAsCopyOf(master);
}

} // namespace optimization
