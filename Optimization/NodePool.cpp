#include "Optimization/NodePool.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptPartLayout.h"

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
// Enough for the trees of a few sheet copies per thread; beyond it nodes go back to the heap.
constexpr std::size_t MaxPooledBlocks = 8192;
constexpr int SizeClasses = 3;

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
    bool closed; // the thread is ending: blocks go back to the heap
    bool armed;  // the reaper below is registered
};
thread_local PoolState t_pool __attribute__((tls_model("initial-exec"))) = {};

// Hands the pooled blocks back to the heap when the thread ends.
struct PoolReaper
{
    ~PoolReaper()
    {
        t_pool.closed = true;
        for (int c = 0; c < SizeClasses; ++c)
        {
            while (FreeBlock* block = t_pool.head[c])
            {
                t_pool.head[c] = block->next;
                ::operator delete(block);
            }
            t_pool.count[c] = 0;
        }
    }
};
thread_local PoolReaper t_reaper;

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

} // namespace

void* NodePool::Allocate(std::size_t size)
{
    const int c = UsePool ? SizeClassOf(size) : -1;
    if (c >= 0 && t_pool.head[c] != nullptr)
    {
        FreeBlock* block = t_pool.head[c];
        t_pool.head[c] = block->next;
        --t_pool.count[c];
        return block;
    }
    return ::operator new(size);
}

void NodePool::Release(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
        return;
    const int c = UsePool ? SizeClassOf(size) : -1;
    if (c >= 0 && !t_pool.closed && t_pool.count[c] < MaxPooledBlocks)
    {
        if (!t_pool.armed)
        {
            t_pool.armed = true;
            // The first use constructs the reaper and so registers its destructor.
            static_cast<void>(&t_reaper);
        }
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = t_pool.head[c];
        t_pool.head[c] = freed;
        ++t_pool.count[c];
        return;
    }
    ::operator delete(block);
}

} // namespace optimization
