/*
 * Checks how a static splitter shares its space among panes and how dragging a bar changes the
 * shares. The fixture supplies a visible parent window and helpers that read back sizes and pane
 * rectangles. A test creates the splitter, fills each cell through CreateView, resizes the widget
 * and calls RecalcLayout, and only then compares, since new ideal sizes count from the next layout
 * on.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CSplitterWnd.h"
#include "platform/ui/QtConvert.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// A pane made from its run-time class, as splitters make views and frames.
class CPaneWnd : public CWnd
{
    DECLARE_DYNCREATE(CPaneWnd)
};
IMPLEMENT_DYNCREATE(CPaneWnd, CWnd)

class CPaneFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CPaneFrame)
};
IMPLEMENT_DYNCREATE(CPaneFrame, CFrameWnd)

// The program's form: 6-pixel bars and gaps, no border.
class CSixPixelSplitter : public CSplitterWnd
{
public:
    // Bar and gap have the same width, and with no border a pane size is simply the total less 6
    // pixels for each gap.
    CSixPixelSplitter(bool sizing, bool fullDrag)
    {
        m_cxSplitter = m_cySplitter = m_cxSplitterGap = m_cySplitterGap = 6;
        m_cxBorder = m_cyBorder = 0;
        m_bAllowSizing = sizing ? TRUE : FALSE;
        m_bFullDrag = fullDrag ? TRUE : FALSE;
    }
};

class SplitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = std::make_unique<CWnd>();
        ASSERT_TRUE(parent->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    }
    // GetColumnInfo hands back the minimum too, but only the current widths matter to the tests.
    static std::vector<int> Columns(const CSplitterWnd& s)
    {
        std::vector<int> widths;
        for (int c = 0; c < s.GetColumnCount(); ++c)
        {
            int cur = 0;
            int min = 0;
            s.GetColumnInfo(c, cur, min);
            widths.push_back(cur);
        }
        return widths;
    }
    static std::vector<int> Rows(const CSplitterWnd& s)
    {
        std::vector<int> heights;
        for (int r = 0; r < s.GetRowCount(); ++r)
        {
            int cur = 0;
            int min = 0;
            s.GetRowInfo(r, cur, min);
            heights.push_back(cur);
        }
        return heights;
    }
    static CRect PaneRect(const CSplitterWnd& s, int row, int col)
    {
        // A widget's geometry is relative to its parent, so the rectangles can be compared with
        // positions inside the splitter.
        return pkui::FromQRect(pkui::GetWidget(s.GetPane(row, col))->geometry());
    }

    // Owned by the fixture, so it outlives the splitters, which are locals of the test bodies.
    std::unique_ptr<CWnd> parent;
};

} // namespace

TEST_F(SplitterTest, IdealSizesFitInOrderBelowMinimumHidesAndTheLastTakesTheRest)
{
    CSixPixelSplitter splitter(true, false);
    ASSERT_TRUE(splitter.CreateStatic(parent.get(), 1, 3));
    for (int c = 0; c < 3; ++c)
        ASSERT_TRUE(splitter.CreateView(0, c, RUNTIME_CLASS(CPaneWnd), CSize(100, 100), nullptr));
    EXPECT_FALSE(splitter.CreateView(0, 1, RUNTIME_CLASS(CPaneWnd), CSize(10, 10), nullptr)); // taken
    struct Case
    {
        int width;
        int ideal0, min0, ideal1, min1;
        std::vector<int> expected;
    };
    // Two gaps take 12 pixels in each row of the table, and a hidden column does not give its gap
    // back. In the first case 600 - 250 - 152 - 12 leaves 186 for the last column; in the third,
    // the ideal of 250 is cut to the 200 there are. The fourth hides column 0 as 40 is below 50,
    // which leaves 600 - 100 - 12 = 488.
    const Case cases[] = {
        {600, 250, 0, 152, 152, {250, 152, 600 - 250 - 152 - 12}},
        {300, 250, 0, 152, 152, {250, 0, 300 - 250 - 12}}, // 38 left for column 1: below its minimum
        {200, 250, 0, 10, 0, {200, 0, 0}},                 // nothing left for the rest
        {600, 40, 50, 100, 0, {0, 100, 600 - 100 - 12}},   // an ideal below the minimum hides
    };
    for (const Case& c : cases)
    {
        pkui::GetWidget(&splitter)->resize(c.width, 300);
        // One splitter serves all cases, so both columns are set anew each time. Column 2 is never
        // given a size, as it takes what is left.
        splitter.SetColumnInfo(0, c.ideal0, c.min0);
        splitter.SetColumnInfo(1, c.ideal1, c.min1);
        splitter.RecalcLayout();
        EXPECT_EQ(Columns(splitter), c.expected) << c.width << " " << c.ideal0;
        EXPECT_EQ(Rows(splitter), std::vector<int>{300});
    }
    // Panes sit where the sizes say, with the 6-pixel gaps between them.
    pkui::GetWidget(&splitter)->resize(600, 300);
    splitter.SetColumnInfo(0, 250, 0);
    splitter.SetColumnInfo(1, 152, 152);
    splitter.RecalcLayout();
    EXPECT_EQ(PaneRect(splitter, 0, 0), CRect(0, 0, 250, 300));
    // Column 1 starts at 250 + 6 = 256 and ends at 256 + 152 = 408; the next gap puts column 2 at
    // 414.
    EXPECT_EQ(PaneRect(splitter, 0, 1), CRect(256, 0, 408, 300));
    EXPECT_EQ(PaneRect(splitter, 0, 2), CRect(414, 0, 600, 300));
    int row = -1;
    int col = -1;
    EXPECT_TRUE(splitter.IsChildPane(splitter.GetPane(0, 2), &row, &col));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(splitter.GetPane(0, 2)->GetDlgCtrlID(), splitter.IdFromRowCol(0, 2));
    // Ids are 16 apart from one row to the next. The id is computed from the position alone, so
    // row 1 can be asked for although this splitter has one row.
    EXPECT_EQ(splitter.IdFromRowCol(1, 0), static_cast<int>(AFX_IDW_PANE_FIRST) + 16);
}

TEST_F(SplitterTest, DraggingABarSetsTheSizeBeforeItUnlessSizingIsOff)
{
    for (const bool sizing : {true, false})
    {
        CSixPixelSplitter splitter(sizing, false);
        ASSERT_TRUE(splitter.CreateStatic(parent.get(), 2, 1));
        ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CPaneFrame), CSize(300, 200), nullptr));
        ASSERT_TRUE(splitter.CreateView(1, 0, RUNTIME_CLASS(CPaneWnd), CSize(300, 100), nullptr));
        QWidget* widget = pkui::GetWidget(&splitter);
        // 406 is 200 for the first row, 6 for the bar and 200 left for the second, so both rows
        // start equal.
        widget->resize(300, 406);
        splitter.RecalcLayout();
        ASSERT_EQ(Rows(splitter), (std::vector<int>{200, 200}));
        // The bar covers y from 200 to 205: 203 hits bar 0, while 199 still lies in the upper pane
        // and gives -1.
        EXPECT_EQ(splitter.RowBarAt(CPoint(10, 203)), 0);
        EXPECT_EQ(splitter.RowBarAt(CPoint(10, 199)), -1);
        // Press on the bar, move, let go: the panes follow only at the end (no full drag).
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(10, 202));
        // The event is built by hand so that it carries the left button as held down, which marks
        // it as part of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 252), widget->mapToGlobal(QPointF(10, 252)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        EXPECT_EQ(Rows(splitter), (std::vector<int>{200, 200})) << sizing;
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(10, 252));
        // The drag goes from 202 to 252, so the upper row grows by 50 to 250 and the lower keeps
        // 406 - 6 - 250 = 150. With sizing off, the same drag must change nothing.
        const std::vector<int> expected = sizing ? std::vector<int>{250, 150} : std::vector<int>{200, 200};
        EXPECT_EQ(Rows(splitter), expected) << sizing;
        // The frame pane is laid out like any other.
        EXPECT_EQ(PaneRect(splitter, 0, 0).Height(), expected[0]);
    }
}
