#pragma once

#include <cstddef>
#include <vector>

namespace optimization
{

// Storage for layout-tree nodes, their free rectangles, the nodes' lists of them and the sheets'
// edge tables. Every placement makes the first three and every trial copies a whole sheet, so
// freed blocks are kept on per-thread lists (one per size; the lists' blocks by their size rounded
// up to a power of two) and handed out again. The sanitizer build uses the plain heap, so that a
// node used after it was freed is still caught.
class NodePool
{
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;
    static void* AllocateList(std::size_t bytes);
    static void ReleaseList(void* block, std::size_t bytes) noexcept;
};

// The allocator of the nodes' lists.
template <typename T>
class NodeListAllocator
{
public:
    using value_type = T;

    NodeListAllocator() noexcept = default;
    template <typename U>
    NodeListAllocator(const NodeListAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(NodePool::AllocateList(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { NodePool::ReleaseList(block, n * sizeof(T)); }

    template <typename U>
    bool operator==(const NodeListAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <typename T>
using NodeList = std::vector<T, NodeListAllocator<T>>;

} // namespace optimization
