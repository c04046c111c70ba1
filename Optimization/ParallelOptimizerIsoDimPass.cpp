#include "Optimization/ParallelOptimizer.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/CLayoutSet.h"
#include "Optimization/CLayoutsComparer.h"
#include "Optimization/Fill.h"
#include "Optimization/FillRequest.h"
#include "Optimization/IsoDimGroup.h"
#include "Optimization/JobSolution.h"
#include "Optimization/LargestRectangleSearch.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PassTimes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

namespace optimization
{

namespace
{

// Only small solutions are rebuilt: every cycle re-places all promoted parts.
constexpr std::size_t kMaxIsoDimCopies = 100;

// rects restricted to one sheet when sheet is set.
CFreeRectangle* LargestOf(const std::vector<CFreeRectangle*>& rects, const OptTopLevelLayout* sheet)
{
    LargestRectangleSearch search;
    search.sheet = sheet;
    for (CFreeRectangle* rect : rects)
        search.Consider(rect);
    return search.best;
}

// Takes count entries of part out of parts, adding each to taken.
void RemoveCopies(std::vector<const PartProxy*>& parts, const PartProxy* part, unsigned count,
                  std::vector<const PartProxy*>& taken)
{
    for (auto it = parts.begin(); count > 0 && it != parts.end();)
    {
        if (*it == part)
        {
            it = parts.erase(it);
            taken.push_back(part);
            --count;
        }
        else
        {
            ++it;
        }
    }
}

// No two distinct parts share a part number: the groups' member order then does not depend on
// the order of the copies, and groups can lose copies instead of being made again.
bool NumbersAreDistinct(const std::vector<const PartProxy*>& parts)
{
    std::map<std::uint32_t, const PartProxy*> byNumber;
    for (const PartProxy* part : parts)
    {
        if (part == nullptr)
            continue;
        const auto [entry, added] = byNumber.try_emplace(part->descriptor.partNumber, part);
        if (!added && entry->second != part)
            return false;
    }
    return true;
}

} // namespace

void ParallelOptimizer::GlobalIsoDimPass()
{
    NESTREL_PASS_TIMER(Pass::IsoDimPass);
    const int mode = m_job->GetLocalOpt().GetMode();
    if (m_job->GetComparer().GetPrimaryObjective() != PartDistribution)
        return;

    JobSolution& solution = m_job->GetSolution();
    PartList parts;
    solution.GetLayouts().CollectParts(parts);
    if (parts.size() > kMaxIsoDimCopies)
        return;

    const FirstCutSpecification firstCut = m_job->GetRules().GetFirstCutSpecification();
    auto runTrial = [&](bool ripFirst, std::unique_ptr<ParallelOptimizer>& trial) {
        trial = MakeEmptySheetCandidate();
        CLayoutSet& layouts = trial->m_job->GetSolution().GetLayouts();
        layouts.ResetCutOrientation(ripFirst);
        bool ok = trial->RebuildByIsoDim(layouts, parts);
        if (IsCancelled())
            return false;
        // A rebuild that lost a copy PlaceGroup could not seat would leave the trackers counting
        // parts that no sheet holds; such a trial is never taken.
        ok = ok && layouts.HasSameParts(solution.GetLayouts());
        if (ok)
        {
            layouts.ResetGeometryStyle();
            layouts.RemoveEmptyLayouts();
            layouts.SetLocalOptMode(mode);
        }
        return ok;
    };

    std::unique_ptr<ParallelOptimizer> trialR;
    std::unique_ptr<ParallelOptimizer> trialC;
    bool okR = false;
    bool okC = false;
    if (firstCut != FirstCutAgainstGrain)
    {
        okR = runTrial(true, trialR);
        if (IsCancelled())
            return;
    }
    if (firstCut != FirstCutWithGrain)
    {
        okC = runTrial(false, trialC);
        if (IsCancelled())
            return;
    }
    if (!okR && !okC)
        return;

    ParallelOptimizer* kept = nullptr;
    if (okR && okC)
        kept = IsBetter(*trialR, *trialC) ? trialC.get() : trialR.get();
    else
        kept = okR ? trialR.get() : trialC.get();

    const int currentIsBetter =
        m_job->GetComparer().CompareGeneral(kept->m_job->GetSolution().GetLayouts(), solution.GetLayouts(),
                                            m_job->GetLocalOpt(), m_job->GetStockComparer());
    if (currentIsBetter > 0)
        return;

    SwapJobs(*kept);
    JobSolution& adopted = m_job->GetSolution();
    adopted.GroupIdenticalLayouts();
    adopted.RecountStockUsage();
    ReduceSheets();
}

bool ParallelOptimizer::RebuildByIsoDim(CLayoutSet& layouts, const PartList& parts)
{
    const ParLocalOpt& localOpt = m_job->GetLocalOpt();
    const JobSolution& solution = m_job->GetSolution();
    const PartList& allParts = parts;
    PartList promoted;
    PartList remaining;
    IsoDimGroupMap map1;
    IsoDimGroupMap map2;
    std::vector<CFreeRectangle*> rects;
    std::vector<bool> matched;
    // Kept across the searches so that the groups' members are not allocated again for each.
    IsoDimGroup clipped;
    std::optional<CFreeRectangle> trial;
    PartList taken;
    const bool regroupByRemoval = NumbersAreDistinct(allParts);

    // Every cycle promotes one more copy, so there are at most one cycle per copy plus one.
    for (;;)
    {
        layouts.ClearAll();

        remaining.clear();
        matched.assign(promoted.size(), false);
        for (const PartProxy* part : allParts)
        {
            bool skip = false;
            for (std::size_t i = 0; i < promoted.size() && !skip; ++i)
            {
                if (!matched[i] && promoted[i] == part)
                {
                    matched[i] = true;
                    skip = true;
                }
            }
            if (!skip)
                remaining.push_back(part);
        }

        solution.SortParts(promoted, solution.GetPartOrder());
        for (const PartProxy* part : promoted)
        {
            FillRequest request;
            request.part = part;
            request.perSheet = false;
            request.sheets = &layouts.GetList();
            request.allSheets = &layouts;
            request.updateCopies = true;
            request.noTrials = false;
            request.optimizer = this;
            if (!Fill(request))
                return false;
        }

        bool continuing = false;
        const OptTopLevelLayout* lastSheet = nullptr;
        int lastAxis = 1;
        int lastKey = 0;
        bool startOver = false;
        bool groupsCurrent = false;
        while (!remaining.empty() && !startOver)
        {
            if (IsCancelled())
                return false;

            if (!groupsCurrent)
                BuildIsoDimGroups(remaining, map1, map2, false);
            groupsCurrent = true;

            rects.clear();
            for (OptTopLevelLayout* sheet : layouts)
            {
                for (CFreeRectangle* rect : sheet->GetSubtreeFreeRects())
                {
                    if (!(localOpt.GetFlag() && rect->ChangesDirection()))
                        rects.push_back(rect);
                }
            }

            CFreeRectangle* best = LargestOf(rects, continuing ? lastSheet : nullptr);
            if (continuing && best == nullptr)
                best = LargestOf(rects, nullptr);

            if (continuing && best != nullptr)
            {
                const IsoDimGroupMap& map = lastAxis == 1 ? map1 : map2;
                clipped.Reset();
                if (auto it = map.find(lastKey); it != map.end())
                    it->second.ClipToRectangle(*best, 1, clipped);
                best->ResetGroupInfo();
                if (!clipped.IsEmpty())
                {
                    best->EvaluateGroup(clipped, 1);
                }
                else
                {
                    best = LargestOf(rects, nullptr);
                    continuing = false;
                }
            }
            else if (continuing)
            {
                continuing = false;
            }

            if (!continuing && best != nullptr)
            {
                // A rectangle keeps its last evaluation; the groups must compete from a clean one,
                // and the first group that fits at all is the one the others have to beat. Only
                // groups that could replace the one kept are rated: in a strip style those of the
                // preferred axis win over all across it (map1 holds the axis-1 groups, map2 the
                // axis-0 ones), outside them only more copies win.
                best->ResetGroupInfo();
                const int preferredAxis = best->PreferredGroupAxis();
                const bool byCopies = preferredAxis == CFreeRectangle::AnyGroupAxis;
                const IsoDimGroup::Allowances allowances = IsoDimGroup::Allowances::Of(*best);
                bool evaluated = false;
                unsigned keptCopies = 0;
                auto evaluate = [&](const IsoDimGroupMap& map, std::int64_t across, std::int64_t along) {
                    for (const auto& entry : map)
                    {
                        // The map ascends by the common dimension: past the extent across nothing fits.
                        if (entry.first > across + 2)
                            break;
                        if (entry.second.NoneFitsAlong(along, allowances))
                            continue;
                        entry.second.ClipToRectangle(*best, 1, clipped, allowances);
                        // An empty group rates nothing; spare the rectangle's copy.
                        if (clipped.IsEmpty())
                            continue;
                        const unsigned copies = clipped.TotalCopies();
                        if (byCopies && evaluated && copies <= keptCopies)
                            continue;
                        trial = *best;
                        if (trial->EvaluateGroup(clipped, 1) &&
                            (!evaluated || byCopies || trial->IsBetterThan(*best)))
                        {
                            *best = *trial;
                            evaluated = true;
                            keptCopies = copies;
                        }
                    }
                };
                const std::int64_t length = best->GetLength().ToEncodedInt();
                const std::int64_t width = best->GetWidth().ToEncodedInt();
                if (preferredAxis == 0)
                {
                    evaluate(map2, width, length);
                    if (!evaluated)
                        evaluate(map1, length, width);
                }
                else
                {
                    evaluate(map1, length, width);
                    if (!evaluated || byCopies)
                        evaluate(map2, width, length);
                }
            }

            if (best != nullptr && best->IsGroupCandidate() && !best->GetGroup().IsEmpty())
            {
                const IsoDimGroup& group = best->GetGroup();
                continuing = group.IsTruncated() != 0;
                lastAxis = group.GetAxis();
                lastKey = group.GetCommonDim().ToEncodedInt();
                taken.clear();
                for (const IsoDimMember& member : group.GetMembers())
                    RemoveCopies(remaining, member.part, member.count, taken);
                // The groups of the copies left, at the cost of the copies taken.
                if (regroupByRemoval)
                    RemoveFromIsoDimGroups(taken, map1, map2);
                else
                    groupsCurrent = false;
                OptLayout* owner = best->GetOwner();
                lastSheet = owner->GetTopLevel();
                OptLayout::PlaceGroup(owner, *best);
            }
            else
            {
                solution.SortParts(remaining, solution.GetPartOrder());
                promoted.push_back(remaining.front());
                startOver = true;
            }
        }
        if (!startOver)
            return true;
    }
}

} // namespace optimization
