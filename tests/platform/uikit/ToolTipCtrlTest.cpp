/*
 * Tests a tooltip control that holds a text for each tool window and puts it on that window's Qt
 * widget. Two buttons serve as tools, and the tests compare the control's own records with what
 * the widgets show. The two can differ: an inactive control keeps its records while the widgets
 * show nothing. The last test covers the control's own window, which has to stay out of sight.
 */
#include "platform/uikit/COXToolTipCtrl.h"

#include "platform/ui/CButton.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"
#include "tests/common/UiTestEnvironment.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace
{

class ToolTipCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parent comes first, since the control and both buttons are created on it.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(tips.Create(&parent));
        ASSERT_TRUE(first.Create(L"One", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &parent, 101));
        ASSERT_TRUE(second.Create(L"Two", WS_CHILD | WS_VISIBLE, CRect(0, 30, 60, 50), &parent, 102));
    }

    static QString TipOf(CWnd& wnd) { return pkui::GetWidget(&wnd)->toolTip(); }

    CWnd parent;
    COXToolTipCtrl tips;
    CButton first;
    CButton second;
};

} // namespace

TEST_F(ToolTipCtrlTest, EachToolShowsItsOwnTextAndAnUpdateReplacesIt)
{
    ASSERT_TRUE(tips.AddTool(&first, L"Prints the layouts"));
    ASSERT_TRUE(tips.AddTool(&second, L"Opens the materials"));
    EXPECT_EQ(tips.GetToolCount(), 2);
    EXPECT_EQ(TipOf(first), QString("Prints the layouts"));
    EXPECT_EQ(TipOf(second), QString("Opens the materials"));

    tips.UpdateTipText(L"Prints the sheets", &first);
    CString text;
    // The text comes back through the first argument, and the window says whose text is wanted.
    tips.GetText(text, &first);
    EXPECT_EQ(text, CString(L"Prints the sheets"));
    EXPECT_EQ(TipOf(first), QString("Prints the sheets"));
    EXPECT_EQ(TipOf(second), QString("Opens the materials"));

    tips.DelTool(&first);
    EXPECT_EQ(tips.GetToolCount(), 1);
    EXPECT_TRUE(TipOf(first).isEmpty());
    tips.GetText(text, &first);
    // The variable still held the earlier text, so GetText has to empty it for an unknown tool and
    // not leave it alone.
    EXPECT_TRUE(text.IsEmpty());
    // Updating a tool that was removed must not bring it back.
    tips.UpdateTipText(L"again", &first);
    EXPECT_EQ(tips.GetToolCount(), 1);
    EXPECT_TRUE(TipOf(first).isEmpty());
}

TEST_F(ToolTipCtrlTest, AnInactiveControlKeepsItsToolsButShowsNoTip)
{
    ASSERT_TRUE(tips.AddTool(&first, L"Cut list"));
    tips.Activate(FALSE);
    EXPECT_TRUE(TipOf(first).isEmpty());
    EXPECT_EQ(tips.GetToolCount(), 1);
    // A tool added or changed while inactive waits for the control to come back.
    ASSERT_TRUE(tips.AddTool(&second, L"Stock"));
    // The new text is only recorded for now; the widget stays empty until the control is active
    // again.
    tips.UpdateTipText(L"Cut list, sorted", &first);
    EXPECT_TRUE(TipOf(second).isEmpty());
    EXPECT_TRUE(TipOf(first).isEmpty());
    tips.Activate(TRUE);
    EXPECT_EQ(TipOf(first), QString("Cut list, sorted"));
    EXPECT_EQ(TipOf(second), QString("Stock"));
}

TEST_F(ToolTipCtrlTest, AWindowWithoutAHandleIsRefusedAndAGoneToolIsDropped)
{
    // Never created, so it has no window that could carry a tip.
    CButton never;
    EXPECT_FALSE(tips.AddTool(&never, L"nothing"));
    EXPECT_FALSE(tips.AddTool(nullptr, L"nothing"));
    EXPECT_EQ(tips.GetToolCount(), 0);

    // Held by pointer so that the button can be deleted while the tooltip control lives on.
    auto brief = std::make_unique<CButton>();
    ASSERT_TRUE(brief->Create(L"Brief", WS_CHILD, CRect(0, 60, 60, 80), &parent, 103));
    ASSERT_TRUE(tips.AddTool(brief.get(), L"soon gone"));
    ASSERT_TRUE(tips.AddTool(&first, L"stays"));
    brief->DestroyWindow();
    brief.reset();
    // No DelTool was called: the control itself must notice that the window has gone and drop its
    // entry.
    EXPECT_EQ(tips.GetToolCount(), 1);
    // Switching off and on goes over the remaining tools again, so an entry kept for the deleted
    // button would do harm here.
    tips.Activate(FALSE);
    tips.Activate(TRUE);
    EXPECT_EQ(TipOf(first), QString("stays"));
}

// The control's own window is never seen, also when its parent is shown only after it was made.
TEST(ToolTipCtrlWindow, StaysHiddenWhenItsParentIsShownLater)
{
    CWnd parent;
    // Made without WS_VISIBLE, so the tooltip control is created while its parent is still hidden.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", 0, CRect(0, 0, 200, 100), nullptr, 0));
    COXToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent));
    // Qt shows a parent's children along with it unless they were hidden explicitly, which is how
    // the control's window could appear.
    parent.ShowWindow(SW_SHOW);
    EXPECT_TRUE(pkui::GetWidget(&parent)->isVisible());
    EXPECT_FALSE(pkui::GetWidget(&tips)->isVisible());
    EXPECT_FALSE(tips.IsWindowVisible());
    parent.DestroyWindow();
}
