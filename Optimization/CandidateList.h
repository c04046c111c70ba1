#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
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

    CFreeRectangle* const* data() const { return m_data.get(); }
    CFreeRectangle** data() { return m_data.get(); }
    std::size_t size() const { return m_size; }
    std::span<CFreeRectangle* const> View() const { return {m_data.get(), m_size}; }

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
        Write(first, count, m_data.get() + m_size);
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
        CFreeRectangle** from = m_data.get() + at + oldCount;
        std::memmove(m_data.get() + at + newCount, from, (m_size - at - oldCount) * sizeof(CFreeRectangle*));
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

    void Grow(std::size_t needed)
    {
        const std::size_t capacity = std::bit_ceil(needed);
        auto grown = std::make_unique_for_overwrite<CFreeRectangle*[]>(capacity);
        if (m_size != 0)
            std::memcpy(grown.get(), m_data.get(), m_size * sizeof(CFreeRectangle*));
        m_data = std::move(grown);
        m_capacity = capacity;
    }

    std::unique_ptr<CFreeRectangle*[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace optimization
