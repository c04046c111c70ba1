/*
 * Plans and tries shallower versions of a sheet, to gather its waste into one large off-cut.
 * PlanOffCut works out the trial depths, from just below the depth in use down towards the least
 * the parts' area allows. OffCutTrial then rebuilds the parts at one of those depths, leaving the
 * given layout as it is.
 */
#include "Optimization/CLayoutSet.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/StyleBuildsAhead.h"

namespace optimization
{

bool ParLocalOpt::PlanOffCut(const OptTopLevelLayout* layout, GeometryStyle style, OffCutPlan& plan)
{
    if (style != MaxSideOffCut && style != MaxBottomOffCut)
        return false;
    if (layout == nullptr || layout->IsEmpty())
        return false;

    // The side off-cut squeezes the parts along the stock's length, the bottom one across its width.
    plan.alongLength = style == MaxSideOffCut;
    plan.depth = plan.alongLength ? layout->GetTrimmedLength() : layout->GetTrimmedWidth();
    plan.run = (plan.alongLength ? layout->GetTrimmedWidth() : layout->GetTrimmedLength()).GetInches();
    if (!(plan.run > 0.0))
        return false;

    // The depth the parts would fill with no waste at all. An area of 2400 over a run of 48 needs
    // 50; with a depth of 96 the step is 9.6, and a used extent of 80 gives trials near 70.4, 60.8
    // and 51.2.
    const double requiredInches = CLayoutSet::PartsAreaOf(layout) / plan.run;
    const double stepInches = 0.1 * plan.depth.GetInches();
    const OptDim required = OptDim::FromInches(requiredInches);
    const OptDim used = layout->GetUsedExtent(plan.alongLength);
    const OptDim step = OptDim::FromInches(stepInches);
    // A step that rounds to nothing would never shorten the trial depth.
    if (step.ToEncodedInt() <= 0)
        return false;
    // Judged on the unrounded inches: a length holds only its count.
    if (stepInches > used.GetInches() - requiredInches)
        return false;

    // The earlier exits leave old trials in the plan, so a caller must go by the result. The list
    // can be empty even on true, when the slack is exactly one step.
    plan.trials.clear();
    for (OptDim trial = used - step; required < trial; trial -= step)
        plan.trials.push_back(trial);
    return true;
}

std::unique_ptr<OptTopLevelLayout> ParLocalOpt::OffCutTrial(const OptTopLevelLayout& layout,
                                                            const OffCutPlan& plan, const OptDim& trialDepth,
                                                            ParallelOptimizer& optimizer)
{
    std::unique_ptr<OptTopLevelLayout> candidate = layout.CreateEmptyLike();
    candidate->SetIdenticalTo(nullptr);
    candidate->SetIdenticalCopies(0);
    candidate->ResetAlternatives();
    if (plan.alongLength)
        candidate->SetLength(trialDepth);
    else
        candidate->SetWidth(trialDepth);
    // Must follow the resizing, so that the free rectangles offered to the rebuild match the
    // reduced sheet.
    candidate->CollectFreeRects(true);
    if (!optimizer.RebuildSheet(candidate.get(), layout.GetPartList()))
        return nullptr;
    return candidate;
}

} // namespace optimization
