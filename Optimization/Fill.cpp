#include "Optimization/Fill.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/CandidateSearch.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/TryOCD.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace optimization
{

namespace
{

struct SheetKey
{
    bool empty;
    double wasteRatio;
    std::size_t position;
    OptTopLevelLayout* sheet;
};

// Empty sheets first, then the lower waste ratio, then the earlier sheet: a total order, so the
// visit order never depends on the sort's inner workings.
bool VisitsBefore(const SheetKey& a, const SheetKey& b)
{
    if (a.empty != b.empty)
        return a.empty;
    if (a.wasteRatio != b.wasteRatio)
        return a.wasteRatio < b.wasteRatio;
    return a.position < b.position;
}

// Fill runs for every placed copy and may nest (a trial fills its own copy), so the sorted
// sheet lists are borrowed from a per-thread stock instead of being allocated each time.
thread_local std::vector<std::vector<SheetKey>> t_spareLists;

class ScratchSheets
{
public:
    ScratchSheets()
    {
        if (!t_spareLists.empty())
        {
            m_keys = std::move(t_spareLists.back());
            t_spareLists.pop_back();
        }
        m_keys.clear();
    }
    ~ScratchSheets()
    {
        try
        {
            t_spareLists.push_back(std::move(m_keys));
        }
        catch (...)
        {
        }
    }
    ScratchSheets(const ScratchSheets&) = delete;
    ScratchSheets& operator=(const ScratchSheets&) = delete;

    std::vector<SheetKey>& Keys() { return m_keys; }

private:
    std::vector<SheetKey> m_keys;
};

} // namespace

bool Fill(const FillRequest& request)
{
    return FillWithOutcome(request) == FillOutcome::Placed;
}

FillOutcome FillWithOutcome(const FillRequest& request)
{
    if (!request.part || (!request.sheets && !request.sheet) || !request.optimizer)
        return FillOutcome::NoRoom;
    ParallelOptimizer* optimizer = request.optimizer;
    const bool skipDirectionChanges = optimizer->GetJob().GetLocalOpt().GetFlag();

    // Most fills (the trials' refills, a sheet's re-lay) are given one sheet, which needs no
    // visit order.
    std::optional<ScratchSheets> scratch;
    SheetKey lone{false, 0.0, 0, nullptr};
    std::span<const SheetKey> keys;
    if (request.sheet || request.sheets->size() == 1)
    {
        lone.sheet = request.sheet ? request.sheet : request.sheets->front();
        if (lone.sheet && !lone.sheet->IsIdenticalCopy())
            keys = std::span<const SheetKey>(&lone, 1);
    }
    else
    {
        const std::vector<OptTopLevelLayout*>& sheets = *request.sheets;
        std::vector<SheetKey>& sorted = scratch.emplace().Keys();
        for (std::size_t i = 0; i < sheets.size(); ++i)
        {
            OptTopLevelLayout* sheet = sheets[i];
            if (!sheet || sheet->IsIdenticalCopy())
                continue;
            double ratio = sheet->WasteRatio();
            if (std::isnan(ratio))
                ratio = std::numeric_limits<double>::infinity();
            sorted.push_back(SheetKey{sheet->IsEmpty(), ratio, i, sheet});
        }
        std::sort(sorted.begin(), sorted.end(), VisitsBefore);
        keys = sorted;
    }

    CFreeRectangle* best = nullptr;
    OptTopLevelLayout* changed = nullptr;
    bool placedByTrial = false;
    if (request.perSheet)
    {
        for (const SheetKey& key : keys)
        {
            OptTopLevelLayout* sheet = key.sheet;
            if (sheet->HasFailed(request.part))
                continue;
            CandidateSearch search{request.part, nullptr, nullptr, false, false, skipDirectionChanges};
            for (CFreeRectangle* rect : sheet->GetSubtreeFreeRects())
                search.Consider(rect);
            if (search.best)
            {
                best = search.best;
                changed = sheet;
                sheet->ClearFailed();
                break;
            }
            if (!request.noTrials)
            {
                placedByTrial = TryOCD(sheet, request.part, optimizer);
                if (placedByTrial)
                {
                    // The copy has landed: report it even if a cancellation comes now, so that
                    // the caller's counts match the sheets.
                    changed = sheet;
                    sheet->ClearFailed();
                    break;
                }
                if (optimizer->IsCancelled())
                    return FillOutcome::NoRoom;
            }
            sheet->MarkFailed(request.part);
        }
    }
    else
    {
        CandidateSearch search{request.part, nullptr, nullptr, false, false, skipDirectionChanges};
        for (const SheetKey& key : keys)
            for (CFreeRectangle* rect : key.sheet->GetSubtreeFreeRects())
                search.Consider(rect);
        if (search.best)
        {
            best = search.best;
            changed = best->GetOwner()->GetTopLevel();
        }
    }

    if (!changed)
        return FillOutcome::NoRoom;
    // A candidate that no longer matches its node places nothing; the copy is not counted then.
    if (best && !OptLayout::Place(best->GetOwner(), request.part, *best))
        return FillOutcome::Refused;
    if (request.updateCopies && request.allSheets)
        JobSolution::DetachFromIdenticalGroup(changed, *request.allSheets, false);
    return FillOutcome::Placed;
}

} // namespace optimization
