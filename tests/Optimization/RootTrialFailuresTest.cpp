#include "Optimization/RootTrialFailures.h"

#include "Optimization/OptTopLevelLayout.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;

TEST(RootTrialFailuresTest, APrefixThatFailedDecidesEveryTrialThatBeginsWithIt)
{
    SheetWorkbench bench;
    const PartProxy* a = bench.Part(2, 3);
    const PartProxy* b = bench.Part(3, 4);
    const PartProxy* c = bench.Part(4, 5);
    const PartProxy* d = bench.Part(5, 6);
    const std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(bench.Stock(10, 12));
    const RootTrialFailures::Key key = RootTrialFailures::KeyOf(*sheet, false);
    using List = std::vector<const PartProxy*>;

    RootTrialFailures failures;
    failures.Record(key, {a, b, c}, 1);
    failures.Record(key, {c, d}, 5); // past the end: nothing is recorded
    const struct
    {
        List parts;
        bool known;
    } cases[] = {
        {{a, b}, true},    // the failed prefix itself
        {{a, b, d}, true}, // whatever follows it
        {{a}, false},      // ends before the failing part
        {{a, c, b}, false}, {{b, a}, false}, {{c, d}, false}, {{}, false},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(testing::Message() << entry.parts.size() << " parts");
        EXPECT_EQ(failures.KnownToFail(key, entry.parts), entry.known);
    }
    // Another emptied state knows nothing of it.
    EXPECT_FALSE(failures.KnownToFail(RootTrialFailures::KeyOf(*sheet, true), {a, b}));

    // A failure at the first part covers the deeper one recorded before.
    failures.Record(key, {a, d}, 0);
    EXPECT_TRUE(failures.KnownToFail(key, {a}));
    EXPECT_TRUE(failures.KnownToFail(key, {a, c}));

    // A copy answers alike; a cleared store knows nothing.
    RootTrialFailures copy(failures);
    failures.Clear();
    EXPECT_FALSE(failures.KnownToFail(key, {a, b}));
    EXPECT_TRUE(copy.KnownToFail(key, {a, b}));
    failures = copy;
    EXPECT_TRUE(failures.KnownToFail(key, {a, c}));
}

TEST(RootTrialFailuresTest, TheKeyHoldsWhatTheEmptiedSheetKeeps)
{
    SheetWorkbench bench;
    const StockProxy* stock = bench.Stock(24, 48);
    const StockProxy* alike = bench.Stock(24, 48);
    const PartProxy* part = bench.Part(5, 7);
    const PartProxy* another = bench.Part(6, 9);
    const std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(stock);
    ASSERT_TRUE(bench.Fill(part, *sheet));
    ASSERT_TRUE(bench.Fill(another, *sheet));
    const RootTrialFailures::Key key = RootTrialFailures::KeyOf(*sheet, false);
    // Emptied as a trial empties it, the sheet keeps its key.
    const std::unique_ptr<OptTopLevelLayout> emptied = sheet->CloneTopLevel();
    std::vector<const PartProxy*> taken;
    emptied->TakeParts(taken);
    ASSERT_TRUE(emptied->IsEmpty());
    EXPECT_EQ(RootTrialFailures::KeyOf(*emptied, false), key);

    const auto keyAfter = [&](auto&& change) {
        std::unique_ptr<OptTopLevelLayout> other = sheet->CloneTopLevel();
        change(*other);
        return RootTrialFailures::KeyOf(*other, false);
    };
    EXPECT_FALSE(keyAfter([](OptTopLevelLayout&) {}) == RootTrialFailures::KeyOf(*sheet, true));
    EXPECT_FALSE(key == RootTrialFailures::KeyOf(*bench.Sheet(alike), false));
    EXPECT_FALSE(key == keyAfter([](OptTopLevelLayout& other) {
                     CutState reversed = other.GetCutState();
                     reversed.direction = reversed.direction == 1 ? 2 : 1;
                     other.SetCutState(reversed);
                 }));
    EXPECT_FALSE(key == keyAfter([](OptTopLevelLayout& other) { other.SetIdenticalCopies(2); }));
}

// The store hashes only some of a key's fields; keys that differ in any field, hashed or not, are
// different emptied states and must not share what one of them found.
TEST(RootTrialFailuresTest, KeysThatDifferInAnyFieldKeepTheirFailuresApart)
{
    SheetWorkbench bench;
    const PartProxy* a = bench.Part(2, 3);
    const PartProxy* b = bench.Part(3, 4);
    const std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(bench.Stock(10, 12));
    const RootTrialFailures::Key key = RootTrialFailures::KeyOf(*sheet, false);
    for (std::size_t field = 0; field < RootTrialFailures::Key::Fields; ++field)
    {
        SCOPED_TRACE(testing::Message() << "field " << field);
        RootTrialFailures::Key other = key;
        other.values[field] += 1;
        RootTrialFailures failures;
        failures.Record(key, {a, b}, 1);
        EXPECT_TRUE(failures.KnownToFail(key, {a, b}));
        EXPECT_FALSE(failures.KnownToFail(other, {a, b}));
        failures.Record(other, {b}, 0);
        EXPECT_TRUE(failures.KnownToFail(other, {b}));
        EXPECT_FALSE(failures.KnownToFail(key, {b}));
        EXPECT_TRUE(failures.KnownToFail(key, {a, b}));
    }
}

} // namespace
