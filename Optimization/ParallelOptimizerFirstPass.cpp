#include "Optimization/ParallelOptimizer.h"

#include "Optimization/CIterativeLOCreator.h"
#include "Optimization/CLargestFirstSequenceCreator.h"
#include "Optimization/CLayoutsComparer.h"
#include "Optimization/CLongestFirstSequenceCreator.h"
#include "Optimization/CSequenceLOCreator.h"
#include "Optimization/CStockCompBySize.h"
#include "Optimization/CWidestFirstSequenceCreator.h"
#include "Optimization/DropWhereRan.h"
#include "Optimization/IterativeRunMemo.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/PassTimes.h"
#include "platform/concurrency/parallel_for_each.h"
#include "platform/concurrency/run_serially.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace optimization
{

namespace
{

// The first-pass strategies compared before F when A places every part: A, D and E.
constexpr std::size_t StrategiesBeforeF = 3;

// The threads a small job's strategies run on: a third gained the Berkey-Wang medians at 8 threads
// nothing beyond the runs' noise, and would be one taken from the program's other jobs.
constexpr std::size_t SmallJobStrategyThreads = 2;

// Runs the strategies in list order as the threads free up, on at most `threads` of them, each
// with its own loops on the thread it runs on: a small job's strategies spent longer handing
// their short loops out than running them (Berkey-Wang: E beside A took four times as long).
void RunEachOnOneThread(const std::vector<std::function<void()>>& strategies, std::size_t threads)
{
    std::vector<std::size_t> workers(std::min(threads, strategies.size()));
    std::atomic<std::size_t> next{0};
    concurrency::parallel_for_each(workers.begin(), workers.end(), [&](std::size_t) {
        for (std::size_t k = next++; k < strategies.size(); k = next++)
            concurrency::run_serially(strategies[k]);
    });
}

} // namespace

void ParallelOptimizer::FirstPass(bool smallJob)
{
    NESTREL_PASS_TIMER(Pass::FirstPass);
    const std::size_t threads = smallJob ? std::min(ThreadLimit(), SmallJobStrategyThreads) : ThreadLimit();
    // On one thread the strategies run in turn on the run's trial memos, each finding what those
    // before it recorded. Side by side each keeps its own: looking up and recording in one store
    // from every thread costs them more in waiting than the shared memos save.
    const bool sideBySide = threads > 1;
    m_runsOfF = {};
    const auto makeCandidate = [this, sideBySide] {
        std::unique_ptr<ParallelOptimizer> candidate = MakeGroupedCandidate();
        if (sideBySide)
            candidate->m_job->KeepTrialMemosApart();
        return candidate;
    };
    const ParStockComparer& stockComparer = m_job->GetStockComparer();
    const bool stockSelection = m_job->GetComparer().GetPrimaryObjective() == StockSelection;
    const bool tryD = stockComparer.IsCostBased() && m_job->GetSolution().GetStockUsage().size() > 1;
    const bool tryF = stockSelection && stockComparer.IsCostBased() && !stockComparer.IsProRated();

    // A, D and E are compared before F. Where the threads cannot run the three side by side, D
    // runs after A on A's thread and on A's memos, as on one thread.
    const bool dAfterA = sideBySide && tryD && threads < StrategiesBeforeF;
    // Only the strategies that may run get a candidate: D and F where the job's settings let them,
    // B and C once A has left parts unplaced. What B and C copy (this job's trackers and settings,
    // the memo stores it shares) stays as it is until then.
    constexpr std::size_t bIndex = 1;
    constexpr std::size_t cIndex = 2;
    constexpr std::size_t dIndex = 3;
    constexpr std::size_t fIndex = 5;
    std::array<std::unique_ptr<ParallelOptimizer>, 8> candidates;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (i != bIndex && i != cIndex && (i != dIndex || tryD) && (i != fIndex || tryF))
            candidates[i] = makeCandidate();
    if (dAfterA)
        candidates[dIndex] = candidates[0]->MakeGroupedCandidate();
    ParallelOptimizer& a = *candidates[0];
    ParallelOptimizer* const d = candidates[dIndex].get();
    ParallelOptimizer& e = *candidates[4];
    ParallelOptimizer* const f = candidates[fIndex].get();
    ParallelOptimizer& g = *candidates[6];
    ParallelOptimizer& h = *candidates[7];

    // Keeps the current best unless the challenger is better.
    auto pickBetter = [this](ParallelOptimizer* best, ParallelOptimizer& challenger) {
        return IsBetter(*best, challenger) ? &challenger : best;
    };

    a.SetPartOrder(0);
    if (d != nullptr)
        d->SetPartOrder(0);
    e.SetPartOrder(1);
    g.SetPartOrder(3);
    h.SetPartOrder(2);

    // Every strategy works on its own candidate, so those whose running does not depend on
    // another's outcome run side by side, and the winner is picked afterwards in the fixed order:
    // the outcome does not depend on the threads. Those that depend on an outcome not known yet
    // start anyway when a thread is free, and are skipped when it is known at their start; on one
    // thread the list runs in order, so the outcome is always known by then.
    enum Outcome : int
    {
        Running,
        Complete,
        Incomplete
    };
    std::atomic<int> aOutcome{Running};
    std::atomic<int> bOutcome{Running};
    std::array<bool, 8> ran{};
    const std::thread::id caller = std::this_thread::get_id();
    std::array<std::thread::id, 8> ranOn;
    ranOn.fill(caller);
    const auto run = [this, &ran, &ranOn](std::size_t index, const auto& create) {
        if (IsCancelled())
            return;
        create();
        ran[index] = true;
        ranOn[index] = std::this_thread::get_id();
    };
    const auto runSideBySide = [smallJob, sideBySide,
                                threads](const std::vector<std::function<void()>>& strategies) {
        if (smallJob && sideBySide)
            RunEachOnOneThread(strategies, threads);
        else
            concurrency::parallel_for_each(strategies.begin(), strategies.end(),
                                           [](const std::function<void()>& strategy) { strategy(); });
    };
    bool aIncomplete = false;
    bool countC = false;
    // The letters of the strategies that ran and count, in the fixed order.
    const auto record = [&] {
        const bool counted[8] = {true, aIncomplete, countC, tryD, true, tryF, !aIncomplete, !aIncomplete};
        for (std::size_t i = 0; i < ran.size(); ++i)
            if (ran[i] && counted[i])
                m_candidatesRun += static_cast<char>('A' + i);
    };

    // F fills by size in the part order of the best of A to E, and depends on nothing else: side
    // by side it starts as soon as that order is known, or before, on threads the others leave
    // free, for the orders they begin with, and such a run is kept only for the order that wins.
    const auto runF = [&](ParallelOptimizer& candidate, int order, bool& ranF) {
        if (IsCancelled())
            return;
        candidate.SetStockComparer(std::make_unique<CStockCompBySize>(stockComparer.UseOffCutsFirst(),
                                                                      stockComparer.UseInventoryFirst()));
        candidate.SetPartOrder(order);
        CIterativeLOCreator(&candidate).CreateLayouts();
        ranF = true;
        candidate.SetStockComparer(stockComparer.Clone());
    };
    struct Ahead
    {
        int order;
        std::unique_ptr<ParallelOptimizer> candidate;
        bool ran = false;
        std::thread::id ranOn{};
    };
    std::vector<Ahead> ahead;
    // F's own candidate: the order it ran in, if it ran; and a fresh one for a run made again.
    int fOrder = -1;
    bool fRan = false;
    std::unique_ptr<ParallelOptimizer> fAgain;
    // The strategies compared before F, counted down as they end; the last one to end starts F.
    std::atomic<std::size_t> beforeF{tryD ? StrategiesBeforeF : StrategiesBeforeF - 1};
    // F's order once the last of them has ended: a run made ahead in another order that has not
    // started by then is left out, and its thread serves the program's other work.
    std::atomic<int> knownOrder{-1};
    const auto endBeforeF = [&] {
        if (!sideBySide || !tryF || beforeF.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        // B and C are compared before F only when A leaves parts unplaced; they start later.
        if (aOutcome != Complete || IsCancelled())
            return;
        ParallelOptimizer* known = tryD ? pickBetter(&a, *d) : &a;
        known = pickBetter(known, e);
        const int order = known->m_job->GetSolution().GetPartOrder();
        knownOrder = order;
        if (std::any_of(ahead.begin(), ahead.end(),
                        [order](const Ahead& made) { return made.order == order; }))
            return;
        fOrder = order;
        runF(*f, order, fRan);
        ranOn[5] = std::this_thread::get_id();
    };

    // The twin of G only takes over G's sheets: run after G on G's thread, it finds them ready
    // instead of laying the same sheets out beside it.
    const bool twins = sideBySide && [&] {
        const std::unique_ptr<IterativeRunInput> gInput = IterativeRunInput::Of(*g.m_job);
        const std::unique_ptr<IterativeRunInput> hInput = IterativeRunInput::Of(*h.m_job);
        return gInput && hInput && *gInput == *hInput;
    }();
    const auto runH = [&] {
        if (aOutcome != Incomplete)
            run(7, [&] { CIterativeLOCreator(&h, TwinRunRole::Takes).CreateLayouts(); });
    };

    std::vector<std::function<void()>> first;
    const auto runD = [&] {
        run(dIndex, [&] { CSequenceLOCreator(d).CreateLayouts(); });
        endBeforeF();
    };
    first.emplace_back([&] {
        run(0, [&] { CLargestFirstSequenceCreator(&a).CreateLayouts(); });
        aOutcome = a.m_job->GetSolution().IsAnyPartUnplaced() ? Incomplete : Complete;
        endBeforeF();
        if (dAfterA)
            runD();
    });
    if (tryD && !dAfterA)
        first.emplace_back(runD);
    first.emplace_back([&] {
        run(4, [&] { CIterativeLOCreator(&e).CreateLayouts(); });
        endBeforeF();
    });
    first.emplace_back([&] {
        if (aOutcome != Incomplete)
            run(6, [&] { CIterativeLOCreator(&g, TwinRunRole::Keeps).CreateLayouts(); });
        if (twins)
            runH();
    });
    if (!twins)
        first.emplace_back(runH);
    if (sideBySide && tryF)
    {
        // The orders A, D and E begin in: their runs keep them unless a rebuild changes them.
        const std::size_t free = threads > first.size() ? threads - first.size() : 0;
        // Without D its order is A's, which comes first.
        for (const ParallelOptimizer* before : {&a, d, &e})
        {
            if (before == nullptr)
                continue;
            const int order = before->m_job->GetSolution().GetPartOrder();
            if (ahead.size() < free && std::none_of(ahead.begin(), ahead.end(), [order](const Ahead& made) {
                    return made.order == order;
                }))
                ahead.push_back({order, makeCandidate(), false});
        }
        for (Ahead& made : ahead)
            first.emplace_back([&runF, &knownOrder, entry = &made] {
                const int known = knownOrder;
                if (known < 0 || known == entry->order)
                {
                    runF(*entry->candidate, entry->order, entry->ran);
                    entry->ranOn = std::this_thread::get_id();
                }
            });
    }
    runSideBySide(first);
    aIncomplete = aOutcome == Incomplete;
    if (IsCancelled())
    {
        record();
        return;
    }

    ParallelOptimizer* best = &a;
    if (aIncomplete)
    {
        candidates[bIndex] = makeCandidate();
        candidates[cIndex] = makeCandidate();
        ParallelOptimizer& b = *candidates[bIndex];
        ParallelOptimizer& c = *candidates[cIndex];
        b.SetPartOrder(2);
        c.SetPartOrder(3);
        const auto abIncomplete = [&] { return pickBetter(&a, b)->m_job->GetSolution().IsAnyPartUnplaced(); };
        std::vector<std::function<void()>> second;
        second.emplace_back([&] {
            run(1, [&] { CWidestFirstSequenceCreator(&b).CreateLayouts(); });
            bOutcome = abIncomplete() ? Incomplete : Complete;
        });
        second.emplace_back([&] {
            if (bOutcome != Complete)
                run(2, [&] { CLongestFirstSequenceCreator(&c).CreateLayouts(); });
        });
        runSideBySide(second);
        if (IsCancelled())
        {
            record();
            return;
        }
        best = pickBetter(&a, b);
        countC = best->m_job->GetSolution().IsAnyPartUnplaced();
        if (countC)
            best = pickBetter(best, c);
    }
    if (tryD)
        best = pickBetter(best, *d);
    best = pickBetter(best, e);

    if (tryF)
    {
        const int order = best->m_job->GetSolution().GetPartOrder();
        ParallelOptimizer* done = nullptr;
        for (const Ahead& made : ahead)
            if (made.order == order && made.ran)
                done = made.candidate.get();
        m_runsOfF.madeAhead = ahead.size();
        m_runsOfF.keptAhead = done != nullptr;
        if (done == nullptr && fRan && fOrder == order)
        {
            done = f;
            m_runsOfF.startedEarly = true;
        }
        if (done == nullptr)
        {
            m_runsOfF.madeAfter = true;
            // No run of this order was made ahead: made now, on a candidate no other run used.
            ParallelOptimizer& target = fRan ? *(fAgain = makeCandidate()) : *f;
            fRan = false;
            // A small job's run keeps its loops on this thread, as its strategies did.
            if (smallJob)
                concurrency::run_serially([&] { runF(target, order, fRan); });
            else
                runF(target, order, fRan);
            done = &target;
        }
        else
            fRan = true;
        ran[5] = fRan;
        if (IsCancelled())
        {
            record();
            return;
        }
        best = pickBetter(best, *done);
    }

    if (!aIncomplete)
    {
        best = pickBetter(best, g);
        best = pickBetter(best, h);
    }
    record();

    SwapJobs(*best);
    for (const auto& tracker : m_job->GetSolution().GetPartList())
        tracker->SetAnyUnplacedViableCopiesSkipped(NoStockWL);
    // A small job's losers' trees go back to the threads that built them: dropped here, their
    // blocks left those threads' next strategies to the heap or to blocks this core wrote last
    // (Berkey-Wang, E on the other thread: 1.51 ms median, 1.20 ms with its trees given back). A
    // larger job's next passes on this thread take up those blocks instead of new ones from the
    // heap (cabinet 1,000 parts at 2 threads: 241 ms, 253 ms when dropped where they ran). The
    // winner now holds this optimizer's former job.
    if (smallJob && sideBySide)
    {
        std::vector<RanOn<ParallelOptimizer>> losers;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            losers.push_back({candidates[i].get() == best ? caller : ranOn[i], &candidates[i]});
        for (Ahead& made : ahead)
            if (made.candidate.get() != best)
                losers.push_back({made.ran ? made.ranOn : caller, &made.candidate});
        DropWhereRan(losers, threads);
    }
}

} // namespace optimization
