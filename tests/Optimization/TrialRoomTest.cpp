#include "Optimization/TrialRoom.h"
#include "CandidateListOf.h"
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
// reversed, and whether any free rectangle of the copy then takes second (passing by those that
// change the cut direction, with skipDirectionChanges, as the trial's search does).
bool CopyTakesSecond(const OptTopLevelLayout& sheet, OptLayout* node, const PartProxy* first,
                     const PartProxy* second, bool skipDirectionChanges)
{
    OptLayout* counterpart = node;
    std::unique_ptr<OptTopLevelLayout> copy = sheet.CloneTopLevelWithoutCandidates(counterpart);
    copy->SetIdenticalTo(nullptr);
    std::vector<const PartProxy*> taken;
    counterpart->TakeParts(taken);
    const FreeRectList own = ListOf(counterpart->GetSubtreeFreeRects());
    if (own.empty() || !own.front()->Evaluate(first))
        return false;
    CutState& state = counterpart->ChangeCutState();
    const int direction = state.direction;
    state.flipped = true;
    state.direction = direction == 1 ? 2 : 1;
    if (!OptLayout::Place(counterpart, first, *own.front()))
        return false;
    for (CFreeRectangle* rect : copy->GetSubtreeFreeRects())
    {
        if (skipDirectionChanges && rect->ChangesDirection())
            continue;
        if (rect->Evaluate(second))
            return true;
    }
    return false;
}

// Sheets filled part by part as the small-parts jobs fill them, every node below the root tried
// with every pair of parts, with and without passing by the candidates that change the cut
// direction: the check may only answer "no room" where the copy has none, and passing them by
// leaves less room.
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
        const std::vector<const PartProxy*> parts = bench.SmallParts(40, c.rotation);
        const StockProxy* stock = bench.Stock(24, 48);
        std::unique_ptr<OptTopLevelLayout> sheet = bench.Sheet(stock);
        int refused[2] = {0, 0};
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
                        for (const bool skip : {false, true})
                        {
                            if (SecondPartCouldFit(*node, first, second, skip))
                                continue;
                            ++refused[skip ? 1 : 0];
                            EXPECT_FALSE(CopyTakesSecond(*sheet, node, first, second, skip))
                                << "parts " << first->descriptor.partNumber << ", "
                                << second->descriptor.partNumber << (skip ? ", passing by" : "");
                        }
                    }
                }
            }
        }
        // The check decides something: some pairs find no room, more of them when the
        // direction changes do not count.
        EXPECT_GT(compared, 0);
        EXPECT_GT(refused[0], 0);
        EXPECT_GT(refused[1], refused[0]);
    }
}

} // namespace
