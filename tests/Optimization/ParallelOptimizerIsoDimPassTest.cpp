/*
 * Checks a pass that rebuilds a finished solution, reaching the optimizer's internals through a
 * test access class. Two tests build a multi-sheet solution by hand, take a snapshot, run the
 * whole pass and compare: one expects an identical arrangement, the other the same parts on no
 * more sheets. The other two call the rebuild step directly on a single empty sheet with a
 * shuffled part list. Snapshots must be taken before the pass runs, because it works on the
 * optimizer's own solution.
 */
#include "HandBuiltSolution.h"
#include "ParallelOptimizerTestAccess.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/PlacedPart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace optimization;
using enginetest::EngineJob;
using handbuilt::CheckBeforeTheStylePass;
using Access = optimization::ParallelOptimizerTestAccess;

namespace
{
// Writes one line per sheet, each part as its number, an @ and its four edges. Two equal texts
// mean that the same part numbers sit at the same places, sheet by sheet. Sheets keep their list
// order, so swapping two different sheets counts as a change.
std::string SolutionArrangement(ParallelOptimizer& optimizer)
{
    std::ostringstream out;
    for (const OptTopLevelLayout* sheet : handbuilt::Sheets(optimizer))
    {
        std::vector<std::string> parts;
        for (const PlacedPart* placed : sheet->GetPlacedParts())
        {
            const CRect& r = placed->GetRect();
            parts.push_back(std::to_string(placed->GetPartProxy()->descriptor.partNumber) + '@' +
                            std::to_string(r.left) + ',' + std::to_string(r.top) + ',' +
                            std::to_string(r.right) + ',' + std::to_string(r.bottom));
        }
        // Sorting removes the placement order within a sheet from the comparison. The order is
        // textual, so 10@ comes before 2@, which does no harm because both snapshots are sorted
        // the same way.
        std::sort(parts.begin(), parts.end());
        for (const std::string& part : parts)
            out << part << ' ';
        // The line break keeps sheets apart, so a part that moves to the neighbouring sheet
        // changes the text, and an empty sheet still shows as an empty line.
        out << '\n';
    }
    return out.str();
}

// Gives the parts in an order that does not depend on the sheets holding them. A part appears once
// per placed copy, so comparing two such lists also catches a lost or doubled copy.
std::vector<const PartProxy*> SortedParts(const CLayoutSet& sheets)
{
    std::vector<const PartProxy*> parts;
    sheets.CollectParts(parts);
    std::sort(parts.begin(), parts.end(), OptTopLevelLayout::PartIdentityLess);
    return parts;
}

// A solution of sheets holding the given copies of mixed parts, filled one sheet after another.
struct IsoDimSolution
{
    // Makes three parts with copiesEach copies apiece, so the solution holds 3 * copiesEach placed
    // copies.
    IsoDimSolution(OptObjective_t objective, std::uint32_t copiesEach,
                   FirstCutSpecification firstCut = FirstCutAny)
        : job(Rules(firstCut))
    {
        job.Args().objective = objective;
        const PartProxy* a = job.AddPart(10.0, 30.0, copiesEach);
        const PartProxy* b = job.AddPart(10.0, 14.0, copiesEach);
        const PartProxy* c = job.AddPart(6.0, 30.0, copiesEach);
        stock = job.AddStock(48.0, 96.0);
        optimizer = &handbuilt::MakeOptimizer(job);

        std::vector<const PartProxy*> pending;
        // Mixing the parts gives each full chunk of six two copies of every part, so the sheets
        // start out with like contents.
        for (std::uint32_t i = 0; i < copiesEach; ++i)
            pending.insert(pending.end(), {b, a, c});
        // Pieces of at most six parts each, so the rebuild has room to do better.
        for (std::size_t at = 0; at < pending.size(); at += 6)
        {
            // The end is capped at the list size, so a short last chunk is allowed: 5 copies each
            // make 15 parts, in chunks of 6, 6 and 3.
            const std::vector<const PartProxy*> chunk(
                pending.begin() + static_cast<std::ptrdiff_t>(at),
                pending.begin() + static_cast<std::ptrdiff_t>(std::min(at + 6, pending.size())));
            EXPECT_NE(nullptr, handbuilt::AddSheet(*optimizer, stock, chunk));
        }
        // Grouping comes last, once all sheets exist, so sheet counts taken by the tests are
        // counts after grouping.
        handbuilt::Solution(*optimizer).GroupIdenticalLayouts();
    }

    // Static because it runs in the initializer list before job exists; the direct rebuild tests
    // use the same rules.
    static enginetest::RulesInput Rules(FirstCutSpecification firstCut)
    {
        enginetest::RulesInput rules;
        rules.kerf = 0.125;
        rules.firstCut = firstCut;
        return rules;
    }

    EngineJob job;
    const StockProxy* stock = nullptr;
    ParallelOptimizer* optimizer = nullptr;
};

} // namespace

// The pass works only for the distribution objective and only on solutions of at most 100
// placed copies; otherwise the solution is left exactly as it was.
TEST(ParallelOptimizerIsoDimPassTest, LeavesSolutionsOutsideItsScopeUntouched)
{
    struct Case
    {
        const char* name;
        OptObjective_t objective;
        std::uint32_t copiesEach;
    };
    // Each case breaks just one condition: the first has only 4 * 3 = 12 copies but the wrong
    // objective, the second the right objective but 34 * 3 = 102 copies.
    const Case cases[] = {
        {"stock selection objective", StockSelection, 4},
        {"102 placed copies", PartDistribution, 34},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        IsoDimSolution solution(c.objective, c.copiesEach);
        const std::string before = SolutionArrangement(*solution.optimizer);
        Access::GlobalIsoDimPass(*solution.optimizer);
        EXPECT_EQ(before, SolutionArrangement(*solution.optimizer));
    }
}

// Whatever trial wins, the solution afterwards holds the same parts with consistent counts, on
// no more sheets than before, under every first-cut rule.
TEST(ParallelOptimizerIsoDimPassTest, RebuiltSolutionKeepsEveryPartAndItsBookkeeping)
{
    for (FirstCutSpecification firstCut : {FirstCutAny, FirstCutWithGrain, FirstCutAgainstGrain})
    {
        SCOPED_TRACE("first cut " + std::to_string(firstCut));
        // A new solution for each rule, since the pass may alter the one it is given. Its 6 * 3 =
        // 18 copies are within the limit of 100.
        IsoDimSolution solution(PartDistribution, 6, firstCut);
        ParallelOptimizer& optimizer = *solution.optimizer;
        const std::vector<const PartProxy*> before = SortedParts(handbuilt::Sheets(optimizer));
        const std::size_t sheetsBefore = handbuilt::Sheets(optimizer).GetCount();

        Access::GlobalIsoDimPass(optimizer);

        EXPECT_EQ(before, SortedParts(handbuilt::Sheets(optimizer)));
        // An equal count passes too: the pass need not save a sheet.
        EXPECT_LE(handbuilt::Sheets(optimizer).GetCount(), sheetsBefore);
        EXPECT_EQ("", handbuilt::Mismatches(optimizer));
        EXPECT_EQ("", CheckBeforeTheStylePass(solution.job));
    }
}

TEST(ParallelOptimizerIsoDimPassTest, RebuildPlacesAllCopiesOrFailsWithoutSpinning)
{
    EngineJob job(IsoDimSolution::Rules(FirstCutAny));
    job.Args().objective = PartDistribution;
    const PartProxy* row = job.AddPart(8.0, 20.0, 5);
    const PartProxy* odd = job.AddPart(13.0, 17.0, 2);
    const PartProxy* huge = job.AddPart(60.0, 120.0, 1);
    const StockProxy* stock = job.AddStock(48.0, 96.0);
    ParallelOptimizer& optimizer = handbuilt::MakeOptimizer(job);

    CLayoutSet sheets;
    sheets.Add(new OptTopLevelLayout(optimizer.GetJob().GetLocalOpt(), stock, 1));
    // Five copies of row and two of odd, matching the quantities given to the job, deliberately
    // not grouped by part.
    std::vector<const PartProxy*> parts = {row, odd, row, row, odd, row, row};
    EXPECT_TRUE(Access::RebuildByIsoDim(optimizer, sheets, parts));
    // The sheets hold the parts in placement order, so both sides are sorted by the same rule
    // before they are compared.
    std::sort(parts.begin(), parts.end(), OptTopLevelLayout::PartIdentityLess);
    EXPECT_EQ(parts, SortedParts(sheets));

    // A part no sheet can take is promoted and then fails to place: the rebuild gives up.
    parts.push_back(huge);
    EXPECT_FALSE(Access::RebuildByIsoDim(optimizer, sheets, parts));
    sheets.DeleteAll();
}

// Two parts under one number: the groups are made again after each placement instead of losing
// the copies taken, and the rebuild still places every copy of both.
TEST(ParallelOptimizerIsoDimPassTest, RebuildPlacesEveryCopyOfPartsSharingANumber)
{
    EngineJob job(IsoDimSolution::Rules(FirstCutAny));
    job.Args().objective = PartDistribution;
    // Sets the number explicitly, so that both parts can carry 7 while differing in width.
    const auto addPart = [&job](double width, double length, std::uint32_t copies) {
        enginetest::PartInput input;
        input.number = 7;
        input.width = width;
        input.length = length;
        input.copies = copies;
        return job.AddPart(input);
    };
    const PartProxy* wide = addPart(10.0, 30.0, 4);
    const PartProxy* narrow = addPart(6.0, 30.0, 3);
    const StockProxy* stock = job.AddStock(48.0, 96.0);
    ParallelOptimizer& optimizer = handbuilt::MakeOptimizer(job);

    CLayoutSet sheets;
    sheets.Add(new OptTopLevelLayout(optimizer.GetJob().GetLocalOpt(), stock, 1));
    std::vector<const PartProxy*> parts = {narrow, wide, wide, narrow, wide, narrow, wide};
    EXPECT_TRUE(Access::RebuildByIsoDim(optimizer, sheets, parts));
    std::sort(parts.begin(), parts.end(), OptTopLevelLayout::PartIdentityLess);
    EXPECT_EQ(parts, SortedParts(sheets));
    // The checks above do not stop the test when they fail, so this cleanup of the sheet made with
    // new is still reached.
    sheets.DeleteAll();
}
