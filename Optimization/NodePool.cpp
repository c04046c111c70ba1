#include "Optimization/NodePool.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptPartLayout.h"
#include "Optimization/OptTopLevelLayout.h"

#include <new>

namespace optimization
{

namespace nodepool
{
__thread NodePool::State t_state __attribute__((tls_model("initial-exec"))) = {};
} // namespace nodepool

namespace
{

using nodepool::t_state;

static_assert(!NodePool::UsePool || (NodePool::NodeClassOf(sizeof(OptLayout)) >= 0 &&
                                     NodePool::NodeClassOf(sizeof(OptPartLayout)) >= 0 &&
                                     NodePool::NodeClassOf(sizeof(OptTopLevelLayout)) >= 0 &&
                                     NodePool::NodeClassOf(sizeof(CFreeRectangle)) >= 0),
              "every tree node, sheet and candidate is pooled");

// Gives every block of one list back to the heap.
void FreeAll(NodePool::FreeBlock*& head, std::size_t& count)
{
    while (NodePool::FreeBlock* block = head)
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
        t_state.closed = true;
        t_state.keeping = false;
        for (int c = 0; c < NodePool::NodeClasses; ++c)
            FreeAll(t_state.head[c], t_state.count[c]);
        for (int c = 0; c < NodePool::ListClasses; ++c)
            FreeAll(t_state.listHead[c], t_state.listCount[c]);
    }
};
thread_local PoolReaper t_reaper;

// The rare cases of a release: the first block of a thread arms the reaper, a full list or an
// ending thread frees the block.
void Keep(NodePool::FreeBlock*& head, std::size_t& count, std::size_t limit, void* block)
{
    if (t_state.closed || count >= limit)
    {
        ::operator delete(block);
        return;
    }
    if (!t_state.keeping)
    {
        // The first use constructs the reaper and so registers its destructor.
        static_cast<void>(&t_reaper);
        t_state.keeping = true;
    }
    auto* freed = static_cast<NodePool::FreeBlock*>(block);
    freed->next = head;
    head = freed;
    ++count;
}

} // namespace

void* NodePool::AllocateSlow(std::size_t size)
{
    const int c = NodeClassOf(size);
    // A whole block of the class, so that it serves any size of the class when it comes back.
    return ::operator new(c < 0 ? size : NodeBlockSize(c));
}

void NodePool::ReleaseSlow(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
        return;
    const int c = NodeClassOf(size);
    if (c < 0)
        ::operator delete(block);
    else
        Keep(t_state.head[c], t_state.count[c], NodeLimit(c), block);
}

void* NodePool::AllocateListSlow(std::size_t bytes)
{
    const int c = ListClassOf(bytes);
    return ::operator new(c < 0 ? bytes : ListBlockSize(c));
}

void NodePool::ReleaseListSlow(void* block, std::size_t bytes) noexcept
{
    if (block == nullptr)
        return;
    const int c = ListClassOf(bytes);
    if (c < 0)
        ::operator delete(block);
    else
        Keep(t_state.listHead[c], t_state.listCount[c], ListLimit(c), block);
}

} // namespace optimization
