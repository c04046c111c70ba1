#include "HandBuiltSolution.h"
#include "ParallelOptimizerTestAccess.h"
#include "ThreadLimitedRun.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/ITopLevelLayout.h"
#include "Optimization/OptTargetProxy.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/PlacedPart.h"
#include "platform/concurrency/parallel_for_each.h"
#include "tests/common/EngineJob.h"
#include "tests/common/RecordingDialog.h"

#include <gtest/gtest.h>
#include <oneapi/tbb/global_control.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using namespace optimization;
using enginetest::EngineJob;
using enginetest::PartInput;
using enginetest::RecordingDialog;
using enginetest::StockInput;

namespace
{

constexpr std::uint64_t kTargetUid = 0x123456789ABCDEF0ull;
constexpr std::uint32_t kTargetUidLow = 0x9ABCDEF0u;

// Cancels as soon as the run has announced its start, i.e. during the first pass.
class CancelOnStartDialog : public RecordingDialog
{
public:
    bool IsCancelRequested() override
    {
        RecordingDialog::IsCancelRequested();
        return m_started.load();
    }
    void OnTargetStarted(std::uint32_t uidLow) override
    {
        RecordingDialog::OnTargetStarted(uidLow);
        m_started = true;
    }

private:
    std::atomic<bool> m_started{false};
};

void Attach(EngineJob& job, OptProgressDlgBase& dialog, bool materialMissing = false)
{
    job.Args().target = OptTargetProxy(nullptr, kTargetUid, materialMissing);
    job.Args().progressDialog = &dialog;
}

// A small cabinet-like job that needs two or three sheets (for each of `times`).
void AddCabinetParts(EngineJob& job, std::uint32_t times = 1)
{
    job.AddPart(23.25, 30.0, 4 * times);
    job.AddPart(11.5, 22.5, 6 * times);
    job.AddPart(3.0, 34.5, 8 * times, RotationNever);
    job.AddPart(15.75, 15.75, 3 * times);
}

// Every physical piece (an identical copy is a layout of its own) holds what the trackers count.
void ExpectPlacedCountsMatchLayouts(const EngineJob& job)
{
    std::map<const PartProxy*, std::uint32_t> onSheets;
    for (const ITopLevelLayout* layout : job.Layouts())
        for (const PlacedPart* placed : layout->GetPlacedParts())
            ++onSheets[placed->GetPartProxy()];
    for (const auto& [part, tracker] : job.Optimizer().GetPartUsageTrackers())
    {
        EXPECT_EQ(onSheets[part], tracker->GetPlacedCopiesCount()) << "part " << part->descriptor.partNumber;
        EXPECT_LE(tracker->GetPlacedCopiesCount(), part->descriptor.copies);
    }
}

// A finished run says so once, at the end; a cancelled one never does. A cancelled run stops
// before it gives reasons and before it restores the stored styles of the sheets it was changing;
// the program discards such a result, so only its geometry and counts must hold.
void ExpectFinishedOrCancelledCleanly(const EngineJob& job, const RecordingDialog& dialog, bool finished)
{
    const auto events = dialog.Events();
    if (finished)
    {
        ASSERT_EQ(2u, events.size());
        EXPECT_EQ("finished", events.back().first);
    }
    else
    {
        for (const auto& event : events)
            EXPECT_NE("finished", event.first);
    }
    std::vector<std::string> violations;
    for (const std::string& line : job.Check())
    {
        const bool presentation = line.find("without a skip reason") != std::string::npos ||
                                  line.find(" in style ") != std::string::npos ||
                                  line.find("has no stored layout") != std::string::npos;
        if (finished || !presentation)
            violations.push_back(line);
    }
    EXPECT_EQ(enginetest::JoinLines(violations), "");
    ExpectPlacedCountsMatchLayouts(job);
}

const std::string& CandidatesRun(EngineJob& job)
{
    return dynamic_cast<ParallelOptimizer&>(job.Optimizer()).GetCandidatesRun();
}

// Cost-based jobs large enough for the first pass to run its strategies side by side; F runs
// on all of them.
struct CostJob
{
    const char* name;
    int stockSizes;
    std::uint32_t copiesTimes;
    bool unplaceablePart;
    bool narrowParts;
};
constexpr CostJob kCostJobs[] = {
    {"two sizes", 2, 5, false, false},
    {"one size, narrow parts", 1, 12, false, true},
    {"two sizes, one too large", 2, 5, true, false},
    {"one size, narrow parts, one too large", 1, 12, true, true},
};

void Build(EngineJob& job, const CostJob& c)
{
    job.Args().stockComparer = 1;
    if (c.narrowParts)
    {
        job.AddPart(3.5, 40.0, 6 * c.copiesTimes);
        job.AddPart(2.75, 22.0, 9 * c.copiesTimes);
        job.AddPart(4.25, 30.5, 4 * c.copiesTimes, RotationNever);
    }
    else
        AddCabinetParts(job, c.copiesTimes);
    if (c.unplaceablePart)
        job.AddPart(60.0, 120.0, 1);
    job.AddStock(48.0, 96.0, 80.0);
    if (c.stockSizes > 1)
        job.AddStock(30.0, 60.0, 30.0);
}

// What a run's first pass decides: the strategies that ran, and the layouts kept at the end.
struct Outcome
{
    std::string candidatesRun;
    std::string fingerprint;
    bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(EngineJob& job)
{
    return {CandidatesRun(job), job.Fingerprint()};
}

} // namespace

TEST(ParallelOptimizerTest, PreChecksThatEndTheRunAnnounceNothingAndLayNothingOut)
{
    enum class Setup
    {
        AllCopiesZero,
        MaterialMissing,
        NoStock
    };
    struct Case
    {
        const char* name;
        Setup setup;
        SkipReason expected;
        bool skippedPreOpt;
    };
    const Case cases[] = {
        {"all copies 0", Setup::AllCopiesZero, NotSkipped, false},
        {"material unspecified", Setup::MaterialMissing, NoMaterial, true},
        {"no stock", Setup::NoStock, NoStockThickness, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EngineJob job;
        RecordingDialog dialog;
        Attach(job, dialog, c.setup == Setup::MaterialMissing);
        const std::uint32_t copies = c.setup == Setup::AllCopiesZero ? 0 : 2;
        const PartProxy* a = job.AddPart(10.0, 20.0, copies);
        const PartProxy* b = job.AddPart(5.0, 5.0, copies);
        if (c.setup != Setup::NoStock)
            job.AddStock(48.0, 96.0);

        EXPECT_TRUE(job.Run());
        EXPECT_TRUE(dialog.Events().empty());
        EXPECT_TRUE(job.Layouts().empty());
        for (const PartProxy* part : {a, b})
        {
            EXPECT_EQ(c.expected, job.Reason(part));
            EXPECT_EQ(c.skippedPreOpt, job.Tracker(part).IsSkippedPreOpt());
            EXPECT_EQ(0u, job.Placed(part));
        }
    }
}

TEST(ParallelOptimizerTest, BandingConflictPartKeepsItsReasonWhileTheOthersArePlaced)
{
    EngineJob job;
    RecordingDialog dialog;
    Attach(job, dialog);
    PartInput conflicting;
    conflicting.copies = 3;
    conflicting.width = 10.0;
    conflicting.length = 20.0;
    conflicting.bandingConflict = true;
    const PartProxy* banded = job.AddPart(conflicting);
    const PartProxy* plain = job.AddPart(10.0, 20.0, 3);
    job.AddStock(48.0, 96.0);

    EXPECT_TRUE(job.Run());
    EXPECT_EQ(Banding, job.Reason(banded));
    EXPECT_TRUE(job.Tracker(banded).IsSkippedPreOpt());
    EXPECT_EQ(0u, job.Placed(banded));
    EXPECT_EQ(3u, job.Placed(plain));
    EXPECT_EQ(NotSkipped, job.Reason(plain));
    EXPECT_EQ(1u, job.SheetsUsed());
    EXPECT_EQ(enginetest::JoinLines(job.Check()), "");
    ExpectPlacedCountsMatchLayouts(job);
}

TEST(ParallelOptimizerTest, DialogHearsStartAndEndWithTheLowHalfOfTheTargetIdentity)
{
    EngineJob job;
    RecordingDialog dialog;
    Attach(job, dialog);
    AddCabinetParts(job);
    job.AddStock(48.0, 96.0);

    EXPECT_TRUE(job.Run());
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {{"started", kTargetUidLow},
                                                                         {"finished", kTargetUidLow}};
    EXPECT_EQ(expected, dialog.Events());
    EXPECT_GT(dialog.Polls(), 0);
    EXPECT_EQ(0u, job.UnplacedCopies());
    EXPECT_EQ(enginetest::JoinLines(job.Check()), "");
}

TEST(ParallelOptimizerTest, RunWithoutDialogFinishes)
{
    EngineJob job;
    AddCabinetParts(job);
    job.AddStock(48.0, 96.0);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(0u, job.UnplacedCopies());
    EXPECT_EQ(enginetest::JoinLines(job.Check()), "");
}

TEST(ParallelOptimizerTest, CancellingDuringTheFirstPassLeavesTheEmptySolution)
{
    EngineJob job;
    CancelOnStartDialog dialog;
    Attach(job, dialog);
    AddCabinetParts(job);
    job.AddStock(48.0, 96.0);

    EXPECT_FALSE(job.Run());
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {{"started", kTargetUidLow}};
    EXPECT_EQ(expected, dialog.Events());
    EXPECT_TRUE(job.Layouts().empty());
    for (const auto& [part, tracker] : job.Optimizer().GetPartUsageTrackers())
        EXPECT_EQ(0u, tracker->GetPlacedCopiesCount());
}

// Wherever the cancellation lands, the run stops, never reports itself finished, and what it
// leaves is one consistent solution.
TEST(ParallelOptimizerTest, CancellationAtAnyPollLeavesOneConsistentSolution)
{
    bool finishedOnce = false;
    for (long cancelAfter = 0; cancelAfter < 200000 && !finishedOnce; cancelAfter = cancelAfter * 3 / 2 + 1)
    {
        SCOPED_TRACE("cancel after " + std::to_string(cancelAfter) + " polls");
        EngineJob job;
        RecordingDialog dialog(cancelAfter);
        Attach(job, dialog);
        AddCabinetParts(job);
        job.AddStock(48.0, 96.0);
        job.AddStock(30.0, 60.0);

        const bool finished = job.Run();
        finishedOnce = finishedOnce || finished;
        ExpectFinishedOrCancelledCleanly(job, dialog, finished);
    }
    EXPECT_TRUE(finishedOnce);
}

// The same where the first pass's strategies run side by side: a large job's with runs of F made
// ahead, a small job's each on one thread.
TEST(ParallelOptimizerTest, CancellationWhileTheStrategiesRunSideBySideLeavesOneConsistentSolution)
{
    struct Case
    {
        const char* name;
        std::uint32_t copiesTimes;
        int threads;
    };
    // Copies times stock sizes: 210 and 84.
    const Case cases[] = {
        {"large job, eight threads", 5, 8},
        {"small job, two threads", 2, 2},
        {"small job, eight threads", 2, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool finishedOnce = false;
        bool cancelledInTheFirstPass = false;
        for (long cancelAfter = 0; cancelAfter < 2000000 && !finishedOnce;
             cancelAfter = cancelAfter * 3 / 2 + 1)
        {
            SCOPED_TRACE("cancel after " + std::to_string(cancelAfter) + " polls");
            enginetest::RunOnThreads(c.threads, [&] {
                EngineJob job;
                RecordingDialog dialog(cancelAfter);
                Attach(job, dialog);
                AddCabinetParts(job, c.copiesTimes);
                job.AddStock(48.0, 96.0, 80.0);
                job.AddStock(30.0, 60.0, 30.0);
                job.Args().stockComparer = 1;

                const bool finished = job.Run();
                finishedOnce = finishedOnce || finished;
                cancelledInTheFirstPass = cancelledInTheFirstPass || job.Layouts().empty();
                ExpectFinishedOrCancelledCleanly(job, dialog, finished);
            });
        }
        EXPECT_TRUE(finishedOnce);
        EXPECT_TRUE(cancelledInTheFirstPass);
    }
}

// Which first-pass strategies a run tries follows from the stock comparer, the objective, the
// number of stock sizes and whether the largest-first walk placed everything.
TEST(ParallelOptimizerTest, FirstPassTriesTheCandidatesItsSettingsCallFor)
{
    struct Case
    {
        const char* name;
        int stockComparer;
        OptObjective_t objective;
        int stockSizes;
        bool unplaceablePart;
        const char* expected;
    };
    const Case cases[] = {
        {"size, all placed", 0, StockSelection, 2, false, "AEGH"},
        {"size, one part too large", 0, StockSelection, 2, true, "ABCE"},
        {"size, distribution objective", 0, PartDistribution, 2, false, "AEGH"},
        {"cost, two sizes", 1, StockSelection, 2, false, "ADEFGH"},
        {"cost, one size", 1, StockSelection, 1, false, "AEFGH"},
        {"cost, distribution objective", 1, PartDistribution, 2, false, "ADEGH"},
        {"pro-rated cost", 2, StockSelection, 2, false, "ADEGH"},
        {"cost, one part too large", 1, StockSelection, 2, true, "ABCDEF"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EngineJob job;
        job.Args().stockComparer = c.stockComparer;
        job.Args().objective = c.objective;
        AddCabinetParts(job);
        const PartProxy* tooLarge = c.unplaceablePart ? job.AddPart(60.0, 120.0, 1) : nullptr;
        job.AddStock(48.0, 96.0, 80.0);
        if (c.stockSizes > 1)
            job.AddStock(30.0, 60.0, 30.0);

        EXPECT_TRUE(job.Run());
        EXPECT_EQ(c.expected, CandidatesRun(job));
        if (tooLarge != nullptr)
        {
            EXPECT_EQ(NoStockWL, job.Reason(tooLarge));
        }
        EXPECT_EQ(enginetest::JoinLines(job.Check()), "");
    }
}

// Small jobs run the first pass's strategies side by side each on one thread, larger ones side by
// side with their loops handed out: either way the strategies tried and the layouts kept are those
// of one thread.
TEST(ParallelOptimizerTest, FirstPassGivesTheSameOutcomeWhateverTheThreads)
{
    struct Case
    {
        const char* name;
        int stockComparer;
        int stockSizes;
        std::uint32_t copiesTimes;
        bool unplaceablePart;
    };
    // Copies times stock sizes: 21, 42, 105, 210, 420.
    const Case cases[] = {
        {"size, 21 copies, one size", 0, 1, 1, false},
        {"cost, 42 copies, two sizes", 1, 2, 2, false},
        {"cost, 105 copies, one size", 1, 1, 5, false},
        {"cost, 105 copies, two sizes", 1, 2, 5, false},
        {"cost, 210 copies, two sizes", 1, 2, 10, false},
        {"size, 21 copies, one too large", 0, 1, 1, true},
        {"cost, 42 copies, one too large", 1, 2, 2, true},
        {"cost, 210 copies, one too large", 1, 2, 10, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto run = [&c](std::size_t threads) {
            const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
            EngineJob job;
            job.Args().stockComparer = c.stockComparer;
            job.AddPart(23.25, 30.0, 4 * c.copiesTimes);
            job.AddPart(11.5, 22.5, 6 * c.copiesTimes);
            job.AddPart(3.0, 34.5, 8 * c.copiesTimes, RotationNever);
            job.AddPart(15.75, 15.75, 3 * c.copiesTimes);
            if (c.unplaceablePart)
                job.AddPart(60.0, 120.0, 1);
            job.AddStock(48.0, 96.0, 80.0);
            if (c.stockSizes > 1)
                job.AddStock(30.0, 60.0, 30.0);
            EXPECT_TRUE(job.Run());
            EXPECT_EQ(enginetest::JoinLines(job.Check()), "");
            return std::make_pair(CandidatesRun(job), job.Fingerprint());
        };
        const auto once = run(1);
        EXPECT_EQ(c.unplaceablePart, once.first.find('B') != std::string::npos) << once.first;
        EXPECT_EQ(run(2), once) << "two threads against one";
        EXPECT_EQ(run(8), once) << "eight threads against one";
    }
}

// F takes the part order of the best of the strategies before it. On threads the others leave
// free it is run ahead for the orders they begin with and kept only for the winning one, or else
// started once the order is known or made after the others: whichever way, the strategies tried
// and the layouts kept are those of one thread.
TEST(ParallelOptimizerTest, FirstPassKeepsARunOfFMadeAheadOnlyInTheWinningOrder)
{
    std::size_t keptAhead = 0;
    std::size_t madeAfterAhead = 0;
    std::size_t startedEarly = 0;
    for (const CostJob& c : kCostJobs)
    {
        SCOPED_TRACE(c.name);
        const auto run = [&c](int threads) {
            return enginetest::RunOnThreads(threads, [&c] {
                EngineJob job;
                Build(job, c);
                EXPECT_TRUE(job.Run());
                EXPECT_EQ(enginetest::JoinLines(job.Check()), "");
                const auto& optimizer = dynamic_cast<ParallelOptimizer&>(job.Optimizer());
                return std::make_pair(OutcomeOf(job), ParallelOptimizerTestAccess::RunsOfF(optimizer));
            });
        };
        const auto [once, alone] = run(1);
        ASSERT_NE(once.candidatesRun.find('F'), std::string::npos) << once.candidatesRun;
        EXPECT_EQ(alone.madeAhead, 0u);
        EXPECT_TRUE(alone.madeAfter);
        for (const int threads : {2, 8})
        {
            SCOPED_TRACE(threads);
            const auto [outcome, runsOfF] = run(threads);
            EXPECT_EQ(outcome, once);
            // Exactly one way to F's run.
            EXPECT_EQ(int{runsOfF.keptAhead} + int{runsOfF.startedEarly} + int{runsOfF.madeAfter}, 1);
            // With every part placed by A, F's order is known once A, D and E end.
            if (!c.unplaceablePart)
            {
                EXPECT_FALSE(runsOfF.madeAfter);
            }
            // Two threads have none to spare; eight leave room for both orders.
            EXPECT_EQ(runsOfF.madeAhead, threads == 2 ? 0u : 2u);
            keptAhead += runsOfF.keptAhead ? 1 : 0;
            madeAfterAhead += runsOfF.madeAfter && runsOfF.madeAhead > 0 ? 1 : 0;
            startedEarly += runsOfF.startedEarly ? 1 : 0;
        }
    }
    // Every way was taken by some case.
    EXPECT_GT(keptAhead, 0u);
    EXPECT_GT(madeAfterAhead, 0u);
    EXPECT_GT(startedEarly, 0u);
}

// Jobs run side by side, as the program runs its targets, share the threads: a run of F made
// ahead may start late or not at all. Each job still ends as it does alone on one thread.
TEST(ParallelOptimizerTest, JobsSideBySideEachEndAsOnOneThread)
{
    std::vector<Outcome> alone;
    for (const CostJob& c : kCostJobs)
        alone.push_back(enginetest::RunOnThreads(1, [&c] {
            EngineJob job;
            Build(job, c);
            EXPECT_TRUE(job.Run());
            return OutcomeOf(job);
        }));
    std::vector<Outcome> together(std::size(kCostJobs));
    enginetest::RunOnThreads(8, [&] {
        concurrency::parallel_for_each(std::begin(kCostJobs), std::end(kCostJobs), [&](const CostJob& c) {
            EngineJob job;
            Build(job, c);
            EXPECT_TRUE(job.Run());
            together[static_cast<std::size_t>(&c - kCostJobs)] = OutcomeOf(job);
        });
    });
    for (std::size_t i = 0; i < alone.size(); ++i)
        EXPECT_EQ(together[i], alone[i]) << kCostJobs[i].name;
}

// Degenerate inputs end normally: what cannot be laid out gets the first pass's reason, and a
// kerf wider than the stock still keeps two parts from sharing a sheet.
TEST(ParallelOptimizerTest, DegenerateInputsEndWithTheFirstPassReason)
{
    struct Case
    {
        const char* name;
        double kerf;
        double stockWidth;
        double stockLength;
        double partWidth;
        double partLength;
        std::uint32_t placed;
        SkipReason reason;
        unsigned sheets;
    };
    const Case cases[] = {
        {"part larger than every stock", 0.125, 48.0, 96.0, 50.0, 100.0, 0, NoStockWL, 0},
        {"zero-size stock", 0.125, 0.0, 0.0, 10.0, 10.0, 0, NoStockWL, 0},
        {"kerf larger than the stock", 20.0, 10.0, 10.0, 5.0, 5.0, 2, NotSkipped, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        enginetest::RulesInput rules;
        rules.kerf = c.kerf;
        EngineJob job(rules);
        RecordingDialog dialog;
        Attach(job, dialog);
        const PartProxy* part = job.AddPart(c.partWidth, c.partLength, 2);
        job.AddStock(c.stockWidth, c.stockLength);

        EXPECT_TRUE(job.Run());
        EXPECT_EQ(c.reason, job.Reason(part));
        EXPECT_EQ(c.placed, job.Placed(part));
        EXPECT_EQ(c.sheets, job.SheetsUsed());
        ASSERT_FALSE(dialog.Events().empty());
        EXPECT_EQ("finished", dialog.Events().back().first);
        EXPECT_EQ(enginetest::JoinLines(job.Check()), "");
    }
}

// A negative count that wrapped to a huge unsigned one is never expanded copy by copy.
TEST(ParallelOptimizerTest, WrappedNegativeCopiesArePassedOverWithoutTouchingTheOthers)
{
    EngineJob job;
    PartInput wrapped;
    wrapped.copies = 0xFFFFFFFEu;
    wrapped.width = 10.0;
    wrapped.length = 10.0;
    const PartProxy* bogus = job.AddPart(wrapped);
    const PartProxy* plain = job.AddPart(10.0, 20.0, 2);
    job.AddStock(48.0, 96.0);

    EXPECT_TRUE(job.Run());
    EXPECT_EQ(Undetermined, job.Reason(bogus));
    EXPECT_TRUE(job.Tracker(bogus).IsSkippedPreOpt());
    EXPECT_EQ(0u, job.Placed(bogus));
    EXPECT_EQ(2u, job.Placed(plain));
    EXPECT_EQ(enginetest::JoinLines(job.Check()), "");
}

// With no other part to place the run ends at its first check; the wrapped part must still be marked
// as passed over rather than left looking as if it had been tried.
TEST(ParallelOptimizerTest, WrappedNegativeCopiesOfTheOnlyPartArePassedOver)
{
    EngineJob job;
    PartInput wrapped;
    wrapped.copies = 0xFFFFFFFEu;
    wrapped.width = 10.0;
    wrapped.length = 10.0;
    const PartProxy* bogus = job.AddPart(wrapped);
    job.AddStock(48.0, 96.0);

    EXPECT_TRUE(job.Run());
    EXPECT_EQ(Undetermined, job.Reason(bogus));
    EXPECT_TRUE(job.Tracker(bogus).IsSkippedPreOpt());
    EXPECT_EQ(0u, job.Placed(bogus));
    EXPECT_EQ(0u, job.SheetsUsed());
}

// Every pass keeps the present best unless the challenger, given second, wins the comparison: the
// same parts on one sheet must beat them spread over two, whichever way round they are asked.
TEST(ParallelOptimizerTest, IsBetterMeansTheSecondSetWins)
{
    EngineJob job;
    const PartProxy* part = job.AddPart(20.0, 30.0, 4);
    const StockProxy* stock = job.AddStock(48.0, 96.0);
    ParallelOptimizer& optimizer = handbuilt::MakeOptimizer(job);
    const ParLocalOpt& localOpt = optimizer.GetJob().GetLocalOpt();

    CLayoutSet oneSheet;
    oneSheet.Add(new OptTopLevelLayout(localOpt, stock, 1));
    ASSERT_TRUE(optimizer.FillPartsIntoSheet(oneSheet.GetAt(0), {part, part, part, part}));
    CLayoutSet twoSheets;
    for (int i = 0; i < 2; ++i)
    {
        twoSheets.Add(new OptTopLevelLayout(localOpt, stock, 1));
        ASSERT_TRUE(optimizer.FillPartsIntoSheet(twoSheets.GetAt(static_cast<std::size_t>(i)), {part, part}));
    }

    using Compare = ParallelOptimizerTestAccess;
    EXPECT_TRUE(Compare::IsBetter(optimizer, twoSheets, oneSheet));
    EXPECT_FALSE(Compare::IsBetter(optimizer, oneSheet, twoSheets));
    EXPECT_FALSE(Compare::IsBetter(optimizer, oneSheet, oneSheet));
    oneSheet.DeleteAll();
    twoSheets.DeleteAll();
}
