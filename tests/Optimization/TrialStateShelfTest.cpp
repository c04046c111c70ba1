#include "Optimization/TrialStateShelf.h"

#include "Optimization/JobSolution.h"
#include "Optimization/OptPartLayout.h"
#include "Optimization/TrialMemo.h"
#include "Optimization/TryOCD.h"
#include "SheetWorkbench.h"
#include "TrialCopyText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;
using fillbench::TrialCopyText;
using fillbench::WorkList;

std::unique_ptr<TrialStateShelf::State> StateOf(std::unique_ptr<OptTopLevelLayout> sheet,
                                                std::vector<const PartProxy*> placed)
{
    auto state = std::make_unique<TrialStateShelf::State>();
    state->sheet = std::move(sheet);
    state->placed = std::move(placed);
    return state;
}

TEST(TrialStateShelfTest, ACopyIsHandedOutOnceForPartsThatBeginWithItsOwn)
{
    SheetWorkbench bench;
    const PartProxy* a = bench.Part(2, 3);
    const PartProxy* b = bench.Part(3, 4);
    const PartProxy* c = bench.Part(4, 5);
    const std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(bench.Stock(10, 12));
    using List = std::vector<const PartProxy*>;
    const struct
    {
        std::uint64_t memo;
        std::size_t unit;
        List parts;
        bool handedOut;
    } cases[] = {
        {1, 0, {a}, false},       // ends before the kept parts do
        {1, 0, {a, c, b}, false}, // differs within them
        {2, 0, {a, b}, false},    // another memo
        {1, 1, {a, b}, false},    // another unit
        {1, 0, {a, b}, true},     // the same parts: the trial completes from the copy
        {1, 0, {a, b}, false},    // taken already
    };
    TrialStateShelf shelf;
    shelf.Put(1, 0, StateOf(sheet->CloneTopLevel(), {a, b}));
    // Nothing is kept for a copy without placed parts.
    shelf.Put(1, 1, StateOf(sheet->CloneTopLevel(), {}));
    EXPECT_EQ(shelf.Size(), 1u);
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(testing::Message() << "memo " << entry.memo << ", unit " << entry.unit << ", "
                                        << entry.parts.size() << " parts");
        const std::unique_ptr<TrialStateShelf::State> state = shelf.Take(entry.memo, entry.unit, entry.parts);
        ASSERT_EQ(state != nullptr, entry.handedOut);
        if (state)
        {
            EXPECT_EQ(state->placed, (List{a, b}));
        }
    }
    EXPECT_EQ(shelf.Size(), 0u);
    EXPECT_EQ(shelf.Resumed(), 1u);

    // Longer parts lists go on from it too; a second copy for one unit replaces the first.
    shelf.Put(1, 0, StateOf(sheet->CloneTopLevel(), {a}));
    shelf.Put(1, 0, StateOf(sheet->CloneTopLevel(), {a, b}));
    EXPECT_EQ(shelf.Size(), 1u);
    EXPECT_EQ(shelf.Take(1, 0, {a, c}), nullptr);
    const std::unique_ptr<TrialStateShelf::State> longer = shelf.Take(1, 0, {a, b, c});
    ASSERT_NE(longer, nullptr);
    EXPECT_EQ(longer->placed, (List{a, b}));
}

TEST(TrialStateShelfTest, TheCopyKeptLongestAgoGoesFirstWhenTheShelfIsFull)
{
    SheetWorkbench bench;
    const PartProxy* a = bench.Part(2, 3);
    const std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(bench.Stock(10, 12));
    TrialStateShelf shelf;
    for (std::size_t unit = 0; unit < TrialStateShelf::Capacity; ++unit)
        shelf.Put(7, unit, StateOf(sheet->CreateEmptyLike(), {a}));
    // Kept again, unit 0 is the newest; unit 1 is now the oldest.
    shelf.Put(7, 0, StateOf(sheet->CreateEmptyLike(), {a}));
    shelf.Put(8, 0, StateOf(sheet->CreateEmptyLike(), {a}));
    EXPECT_EQ(shelf.Size(), TrialStateShelf::Capacity);
    EXPECT_EQ(shelf.Take(7, 1, {a}), nullptr);
    EXPECT_NE(shelf.Take(7, 0, {a}), nullptr);
    EXPECT_NE(shelf.Take(7, 2, {a}), nullptr);
    EXPECT_NE(shelf.Take(8, 0, {a}), nullptr);
}

// The parts a trial of node with part added places, in its order.
std::vector<const PartProxy*> TrialPartsOf(const OptLayout& node, const PartProxy* part,
                                           const JobSolution& solution)
{
    std::vector<const PartProxy*> parts;
    node.CollectParts(parts);
    if (part)
        parts.push_back(part);
    solution.SortParts(parts, solution.GetPartOrder());
    return parts;
}

// Sheets filled part by part, every trial run twice: once with the sheet's memo, going on from the
// copies the earlier trials of the same node kept, and once afresh. Both must end alike: the same
// outcome, the same kept layout, and where both keep their copy, the same copy.
TEST(TrialStateShelfTest, ATrialGoingOnFromAKeptCopyEndsAsOneThatStartsAfresh)
{
    struct Case
    {
        std::string name;
        double kerf;
        PartRotation rotation;
        bool skipDirectionChanges;
        double width;
        double length;
    };
    const std::vector<Case> cases = {
        {"free turns, kerf", 0.125, RotationFree, false, 24, 48},
        {"no turns, kerf", 0.125, RotationNever, false, 24, 48},
        {"free turns, no kerf, direction changes passed by", 0.0, RotationFree, true, 30, 36},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        enginetest::RulesInput rules;
        rules.kerf = c.kerf;
        SheetWorkbench bench(rules);
        if (c.skipDirectionChanges)
        {
            bench.Job().Args().localOptMode = 1;
            bench.Job().Args().localOptFlag = true;
        }
        const std::vector<const PartProxy*> parts = bench.SmallParts(40, c.rotation);
        std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(bench.Stock(c.width, c.length));
        ParallelOptimizer* optimizer = &bench.Optimizer();
        const OptimizationJob& job = optimizer->GetJob();
        const bool skip = job.GetLocalOpt().GetFlag();
        ASSERT_EQ(skip, c.skipDirectionChanges);
        TrialStateShelf& shelf = job.GetTrialMemos().States();
        // Trials without a part to add come first and last: the last ones complete from copies
        // the others kept.
        std::vector<const PartProxy*> added = {nullptr};
        for (std::size_t i = 0; i < parts.size(); i += 4)
            added.push_back(parts[i]);
        added.push_back(nullptr);
        int compared = 0;
        int keptLayouts = 0;
        int comparedCopies = 0;
        std::size_t resumedSuccesses = 0;
        for (std::size_t filled = 0; filled < parts.size(); ++filled)
        {
            if (!bench.Fill(parts[filled], *sheet))
                continue;
            const std::vector<TryOCDWorkUnit> work = WorkList(*sheet);
            OptLayout* untracked = nullptr;
            const auto memoOf = [&] {
                return std::make_unique<TrialMemo>(sheet->CloneTopLevelWithoutCandidates(untracked).get(),
                                                   TrialMemo::Hash(*sheet), skip, work.size());
            };
            const std::unique_ptr<TrialMemo> memo = memoOf();
            for (const PartProxy* part : added)
            {
                for (const TryOCDWorkUnit& unit : work)
                {
                    SCOPED_TRACE(testing::Message()
                                 << filled + 1 << " parts placed, unit " << unit.index << ", adding "
                                 << (part ? static_cast<int>(part->descriptor.partNumber) : 0));
                    const std::size_t resumedBefore = shelf.Resumed();
                    const TryOCDResultUnit kept = RunTrial(unit, part, optimizer, memo.get());
                    const bool resumed = shelf.Resumed() > resumedBefore;
                    const std::unique_ptr<TrialMemo> fresh = memoOf();
                    const TryOCDResultUnit afresh = RunTrial(unit, part, optimizer, fresh.get());
                    ASSERT_EQ(shelf.Resumed(), resumedBefore + (resumed ? 1 : 0));
                    ++compared;
                    ASSERT_EQ(kept.success, afresh.success);
                    ASSERT_EQ(kept.layout != nullptr, afresh.layout != nullptr);
                    if (kept.layout)
                    {
                        ++keptLayouts;
                        resumedSuccesses += resumed ? 1 : 0;
                        EXPECT_EQ(TrialCopyText::Of(*kept.layout), TrialCopyText::Of(*afresh.layout));
                        EXPECT_EQ(SheetWorkbench::Fingerprint(*kept.layout),
                                  SheetWorkbench::Fingerprint(*afresh.layout));
                        EXPECT_EQ(SheetWorkbench::Check(*kept.layout), "");
                    }
                    const std::size_t index = static_cast<std::size_t>(unit.index);
                    const std::vector<const PartProxy*> order =
                        TrialPartsOf(*unit.node, part, job.GetSolution());
                    std::unique_ptr<TrialStateShelf::State> ours = shelf.Take(memo->Serial(), index, order);
                    const std::unique_ptr<TrialStateShelf::State> theirs =
                        shelf.Take(fresh->Serial(), index, order);
                    if (ours && theirs && ours->placed == theirs->placed)
                    {
                        ++comparedCopies;
                        EXPECT_EQ(TrialCopyText::Of(*ours->sheet), TrialCopyText::Of(*theirs->sheet));
                    }
                    if (ours)
                        shelf.Put(memo->Serial(), index, std::move(ours));
                }
            }
        }
        EXPECT_GT(compared, 200);
        EXPECT_GT(comparedCopies, 10);
        EXPECT_GT(keptLayouts, 0);
        EXPECT_GT(resumedSuccesses, 0u);
    }
}

} // namespace
