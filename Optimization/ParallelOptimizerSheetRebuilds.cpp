#include "Optimization/ParallelOptimizer.h"

#include "Optimization/FailedFillOrders.h"
#include "Optimization/Fill.h"
#include "Optimization/FillRequest.h"
#include "Optimization/JobSolution.h"
#include "Optimization/KerfedPartsExceed.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/PartProxy.h"
#include "Optimization/TallPartsExceed.h"

#include <memory>
#include <utility>

namespace optimization
{

bool ParallelOptimizer::RebuildSheet(OptTopLevelLayout* sheet, PartList parts)
{
    // Parts that cannot lie within the sheet, by their area or as parts too deep to lie two
    // across it, fail every fill and the re-layout after them, as in an off-cut trial too shallow
    // for its parts; of that work only the part order the re-layout sets first, the job's
    // settings', is left.
    const OptDim& kerf = sheet->GetRules().GetKerf();
    if (KerfedPartsExceed(parts, sheet->GetWidth(), sheet->GetLength(), kerf) ||
        TallPartsExceed(parts, sheet->GetWidth(), sheet->GetLength(), kerf))
    {
        m_job->GetSolution().SetPartOrder(m_job->GetLocalOpt().GetPartOrder());
        return false;
    }
    return RebuildSheetByFills(sheet, std::move(parts));
}

bool ParallelOptimizer::RebuildSheetByFills(OptTopLevelLayout* sheet, PartList parts)
{
    const JobSolution& solution = m_job->GetSolution();
    const PartList given = parts;
    std::unique_ptr<OptTopLevelLayout> rebuilt = sheet->CreateEmptyLike();

    bool filled = false;
    int orderThatWorked = 0;
    bool first = true;
    FailedFillOrders failed;
    for (const int order : {0, 2, 3, 1})
    {
        if (!first)
            rebuilt->Clear();
        first = false;
        solution.SortParts(parts, order);
        const FailedFillOrders::RootRecord start = FailedFillOrders::RootRecord::Of(*rebuilt);
        if (const FailedFillOrders::RootRecord* end = failed.Find(parts, start))
        {
            end->ApplyTo(*rebuilt);
        }
        else if (FillPartsIntoSheet(rebuilt.get(), parts))
        {
            filled = true;
            orderThatWorked = order;
            break;
        }
        else
        {
            failed.Add(parts, start, FailedFillOrders::RootRecord::Of(*rebuilt));
        }
        // A cancelled rebuild leaves the sheet as it was.
        if (IsCancelled())
            return false;
    }
    rebuilt->SetPartOrder(orderThatWorked);
    if (!filled)
    {
        rebuilt->Clear();
        rebuilt->SetPartList(given);
    }

    const std::unique_ptr<ParLocalOpt> localOpt = m_job->GetLocalOpt().Clone();
    std::unique_ptr<OptTopLevelLayout> relaid = localOpt->ReLayout(rebuilt.get(), this, filled, false);
    if (relaid)
        rebuilt->AssignFrom(relaid.get());
    else if (!filled)
        return false;

    sheet->AssignFrom(rebuilt.get());
    return true;
}

bool ParallelOptimizer::FillPartsIntoSheet(OptTopLevelLayout* sheet, const PartList& parts)
{
    const SheetList alone{sheet};
    for (const PartProxy* part : parts)
    {
        const FillRequest request{part, true, &alone, nullptr, false, false, this};
        if (!Fill(request))
            return false;
    }
    return true;
}

} // namespace optimization
