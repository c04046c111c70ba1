#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

namespace optimization
{

class CFreeRectangle;

// A node's own candidates: at most one per split of its remainder, kept inside the node, so that
// the nodes a placement or a trial's copy makes need no allocation for them. The node owns the
// candidates; this only lists them.
class OwnCandidates
{
public:
    static constexpr std::size_t Capacity = 8;

    CFreeRectangle** begin() { return m_items.data(); }
    CFreeRectangle** end() { return m_items.data() + m_size; }
    CFreeRectangle* const* begin() const { return m_items.data(); }
    CFreeRectangle* const* end() const { return m_items.data() + m_size; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    CFreeRectangle* front() const { return m_items[0]; }
    CFreeRectangle* operator[](std::size_t i) const { return m_items[i]; }

    void push_back(CFreeRectangle* candidate)
    {
        if (m_size == Capacity)
            throw std::length_error("a node offers at most one candidate per split");
        m_items[m_size++] = candidate;
    }
    void clear() { m_size = 0; }

private:
    std::array<CFreeRectangle*, Capacity> m_items{};
    std::size_t m_size = 0;
};

} // namespace optimization
