// The per-thread storage of tree nodes, candidates and their lists.
#include "Optimization/NodePool.h"
#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptPartLayout.h"
#include "Optimization/OptTopLevelLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <thread>

namespace
{

using optimization::NodePool;

struct SizePair
{
    std::size_t freed;
    std::size_t asked;
    bool shared; // both sizes fall into one class, so the freed block serves the second request
};

// Without it the test names print the struct's bytes, padding included, which differ from one
// run to the next, so that a name listed at build time need not match the test that runs.
void PrintTo(const SizePair& c, std::ostream* out)
{
    *out << "freed " << c.freed << " asked " << c.asked;
}

class NodePoolReuseTest : public testing::TestWithParam<SizePair>
{
};

// A block goes back to its class's list and serves the next request of any size of that class
// in full: it was made as large as the class.
TEST_P(NodePoolReuseTest, AFreedBlockServesTheNextRequestOfItsClass)
{
    if (!NodePool::UsePool)
        GTEST_SKIP() << "the sanitizer build uses the heap";
    const SizePair& c = GetParam();
    void* first = NodePool::Allocate(c.freed);
    std::memset(first, 0xA5, c.freed);
    NodePool::Release(first, c.freed);
    void* second = NodePool::Allocate(c.asked);
    EXPECT_EQ(second == first, c.shared);
    // The whole of the asked size is usable.
    std::memset(second, 0x5A, c.asked);
    NodePool::Release(second, c.asked);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NodePoolReuseTest,
    testing::Values(
        SizePair{sizeof(optimization::OptLayout), sizeof(optimization::OptLayout), true},
        SizePair{sizeof(optimization::CFreeRectangle), sizeof(optimization::CFreeRectangle), true},
        SizePair{sizeof(optimization::OptPartLayout), sizeof(optimization::OptPartLayout), true},
        SizePair{sizeof(optimization::OptTopLevelLayout), sizeof(optimization::OptTopLevelLayout), true},
        SizePair{NodePool::NodeGranule * 3 + 1, NodePool::NodeGranule * 4, true},
        SizePair{NodePool::NodeGranule * 3, NodePool::NodeGranule * 3 + 1, false},
        SizePair{NodePool::LargestPooledNode, NodePool::LargestPooledNode, true}));

TEST(NodePoolTest, ListsAreKeptByPowersOfTwo)
{
    if (!NodePool::UsePool)
        GTEST_SKIP() << "the sanitizer build uses the heap";
    void* list = NodePool::AllocateList(40);
    NodePool::ReleaseList(list, 40);
    void* wider = NodePool::AllocateList(64);
    EXPECT_EQ(wider, list);
    std::memset(wider, 0x11, 64);
    NodePool::ReleaseList(wider, 64);
    void* narrower = NodePool::AllocateList(32);
    EXPECT_NE(narrower, list);
    NodePool::ReleaseList(narrower, 32);
}

TEST(NodePoolTest, ClassesFollowTheSize)
{
    EXPECT_EQ(NodePool::NodeClassOf(0), -1);
    EXPECT_EQ(NodePool::NodeClassOf(NodePool::LargestPooledNode + 1), -1);
    if (NodePool::UsePool)
    {
        EXPECT_EQ(NodePool::NodeClassOf(1), 0);
        EXPECT_EQ(NodePool::NodeClassOf(NodePool::NodeGranule), 0);
        EXPECT_EQ(NodePool::NodeClassOf(NodePool::NodeGranule + 1), 1);
        EXPECT_GE(NodePool::NodeBlockSize(NodePool::NodeClassOf(sizeof(optimization::OptPartLayout))),
                  sizeof(optimization::OptPartLayout));
        EXPECT_EQ(NodePool::ListClassOf(NodePool::SmallestListBlock), 0);
        EXPECT_EQ(NodePool::ListClassOf(NodePool::SmallestListBlock + 1), 1);
        EXPECT_EQ(NodePool::ListClassOf(NodePool::ListBlockSize(NodePool::ListClasses - 1) + 1), -1);
    }
}

// A thread that ends gives its blocks back; blocks it freed never reach another thread's list.
TEST(NodePoolTest, AThreadKeepsItsOwnBlocks)
{
    if (!NodePool::UsePool)
        GTEST_SKIP() << "the sanitizer build uses the heap";
    constexpr std::size_t size = sizeof(optimization::OptLayout);
    void* mine = NodePool::Allocate(size);
    void* theirs = nullptr;
    std::thread other([&theirs] {
        theirs = NodePool::Allocate(size);
        NodePool::Release(theirs, size);
        // Reused within the thread that freed it.
        void* again = NodePool::Allocate(size);
        EXPECT_EQ(again, theirs);
        NodePool::Release(again, size);
    });
    other.join();
    NodePool::Release(mine, size);
    void* next = NodePool::Allocate(size);
    EXPECT_EQ(next, mine);
    NodePool::Release(next, size);
}

} // namespace
