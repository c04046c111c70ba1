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

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace optimization
{

namespace
{

using PartList = std::vector<const PartProxy*>;

// The copies of all (sorted by PartIdentityLess) that are not (yet) in placed, as multisets.
PartList Without(const PartList& all, PartList placed)
{
    std::sort(placed.begin(), placed.end(), OptTopLevelLayout::PartIdentityLess);
    PartList rest;
    rest.reserve(all.size());
    std::set_difference(all.begin(), all.end(), placed.begin(), placed.end(), std::back_inserter(rest),
                        OptTopLevelLayout::PartIdentityLess);
    return rest;
}

// Splits the copies still to place (sorted by PartIdentityLess) after a placement turned the
// sheet's list before into now: left are those not placed, taken those the placement took. When
// the list only grew at its end, the new copies are those taken, which spares sorting the whole
// list again; false when it did not, and the caller works the rest out from the whole list.
bool SplitAfterPlacing(const PartList& remaining, const PartList& before, const PartList& now, PartList& left,
                       PartList& taken)
{
    if (now.size() < before.size() || !std::equal(before.begin(), before.end(), now.begin()))
        return false;
    PartList added(now.begin() + static_cast<std::ptrdiff_t>(before.size()), now.end());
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

// One copy into this sheet alone, as the sheet rebuilds of the passes place their parts.
bool FillAlone(OptTopLevelLayout* sheet, const PartProxy* part, ParallelOptimizer* optimizer)
{
    std::vector<OptTopLevelLayout*> sheets{sheet};
    FillRequest request;
    request.part = part;
    request.perSheet = true;
    request.sheets = &sheets;
    request.allSheets = nullptr;
    request.updateCopies = false;
    request.noTrials = false;
    request.optimizer = optimizer;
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

    // Sorted once for every difference taken below; the order is total, so the result is the same.
    PartList parts = layout->GetPartList();
    std::sort(parts.begin(), parts.end(), OptTopLevelLayout::PartIdentityLess);
    solution.SetPartOrder(m_partOrder);
    PartList promoted;
    bool anyGroupPlaced = false;
    std::unique_ptr<OptTopLevelLayout> result;
    // Kept across the attempts and placements for their storage.
    BorrowedGroupRating borrowed;
    BestGroupRating& rating = borrowed.Get();
    PartList before;
    PartList left;
    PartList taken;

    for (int attempt = 1; !result; ++attempt)
    {
        if (attempt > MaxReLayoutAttempts || optimizer->IsCancelled())
            return nullptr;
        std::unique_ptr<OptTopLevelLayout> sheet = layout->CreateEmptyLike();
        if (initCutState)
            ResetRootCutState(sheet.get());

        PartList first = promoted;
        solution.SortParts(first, m_partOrder);
        for (const PartProxy* part : first)
        {
            if (!FillAlone(sheet.get(), part, optimizer))
                return nullptr;
        }

        PartList remaining = Without(parts, sheet->GetPartList());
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
                if (SplitAfterPlacing(remaining, before, now, left, taken))
                {
                    rating.Take(taken);
                }
                else
                {
                    left = Without(parts, now);
                    taken = Without(remaining, left);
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
            for (const PartProxy* part : remaining)
            {
                if (!FillAlone(sheet.get(), part, optimizer))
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

std::unique_ptr<OptTopLevelLayout>
ParLocalOpt::BuildStyleLayout(OptTopLevelLayout* layout, ParallelOptimizer* optimizer, GeometryStyle style)
{
    m_geometryStyle = style;
    if (layout == nullptr || optimizer == nullptr)
        return nullptr;
    if (layout->HasStyleEntry(style))
        return std::unique_ptr<OptTopLevelLayout>(layout->GetLayoutForStyle(style));
    optimizer->GetJob().GetSolution().SetPartOrder(m_partOrder);
    std::unique_ptr<OptTopLevelLayout> result = ReLayout(layout, optimizer, false, false);
    layout->StoreAlternative(style, result.get());
    return result;
}

std::unique_ptr<OptTopLevelLayout> ParLocalOpt::BuildOffCutLayout(OptTopLevelLayout* layout,
                                                                  ParallelOptimizer* optimizer,
                                                                  double* offCutArea) const
{
    if (m_geometryStyle != MaxSideOffCut && m_geometryStyle != MaxBottomOffCut)
        return nullptr;
    if (layout == nullptr || optimizer == nullptr || layout->IsEmpty())
        return nullptr;

    // The side off-cut squeezes the parts along the stock's length, the bottom one across its width.
    const bool alongLength = m_geometryStyle == MaxSideOffCut;
    const OptDim depth = alongLength ? layout->GetTrimmedLength() : layout->GetTrimmedWidth();
    const double run = (alongLength ? layout->GetTrimmedWidth() : layout->GetTrimmedLength()).GetInches();
    if (!(run > 0.0))
        return nullptr;

    const double requiredInches = CLayoutSet::PartsAreaOf(layout) / run;
    const double stepInches = 0.1 * depth.GetInches();
    const OptDim required = OptDim::FromInches(requiredInches);
    const OptDim used = layout->GetUsedExtent(alongLength);
    const OptDim step = OptDim::FromInches(stepInches);
    // A step that rounds to nothing would never shorten the trial depth.
    if (step.ToEncodedInt() <= 0)
        return nullptr;
    // Judged on the unrounded inches: a length holds only its count.
    if (stepInches > used.GetInches() - requiredInches)
        return nullptr;

    const PartList parts = layout->GetPartList();
    std::unique_ptr<OptTopLevelLayout> best;
    for (OptDim trial = used - step; required < trial; trial -= step)
    {
        if (optimizer->IsCancelled())
            break;
        std::unique_ptr<OptTopLevelLayout> candidate = layout->CreateEmptyLike();
        candidate->SetIdenticalTo(nullptr);
        candidate->SetIdenticalCopies(0);
        candidate->ResetAlternatives();
        if (alongLength)
            candidate->SetLength(trial);
        else
            candidate->SetWidth(trial);
        candidate->CollectFreeRects(true);
        if (!optimizer->RebuildSheet(candidate.get(), parts))
            break;
        best = std::move(candidate);
    }
    if (!best)
        return nullptr;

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
