#include "Optimization/TrialStateShelf.h"

#include "Optimization/JobSolution.h"
#include "Optimization/OptPartLayout.h"
#include "Optimization/RootTrialFailures.h"
#include "Optimization/TrialMemo.h"
#include "Optimization/TryOCD.h"
#include "SheetWorkbench.h"
#include "TrialCopyText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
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

// The shelf against a plain model of it (a list, the copy kept longest ago first) over a long run
// of keeping, taking and asking, with more keys than slots: every answer and the size after
// every step must agree.
TEST(TrialStateShelfTest, KeepsAndHandsOutAsAListKeptInOrderOfKeeping)
{
    SheetWorkbench bench;
    const PartProxy* a = bench.Part(2, 3);
    const PartProxy* b = bench.Part(3, 4);
    const std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(bench.Stock(10, 12));
    struct Kept
    {
        std::uint64_t memo;
        std::size_t unit;
        std::vector<const PartProxy*> placed;
    };
    std::vector<Kept> model; // the copy kept longest ago first
    const auto begins = [](const std::vector<const PartProxy*>& placed,
                           const std::vector<const PartProxy*>& parts) {
        return placed.size() <= parts.size() && std::equal(placed.begin(), placed.end(), parts.begin());
    };
    const auto find = [&model](std::uint64_t memo, std::size_t unit) {
        return std::find_if(model.begin(), model.end(),
                            [&](const Kept& k) { return k.memo == memo && k.unit == unit; });
    };
    const std::vector<std::vector<const PartProxy*>> placings = {{a}, {a, b}, {b}, {b, a, a}};
    TrialStateShelf shelf;
    std::uint32_t seed = 2024;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    std::size_t taken = 0;
    for (int step = 0; step < 4000; ++step)
    {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const std::uint64_t memo = 1 + next(4);
        const std::size_t unit = next(7);
        const std::vector<const PartProxy*>& parts =
            placings[next(static_cast<std::uint32_t>(placings.size()))];
        const auto kept = find(memo, unit);
        const bool modelHolds = kept != model.end() && begins(kept->placed, parts);
        switch (next(3))
        {
        case 0:
        {
            const std::vector<const PartProxy*>& placed =
                placings[next(static_cast<std::uint32_t>(placings.size()))];
            shelf.Put(memo, unit, StateOf(sheet->CreateEmptyLike(), placed));
            if (kept != model.end())
                model.erase(kept);
            model.push_back(Kept{memo, unit, placed});
            if (model.size() > TrialStateShelf::Capacity)
                model.erase(model.begin());
            break;
        }
        case 1:
        {
            const std::unique_ptr<TrialStateShelf::State> state = shelf.Take(memo, unit, parts);
            ASSERT_EQ(state != nullptr, modelHolds);
            if (state)
            {
                EXPECT_EQ(state->placed, kept->placed);
                model.erase(kept);
                ++taken;
            }
            break;
        }
        default:
            EXPECT_EQ(shelf.Holds(memo, unit, parts), modelHolds);
        }
        ASSERT_EQ(shelf.Size(), model.size());
    }
    EXPECT_EQ(shelf.Resumed(), taken);
    EXPECT_GT(taken, 100u);
}

// Threads keeping and taking copies side by side, each under keys of its own, never more on the
// shelf than it has slots: each gets back exactly the copy it kept, as one thread alone would,
// and asks find what it kept or nothing.
TEST(TrialStateShelfTest, ThreadsSideBySideGetBackWhatTheyKept)
{
    SheetWorkbench bench;
    const PartProxy* a = bench.Part(2, 3);
    const PartProxy* b = bench.Part(3, 4);
    const std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(bench.Stock(10, 12));
    constexpr std::size_t Threads = 8;
    constexpr std::size_t Rounds = 300;
    constexpr std::size_t Units = 3;
    static_assert(Threads <= TrialStateShelf::Capacity, "no copy is let go for another's");
    std::vector<std::vector<std::unique_ptr<TrialStateShelf::State>>> states(Threads);
    for (auto& own : states)
        for (std::size_t i = 0; i < Rounds; ++i)
            own.push_back(StateOf(sheet->CreateEmptyLike(), i % 2 == 0 ? std::vector{a} : std::vector{a, b}));

    TrialStateShelf shelf;
    std::atomic<std::size_t> wrong{0};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < Threads; ++t)
    {
        threads.emplace_back([&, t] {
            const std::uint64_t memo = t + 1;
            for (std::size_t i = 0; i < Rounds; ++i)
            {
                const std::size_t unit = i % Units;
                const std::vector<const PartProxy*> parts = {a, b, a};
                const OptTopLevelLayout* kept = states[t][i]->sheet.get();
                wrong += shelf.Holds(memo, unit, parts) ? 1 : 0;
                shelf.Put(memo, unit, std::move(states[t][i]));
                wrong += shelf.Holds(memo, unit, parts) ? 0 : 1;
                wrong += shelf.Take(memo, unit, {b}) == nullptr ? 0 : 1;
                std::unique_ptr<TrialStateShelf::State> back = shelf.Take(memo, unit, parts);
                wrong += back != nullptr && back->sheet.get() == kept ? 0 : 1;
                wrong += shelf.Take(memo, unit, parts) == nullptr ? 0 : 1;
                states[t][i] = std::move(back);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(wrong.load(), 0u);
    EXPECT_EQ(shelf.Size(), 0u);
    EXPECT_EQ(shelf.Resumed(), Threads * Rounds);
}

// A store keeps one shelf per thread: a thread always gets its own, whichever store it asked in
// between, sees none of the copies another thread kept, and a store made after another was
// dropped starts with empty shelves.
TEST(TrialStateShelfTest, EachThreadOfAStoreKeepsItsCopiesApart)
{
    SheetWorkbench bench;
    const PartProxy* a = bench.Part(2, 3);
    const std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(bench.Stock(10, 12));
    auto first = std::make_unique<TrialMemoStore>();
    TrialMemoStore second;
    TrialStateShelf& own = first->States();
    EXPECT_NE(&second.States(), &own);
    EXPECT_EQ(&first->States(), &own);
    own.Put(1, 0, StateOf(sheet->CreateEmptyLike(), {a}));

    constexpr std::size_t Threads = 4;
    std::vector<const TrialStateShelf*> shelves(Threads, nullptr);
    std::atomic<std::size_t> seen{0};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < Threads; ++t)
    {
        threads.emplace_back([&, t] {
            TrialStateShelf& mine = first->States();
            shelves[t] = &mine;
            seen += mine.Holds(1, 0, {a}) ? 1 : 0;
            mine.Put(2, t, StateOf(sheet->CreateEmptyLike(), {a}));
            seen += &first->States() == &mine && mine.Size() == 1 ? 0 : 1;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(seen.load(), 0u);
    for (std::size_t t = 0; t < Threads; ++t)
    {
        EXPECT_NE(shelves[t], &own);
        for (std::size_t u = t + 1; u < Threads; ++u)
            EXPECT_NE(shelves[t], shelves[u]);
    }
    EXPECT_EQ(own.Size(), 1u);
    EXPECT_TRUE(own.Holds(1, 0, {a}));
    EXPECT_FALSE(own.Holds(2, 0, {a}));

    first.reset();
    const auto later = std::make_unique<TrialMemoStore>();
    EXPECT_EQ(later->States().Size(), 0u);
    EXPECT_FALSE(later->States().Holds(1, 0, {a}));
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

// The unit of the trial walk that tries the whole sheet.
const TryOCDWorkUnit* RootUnit(const std::vector<TryOCDWorkUnit>& work, const OptTopLevelLayout& sheet)
{
    for (const TryOCDWorkUnit& unit : work)
    {
        if (unit.node == &sheet)
            return &unit;
    }
    return nullptr;
}

// A memo of the sheet as it is, knowing nothing yet.
std::unique_ptr<TrialMemo> FreshMemo(const OptTopLevelLayout& sheet, bool skipDirectionChanges,
                                     std::size_t units)
{
    OptLayout* untracked = nullptr;
    return std::make_unique<TrialMemo>(sheet.CloneTopLevelWithoutCandidates(untracked).get(),
                                       TrialMemo::Hash(sheet), skipDirectionChanges, units);
}

// The rule sets the trials run under, each with a sheet size that its small parts fill.
struct TrialRules
{
    std::string name;
    double kerf;
    PartRotation rotation;
    bool skipDirectionChanges;
    double width;
    double length;
};

const std::vector<TrialRules> TrialRuleSets = {
    {"free turns, kerf", 0.125, RotationFree, false, 24, 48},
    {"no turns, kerf", 0.125, RotationNever, false, 24, 48},
    {"free turns, no kerf, direction changes passed by", 0.0, RotationFree, true, 30, 36},
};

std::unique_ptr<SheetWorkbench> WorkbenchFor(const TrialRules& rules)
{
    enginetest::RulesInput input;
    input.kerf = rules.kerf;
    auto bench = std::make_unique<SheetWorkbench>(input);
    if (rules.skipDirectionChanges)
    {
        bench->Job().Args().localOptMode = 1;
        bench->Job().Args().localOptFlag = true;
    }
    return bench;
}

// Sheets filled part by part, every trial run twice: once with the sheet's memo, going on from the
// copies the earlier trials of the same node kept, and once afresh. Both must end alike: the same
// outcome, the same kept layout, and where both keep their copy, the same copy.
TEST(TrialStateShelfTest, ATrialGoingOnFromAKeptCopyEndsAsOneThatStartsAfresh)
{
    for (const TrialRules& c : TrialRuleSets)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<SheetWorkbench> made = WorkbenchFor(c);
        SheetWorkbench& bench = *made;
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

// Emptying the whole sheet clears its failed-part mark, so the trial of the root that goes on
// from a kept copy must not take the sheet's mark either: here it names the part the trial places
// second, which a fresh copy places.
TEST(TrialStateShelfTest, ARootTrialGoingOnFromAKeptCopyIgnoresTheSheetsMark)
{
    SheetWorkbench bench;
    const PartProxy* large = bench.Part(20, 40, RotationNever);
    const PartProxy* twin = bench.Part(20, 40, RotationNever);
    const PartProxy* small = bench.Part(3, 3, RotationNever);
    std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(bench.Stock(24, 48));
    ASSERT_TRUE(bench.Fill(large, *sheet));
    ASSERT_TRUE(bench.Fill(small, *sheet));
    ParallelOptimizer* optimizer = &bench.Optimizer();
    const OptimizationJob& job = optimizer->GetJob();
    TrialStateShelf& shelf = job.GetTrialMemos().States();
    const std::vector<TryOCDWorkUnit> work = WorkList(*sheet);
    const TryOCDWorkUnit* root = RootUnit(work, *sheet);
    ASSERT_NE(root, nullptr);
    const auto memoOf = [&] { return FreshMemo(*sheet, job.GetLocalOpt().GetFlag(), work.size()); };
    const std::unique_ptr<TrialMemo> memo = memoOf();

    // The twin finds no room beside the large part: the copy holding the large part alone is kept.
    const std::size_t resumedBefore = shelf.Resumed();
    EXPECT_FALSE(RunTrial(*root, twin, optimizer, memo.get()).success);
    ASSERT_TRUE(shelf.Holds(memo->Serial(), static_cast<std::size_t>(root->index), {large, small}));

    sheet->MarkFailed(small);
    const TryOCDResultUnit resumed = RunTrial(*root, nullptr, optimizer, memo.get());
    EXPECT_EQ(shelf.Resumed(), resumedBefore + 1);
    const std::unique_ptr<TrialMemo> fresh = memoOf();
    const TryOCDResultUnit afresh = RunTrial(*root, nullptr, optimizer, fresh.get());
    EXPECT_TRUE(afresh.success);
    EXPECT_EQ(resumed.success, afresh.success);
    EXPECT_EQ(resumed.layout != nullptr, afresh.layout != nullptr);
}

// Sheets of one stock filled part by part, in two orders, every trial of the whole sheet run twice:
// once knowing what the earlier trials of whole sheets found, on these sheets as they were before,
// and once knowing nothing. Both must end alike, and the known failures must be many.
TEST(TrialStateShelfTest, ARootTrialKnownToFailFromAnotherSheetFailsWhenRunAfresh)
{
    for (const TrialRules& c : TrialRuleSets)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<SheetWorkbench> made = WorkbenchFor(c);
        SheetWorkbench& bench = *made;
        const std::vector<const PartProxy*> parts = bench.SmallParts(40, c.rotation);
        const StockProxy* stock = bench.Stock(24, 48);
        ParallelOptimizer* optimizer = &bench.Optimizer();
        const OptimizationJob& job = optimizer->GetJob();
        const bool skip = job.GetLocalOpt().GetFlag();
        RootTrialFailures& failures = job.GetTrialMemos().RootFailures();
        std::vector<const PartProxy*> added;
        for (std::size_t i = 1; i < parts.size(); i += 2)
            added.push_back(parts[i]);
        int compared = 0;
        int known = 0;
        for (const bool backwards : {false, true})
        {
            std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(stock);
            for (std::size_t k = 0; k < parts.size(); ++k)
            {
                if (!bench.Fill(parts[backwards ? parts.size() - 1 - k : k], *sheet))
                    continue;
                const std::vector<TryOCDWorkUnit> work = WorkList(*sheet);
                const TryOCDWorkUnit* root = RootUnit(work, *sheet);
                ASSERT_NE(root, nullptr);
                const auto memoOf = [&] { return FreshMemo(*sheet, skip, work.size()); };
                for (const PartProxy* part : added)
                {
                    SCOPED_TRACE(testing::Message()
                                 << (backwards ? "backwards, " : "") << k + 1 << " parts filled, adding "
                                 << part->descriptor.partNumber);
                    const bool claimed = failures.KnownToFail(RootTrialFailures::KeyOf(*sheet, skip),
                                                              TrialPartsOf(*sheet, part, job.GetSolution()));
                    const std::unique_ptr<TrialMemo> memo = memoOf();
                    const TryOCDResultUnit knowing = RunTrial(*root, part, optimizer, memo.get());
                    const RootTrialFailures saved(failures);
                    failures.Clear();
                    const std::unique_ptr<TrialMemo> fresh = memoOf();
                    const TryOCDResultUnit afresh = RunTrial(*root, part, optimizer, fresh.get());
                    failures = saved;
                    ++compared;
                    known += claimed ? 1 : 0;
                    if (claimed)
                    {
                        EXPECT_FALSE(afresh.success);
                    }
                    ASSERT_EQ(knowing.success, afresh.success);
                    ASSERT_EQ(knowing.layout != nullptr, afresh.layout != nullptr);
                    if (knowing.layout)
                    {
                        EXPECT_EQ(TrialCopyText::Of(*knowing.layout), TrialCopyText::Of(*afresh.layout));
                    }
                }
            }
        }
        EXPECT_GT(compared, 250);
        EXPECT_GT(known, 100);
    }
}

// The trial of the whole sheet copies it emptied whole, without its tree: that copy, emptied and
// refilled, must hold what a full copy emptied and refilled holds.
TEST(TrialStateShelfTest, ASheetCopiedEmptiedWholeIsAFullCopyEmptied)
{
    for (const PartRotation rotation : {RotationFree, RotationNever})
    {
        SCOPED_TRACE(rotation == RotationFree ? "free turns" : "no turns");
        enginetest::RulesInput rules;
        rules.kerf = 0.125;
        SheetWorkbench bench(rules);
        const std::vector<const PartProxy*> parts = bench.SmallParts(24, rotation);
        std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(bench.Stock(24, 48));
        int compared = 0;
        for (std::size_t filled = 0; filled < parts.size(); ++filled)
        {
            if (!bench.Fill(parts[filled], *sheet))
                continue;
            SCOPED_TRACE(testing::Message() << filled + 1 << " parts filled");
            sheet->MarkFailed(parts[0]);
            std::unique_ptr<OptTopLevelLayout> full = sheet->CloneTopLevel();
            OptLayout* tracked = sheet.get();
            std::unique_ptr<OptTopLevelLayout> bare = sheet->CloneTopLevelEmptying(tracked, sheet.get());
            ASSERT_EQ(tracked, bare.get());
            std::vector<const PartProxy*> taken;
            full->TakeParts(taken);
            bare->TakeParts(taken);
            ASSERT_EQ(TrialCopyText::Of(*bare), TrialCopyText::Of(*full));
            for (std::size_t again = 0; again <= filled; again += 2)
            {
                EXPECT_EQ(bench.Fill(parts[again], *bare), bench.Fill(parts[again], *full));
            }
            EXPECT_EQ(TrialCopyText::Of(*bare), TrialCopyText::Of(*full));
            ++compared;
        }
        EXPECT_GT(compared, 8);
    }
}

} // namespace
