/*
 * Lets tests run single steps of a ParallelOptimizer and read its internal counters by forwarding
 * static calls to its members. The class holds no state of its own: what a call changes lives in
 * the optimizer, or in the layouts and sheets the test passes in. Some calls switch off a shortcut
 * such as the memo of failed re-cuts, and they have to come before the pass they are meant to
 * affect. The counters are read after the pass, to show that the path under test was taken.
 * Deferred restyles are first recorded through DeferRestyle, then carried out by
 * RestyleDeferredFor.
 */
#pragma once

#include "Optimization/CLayoutSet.h"
#include "Optimization/DeferredRestyles.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/RecutFailureMemo.h"
#include "Optimization/StyleBuildsAhead.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace optimization
{

// The tests' way into the optimizer's single passes, so a pass can be run on a solution built
// by hand. The one definition of the optimizer's test peer.
class ParallelOptimizerTestAccess
{
public:
    using PartList = ParallelOptimizer::PartList;
    using SheetList = ParallelOptimizer::SheetList;

    // The passes that take nothing but the optimizer work on what it already holds, so a test must
    // have put its sheets and parts there before the call.
    static void SecondPass(ParallelOptimizer& optimizer) { optimizer.SecondPass(); }
    static bool RefillAllParts(ParallelOptimizer& optimizer,
                               const ParallelOptimizer::PartTrackerList& partList, CLayoutSet& layouts,
                               bool fillFlag)
    {
        return optimizer.RefillAllParts(partList, layouts, fillFlag);
    }
    static void ReduceSheets(ParallelOptimizer& optimizer) { optimizer.ReduceSheets(); }
    static void MoveSheetsToSmallerStock(ParallelOptimizer& optimizer)
    {
        optimizer.MoveSheetsToSmallerStock();
    }
    static void CombineSheetPairs(ParallelOptimizer& optimizer) { optimizer.CombineSheetPairs(); }
    static bool PlaceSideBySide(ParallelOptimizer& optimizer, bool alongLength, OptTopLevelLayout* newSheet,
                                OptTopLevelLayout* first, OptTopLevelLayout* second)
    {
        return optimizer.PlaceSideBySide(alongLength, newSheet, first, second);
    }
    static void RemoveEmptySheets(ParallelOptimizer& optimizer, CLayoutSet& layouts)
    {
        optimizer.RemoveEmptySheets(layouts);
    }

    // The optimizer and both sets are const here, so a test can compare the same two sets in both
    // orders without rebuilding either of them.
    static bool IsBetter(const ParallelOptimizer& optimizer, const CLayoutSet& first,
                         const CLayoutSet& second)
    {
        return optimizer.IsBetter(first, second);
    }
    static void GlobalIsoDimPass(ParallelOptimizer& optimizer) { optimizer.GlobalIsoDimPass(); }
    static bool RebuildByIsoDim(ParallelOptimizer& optimizer, CLayoutSet& layouts, const PartList& parts)
    {
        return optimizer.RebuildByIsoDim(layouts, parts);
    }
    static void LocalOptimizationPass(ParallelOptimizer& optimizer) { optimizer.LocalOptimizationPass(); }
    static void SpecialLocalPass(ParallelOptimizer& optimizer) { optimizer.SpecialLocalPass(); }
    static void ChooseLayoutStyle(ParallelOptimizer& optimizer, OptTopLevelLayout* layout,
                                  CLayoutSet& layouts)
    {
        optimizer.ChooseLayoutStyle(layout, layouts);
    }
    // Takes style builds prepared beforehand. The pointer is not owned here, so the caller must
    // keep the object alive until the call returns.
    static void ChooseLayoutStyle(ParallelOptimizer& optimizer, OptTopLevelLayout* layout,
                                  CLayoutSet& layouts, StyleBuildsAhead* ahead)
    {
        optimizer.ChooseLayoutStyle(layout, layouts, ahead);
    }
    // The caller owns the returned builds. An element's raw pointer fits the ahead argument of
    // ChooseLayoutStyle, so the vector has to outlive that call.
    static std::vector<std::unique_ptr<StyleBuildsAhead>>
    BuildStylesAhead(const ParallelOptimizer& optimizer, const std::vector<OptTopLevelLayout*>& sheets,
                     std::size_t first)
    {
        return optimizer.BuildStylesAhead(sheets, first);
    }
    static std::vector<std::unique_ptr<StyleBuildsAhead>>
    BuildStylesAhead(const ParallelOptimizer& optimizer, const std::vector<OptTopLevelLayout*>& sheets,
                     std::size_t first, StyleBuildSteps steps)
    {
        // The steps come after the part order in the argument list, so the order has to be spelled
        // out here. It is the solution's order at the time of the call, so a test that wants
        // another order must set it first.
        return optimizer.BuildStylesAhead(sheets, first, optimizer.GetJob().GetSolution().GetPartOrder(),
                                          steps);
    }
    static void ApplyAlternative(ParallelOptimizer& optimizer, OptTopLevelLayout* layout,
                                 OptTopLevelLayout* alternative, CLayoutSet& layouts)
    {
        optimizer.ApplyAlternative(layout, alternative, layouts);
    }

    // The mode is handed on as given. One call runs one mode, so a test of both layout passes
    // calls this with 1 and then with 2.
    static void LayoutPasses(ParallelOptimizer& optimizer, int mode) { optimizer.LayoutPasses(mode); }
    static void MovePartsToLaterSheets(ParallelOptimizer& optimizer, int mode)
    {
        optimizer.MovePartsToLaterSheets(mode);
    }
    static void GatherPartTypes(ParallelOptimizer& optimizer) { optimizer.GatherPartTypes(); }
    static void EliminateSheets(ParallelOptimizer& optimizer) { optimizer.EliminateSheets(); }
    static void RetrySkippedParts(ParallelOptimizer& optimizer) { optimizer.RetrySkippedParts(); }
    static bool PlaceByRecut(ParallelOptimizer& optimizer, const PartProxy* part, SheetList targets,
                             bool offCutOnly, CLayoutSet& layouts)
    {
        return optimizer.PlaceByRecut(part, targets, offCutOnly, layouts);
    }
    // The re-cuts that fail are tried again every time, as without the memo.
    static void ForgetRecutFailures(ParallelOptimizer& optimizer)
    {
        // A disabled memo takes the place of the present one, so failures noted earlier no longer
        // answer for this optimizer and its count of answers starts again at 0. Call this before
        // the pass to be compared; afterwards the pass has already used the old memo.
        optimizer.m_recutFailures = std::make_shared<RecutFailureMemo>(false);
    }
    static std::size_t RecutFailuresAnswered(const ParallelOptimizer& optimizer)
    {
        // An optimizer without a memo reads as 0, the same as one whose memo never answered. A
        // test that relies on the memo should therefore expect a count above 0.
        return optimizer.m_recutFailures ? optimizer.m_recutFailures->Answered() : 0;
    }
    // The re-cut passes choose each sheet's style in its turn.
    static void ChooseEveryStyleInTurn(ParallelOptimizer& optimizer) { optimizer.m_mayDeferRestyles = false; }
    // Every elimination attempt that empties its sheet and makes choices late is made again
    // choosing every style in its turn, and both go to the witness: the late one's sheets and end
    // order, the other's, and whether the other emptied the sheet. May be called side by side.
    static void
    WitnessLateRestyles(ParallelOptimizer& optimizer,
                        std::function<void(const CLayoutSet&, int, const CLayoutSet&, int, bool)> witness)
    {
        // The optimizer keeps the function beyond this call, so whatever it captures by reference
        // must live until the last pass that may call it has ended.
        optimizer.m_lateRestylesWitness = std::move(witness);
    }
    // Every elimination attempt runs in an optimizer made for it alone.
    static void MakeEveryEliminationTrial(ParallelOptimizer& optimizer)
    {
        optimizer.m_keepEliminationTrials = false;
    }
    // Equal layouts with and without reuse do not show that reuse took place. This count does, so
    // a comparison can tell that it reached that path.
    static std::size_t EliminationTrialsReused(const ParallelOptimizer& optimizer)
    {
        return optimizer.m_eliminationTrialsReused;
    }
    static std::size_t RestylesPutOff(const ParallelOptimizer& optimizer)
    {
        return optimizer.m_restylesPutOff;
    }
    static std::size_t RestylesMadeLate(const ParallelOptimizer& optimizer)
    {
        return optimizer.m_restylesMadeLate;
    }
    static std::size_t RestylesBuiltAhead(const ParallelOptimizer& optimizer)
    {
        return optimizer.m_restylesBuiltAhead;
    }
    static std::size_t RestyleStripStepsBuiltAhead(const ParallelOptimizer& optimizer)
    {
        return optimizer.m_restyleStripStepsBuiltAhead;
    }
    // The result refers to the optimizer's own counts and must not outlive it. Copy the value
    // before running another pass if the counts before and after are to be compared.
    static const RecutWalkCounts& RecutWalksTaken(const ParallelOptimizer& optimizer)
    {
        return optimizer.m_recutWalks;
    }
    static const FillWalkCounts& FillWalksTaken(const ParallelOptimizer& optimizer)
    {
        return optimizer.m_fillWalks;
    }
    // Puts the sheet's style choice off, with its present mark and the solution's part order.
    static DeferredRestyles& DeferRestyle(ParallelOptimizer& optimizer, OptTopLevelLayout* sheet)
    {
        // The record of deferred restyles is made on first use and then kept, so several calls in
        // a row gather their sheets in the same record.
        if (!optimizer.m_deferredRestyles)
            optimizer.m_deferredRestyles = std::make_shared<DeferredRestyles>();
        // The failed part and the part order are read during this call. A test must therefore mark
        // the sheet and set the order before deferring, not between deferring and restyling.
        optimizer.m_deferredRestyles->Defer(sheet, sheet->GetFailedPart(),
                                            optimizer.GetJob().GetSolution().GetPartOrder());
        // The optimizer still owns the record, so the reference is good only while the optimizer
        // keeps that record.
        return *optimizer.m_deferredRestyles;
    }
    static void RestyleDeferredFor(ParallelOptimizer& optimizer, const OptTopLevelLayout& reader,
                                   CLayoutSet& layouts, bool stripsNext)
    {
        // Null stands for having no builds made ahead. The overload below is for tests that bring
        // some.
        optimizer.RestyleDeferredFor(reader, layouts, nullptr, stripsNext);
    }
    static void RestyleDeferredFor(ParallelOptimizer& optimizer, const OptTopLevelLayout& reader,
                                   CLayoutSet& layouts, StyleBuildsAhead* ahead, bool stripsNext)
    {
        optimizer.RestyleDeferredFor(reader, layouts, ahead, stripsNext);
    }
    // Takes the same reader and stripsNext as RestyleDeferredFor, and its result can be passed
    // there as ahead. The optimizer is const, so building ahead is a separate step from applying
    // the choice, and the caller keeps ownership throughout.
    static std::unique_ptr<StyleBuildsAhead>
    BuildRestyleAhead(const ParallelOptimizer& optimizer, const OptTopLevelLayout& reader, bool stripsNext)
    {
        return optimizer.BuildRestyleAhead(reader, stripsNext);
    }
    static bool RebuildSheet(ParallelOptimizer& optimizer, OptTopLevelLayout* sheet, PartList parts)
    {
        return optimizer.RebuildSheet(sheet, parts);
    }
    static bool RebuildSheetByFills(ParallelOptimizer& optimizer, OptTopLevelLayout* sheet, PartList parts)
    {
        // The list was taken by value and is not read again here, so it is moved on instead of
        // being copied a second time.
        return optimizer.RebuildSheetByFills(sheet, std::move(parts));
    }
    // How the last first pass came by its run of F.
    static auto RunsOfF(const ParallelOptimizer& optimizer) { return optimizer.m_runsOfF; }
};

} // namespace optimization
