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
    for (Table* table : {&m_rightEnds, &m_bottomEnds})
    {
        if (table->slots.size() < wanted)
            MakeFree(*table, wanted);
        // A table that holds nothing is free throughout already; a free slot is all zero bytes.
        else if (table->used != 0)
            MakeFree(*table, table->slots.size());
        table->used = 0;
    }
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

} // namespace optimization
