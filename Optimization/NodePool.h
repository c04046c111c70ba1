#pragma once

#include <bit>
#include <cstddef>
#include <vector>

namespace optimization
{

// Storage for layout-tree nodes, the sheets at their roots, their free rectangles, the nodes'
// lists of them and the sheets' edge tables. Every placement makes the nodes and candidates and
// every trial copies a whole sheet, so
// freed blocks are kept on per-thread lists and handed out again: nodes and candidates by their
// size rounded up to 16 bytes, lists by their size rounded up to a power of two. The common
// cases are inline: every node and candidate made or dropped passes here, and with the size
// known where a class allocates, the choice of list costs nothing. The sanitizer build uses the
// plain heap, so that a node used after it was freed is still caught.
class NodePool
{
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;
    static void* AllocateList(std::size_t bytes);
    static void ReleaseList(void* block, std::size_t bytes) noexcept;

#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool UsePool = false;
#else
    static constexpr bool UsePool = true;
#endif
    // Nodes, sheets and candidates up to this size are pooled.
    static constexpr std::size_t NodeGranule = 16;
    static constexpr std::size_t LargestPooledNode = 576;
    static constexpr int NodeClasses = static_cast<int>(LargestPooledNode / NodeGranule);
    // The lists' blocks: 16 bytes to 4 KiB.
    static constexpr std::size_t SmallestListBlock = 16;
    static constexpr int ListClasses = 9;

    struct FreeBlock
    {
        FreeBlock* next;
    };
    // Plain data, so that reaching it costs no guard.
    struct State
    {
        FreeBlock* head[NodeClasses];
        std::size_t count[NodeClasses];
        FreeBlock* listHead[ListClasses];
        std::size_t listCount[ListClasses];
        // The thread's reaper is registered and the thread is not ending: freed blocks may be kept.
        bool keeping;
        bool closed; // the thread is ending: blocks go back to the heap
    };

    // -1 for a size that is not pooled.
    static constexpr int NodeClassOf(std::size_t size)
    {
        return UsePool && size != 0 && size <= LargestPooledNode ? static_cast<int>((size - 1) / NodeGranule)
                                                                 : -1;
    }
    static constexpr std::size_t NodeBlockSize(int c)
    {
        return (static_cast<std::size_t>(c) + 1) * NodeGranule;
    }
    // -1 for a list too large to be pooled.
    static constexpr int ListClassOf(std::size_t bytes)
    {
        if (!UsePool)
            return -1;
        if (bytes <= SmallestListBlock)
            return 0;
        const int c = std::bit_width(bytes - 1) - std::bit_width(SmallestListBlock - 1);
        return c < ListClasses ? c : -1;
    }
    static constexpr std::size_t ListBlockSize(int c)
    {
        return SmallestListBlock << c;
    }
    // How many blocks of each class a thread keeps: enough for the trees of a copy of every
    // sheet of a large job (the passes copy whole solutions); beyond it blocks go back to the heap.
    static constexpr std::size_t PooledNodeBytes = std::size_t{4} << 20;
    static constexpr std::size_t PooledListBytes = std::size_t{1} << 20;
    static constexpr std::size_t NodeLimit(int c)
    {
        return PooledNodeBytes / NodeBlockSize(c);
    }
    static constexpr std::size_t ListLimit(int c)
    {
        return PooledListBytes / ListBlockSize(c);
    }

private:
    // A pooled block of the list, or null when it is empty.
    static void* Pop(FreeBlock*& head, std::size_t& count);
    // Keeps the block when the thread keeps blocks and the list has room.
    static bool Push(FreeBlock*& head, std::size_t& count, std::size_t limit, void* block);
    static void* AllocateSlow(std::size_t size);
    static void ReleaseSlow(void* block, std::size_t size) noexcept;
    static void* AllocateListSlow(std::size_t bytes);
    static void ReleaseListSlow(void* block, std::size_t bytes) noexcept;
};

namespace nodepool
{
// The library is loaded with the program, so the state can sit in the static thread-local block.
extern __thread NodePool::State t_state __attribute__((tls_model("initial-exec")));
} // namespace nodepool

inline void* NodePool::Pop(FreeBlock*& head, std::size_t& count)
{
    FreeBlock* block = head;
    if (block != nullptr)
    {
        head = block->next;
        --count;
    }
    return block;
}

inline bool NodePool::Push(FreeBlock*& head, std::size_t& count, std::size_t limit, void* block)
{
    if (!nodepool::t_state.keeping || count >= limit)
        return false;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = head;
    head = freed;
    ++count;
    return true;
}

inline void* NodePool::Allocate(std::size_t size)
{
    const int c = NodeClassOf(size);
    if (c >= 0)
        if (void* block = Pop(nodepool::t_state.head[c], nodepool::t_state.count[c]))
            return block;
    return AllocateSlow(size);
}

inline void NodePool::Release(void* block, std::size_t size) noexcept
{
    const int c = NodeClassOf(size);
    if (c >= 0 && block != nullptr &&
        Push(nodepool::t_state.head[c], nodepool::t_state.count[c], NodeLimit(c), block))
        return;
    ReleaseSlow(block, size);
}

inline void* NodePool::AllocateList(std::size_t bytes)
{
    const int c = ListClassOf(bytes);
    if (c >= 0)
        if (void* block = Pop(nodepool::t_state.listHead[c], nodepool::t_state.listCount[c]))
            return block;
    return AllocateListSlow(bytes);
}

inline void NodePool::ReleaseList(void* block, std::size_t bytes) noexcept
{
    const int c = ListClassOf(bytes);
    if (c >= 0 && block != nullptr &&
        Push(nodepool::t_state.listHead[c], nodepool::t_state.listCount[c], ListLimit(c), block))
        return;
    ReleaseListSlow(block, bytes);
}

// Allocators over the pool: the nodes' lists by the list classes, single small objects made and
// dropped with the sheets (their maps of alternatives and those maps' entries) by the node classes.
enum class PoolBlocks
{
    Lists,
    Nodes
};

template <typename T, PoolBlocks Blocks>
class PoolAllocator
{
public:
    using value_type = T;
    template <typename U>
    struct rebind
    {
        using other = PoolAllocator<U, Blocks>;
    };

    PoolAllocator() noexcept = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U, Blocks>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if constexpr (Blocks == PoolBlocks::Lists)
            return static_cast<T*>(NodePool::AllocateList(bytes));
        else
            return static_cast<T*>(NodePool::Allocate(bytes));
    }
    void deallocate(T* block, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if constexpr (Blocks == PoolBlocks::Lists)
            NodePool::ReleaseList(block, bytes);
        else
            NodePool::Release(block, bytes);
    }

    template <typename U>
    bool operator==(const PoolAllocator<U, Blocks>&) const noexcept
    {
        return true;
    }
};

template <typename T>
using NodeListAllocator = PoolAllocator<T, PoolBlocks::Lists>;
template <typename T>
using NodeAllocator = PoolAllocator<T, PoolBlocks::Nodes>;

template <typename T>
using NodeList = std::vector<T, NodeListAllocator<T>>;

} // namespace optimization
