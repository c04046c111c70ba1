// An elimination attempt that empties its sheet makes the style choices it put off on its own
// sheets; they are those of the attempt made again choosing every style in its turn.
#include "CabinetJobGenerator.h"
#include "InstanceJob.h"
#include "ParallelOptimizerTestAccess.h"
#include "ThreadLimitedRun.h"
#include "TrialCopyText.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/CuttingRules.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/PartProxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using Access = ParallelOptimizerTestAccess;

// What the walk and the passes after it read of an attempt's sheets: each sheet's tree, candidates,
// parts, mark and group, its settings, and every arrangement it keeps per style.
std::string LateRestylesSetText(const CLayoutSet& set)
{
    const std::vector<OptTopLevelLayout*>& list = set.GetList();
    const auto indexOf = [&list](const OptTopLevelLayout* sheet) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == sheet)
                return static_cast<long>(i);
        return sheet == nullptr ? -1L : -2L;
    };
    std::string text;
    for (const OptTopLevelLayout* sheet : list)
    {
        // The copy text names the master by its address, and the set's copies lie elsewhere. The
        // walk regroups the sheets of the attempt it takes, which sorts every sheet's parts, before
        // anything reads them; a regrouping sorts them in an attempt too, but none follows the
        // choices made late.
        std::string own = fillbench::TrialCopyText::Of(*sheet);
        own.resize(own.rfind("\nparts:"));
        std::vector<const PartProxy*> parts = sheet->GetPartList();
        std::sort(parts.begin(), parts.end(), OptTopLevelLayout::PartIdentityLess);
        own += "\nparts:";
        for (const PartProxy* part : parts)
            own += " " + std::to_string(part->descriptor.partNumber);
        const PartProxy* mark = sheet->GetFailedPart();
        text += own + "\nmark " + std::to_string(mark ? static_cast<int>(mark->descriptor.partNumber) : 0) +
                " copies " + std::to_string(sheet->GetIdenticalCopiesCount()) + " master " +
                std::to_string(indexOf(sheet->GetIdenticalTo())) + " style " +
                std::to_string(sheet->GetGeometryStyle()) + " saved " +
                std::to_string(sheet->GetSavedStyleMarker()) + " settings " +
                std::to_string(sheet->GetLocalOpt().GetGeometryStyle()) + "/" +
                std::to_string(sheet->GetLocalOpt().GetPartOrder()) + "\n";
        for (int value = StdLayout; value <= MaxBottomOffCut; ++value)
        {
            const auto style = static_cast<GeometryStyle>(value);
            text += "style " + std::to_string(value) + (sheet->HasStyleEntry(style) ? " entry" : "") + "\n";
            if (const OptTopLevelLayout* stored = sheet->StoredLayoutForStyle(style))
                text += fillbench::TrialCopyText::Of(*stored);
        }
    }
    return text;
}

struct LateRestylesSeen
{
    std::size_t cases = 0;
    std::size_t differing = 0;
    std::string fingerprint;
};

// Runs the cabinet job from its start with every emptied attempt that made choices late compared
// with the same attempt choosing every style in its turn.
LateRestylesSeen RunComparingLateRestyles(const enginetest::BenchInstance& instance, int threads)
{
    LateRestylesSeen seen;
    const std::unique_ptr<enginetest::EngineJob> job = enginetest::MakeJob(instance, true);
    auto& optimizer = dynamic_cast<ParallelOptimizer&>(job->Create());
    std::mutex guard;
    Access::WitnessLateRestyles(optimizer,
                                [&](const CLayoutSet& late, int lateOrder, const CLayoutSet& inTurn,
                                    int inTurnOrder, bool inTurnEmptied) {
                                    const std::string lateText = LateRestylesSetText(late);
                                    const std::string inTurnText = LateRestylesSetText(inTurn);
                                    const std::lock_guard<std::mutex> lock(guard);
                                    ++seen.cases;
                                    EXPECT_TRUE(inTurnEmptied);
                                    EXPECT_EQ(lateOrder, inTurnOrder);
                                    EXPECT_EQ(lateText, inTurnText);
                                    if (!inTurnEmptied || lateOrder != inTurnOrder || lateText != inTurnText)
                                        ++seen.differing;
                                });
    EXPECT_TRUE(enginetest::RunOnThreads(threads, [&] { return optimizer.Optimize(); }));
    EXPECT_EQ(enginetest::JoinLines(job->Check()), "");
    seen.fingerprint = job->Fingerprint();
    return seen;
}

// The cabinet jobs of one seed of the generator (20 to 500 parts each) whose elimination empties
// sheets with choices still put off, by their place in the seed's run.
struct LateRestylesJobs
{
    std::uint64_t seed;
    std::vector<std::uint32_t> indexes;
};

void PrintTo(const LateRestylesJobs& jobs, std::ostream* out)
{
    *out << "seed " << jobs.seed << ", " << jobs.indexes.size() << " jobs";
}

class EliminationLateRestyles : public testing::TestWithParam<LateRestylesJobs>
{
};

} // namespace

// Each job runs from its start on 1, 2 and 8 threads.
TEST_P(EliminationLateRestyles, LeaveTheSheetsAndOrderOfChoosingEveryStyleInTurn)
{
    const LateRestylesJobs& jobs = GetParam();
    enginetest::CabinetJobGenerator generator(jobs.seed);
    std::uint32_t made = 0;
    std::size_t cases = 0;
    for (const std::uint32_t index : jobs.indexes)
    {
        enginetest::BenchInstance instance;
        while (made < index)
        {
            instance = generator.Next("cabinet");
            ++made;
        }
        SCOPED_TRACE("job " + std::to_string(index));
        std::string fingerprint;
        for (const int threads : {1, 2, 8})
        {
            SCOPED_TRACE(threads);
            const LateRestylesSeen seen = RunComparingLateRestyles(instance, threads);
            EXPECT_EQ(seen.differing, 0u);
            if (threads == 1)
            {
                fingerprint = seen.fingerprint;
                EXPECT_GT(seen.cases, 0u) << "the job reaches the choices made late";
            }
            EXPECT_EQ(seen.fingerprint, fingerprint);
            cases += seen.cases;
        }
    }
    RecordProperty("cases", static_cast<int>(cases));
    std::printf("emptied attempts compared: %zu\n", cases);
}

INSTANTIATE_TEST_SUITE_P(CabinetJobs, EliminationLateRestyles,
                         testing::Values(LateRestylesJobs{1, {1, 14, 33, 35}},
                                         LateRestylesJobs{4, {6, 12, 35, 37}},
                                         LateRestylesJobs{9, {2, 11, 21, 29}},
                                         LateRestylesJobs{10, {2, 11, 32, 34, 36}}),
                         [](const testing::TestParamInfo<LateRestylesJobs>& param) {
                             return "seed" + std::to_string(param.param.seed);
                         });
