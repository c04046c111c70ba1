#pragma once

#include "Optimization/CutState.h"
#include "Optimization/CuttingRules.h"
#include "Optimization/NodePool.h"
#include "Optimization/PlacedPart.h"
#include "Optimization/RootTrialFailures.h"
#include "Optimization/TrialStateShelf.h"

#include <oneapi/tbb/enumerable_thread_specific.h>
#include <oneapi/tbb/spin_mutex.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace optimization
{

class OptLayout;
class OptTopLevelLayout;
class PartProxy;
struct StockProxy;

// What the opposite-cut trials found on one sheet as it was, so that the next part that fits
// none of its free rectangles, on this sheet or on any copy of it, need not repeat them. A trial
// rebuilds a node from its parts in their sorted order and fails at the first part that finds no
// place; with the same sheet, settings and parts up to that one, it fails there again, whatever
// part comes after.
class TrialMemo
{
public:
    // sheet: the sheet the trials ran on, as it is after the trial walk; the memo keeps what a
    // comparison reads of it, not the sheet. It may come later, by Attach, and the memo answers for
    // no sheet until it has one.
    TrialMemo(const OptTopLevelLayout* sheet, std::size_t hash, bool skipDirectionChanges, std::size_t units);
    ~TrialMemo();
    TrialMemo(const TrialMemo&) = delete;
    TrialMemo& operator=(const TrialMemo&) = delete;

    void Attach(const OptTopLevelLayout& sheet);
    // Some trial recorded its failure or kept its copy on the shelf.
    bool HasRecords() const;
    // Names this memo on the trial-state shelf; no two memos share one.
    std::uint64_t Serial() const { return m_serial; }
    // A trial of this memo kept its copy on the shelf.
    void NoteKeptState();

    // The memo answers for sheet (whose Hash is hash) under these settings.
    bool Matches(const OptTopLevelLayout& sheet, std::size_t hash, bool skipDirectionChanges,
                 std::size_t units) const;
    // sheet holds the very tree the memo was made on, as its stamp tells: Matches need not compare
    // the tree.
    bool KnowsTreeByStamp(const OptTopLevelLayout& sheet) const { return m_sheet.KnowsTreeByStamp(sheet); }

    // True when the trial of unit index over parts is known to fail.
    bool KnownToFail(std::size_t index, const std::vector<const PartProxy*>& parts, bool stoppedByMark) const;
    // The trial of unit index over parts failed at parts[failedAt]. Trials on copies of one sheet
    // may record side by side.
    void Record(std::size_t index, const std::vector<const PartProxy*>& parts, std::size_t failedAt,
                bool stoppedByMark);

    // The parts of unit index's node in the order a trial places them again, when sorted in part
    // order order before; false when not known.
    bool OwnParts(std::size_t index, int order, std::vector<const PartProxy*>& parts) const;
    void KeepOwnParts(std::size_t index, int order, const std::vector<const PartProxy*>& parts);
    // What the memo alone tells of a trial over the node's own parts as kept for order, with
    // added (when given) put before the own parts from the last one on for which goesBefore(own
    // part) holds; mark is the sheet's failed-part mark.
    enum class OwnTrial
    {
        KnownToFail,
        // Not known to fail: parts holds the trial's parts.
        PartsGiven,
        // The own parts are not kept for order.
        NotKept
    };
    // Until it is attached, the memo serves the one walk that made it, which asks of each node
    // once: nothing is kept for any node yet.
    bool Attached() const { return m_attached; }
    // One look at the memo for the trials that the memo decides, without copying their parts.
    template <class GoesBefore>
    OwnTrial LookUpOwnTrial(std::size_t index, int order, const PartProxy* added, const PartProxy* mark,
                            GoesBefore goesBefore, std::vector<const PartProxy*>& parts) const;

    // The two sheets hold the same tree, parts and settings as far as a trial reads them (it runs
    // on a copy of the sheet), so that every trial on them goes the same way.
    static bool SameSheet(const OptTopLevelLayout& a, const OptTopLevelLayout& b);
    static bool SameTree(const OptLayout& a, const OptLayout& b);
    // Equal for sheets that SameSheet finds the same (their placed lists name their trees'
    // copies, as every sheet's does between changes).
    static std::size_t Hash(const OptTopLevelLayout& sheet);

private:
    // A memo's lists come from the node pool: the trials make and drop memos by the thousand,
    // mostly with lists of a few parts.
    using PartRecord = NodeList<const PartProxy*>;

    // What SameSheet reads of a sheet, kept flat: one record per node, content before side region
    // before lower region, so that a comparison walks one array and a memo frees one block.
    class Imprint
    {
    public:
        // Of the sheet as a copy of it would be (a copy puts each content at its node's corner).
        void Take(const OptTopLevelLayout& sheet);
        bool Empty() const { return m_nodes.empty(); }
        // SameSheet(sheet it was taken of, sheet).
        bool Matches(const OptTopLevelLayout& sheet) const;
        // Matches, reading sheet's tree only when its stamp is not the one the record was taken
        // under.
        bool MatchesByStamp(const OptTopLevelLayout& sheet) const;
        bool KnowsTreeByStamp(const OptTopLevelLayout& sheet) const;
        // Matches for a sheet whose tree is known to be the one recorded: only its own fields
        // are compared.
        bool MatchesKnownTree(const OptTopLevelLayout& sheet) const;
        std::uint64_t TreeStamp() const { return m_treeStamp; }

    private:
        struct Node
        {
            const std::type_info* type = nullptr;
            int width = 0;
            int length = 0;
            int x = 0;
            int y = 0;
            int depth = 0;
            int stripWidth = 0;
            CutState cutState;
            bool hasContent = false;
            bool hasSide = false;
            bool hasLower = false;
            // Part nodes only.
            bool isPart = false;
            int rotation = 0;
            int exactFit = 0;
            const PartProxy* part = nullptr;
            PlacedPart placed;
        };
        struct Settings
        {
            int variant = 0;
            int level = 0;
            int mode = 0;
            GeometryStyle geometryStyle{};
            int reserved = 0;
            bool flag = false;
            int spare = 0;
            int partOrder = 0;
        };
        // False when a content lies off its node's corner (a copy would move it).
        bool Record(const OptLayout& node);
        bool MatchesTree(const OptLayout& node, std::size_t& next) const;

        // Sheet-level fields, compared on every look-up.
        bool MatchesSheetFields(const OptTopLevelLayout& sheet) const;

        // The tree stamp of the sheet the record was taken of; 0 when the record is of a copy
        // the sheet would make, which the sheet itself is not.
        std::uint64_t m_treeStamp = 0;
        const StockProxy* m_stock = nullptr;
        int m_fromInventory = 0;
        PartRecord m_partList;
        Settings m_settings;
        NodeList<Node> m_nodes;
    };

    struct Failure
    {
        bool known = false;
        PartRecord parts;
        std::size_t failedAt = 0;
        // The failed-part mark stopped the second part (the mark counts for no later one).
        bool stoppedByMark = false;
    };
    struct OwnPartList
    {
        bool known = false;
        int order = 0;
        PartRecord parts;
    };

    friend class TrialMemoStore;

    Imprint m_sheet;
    // Set once, before the memo is in the store; read by the walk that made it, or after the
    // store handed it out.
    bool m_attached = false;
    const std::size_t m_hash;
    const bool m_skipDirectionChanges;
    const std::uint64_t m_serial;
    // Held for a few reads or copies of a short list, once or twice per trial: a spinning lock
    // costs a fraction of a sleeping one there.
    using MemoMutex = tbb::spin_mutex;
    using MemoLock = MemoMutex::scoped_lock;
    mutable MemoMutex m_mutex;
    NodeList<Failure> m_failures;
    NodeList<OwnPartList> m_ownParts;
    bool m_keptState = false;
    // The store's, under its arrivals lock: the memo is in it, and the tree stamps of other
    // sheets the memo's comparison found the same, under which the store files it too.
    bool m_inStore = false;
    std::vector<std::uint64_t> m_learnedStamps;
};

// The memos of one run, shared by the run's job and every candidate job cloned from it, whose
// sheets are often copies of each other's. Holds at most Capacity memos, dropping the oldest.
template <class GoesBefore>
TrialMemo::OwnTrial TrialMemo::LookUpOwnTrial(std::size_t index, int order, const PartProxy* added,
                                              const PartProxy* mark, GoesBefore goesBefore,
                                              std::vector<const PartProxy*>& parts) const
{
    const MemoLock lock(m_mutex);
    if (index >= m_ownParts.size())
        return OwnTrial::NotKept;
    const OwnPartList& own = m_ownParts[index];
    if (!own.known || own.order != order || own.parts.empty())
        return OwnTrial::NotKept;
    const PartProxy* const* ownParts = own.parts.data();
    const std::size_t count = own.parts.size();
    std::size_t at = count;
    while (added != nullptr && at > 0 && goesBefore(ownParts[at - 1]))
        --at;
    // The trial's parts, as the copy with added put in would hold them.
    const std::size_t size = count + (added != nullptr ? 1 : 0);
    const auto partAt = [&](std::size_t i) {
        if (added == nullptr || i < at)
            return ownParts[i];
        return i == at ? added : ownParts[i - 1];
    };
    const auto knownToFail = [&] {
        if (index >= m_failures.size())
            return false;
        const Failure& failure = m_failures[index];
        if (!failure.known || failure.failedAt >= size || failure.failedAt >= failure.parts.size())
            return false;
        const bool stoppedByMark = size > 1 && mark == partAt(1);
        if (failure.failedAt >= 1 && failure.stoppedByMark != stoppedByMark)
            return false;
        const PartProxy* const* failed = failure.parts.data();
        for (std::size_t i = 0; i <= failure.failedAt; ++i)
        {
            if (partAt(i) != failed[i])
                return false;
        }
        return true;
    };
    if (knownToFail())
        return OwnTrial::KnownToFail;
    parts.reserve(size);
    parts.assign(ownParts, ownParts + at);
    if (added != nullptr)
        parts.push_back(added);
    parts.insert(parts.end(), ownParts + at, ownParts + count);
    return OwnTrial::PartsGiven;
}

class TrialMemoStore
{
public:
    static constexpr std::size_t Capacity = 1024;

    // The memo filed under hash that matches sheet, if any.
    std::shared_ptr<TrialMemo> Find(const OptTopLevelLayout& sheet, std::size_t hash,
                                    bool skipDirectionChanges, std::size_t units) const;
    // The same for hash = TrialMemo::Hash(sheet), which is worked out only when no memo knows
    // sheet's tree by its stamp; hash is set either way, for a memo the caller makes. A memo
    // found by comparing the tree is filed under sheet's stamp too.
    std::shared_ptr<TrialMemo> Find(const OptTopLevelLayout& sheet, bool skipDirectionChanges,
                                    std::size_t units, std::size_t& hash) const;
    // The memo filed under sheet's tree stamp that matches sheet, if any.
    std::shared_ptr<TrialMemo> FindByStamp(const OptTopLevelLayout& sheet, bool skipDirectionChanges,
                                           std::size_t units) const;
    void Add(std::shared_ptr<TrialMemo> memo);

    // The copies the trials of this store's memos kept on the calling thread. Runs side by side
    // keep apart, so that each keeps as many copies as a run alone would, and none lets go of a
    // copy for another's; a copy serves any thread's trial alike, so which shelf holds it changes
    // only how often a trial goes on from one.
    TrialStateShelf& States();
    // What the trials of whole sheets found, by the state the emptied sheet starts from.
    RootTrialFailures& RootFailures() { return m_rootFailures; }

    // For the tests: every trial walk looks up and leaves its memo, also those asked to forget it;
    // a store made for a job that keeps its memos apart takes this over.
    void RememberEveryWalk() { m_rememberEveryWalk = true; }
    bool RemembersEveryWalk() const { return m_rememberEveryWalk; }
    // How many walks ran without a memo.
    void NoteWalkForgotten() { m_walksForgotten.fetch_add(1, std::memory_order_relaxed); }
    std::size_t WalksForgotten() const { return m_walksForgotten.load(std::memory_order_relaxed); }

private:
    // The memos by hash, and by the tree stamp of the sheet each was made on, spread over shards
    // of their own lock: every trial walk looks one up, and the runs of the first pass walk side
    // by side. Most look-ups are of a sheet unchanged since its memo was made.
    static constexpr std::size_t ShardCount = 16;
    struct alignas(64) Shard
    {
        TrialMemo::MemoMutex mutex;
        std::unordered_multimap<std::size_t, std::shared_ptr<TrialMemo>> byHash;
        std::unordered_multimap<std::uint64_t, std::shared_ptr<TrialMemo>> byStamp;
    };
    Shard& ShardOf(std::size_t hash) const { return m_shards[hash % ShardCount]; }
    // Another sheet's tree stamp a memo answers for; a memo keeps at most this many, enough for
    // the sheets of one tree that the runs build apart.
    static constexpr std::size_t LearnedStampsPerMemo = 16;
    void Learn(const std::shared_ptr<TrialMemo>& memo, std::uint64_t stamp) const;
    // Takes memo out of every index, handing what they held to released; under the arrivals lock.
    void Drop(TrialMemo& memo, std::vector<std::shared_ptr<TrialMemo>>& released);

    mutable std::array<Shard, ShardCount> m_shards;
    // Held by Add and Learn, before a shard's lock, for a few look-ups of the indexes.
    using ArrivalsMutex = tbb::spin_mutex;
    using ArrivalsLock = ArrivalsMutex::scoped_lock;
    mutable ArrivalsMutex m_arrivalsMutex;
    // In the order they came, the oldest at m_oldest once the store is full.
    std::vector<TrialMemo*> m_arrivals;
    std::size_t m_oldest = 0;
    tbb::enumerable_thread_specific<TrialStateShelf> m_states;
    // Names the store to the calling thread's note of its shelf; no two stores share one.
    const std::uint64_t m_serial = NextSerial();
    static std::uint64_t NextSerial();
    RootTrialFailures m_rootFailures;
    bool m_rememberEveryWalk = false;
    std::atomic<std::size_t> m_walksForgotten{0};
};

} // namespace optimization
