/*
 * Checks two layout rules of the details panel: how far right alignment shifts the content, and
 * where a tooltip is cut.
 */
#include "part_editors/PartDetailsLayout.h"

#include <gtest/gtest.h>

TEST(PartDetailsLayout, RightAlignmentMovesTheContentOnlyByTheRoomBeyondIt)
{
    struct Case
    {
        int width;
        bool right;
        int offset;
    };
    // The offset is the width minus 780 once the width exceeds that: 1000 gives 220, 781 gives 1,
    // 780 gives 0.
    const Case cases[] = {
        {1000, false, 0}, {1000, true, 220}, {700, true, 0}, {780, true, 0}, {781, true, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PartDetailsLayout::AlignmentOffset(c.width, c.right), c.offset)
            << c.width << " " << c.right;
}

TEST(PartDetailsLayout, TooltipsAreCutAt79Characters)
{
    const CString longText(L'x', 100);
    EXPECT_EQ(PartDetailsLayout::CutTooltip(longText).GetLength(), 79);
    EXPECT_EQ(PartDetailsLayout::CutTooltip(L"Next part"), L"Next part");
}
