// A sheet rebuild whose parts cannot lie within the sheet with their kerfs, by area or as parts too
// deep to lie two across it, fails at once; the rebuild by its fills and re-layout ends the same
// way, part order included.
#include "HandBuiltSolution.h"
#include "ParallelOptimizerTestAccess.h"
#include "RecutSmallPartsSheets.h"
#include "ThreadLimitedRun.h"

#include "Optimization/CuttingRules.h"
#include "Optimization/KerfedPartsExceed.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/PartDescriptor.h"
#include "Optimization/TallPartsExceed.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using Access = ParallelOptimizerTestAccess;

struct GridCase
{
    std::string name;
    double kerf;
    // Square parts of side, across by along of them, plus extra copies.
    double side;
    int across;
    int along;
    int extra;
    // The sheet holds the grid with a kerf between neighbours, or without.
    bool sheetHasKerfs;
    bool fits;
};

void PrintTo(const GridCase& c, std::ostream* out)
{
    *out << c.name;
}

class KerfedGrids : public testing::TestWithParam<GridCase>
{
};

// The bound is silent on a grid that fills its sheet exactly, which the rebuild does lay out, and
// speaks on one copy more or on a sheet with no room for the kerfs, which the rebuild cannot.
TEST_P(KerfedGrids, BoundSpeaksExactlyWhereTheRebuildCannotFit)
{
    const GridCase& c = GetParam();
    enginetest::RulesInput rules;
    rules.kerf = c.kerf;
    enginetest::EngineJob job(rules);
    const double kerfs = c.sheetHasKerfs ? c.kerf : 0.0;
    const StockProxy* stock =
        job.AddStock(c.across * c.side + (c.across - 1) * kerfs, c.along * c.side + (c.along - 1) * kerfs);
    const int copies = c.across * c.along + c.extra;
    const PartProxy* square = job.AddPart(c.side, c.side, static_cast<std::uint32_t>(copies));
    ParallelOptimizer& optimizer = handbuilt::MakeOptimizer(job);
    const std::vector<const PartProxy*> parts(static_cast<std::size_t>(copies), square);
    auto sheet = std::make_unique<OptTopLevelLayout>(optimizer.GetJob().GetLocalOpt(), stock, 1);

    EXPECT_EQ(KerfedPartsExceed(parts, sheet->GetWidth(), sheet->GetLength(), sheet->GetRules().GetKerf()),
              !c.fits);
    EXPECT_EQ(Access::RebuildSheetByFills(optimizer, sheet.get(), parts), c.fits);
    EXPECT_EQ(sheet->GetPlacedParts().size(), c.fits ? parts.size() : 0u);
}

INSTANTIATE_TEST_SUITE_P(Bound, KerfedGrids,
                         testing::Values(GridCase{"ExactGridWithKerfs", 0.125, 10.0, 4, 4, 0, true, true},
                                         GridCase{"OneCopyMore", 0.125, 10.0, 4, 4, 1, true, false},
                                         GridCase{"NoRoomForTheKerfs", 0.125, 10.0, 4, 4, 0, false, false},
                                         GridCase{"ExactGridWithoutKerf", 0.0, 10.0, 4, 4, 0, false, true},
                                         GridCase{"ExactRowOfStrips", 0.25, 12.0, 1, 7, 0, true, true},
                                         GridCase{"RowOfStripsNoRoomForTheKerfs", 0.25, 12.0, 1, 7, 0, false,
                                                  false}),
                         [](const testing::TestParamInfo<GridCase>& param) { return param.param.name; });

constexpr double StripKerf = 0.25;
// Well past the fit tests' tolerance, well short of a kerf.
constexpr double Just = 1.0 / 64.0;

struct StripCase
{
    std::string name;
    double sheetWidth;
    double sheetLength;
    // Copies of one part.
    double partWidth;
    double partLength;
    int copies;
    PartRotation rotation;
    bool fits;
};

void PrintTo(const StripCase& c, std::ostream* out)
{
    *out << c.name;
}

class TallParts : public testing::TestWithParam<StripCase>
{
};

// Where the area leaves room, the bound on parts too deep to lie two across the sheet speaks
// exactly where the rebuild by fills cannot lay them out; the rebuild with the bound ends the
// same way on every thread limit.
TEST_P(TallParts, BoundSpeaksExactlyWhereTheRebuildCannotFit)
{
    const StripCase& c = GetParam();
    enginetest::RulesInput rules;
    rules.kerf = StripKerf;
    enginetest::EngineJob job(rules);
    const StockProxy* stock = job.AddStock(c.sheetWidth, c.sheetLength);
    const PartProxy* part =
        job.AddPart(c.partWidth, c.partLength, static_cast<std::uint32_t>(c.copies), c.rotation);
    ParallelOptimizer& optimizer = handbuilt::MakeOptimizer(job);
    JobSolution& solution = handbuilt::Solution(optimizer);
    const std::vector<const PartProxy*> parts(static_cast<std::size_t>(c.copies), part);
    const auto emptySheet = [&] {
        return std::make_unique<OptTopLevelLayout>(optimizer.GetJob().GetLocalOpt(), stock, 1);
    };
    // Not the settings' order, so that an order left as it was would show.
    const int startOrder = (optimizer.GetJob().GetLocalOpt().GetPartOrder() + 1) % 4;

    auto filling = emptySheet();
    const OptDim kerf = filling->GetRules().GetKerf();
    EXPECT_FALSE(KerfedPartsExceed(parts, filling->GetWidth(), filling->GetLength(), kerf));
    EXPECT_EQ(TallPartsExceed(parts, filling->GetWidth(), filling->GetLength(), kerf), !c.fits);
    solution.SetPartOrder(startOrder);
    EXPECT_EQ(Access::RebuildSheetByFills(optimizer, filling.get(), parts), c.fits);
    const int byFillsOrder = solution.GetPartOrder();
    EXPECT_EQ(filling->GetPlacedParts().size(), c.fits ? parts.size() : 0u);
    for (const int threads : {1, 2, 8})
    {
        SCOPED_TRACE(threads);
        auto rebuilding = emptySheet();
        solution.SetPartOrder(startOrder);
        EXPECT_EQ(enginetest::RunOnThreads(
                      threads, [&] { return Access::RebuildSheet(optimizer, rebuilding.get(), parts); }),
                  c.fits);
        EXPECT_EQ(solution.GetPartOrder(), byFillsOrder);
        EXPECT_EQ(handbuilt::Arrangement(rebuilding.get()), handbuilt::Arrangement(filling.get()));
    }
}

// Each case across the width has its twin across the length, sheet and parts turned.
std::vector<StripCase> StripCases()
{
    constexpr double k = StripKerf;
    const std::vector<StripCase> acrossWidth = {
        // Two parts of half the depth less a kerf lie one above the other.
        {"PairsStackWithAKerf", 2 * 30 + k, 3 * 10 + 2 * k, 30, 10, 6, RotationNever, true},
        {"DeepRowFillsTheLength", 2 * 30 + k, 3 * 10 + 2 * k, 30 + Just, 10, 3, RotationNever, true},
        {"DeepRowJustTooLong", 2 * 30 + k, 3 * 10 + 2 * k - Just, 30 + Just, 10, 3, RotationNever, false},
        // Turned, the parts lie side by side across the sheet.
        {"TurnedPartsLieAcross", 100, 70, 60, 20, 4, RotationFree, true},
        {"PartsNotToBeTurned", 100, 70, 60, 20, 4, RotationNever, false},
        {"PartsToBeTurned", 100, 70, 20, 60, 4, RotationAlways, false},
        {"TooDeepEitherWay", 10, 100, 20, 30, 1, RotationFree, false},
    };
    std::vector<StripCase> cases;
    for (const StripCase& c : acrossWidth)
    {
        StripCase width = c;
        width.name += "AcrossWidth";
        cases.push_back(width);
        StripCase length{c.name + "AcrossLength",
                         c.sheetLength,
                         c.sheetWidth,
                         c.partLength,
                         c.partWidth,
                         c.copies,
                         c.rotation,
                         c.fits};
        cases.push_back(length);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Bound, TallParts, testing::ValuesIn(StripCases()),
                         [](const testing::TestParamInfo<StripCase>& param) { return param.param.name; });

// The smallest depth along the length or the width at which the bound is silent for the parts.
int ShallowestSilentDepth(const std::vector<const PartProxy*>& parts, const OptTopLevelLayout& sheet,
                          bool alongLength)
{
    const OptDim kerf = sheet.GetRules().GetKerf();
    const OptDim& across = alongLength ? sheet.GetWidth() : sheet.GetLength();
    const auto exceeds = [&](int depth) {
        const OptDim d = OptDim::FromInternalRep(depth);
        return alongLength ? KerfedPartsExceed(parts, across, d, kerf)
                           : KerfedPartsExceed(parts, d, across, kerf);
    };
    int low = 0;
    int high = (alongLength ? sheet.GetLength() : sheet.GetWidth()).ToEncodedInt();
    // exceeds(low) holds for parts of any area, exceeds(high) not for the parts a sheet holds.
    while (high - low > 1)
    {
        const int mid = low + (high - low) / 2;
        (exceeds(mid) ? low : high) = mid;
    }
    return high;
}

struct Seen
{
    std::size_t skipped = 0;
    std::size_t rebuilt = 0;
};

// Every sheet of small parts, squeezed as the off-cut trials squeeze theirs to depths at and just
// below the bound: where the bound speaks, the rebuild by fills fails too and leaves the order the
// skip leaves.
Seen CompareOnSqueezedSheets(int threads)
{
    Seen seen;
    recuttest::RecutSmallPartsSheets sheets;
    ParallelOptimizer& optimizer = *sheets.optimizer;
    JobSolution& solution = handbuilt::Solution(optimizer);
    const int settingsOrder = optimizer.GetJob().GetLocalOpt().GetPartOrder();
    // Not the settings' order, so that an order left as it was would show.
    const int startOrder = (settingsOrder + 1) % 4;
    constexpr int Counts = 1 << 14;
    for (const OptTopLevelLayout* sheet : handbuilt::Sheets(optimizer))
    {
        if (sheet->IsIdenticalCopy())
            continue;
        const std::vector<const PartProxy*> parts = sheet->GetPartList();
        for (const bool alongLength : {true, false})
        {
            const int silent = ShallowestSilentDepth(parts, *sheet, alongLength);
            for (const int depth : {silent, silent - 1, silent - Counts / 4, silent - Counts})
            {
                SCOPED_TRACE("depth " + std::to_string(depth) + (alongLength ? " along" : " across"));
                std::unique_ptr<OptTopLevelLayout> skipping = sheet->CreateEmptyLike();
                if (alongLength)
                    skipping->SetLength(OptDim::FromInternalRep(depth));
                else
                    skipping->SetWidth(OptDim::FromInternalRep(depth));
                skipping->CollectFreeRects(true);
                std::unique_ptr<OptTopLevelLayout> filling = skipping->CreateEmptyLike();
                filling->CollectFreeRects(true);

                const bool exceeds = KerfedPartsExceed(parts, skipping->GetWidth(), skipping->GetLength(),
                                                       skipping->GetRules().GetKerf());
                EXPECT_EQ(exceeds, depth != silent);
                solution.SetPartOrder(startOrder);
                const bool byFills = enginetest::RunOnThreads(
                    threads, [&] { return Access::RebuildSheetByFills(optimizer, filling.get(), parts); });
                const int byFillsOrder = solution.GetPartOrder();
                solution.SetPartOrder(startOrder);
                const bool rebuilt = enginetest::RunOnThreads(
                    threads, [&] { return Access::RebuildSheet(optimizer, skipping.get(), parts); });
                EXPECT_EQ(rebuilt, byFills);
                EXPECT_EQ(solution.GetPartOrder(), byFillsOrder);
                EXPECT_EQ(handbuilt::Arrangement(skipping.get()), handbuilt::Arrangement(filling.get()));
                if (exceeds)
                {
                    EXPECT_FALSE(byFills);
                    EXPECT_EQ(byFillsOrder, settingsOrder);
                    ++seen.skipped;
                }
                else
                {
                    ++seen.rebuilt;
                }
            }
        }
    }
    return seen;
}

} // namespace

TEST(KerfedPartsExceed, SkipsOnlyRebuildsThatFailAndLeavesTheirOrderOnEveryThreadLimit)
{
    for (const int threads : {1, 2, 8})
    {
        SCOPED_TRACE(threads);
        const Seen seen = CompareOnSqueezedSheets(threads);
        EXPECT_GT(seen.skipped, 0u);
        EXPECT_GT(seen.rebuilt, 0u);
    }
}
