/*
 * Checks the texts that CSkippedPartInfo gives for each reason a part was skipped, and what it
 * gives when the reason is absent or unknown. The known reasons are run from a table; the others
 * must fall back to text ID 0.
 */
#include "foundation/ResourceText.h"
#include "project/CSkippedPartInfo.h"

#include <gtest/gtest.h>

TEST(SkippedPartInfo, EachReasonHasItsBriefAndFullText)
{
    const struct
    {
        int reason;
        const wchar_t* brief;
        const wchar_t* start;
    } cases[] = {
        {CSkippedPartInfo::Undetermined, L"Undetermined", L"The specific reason"},
        {CSkippedPartInfo::NoMaterial, L"Unspecified material", L"No material name"},
        {CSkippedPartInfo::NoStockSize, L"No stock sizes",
         L"The specified material does not have any stock sizes"},
        {CSkippedPartInfo::NoStockThickness, L"Stock thickness/inventory",
         L"The specified material does not have any stock size of"},
        {CSkippedPartInfo::NoStockWL, L"Narrow/short stock", L"The specified material stock sizes"},
        {CSkippedPartInfo::Banding, L"Banding", L"The thickness of banding"},
        {CSkippedPartInfo::NoInventory, L"Insufficient inventory", L"There is not enough inventory"},
        {CSkippedPartInfo::ManualEdit, L"Manual edit", L"The part was dragged off"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reason);
        const CSkippedPartInfo info(c.reason);
        EXPECT_EQ(info.GetBriefText(), CString(c.brief));
        // Finding the text at position 0 means the full text begins with it. The rest is left
        // open, so a change to the later wording does not break this test.
        EXPECT_EQ(info.GetText().Find(c.start), 0) << info.GetText().GetString();
    }
}

TEST(SkippedPartInfo, NoReasonAndUnknownReasonsHaveTheTextOfNoId)
{
    // Zero stands for no reason, while 9 and -1 lie just outside the known values on either side;
    // all three must take the same path.
    for (int reason : {0, 9, -1})
    {
        EXPECT_EQ(CSkippedPartInfo::BriefTextId(reason), 0) << reason;
        EXPECT_EQ(CSkippedPartInfo::TextId(reason), 0) << reason;
        EXPECT_EQ(CSkippedPartInfo(reason).GetBriefText(), GetResourceText(0)) << reason;
    }
    EXPECT_FALSE(CSkippedPartInfo().IsSkipped());
}
