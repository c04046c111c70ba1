// The elimination's attempts run in optimizers kept from the attempts before them; the layouts
// are those of making an optimizer for every attempt.
#include "CabinetJobGenerator.h"
#include "InstanceJob.h"
#include "ParallelOptimizerTestAccess.h"
#include "ThreadLimitedRun.h"

#include "Optimization/ParallelOptimizer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{

using namespace optimization;
using Access = ParallelOptimizerTestAccess;

// What one run leaves for comparison: the layouts condensed to a string, and how many elimination
// attempts ran in a kept optimizer.
struct TrialsRun
{
    std::string fingerprint;
    std::size_t reused = 0;
};

// Runs the instance once in a fresh job, so nothing carries over between the two modes. The checks
// inside are non-fatal: after a failed run or a layout violation the caller still gets a result to
// compare.
TrialsRun RunJob(const enginetest::BenchInstance& instance, int threads, bool keepTrials)
{
    TrialsRun run;
    const std::unique_ptr<enginetest::EngineJob> job = enginetest::MakeJob(instance, true);
    // The reference cast throws std::bad_cast if the job creates another kind of optimizer.
    auto& optimizer = dynamic_cast<ParallelOptimizer&>(job->Create());
    // Has to be set before Optimize, which makes the attempts.
    if (!keepTrials)
        Access::MakeEveryEliminationTrial(optimizer);
    EXPECT_TRUE(enginetest::RunOnThreads(threads, [&] { return optimizer.Optimize(); }));
    EXPECT_EQ(enginetest::JoinLines(job->Check()), "");
    run.fingerprint = job->Fingerprint();
    run.reused = Access::EliminationTrialsReused(optimizer);
    return run;
}

// The first jobs of the generator's seeds (20 to 500 parts each).
constexpr std::uint64_t Seeds[] = {1, 4, 9};
constexpr int JobsPerSeed = 1;

} // namespace

TEST(EliminationTrials, KeptOnesLeaveTheLayoutsOfOnesMadeForEachAttempt)
{
    std::size_t reused = 0;
    for (const std::uint64_t seed : Seeds)
    {
        enginetest::CabinetJobGenerator generator(seed);
        for (int index = 0; index < JobsPerSeed; ++index)
        {
            const enginetest::BenchInstance instance = generator.Next("cabinet");
            SCOPED_TRACE("seed " + std::to_string(seed) + " job " + std::to_string(index));
            // Three seeds with one job each at three thread counts give 9 pairs, or 18 runs.
            for (const int threads : {1, 2, 8})
            {
                SCOPED_TRACE(threads);
                const TrialsRun made = RunJob(instance, threads, false);
                const TrialsRun kept = RunJob(instance, threads, true);
                // Shows that the switch took effect; otherwise the next check would compare kept
                // optimizers with kept ones.
                EXPECT_EQ(made.reused, 0u);
                EXPECT_EQ(kept.fingerprint, made.fingerprint);
                reused += kept.reused;
            }
        }
    }
    // Summed over all pairs, since a single job may reuse none. With no reuse anywhere, equal
    // fingerprints would prove nothing.
    EXPECT_GT(reused, 0u) << "the jobs reach attempts in kept optimizers";
    RecordProperty("reused", static_cast<int>(reused));
}
