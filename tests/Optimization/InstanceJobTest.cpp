// The benchmark's translation of an instance into the engine's input.
#include "InstanceJob.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace
{

BenchInstance OneItem(double padding)
{
    BenchInstance instance;
    instance.name = "padded";
    instance.items.push_back(InstanceItem{"1", 10.0, 4.0, 1, true});
    instance.bins.push_back(InstanceBin{"1", 96.0, 48.0, std::nullopt, std::nullopt});
    instance.parameters.kerf = 0.125;
    instance.parameters.padding = padding;
    return instance;
}

} // namespace

// A padded part reaches the engine as the program sends it: at its rough size, final size plus
// the padding on both sides, with the padding in the rules.
TEST(InstanceJob, PartsGoInAtTheirRoughSizeWithThePaddingInTheRules)
{
    for (const double padding : {0.0, 0.0625, 0.5})
    {
        SCOPED_TRACE(padding);
        const std::unique_ptr<EngineJob> job = MakeJob(OneItem(padding), true);
        ASSERT_EQ(job->Args().parts.size(), 1u);
        const optimization::PartDescriptor& part = job->Args().parts.front()->descriptor;
        EXPECT_EQ(part.length, In(10.0 + 2 * padding));
        EXPECT_EQ(part.width, In(4.0 + 2 * padding));
        EXPECT_EQ(part.rotation, optimization::RotationNever);
        EXPECT_EQ(job->Rules().GetPartPadding(), In(padding));

        ASSERT_TRUE(job->Run());
        EXPECT_EQ(JoinLines(job->Check()), "");
        EXPECT_EQ(job->SheetsUsed(), 1u);
        EXPECT_EQ(job->UnplacedCopies(), 0u);
    }
}
