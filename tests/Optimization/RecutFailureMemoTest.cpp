// The memo of re-cuts that found no place: what it takes as the same re-cut, what it forgets, and
// that the passes that re-cut give the same layouts and part order with it as without it.
#include "HandBuiltSolution.h"
#include "ParallelOptimizerTestAccess.h"
#include "RecutSmallPartsSheets.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/RecutFailureMemo.h"
#include "Optimization/TrialMemo.h"

#include <gtest/gtest.h>
#include <oneapi/tbb/global_control.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace optimization;
using enginetest::EngineJob;
using handbuilt::AddSheet;
using handbuilt::MakeOptimizer;
using handbuilt::Mismatches;
using handbuilt::Sheets;
using handbuilt::Solution;
using recuttest::RecutSmallPartsSheets;
using Access = ParallelOptimizerTestAccess;

enginetest::RulesInput RecutMemoRules()
{
    enginetest::RulesInput rules;
    rules.kerf = 0.125;
    return rules;
}

constexpr RecutFailureMemo::Settings RecutMemoSettings{0, 1, true, FirstCutAny};

// A 48 x 96 sheet with a 48 x 60 panel, its arrangement stored, and a second sheet holding the
// same panel and a block.
struct RecutMemoSheets
{
    RecutMemoSheets() : job(RecutMemoRules())
    {
        stock = job.AddStock(48, 96);
        panel = job.AddPart(48, 60, 2);
        block = job.AddPart(10, 10, 2);
        wide = job.AddPart(40, 40);
        ParallelOptimizer& optimizer = MakeOptimizer(job);
        sheet = AddSheet(optimizer, stock, {panel});
        other = AddSheet(optimizer, stock, {panel, block});
    }

    EngineJob job;
    const StockProxy* stock = nullptr;
    const PartProxy* panel = nullptr;
    const PartProxy* block = nullptr;
    const PartProxy* wide = nullptr;
    OptTopLevelLayout* sheet = nullptr;
    OptTopLevelLayout* other = nullptr;
};

TEST(RecutFailureMemo, KnowsAFailureForTheSameInputsOnlyAndOnCopiesOfTheSheet)
{
    RecutMemoSheets s;
    ASSERT_NE(s.sheet, nullptr);
    ASSERT_NE(s.other, nullptr);
    RecutFailureMemo memo;
    const RecutFailureMemo::Key failed = RecutFailureMemo::KeyOf(*s.sheet, s.wide, RecutMemoSettings);
    EXPECT_EQ(failed.holdsParts, 1u << StdLayout) << "the stored arrangement holds the sheet's parts";
    EXPECT_FALSE(memo.KnownToFail(failed));
    memo.NoteFailure(failed, *s.sheet);
    EXPECT_TRUE(memo.KnownToFail(failed));

    // A copy of the sheet, as a pass works on, shares its stored arrangements.
    const std::unique_ptr<OptTopLevelLayout> copy = s.sheet->CloneSharingAlternatives(true);
    EXPECT_TRUE(memo.KnownToFail(RecutFailureMemo::KeyOf(*copy, s.wide, RecutMemoSettings)));

    struct Case
    {
        const char* what;
        std::function<RecutFailureMemo::Key()> key;
    };
    const auto with = [&](auto change) {
        return [&s, change] {
            RecutFailureMemo::Settings settings = RecutMemoSettings;
            const PartProxy* part = s.wide;
            change(settings, part);
            return RecutFailureMemo::KeyOf(*s.sheet, part, settings);
        };
    };
    const Case cases[] = {
        {"another part", with([&](auto&, const PartProxy*& part) { part = s.block; })},
        {"another part order", with([](auto& settings, auto&) { settings.partOrder = 2; })},
        {"another trial level", with([](auto& settings, auto&) { settings.level = 0; })},
        {"direction changes tried",
         with([](auto& settings, auto&) { settings.skipDirectionChanges = false; })},
        {"another first cut", with([](auto& settings, auto&) { settings.firstCut = FirstCutWithGrain; })},
        {"another sheet", [&s] { return RecutFailureMemo::KeyOf(*s.other, s.wide, RecutMemoSettings); }},
        {"more identical copies",
         [&s] {
             const std::unique_ptr<OptTopLevelLayout> repeated = s.sheet->CloneSharingAlternatives(true);
             repeated->SetIdenticalCopies(2);
             return RecutFailureMemo::KeyOf(*repeated, s.wide, RecutMemoSettings);
         }},
        {"a parts list the arrangement does not hold",
         [&s] {
             const std::unique_ptr<OptTopLevelLayout> grown = s.sheet->CloneSharingAlternatives(true);
             grown->SetPartList({s.panel, s.block});
             return RecutFailureMemo::KeyOf(*grown, s.wide, RecutMemoSettings);
         }},
        {"the same arrangement stored anew",
         [&s] {
             const std::unique_ptr<OptTopLevelLayout> restored = s.sheet->CloneSharingAlternatives(false);
             restored->StoreAlternative(StdLayout, restored.get());
             return RecutFailureMemo::KeyOf(*restored, s.wide, RecutMemoSettings);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(memo.KnownToFail(c.key()));
    }

    // The stored arrangement at the same address with another tree, its placed parts where they
    // were: not the one that failed.
    auto* stored = const_cast<OptTopLevelLayout*>(s.sheet->StoredLayoutForStyle(StdLayout));
    ASSERT_NE(stored, nullptr);
    const std::size_t placedHash = TrialMemo::Hash(*stored);
    stored->ChangeCutState().stage += 1;
    ASSERT_EQ(TrialMemo::Hash(*stored), placedHash);
    EXPECT_FALSE(memo.KnownToFail(RecutFailureMemo::KeyOf(*s.sheet, s.wide, RecutMemoSettings)));
    stored->ChangeCutState().stage -= 1;
    EXPECT_FALSE(memo.KnownToFail(RecutFailureMemo::KeyOf(*s.sheet, s.wide, RecutMemoSettings)));
    memo.NoteFailure(RecutFailureMemo::KeyOf(*s.sheet, s.wide, RecutMemoSettings), *s.sheet);
    EXPECT_TRUE(memo.KnownToFail(RecutFailureMemo::KeyOf(*s.sheet, s.wide, RecutMemoSettings)));
    EXPECT_EQ(memo.Answered(), 3u);
}

// Which stored arrangements hold the sheet's parts: the same parts as often each, in whatever
// order they are listed; a copy too many or too few of one does not.
TEST(RecutFailureMemo, TellsTheStoredArrangementsThatHoldTheSheetsPartsInAnyOrder)
{
    RecutMemoSheets s;
    ASSERT_NE(s.other, nullptr);
    using Parts = std::vector<const PartProxy*>;
    const Parts held{s.panel, s.block, s.block, s.wide};
    struct Case
    {
        GeometryStyle style;
        Parts listed;
        bool holds;
    };
    const Case cases[] = {
        {StdLayout, held, true},
        {PreferRip, {s.wide, s.block, s.block, s.panel}, true},
        {PreferCross, {s.panel, s.block, s.wide, s.wide}, false},
        {MaxSideOffCut, {s.panel, s.block, s.wide}, false},
        {MaxBottomOffCut, {s.block, s.wide, s.panel, s.block}, true},
    };
    const std::unique_ptr<OptTopLevelLayout> sheet = s.other->CloneSharingAlternatives(false);
    sheet->SetPartList(held);
    // Stored as they are: storing through the sheet would take the copies of one tree for one
    // arrangement.
    for (const Case& c : cases)
    {
        std::unique_ptr<OptTopLevelLayout> stored = s.other->CloneTopLevel();
        stored->SetPartList(c.listed);
        (*sheet->GetAlternatives())[c.style] = std::move(stored);
    }
    const unsigned holdsParts = RecutFailureMemo::KeyOf(*sheet, s.wide, RecutMemoSettings).holdsParts;
    Parts sortedHeld = held;
    std::sort(sortedHeld.begin(), sortedHeld.end(), OptTopLevelLayout::PartIdentityLess);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.style));
        const OptTopLevelLayout* stored = sheet->StoredLayoutForStyle(c.style);
        ASSERT_NE(stored, nullptr);
        // The same parts once both lists are sorted.
        Parts sortedListed = stored->GetPartList();
        std::sort(sortedListed.begin(), sortedListed.end(), OptTopLevelLayout::PartIdentityLess);
        ASSERT_EQ(sortedListed == sortedHeld, c.holds);
        EXPECT_EQ((holdsParts >> c.style) & 1u, c.holds ? 1u : 0u);
    }
}

// A repeating sheet's arrangements are tried as copies of its master and read the master's mark.
TEST(RecutFailureMemo, TellsTheMastersMarksApartForARepeatingSheet)
{
    RecutMemoSheets s;
    ASSERT_NE(s.sheet, nullptr);
    const std::unique_ptr<OptTopLevelLayout> repeat = s.sheet->CloneSharingAlternatives(true);
    repeat->LinkAsCopyOf(s.sheet);
    RecutFailureMemo memo;
    const RecutFailureMemo::Key unmarked = RecutFailureMemo::KeyOf(*repeat, s.wide, RecutMemoSettings);
    memo.NoteFailure(unmarked, *repeat);
    EXPECT_TRUE(memo.KnownToFail(unmarked));
    s.sheet->MarkFailed(s.block);
    EXPECT_FALSE(memo.KnownToFail(RecutFailureMemo::KeyOf(*repeat, s.wide, RecutMemoSettings)));
    s.sheet->ClearFailed();
    EXPECT_TRUE(memo.KnownToFail(RecutFailureMemo::KeyOf(*repeat, s.wide, RecutMemoSettings)));
}

// Arrangements stored anew, or gone with their last sheet, are never taken for those that failed,
// even where the new ones come to lie at the same address.
TEST(RecutFailureMemo, ForgetsArrangementsNoSheetHolds)
{
    RecutMemoSheets s;
    ASSERT_NE(s.sheet, nullptr);
    RecutFailureMemo memo;
    const RecutFailureMemo::Key failed = RecutFailureMemo::KeyOf(*s.sheet, s.wide, RecutMemoSettings);
    memo.NoteFailure(failed, *s.sheet);
    s.sheet->ResetAlternatives();
    EXPECT_FALSE(memo.KnownToFail(failed)) << "no sheet holds the arrangements that failed";
    EXPECT_FALSE(memo.KnownToFail(RecutFailureMemo::KeyOf(*s.sheet, s.wide, RecutMemoSettings)));

    // Many failures of arrangements gone: the memo sweeps them and still answers for the living.
    const RecutFailureMemo::Key living = RecutFailureMemo::KeyOf(*s.other, s.wide, RecutMemoSettings);
    memo.NoteFailure(living, *s.other);
    for (std::size_t i = 0; i < 2 * RecutFailureMemo::FirstSweepAt; ++i)
    {
        const std::unique_ptr<OptTopLevelLayout> passing = s.sheet->CloneSharingAlternatives(false);
        memo.NoteFailure(RecutFailureMemo::KeyOf(*passing, s.wide, RecutMemoSettings), *passing);
    }
    EXPECT_TRUE(memo.KnownToFail(living));
}

// Threads noting and asking side by side, past several sweeps: every answer is one a memo filled
// by one thread could give (only noted failures answer, and once noted a failure of a living
// sheet keeps answering), and in the end the memo knows exactly what was noted.
TEST(RecutFailureMemo, ThreadsSideBySideGetTheAnswersOfOneThread)
{
    RecutMemoSheets s;
    ASSERT_NE(s.sheet, nullptr);
    constexpr std::size_t Threads = 8;
    constexpr std::size_t Keys = 3 * RecutFailureMemo::FirstSweepAt;
    const RecutFailureMemo::Key base = RecutFailureMemo::KeyOf(*s.sheet, s.wide, RecutMemoSettings);
    const auto keyOf = [&base](std::size_t i) {
        RecutFailureMemo::Key key = base;
        key.settings.partOrder = static_cast<int>(i);
        return key;
    };
    // Even keys fail; odd keys are asked but never noted.
    const auto fails = [](std::size_t i) { return i % 2 == 0; };

    RecutFailureMemo memo;
    std::atomic<std::size_t> wrong{0};
    std::atomic<std::size_t> forgotten{0};
    std::atomic<std::size_t> answered{0};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < Threads; ++t)
    {
        threads.emplace_back([&, t] {
            for (std::size_t i = t; i < Keys; i += Threads)
            {
                for (std::size_t back = 0; back < Threads && back <= i; ++back)
                {
                    const std::size_t asked = i - back;
                    const bool known = memo.KnownToFail(keyOf(asked));
                    answered += known ? 1 : 0;
                    wrong += known && !fails(asked) ? 1 : 0;
                }
                if (fails(i))
                {
                    memo.NoteFailure(keyOf(i), *s.sheet);
                    // This thread's own failure is noted before it asks again.
                    forgotten += memo.KnownToFail(keyOf(i)) ? 0 : 1;
                    ++answered;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(wrong.load(), 0u) << "a re-cut never noted as failed was answered";
    EXPECT_EQ(forgotten.load(), 0u) << "a failure of a living sheet was lost";
    std::size_t mismatched = 0;
    for (std::size_t i = 0; i < Keys; ++i)
        mismatched += memo.KnownToFail(keyOf(i)) == fails(i) ? 0 : 1;
    EXPECT_EQ(mismatched, 0u);
    EXPECT_EQ(memo.Answered(), answered.load() + Keys / 2);
}

TEST(RecutFailureMemo, ADisabledMemoNeverAnswers)
{
    RecutMemoSheets s;
    ASSERT_NE(s.sheet, nullptr);
    RecutFailureMemo memo(false);
    const RecutFailureMemo::Key failed = RecutFailureMemo::KeyOf(*s.sheet, s.wide, RecutMemoSettings);
    memo.NoteFailure(failed, *s.sheet);
    EXPECT_FALSE(memo.KnownToFail(failed));
}

// The passes that re-cut, run with and without the memo: the same layouts and part order, and the
// memo spared some re-cuts.
TEST(RecutFailureMemo, LeavesTheRecutPassesAsTheyWere)
{
    const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
    struct Case
    {
        const char* what;
        std::function<void(ParallelOptimizer&)> pass;
    };
    const Case cases[] = {
        {"eliminate sheets", [](ParallelOptimizer& o) { Access::EliminateSheets(o); }},
        {"move parts to later sheets", [](ParallelOptimizer& o) { Access::MovePartsToLaterSheets(o, 1); }},
        {"both layout passes",
         [](ParallelOptimizer& o) {
             Access::LayoutPasses(o, 1);
             Access::LayoutPasses(o, 2);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecutSmallPartsSheets without([](ParallelOptimizer& o) { Access::ForgetRecutFailures(o); });
        RecutSmallPartsSheets with;
        ParallelOptimizer& plain = *without.optimizer;
        ParallelOptimizer& kept = *with.optimizer;
        ASSERT_EQ(with.job.Fingerprint(), without.job.Fingerprint());

        c.pass(plain);
        c.pass(kept);

        EXPECT_EQ(with.job.Fingerprint(), without.job.Fingerprint());
        EXPECT_EQ(Solution(kept).GetPartOrder(), Solution(plain).GetPartOrder());
        EXPECT_EQ(Mismatches(kept), "");
        EXPECT_EQ(Access::RecutFailuresAnswered(plain), 0u);
        EXPECT_GT(Access::RecutFailuresAnswered(kept), 0u) << "the case reaches the memo";
    }
}

} // namespace
