#include "Optimization/OwnCandidates.h"
#include "Optimization/CFreeRectangle.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{

using namespace optimization;

// A node lists its candidates in the order they were built, up to one per split; a ninth is
// refused instead of written past the list.
TEST(OwnCandidatesTest, KeepsTheBuildOrderAndRefusesMoreThanOnePerSplit)
{
    const ParLocalOpt settings;
    std::vector<CFreeRectangle> rects;
    rects.reserve(OwnCandidates::Capacity + 1);
    for (std::size_t i = 0; i <= OwnCandidates::Capacity; ++i)
        rects.emplace_back(settings, OptDim::FromInternalRep(static_cast<int>(i)), OptDim::Zero, nullptr,
                           false);

    OwnCandidates own;
    EXPECT_TRUE(own.empty());
    for (std::size_t i = 0; i < OwnCandidates::Capacity; ++i)
        own.push_back(&rects[i]);
    ASSERT_EQ(own.size(), OwnCandidates::Capacity);
    EXPECT_EQ(own.front(), &rects[0]);
    std::size_t i = 0;
    for (CFreeRectangle* rect : own)
        EXPECT_EQ(rect, &rects[i++]);
    EXPECT_EQ(own[OwnCandidates::Capacity - 1], &rects[OwnCandidates::Capacity - 1]);

    EXPECT_THROW(own.push_back(&rects[OwnCandidates::Capacity]), std::length_error);
    EXPECT_EQ(own.size(), OwnCandidates::Capacity);
    own.clear();
    EXPECT_TRUE(own.empty());
    EXPECT_EQ(own.begin(), own.end());
}

} // namespace
