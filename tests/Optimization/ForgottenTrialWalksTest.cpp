// The trial walks of a re-layout's fills after its groups run without a memo of their sheet's
// tree; the layouts are those of walks that look one up and leave it.
#include "CabinetJobGenerator.h"
#include "InstanceJob.h"
#include "SmallPartsJob.h"
#include "ThreadLimitedRun.h"

#include "Optimization/OptimizationJob.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/TrialMemo.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace
{

using namespace optimization;

struct WalksRun
{
    std::string fingerprint;
    std::size_t forgotten = 0;
};

WalksRun RunJob(const enginetest::BenchInstance& instance, int threads, bool rememberEveryWalk)
{
    const std::unique_ptr<enginetest::EngineJob> job = enginetest::MakeJob(instance, true);
    auto& optimizer = dynamic_cast<ParallelOptimizer&>(job->Create());
    if (rememberEveryWalk)
        optimizer.GetJob().GetTrialMemos().RememberEveryWalk();
    EXPECT_TRUE(enginetest::RunOnThreads(threads, [&] { return optimizer.Optimize(); }));
    EXPECT_EQ(enginetest::JoinLines(job->Check()), "");
    // The run ends on the job of the candidate it kept, whose store holds the later passes' walks.
    return WalksRun{job->Fingerprint(), optimizer.GetJob().GetTrialMemos().WalksForgotten()};
}

// A small-parts job of partCount parts, or the index-th cabinet job of a generator seed.
struct WalksJob
{
    std::uint32_t partCount = 0;
    std::uint64_t seed = 0;
    std::uint32_t index = 0;
};

void PrintTo(const WalksJob& job, std::ostream* out)
{
    if (job.partCount > 0)
        *out << "small parts " << job.partCount;
    else
        *out << "seed " << job.seed << " job " << job.index;
}

enginetest::BenchInstance MakeInstance(const WalksJob& job)
{
    if (job.partCount > 0)
        return enginetest::MakeSmallPartsJob("small_parts", job.partCount);
    enginetest::CabinetJobGenerator generator(job.seed);
    enginetest::BenchInstance instance;
    for (std::uint32_t made = 0; made < job.index; ++made)
        instance = generator.Next("cabinet");
    return instance;
}

class ForgottenTrialWalks : public testing::TestWithParam<WalksJob>
{
};

} // namespace

TEST_P(ForgottenTrialWalks, LeaveTheLayoutsOfWalksThatRemember)
{
    const enginetest::BenchInstance instance = MakeInstance(GetParam());
    std::string fingerprint;
    for (const int threads : {1, 2, 8})
    {
        SCOPED_TRACE(threads);
        const WalksRun remembering = RunJob(instance, threads, true);
        const WalksRun forgetting = RunJob(instance, threads, false);
        EXPECT_EQ(remembering.forgotten, 0u);
        EXPECT_GT(forgetting.forgotten, 0u) << "the job's re-layouts walk trials after their groups";
        EXPECT_EQ(forgetting.fingerprint, remembering.fingerprint);
        if (threads == 1)
            fingerprint = remembering.fingerprint;
        EXPECT_EQ(forgetting.fingerprint, fingerprint);
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, ForgottenTrialWalks, testing::Values(WalksJob{40, 0, 0}, WalksJob{0, 1, 14}),
                         [](const testing::TestParamInfo<WalksJob>& param) {
                             if (param.param.partCount > 0)
                                 return "smallParts" + std::to_string(param.param.partCount);
                             return "seed" + std::to_string(param.param.seed) + "job" +
                                    std::to_string(param.param.index);
                         });
