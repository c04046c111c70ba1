#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;

// Every extent a node remembers for its candidates equals the walk of its subtree; returns how
// many were compared.
int ExpectRememberedAsWalked(const OptLayout* node, int kerf)
{
    if (node == nullptr || node->IsContainer() == 0)
        return 0;
    int compared = 0;
    for (const bool alongLength : {false, true})
    {
        int remembered = 0;
        if (!node->RemembersUsedCounts(alongLength, kerf, remembered))
            continue;
        ++compared;
        EXPECT_EQ(remembered, node->FreshUsedCounts(alongLength, kerf))
            << "node at " << node->GetX() << ", " << node->GetY() << (alongLength ? " along" : " across");
    }
    for (const OptLayout* child : {node->GetContent(), node->GetSideRegion(), node->GetLowerRegion()})
        compared += ExpectRememberedAsWalked(child, kerf);
    return compared;
}

// Sheets filled copy by copy as the small-parts jobs fill them (trials, strips, removals and a
// refill from empty on the way): what the candidate rebuilds remember of the used extents never
// differs from a fresh walk of the tree.
TEST(UsedCountsMemoryTest, RememberedExtentsMatchAFreshWalkAfterEveryChange)
{
    struct Case
    {
        std::string name;
        double kerf;
        PartRotation rotation;
        int stripStyle; // 0 none, 1 rip strips, 2 cross strips
    };
    const std::vector<Case> cases = {
        {"free turns, kerf", 0.125, RotationFree, 0},  {"no turns, kerf", 0.125, RotationNever, 0},
        {"free turns, no kerf", 0.0, RotationFree, 0}, {"rip strips", 0.125, RotationFree, 1},
        {"cross strips", 0.125, RotationFree, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        enginetest::RulesInput rules;
        rules.kerf = c.kerf;
        SheetWorkbench bench(rules);
        const std::vector<const PartProxy*> parts = bench.SmallParts(60, c.rotation);
        const StockProxy* stock = bench.Stock(30, 60);
        std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(stock);
        if (c.stripStyle != 0)
            sheet->ApplyStripStyle(c.stripStyle == 1, false, false);
        sheet->CollectFreeRects(true);
        const int kerf = sheet->GetKerf().ToEncodedInt();

        int placed = 0;
        int compared = 0;
        for (const PartProxy* part : parts)
        {
            if (!bench.Fill(part, *sheet, true))
                continue;
            ++placed;
            compared += ExpectRememberedAsWalked(sheet.get(), kerf);
        }
        ASSERT_GT(placed, 5);

        // Copies leave the sheet, then come back into the room they left.
        std::vector<const PartProxy*> removed(sheet->GetPartList().begin(), sheet->GetPartList().begin() + 4);
        sheet->RemoveParts(removed);
        compared += ExpectRememberedAsWalked(sheet.get(), kerf);
        for (const PartProxy* part : removed)
        {
            if (bench.Fill(part, *sheet, true))
                compared += ExpectRememberedAsWalked(sheet.get(), kerf);
        }
        // The same parts laid again on the emptied sheet.
        const std::vector<const PartProxy*> held = sheet->GetPartList();
        sheet->Clear();
        for (const PartProxy* part : held)
        {
            if (bench.Fill(part, *sheet, true))
                compared += ExpectRememberedAsWalked(sheet.get(), kerf);
        }
        // The comparisons ran: the candidates remembered extents as the sheet filled.
        EXPECT_GT(compared, placed);
    }
}

} // namespace
