/*
 * Keeps unfinished trial copies in a fixed array of slots, each keyed by memo and unit, so that a
 * later trial can go on from one. Put moves a copy in and Take moves it out, so a copy has one
 * owner at a time. Look-ups first test a one-word filter without the lock, then search the slots
 * under it. Both Put and Take change the filter together with the slots while they hold the lock,
 * which keeps the two in step.
 */
#include "Optimization/TrialStateShelf.h"

#include "Optimization/OptTopLevelLayout.h"

#include <algorithm>
#include <utility>

namespace optimization
{

TrialStateShelf::TrialStateShelf() = default;

// Defined here, where OptTopLevelLayout is complete: the slots' unique_ptrs delete sheets, and the
// header only declares that class.
TrialStateShelf::~TrialStateShelf() = default;

namespace
{

// The occupied slot kept for unit of memo, or null.
template <typename Slots>
auto* FindSlot(Slots& slots, std::uint64_t memo, std::size_t unit)
{
    for (auto& slot : slots)
    {
        // Take leaves memo and unit behind in a slot it empties, so the test of state is what
        // keeps a stale key from matching.
        if (slot.state && slot.memo == memo && slot.unit == unit)
            return &slot;
    }
    return static_cast<decltype(&slots[0])>(nullptr);
}

} // namespace

int TrialStateShelf::FilterBit(std::uint64_t memo, std::size_t unit)
{
    constexpr std::uint64_t MemoMix = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t UnitMix = 0xC2B2AE3D27D4EB4Full;
    constexpr int WordBitsLog = 6;
    // The shift keeps the top six bits of the wrapped sum, a bit number from 0 to 63; memo 1 with
    // unit 0 gives 39.
    return static_cast<int>((memo * MemoMix + unit * UnitMix) >> (64 - WordBitsLog));
}

// change: +1 for the slot's key coming onto the shelf, -1 for it leaving.
void TrialStateShelf::Filter(const Slot& slot, int change)
{
    const int bit = FilterBit(slot.memo, slot.unit);
    m_filterCounts[bit] = static_cast<std::uint8_t>(m_filterCounts[bit] + change);
    const std::uint64_t mask = std::uint64_t{1} << bit;
    const std::uint64_t filter = m_filter.load(std::memory_order_relaxed);
    // Keys may share a bit, so it is cleared only when the last of them leaves. The separate load
    // and store lose no update because callers hold m_mutex.
    m_filter.store(m_filterCounts[bit] == 0 ? filter & ~mask : filter | mask, std::memory_order_relaxed);
}

bool TrialStateShelf::MayHold(std::uint64_t memo, std::size_t unit) const
{
    return (m_filter.load(std::memory_order_relaxed) & (std::uint64_t{1} << FilterBit(memo, unit))) != 0;
}

TrialStateShelf::Slot* TrialStateShelf::Find(std::uint64_t memo, std::size_t unit)
{
    if (!MayHold(memo, unit))
        return nullptr;
    return FindSlot(m_slots, memo, unit);
}

const TrialStateShelf::Slot* TrialStateShelf::Find(std::uint64_t memo, std::size_t unit) const
{
    if (!MayHold(memo, unit))
        return nullptr;
    return FindSlot(m_slots, memo, unit);
}

std::unique_ptr<TrialStateShelf::State> TrialStateShelf::Take(std::uint64_t memo, std::size_t unit,
                                                              const std::vector<const PartProxy*>& parts)
{
    if (!MayHold(memo, unit))
        return nullptr;
    const tbb::spin_mutex::scoped_lock lock(m_mutex);
    // Looked up again under the lock, since another thread may have taken the copy after the first
    // test.
    Slot* slot = Find(memo, unit);
    if (slot == nullptr || !Begins(*slot->state, parts))
        return nullptr;
    ++m_resumed;
    Filter(*slot, -1);
    return std::move(slot->state);
}

bool TrialStateShelf::Holds(std::uint64_t memo, std::size_t unit,
                            const std::vector<const PartProxy*>& parts) const
{
    if (!MayHold(memo, unit))
        return false;
    const tbb::spin_mutex::scoped_lock lock(m_mutex);
    const Slot* slot = Find(memo, unit);
    return slot != nullptr && Begins(*slot->state, parts);
}

bool TrialStateShelf::Begins(const State& state, const std::vector<const PartProxy*>& parts)
{
    const std::vector<const PartProxy*>& placed = state.placed;
    // The size test must come first, as std::equal reads placed.size() elements of parts. Placed
    // A, B begins A, B, C, but neither A alone nor A, C.
    return !placed.empty() && placed.size() <= parts.size() &&
           std::equal(placed.begin(), placed.end(), parts.begin());
}

void TrialStateShelf::Put(std::uint64_t memo, std::size_t unit, std::unique_ptr<State> state)
{
    if (!state || !state->sheet || state->placed.empty())
        return;
    // The copy let go is deleted after the lock is released: deleting a sheet takes a while.
    std::unique_ptr<State> dropped;
    {
        const tbb::spin_mutex::scoped_lock lock(m_mutex);
        // The slot kept for the same unit, else a free one, else the one kept longest ago.
        Slot* slot = nullptr;
        Slot* spare = &m_slots.front();
        for (Slot& candidate : m_slots)
        {
            if (!candidate.state)
            {
                if (spare->state)
                    spare = &candidate;
                // The scan goes on past a free slot, because the same key may sit further along
                // and must not end up in two slots.
                continue;
            }
            if (candidate.memo == memo && candidate.unit == unit)
            {
                slot = &candidate;
                break;
            }
            if (spare->state && candidate.kept < spare->kept)
                spare = &candidate;
        }
        if (slot == nullptr)
        {
            slot = spare;
            // The leaving key must be uncounted before memo and unit are overwritten, since Filter
            // reads them from the slot. A slot already holding this key skips all this, its count
            // being right.
            if (slot->state)
                Filter(*slot, -1);
            slot->memo = memo;
            slot->unit = unit;
            Filter(*slot, +1);
        }
        dropped = std::move(slot->state);
        slot->state = std::move(state);
        slot->kept = ++m_puts;
    }
}

std::size_t TrialStateShelf::Size() const
{
    const tbb::spin_mutex::scoped_lock lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_slots.begin(), m_slots.end(),
                                                  [](const Slot& slot) { return slot.state != nullptr; }));
}

std::size_t TrialStateShelf::Resumed() const
{
    const tbb::spin_mutex::scoped_lock lock(m_mutex);
    return m_resumed;
}

} // namespace optimization
