#pragma once

#include "Optimization/JobSolution.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace optimization
{

class OptimizationJob;
class PartProxy;

// Everything an iterative first-pass run reads before it starts. Two part orders that give every
// part of the run the same sort key sort every list alike, so runs that differ only in such an
// order do the same work and reach the same sheets.
struct IterativeRunInput
{
    struct PartState
    {
        const PartProxy* part;
        std::uint32_t placed;
        int reason;
        bool skippedPreOpt;
        bool operator==(const PartState&) const = default;
    };

    // The sort keys of the run's parts, in the run's order, under the job's part order.
    std::vector<std::pair<std::int64_t, std::int64_t>> sortKeys;
    // The part list in its present order with each tracker's state.
    std::vector<PartState> parts;
    std::vector<std::uint32_t> stocksUsed;
    std::vector<double> settings;

    bool operator==(const IterativeRunInput&) const = default;

    // Null when the job already holds sheets: only runs from nothing are kept.
    static std::unique_ptr<IterativeRunInput> Of(const OptimizationJob& job);
};

// The outcomes of the iterative runs of one optimization, shared by its job and every job cloned
// from it. An outcome is kept only when a run of another part order could read the same input,
// and handed out once, to a run that would otherwise repeat it; a run that starts while the one
// keeping its input is still going does its own work.
class IterativeRunMemo
{
public:
    struct Outcome
    {
        // The solution the run left, sheets and counts.
        std::unique_ptr<JobSolution> solution;
        // The run ended in another part order than it began with.
        bool orderChanged = false;
    };

    // The outcome of a finished run of this input, taken out of the memo; no solution when none.
    // A run of the input still going then keeps nothing.
    Outcome Take(const IterativeRunInput& input);
    // A run that will keep its outcome for another; false when one of the input is registered
    // already. A registered run must call Finish.
    bool Register(const IterativeRunInput& input);
    // Whether the registered run's outcome may still be handed out.
    bool IsWanted(const IterativeRunInput& input);
    // The registered run ended; no solution when it was cancelled or is not wanted.
    void Finish(const IterativeRunInput& input, Outcome outcome);

private:
    struct Entry
    {
        IterativeRunInput input;
        Outcome outcome;
        // Another run of the same input started meanwhile and will not need this one's outcome.
        bool overtaken = false;
    };

    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

} // namespace optimization
