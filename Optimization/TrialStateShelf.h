#pragma once

#include <oneapi/tbb/spin_mutex.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace optimization
{

class OptTopLevelLayout;
class PartProxy;

// Trial copies kept after their last placement. A trial on a sheet's node places the node's parts
// again one after another, and each placement depends on the copy alone; a later trial of the same
// node of the same sheet (a memo stands for the sheet) whose parts begin with the ones a kept copy
// holds goes on from that copy instead of copying the sheet and placing them all again. Holds at
// most Capacity copies, letting the one used longest ago go first.
class TrialStateShelf
{
public:
    // Kept copies hold their nodes out of the per-thread node pools; beyond this many, the heap
    // traffic that causes costs more than the trials going on from them save.
    static constexpr std::size_t Capacity = 16;

    struct State
    {
        // The parts placed into the copy after its node was emptied, in their order.
        std::vector<const PartProxy*> placed;
        std::unique_ptr<OptTopLevelLayout> sheet;
    };

    TrialStateShelf();
    ~TrialStateShelf();
    TrialStateShelf(const TrialStateShelf&) = delete;
    TrialStateShelf& operator=(const TrialStateShelf&) = delete;

    // The copy kept for unit of memo when parts begin with the parts it holds (at least one); it
    // leaves the shelf, so that one trial at a time goes on from it. Null otherwise.
    std::unique_ptr<State> Take(std::uint64_t memo, std::size_t unit,
                                const std::vector<const PartProxy*>& parts);
    // Take would hand a copy out now (another thread may take it first).
    bool Holds(std::uint64_t memo, std::size_t unit, const std::vector<const PartProxy*>& parts) const;
    // Keeps state for unit of memo in place of what was kept for it.
    void Put(std::uint64_t memo, std::size_t unit, std::unique_ptr<State> state);

    std::size_t Size() const;
    // How many copies Take has handed out.
    std::size_t Resumed() const;

private:
    // A handful of copies: a look-up reads every slot, which costs less than hashing, and a copy
    // kept or handed out costs no node of a map or list.
    struct Slot
    {
        std::uint64_t memo = 0;
        std::size_t unit = 0;
        // When it was kept, counted in Puts; the lowest goes first.
        std::uint64_t kept = 0;
        std::unique_ptr<State> state; // null: the slot is free
    };

    // The kept copy holds parts that begin parts.
    static bool Begins(const State& state, const std::vector<const PartProxy*>& parts);
    Slot* Find(std::uint64_t memo, std::size_t unit);
    const Slot* Find(std::uint64_t memo, std::size_t unit) const;

    // One bit of a word per key, set for every key on the shelf: most look-ups are for keys not
    // there, and most of those find their bit clear without reading a slot.
    static int FilterBit(std::uint64_t memo, std::size_t unit);
    // The key's bit is set: a copy may be kept for it.
    bool MayHold(std::uint64_t memo, std::size_t unit) const;
    void Filter(const Slot& slot, int change);

    // Held for a scan of the slots, on every trial that could go on from a copy: a spinning lock
    // costs a fraction of a sleeping one there.
    mutable tbb::spin_mutex m_mutex;
    std::array<Slot, Capacity> m_slots;
    // Written under the lock and read before it: a clear bit answers "not here" without it, as
    // it would an instant later, which no caller can tell apart.
    std::atomic<std::uint64_t> m_filter{0};
    // How many keys on the shelf have each bit.
    std::array<std::uint8_t, 64> m_filterCounts{};
    std::uint64_t m_puts = 0;
    std::size_t m_resumed = 0;
};

} // namespace optimization
