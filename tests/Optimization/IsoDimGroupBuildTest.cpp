/*
 * Checks that maps of part groups can be used again for another list of parts. The test fills a
 * length map and a width map from one list, takes some copies out, groups a second list into the
 * same maps and compares them with maps built from that list alone. The fresh maps are the
 * reference, so the test speaks about reuse and not about which groups are right.
 */
#include "Optimization/IsoDimGroup.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;

void ExpectSameMaps(const IsoDimGroupMap& actual, const IsoDimGroupMap& expected)
{
    // The loop advances both iterators but checks only the expected one for its end, so unequal
    // sizes must stop here. A failed ASSERT leaves just this function; the caller goes on.
    ASSERT_EQ(actual.size(), expected.size());
    auto a = actual.begin();
    for (auto e = expected.begin(); e != expected.end(); ++a, ++e)
    {
        SCOPED_TRACE(testing::Message() << "group " << e->first);
        EXPECT_EQ(a->first, e->first);
        const IsoDimGroup& got = a->second;
        const IsoDimGroup& want = e->second;
        EXPECT_EQ(got.GetAxis(), want.GetAxis());
        EXPECT_EQ(got.GetCommonDim().ToEncodedInt(), want.GetCommonDim().ToEncodedInt());
        EXPECT_EQ(got.IsTruncated(), want.IsTruncated());
        EXPECT_EQ(got.GetLength(OptDim::Zero).ToEncodedInt(), want.GetLength(OptDim::Zero).ToEncodedInt());
        // Guards the indexing below, which compares members position by position, so their order
        // counts too.
        ASSERT_EQ(got.GetMembers().size(), want.GetMembers().size());
        for (std::size_t i = 0; i < got.GetMembers().size(); ++i)
        {
            EXPECT_EQ(got.GetMembers()[i].part, want.GetMembers()[i].part);
            EXPECT_EQ(got.GetMembers()[i].rotation, want.GetMembers()[i].rotation);
            EXPECT_EQ(got.GetMembers()[i].count, want.GetMembers()[i].count);
            EXPECT_EQ(got.GetMembers()[i].key, want.GetMembers()[i].key);
        }
    }
}

// Grouping into maps that still hold the groups of other parts (some of which lost copies) gives
// the maps grouping into empty ones gives: no group of before is left over, none keeps members.
TEST(IsoDimGroupBuildTest, GroupingIntoUsedMapsGivesTheGroupsOfTheNewPartsAlone)
{
    SheetWorkbench bench;
    const PartProxy* a = bench.Part(5, 8, RotationFree, 3);
    const PartProxy* b = bench.Part(5, 12, RotationFree, 2);
    const PartProxy* c = bench.Part(8, 8, RotationFree, 2);
    const PartProxy* d = bench.Part(3, 8, RotationNever, 1);
    const PartProxy* e = bench.Part(4, 7, RotationAlways, 2);
    const PartProxy* f = bench.Part(6, 9, RotationFree, 1);
    // A part is listed once per copy. f is left out, so the cases that use it bring in a part the
    // maps have not seen.
    const std::vector<const PartProxy*> first{a, a, a, b, b, c, c, d, e, e};
    const struct
    {
        std::vector<const PartProxy*> then;
        bool dropSingles;
    } cases[] = {
        {{a, b, f}, false},       // fewer groups, one part new
        {{c, c, d, e, f}, false}, // other groups
        {{a, a, b, f, f}, true},  // singles dropped
        {{}, false},              // nothing at all
    };
    for (const auto& step : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << step.then.size() << " copies, singles dropped " << step.dropSingles);
        // Declared inside the loop, so each case starts from the same used state and not from what
        // the case before left.
        IsoDimGroupMap byLength;
        IsoDimGroupMap byWidth;
        // Singles are kept here whatever the case says, so the case that drops them meets groups
        // with a single copy already in the maps.
        BuildIsoDimGroups(first, byLength, byWidth, false);
        // One copy each of a and e goes, leaving two of a and one of e.
        RemoveFromIsoDimGroups({a, e}, byLength, byWidth);
        BuildIsoDimGroups(step.then, byLength, byWidth, step.dropSingles);
        IsoDimGroupMap freshByLength;
        IsoDimGroupMap freshByWidth;
        BuildIsoDimGroups(step.then, freshByLength, freshByWidth, step.dropSingles);
        ExpectSameMaps(byLength, freshByLength);
        ExpectSameMaps(byWidth, freshByWidth);
    }
}

} // namespace
