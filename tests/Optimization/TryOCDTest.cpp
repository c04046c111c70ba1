#include "Optimization/TryOCD.h"

#include "Optimization/JobSolution.h"
#include "Optimization/RootTrialFailures.h"
#include "Optimization/TrialMemo.h"
#include "SheetWorkbench.h"
#include "ThreadLimitedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;
using fillbench::TestDialog;
using fillbench::WorkList;

// A rip-first sheet 10 x 10 with no room for a full-width part 4 long, although a cross-first
// layout of the same parts takes it:
//   AAAAAADD..        CCCCAAAAAA
//   BBBB......  --->  CCCCBBBBDD
// (each row stands for 5 rows of inches).
struct RipFirstSheet
{
    explicit RipFirstSheet(const enginetest::RulesInput& rules = enginetest::RulesInput(),
                           TestDialog* dialog = nullptr)
        : bench(rules)
    {
        a = bench.Part(5, 6, RotationNever);
        b = bench.Part(5, 4, RotationNever);
        c = bench.Part(10, 4, RotationNever);
        d = bench.Part(5, 2, RotationNever);
        stock = bench.Stock(10, 10);
        if (dialog)
            bench.UseDialog(dialog);
        sheet = Build();
    }

    std::unique_ptr<OptTopLevelLayout> Build()
    {
        auto made = bench.Sheet(stock);
        SheetWorkbench::PlaceAt(made.get(), a, 0, 0);
        SheetWorkbench::PlaceAt(made.get(), d, 1, 1); // beside A, cut along x first
        SheetWorkbench::PlaceAt(made->GetLowerRegion(), b, 0, 0);
        return made;
    }

    SheetWorkbench bench;
    const PartProxy* a = nullptr;
    const PartProxy* b = nullptr;
    const PartProxy* c = nullptr;
    const PartProxy* d = nullptr;
    const StockProxy* stock = nullptr;
    std::unique_ptr<OptTopLevelLayout> sheet;
};

const char* const RipFirstDrawing = "AAAAAADD..\nAAAAAADD..\nAAAAAADD..\nAAAAAADD..\nAAAAAADD..\n"
                                    "BBBB......\nBBBB......\nBBBB......\nBBBB......\nBBBB......\n";

TEST(TryOCDTest, OppositeCutTakesAPartThatFitsNoFreeRectangle)
{
    RipFirstSheet s;
    ASSERT_EQ(SheetWorkbench::Draw(*s.sheet), RipFirstDrawing);
    {
        // Without trials there is no room for it.
        auto copy = s.sheet->CloneTopLevel();
        EXPECT_FALSE(s.bench.Fill(s.c, *copy, false));
    }
    ASSERT_TRUE(s.bench.Fill(s.c, *s.sheet, true));
    EXPECT_EQ(SheetWorkbench::Draw(*s.sheet), "CCCCAAAAAA\nCCCCAAAAAA\nCCCCAAAAAA\nCCCCAAAAAA\nCCCCAAAAAA\n"
                                              "CCCCBBBBDD\nCCCCBBBBDD\nCCCCBBBBDD\nCCCCBBBBDD\nCCCCBBBBDD\n");
    EXPECT_EQ(SheetWorkbench::Check(*s.sheet), "");
    EXPECT_EQ(s.sheet->GetPartList().size(), 4u);
    // The reversed node stays so: no later trial reverses it again.
    EXPECT_TRUE(s.sheet->GetCutState().flipped);
    EXPECT_EQ(s.sheet->GetCutState().direction, 2);
    EXPECT_FALSE(s.sheet->HasFailed(s.c));
}

TEST(TryOCDTest, SheetsAndNodesThatMayNotBeTriedStayAsTheyAre)
{
    enum Variant
    {
        NoRegions,
        LevelZero,
        ForcedFirstCut,
        Cancelled,
    };
    for (const Variant variant : {NoRegions, LevelZero, ForcedFirstCut, Cancelled})
    {
        SCOPED_TRACE(testing::Message() << "variant " << variant);
        enginetest::RulesInput rules;
        if (variant == ForcedFirstCut)
            rules.firstCut = FirstCutWithGrain;
        TestDialog dialog;
        dialog.cancel = variant == Cancelled;
        RipFirstSheet s(rules, &dialog);
        if (variant == LevelZero)
            s.bench.Optimizer().GetJob().GetLocalOpt().SetLevel(0);
        OptTopLevelLayout* sheet = s.sheet.get();
        std::unique_ptr<OptTopLevelLayout> lone;
        if (variant == NoRegions)
        {
            lone = s.bench.Sheet(s.stock);
            SheetWorkbench::PlaceAt(lone.get(), s.a, 0, 0);
            sheet = lone.get();
        }
        const std::string before = SheetWorkbench::Fingerprint(*sheet);
        EXPECT_FALSE(TryOCD(sheet, s.c, &s.bench.Optimizer()));
        EXPECT_FALSE(TryOCD(sheet, nullptr, &s.bench.Optimizer()));
        EXPECT_EQ(SheetWorkbench::Fingerprint(*sheet), before);
        EXPECT_FALSE(sheet->GetCutState().flipped);
        // A fill that met the cancellation does not mark the sheet as failed.
        if (variant == Cancelled)
        {
            EXPECT_FALSE(s.bench.Fill(s.c, *sheet, true));
            EXPECT_FALSE(sheet->HasFailed(s.c));
            EXPECT_EQ(SheetWorkbench::Fingerprint(*sheet), before);
        }
    }
}

TEST(TryOCDTest, TrialOnAnIdenticalCopyUsesItsOwnFailedPartMark)
{
    RipFirstSheet s;
    auto copy = s.Build();
    copy->LinkAsCopyOf(s.sheet.get());
    s.sheet->SetIdenticalCopies(1);
    const std::string masterBefore = SheetWorkbench::Fingerprint(*s.sheet);

    // Every part of the reversed node is filled back into the copy, which stands alone while it
    // is refilled; the kept result is linked to its master again.
    ASSERT_TRUE(TryOCD(copy.get(), s.c, &s.bench.Optimizer()));
    EXPECT_EQ(copy->GetPartList().size(), 4u);
    EXPECT_EQ(copy->GetIdenticalTo(), s.sheet.get());
    EXPECT_EQ(SheetWorkbench::Fingerprint(*s.sheet), masterBefore);
    EXPECT_EQ(s.sheet->GetFailedPart(), nullptr);
    EXPECT_EQ(SheetWorkbench::Check(*copy), "");
}

// A sheet of many small parts, so that its trial walk has more than 15 nodes.
struct BusySheet
{
    explicit BusySheet(TestDialog* dialog = nullptr)
    {
        if (dialog)
            bench.UseDialog(dialog);
        std::uint32_t seed = 1002;
        const auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
        };
        for (int i = 0; i < 50; ++i)
            parts.push_back(bench.Part(1 + next(7), 1 + next(9), i % 2 ? RotationNever : RotationFree));
        misfit = bench.Part(20, 9, RotationNever);
        sheet = bench.Sheet(bench.Stock(32, 48));
        for (const PartProxy* part : parts)
            bench.Fill(part, *sheet);
    }

    SheetWorkbench bench;
    std::vector<const PartProxy*> parts;
    const PartProxy* misfit = nullptr;
    std::unique_ptr<OptTopLevelLayout> sheet;
};

std::string Describe(const TryOCDResultUnit& result)
{
    std::string text = result.success ? "success at " + std::to_string(result.index) : "failure";
    if (result.layout)
        text += " keeping " + SheetWorkbench::Fingerprint(*result.layout);
    return text;
}

TEST(TryOCDTest, ParallelTrialsGiveTheLowestCompletedTrialLikeSerialOnes)
{
    BusySheet s;
    ASSERT_EQ(SheetWorkbench::Check(*s.sheet), "");
    const std::vector<TryOCDWorkUnit> work = WorkList(*s.sheet);
    ASSERT_GE(work.size(), TRY_OCD_PARALLEL_THRESHOLD);
    const std::string before = SheetWorkbench::Fingerprint(*s.sheet);
    ParallelOptimizer* optimizer = &s.bench.Optimizer();
    OptLayout* untracked = nullptr;
    const auto memo = std::make_unique<TrialMemo>(s.sheet->CloneTopLevelWithoutCandidates(untracked).get(),
                                                  TrialMemo::Hash(*s.sheet),
                                                  optimizer->GetJob().GetLocalOpt().GetFlag(), work.size());

    for (const PartProxy* part : {static_cast<const PartProxy*>(nullptr), s.misfit, s.parts.front()})
    {
        SCOPED_TRACE(part ? "part " + std::to_string(part->descriptor.partNumber) : std::string("no part"));
        // The oracle: every trial on its own; the lowest completed one must win.
        int lowest = -1;
        for (const TryOCDWorkUnit& unit : work)
        {
            if (RunTrial(unit, part, optimizer).success)
            {
                lowest = unit.index;
                break;
            }
        }
        const std::string serial = Describe(TrySerially(work, part, optimizer));
        EXPECT_EQ(serial, lowest < 0
                              ? "failure"
                              : Describe(RunTrial(work[static_cast<std::size_t>(lowest)], part, optimizer)));
        for (int run = 0; run < 3; ++run)
            EXPECT_EQ(Describe(TryInParallel(work, part, optimizer)), serial);
        // With the sheet's memo the later runs skip the trials known to fail and go on from the
        // copies the earlier ones kept.
        for (int run = 0; run < 3; ++run)
            EXPECT_EQ(Describe(TryInParallel(work, part, optimizer, memo.get())), serial);
        // Parallel on a short list too: the rule does not depend on the list's length.
        const std::vector<TryOCDWorkUnit> head(work.begin(), work.begin() + 4);
        EXPECT_EQ(Describe(TryInParallel(head, part, optimizer)),
                  Describe(TrySerially(head, part, optimizer)));
    }
    // The trials only read the sheet they copy.
    EXPECT_EQ(SheetWorkbench::Fingerprint(*s.sheet), before);
}

// The parts a trial of unit places, in their order, and whether the sheet's failed-part mark
// stops its second part, as the memo files the trial.
struct TrialKey
{
    std::vector<const PartProxy*> parts;
    bool stoppedByMark = false;
};

TrialKey KeyOfTrial(const TryOCDWorkUnit& unit, const PartProxy* part, ParallelOptimizer& optimizer)
{
    TrialKey key;
    unit.node->CollectParts(key.parts);
    if (part && !key.parts.empty())
        key.parts.push_back(part);
    const JobSolution& solution = optimizer.GetJob().GetSolution();
    solution.SortParts(key.parts, solution.GetPartOrder());
    const OptTopLevelLayout* sheet = unit.node->GetTopLevel();
    key.stoppedByMark = unit.node != sheet && key.parts.size() > 1 && sheet->GetFailedPart() == key.parts[1];
    return key;
}

// What a walk left on record for each unit of its list: known to fail in its memo, and for the
// whole sheet's trial in the store of whole-sheet failures.
std::vector<std::string> Records(const std::vector<TryOCDWorkUnit>& list, const PartProxy* part,
                                 ParallelOptimizer& optimizer, const TrialMemo& memo)
{
    std::vector<std::string> records;
    OptimizationJob& job = optimizer.GetJob();
    for (const TryOCDWorkUnit& unit : list)
    {
        const TrialKey key = KeyOfTrial(unit, part, optimizer);
        std::string record = std::to_string(unit.index) + ":";
        if (memo.KnownToFail(static_cast<std::size_t>(unit.index), key.parts, key.stoppedByMark))
            record += " fails";
        const OptTopLevelLayout& sheet = *unit.node->GetTopLevel();
        if (unit.node == &sheet &&
            job.GetTrialMemos().RootFailures().KnownToFail(
                RootTrialFailures::KeyOf(sheet, job.GetLocalOpt().GetFlag()), key.parts))
            record += " fails as a whole sheet";
        records.push_back(record);
    }
    return records;
}

// The walk with its units side by side against the serial walk, each on a bench of its own with
// a memo of its own: lists of the sheet's units whose first completing trial is the first, one
// in the middle or the last, or that has none, on 1, 2 and 8 threads. The walks must agree on
// the winner and its layout, leave the sheet as it was, and leave the same records for the units
// up to the winner; a unit past it may have run and left its failure, which must be one.
TEST(TryOCDTest, TheWalkSideBySideEndsAndRecordsAsTheSerialWalk)
{
    BusySheet oracle;
    ParallelOptimizer& oracleOptimizer = oracle.bench.Optimizer();
    const std::vector<TryOCDWorkUnit> all = WorkList(*oracle.sheet);
    int listsWithAWinner = 0;
    std::size_t widestMiddle = 0;
    for (const PartProxy* part :
         {static_cast<const PartProxy*>(nullptr), oracle.misfit, oracle.parts.front()})
    {
        const int partNumber = part ? static_cast<int>(part->descriptor.partNumber) : 0;
        SCOPED_TRACE(testing::Message() << "part " << partNumber);
        // How each unit's trial ends on its own.
        std::vector<std::size_t> completing;
        std::vector<std::size_t> failing;
        for (std::size_t k = 0; k < all.size(); ++k)
            (RunTrial(all[k], part, &oracleOptimizer).success ? completing : failing).push_back(k);

        // Lists of positions in walk order, named for where their winner stands.
        std::vector<std::pair<std::string, std::vector<std::size_t>>> lists;
        lists.emplace_back("none completes", failing);
        if (!completing.empty())
        {
            // The completing unit with the most failing ones on either side of it.
            const auto failingBefore = [&failing](std::size_t k) {
                return static_cast<std::size_t>(std::lower_bound(failing.begin(), failing.end(), k) -
                                                failing.begin());
            };
            std::size_t winner = completing.front();
            for (const std::size_t k : completing)
                if (std::min(failingBefore(k), failing.size() - failingBefore(k)) >
                    std::min(failingBefore(winner), failing.size() - failingBefore(winner)))
                    winner = k;
            std::vector<std::size_t> before;
            std::vector<std::size_t> after;
            for (const std::size_t k : failing)
                (k < winner ? before : after).push_back(k);
            // Units on both sides of the winner that do not complete.
            widestMiddle = std::max(widestMiddle, std::min(before.size(), after.size()));
            const auto join = [](std::vector<std::size_t> a, std::size_t k,
                                 const std::vector<std::size_t>& b) {
                a.push_back(k);
                a.insert(a.end(), b.begin(), b.end());
                return a;
            };
            lists.emplace_back("the first completes", join({}, winner, after));
            lists.emplace_back("one in the middle completes", join(before, winner, after));
            lists.emplace_back("the last completes", join(before, winner, {}));
            std::vector<std::size_t> every(all.size());
            std::iota(every.begin(), every.end(), std::size_t{0});
            lists.emplace_back("every unit", every);
        }

        for (const auto& [name, positions] : lists)
        {
            for (const int threads : {1, 2, 8})
            {
                SCOPED_TRACE(testing::Message() << name << ", " << threads << " threads");
                BusySheet serialBench;
                BusySheet sideBench;
                ASSERT_EQ(SheetWorkbench::Fingerprint(*serialBench.sheet),
                          SheetWorkbench::Fingerprint(*sideBench.sheet));
                ParallelOptimizer& serialOptimizer = serialBench.bench.Optimizer();
                ParallelOptimizer& sideOptimizer = sideBench.bench.Optimizer();
                const auto select = [&positions](OptTopLevelLayout& sheet) {
                    const std::vector<TryOCDWorkUnit> walk = WorkList(sheet);
                    std::vector<TryOCDWorkUnit> list;
                    for (const std::size_t k : positions)
                        list.push_back(walk.at(k));
                    return list;
                };
                const std::vector<TryOCDWorkUnit> serialList = select(*serialBench.sheet);
                const std::vector<TryOCDWorkUnit> sideList = select(*sideBench.sheet);
                const auto partOf = [partNumber](const BusySheet& s) -> const PartProxy* {
                    if (partNumber == 0)
                        return nullptr;
                    return partNumber == static_cast<int>(s.misfit->descriptor.partNumber) ? s.misfit
                                                                                           : s.parts.front();
                };
                const PartProxy* serialPart = partOf(serialBench);
                const PartProxy* sidePart = partOf(sideBench);
                const auto memoFor = [](BusySheet& s) {
                    return std::make_unique<TrialMemo>(nullptr, TrialMemo::Hash(*s.sheet),
                                                       s.bench.Optimizer().GetJob().GetLocalOpt().GetFlag(),
                                                       WorkList(*s.sheet).size());
                };
                const auto serialMemo = memoFor(serialBench);
                const auto sideMemo = memoFor(sideBench);
                const std::string before = SheetWorkbench::Fingerprint(*serialBench.sheet);

                // Twice: the second walk reads what the first left.
                for (int walk = 0; walk < 2; ++walk)
                {
                    SCOPED_TRACE(testing::Message() << "walk " << walk);
                    const TryOCDResultUnit serial =
                        TrySerially(serialList, serialPart, &serialOptimizer, serialMemo.get());
                    const TryOCDResultUnit side = enginetest::RunOnThreads(threads, [&] {
                        return TryInParallel(sideList, sidePart, &sideOptimizer, sideMemo.get());
                    });
                    EXPECT_EQ(Describe(side), Describe(serial));
                    EXPECT_FALSE(side.cancelled);
                    EXPECT_EQ(SheetWorkbench::Fingerprint(*serialBench.sheet), before);
                    EXPECT_EQ(SheetWorkbench::Fingerprint(*sideBench.sheet), before);
                    listsWithAWinner += serial.success && walk == 0 && threads == 1 ? 1 : 0;

                    const std::vector<std::string> serialRecords =
                        Records(serialList, serialPart, serialOptimizer, *serialMemo);
                    const std::vector<std::string> sideRecords =
                        Records(sideList, sidePart, sideOptimizer, *sideMemo);
                    std::size_t end = serialList.size();
                    if (serial.success)
                    {
                        const auto won =
                            std::find_if(serialList.begin(), serialList.end(),
                                         [&](const TryOCDWorkUnit& u) { return u.index == serial.index; });
                        ASSERT_NE(won, serialList.end());
                        end = static_cast<std::size_t>(won - serialList.begin()) + 1;
                    }
                    for (std::size_t k = 0; k < serialList.size(); ++k)
                    {
                        if (k < end)
                        {
                            EXPECT_EQ(sideRecords[k], serialRecords[k]);
                            continue;
                        }
                        // Past the winner: nothing the serial walk recorded, and a failure only
                        // where the unit's trial fails.
                        EXPECT_EQ(serialRecords[k], std::to_string(serialList[k].index) + ":");
                        if (sideRecords[k] != serialRecords[k])
                        {
                            EXPECT_FALSE(RunTrial(all[positions[k]], part, &oracleOptimizer).success)
                                << sideRecords[k];
                        }
                    }
                }
            }
        }
    }
    EXPECT_GE(listsWithAWinner, 4);
    EXPECT_GE(widestMiddle, 3u);
}

// A walk that meets a cancellation ends as the serial walk does, whatever the threads, and the
// sheet stays as it was.
TEST(TryOCDTest, ACancelledWalkSideBySideEndsAsTheSerialOne)
{
    for (const int threads : {1, 2, 8})
    {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        TestDialog serialDialog;
        TestDialog sideDialog;
        BusySheet serialBench(&serialDialog);
        BusySheet sideBench(&sideDialog);
        serialDialog.cancel = true;
        sideDialog.cancel = true;
        const std::string before = SheetWorkbench::Fingerprint(*sideBench.sheet);
        for (const bool withPart : {false, true})
        {
            const TryOCDResultUnit serial =
                TrySerially(WorkList(*serialBench.sheet), withPart ? serialBench.misfit : nullptr,
                            &serialBench.bench.Optimizer());
            const TryOCDResultUnit side = enginetest::RunOnThreads(threads, [&] {
                return TryInParallel(WorkList(*sideBench.sheet), withPart ? sideBench.misfit : nullptr,
                                     &sideBench.bench.Optimizer());
            });
            EXPECT_TRUE(serial.cancelled);
            EXPECT_EQ(side.cancelled, serial.cancelled);
            EXPECT_EQ(Describe(side), Describe(serial));
            EXPECT_FALSE(TryOCD(sideBench.sheet.get(), withPart ? sideBench.misfit : nullptr,
                                &sideBench.bench.Optimizer()));
            EXPECT_EQ(SheetWorkbench::Fingerprint(*sideBench.sheet), before);
        }
    }
}

TEST(TryOCDTest, RunOnTwoCopiesOfTheSameSheetEndsAlike)
{
    BusySheet s;
    auto first = s.sheet->CloneTopLevel();
    auto second = s.sheet->CloneTopLevel();
    const bool firstResult = TryOCD(first.get(), s.misfit, &s.bench.Optimizer());
    const bool secondResult = TryOCD(second.get(), s.misfit, &s.bench.Optimizer());
    EXPECT_EQ(firstResult, secondResult);
    EXPECT_EQ(SheetWorkbench::Fingerprint(*first), SheetWorkbench::Fingerprint(*second));
    EXPECT_EQ(SheetWorkbench::Check(*first), "");
}

TEST(TryOCDTest, CombineKeepsTheSuccessOfTheLowerIndexAndAnyCancellation)
{
    const auto unit = [](int index, bool success, bool cancelled) {
        return TryOCDResultUnit{index, nullptr, success, cancelled};
    };
    const struct
    {
        TryOCDResultUnit a, b;
        int index;
        bool success, cancelled;
    } cases[] = {
        {unit(3, true, false), unit(1, false, false), 3, true, false},
        {unit(3, false, false), unit(1, true, false), 1, true, false},
        {unit(3, true, false), unit(1, true, false), 1, true, false},
        {unit(1, true, false), unit(3, true, false), 1, true, false},
        {unit(2, true, false), unit(2, true, true), 2, true, true}, // b on equal indexes
        {unit(0, false, false), unit(4, false, false), 0, false, false},
        {unit(0, false, false), unit(4, false, true), 0, false, true},
    };
    for (const auto& c : cases)
    {
        const TryOCDResultUnit combined = CombineResults(c.a, c.b);
        EXPECT_EQ(combined.index, c.index);
        EXPECT_EQ(combined.success, c.success);
        EXPECT_EQ(combined.cancelled, c.cancelled);
    }
}

} // namespace

// A trial below the root starts only on a node cut in direction 1, and none starts on a node
// whose cut is forced, reversed already or locked. A sheet with no node left to try answers
// without its memo: the answer must be the walk's over every node.
TEST(TryOCDTest, ASheetWithNoNodeToTryAnswersAsTheWalkOverEveryNodeDoes)
{
    enum Closing
    {
        None,
        RootReversedInnerCrossFirst,
        EveryNodeReversed,
        InnerCrossFirstOnly,
    };
    const auto close = [](OptTopLevelLayout& sheet, Closing closing) {
        for (const TryOCDWorkUnit& unit : WorkList(sheet))
        {
            CutState& state = unit.node->ChangeCutState();
            const bool root = unit.node == &sheet;
            if (closing == EveryNodeReversed || (closing == RootReversedInnerCrossFirst && root))
                state.flipped = true;
            if ((closing == RootReversedInnerCrossFirst || closing == InnerCrossFirstOnly) && !root)
                state.direction = 2;
        }
    };
    BusySheet busy;
    RipFirstSheet rip;
    const struct
    {
        SheetWorkbench* bench;
        const OptTopLevelLayout* sheet;
        const PartProxy* misfit;
    } sheets[] = {{&busy.bench, busy.sheet.get(), busy.misfit}, {&rip.bench, rip.sheet.get(), rip.c}};
    int closedWalks = 0;
    for (const auto& entry : sheets)
    {
        ParallelOptimizer* optimizer = &entry.bench->Optimizer();
        for (const Closing closing :
             {None, RootReversedInnerCrossFirst, EveryNodeReversed, InnerCrossFirstOnly})
        {
            for (const PartProxy* part : {static_cast<const PartProxy*>(nullptr), entry.misfit})
            {
                SCOPED_TRACE(testing::Message() << "closing " << closing << (part ? " with part" : " alone"));
                auto walked = entry.sheet->CloneTopLevel();
                auto tried = entry.sheet->CloneTopLevel();
                close(*walked, closing);
                close(*tried, closing);
                const TryOCDResultUnit expected = TrySerially(WorkList(*walked), part, optimizer);
                const std::string before = SheetWorkbench::Fingerprint(*tried);
                const bool placed = TryOCD(tried.get(), part, optimizer);
                EXPECT_EQ(placed, expected.success);
                if (!expected.success)
                {
                    EXPECT_EQ(SheetWorkbench::Fingerprint(*tried), before);
                }
                else if (expected.layout)
                {
                    EXPECT_EQ(SheetWorkbench::Fingerprint(*tried),
                              SheetWorkbench::Fingerprint(*expected.layout));
                }
                if (closing == RootReversedInnerCrossFirst || closing == EveryNodeReversed)
                {
                    ++closedWalks;
                    EXPECT_FALSE(placed);
                }
                // Left open, the rip-first sheet takes its misfit by reversing its first cut, as
                // drawn above: the walk must still try the whole sheet.
                if (closing != RootReversedInnerCrossFirst && closing != EveryNodeReversed &&
                    entry.sheet == rip.sheet.get() && part == rip.c)
                {
                    EXPECT_TRUE(placed);
                }
            }
        }
    }
    EXPECT_EQ(closedWalks, 8);
}

// The walk made ahead with a failed-part mark of its own says nothing until a walk has set the
// sheet's depths, then says the sheet's trials fail exactly when TryOCD on a sheet holding that
// mark fails (the trial of the whole sheet, which takes C, clears the mark), and leaves the sheet
// and its mark as they are.
TEST(TryOCDTest, WalkWithAGivenMarkFailsAsTheSheetHoldingItWould)
{
    RipFirstSheet s;
    ParallelOptimizer& optimizer = s.bench.Optimizer();
    EXPECT_FALSE(TryOCDFailsWithMark(*s.sheet, s.c, nullptr, optimizer)) << "the depths are not set yet";
    for (OptLayout* node = s.sheet->FirstTrialNode(); node; node = node->NextTrialNode())
    {
    }
    const std::string before = SheetWorkbench::Fingerprint(*s.sheet);
    struct Case
    {
        const PartProxy* part;
        const PartProxy* mark;
    };
    for (const Case& c : {Case{s.c, nullptr}, Case{s.c, s.a}, Case{s.c, s.b}, Case{s.c, s.c}, Case{s.c, s.d},
                          Case{s.a, nullptr}, Case{s.a, s.b}})
    {
        SCOPED_TRACE(testing::Message() << "part " << c.part->descriptor.partNumber << ", mark "
                                        << (c.mark ? c.mark->descriptor.partNumber : 0));
        std::unique_ptr<OptTopLevelLayout> holding = s.Build();
        if (c.mark)
            holding->MarkFailed(c.mark);
        const bool placed = TryOCD(holding.get(), c.part, &optimizer);
        EXPECT_EQ(TryOCDFailsWithMark(*s.sheet, c.part, c.mark, optimizer), !placed);
        EXPECT_EQ(SheetWorkbench::Fingerprint(*s.sheet), before);
        EXPECT_EQ(s.sheet->GetFailedPart(), nullptr);
        EXPECT_FALSE(s.sheet->GetCutState().flipped);
    }
}
