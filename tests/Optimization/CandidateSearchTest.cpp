#include "Optimization/CandidateSearch.h"
#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/PartFit.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;

struct PartInCounts
{
    int width;
    int length;
    PartRotation rotation;
};

// Parts on the edges of the fit tolerance (two counts) and of the turn rules, against a sheet of
// 4000 x 8000 counts holding two parts, whose candidates come in several sizes.
const std::vector<PartInCounts>& Parts()
{
    static const std::vector<PartInCounts> parts = {
        {1000, 2000, RotationFree},   {1000, 2000, RotationNever}, {2000, 1000, RotationAlways},
        {3002, 3002, RotationNever},  {3003, 3000, RotationFree},  {1500, 6002, RotationNever},
        {6002, 1500, RotationAlways}, {6003, 1500, RotationFree},  {4000, 500, RotationFree},
        {250, 250, RotationFree},     {3999, 7999, RotationNever}, {8003, 4003, RotationFree},
    };
    return parts;
}

// The search that evaluates every candidate offered keeps the candidate the search keeps, which
// leaves out those that cannot hold the part before evaluating them; and those it leaves out are
// exactly the ones evaluating finds the part does not fit.
TEST(CandidateSearchTest, KeepsTheCandidateEvaluatingEveryOneKeeps)
{
    std::size_t leftOut = 0;
    std::size_t kept = 0;
    for (const PartInCounts& shape : Parts())
    {
        SCOPED_TRACE(testing::Message()
                     << shape.width << " x " << shape.length << " rotation " << shape.rotation);
        SheetWorkbench bench;
        const PartProxy* first = bench.PartInCounts(2500, 3000);
        const PartProxy* second = bench.PartInCounts(1200, 1700);
        const PartProxy* part = bench.PartInCounts(shape.width, shape.length, shape.rotation);
        auto sheet = bench.Sheet(bench.StockInCounts(4000, 8000));
        ASSERT_TRUE(bench.Fill(first, *sheet));
        ASSERT_TRUE(bench.Fill(second, *sheet));
        const std::vector<CFreeRectangle*> rects(sheet->GetSubtreeFreeRects().begin(),
                                                 sheet->GetSubtreeFreeRects().end());
        ASSERT_GT(rects.size(), 2u);

        CFreeRectangle* everyOne = nullptr;
        for (CFreeRectangle* rect : rects)
        {
            const bool fits = rect->Evaluate(part);
            EXPECT_EQ(fits, FitsEitherWay(part, rect->GetWidth(), rect->GetLength()));
            leftOut += fits ? 0 : 1;
            if (fits && (everyOne == nullptr || rect->IsBetterThan(*everyOne)))
                everyOne = rect;
        }
        const unsigned score = everyOne != nullptr ? everyOne->GetRatingScore() : 0;
        const int rotation = everyOne != nullptr ? everyOne->GetChosenRotation() : -1;

        CandidateSearch search;
        search.part = part;
        for (CFreeRectangle* rect : rects)
            search.Consider(rect);
        ASSERT_EQ(search.best, everyOne);
        if (everyOne != nullptr)
        {
            ++kept;
            EXPECT_EQ(search.best->GetRatingScore(), score);
            EXPECT_EQ(search.best->GetChosenRotation(), rotation);
        }
    }
    // The table reaches both outcomes.
    EXPECT_GT(leftOut, 10u);
    EXPECT_GT(kept, 5u);
}

} // namespace
