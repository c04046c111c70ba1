#include "Optimization/TrialRoom.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;

// What the trial itself sees: the copy with node emptied, first placed in it with the cut
// reversed, and whether any free rectangle of the copy then takes second.
bool CopyTakesSecond(const OptTopLevelLayout& sheet, OptLayout* node, const PartProxy* first,
                     const PartProxy* second)
{
    OptLayout* counterpart = node;
    std::unique_ptr<OptTopLevelLayout> copy = sheet.CloneTopLevelWithoutCandidates(counterpart);
    copy->SetIdenticalTo(nullptr);
    std::vector<const PartProxy*> taken;
    counterpart->TakeParts(taken);
    const FreeRectList own = counterpart->GetSubtreeFreeRects();
    if (own.empty() || !own.front()->Evaluate(first))
        return false;
    CutState& state = counterpart->GetCutState();
    const int direction = state.direction;
    state.flipped = true;
    state.direction = direction == 1 ? 2 : 1;
    if (!OptLayout::Place(counterpart, first, *own.front()))
        return false;
    for (CFreeRectangle* rect : copy->GetSubtreeFreeRects())
    {
        if (rect->Evaluate(second))
            return true;
    }
    return false;
}

// Sheets filled part by part as the small-parts jobs fill them, every node below the root tried
// with every pair of parts: the check may only answer "no room" where the copy has none.
TEST(TrialRoomTest, NoRoomOnlyWhereTheTrialsCopyHasNone)
{
    struct Case
    {
        std::string name;
        double kerf;
        PartRotation rotation;
    };
    const std::vector<Case> cases = {
        {"free turns, kerf", 0.125, RotationFree},
        {"no turns, kerf", 0.125, RotationNever},
        {"free turns, no kerf", 0.0, RotationFree},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        enginetest::RulesInput rules;
        rules.kerf = c.kerf;
        SheetWorkbench bench(rules);
        std::vector<const PartProxy*> parts;
        for (int k = 0; k < 40; ++k)
        {
            const int i = 2 * k + 1;
            parts.push_back(bench.Part(2.0 + (7 * i % 200) / 10.0, 3.0 + (13 * i % 400) / 10.0, c.rotation));
        }
        const StockProxy* stock = bench.Stock(24, 48);
        std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(stock);
        int refused = 0;
        int compared = 0;
        for (const PartProxy* part : parts)
        {
            if (!bench.Fill(part, *sheet))
                continue;
            for (OptLayout* node = sheet->FirstTrialNode(); node; node = node->NextTrialNode())
            {
                if (node == sheet.get() || node->GetCutState().direction != 1)
                    continue;
                for (const PartProxy* first : parts)
                {
                    for (const PartProxy* second : {parts[0], parts[7], parts[21], part})
                    {
                        ++compared;
                        if (SecondPartCouldFit(*node, first, second))
                            continue;
                        ++refused;
                        EXPECT_FALSE(CopyTakesSecond(*sheet, node, first, second))
                            << "parts " << first->descriptor.partNumber << ", "
                            << second->descriptor.partNumber;
                    }
                }
            }
        }
        // The check decides something: some pairs find no room.
        EXPECT_GT(compared, 0);
        EXPECT_GT(refused, 0);
    }
}

} // namespace
