/*
 * Checks how print rows measure, place and paint themselves and how column widths are shared out.
 * The tests build rows or tables over a FakeDriver and read back heights, rectangles and widths,
 * or paint and look at the recorded texts. The rectangle given to a row runs from its top to the
 * foot of the space left, so its height is the room the row may use, not the room it takes.
 */
#include "tests/printing/PrintingFakes.h"

#include "printing/ColumnWidthCalculator.h"
#include "printing/FlowingTextPrintRow.h"
#include "printing/GenericGridPrintRow.h"
#include "printing/PrintDrawing.h"
#include "printing/PrintRows.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace printing_test;
using namespace Printing;

namespace
{
TEST(PrintRows, MarginCollapsesAtThePageFoot)
{
    FakeDriver driver;
    // 0.3 inch is 30 units; 10 left gives 10, none left gives 0.
    EXPECT_EQ(CollapsibleMarginPrintRow(CRect(0, 0, 100, 500), driver).GetHeight(), 30);
    EXPECT_EQ(CollapsibleMarginPrintRow(CRect(0, 490, 100, 500), driver).GetHeight(), 10);
    CollapsibleMarginPrintRow none(CRect(0, 500, 100, 500), driver);
    EXPECT_EQ(none.GetHeight(), 0);
    // Measure is the room a row asks for, so a margin on a full page must ask for none.
    EXPECT_EQ(none.Measure(), 0);
}

TEST(PrintRows, TitleAsksForThreeTimesItsHeight)
{
    FakeDriver driver;
    SectionTitlePrintRow title(CRect(0, 0, 100, 500), driver, L"Parts List",
                               SectionTitlePrintRow::SectionStyle);
    // The title font is 30 high. The gap goes through driver.Scale, so the expected number is
    // rounded as the driver rounds it.
    EXPECT_EQ(title.GetHeight(), 30 + driver.Scale(0.1969F));
    // Asking for more than it takes means a title needs space below it too, not just room for
    // itself.
    EXPECT_EQ(title.Measure(), 3 * title.GetHeight());
    SectionTitlePrintRow sub(CRect(0, 0, 100, 500), driver, L"Sheet Goods",
                             SectionTitlePrintRow::SubTitleStyle);
    EXPECT_EQ(sub.GetHeight(), 25 + driver.Scale(0.1F));
}

TEST(PrintRows, TwoColumnsGiveTheLeftTheLargerHalf)
{
    FakeDriver driver;
    const CRect position(10, 0, 111, 500); // 101 wide
    auto left = MakeRow<LabeledContentPrintRow>(position, driver, L"A", L"1");
    auto right = MakeRow<LabeledContentPrintRow>(position, driver, L"B", L"2");
    PrintRowWithColumns row(position, left, right);
    // The odd unit goes to the left: 101 splits into 51 and 50, and the right column starts at 10
    // + 51 = 61.
    EXPECT_EQ(left->GetWidth(), 51);
    EXPECT_EQ(right->GetWidth(), 50);
    EXPECT_EQ(right->GetRect().left, 61);
    EXPECT_EQ(row.GetHeight(), left->GetHeight());
}

TEST(PrintRows, OneValueWithoutLabelRunsAcrossTheBox)
{
    FakeDriver driver;
    LabeledContentPrintRow row(CRect(0, 0, 800, 500), driver, L"Project Name", L"Kitchen");
    row.Paint(driver);
    ASSERT_TRUE(driver.Drew(L"Kitchen"));
    for (const DrawnText& text : driver.texts)
        if (text.text == L"Kitchen")
        {
            // The box starts at 0, so the value's left edge is inset plus indent alone, with no
            // space kept for a label.
            EXPECT_EQ(text.rect.left, TextInset(driver) + TextIndent(driver));
        }
}

TEST(PrintRows, FlowingTextThatFitsIsOneTitledRow)
{
    FakeDriver driver;
    // The area a continuation row would get on a new page. The first argument below is what is
    // left of the current page, here 800 of 900 units.
    const CRect body(0, 0, 800, 900);
    const auto rows =
        MakeFlowingTextRows(CRect(0, 100, 800, 900), body, driver, L"Glue the face frames first.");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(static_cast<FlowingTextPrintRow&>(*rows[0]).GetTitle(), L"Notes");
}

TEST(PrintRows, LongFlowingTextContinuesOnWholePagesAndKeepsEveryWord)
{
    FakeDriver driver;
    const CRect body(0, 0, 400, 300);
    CString text;
    // The words come to 1890 characters. At 40 a line that is about 48 lines or 960 units, against
    // 100 left on this page and 300 on each further one, so several rows are needed. The numbers
    // make each word different, so a lost or repeated one would show.
    for (int i = 0; i < 400; ++i)
        text.AppendFormat(L"w%d ", i);
    const auto rows = MakeFlowingTextRows(CRect(0, 200, 400, 300), body, driver, text);
    // Stops the test here if the text was not split, since the checks below are about continuation
    // rows.
    ASSERT_GT(rows.size(), 2U);
    CString joined;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = static_cast<FlowingTextPrintRow&>(*rows[i]);
        // A text split over pages carries no title, unlike the single row in the test above.
        EXPECT_TRUE(row.GetTitle().IsEmpty());
        // Row 0 sits in what was left of the first page; the later ones must cover the whole body.
        if (i > 0)
        {
            EXPECT_EQ(row.GetRect(), body);
        }
        joined += row.GetText();
    }
    // Compares the spaces as well, so nothing may be trimmed or repeated where one row ends and
    // the next begins.
    EXPECT_EQ(joined, text);
    EXPECT_NE(static_cast<FlowingTextPrintRow&>(*rows.back()).GetText().Find(L"w399"), -1);
}

TEST(PrintRows, PictureSitsCentredAtTheFootKeepingItsShape)
{
    FakeDriver driver;
    ImageOverlayPrintRow row(CRect(0, 0, 800, 1000), L"logo.png", 2.0F, ImageOverlayPrintRow::BottomCentre);
    // The picture lies over the page and takes no room from the rows.
    EXPECT_EQ(row.Measure(), 0);
    // The height is 2 inches, 200 units, so a 300 by 100 picture doubles to 600 by 200, and
    // centring in 800 leaves 100 on the left.
    const CRect place = row.PlacePicture(driver, CSize(300, 100));
    EXPECT_EQ(place.Height(), 200);
    EXPECT_EQ(place.Width(), 600);
    EXPECT_EQ(place.left, 100);
    EXPECT_EQ(place.bottom, 1000 - CellPadding(driver));
    // A picture without a size has no shape to keep and must give an empty rectangle, not a
    // division by zero.
    EXPECT_TRUE(row.PlacePicture(driver, CSize(0, 0)).IsRectEmpty());
    // Without a device a picture draws nothing.
    row.Paint(driver);
    EXPECT_TRUE(driver.texts.empty());
}

int Sum(const ColumnWidths& widths)
{
    return std::accumulate(widths->begin(), widths->end(), 0);
}

TablePrintable Table(std::vector<std::vector<CString>> cells)
{
    return TablePrintable(std::move(cells));
}

TEST(ColumnWidths, StretchFillsThePageAndPlainAddsFivePercent)
{
    FakeDriver driver;
    const TablePrintable table = Table({{L"Part", L"Qty"}, {L"Side", L"4"}});
    // Natural widths 40 + 10 padding and 30 + 10.
    const auto stretched = ColumnWidthCalculator(table, 900, true).Compute(driver);
    EXPECT_LE(Sum(stretched), 900);
    // Each of the two columns may lose up to a unit to rounding, hence 898 and not 900.
    EXPECT_GE(Sum(stretched), 898);
    const auto plain = ColumnWidthCalculator(table, 900, false).Compute(driver);
    // 50 * 1.05 = 52.5 and 40 * 1.05 = 42, with fractions cut off.
    EXPECT_EQ(*plain, (std::vector<int>{52, 42}));
}

TEST(ColumnWidths, TooWideTableIsScaledToThePage)
{
    FakeDriver driver;
    // 110 units of texts in 100: a tenth too wide.
    const TablePrintable table = Table({{L"aaaaa", L"bbbbbb"}, {L"x", L"y"}});
    const auto widths = ColumnWidthCalculator(table, 110 - 10, true).Compute(driver);
    EXPECT_LE(Sum(widths), 100);
    EXPECT_GE(Sum(widths), 98);
}

TEST(ColumnWidths, TwoWordHeadingsWrapBeforeColumnsAreSqueezed)
{
    FakeDriver driver;
    const TablePrintable table = Table({{L"Final Width", L"Part"}, {L"12", L"Side"}});
    // Heading 110 + 10; with it wrapped the column needs its longest word, "Width" (50 + 10).
    const auto widths = ColumnWidthCalculator(table, 110, false).Compute(driver);
    // Unwrapped, the columns would need 120 + 50 = 170. With the heading wrapped they need exactly
    // 110, so the scale is 1 and the widths are 60 and 50.
    const float scale = 110.0F / (60 + 50);
    EXPECT_EQ((*widths)[0], static_cast<int>(60 * scale));
    EXPECT_EQ((*widths)[1], static_cast<int>(50 * scale));
}

TEST(ColumnWidths, SqueezedColumnsKeepRoomForACharacter)
{
    FakeDriver driver;
    TablePrintable table = Table({{L"Description", L"Copies"}, {L"abcdefghijklmnop", L"12345678"}});
    table.wrapping = {true, false};
    const auto widths = ColumnWidthCalculator(table, 20, false).Compute(driver);
    // Padding comes off both sides, so only a width above twice CellPadding leaves room for text.
    // The sum of the widths is not checked here.
    for (int width : *widths)
        EXPECT_GT(width, 2 * CellPadding(driver));
}

TEST(ColumnWidths, AGridWithoutRowsIsSizedByItsHeadings)
{
    FakeDriver driver;
    const TablePrintable table = Table({{L"Part", L"Copies"}});
    const auto widths = ColumnWidthCalculator(table, 900, false).Compute(driver);
    // 40 + 10 and 60 + 10, each with five percent added: 52.5 and 73.5, cut to whole units.
    EXPECT_EQ(*widths, (std::vector<int>{52, 73}));
}

TEST(ColumnWidths, ScaleWidthsRoundsEachShare)
{
    // Shares are rounded one by one, so the sum may miss the total: here it is 99.
    EXPECT_EQ(ScaleWidths(100, {1, 1, 1}), (std::vector<int>{33, 33, 33}));
    // 66.67 becomes 67, which shows rounding to the nearest and not cutting off.
    EXPECT_EQ(ScaleWidths(100, {1, 2}), (std::vector<int>{33, 67}));
    // Shares that add up to zero must not lead to a division by zero.
    EXPECT_EQ(ScaleWidths(100, {0, 0}), (std::vector<int>{0, 0}));
}
} // namespace

namespace
{
TEST(GenericGridRows, CellsSpanTheirColumnsAndTheRowGrowsToTheTallest)
{
    FakeDriver driver;
    auto widths = std::make_shared<std::vector<int>>(std::vector<int>{100, 50, 50});
    GenericGridPrintRow row(CRect(0, 10, 200, 500), widths);
    EXPECT_EQ(row.GetHeight(), 0);
    // The arguments are the first column and how many to span: columns 1 and 2 give 50 + 50.
    EXPECT_EQ(row.SpanWidth(1, 2), 100);
    EXPECT_EQ(row.SpanWidth(2, 0), 0);
    // Column 2 is the last of three, so a span of two runs past the end and throws instead of
    // being cut short.
    EXPECT_THROW(row.SpanWidth(2, 2), std::out_of_range);
    // 30 characters in 10 a line: three lines of 20.
    const GenericGridCell note{0, L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 3, 1, 0};
    // GrowToFit only answers what height the cell would need; the row stays at 0 until AddCell.
    EXPECT_EQ(row.GrowToFit(note, driver), 60);
    EXPECT_EQ(row.GetHeight(), 0);
    row.AddCell(note, driver);
    row.AddCell({1, L"Total", 4, 2, 2}, driver);
    EXPECT_EQ(row.GetHeight(), 60);
    row.Paint(driver);
    ASSERT_EQ(driver.texts.size(), 2U);
    // The cell starts after the 100 units of column 0 and spans the other two. It takes the row's
    // full height, from 10 to 70, though its own text needs one line.
    EXPECT_EQ(driver.texts[1].rect, CRect(100, 10, 200, 70));
    GenericGridHorizontalRule rule(CRect(0, 0, 200, 500), driver);
    EXPECT_EQ(rule.GetHeight(), RuleThickness(driver) + driver.Scale(0.03F));
}
} // namespace
