#pragma once

#include "Optimization/NestrelApi.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#if NESTREL_PASS_TIMES
#include <chrono>
#endif

namespace optimization
{

// The passes of a target's run and the main shares of the two big layout passes, whose wall time a
// build with NESTREL_PASS_TIMES records. A share is listed after the pass it is part of.
enum class Pass : std::uint8_t
{
    TargetRun,
    FirstPass,
    IsoDimPass,
    SecondPass,
    Grouping,
    LocalPass,
    LayoutPass0,
    FillsGiverRefill,
    SpecialLocalPass,
    Retry,
    LayoutPass1,
    RecutPlacing,
    RecutWalksAhead,
    RecutWalksInTurn,
    RecutGiverRecut,
    RecutChoicesPutOff,
    LayoutPass2,
    EliminationFirstWalk,
    EliminationLaterWalks,
    Count
};

inline constexpr std::size_t kPassCount = static_cast<std::size_t>(Pass::Count);

constexpr Pass LayoutPassOf(int mode)
{
    return mode == 0 ? Pass::LayoutPass0 : mode == 1 ? Pass::LayoutPass1 : Pass::LayoutPass2;
}

// The record of the passes' wall times: sums per pass over every run since it was last taken, from
// any number of threads (targets of one job run side by side). A build without NESTREL_PASS_TIMES
// records nothing and its timers compile to nothing.
class NESTREL_API PassTimes
{
public:
    struct Entry
    {
        Pass pass = Pass::TargetRun;
        std::string_view name;
        // 0 for a pass, 1 for a share of the pass listed before it.
        int depth = 0;
        std::uint64_t nanoseconds = 0;
        std::uint64_t count = 0;
    };

    // Whether the engine was built to record them.
    static bool Recorded();
    static void Add(Pass pass, std::uint64_t nanoseconds);
    // The passes that ran since the last take, in the order of Pass; the record is empty after.
    static std::vector<Entry> TakeAll();
    static std::string_view NameOf(Pass pass);
    static int DepthOf(Pass pass);
};

#if NESTREL_PASS_TIMES
// Adds its lifetime to the pass's sum.
class PassTimer
{
public:
    explicit PassTimer(Pass pass) : m_pass(pass), m_start(std::chrono::steady_clock::now()) {}
    ~PassTimer()
    {
        const auto elapsed = std::chrono::steady_clock::now() - m_start;
        PassTimes::Add(m_pass, static_cast<std::uint64_t>(
                                   std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()));
    }
    PassTimer(const PassTimer&) = delete;
    PassTimer& operator=(const PassTimer&) = delete;

private:
    Pass m_pass;
    std::chrono::steady_clock::time_point m_start;
};

template <typename Step>
void TimePass(Pass pass, Step&& step)
{
    const PassTimer timer(pass);
    step();
}
#endif

} // namespace optimization

// The timers are macros so that without NESTREL_PASS_TIMES the code is the code without them: even
// an empty timer object moves the compiler's choices of registers and stack slots.
#define NESTREL_PASS_TIMER_NAME_(line) passTimer##line
#define NESTREL_PASS_TIMER_AT_(pass, line)                                                                   \
    const ::optimization::PassTimer NESTREL_PASS_TIMER_NAME_(line)(pass)
#if NESTREL_PASS_TIMES
// Times the rest of the enclosing scope as the pass.
#define NESTREL_PASS_TIMER(pass) NESTREL_PASS_TIMER_AT_(pass, __LINE__)
// Times the statement as the pass, for a step that has no scope of its own.
#define NESTREL_TIME_PASS(pass, ...) ::optimization::TimePass(pass, [&] { __VA_ARGS__; })
#else
#define NESTREL_PASS_TIMER(pass) static_cast<void>(0)
#define NESTREL_TIME_PASS(pass, ...) __VA_ARGS__
#endif
