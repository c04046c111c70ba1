#pragma once

#include "Optimization/NodePool.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <span>

namespace optimization
{

class CFreeRectangle;

// A sheet's candidates in one buffer, written by its nodes' listing: entries are plain pointers,
// so writing needs no per-entry construction and a list that must grow keeps its old entries.
class CandidateList
{
public:
    CandidateList() = default;
    CandidateList(const CandidateList&) = delete;
    CandidateList& operator=(const CandidateList&) = delete;
    ~CandidateList()
    {
        if (m_data != nullptr)
            NodePool::ReleaseList(m_data, m_capacity * sizeof(CFreeRectangle*));
    }

    CFreeRectangle* const* data() const { return m_data; }
    CFreeRectangle** data() { return m_data; }
    std::size_t size() const { return m_size; }
    std::span<CFreeRectangle* const> View() const { return {m_data, m_size}; }

    void clear() { m_size = 0; }
    void Reserve(std::size_t capacity)
    {
        if (capacity > m_capacity)
            Grow(capacity);
    }
    void Append(CFreeRectangle* const* first, std::size_t count)
    {
        if (m_size + count > m_capacity)
            Grow(m_size + count);
        Write(first, count, m_data + m_size);
        m_size += count;
    }
    // The oldCount entries at at become newCount entries, those after them following; entries
    // added are unset, for the caller to write.
    void Splice(std::size_t at, std::size_t oldCount, std::size_t newCount)
    {
        if (newCount == oldCount)
            return;
        const std::size_t size = m_size - oldCount + newCount;
        if (size > m_capacity)
            Grow(size);
        CFreeRectangle** from = m_data + at + oldCount;
        std::memmove(m_data + at + newCount, from, (m_size - at - oldCount) * sizeof(CFreeRectangle*));
        m_size = size;
    }
    // Most ranges are a few entries: a loop costs less than a call.
    static void Write(CFreeRectangle* const* first, std::size_t count, CFreeRectangle** to)
    {
        if (count > ShortRange)
            std::memcpy(to, first, count * sizeof(CFreeRectangle*));
        else
            for (std::size_t i = 0; i < count; ++i)
                to[i] = first[i];
    }
    void swap(CandidateList& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    static constexpr std::size_t ShortRange = 8;

    // From the tree's per-thread pool, as the sheets' copies make and drop lists all the time.
    void Grow(std::size_t needed)
    {
        const std::size_t capacity = std::bit_ceil(std::max(needed, SmallestCapacity));
        auto* grown =
            static_cast<CFreeRectangle**>(NodePool::AllocateList(capacity * sizeof(CFreeRectangle*)));
        if (m_size != 0)
            std::memcpy(grown, m_data, m_size * sizeof(CFreeRectangle*));
        if (m_data != nullptr)
            NodePool::ReleaseList(m_data, m_capacity * sizeof(CFreeRectangle*));
        m_data = grown;
        m_capacity = capacity;
    }

    static constexpr std::size_t SmallestCapacity = 16;
    CFreeRectangle** m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace optimization
