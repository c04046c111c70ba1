/*
 * Checks that a scratch value outlives the scope that borrowed it and goes, contents and all, to
 * the next scope, while scopes open together hold separate values.
 */
#include "Optimization/ThreadScratch.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using optimization::ThreadScratch;
using Scratch = ThreadScratch<std::vector<int>>;

TEST(ThreadScratchTest, AScopeGetsBackTheStorageTheLastOneLeft)
{
    const int* storage = nullptr;
    {
        Scratch first;
        // The 100 elements serve as the trace: the second scope must find both this buffer and
        // this size.
        first.Get().assign(100, 7);
        storage = first.Get().data();
    }
    Scratch second;
    // As it was left: the borrower clears what it needs.
    EXPECT_EQ(second.Get().data(), storage);
    EXPECT_EQ(second.Get().size(), 100U);
}

TEST(ThreadScratchTest, NestedScopesNeverShareAValue)
{
    Scratch outer;
    outer.Get().assign({1, 2, 3});
    {
        Scratch inner;
        EXPECT_NE(&inner.Get(), &outer.Get());
        inner.Get().assign({9});
        Scratch innermost;
        EXPECT_NE(&innermost.Get(), &inner.Get());
        EXPECT_NE(&innermost.Get(), &outer.Get());
    }
    EXPECT_EQ(outer.Get(), (std::vector<int>{1, 2, 3}));
}

} // namespace
