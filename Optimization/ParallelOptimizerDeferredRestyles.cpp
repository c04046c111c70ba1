#include "Optimization/ParallelOptimizer.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/DeferredRestyles.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PassTimes.h"
#include "Optimization/StyleBuildsAhead.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace optimization
{

bool ParallelOptimizer::MayDeferRestyle(const OptTopLevelLayout* sheet) const
{
    // With another preferred style the choice may move the standard arrangement under it.
    return m_deferredRestyles != nullptr && !sheet->IsIdenticalCopy() &&
           m_job->GetRules().GetPreferredGeometryStyle() == StdLayout;
}

std::unique_ptr<StyleBuildsAhead> ParallelOptimizer::BuildRestyleAhead(const OptTopLevelLayout& reader,
                                                                       bool stripsNext) const
{
    if (ThreadLimit() <= 1 || !m_deferredRestyles)
        return nullptr;
    const DeferredRestyles::Entry* entry = m_deferredRestyles->For(reader);
    if (entry == nullptr)
        return nullptr;
    // The choice starts from the part order recorded with it, its rest from the order its strip
    // builds left (see RestyleDeferredFor).
    StyleBuildSteps steps = stripsNext ? StyleBuildSteps::StripsOnly : StyleBuildSteps::All;
    int order = entry->order;
    if (entry->stripsMade)
    {
        steps = StyleBuildSteps::OffCutsOnly;
        order = entry->orderAfterStrips;
    }
    std::vector<std::unique_ptr<StyleBuildsAhead>> ahead =
        BuildStylesAhead(SheetList{entry->sheet}, 0, order, steps);
    return std::move(ahead.front());
}

void ParallelOptimizer::RestyleDeferredFor(const OptTopLevelLayout& reader, CLayoutSet& layouts,
                                           StyleBuildsAhead* ahead, bool stripsNext)
{
    if (!m_deferredRestyles)
        return;
    const DeferredRestyles::Entry* found = m_deferredRestyles->For(reader);
    if (found == nullptr)
        return;
    const DeferredRestyles::Entry entry = *found;
    // A re-cut reads the strip arrangements before the off-cut ones and mostly places its part in
    // one of them; the rest of the choice, which takes the off-cut builds, waits for a reader.
    const bool stripsOnly = stripsNext && !entry.stripsMade;
    if (!stripsOnly)
        m_deferredRestyles->Discard(entry.sheet);

    // The choice runs on the sheet as it was when it took its part: the mark and part order it
    // had then, which nothing but the choice itself would have changed since; the rest of a choice
    // whose strip builds are made goes on from the mark and order they left.
    OptTopLevelLayout* sheet = entry.sheet;
    JobSolution& solution = m_job->GetSolution();
    const int order = solution.GetPartOrder();
    const PartProxy* mark = sheet->GetFailedPart();
    const PartProxy* markInChoice = entry.stripsMade ? entry.markAfterStrips : entry.mark;
    solution.SetPartOrder(entry.stripsMade ? entry.orderAfterStrips : entry.order);
    if (markInChoice != nullptr)
        sheet->MarkFailed(markInChoice);
    else
        sheet->ClearFailed();
    if (stripsOnly)
    {
        std::pair<bool, bool> strips;
        strips.first = BuildStripAlternative(sheet, true, ahead);
        if (IsCancelled())
            return;
        strips.second = BuildStripAlternative(sheet, false, ahead);
        if (IsCancelled())
            return;
        m_deferredRestyles->NoteStripsMade(sheet, strips, sheet->GetFailedPart(), solution.GetPartOrder());
        if (ahead != nullptr)
            m_deferredRestyles->NoteStripStepBuiltAhead();
    }
    else
    {
        // The off-cut builds of a choice begun with its strips are made ahead only now that
        // they are read.
        std::unique_ptr<StyleBuildsAhead> offCutsAhead;
        if (entry.stripsMade && ThreadLimit() > 1 &&
            (ahead == nullptr || ahead->steps == StyleBuildSteps::StripsOnly))
        {
            offCutsAhead = std::move(
                BuildStylesAhead(SheetList{sheet}, 0, solution.GetPartOrder(), StyleBuildSteps::OffCutsOnly)
                    .front());
            ahead = offCutsAhead.get();
        }
        m_deferredRestyles->NoteMadeLate();
        if (ahead != nullptr)
            m_deferredRestyles->NoteBuiltAhead();
        // A choice whose strip builds are made goes on from what they found.
        if (entry.stripsMade)
            ChooseLayoutStyle(sheet, layouts, ahead, &entry.stripsFound);
        else if (ahead != nullptr)
            ChooseLayoutStyle(sheet, layouts, ahead);
        else
            ChooseLayoutStyle(sheet, layouts);
        sheet->AdoptIdenticalAlternativeStyle();
    }
    if (IsCancelled())
        return;
    if (solution.GetPartOrder() != order)
    {
        m_deferredRestyles->MarkInexact();
        solution.SetPartOrder(order);
    }
    if (mark != nullptr)
        sheet->MarkFailed(mark);
    else
        sheet->ClearFailed();
}

void ParallelOptimizer::MakeDeferredRestyles(CLayoutSet& layouts)
{
    if (!m_deferredRestyles)
        return;
    NESTREL_PASS_TIMER(Pass::RecutChoicesPutOff);
    MakePendingRestyles(layouts);
    // Every choice leaves the part order a choice put off assumes (see PlaceByRecut).
    assert(IsCancelled() || !m_deferredRestyles->Inexact());
    m_restylesPutOff.fetch_add(m_deferredRestyles->Deferred(), std::memory_order_relaxed);
    m_restylesMadeLate.fetch_add(m_deferredRestyles->MadeLate(), std::memory_order_relaxed);
    m_restylesBuiltAhead.fetch_add(m_deferredRestyles->BuiltAhead(), std::memory_order_relaxed);
    m_restyleStripStepsBuiltAhead.fetch_add(m_deferredRestyles->StripStepsBuiltAhead(),
                                            std::memory_order_relaxed);
    m_deferredRestyles.reset();
}

void ParallelOptimizer::MakePendingRestyles(CLayoutSet& layouts)
{
    while (m_deferredRestyles && !m_deferredRestyles->Pending().empty() && !IsCancelled())
        RestyleDeferredFor(*m_deferredRestyles->Pending().front().sheet, layouts);
}

void ParallelOptimizer::RestyleDeferredLike(const OptTopLevelLayout& joining, CLayoutSet& layouts)
{
    if (!m_deferredRestyles || m_deferredRestyles->Pending().empty())
        return;
    std::vector<const PartProxy*> parts = joining.GetPartList();
    std::sort(parts.begin(), parts.end(), OptTopLevelLayout::PartIdentityLess);
    std::vector<OptTopLevelLayout*> alike;
    for (const DeferredRestyles::Entry& entry : m_deferredRestyles->Pending())
    {
        const OptTopLevelLayout* sheet = entry.sheet;
        if (sheet == &joining || sheet->GetStock() != joining.GetStock() ||
            sheet->GetPartList().size() != parts.size())
            continue;
        std::vector<const PartProxy*> held = sheet->GetPartList();
        std::sort(held.begin(), held.end(), OptTopLevelLayout::PartIdentityLess);
        if (held == parts)
            alike.push_back(entry.sheet);
    }
    for (OptTopLevelLayout* sheet : alike)
    {
        RestyleDeferredFor(*sheet, layouts);
        if (IsCancelled())
            return;
    }
}

void ParallelOptimizer::RestyleDeferredNearTies(const SheetList& targets, CLayoutSet& layouts)
{
    for (OptTopLevelLayout* sheet : DeferredNearTies(targets))
    {
        RestyleDeferredFor(*sheet, layouts);
        if (IsCancelled())
            return;
    }
}

ParallelOptimizer::SheetList ParallelOptimizer::DeferredNearTies(const SheetList& targets) const
{
    SheetList tied;
    if (!m_deferredRestyles || m_deferredRestyles->Pending().empty())
        return tied;
    // Far wider than the rounding of a sum of a sheet's part areas in another order.
    constexpr double TieWidth = 1e-9;
    for (const DeferredRestyles::Entry& entry : m_deferredRestyles->Pending())
    {
        const double ratio = entry.sheet->WasteRatio();
        for (const OptTopLevelLayout* other : targets)
        {
            if (other == entry.sheet || other->IsEmpty() != entry.sheet->IsEmpty())
                continue;
            if (std::abs(other->WasteRatio() - ratio) <= TieWidth * std::max(1.0, std::abs(ratio)))
            {
                tied.push_back(entry.sheet);
                break;
            }
        }
    }
    return tied;
}

} // namespace optimization
