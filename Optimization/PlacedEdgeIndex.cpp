#include "Optimization/PlacedEdgeIndex.h"

#include <algorithm>

namespace optimization
{

namespace
{

constexpr std::size_t InitialSlots = 64;

std::size_t SlotOf(std::uint64_t key, std::size_t mask)
{
    // Fibonacci hashing spreads neighbouring coordinates over the table.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

} // namespace

void PlacedEdgeIndex::Reset(int kerf)
{
    for (Table* table : {&m_rightEnds, &m_bottomEnds})
    {
        // A table that holds nothing is free throughout already.
        if (table->used != 0)
            std::fill(table->slots.begin(), table->slots.end(), Slot{});
        table->used = 0;
    }
    m_kerf = kerf;
    m_valid = true;
}

void PlacedEdgeIndex::Add(const CRect& placed)
{
    // Counts stay far inside 32 bits (12000 inches), so the sums cannot overflow.
    Insert(m_rightEnds, Key(placed.right + m_kerf, placed.bottom));
    Insert(m_bottomEnds, Key(placed.bottom + m_kerf, placed.right));
}

int PlacedEdgeIndex::Count(const CRect& rect) const
{
    return Find(m_rightEnds, Key(rect.left, rect.bottom)) + Find(m_bottomEnds, Key(rect.top, rect.right));
}

std::uint64_t PlacedEdgeIndex::Key(std::int32_t a, std::int32_t b)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

void PlacedEdgeIndex::Insert(Table& table, std::uint64_t key)
{
    if (table.slots.empty() || (table.used + 1) * 2 > table.slots.size())
    {
        std::vector<Slot> old;
        old.swap(table.slots);
        table.slots.assign(old.empty() ? InitialSlots : old.size() * 2, Slot{});
        table.used = 0;
        const std::size_t mask = table.slots.size() - 1;
        for (const Slot& slot : old)
        {
            if (slot.count == 0)
                continue;
            std::size_t i = SlotOf(slot.key, mask);
            while (table.slots[i].count != 0)
                i = (i + 1) & mask;
            table.slots[i] = slot;
            ++table.used;
        }
    }
    const std::size_t mask = table.slots.size() - 1;
    std::size_t i = SlotOf(key, mask);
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

int PlacedEdgeIndex::Find(const Table& table, std::uint64_t key)
{
    if (table.used == 0)
        return 0;
    const std::size_t mask = table.slots.size() - 1;
    std::size_t i = SlotOf(key, mask);
    while (table.slots[i].count != 0)
    {
        if (table.slots[i].key == key)
            return table.slots[i].count;
        i = (i + 1) & mask;
    }
    return 0;
}

} // namespace optimization
