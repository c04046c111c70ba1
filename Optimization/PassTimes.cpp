/*
 * Gathers wall time and run counts per pass in one process-wide table that threads add to without
 * a lock. Add does the summing, and TakeAll hands out the sums and zeroes them as it goes. Names
 * and depths come from a constant table and are there even in a build that records nothing.
 */
#include "Optimization/PassTimes.h"

#include <array>
#include <atomic>

namespace optimization
{

namespace
{

struct PassInfo
{
    std::string_view name;
    int depth = 0;
};

constexpr int kShare = 1;

// Indexed by the value of Pass, so the rows must follow the enum's order.
constexpr std::array<PassInfo, kPassCount> kPasses{{
    {"target run, whole", 0},
    {"first pass", 0},
    {"iso-dim pass", 0},
    {"second pass", 0},
    {"grouping of identical sheets", 0},
    {"local pass", 0},
    {"layout pass 0 (gathering or fills)", 0},
    {"giving sheet laid again", kShare},
    {"special local pass", 0},
    {"retry of skipped parts", 0},
    {"layout pass 1 (re-cut)", 0},
    {"parts placed in turn", kShare},
    {"walks made ahead", kShare},
    {"walks in turn", kShare},
    {"giving sheet re-cut, its style choice", kShare},
    {"choices put off, made at the end", kShare},
    {"layout pass 2 (elimination)", 0},
    {"first walk", kShare},
    {"walks after a sheet went", kShare},
}};
// A missing row would leave the last one value-initialised, with an empty name. Rows in the wrong
// order still pass.
static_assert(!kPasses.back().name.empty(), "every pass has a name");

#if NESTREL_PASS_TIMES
struct Sum
{
    std::atomic<std::uint64_t> nanoseconds{0};
    std::atomic<std::uint64_t> count{0};
};

std::array<Sum, kPassCount>& Sums()
{
    // Built on first use, which the language makes safe when several threads arrive at once.
    static std::array<Sum, kPassCount> sums;
    return sums;
}
#endif

} // namespace

bool PassTimes::Recorded()
{
#if NESTREL_PASS_TIMES
    return true;
#else
    return false;
#endif
}

void PassTimes::Add([[maybe_unused]] Pass pass, [[maybe_unused]] std::uint64_t nanoseconds)
{
#if NESTREL_PASS_TIMES
    Sum& sum = Sums()[static_cast<std::size_t>(pass)];
    // Relaxed order is enough: each addition is atomic, and no other data is published through
    // these counters.
    sum.nanoseconds.fetch_add(nanoseconds, std::memory_order_relaxed);
    sum.count.fetch_add(1, std::memory_order_relaxed);
#endif
}

std::vector<PassTimes::Entry> PassTimes::TakeAll()
{
    std::vector<Entry> entries;
#if NESTREL_PASS_TIMES
    for (std::size_t i = 0; i < kPassCount; ++i)
    {
        Sum& sum = Sums()[i];
        // Reads and clears the counter in one step; a separate load and store could wipe an
        // addition made in between.
        const std::uint64_t count = sum.count.exchange(0, std::memory_order_relaxed);
        const std::uint64_t nanoseconds = sum.nanoseconds.exchange(0, std::memory_order_relaxed);
        if (count == 0)
            continue;
        const auto pass = static_cast<Pass>(i);
        entries.push_back(Entry{pass, NameOf(pass), DepthOf(pass), nanoseconds, count});
    }
#endif
    return entries;
}

std::string_view PassTimes::NameOf(Pass pass)
{
    return kPasses[static_cast<std::size_t>(pass)].name;
}

int PassTimes::DepthOf(Pass pass)
{
    return kPasses[static_cast<std::size_t>(pass)].depth;
}

} // namespace optimization
