#include "Optimization/ParLocalOpt.h"

#include "Optimization/BestGroupRating.h"
#include "Optimization/CFreeRectangle.h"
#include "Optimization/CLayoutSet.h"
#include "Optimization/Fill.h"
#include "Optimization/IsoDimGroup.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/StyleBuildsAhead.h"
#include "Optimization/ThreadScratch.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace optimization
{

namespace
{

using PartList = std::vector<const PartProxy*>;

// rest becomes the copies of all (sorted by PartIdentityLess) that are not (yet) in placed, as
// multisets; sorted holds placed sorted.
void Without(const PartList& all, const PartList& placed, PartList& sorted, PartList& rest)
{
    sorted.assign(placed.begin(), placed.end());
    std::sort(sorted.begin(), sorted.end(), OptTopLevelLayout::PartIdentityLess);
    rest.clear();
    rest.reserve(all.size());
    std::set_difference(all.begin(), all.end(), sorted.begin(), sorted.end(), std::back_inserter(rest),
                        OptTopLevelLayout::PartIdentityLess);
}

// The lists one re-layout works with, kept from one re-layout to the next for their storage.
struct ReLayoutLists
{
    PartList parts;
    PartList promoted;
    PartList first;
    PartList remaining;
    PartList before;
    PartList left;
    PartList taken;
    PartList sorted;
};

// Splits the copies still to place (sorted by PartIdentityLess) after a placement turned the
// sheet's list before into now: left are those not placed, taken those the placement took. When
// the list only grew at its end, the new copies are those taken, which spares sorting the whole
// list again; false when it did not, and the caller works the rest out from the whole list.
// added is scratch.
bool SplitAfterPlacing(const PartList& remaining, const PartList& before, const PartList& now, PartList& left,
                       PartList& taken, PartList& added)
{
    if (now.size() < before.size() || !std::equal(before.begin(), before.end(), now.begin()))
        return false;
    added.assign(now.begin() + static_cast<std::ptrdiff_t>(before.size()), now.end());
    std::sort(added.begin(), added.end(), OptTopLevelLayout::PartIdentityLess);
    left.clear();
    taken.clear();
    // One merge of the two sorted lists: a copy of remaining matched by an added one was taken.
    auto add = added.begin();
    for (const PartProxy* copy : remaining)
    {
        while (add != added.end() && OptTopLevelLayout::PartIdentityLess(*add, copy))
            ++add;
        if (add != added.end() && !OptTopLevelLayout::PartIdentityLess(copy, *add))
        {
            taken.push_back(copy);
            ++add;
        }
        else
        {
            left.push_back(copy);
        }
    }
    return true;
}

// One copy into this sheet alone, as the sheet rebuilds of the passes place their parts; remember
// as TryOCD's.
bool FillAlone(OptTopLevelLayout* sheet, const PartProxy* part, ParallelOptimizer* optimizer, bool remember)
{
    FillRequest request;
    request.part = part;
    request.perSheet = true;
    request.sheet = sheet;
    request.allSheets = nullptr;
    request.updateCopies = false;
    request.noTrials = false;
    request.optimizer = optimizer;
    request.rememberTrials = remember;
    return Fill(request);
}

// Rates every free rectangle of the sheet for every group of the parts still to place and puts
// the best group into the best-rated rectangle. False when no rectangle takes any group (or the
// chosen one took nothing).
bool PlaceBestGroup(OptTopLevelLayout* sheet, BestGroupRating& rating, bool skipDirectionChanges)
{
    std::optional<CFreeRectangle> best = rating.Best(*sheet, skipDirectionChanges);
    if (!best)
        return false;
    const std::size_t before = sheet->GetPartList().size();
    OptLayout::PlaceGroup(best->GetOwner(), *best);
    return sheet->GetPartList().size() > before;
}

// The root's cut record as a new sheet of this stock has it: nothing cut yet, the first cut
// fixed only by the stock's rule.
void ResetRootCutState(OptTopLevelLayout* sheet)
{
    CutState state;
    state.topLevel = true;
    switch (sheet->GetRules().GetFirstCutSpecification())
    {
    case FirstCutAny:
        state.forcedDirection = 0;
        break;
    case FirstCutWithGrain:
        state.forcedDirection = 1;
        break;
    default:
        state.forcedDirection = 2;
        break;
    }
    sheet->SetCutState(state);
    sheet->CollectFreeRects(true);
}

} // namespace

std::unique_ptr<OptTopLevelLayout> ParLocalOpt::ReLayout(OptTopLevelLayout* layout,
                                                         ParallelOptimizer* optimizer, bool checkResult,
                                                         bool initCutState) const
{
    if (layout == nullptr || optimizer == nullptr)
        return nullptr;
    OptimizationJob& job = optimizer->GetJob();
    JobSolution& solution = job.GetSolution();
    const bool skipDirectionChanges = job.GetLocalOpt().GetFlag();

    // Kept across the attempts and placements, and from call to call, for their storage.
    ThreadScratch<ReLayoutLists> lists;
    auto& [parts, promoted, first, remaining, before, left, taken, sorted] = lists.Get();
    promoted.clear();
    // Sorted once for every difference taken below; the order is total, so the result is the same.
    parts.assign(layout->GetPartList().begin(), layout->GetPartList().end());
    std::sort(parts.begin(), parts.end(), OptTopLevelLayout::PartIdentityLess);
    solution.SetPartOrder(m_partOrder);
    bool anyGroupPlaced = false;
    std::unique_ptr<OptTopLevelLayout> result;
    BorrowedGroupRating borrowed;
    BestGroupRating& rating = borrowed.Get();

    for (int attempt = 1; !result; ++attempt)
    {
        if (attempt > MaxReLayoutAttempts || optimizer->IsCancelled())
            return nullptr;
        std::unique_ptr<OptTopLevelLayout> sheet = layout->CreateEmptyLike();
        if (initCutState)
            ResetRootCutState(sheet.get());

        first.assign(promoted.begin(), promoted.end());
        solution.SortParts(first, m_partOrder);
        // The promoted parts go into a sheet that is nearly empty, whose trees the next attempts
        // meet again (small parts 1,000: 335 of the 865 trial walks found a memo).
        for (const PartProxy* part : first)
        {
            if (!FillAlone(sheet.get(), part, optimizer, true))
                return nullptr;
        }

        Without(parts, sheet->GetPartList(), sorted, remaining);
        rating.Build(remaining);
        bool promotedOne = false;
        while (!remaining.empty())
        {
            if (optimizer->IsCancelled())
                return nullptr;
            before = sheet->GetPartList();
            if (PlaceBestGroup(sheet.get(), rating, skipDirectionChanges))
            {
                anyGroupPlaced = true;
                const PartList& now = sheet->GetPartList();
                // A placement only adds copies; the groups lose the ones it took.
                if (SplitAfterPlacing(remaining, before, now, left, taken, sorted))
                {
                    rating.Take(taken);
                }
                else
                {
                    Without(parts, now, sorted, left);
                    Without(remaining, left, sorted, taken);
                    if (taken.size() + left.size() == remaining.size())
                        rating.Take(taken);
                    else
                        rating.Build(left);
                }
                std::swap(remaining, left);
                continue;
            }
            if (!anyGroupPlaced)
                return nullptr;
            solution.SortParts(remaining, m_partOrder);
            // A fill here that fails ends the attempt and drops the sheet, and one that places its
            // part changes the tree: later walks seldom meet these trees (small parts 1,000: 144 of
            // the 14,909 trial walks found a memo), and every memo kept costs its imprint of the tree.
            for (const PartProxy* part : remaining)
            {
                if (!FillAlone(sheet.get(), part, optimizer, false))
                {
                    promoted.push_back(part);
                    promotedOne = true;
                    break;
                }
            }
            break;
        }
        if (!promotedOne)
            result = std::move(sheet);
    }

    if (checkResult && CompareSameParts(result.get(), layout) > 0)
        return nullptr;
    return result;
}

std::unique_ptr<OptTopLevelLayout> ParLocalOpt::MakeStyleLayout(OptTopLevelLayout* layout,
                                                                ParallelOptimizer* optimizer,
                                                                RebuildAhead* ahead) const
{
    JobSolution& solution = optimizer->GetJob().GetSolution();
    solution.SetPartOrder(m_partOrder);
    if (ahead != nullptr && ahead->Fits(*layout, solution.GetPartOrder()))
    {
        solution.SetPartOrder(ahead->endOrder);
        return std::move(ahead->result);
    }
    return ReLayout(layout, optimizer, false, false);
}

std::unique_ptr<OptTopLevelLayout> ParLocalOpt::BuildStyleLayout(OptTopLevelLayout* layout,
                                                                 ParallelOptimizer* optimizer,
                                                                 GeometryStyle style, RebuildAhead* ahead)
{
    m_geometryStyle = style;
    if (layout == nullptr || optimizer == nullptr)
        return nullptr;
    if (layout->HasStyleEntry(style))
        return std::unique_ptr<OptTopLevelLayout>(layout->GetLayoutForStyle(style));
    std::unique_ptr<OptTopLevelLayout> result = MakeStyleLayout(layout, optimizer, ahead);
    layout->StoreAlternative(style, result.get());
    return result;
}

bool ParLocalOpt::StoreStyleLayout(OptTopLevelLayout* layout, ParallelOptimizer* optimizer,
                                   GeometryStyle style, RebuildAhead* ahead)
{
    m_geometryStyle = style;
    if (layout == nullptr || optimizer == nullptr)
        return false;
    if (layout->HasStyleEntry(style))
        return layout->HasLayoutForStyle(style);
    std::unique_ptr<OptTopLevelLayout> result = MakeStyleLayout(layout, optimizer, ahead);
    const bool made = result != nullptr;
    layout->StoreAlternative(style, std::move(result));
    return made;
}

std::unique_ptr<OptTopLevelLayout> ParLocalOpt::BuildOffCutLayout(OptTopLevelLayout* layout,
                                                                  ParallelOptimizer* optimizer,
                                                                  double* offCutArea,
                                                                  std::vector<RebuildAhead>* ahead) const
{
    OffCutPlan plan;
    if (optimizer == nullptr || !PlanOffCut(layout, m_geometryStyle, plan))
        return nullptr;
    const bool alongLength = plan.alongLength;

    // The trials stop at the first depth the parts do not fit; the last that fitted is kept.
    JobSolution& solution = optimizer->GetJob().GetSolution();
    std::unique_ptr<OptTopLevelLayout> best;
    for (std::size_t k = 0; k < plan.trials.size(); ++k)
    {
        if (optimizer->IsCancelled())
            break;
        const OptDim& trial = plan.trials[k];
        std::unique_ptr<OptTopLevelLayout> candidate;
        RebuildAhead* made = ahead != nullptr && k < ahead->size() ? &(*ahead)[k] : nullptr;
        if (made != nullptr && made->Fits(*layout, solution.GetPartOrder(), trial))
        {
            candidate = std::move(made->result);
            solution.SetPartOrder(made->endOrder);
        }
        else
        {
            candidate = OffCutTrial(*layout, plan, trial, *optimizer);
        }
        if (!candidate)
            break;
        best = std::move(candidate);
    }
    if (!best)
        return nullptr;

    const OptDim& depth = plan.depth;
    const double run = plan.run;
    const OptDim bestUsed = best->GetUsedExtent(alongLength);
    const GeometryStyle stripStyle = alongLength ? PreferCross : PreferRip;
    if (layout->HasLayoutForStyle(stripStyle))
    {
        std::unique_ptr<OptTopLevelLayout> alternative(layout->GetLayoutForStyle(stripStyle));
        if (alternative)
        {
            const OptDim alternativeUsed = alternative->GetUsedExtent(alongLength);
            if (alternativeUsed < bestUsed)
            {
                alternative->SetLocalOpt(*this);
                if (offCutArea != nullptr)
                    *offCutArea = (depth.GetInches() - alternativeUsed.GetInches()) * run;
                return alternative;
            }
        }
    }

    if (offCutArea != nullptr)
        *offCutArea = (depth.GetInches() - bestUsed.GetInches()) * run;
    std::unique_ptr<OptTopLevelLayout> result = layout->CreateEmptyLike();
    auto* content = new OptLayout();
    content->MoveFrom(best.get());
    OptLayout::Reseat(result.get(), content, m_geometryStyle == MaxBottomOffCut ? 1 : 2);
    return result;
}

} // namespace optimization
