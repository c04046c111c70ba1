/*
 * Checks a cell as a set of optional properties: reading one that is unset gives a default, and
 * CopyInfoFrom overlays just what the other cell has set. Text and number stand in for each other
 * when read, and ClearAll brings back the unset state.
 */
#include "platform/grid/CUGCell.h"

#include <gtest/gtest.h>

TEST(CUGCellTest, UnsetPropertiesAnswerDefaults)
{
    const CUGCell cell;
    EXPECT_FALSE(cell.IsTextSet());
    EXPECT_EQ(cell.GetCellType(), UGCT_NORMAL);
    EXPECT_EQ(cell.GetAlignment(), UG_ALIGNLEFT | UG_ALIGNVCENTER);
    EXPECT_EQ(cell.GetBackColor(), CUGCell::kDefaultBackColor);
    EXPECT_FALSE(cell.GetReadOnly());
    EXPECT_EQ(cell.GetDataType(), UGCELLDATA_STRING);
}

TEST(CUGCellTest, CopyInfoFromLaysOnlySetPropertiesOverDefaults)
{
    CUGCell defaults;
    defaults.SetBackColor(0x00FF00);
    defaults.SetAlignment(UG_ALIGNRIGHT);
    defaults.SetText(L"default");
    CUGCell answer;
    answer.SetText(L"answer");
    answer.SetTextColor(0xC80000);
    answer.SetReadOnly(TRUE);

    defaults.CopyInfoFrom(answer);
    EXPECT_EQ(defaults.GetText(), CString(L"answer"));
    EXPECT_EQ(defaults.GetTextColor(), 0xC80000u);
    EXPECT_EQ(defaults.GetBackColor(), 0x00FF00u); // kept: the answer did not set it
    EXPECT_EQ(defaults.GetAlignment(), UG_ALIGNRIGHT);
    EXPECT_TRUE(defaults.GetReadOnly());
}

TEST(CUGCellTest, NumbersShowAsTextAndTextReadsAsNumber)
{
    CUGCell cell;
    cell.SetNumber(1.0);
    EXPECT_EQ(cell.GetText(), CString(L"1"));
    EXPECT_TRUE(cell.IsChecked());
    cell.SetText(L"2.5");
    // Setting text drops the stored number, so the 2.5 below is parsed from the text and is no
    // leftover of the 1.0.
    EXPECT_FALSE(cell.IsNumberSet());
    EXPECT_DOUBLE_EQ(cell.GetNumberOrText(), 2.5);
    cell.SetText(L"not a number");
    // Text that does not parse as a number reads as 0.0, and the cell then counts as unchecked.
    EXPECT_DOUBLE_EQ(cell.GetNumberOrText(), 0.0);
    EXPECT_FALSE(cell.IsChecked());
}

TEST(CUGCellTest, ClearAllForgetsEverything)
{
    CUGCell cell;
    cell.SetText(L"x");
    cell.SetCellType(UGCT_CHECKBOX);
    cell.SetLabelText(L"a\nb\n");
    cell.ClearAll();
    EXPECT_FALSE(cell.IsTextSet());
    EXPECT_EQ(cell.GetCellType(), UGCT_NORMAL);
    EXPECT_TRUE(cell.GetLabelText().IsEmpty());
}
