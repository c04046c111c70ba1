#include "Optimization/NodePool.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptPartLayout.h"

#include <bit>
#include <new>

namespace optimization
{

namespace
{

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UsePool = false;
#else
constexpr bool UsePool = true;
#endif
// Enough for the trees of a copy of every sheet of a large job per thread (the passes copy whole
// solutions); beyond it nodes go back to the heap.
constexpr std::size_t PooledNodeBytes = std::size_t{4} << 20;
constexpr int SizeClasses = 3;
// The lists' blocks: 16 bytes to 4 KiB, at most this much of each size per thread.
constexpr std::size_t SmallestListBlock = 16;
constexpr int ListClasses = 9;
constexpr std::size_t PooledListBytes = std::size_t{1} << 20;

struct FreeBlock
{
    FreeBlock* next;
};

// Plain data, so that reaching it costs no guard; the library is loaded with the program, so its
// few bytes can sit in the static thread-local block.
struct PoolState
{
    FreeBlock* head[SizeClasses];
    std::size_t count[SizeClasses];
    FreeBlock* listHead[ListClasses];
    std::size_t listCount[ListClasses];
    bool closed; // the thread is ending: blocks go back to the heap
    bool armed;  // the reaper below is registered
};
thread_local PoolState t_pool __attribute__((tls_model("initial-exec"))) = {};

// Gives every block of one list back to the heap.
void FreeAll(FreeBlock*& head, std::size_t& count)
{
    while (FreeBlock* block = head)
    {
        head = block->next;
        ::operator delete(block);
    }
    count = 0;
}

// Hands the pooled blocks back to the heap when the thread ends.
struct PoolReaper
{
    ~PoolReaper()
    {
        t_pool.closed = true;
        for (int c = 0; c < SizeClasses; ++c)
            FreeAll(t_pool.head[c], t_pool.count[c]);
        for (int c = 0; c < ListClasses; ++c)
            FreeAll(t_pool.listHead[c], t_pool.listCount[c]);
    }
};
thread_local PoolReaper t_reaper;

// A pooled block, or null when the list is empty.
void* Pop(FreeBlock*& head, std::size_t& count)
{
    FreeBlock* block = head;
    if (block != nullptr)
    {
        head = block->next;
        --count;
    }
    return block;
}

// Push's rare cases, out of line so that the common one needs no stack frame: the first block
// of the thread arms the reaper, a full list or an ending thread frees the block.
__attribute__((noinline)) void PushSlow(FreeBlock*& head, std::size_t& count, std::size_t limit, void* block)
{
    if (t_pool.closed || count >= limit)
    {
        ::operator delete(block);
        return;
    }
    if (!t_pool.armed)
    {
        t_pool.armed = true;
        // The first use constructs the reaper and so registers its destructor.
        static_cast<void>(&t_reaper);
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = head;
    head = freed;
    ++count;
}

// Keeps the block when the list has room (and the thread is not ending), else frees it.
inline void Push(FreeBlock*& head, std::size_t& count, std::size_t limit, void* block)
{
    if (!t_pool.armed || t_pool.closed || count >= limit)
    {
        PushSlow(head, count, limit, block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = head;
    head = freed;
    ++count;
}

// How many blocks of each class a thread keeps.
constexpr std::size_t PooledNodeLimit[SizeClasses] = {PooledNodeBytes / sizeof(OptLayout),
                                                      PooledNodeBytes / sizeof(OptPartLayout),
                                                      PooledNodeBytes / sizeof(CFreeRectangle)};

int SizeClassOf(std::size_t size)
{
    if (size == sizeof(OptLayout))
        return 0;
    if (size == sizeof(OptPartLayout))
        return 1;
    if (size == sizeof(CFreeRectangle))
        return 2;
    return -1;
}

// -1 for a list too large to be pooled.
int ListClassOf(std::size_t bytes)
{
    if (bytes <= SmallestListBlock)
        return 0;
    const int c = std::bit_width(bytes - 1) - std::bit_width(SmallestListBlock - 1);
    return c < ListClasses ? c : -1;
}

std::size_t ListBlockSize(int c)
{
    return SmallestListBlock << c;
}

} // namespace

void* NodePool::Allocate(std::size_t size)
{
    const int c = UsePool ? SizeClassOf(size) : -1;
    if (c >= 0)
        if (void* block = Pop(t_pool.head[c], t_pool.count[c]))
            return block;
    return ::operator new(size);
}

void NodePool::Release(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
        return;
    const int c = UsePool ? SizeClassOf(size) : -1;
    if (c < 0)
        ::operator delete(block);
    else
        Push(t_pool.head[c], t_pool.count[c], PooledNodeLimit[c], block);
}

void* NodePool::AllocateList(std::size_t bytes)
{
    const int c = UsePool ? ListClassOf(bytes) : -1;
    if (c < 0)
        return ::operator new(bytes);
    if (void* block = Pop(t_pool.listHead[c], t_pool.listCount[c]))
        return block;
    // A whole block of the class, so that it serves any list of the class when it comes back.
    return ::operator new(ListBlockSize(c));
}

void NodePool::ReleaseList(void* block, std::size_t bytes) noexcept
{
    if (block == nullptr)
        return;
    const int c = UsePool ? ListClassOf(bytes) : -1;
    if (c < 0)
        ::operator delete(block);
    else
        Push(t_pool.listHead[c], t_pool.listCount[c], PooledListBytes / ListBlockSize(c), block);
}

} // namespace optimization
