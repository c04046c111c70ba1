#pragma once

// Checks on the rebuilds of a style choice made ahead: which were made, and whether the choice
// took them.
#include "Optimization/StyleBuildsAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace enginetest
{

// The builds made ahead of a sheet that its choice takes: those of every strip and of the first
// depth of every off-cut (a later depth may lie past the last that fits). True when choose took
// every one of them that was made.
inline bool FirstBuildsAreTaken(optimization::StyleBuildsAhead& ahead, const std::function<void()>& choose)
{
    std::vector<const optimization::RebuildAhead*> firsts;
    for (const optimization::RebuildAhead& strip : ahead.strips)
        firsts.push_back(&strip);
    for (const std::vector<optimization::RebuildAhead>& trials : ahead.offCuts)
        if (!trials.empty())
            firsts.push_back(&trials.front());
    std::vector<const optimization::RebuildAhead*> ready;
    for (const optimization::RebuildAhead* first : firsts)
        if (first->made && first->result != nullptr)
            ready.push_back(first);
    choose();
    EXPECT_LE(1u, ready.size()) << "nothing was built ahead";
    return std::all_of(ready.begin(), ready.end(),
                       [](const optimization::RebuildAhead* r) { return r->result == nullptr; });
}

// Builds made for one step of a choice hold nothing of the other step.
inline void ExpectOnlyTheStep(const optimization::StyleBuildsAhead& ahead,
                              optimization::StyleBuildSteps steps)
{
    const bool strips = steps == optimization::StyleBuildSteps::StripsOnly;
    EXPECT_EQ(steps, ahead.steps);
    for (const optimization::RebuildAhead& strip : ahead.strips)
        EXPECT_EQ(strip.made, strips && strip.made) << "a strip built for the off-cut step";
    for (const std::vector<optimization::RebuildAhead>& trials : ahead.offCuts)
        EXPECT_TRUE(!strips || trials.empty()) << "an off-cut trial built for the strip step";
}

} // namespace enginetest
