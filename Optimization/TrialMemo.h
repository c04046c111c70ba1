#pragma once

#include "Optimization/RootTrialFailures.h"
#include "Optimization/TrialStateShelf.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace optimization
{

class OptLayout;
class OptTopLevelLayout;
class PartProxy;

// What the opposite-cut trials found on one sheet as it was, so that the next part that fits
// none of its free rectangles, on this sheet or on any copy of it, need not repeat them. A trial
// rebuilds a node from its parts in their sorted order and fails at the first part that finds no
// place; with the same sheet, settings and parts up to that one, it fails there again, whatever
// part comes after.
class TrialMemo
{
public:
    // sheet: a copy of the sheet the trials ran on, taken after the trial walk; it may come later,
    // by Attach, and the memo answers for no sheet until it has one.
    TrialMemo(std::unique_ptr<OptTopLevelLayout> sheet, std::size_t hash, bool skipDirectionChanges,
              std::size_t units);
    ~TrialMemo();
    TrialMemo(const TrialMemo&) = delete;
    TrialMemo& operator=(const TrialMemo&) = delete;

    void Attach(std::unique_ptr<OptTopLevelLayout> sheet);
    // Some trial recorded its failure or kept its copy on the shelf.
    bool HasRecords() const;
    // Names this memo on the trial-state shelf; no two memos share one.
    std::uint64_t Serial() const { return m_serial; }
    // A trial of this memo kept its copy on the shelf.
    void NoteKeptState();

    // The memo answers for sheet (whose Hash is hash) under these settings.
    bool Matches(const OptTopLevelLayout& sheet, std::size_t hash, bool skipDirectionChanges,
                 std::size_t units) const;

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

    // The two sheets hold the same tree, parts and settings as far as a trial reads them (it runs
    // on a copy of the sheet), so that every trial on them goes the same way.
    static bool SameSheet(const OptTopLevelLayout& a, const OptTopLevelLayout& b);
    static bool SameTree(const OptLayout& a, const OptLayout& b);
    // Equal for sheets that SameSheet finds the same (their placed lists name their trees'
    // copies, as every sheet's does between changes).
    static std::size_t Hash(const OptTopLevelLayout& sheet);

private:
    struct Failure
    {
        bool known = false;
        std::vector<const PartProxy*> parts;
        std::size_t failedAt = 0;
        // The failed-part mark stopped the second part (the mark counts for no later one).
        bool stoppedByMark = false;
    };
    struct OwnPartList
    {
        bool known = false;
        int order = 0;
        std::vector<const PartProxy*> parts;
    };

    friend class TrialMemoStore;

    std::unique_ptr<OptTopLevelLayout> m_sheet;
    const std::size_t m_hash;
    const bool m_skipDirectionChanges;
    const std::uint64_t m_serial;
    mutable std::mutex m_mutex;
    std::vector<Failure> m_failures;
    std::vector<OwnPartList> m_ownParts;
    bool m_keptState = false;
};

// The memos of one run, shared by the run's job and every candidate job cloned from it, whose
// sheets are often copies of each other's. Holds at most Capacity memos, dropping the oldest.
class TrialMemoStore
{
public:
    static constexpr std::size_t Capacity = 1024;

    std::shared_ptr<TrialMemo> Find(const OptTopLevelLayout& sheet, std::size_t hash,
                                    bool skipDirectionChanges, std::size_t units) const;
    void Add(std::shared_ptr<TrialMemo> memo);

    // The copies the trials of this store's memos kept.
    TrialStateShelf& States() { return m_states; }
    // What the trials of whole sheets found, by the state the emptied sheet starts from.
    RootTrialFailures& RootFailures() { return m_rootFailures; }

private:
    mutable std::mutex m_mutex;
    std::unordered_multimap<std::size_t, std::shared_ptr<TrialMemo>> m_byHash;
    // In the order they came, the oldest at m_oldest once the store is full.
    std::vector<std::pair<std::size_t, const TrialMemo*>> m_arrivals;
    std::size_t m_oldest = 0;
    TrialStateShelf m_states;
    RootTrialFailures m_rootFailures;
};

} // namespace optimization
