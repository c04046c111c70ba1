#pragma once

#include "Optimization/NodePool.h"

#include "platform/core/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace optimization
{

// The far edges of a sheet's placed rectangles, hashed so that the neighbour-alignment count of
// a candidate rectangle is two lookups instead of a walk over every placed part. Answers exactly
// what the walk answers; a sheet falls back to the walk while the index is not valid.
class PlacedEdgeIndex
{
public:
    // Empty and valid for this kerf (in counts), with room for expected rectangles without
    // growing on the way.
    void Reset(int kerf, std::size_t expected = 0);
    void Add(const CRect& placed);
    // Takes one rectangle added before out again, as if it had never been added; false (and the
    // index unchanged) when no such rectangle was added.
    bool Remove(const CRect& placed);
    // Both answer every count alike: they hold the same rectangles (a debug check).
    bool HoldsTheSameAs(const PlacedEdgeIndex& other) const;
    // Rectangles P with P.right + kerf == rect.left and P.bottom == rect.bottom, plus those with
    // P.bottom + kerf == rect.top and P.right == rect.right. Inline: every rating asks it.
    int Count(const CRect& rect) const
    {
        return Find(m_rightEnds, Key(rect.left, rect.bottom)) + Find(m_bottomEnds, Key(rect.top, rect.right));
    }

    bool IsValid() const { return m_valid; }
    void Invalidate() { m_valid = false; }

private:
    // Slot{} is a free slot; a slot made by growing a table is left unset until the table is
    // cleared byte by byte.
    struct Slot
    {
        std::uint64_t key;
        std::int32_t count; // 0: the slot is free
    };
    static_assert(std::is_trivial_v<Slot>, "a table is cleared byte by byte");
    // The tree's per-thread pool (every copy of a sheet copies its tables), without the
    // value-initialisation of the slots a table grows by.
    template <typename T>
    struct SlotAllocator : NodeListAllocator<T>
    {
        using value_type = T;
        template <typename U>
        struct rebind
        {
            using other = SlotAllocator<U>;
        };
        SlotAllocator() noexcept = default;
        template <typename U>
        SlotAllocator(const SlotAllocator<U>&) noexcept
        {
        }
        template <typename U>
        void construct(U* p) noexcept
        {
            ::new (static_cast<void*>(p)) U;
        }
        template <typename U, typename... Args>
        void construct(U* p, Args&&... args)
        {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };
    using Slots = std::vector<Slot, SlotAllocator<Slot>>;
    struct Table
    {
        Slots slots; // size 0 or a power of two
        std::size_t used = 0;
        // 64 less the bits of a slot number: SlotOf keeps the hash's top bits.
        int shift = 64;

        Table() = default;
        // Every copy of a sheet copies its tables: the slots are copied as bytes, not one by one.
        Table(const Table& other) { CopyFrom(other); }
        Table& operator=(const Table& other)
        {
            if (this != &other)
                CopyFrom(other);
            return *this;
        }
        Table(Table&&) noexcept = default;
        Table& operator=(Table&&) noexcept = default;
        ~Table() = default;

        void CopyFrom(const Table& other);
    };

    // The table's slots become count free slots (a power of two).
    static void MakeFree(Table& table, std::size_t count);

    static std::uint64_t Key(std::int32_t a, std::int32_t b)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
               static_cast<std::uint32_t>(b);
    }
    static std::size_t SlotOf(std::uint64_t key, int shift)
    {
        // Fibonacci hashing: the product's top bits depend on every bit of the key, where its
        // middle bits would follow only the low bits of the first coordinate, and coordinates
        // on a common grid share those.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift);
    }
    static void Insert(Table& table, std::uint64_t key);
    // One count less for key; the slot is freed when none is left, the keys after it moved back
    // so that no look-up stops short of them.
    static bool Erase(Table& table, std::uint64_t key);
    static bool SameEntries(const Table& a, const Table& b);
    // Doubles the table (or makes its first slots), keeping what it holds.
    static void Grow(Table& table);
    static int Find(const Table& table, std::uint64_t key)
    {
        if (table.used == 0)
            return 0;
        const std::size_t mask = table.slots.size() - 1;
        std::size_t i = SlotOf(key, table.shift);
        while (table.slots[i].count != 0)
        {
            if (table.slots[i].key == key)
                return table.slots[i].count;
            i = (i + 1) & mask;
        }
        return 0;
    }

    Table m_rightEnds;  // (right + kerf, bottom)
    Table m_bottomEnds; // (bottom + kerf, right)
    int m_kerf = 0;
    bool m_valid = false;
};

} // namespace optimization
