// What a candidate keeps of its sheet's settings.
#include "Optimization/CFreeRectangle.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;

// One set of sheet settings, applied before the candidates are made and then expected back from
// each of them.
struct SettingsCase
{
    int mode;
    int reserved;
    int spare;
    GeometryStyle style;
};

class CandidateSettingsTest : public testing::TestWithParam<SettingsCase>
{
};

// A candidate rates with the settings its sheet had when the candidate was made, also after the
// sheet's settings changed and until the candidate is made anew.
TEST_P(CandidateSettingsTest, ACandidateKeepsTheSettingsItWasMadeWith)
{
    const SettingsCase& c = GetParam();
    SheetWorkbench bench;
    const PartProxy* part = bench.Part(4, 6, RotationFree, 1);
    auto sheet = bench.Sheet(bench.Stock(24, 48));
    // Held by reference, so the setters below change the sheet itself and later reads give its
    // current values.
    ParLocalOpt& settings = sheet->GetLocalOpt();
    settings.SetMode(c.mode);
    settings.SetReserved(c.reserved);
    settings.SetSpare(c.spare);
    settings.SetGeometryStyle(c.style);
    // Candidates made before the setters ran would still carry the earlier settings, so they are
    // collected again before the part is placed.
    sheet->CollectFreeRects(true);
    ASSERT_TRUE(bench.Fill(part, *sheet));
    // With no candidates left, the loops below would pass without checking anything.
    ASSERT_FALSE(sheet->GetSubtreeFreeRects().empty());

    // Every setting moves to a value unlike the case's, so a candidate that read through to the
    // sheet would fail: mode 0 becomes 1, modes 1 and 2 become 0.
    settings.SetMode(c.mode == 0 ? 1 : 0);
    settings.SetReserved(c.reserved + 1);
    settings.SetSpare(c.spare + 1);
    settings.SetGeometryStyle(c.style == StdLayout ? PreferRip : StdLayout);
    for (const CFreeRectangle* rect : sheet->GetSubtreeFreeRects())
    {
        const CandidateSettings& kept = rect->GetLocalOpt();
        EXPECT_EQ(kept.GetMode(), c.mode);
        EXPECT_EQ(kept.GetReserved(), c.reserved);
        EXPECT_EQ(kept.GetSpare(), c.spare);
        EXPECT_EQ(kept.GetGeometryStyle(), c.style);
    }

    // Made anew, the candidates follow the sheet.
    sheet->CollectFreeRects(true);
    for (const CFreeRectangle* rect : sheet->GetSubtreeFreeRects())
    {
        // For the case 2, 1, 3, MaxSideOffCut this expects mode 0, reserved 2, spare 4 and
        // StdLayout.
        EXPECT_EQ(rect->GetLocalOpt().GetMode(), settings.GetMode());
        EXPECT_EQ(rect->GetLocalOpt().GetReserved(), c.reserved + 1);
        EXPECT_EQ(rect->GetLocalOpt().GetSpare(), c.spare + 1);
        EXPECT_EQ(rect->GetLocalOpt().GetGeometryStyle(), settings.GetGeometryStyle());
    }
}

// The last case gives mode, reserved and spare three different numbers, so a mix-up between two of
// them shows.
INSTANTIATE_TEST_SUITE_P(Settings, CandidateSettingsTest,
                         testing::Values(SettingsCase{0, 0, 0, StdLayout}, SettingsCase{1, 0, 1, PreferRip},
                                         SettingsCase{1, 2, 0, PreferCross},
                                         SettingsCase{2, 1, 3, MaxSideOffCut}));

} // namespace
