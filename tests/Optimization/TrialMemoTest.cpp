#include "Optimization/TrialMemo.h"

#include "Optimization/TryOCD.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
using fillbench::WorkList;

// A 12 x 10 sheet with three parts, room left for small ones only.
struct SmallSheet
{
    SmallSheet()
    {
        a = bench.Part(5, 6, RotationNever);
        b = bench.Part(5, 4, RotationNever);
        c = bench.Part(2, 2, RotationNever);
        x = bench.Part(1, 1);
        stock = bench.Stock(10, 12);
        sheet = bench.Sheet(stock);
        for (const PartProxy* part : {a, b, c})
            bench.Fill(part, *sheet);
    }

    SheetWorkbench bench;
    const PartProxy* a = nullptr;
    const PartProxy* b = nullptr;
    const PartProxy* c = nullptr;
    const PartProxy* x = nullptr; // never placed
    const StockProxy* stock = nullptr;
    std::unique_ptr<OptTopLevelLayout> sheet;
};

// A sheet, its copies and the sheet with its lists rebuilt from the tree share one hash, so that
// a memo made on one is found for the others; another placement changes it.
TEST(TrialMemoTest, TheSameSheetHashesAlikeAndAnotherPlacementDoesNot)
{
    SheetWorkbench bench;
    const std::vector<const PartProxy*> parts = bench.SmallParts(24, RotationFree);
    const PartProxy* small = bench.Part(1, 1);
    std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(bench.Stock(30, 60));
    for (const PartProxy* part : parts)
        bench.Fill(part, *sheet);
    ASSERT_GT(sheet->GetPlacedParts().size(), 10u);
    const std::size_t hash = TrialMemo::Hash(*sheet);
    OptLayout* untracked = nullptr;
    EXPECT_EQ(TrialMemo::Hash(*sheet->CloneTopLevel()), hash);
    EXPECT_EQ(TrialMemo::Hash(*sheet->CloneTopLevelWithoutCandidates(untracked)), hash);
    sheet->RebuildLists();
    EXPECT_EQ(TrialMemo::Hash(*sheet), hash);

    auto placed = sheet->CloneTopLevel();
    ASSERT_TRUE(bench.Fill(small, *placed));
    EXPECT_NE(TrialMemo::Hash(*placed), hash);
    auto turned = sheet->CloneTopLevel();
    turned->ChangeCutState().direction = turned->GetCutState().direction == 1 ? 2 : 1;
    EXPECT_NE(TrialMemo::Hash(*turned), hash);
}

TEST(TrialMemoTest, SheetsAreTheSameOnlyWithTheSameTreePartsAndSettings)
{
    SmallSheet s;
    ASSERT_EQ(s.sheet->GetPartList().size(), 3u);
    OptLayout* untracked = nullptr;
    EXPECT_TRUE(TrialMemo::SameSheet(*s.sheet, *s.sheet->CloneTopLevel()));
    EXPECT_TRUE(TrialMemo::SameSheet(*s.sheet, *s.sheet->CloneTopLevelWithoutCandidates(untracked)));

    auto placed = s.sheet->CloneTopLevel();
    ASSERT_TRUE(s.bench.Fill(s.c, *placed));
    EXPECT_FALSE(TrialMemo::SameSheet(*s.sheet, *placed));

    auto settings = s.sheet->CloneTopLevel();
    settings->GetLocalOpt().SetLevel(settings->GetLocalOpt().GetLevel() + 1);
    EXPECT_FALSE(TrialMemo::SameSheet(*s.sheet, *settings));

    auto flipped = s.sheet->CloneTopLevel();
    flipped->ChangeCutState().flipped = !flipped->GetCutState().flipped;
    EXPECT_FALSE(TrialMemo::SameSheet(*s.sheet, *flipped));

    auto strip = s.sheet->CloneTopLevel();
    strip->SetStripWidth(strip->GetStripWidth() + OptDim::FromInternalRep(1));
    EXPECT_FALSE(TrialMemo::SameSheet(*s.sheet, *strip));

    auto shifted = s.sheet->CloneTopLevel();
    OptLayout* node = shifted->FindNodeOfPart(s.c);
    ASSERT_NE(node, nullptr);
    node->SetPosition(node->GetX() + 1, node->GetY());
    EXPECT_FALSE(TrialMemo::SameSheet(*s.sheet, *shifted));

    // Lengths count to the last count, although OptDim compares them with a tolerance.
    auto wider = s.sheet->CloneTopLevel();
    wider->SetWidth(wider->GetWidth() + OptDim::FromInternalRep(1));
    ASSERT_TRUE(wider->GetWidth() == s.sheet->GetWidth());
    EXPECT_FALSE(TrialMemo::SameSheet(*s.sheet, *wider));
}

std::unique_ptr<TrialMemo> MemoOf(const OptTopLevelLayout& sheet, std::size_t units)
{
    OptLayout* untracked = nullptr;
    return std::make_unique<TrialMemo>(sheet.CloneTopLevelWithoutCandidates(untracked).get(),
                                       TrialMemo::Hash(sheet), false, units);
}

// A memo keeps what a comparison reads of its sheet, not a copy of it; it must find the same
// sheets the same as a copy of its sheet would, on filled sheets and on one whose content lies off
// its corner (a copy moves it there).
TEST(TrialMemoTest, AMemoMatchesWhatACopyOfItsSheetMatches)
{
    SheetWorkbench bench;
    const PartProxy* small = bench.Part(1, 1);
    const std::vector<const PartProxy*> parts = bench.SmallParts(60, RotationFree);
    const StockProxy* stock = bench.Stock(30, 60);
    std::vector<std::unique_ptr<OptTopLevelLayout>> sources;
    for (const std::size_t count : {6u, 24u, 60u})
    {
        std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(stock);
        for (std::size_t i = 0; i < count; ++i)
            bench.Fill(parts[i], *sheet);
        ASSERT_GT(sheet->GetPlacedParts().size(), 3u);
        sources.push_back(std::move(sheet));
    }
    std::unique_ptr<OptTopLevelLayout> offCorner = sources.back()->CloneTopLevel();
    OptLayout* holder = offCorner->FindNodeOfPart(offCorner->GetPlacedParts().back()->GetPartProxy());
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->GetContent(), nullptr);
    holder->GetContent()->SetPosition(holder->GetX() + 1, holder->GetY());
    sources.push_back(std::move(offCorner));

    for (const std::unique_ptr<OptTopLevelLayout>& source : sources)
    {
        OptLayout* untracked = nullptr;
        const std::unique_ptr<OptTopLevelLayout> copy = source->CloneTopLevelWithoutCandidates(untracked);
        std::vector<std::unique_ptr<OptTopLevelLayout>> variants;
        variants.push_back(source->CloneTopLevel());
        variants.push_back(source->CloneTopLevelWithoutCandidates(untracked));
        variants.push_back(source->CloneTopLevel());
        bench.Fill(small, *variants.back());
        variants.push_back(source->CloneTopLevel());
        variants.back()->GetLocalOpt().SetPartOrder(variants.back()->GetLocalOpt().GetPartOrder() + 1);
        variants.push_back(source->CloneTopLevel());
        variants.back()->ChangeCutState().stage += 1;
        variants.push_back(source->CloneTopLevel());
        OptLayout* node = variants.back()->FindNodeOfPart(source->GetPlacedParts().front()->GetPartProxy());
        ASSERT_NE(node, nullptr);
        node->SetPosition(node->GetX(), node->GetY() + 1);
        variants.push_back(source->CloneTopLevel());
        variants.back()->SetPartList({});
        variants.push_back(source->CloneTopLevel());
        variants.back()->SetPosition(1, 0);

        const TrialMemo memo(source.get(), 0, false, 1);
        int same = 0;
        for (std::size_t i = 0; i < variants.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << source->GetPlacedParts().size() << " parts, variant " << i);
            const bool expected = TrialMemo::SameSheet(*copy, *variants[i]);
            EXPECT_EQ(memo.Matches(*variants[i], 0, false, 1), expected);
            same += expected ? 1 : 0;
        }
        EXPECT_EQ(memo.Matches(*source, 0, false, 1), TrialMemo::SameSheet(*copy, *source));
        EXPECT_FALSE(memo.Matches(*copy, 1, false, 1));
        EXPECT_FALSE(memo.Matches(*copy, 0, true, 1));
        // Both copies match, every changed variant does not.
        EXPECT_EQ(same, 2);
    }
}

// A memo vouches by the stamp alone only for its sheet and the copies of it while their tree
// stays as it was; every other sheet it compares, and the answer is the full comparison's either
// way, in the memo and in the store.
TEST(TrialMemoTest, AMemoKnowsItsOwnUnchangedTreeByTheStampAndComparesEveryOther)
{
    SheetWorkbench bench;
    const std::vector<const PartProxy*> parts = bench.SmallParts(20, RotationFree);
    const PartProxy* small = bench.Part(1, 1);
    const StockProxy* stock = bench.Stock(30, 60);
    const auto make = [&] {
        std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(stock);
        for (const PartProxy* part : parts)
            bench.Fill(part, *sheet);
        return sheet;
    };
    const std::unique_ptr<OptTopLevelLayout> source = make();
    const std::unique_ptr<OptTopLevelLayout> reference = source->CloneTopLevel();
    ASSERT_GT(source->GetPlacedParts().size(), 8u);
    OptLayout* untracked = nullptr;

    struct Case
    {
        const char* name;
        std::unique_ptr<OptTopLevelLayout> sheet;
        bool byStamp;
    };
    std::vector<Case> cases;
    cases.push_back({"a copy", source->CloneTopLevel(), true});
    cases.push_back({"a copy without candidates", source->CloneTopLevelWithoutCandidates(untracked), true});
    cases.push_back({"a copy made late", source->CloneDeferringCandidates(), true});
    cases.back().sheet->CollectPendingCandidates();
    cases.push_back({"the same sheet made again", make(), false});
    cases.push_back({"a copy changed and changed back", source->CloneTopLevel(), false});
    OptLayout* node = cases.back().sheet->FindNodeOfPlacedPart(cases.back().sheet->GetPlacedParts().back());
    ASSERT_NE(node, nullptr);
    node->SetWidth(node->GetWidth() + OptDim::FromInternalRep(1));
    node->SetWidth(node->GetWidth() - OptDim::FromInternalRep(1));
    cases.push_back({"a copy with a part more", source->CloneTopLevel(), false});
    ASSERT_TRUE(bench.Fill(small, *cases.back().sheet));
    // The stamp is of the tree alone: the sheet's own fields are compared every time.
    cases.push_back({"a copy in another part order", source->CloneTopLevel(), true});
    cases.back().sheet->SetPartOrder(cases.back().sheet->GetLocalOpt().GetPartOrder() + 1);
    cases.push_back({"a copy whose part list is set", source->CloneTopLevel(), true});
    cases.back().sheet->SetPartList({});
    cases.push_back({"a copy from inventory", source->CloneTopLevel(), true});
    cases.back().sheet->SetFromInventory(1 - source->GetFromInventory());

    for (const bool takenOfACopy : {false, true})
    {
        // The hash a memo is filed under is the caller's: these are all filed under one.
        const std::size_t hash = TrialMemo::Hash(*source);
        const std::unique_ptr<TrialMemo> memo =
            takenOfACopy ? MemoOf(*source, 1) : std::make_unique<TrialMemo>(source.get(), hash, false, 1);
        EXPECT_TRUE(memo->KnowsTreeByStamp(*source));
        EXPECT_TRUE(memo->Matches(*source, hash, false, 1));
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(memo->KnowsTreeByStamp(*c.sheet), c.byStamp);
            EXPECT_EQ(memo->Matches(*c.sheet, hash, false, 1), TrialMemo::SameSheet(*reference, *c.sheet));
        }
    }
    EXPECT_EQ(TrialMemo::SameSheet(*reference, *cases[3].sheet), true);
    EXPECT_EQ(TrialMemo::SameSheet(*reference, *cases[4].sheet), true);

    TrialMemoStore store;
    auto shared = std::make_shared<TrialMemo>(source.get(), TrialMemo::Hash(*source), false, 1);
    const TrialMemo* const stored = shared.get();
    store.Add(std::move(shared));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TrialMemo* found = store.Find(*c.sheet, TrialMemo::Hash(*c.sheet), false, 1).get();
        EXPECT_EQ(found, TrialMemo::SameSheet(*reference, *c.sheet) ? stored : nullptr);
    }

    // A sheet whose content lies off its corner is not the copy its memo was made of: its memo
    // knows no stamp.
    std::unique_ptr<OptTopLevelLayout> offCorner = source->CloneTopLevel();
    OptLayout* holder = offCorner->FindNodeOfPlacedPart(offCorner->GetPlacedParts().back());
    ASSERT_NE(holder, nullptr);
    holder->GetContent()->SetPosition(holder->GetX() + 1, holder->GetY());
    const TrialMemo offMemo(offCorner.get(), 0, false, 1);
    EXPECT_FALSE(offMemo.KnowsTreeByStamp(*offCorner));
    EXPECT_FALSE(offMemo.Matches(*offCorner, 0, false, 1));
    EXPECT_TRUE(offMemo.Matches(*offCorner->CloneTopLevel(), 0, false, 1));
}

TEST(TrialMemoTest, AFailureAnswersForTheSamePartsUpToTheOneThatFailed)
{
    SmallSheet s;
    const PartProxy* a = s.a;
    const PartProxy* b = s.b;
    const PartProxy* c = s.c;
    const PartProxy* x = s.x;
    const std::unique_ptr<TrialMemo> memo = MemoOf(*s.sheet, 3);
    memo->Record(1, {a, b, c}, 1, false);
    memo->Record(2, {a, b, c}, 0, true);

    using List = std::vector<const PartProxy*>;
    const struct
    {
        std::size_t index;
        List parts;
        bool stoppedByMark;
        bool known;
    } cases[] = {
        {1, {a, b, c}, false, true},  {1, {a, b, x}, false, true},  // differs after the failed part
        {1, {a, b}, false, true},     {1, {a, x, c}, false, false}, // differs at the failed part
        {1, {x, b, c}, false, false}, {1, {a}, false, false},       // ends before the failed part
        {1, {a, b, c}, true, false},                                // the mark stops the second part now
        {2, {a, x}, false, true}, // failed at the first part: the mark plays no part
        {2, {x, b}, true, false},     {0, {a, b, c}, false, false}, // nothing recorded
        {3, {a, b, c}, false, false},                               // no such unit
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(testing::Message() << "unit " << entry.index << ", " << entry.parts.size() << " parts");
        EXPECT_EQ(memo->KnownToFail(entry.index, entry.parts, entry.stoppedByMark), entry.known);
    }
}

TEST(TrialMemoTest, OneLookAtTheOwnPartsAnswersAsTheFailureCheckOverTheTrialsList)
{
    SmallSheet s;
    const auto [a, b, c, x] = std::array{s.a, s.b, s.c, s.x};
    using List = std::vector<const PartProxy*>;
    const List own = {a, b, c};
    const std::unique_ptr<TrialMemo> memo = MemoOf(*s.sheet, 5);
    for (std::size_t index : {1, 2, 3})
        memo->KeepOwnParts(index, 0, own);
    memo->KeepOwnParts(4, 1, own);
    memo->Record(1, {a, x, b, c}, 1, false);
    memo->Record(2, {a, b, c}, 1, true);
    memo->Record(4, {a, b, c}, 0, false);

    const struct
    {
        std::size_t index;
        int order;
        const PartProxy* added;
        std::size_t at; // where added goes among the own parts
        const PartProxy* mark;
    } cases[] = {
        {1, 0, x, 1, nullptr},
        {1, 0, x, 2, nullptr},
        {1, 0, x, 0, nullptr},
        {1, 0, x, 1, x},
        {1, 0, nullptr, 0, nullptr},
        {2, 0, nullptr, 0, b},
        {2, 0, nullptr, 0, nullptr},
        {2, 0, x, 3, b},
        {2, 0, x, 1, x},
        {3, 0, x, 1, nullptr},
        {0, 0, x, 1, nullptr},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(testing::Message() << "unit " << entry.index << ", at " << entry.at);
        List expected = own;
        if (entry.added)
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(entry.at), entry.added);
        const bool stoppedByMark = expected.size() > 1 && entry.mark == expected[1];
        const bool fails = memo->KnownToFail(entry.index, expected, stoppedByMark);
        const auto goesBefore = [&](const PartProxy* part) {
            return static_cast<std::size_t>(std::find(own.begin(), own.end(), part) - own.begin()) >=
                   entry.at;
        };
        List parts{x, x};
        const TrialMemo::OwnTrial answer =
            memo->LookUpOwnTrial(entry.index, entry.order, entry.added, entry.mark, goesBefore, parts);
        if (entry.index == 0)
        {
            EXPECT_EQ(answer, TrialMemo::OwnTrial::NotKept);
            continue;
        }
        EXPECT_EQ(answer, fails ? TrialMemo::OwnTrial::KnownToFail : TrialMemo::OwnTrial::PartsGiven);
        if (!fails)
        {
            EXPECT_EQ(parts, expected);
        }
    }

    // Kept for another order: not kept. A memo no walk but its own has used yet keeps none for
    // that walk, which asks of each node once.
    List parts;
    const auto never = [](const PartProxy*) { return false; };
    EXPECT_EQ(memo->LookUpOwnTrial(4, 0, x, nullptr, never, parts), TrialMemo::OwnTrial::NotKept);
    EXPECT_EQ(memo->LookUpOwnTrial(4, 1, x, nullptr, never, parts), TrialMemo::OwnTrial::KnownToFail);
    TrialMemo unattached(nullptr, 0, false, 2);
    unattached.KeepOwnParts(1, 0, own);
    EXPECT_FALSE(unattached.Attached());
    unattached.Attach(*s.sheet);
    EXPECT_TRUE(unattached.Attached());
    EXPECT_EQ(unattached.LookUpOwnTrial(1, 0, nullptr, nullptr, never, parts),
              TrialMemo::OwnTrial::PartsGiven);
    EXPECT_EQ(parts, own);
}

TEST(TrialMemoTest, TheStoreFindsAMemoForTheSameSheetAndSettingsOnly)
{
    SmallSheet s;
    TrialMemoStore store;
    std::shared_ptr<TrialMemo> memo = MemoOf(*s.sheet, 2);
    TrialMemo* const stored = memo.get();
    store.Add(std::move(memo));
    const auto find = [&](const OptTopLevelLayout& sheet, bool skip, std::size_t units) {
        return store.Find(sheet, TrialMemo::Hash(sheet), skip, units).get();
    };
    EXPECT_EQ(find(*s.sheet, false, 2), stored);
    EXPECT_EQ(find(*s.sheet->CloneTopLevel(), false, 2), stored);
    EXPECT_EQ(find(*s.sheet, true, 2), nullptr);
    EXPECT_EQ(find(*s.sheet, false, 3), nullptr);
    auto changed = s.sheet->CloneTopLevel();
    ASSERT_TRUE(s.bench.Fill(s.c, *changed));
    EXPECT_EQ(find(*changed, false, 2), nullptr);

    // Full, the store lets the oldest memo go first.
    for (std::size_t i = 0; i + 1 < TrialMemoStore::Capacity; ++i)
        store.Add(MemoOf(*changed, 2));
    EXPECT_EQ(find(*s.sheet, false, 2), stored);
    store.Add(MemoOf(*changed, 2));
    EXPECT_EQ(find(*s.sheet, false, 2), nullptr);
    EXPECT_NE(find(*changed, false, 2), nullptr);
}

// Threads adding and finding memos side by side, past the store's capacity: each finds the memo it
// has just added, and in the end the store holds each thread's latest memos, as many in all as
// it holds, as when one thread adds them all in the order they came.
TEST(TrialMemoTest, TheStoreKeepsTheLatestMemosOfThreadsSideBySide)
{
    SmallSheet s;
    constexpr std::size_t Threads = 4;
    constexpr std::size_t Rounds = 300;
    static_assert(Threads * Rounds > TrialMemoStore::Capacity, "the store lets memos go");
    // Memos told apart by their unit count, all of one sheet and so of one hash.
    const auto unitsOf = [](std::size_t t, std::size_t i) { return 1 + t * Rounds + i; };
    std::vector<std::vector<std::shared_ptr<TrialMemo>>> memos(Threads);
    for (std::size_t t = 0; t < Threads; ++t)
        for (std::size_t i = 0; i < Rounds; ++i)
            memos[t].push_back(MemoOf(*s.sheet, unitsOf(t, i)));
    const std::size_t hash = TrialMemo::Hash(*s.sheet);

    TrialMemoStore store;
    std::vector<std::size_t> lost(Threads, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < Threads; ++t)
    {
        threads.emplace_back([&, t] {
            for (std::size_t i = 0; i < Rounds; ++i)
            {
                const TrialMemo* added = memos[t][i].get();
                store.Add(memos[t][i]);
                lost[t] += store.Find(*s.sheet, hash, false, unitsOf(t, i)).get() == added ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (auto& own : memos)
        own.clear();

    std::size_t held = 0;
    for (std::size_t t = 0; t < Threads; ++t)
    {
        SCOPED_TRACE(testing::Message() << "thread " << t);
        EXPECT_EQ(lost[t], 0u);
        // The oldest go first: what is left of a thread's memos is its latest ones.
        bool found = false;
        std::size_t gaps = 0;
        for (std::size_t i = 0; i < Rounds; ++i)
        {
            const bool here = store.Find(*s.sheet, hash, false, unitsOf(t, i)) != nullptr;
            gaps += found && !here ? 1 : 0;
            found = found || here;
            held += here ? 1 : 0;
        }
        EXPECT_EQ(gaps, 0u);
    }
    EXPECT_EQ(held, TrialMemoStore::Capacity);
}

// The look-up that works out the hash only when no memo knows the sheet's tree by its stamp finds
// what the look-up by hash finds, and gives the hash it filed or would file the memo under.
TEST(TrialMemoTest, TheStoreFindsByTheStampWhatItFindsByTheHash)
{
    SmallSheet s;
    TrialMemoStore store;
    const auto memoOf = [](const OptTopLevelLayout& sheet, bool skip, std::size_t units) {
        return std::make_shared<TrialMemo>(&sheet, TrialMemo::Hash(sheet), skip, units);
    };
    std::shared_ptr<TrialMemo> memo = memoOf(*s.sheet, false, 2);
    const TrialMemo* const stored = memo.get();
    store.Add(std::move(memo));
    // The same tree under another part order: a memo of its own, known by the same stamp.
    std::unique_ptr<OptTopLevelLayout> reordered = s.sheet->CloneTopLevel();
    reordered->SetPartOrder(reordered->GetLocalOpt().GetPartOrder() + 1);
    std::shared_ptr<TrialMemo> second = memoOf(*reordered, false, 2);
    const TrialMemo* const secondStored = second.get();
    store.Add(std::move(second));
    ASSERT_EQ(reordered->GetTreeStamp(), s.sheet->GetTreeStamp());

    std::vector<std::unique_ptr<OptTopLevelLayout>> sheets;
    sheets.push_back(s.sheet->CloneTopLevel());
    sheets.push_back(s.bench.Sheet(s.stock));
    for (const PartProxy* part : {s.a, s.b, s.c})
        s.bench.Fill(part, *sheets.back());
    sheets.push_back(s.sheet->CloneTopLevel());
    ASSERT_TRUE(s.bench.Fill(s.x, *sheets.back()));
    sheets.push_back(reordered->CloneTopLevel());
    const struct
    {
        const OptTopLevelLayout* sheet;
        bool skip;
        std::size_t units;
        const TrialMemo* expected;
    } cases[] = {
        {s.sheet.get(), false, 2, stored},         {sheets[0].get(), false, 2, stored},
        {sheets[1].get(), false, 2, stored},       {sheets[2].get(), false, 2, nullptr},
        {s.sheet.get(), true, 2, nullptr},         {s.sheet.get(), false, 3, nullptr},
        {reordered.get(), false, 2, secondStored}, {sheets[3].get(), false, 2, secondStored},
    };
    // Twice: a sheet found by comparing its tree is known by its stamp from then on.
    for (const bool again : {false, true})
    {
        for (std::size_t i = 0; i < std::size(cases); ++i)
        {
            SCOPED_TRACE(testing::Message() << "case " << i << (again ? ", again" : ""));
            const auto& c = cases[i];
            const bool known =
                c.expected != nullptr && (again || c.sheet->GetTreeStamp() == s.sheet->GetTreeStamp());
            EXPECT_EQ(store.FindByStamp(*c.sheet, c.skip, c.units).get(), known ? c.expected : nullptr);
            std::size_t hash = 0;
            EXPECT_EQ(store.Find(*c.sheet, c.skip, c.units, hash).get(), c.expected);
            EXPECT_EQ(hash, TrialMemo::Hash(*c.sheet));
            EXPECT_EQ(store.Find(*c.sheet, hash, c.skip, c.units).get(), c.expected);
        }
    }
    // What the store learnt holds for the tree as it was only.
    std::size_t changedHash = 0;
    const std::unique_ptr<OptTopLevelLayout> changed = sheets[1]->CloneTopLevel();
    ASSERT_NE(store.FindByStamp(*changed, false, 2), nullptr);
    ASSERT_TRUE(s.bench.Fill(s.x, *changed));
    EXPECT_EQ(store.FindByStamp(*changed, false, 2), nullptr);
    EXPECT_EQ(store.Find(*changed, false, 2, changedHash), nullptr);

    // A memo the store lets go is found by neither.
    for (std::size_t i = 0; i < TrialMemoStore::Capacity; ++i)
        store.Add(MemoOf(*sheets[2], 2));
    std::size_t hash = 0;
    EXPECT_EQ(store.Find(*s.sheet, false, 2, hash), nullptr);
    EXPECT_EQ(store.Find(*reordered, false, 2, hash), nullptr);
    EXPECT_EQ(store.FindByStamp(*sheets[1], false, 2), nullptr);
    EXPECT_NE(store.Find(*sheets[2], false, 2, hash), nullptr);
}

// Memos of different sheets whose hashes collide: each sheet finds its own, wherever it lies in
// the pile, and a sheet none of them was made of finds none; so does a lone memo of the hash.
TEST(TrialMemoTest, TheStoreTellsApartMemosWhoseHashesCollide)
{
    SheetWorkbench bench;
    const StockProxy* stock = bench.Stock(30, 60);
    std::vector<const PartProxy*> parts;
    for (int k = 0; k < 8; ++k)
        parts.push_back(bench.Part(1 + k % 3, 2 + k % 2, RotationNever));
    constexpr std::size_t CollidingHash = 12345;
    TrialMemoStore store;
    std::vector<std::unique_ptr<OptTopLevelLayout>> sheets;
    std::vector<const TrialMemo*> memos;
    for (std::size_t count = 1; count <= parts.size(); ++count)
    {
        sheets.push_back(bench.Sheet(stock));
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_TRUE(bench.Fill(parts[i], *sheets.back()));
        if (count == parts.size())
            break;
        OptLayout* untracked = nullptr;
        auto memo = std::make_shared<TrialMemo>(
            sheets.back()->CloneTopLevelWithoutCandidates(untracked).get(), CollidingHash, false, 1);
        memos.push_back(memo.get());
        store.Add(std::move(memo));
    }
    ASSERT_GT(memos.size(), 4u);
    for (std::size_t i = 0; i < memos.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "memo " << i);
        EXPECT_EQ(store.Find(*sheets[i], CollidingHash, false, 1).get(), memos[i]);
    }
    EXPECT_EQ(store.Find(*sheets.back(), CollidingHash, false, 1), nullptr);

    // A lone memo of the hash answers for its own sheet only.
    TrialMemoStore alone;
    OptLayout* untracked = nullptr;
    auto memo = std::make_shared<TrialMemo>(sheets[2]->CloneTopLevelWithoutCandidates(untracked).get(),
                                            CollidingHash, false, 1);
    const TrialMemo* const kept = memo.get();
    alone.Add(std::move(memo));
    EXPECT_EQ(alone.Find(*sheets[2], CollidingHash, false, 1).get(), kept);
    EXPECT_EQ(alone.Find(*sheets[3], CollidingHash, false, 1), nullptr);
    EXPECT_EQ(alone.Find(*sheets[2], CollidingHash, true, 1), nullptr);
}

// A sheet filled with many small parts, trials and memos included, against trials that run
// every time: each part must end the same way.
TEST(TrialMemoTest, TrialsThatRememberFailuresEndAsTrialsThatRunEveryTime)
{
    SheetWorkbench bench;
    std::uint32_t seed = 77;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
    };
    std::vector<const PartProxy*> parts;
    for (int i = 0; i < 80; ++i)
        parts.push_back(bench.Part(1 + next(9), 1 + next(11), i % 3 ? RotationFree : RotationNever));
    auto sheet = bench.Sheet(bench.Stock(24, 30));
    ParallelOptimizer* optimizer = &bench.Optimizer();
    int failedTwice = 0;
    int placedByTrial = 0;
    for (const PartProxy* part : parts)
    {
        if (bench.Fill(part, *sheet))
            continue;
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            SCOPED_TRACE(testing::Message()
                         << "part " << part->descriptor.partNumber << ", attempt " << attempt);
            const TryOCDResultUnit expected = TrySerially(WorkList(*sheet), part, optimizer);
            const std::string before = SheetWorkbench::Fingerprint(*sheet);
            ASSERT_EQ(TryOCD(sheet.get(), part, optimizer), expected.success);
            if (expected.success)
            {
                ASSERT_TRUE(expected.layout);
                EXPECT_EQ(SheetWorkbench::Fingerprint(*sheet), SheetWorkbench::Fingerprint(*expected.layout));
                ++placedByTrial;
                break;
            }
            EXPECT_EQ(SheetWorkbench::Fingerprint(*sheet), before);
            // Unless the area alone ruled every trial out, the failures are on record now.
            const bool recorded =
                optimizer->GetJob().GetTrialMemos().Find(*sheet, TrialMemo::Hash(*sheet),
                                                         optimizer->GetJob().GetLocalOpt().GetFlag(),
                                                         WorkList(*sheet).size()) != nullptr;
            failedTwice += attempt && recorded ? 1 : 0;
        }
    }
    EXPECT_GT(failedTwice, 0);
    EXPECT_GT(placedByTrial, 0);
    EXPECT_EQ(SheetWorkbench::Check(*sheet), "");
}

} // namespace
