#include "Optimization/TrialMemo.h"

#include "Optimization/HashMix.h"
#include "Optimization/OptPartLayout.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/PlacedPart.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <typeinfo>
#include <utility>

namespace optimization
{

namespace
{

// Inline: a memo's comparison asks it for every node of a sheet.
[[gnu::always_inline]] inline bool SameCutState(const CutState& a, const CutState& b)
{
    return a.direction == b.direction && a.topLevel == b.topLevel && a.stage == b.stage &&
           a.stripDirection == b.stripDirection && a.forcedDirection == b.forcedDirection &&
           a.inheritedDirection == b.inheritedDirection && a.styleMarker == b.styleMarker &&
           a.flipped == b.flipped;
}

bool SameSettings(const ParLocalOpt& a, const ParLocalOpt& b)
{
    return a.GetVariant() == b.GetVariant() && a.GetLevel() == b.GetLevel() && a.GetMode() == b.GetMode() &&
           a.GetGeometryStyle() == b.GetGeometryStyle() && a.GetReserved() == b.GetReserved() &&
           a.GetFlag() == b.GetFlag() && a.GetSpare() == b.GetSpare() && a.GetPartOrder() == b.GetPartOrder();
}

bool SameChild(const OptLayout* a, const OptLayout* b)
{
    if (!a || !b)
        return a == b;
    return TrialMemo::SameTree(*a, *b);
}

std::atomic<std::uint64_t> g_nextSerial{1};

} // namespace

TrialMemo::TrialMemo(const OptTopLevelLayout* sheet, std::size_t hash, bool skipDirectionChanges,
                     std::size_t units)
    : m_hash(hash), m_skipDirectionChanges(skipDirectionChanges),
      m_serial(g_nextSerial.fetch_add(1, std::memory_order_relaxed)), m_failures(units), m_ownParts(units)
{
    if (sheet != nullptr)
        Attach(*sheet);
}

TrialMemo::~TrialMemo() = default;

void TrialMemo::Attach(const OptTopLevelLayout& sheet)
{
    m_sheet.Take(sheet);
    m_attached = true;
}

void TrialMemo::Imprint::Take(const OptTopLevelLayout& sheet)
{
    m_stock = sheet.GetStock();
    m_fromInventory = sheet.GetFromInventory();
    m_partList.assign(sheet.GetPartList().begin(), sheet.GetPartList().end());
    const ParLocalOpt& settings = sheet.GetLocalOpt();
    m_settings = Settings{settings.GetVariant(),       settings.GetLevel(),    settings.GetMode(),
                          settings.GetGeometryStyle(), settings.GetReserved(), settings.GetFlag(),
                          settings.GetSpare(),         settings.GetPartOrder()};
    m_nodes.clear();
    // A part's node, the container that holds it and a region per part are about what a tree holds.
    m_nodes.reserve(3 * sheet.GetPlacedParts().size() + 1);
    // A copy is a plain sheet at the origin.
    m_treeStamp = 0;
    if (sheet.GetX() == 0 && sheet.GetY() == 0 && Record(sheet))
    {
        m_nodes.front().type = &typeid(OptTopLevelLayout);
        m_treeStamp = sheet.GetTreeStamp();
        return;
    }
    // Else what the memo must match is the copy, which puts every content at its corner.
    OptLayout* untracked = nullptr;
    const std::unique_ptr<OptTopLevelLayout> copy = sheet.CloneTopLevelWithoutCandidates(untracked);
    m_nodes.clear();
    [[maybe_unused]] const bool recorded = Record(*copy);
    assert(recorded);
}

bool TrialMemo::Imprint::Record(const OptLayout& node)
{
    const OptLayout* content = node.GetContent();
    const OptLayout* side = node.GetSideRegion();
    const OptLayout* lower = node.GetLowerRegion();
    Node& record = m_nodes.emplace_back();
    record.type = &typeid(node);
    record.width = node.GetWidth().ToEncodedInt();
    record.length = node.GetLength().ToEncodedInt();
    record.x = node.GetX();
    record.y = node.GetY();
    record.depth = node.GetDepth();
    record.stripWidth = node.GetStripWidth().ToEncodedInt();
    record.cutState = node.GetCutState();
    record.hasContent = content != nullptr;
    record.hasSide = side != nullptr;
    record.hasLower = lower != nullptr;
    // The part nodes are the only ones that hold nothing (their class is final).
    if (node.IsContainer() == 0)
    {
        assert(*record.type == typeid(OptPartLayout));
        const auto& part = static_cast<const OptPartLayout&>(node);
        record.isPart = true;
        record.part = part.GetPart();
        record.rotation = part.GetRotation();
        record.exactFit = part.GetExactFit();
        record.placed = part.GetPlacedPart();
    }
    if (content != nullptr && (content->GetX() != node.GetX() || content->GetY() != node.GetY()))
        return false;
    return (content == nullptr || Record(*content)) && (side == nullptr || Record(*side)) &&
           (lower == nullptr || Record(*lower));
}

bool TrialMemo::Imprint::MatchesSheetFields(const OptTopLevelLayout& sheet) const
{
    if (m_nodes.empty() || sheet.GetStock() != m_stock || sheet.GetFromInventory() != m_fromInventory ||
        !std::equal(sheet.GetPartList().begin(), sheet.GetPartList().end(), m_partList.begin(),
                    m_partList.end()))
        return false;
    const ParLocalOpt& s = sheet.GetLocalOpt();
    const Settings& k = m_settings;
    return s.GetVariant() == k.variant && s.GetLevel() == k.level && s.GetMode() == k.mode &&
           s.GetGeometryStyle() == k.geometryStyle && s.GetReserved() == k.reserved &&
           s.GetFlag() == k.flag && s.GetSpare() == k.spare && s.GetPartOrder() == k.partOrder;
}

bool TrialMemo::Imprint::Matches(const OptTopLevelLayout& sheet) const
{
    std::size_t next = 0;
    return MatchesSheetFields(sheet) && MatchesTree(sheet, next);
}

bool TrialMemo::Imprint::KnowsTreeByStamp(const OptTopLevelLayout& sheet) const
{
    return m_treeStamp != 0 && sheet.GetTreeStamp() == m_treeStamp;
}

bool TrialMemo::Imprint::MatchesKnownTree(const OptTopLevelLayout& sheet) const
{
    if (!MatchesSheetFields(sheet))
        return false;
#ifndef NDEBUG
    std::size_t next = 0;
    assert(MatchesTree(sheet, next) && "a sheet's tree changed without moving its stamp on");
#endif
    return true;
}

bool TrialMemo::Imprint::MatchesByStamp(const OptTopLevelLayout& sheet) const
{
    return KnowsTreeByStamp(sheet) ? MatchesKnownTree(sheet) : Matches(sheet);
}

bool TrialMemo::Imprint::MatchesTree(const OptLayout& node, std::size_t& next) const
{
    const Node& r = m_nodes[next++];
    if (*r.type != typeid(node) || r.width != node.GetWidth().ToEncodedInt() ||
        r.length != node.GetLength().ToEncodedInt() || r.x != node.GetX() || r.y != node.GetY() ||
        r.depth != node.GetDepth() || r.stripWidth != node.GetStripWidth().ToEncodedInt() ||
        !SameCutState(r.cutState, node.GetCutState()))
        return false;
    if (r.isPart)
    {
        const auto& part = static_cast<const OptPartLayout&>(node);
        if (part.GetPart() != r.part || part.GetRotation() != r.rotation ||
            part.GetExactFit() != r.exactFit || !part.GetPlacedPart().SamePlacement(r.placed))
            return false;
    }
    const OptLayout* content = node.GetContent();
    const OptLayout* side = node.GetSideRegion();
    const OptLayout* lower = node.GetLowerRegion();
    if (r.hasContent != (content != nullptr) || r.hasSide != (side != nullptr) ||
        r.hasLower != (lower != nullptr))
        return false;
    return (content == nullptr || MatchesTree(*content, next)) &&
           (side == nullptr || MatchesTree(*side, next)) && (lower == nullptr || MatchesTree(*lower, next));
}

bool TrialMemo::HasRecords() const
{
    const MemoLock lock(m_mutex);
    return m_keptState ||
           std::any_of(m_failures.begin(), m_failures.end(), [](const Failure& f) { return f.known; });
}

void TrialMemo::NoteKeptState()
{
    const MemoLock lock(m_mutex);
    m_keptState = true;
}

bool TrialMemo::SameTree(const OptLayout& a, const OptLayout& b)
{
    // Lengths to the count: OptDim's own comparison allows a tolerance.
    const auto same = [](const OptDim& x, const OptDim& y) { return x.ToEncodedInt() == y.ToEncodedInt(); };
    if (typeid(a) != typeid(b) || !same(a.GetWidth(), b.GetWidth()) || !same(a.GetLength(), b.GetLength()) ||
        a.GetX() != b.GetX() || a.GetY() != b.GetY() || a.GetDepth() != b.GetDepth() ||
        !same(a.GetStripWidth(), b.GetStripWidth()) || !SameCutState(a.GetCutState(), b.GetCutState()))
        return false;
    // The grid choice is left out: a copy does not keep it, and the trials run on copies.
    // Both are of one type already: a part node is an OptPartLayout, which has no subclass.
    if (typeid(a) == typeid(OptPartLayout))
    {
        const auto* part = static_cast<const OptPartLayout*>(&a);
        const auto& other = static_cast<const OptPartLayout&>(b);
        if (part->GetPart() != other.GetPart() || part->GetRotation() != other.GetRotation() ||
            part->GetExactFit() != other.GetExactFit() || !(part->GetPlacedPart() == other.GetPlacedPart()))
            return false;
    }
    return SameChild(a.GetContent(), b.GetContent()) && SameChild(a.GetSideRegion(), b.GetSideRegion()) &&
           SameChild(a.GetLowerRegion(), b.GetLowerRegion());
}

bool TrialMemo::SameSheet(const OptTopLevelLayout& a, const OptTopLevelLayout& b)
{
    // The identical-copy links are left out: a trial's copy stands alone while it is refilled.
    return a.GetStock() == b.GetStock() && a.GetFromInventory() == b.GetFromInventory() &&
           a.GetPartList() == b.GetPartList() && SameSettings(a.GetLocalOpt(), b.GetLocalOpt()) &&
           SameTree(a, b);
}

std::size_t TrialMemo::Hash(const OptTopLevelLayout& sheet)
{
    std::size_t hash = reinterpret_cast<std::uintptr_t>(sheet.GetStock());
    MixHash(hash, sheet.GetPartList().size());
    MixHash(hash, static_cast<std::uint32_t>(sheet.GetWidth().ToEncodedInt()));
    MixHash(hash, static_cast<std::uint32_t>(sheet.GetLength().ToEncodedInt()));
    MixHash(hash, static_cast<std::uint32_t>(sheet.GetCutState().direction));
    // The placed copies stand for the tree: two sheets of one tree place the same copies at the
    // same corners. They are summed, so the order of the list does not matter, and read from the
    // list, which is quicker than walking the tree; the tree itself is compared on a match.
    // A copy's corner and turn go into one word, folded into its part once: the look-up hashes
    // every sheet it is asked about.
    constexpr std::uint64_t Turned = std::uint64_t{1} << 63;
    std::size_t placed = 0;
    for (const PlacedPart* part : sheet.GetPlacedParts())
    {
        std::size_t one = reinterpret_cast<std::uintptr_t>(part->GetPartProxy());
        const std::uint64_t corner = (std::uint64_t{static_cast<std::uint32_t>(part->GetRect().left)} << 32) |
                                     static_cast<std::uint32_t>(part->GetRect().top);
        MixHash(one, corner ^ (part->IsRotated() ? Turned : 0));
        placed += one;
    }
    MixHash(hash, placed);
    return hash;
}

bool TrialMemo::Matches(const OptTopLevelLayout& sheet, std::size_t hash, bool skipDirectionChanges,
                        std::size_t units) const
{
    return !m_sheet.Empty() && m_hash == hash && m_skipDirectionChanges == skipDirectionChanges &&
           m_failures.size() == units && m_sheet.MatchesByStamp(sheet);
}

bool TrialMemo::KnownToFail(std::size_t index, const std::vector<const PartProxy*>& parts,
                            bool stoppedByMark) const
{
    const MemoLock lock(m_mutex);
    if (index >= m_failures.size())
        return false;
    const Failure& failure = m_failures[index];
    if (!failure.known || failure.failedAt >= parts.size() || failure.failedAt >= failure.parts.size())
        return false;
    if (failure.failedAt >= 1 && failure.stoppedByMark != stoppedByMark)
        return false;
    const auto end = static_cast<std::ptrdiff_t>(failure.failedAt) + 1;
    return std::equal(parts.begin(), parts.begin() + end, failure.parts.begin());
}

void TrialMemo::Record(std::size_t index, const std::vector<const PartProxy*>& parts, std::size_t failedAt,
                       bool stoppedByMark)
{
    const MemoLock lock(m_mutex);
    if (index >= m_failures.size())
        return;
    Failure& failure = m_failures[index];
    failure.known = true;
    failure.parts.assign(parts.begin(), parts.end());
    failure.failedAt = failedAt;
    failure.stoppedByMark = stoppedByMark;
}

bool TrialMemo::OwnParts(std::size_t index, int order, std::vector<const PartProxy*>& parts) const
{
    const MemoLock lock(m_mutex);
    if (index >= m_ownParts.size() || !m_ownParts[index].known || m_ownParts[index].order != order)
        return false;
    // Room for the part a trial adds, so that adding it moves nothing.
    const PartRecord& own = m_ownParts[index].parts;
    parts.reserve(own.size() + 1);
    parts.assign(own.begin(), own.end());
    return true;
}

void TrialMemo::KeepOwnParts(std::size_t index, int order, const std::vector<const PartProxy*>& parts)
{
    const MemoLock lock(m_mutex);
    if (index >= m_ownParts.size())
        return;
    OwnPartList& own = m_ownParts[index];
    own.known = true;
    own.order = order;
    own.parts.assign(parts.begin(), parts.end());
}

std::uint64_t TrialMemoStore::NextSerial()
{
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

TrialStateShelf& TrialMemoStore::States()
{
    // Every trial asks for its thread's shelf, nearly always of the store it asked last: the
    // thread notes that one by the store's serial, which a store made later never takes.
    struct Noted
    {
        std::uint64_t store = 0;
        TrialStateShelf* shelf = nullptr;
    };
    thread_local Noted noted;
    if (noted.store != m_serial)
        noted = Noted{m_serial, &m_states.local()};
    return *noted.shelf;
}

std::shared_ptr<TrialMemo> TrialMemoStore::Find(const OptTopLevelLayout& sheet, std::size_t hash,
                                                bool skipDirectionChanges, std::size_t units) const
{
    // A lone memo of the hash, the usual case, is compared outside the lock: the runs of the
    // first pass look up side by side, and a memo's record of its sheet does not change once it
    // is in the store.
    std::shared_ptr<TrialMemo> lone;
    {
        Shard& shard = ShardOf(hash);
        const TrialMemo::MemoLock lock(shard.mutex);
        const auto end = shard.byHash.end();
        const auto first = shard.byHash.find(hash);
        if (first == end)
            return nullptr;
        // Memos of one hash lie next to each other.
        if (const auto second = std::next(first); second != end && second->first == hash)
        {
            for (auto it = first; it != end && it->first == hash; ++it)
                if (it->second->Matches(sheet, hash, skipDirectionChanges, units))
                    return it->second;
            return nullptr;
        }
        const TrialMemo& memo = *first->second;
        if (memo.m_sheet.Empty() || memo.m_skipDirectionChanges != skipDirectionChanges ||
            memo.m_failures.size() != units)
            return nullptr;
        lone = first->second;
    }
    // The store files every memo under its own hash, so only the tree is left to compare.
    if (!lone->m_sheet.MatchesByStamp(sheet))
        lone.reset();
    return lone;
}

std::shared_ptr<TrialMemo> TrialMemoStore::Find(const OptTopLevelLayout& sheet, bool skipDirectionChanges,
                                                std::size_t units, std::size_t& hash) const
{
    if (std::shared_ptr<TrialMemo> known = FindByStamp(sheet, skipDirectionChanges, units))
    {
        // The hash reads the tree and the part list's length, both as they were.
        assert(known->m_hash == TrialMemo::Hash(sheet));
        hash = known->m_hash;
        return known;
    }
    hash = TrialMemo::Hash(sheet);
    std::shared_ptr<TrialMemo> found = Find(sheet, hash, skipDirectionChanges, units);
    if (found && !found->KnowsTreeByStamp(sheet))
        Learn(found, sheet.GetTreeStamp());
    return found;
}

void TrialMemoStore::Learn(const std::shared_ptr<TrialMemo>& memo, std::uint64_t stamp) const
{
    const ArrivalsLock arrivals(m_arrivalsMutex);
    if (!memo->m_inStore || memo->m_learnedStamps.size() >= LearnedStampsPerMemo)
        return;
    memo->m_learnedStamps.push_back(stamp);
    Shard& shard = ShardOf(stamp);
    const TrialMemo::MemoLock lock(shard.mutex);
    shard.byStamp.emplace(stamp, memo);
}

std::shared_ptr<TrialMemo> TrialMemoStore::FindByStamp(const OptTopLevelLayout& sheet,
                                                       bool skipDirectionChanges, std::size_t units) const
{
    const std::uint64_t stamp = sheet.GetTreeStamp();
    Shard& shard = ShardOf(stamp);
    const TrialMemo::MemoLock lock(shard.mutex);
    const auto [first, last] = shard.byStamp.equal_range(stamp);
    for (auto it = first; it != last; ++it)
    {
        const TrialMemo& memo = *it->second;
        if (memo.m_skipDirectionChanges == skipDirectionChanges && memo.m_failures.size() == units &&
            memo.m_sheet.MatchesKnownTree(sheet))
            return it->second;
    }
    return nullptr;
}

void TrialMemoStore::Drop(TrialMemo& memo, std::vector<std::shared_ptr<TrialMemo>>& released)
{
    // What identifies the memo is read first: the indexes hold it alive until the caller lets go
    // of what they held, outside every lock.
    const TrialMemo* const dropped = &memo;
    const std::size_t hash = memo.m_hash;
    std::vector<std::uint64_t> stamps = std::move(memo.m_learnedStamps);
    if (const std::uint64_t own = memo.m_sheet.TreeStamp(); own != 0)
        stamps.push_back(own);
    memo.m_inStore = false;
    const auto dropFrom = [dropped, &released](auto& index, auto key) {
        const auto [first, last] = index.equal_range(key);
        for (auto it = first; it != last; ++it)
        {
            if (it->second.get() == dropped)
            {
                released.push_back(std::move(it->second));
                index.erase(it);
                return;
            }
        }
    };
    for (const std::uint64_t stamp : stamps)
    {
        Shard& shard = ShardOf(stamp);
        const TrialMemo::MemoLock lock(shard.mutex);
        dropFrom(shard.byStamp, stamp);
    }
    Shard& shard = ShardOf(hash);
    const TrialMemo::MemoLock lock(shard.mutex);
    dropFrom(shard.byHash, hash);
}

void TrialMemoStore::Add(std::shared_ptr<TrialMemo> memo)
{
    if (!memo)
        return;
    // The memo let go is freed once the locks are released: freeing its records takes a while.
    std::vector<std::shared_ptr<TrialMemo>> released;
    const ArrivalsLock arrivals(m_arrivalsMutex);
    memo->m_inStore = true;
    if (m_arrivals.size() < Capacity)
        m_arrivals.push_back(memo.get());
    else
    {
        Drop(*m_arrivals[m_oldest], released);
        m_arrivals[m_oldest] = memo.get();
        m_oldest = (m_oldest + 1) % Capacity;
    }
    if (const std::uint64_t stamp = memo->m_sheet.TreeStamp(); stamp != 0)
    {
        Shard& shard = ShardOf(stamp);
        const TrialMemo::MemoLock lock(shard.mutex);
        shard.byStamp.emplace(stamp, memo);
    }
    Shard& shard = ShardOf(memo->m_hash);
    const TrialMemo::MemoLock lock(shard.mutex);
    shard.byHash.emplace(memo->m_hash, std::move(memo));
}

} // namespace optimization
