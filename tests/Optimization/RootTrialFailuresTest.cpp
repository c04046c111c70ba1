#include "Optimization/RootTrialFailures.h"

#include "Optimization/OptTopLevelLayout.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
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

// Threads recording failures and asking side by side: every answer is one of the store filled by
// one thread with the same records (only recorded failures answer), and in the end it answers
// every trial as that store does.
TEST(RootTrialFailuresTest, ThreadsSideBySideGetTheAnswersOfOneThread)
{
    SheetWorkbench bench;
    std::vector<const PartProxy*> parts;
    for (int i = 0; i < 6; ++i)
        parts.push_back(bench.Part(2 + i, 3 + i));
    const std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(bench.Stock(10, 12));
    const RootTrialFailures::Key key = RootTrialFailures::KeyOf(*sheet, false);
    using List = std::vector<const PartProxy*>;
    struct Trial
    {
        List parts;
        std::size_t failedAt;
    };
    // Every trial of three parts; a third of them recorded, failing at one of their parts.
    std::vector<Trial> trials;
    for (const PartProxy* first : parts)
        for (const PartProxy* second : parts)
            for (const PartProxy* third : parts)
                trials.push_back(Trial{{first, second, third}, trials.size() % 3});
    const auto recorded = [](std::size_t i) { return i % 3 == 1; };
    RootTrialFailures alone;
    for (std::size_t i = 0; i < trials.size(); ++i)
        if (recorded(i))
            alone.Record(key, trials[i].parts, trials[i].failedAt);

    constexpr std::size_t Threads = 8;
    RootTrialFailures shared;
    std::atomic<std::size_t> wrong{0};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < Threads; ++t)
    {
        threads.emplace_back([&, t] {
            for (std::size_t i = t; i < trials.size(); i += Threads)
            {
                if (recorded(i))
                    shared.Record(key, trials[i].parts, trials[i].failedAt);
                for (std::size_t asked = 0; asked < trials.size(); asked += 7)
                {
                    const std::size_t at = (asked + i) % trials.size();
                    const bool known = shared.KnownToFail(key, trials[at].parts);
                    wrong += known && !alone.KnownToFail(key, trials[at].parts) ? 1 : 0;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(wrong.load(), 0u) << "a trial no record covers was answered";
    std::size_t mismatched = 0;
    std::size_t known = 0;
    for (const Trial& trial : trials)
    {
        for (std::size_t length = 1; length <= trial.parts.size(); ++length)
        {
            const List prefix(trial.parts.begin(), trial.parts.begin() + static_cast<std::ptrdiff_t>(length));
            const bool answer = alone.KnownToFail(key, prefix);
            mismatched += shared.KnownToFail(key, prefix) == answer ? 0 : 1;
            known += answer ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatched, 0u);
    EXPECT_GT(known, 0u);
}

} // namespace
