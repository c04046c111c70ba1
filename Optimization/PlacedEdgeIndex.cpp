#include "Optimization/PlacedEdgeIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace optimization
{

namespace
{

constexpr std::size_t InitialSlots = 64;

} // namespace

void PlacedEdgeIndex::Reset(int kerf, std::size_t expected)
{
    // Insert grows a table once it would be more than half full.
    const std::size_t wanted = expected == 0 ? 0 : std::bit_ceil(std::max(InitialSlots, 2 * expected));
    // Each table in turn, written out: every new sheet and every list rebuild resets its index.
    const auto reset = [wanted](Table& table) {
        if (table.slots.size() < wanted)
            MakeFree(table, wanted);
        // A table that holds nothing is free throughout already; a free slot is all zero bytes.
        else if (table.used != 0)
            MakeFree(table, table.slots.size());
        table.used = 0;
    };
    reset(m_rightEnds);
    reset(m_bottomEnds);
    m_kerf = kerf;
    m_valid = true;
}

void PlacedEdgeIndex::MakeFree(Table& table, std::size_t count)
{
    table.slots.resize(count);
    std::memset(static_cast<void*>(table.slots.data()), 0, count * sizeof(Slot));
    table.shift = std::numeric_limits<std::uint64_t>::digits - std::countr_zero(count);
}

void PlacedEdgeIndex::Table::CopyFrom(const Table& other)
{
    // The slot allocator leaves new slots unset; every one is overwritten here.
    slots.resize(other.slots.size());
    if (!slots.empty())
        std::memcpy(static_cast<void*>(slots.data()), other.slots.data(), slots.size() * sizeof(Slot));
    used = other.used;
    shift = other.shift;
}

void PlacedEdgeIndex::Grow(Table& table)
{
    Slots old;
    old.swap(table.slots);
    MakeFree(table, old.empty() ? InitialSlots : old.size() * 2);
    table.used = 0;
    const std::size_t mask = table.slots.size() - 1;
    for (const Slot& slot : old)
    {
        if (slot.count == 0)
            continue;
        std::size_t i = SlotOf(slot.key, table.shift);
        while (table.slots[i].count != 0)
            i = (i + 1) & mask;
        table.slots[i] = slot;
        ++table.used;
    }
}

// Inline into Add: a sheet adds every part again each time its lists are rebuilt.
inline void PlacedEdgeIndex::Insert(Table& table, std::uint64_t key)
{
    if (table.slots.empty() || (table.used + 1) * 2 > table.slots.size())
        Grow(table);
    const std::size_t mask = table.slots.size() - 1;
    std::size_t i = SlotOf(key, table.shift);
    while (table.slots[i].count != 0)
    {
        if (table.slots[i].key == key)
        {
            ++table.slots[i].count;
            return;
        }
        i = (i + 1) & mask;
    }
    table.slots[i].key = key;
    table.slots[i].count = 1;
    ++table.used;
}

void PlacedEdgeIndex::Add(const CRect& placed)
{
    // Counts stay far inside 32 bits (12000 inches), so the sums cannot overflow.
    Insert(m_rightEnds, Key(placed.right + m_kerf, placed.bottom));
    Insert(m_bottomEnds, Key(placed.bottom + m_kerf, placed.right));
}

bool PlacedEdgeIndex::Erase(Table& table, std::uint64_t key)
{
    if (table.used == 0)
        return false;
    const std::size_t mask = table.slots.size() - 1;
    std::size_t hole = SlotOf(key, table.shift);
    while (table.slots[hole].key != key || table.slots[hole].count == 0)
    {
        if (table.slots[hole].count == 0)
            return false;
        hole = (hole + 1) & mask;
    }
    if (--table.slots[hole].count > 0)
        return true;
    // Linear probing: a key after the hole that a look-up would reach only through the hole moves
    // into it, until a free slot ends the run.
    for (std::size_t next = (hole + 1) & mask; table.slots[next].count != 0; next = (next + 1) & mask)
    {
        const std::size_t home = SlotOf(table.slots[next].key, table.shift);
        // Whether home lies cyclically in (hole, next]: then the key stays where it is.
        const bool stays = hole < next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (stays)
            continue;
        table.slots[hole] = table.slots[next];
        hole = next;
    }
    table.slots[hole] = Slot{};
    --table.used;
    return true;
}

bool PlacedEdgeIndex::Remove(const CRect& placed)
{
    const std::uint64_t right = Key(placed.right + m_kerf, placed.bottom);
    const std::uint64_t bottom = Key(placed.bottom + m_kerf, placed.right);
    // Both tables hold every rectangle added, so a rectangle is in both or in neither.
    if (Find(m_rightEnds, right) == 0 || Find(m_bottomEnds, bottom) == 0)
        return false;
    Erase(m_rightEnds, right);
    Erase(m_bottomEnds, bottom);
    return true;
}

bool PlacedEdgeIndex::SameEntries(const Table& a, const Table& b)
{
    if (a.used != b.used)
        return false;
    for (const Slot& slot : a.slots)
    {
        if (slot.count != 0 && Find(b, slot.key) != slot.count)
            return false;
    }
    return true;
}

bool PlacedEdgeIndex::HoldsTheSameAs(const PlacedEdgeIndex& other) const
{
    return m_valid == other.m_valid && m_kerf == other.m_kerf &&
           SameEntries(m_rightEnds, other.m_rightEnds) && SameEntries(m_bottomEnds, other.m_bottomEnds);
}

} // namespace optimization
