#include "CommandBarsTestSupport.h"

#include "platform/commandbars/CXTPCaption.h"
#include "platform/commandbars/CXTPSplitterWnd.h"
#include "platform/commandbars/QtCommandBars.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/QtConvert.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace cbtest;

namespace
{

// The program's splitter: 6-pixel bars and gaps.
class CSixPixelSplitter : public CXTPSplitterWnd
{
public:
    CSixPixelSplitter() { m_cxSplitter = m_cySplitter = m_cxSplitterGap = m_cySplitterGap = 6; }
};

QRect InFrame(QWidget* widget, QWidget* frame)
{
    return QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size());
}

} // namespace

// What a person sees of a main frame: menu bar, tool bar, a captioned pane beside another in a
// splitter, and the status bar. Saved as frame.png next to the test.
TEST(FramePicture, BarsSplitterAndStatusBarShowWithoutOverlapping)
{
    Resources resources;
    CTestApp app;
    auto* frame = new CTestMainFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Plankora", WS_OVERLAPPEDWINDOW, CRect(0, 0, 720, 420)));
    frame->filter->AddString(L"Cabinet list (CSV)");
    frame->filter->SetCurSel(0);
    frame->statusBar.SetPaneText(0, L"Ready");

    CSixPixelSplitter outer;
    ASSERT_TRUE(outer.CreateStatic(frame, 1, 2));
    CEdit left;
    ASSERT_TRUE(left.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(), &outer, outer.IdFromRowCol(0, 0)));
    left.SetWindowText(L"Layouts tree");
    CSixPixelSplitter inner;
    ASSERT_TRUE(inner.CreateStatic(&outer, 2, 1, WS_CHILD | WS_VISIBLE, outer.IdFromRowCol(0, 1)));
    inner.SetSplitterStyle(XTP_SPLIT_NOBORDER | XTP_SPLIT_NOSIZE);
    CXTPCaption caption;
    ASSERT_TRUE(
        caption.Create(&inner, L"Parts Recap", 0, WS_CHILD | WS_VISIBLE, CRect(), inner.IdFromRowCol(0, 0)));
    CEdit body;
    ASSERT_TRUE(body.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(), &inner, inner.IdFromRowCol(1, 0)));
    outer.SetColumnInfo(0, 200, 100);
    inner.SetRowInfo(0, 20, 20);

    QWidget* window = pkui::GetWidget(frame);
    frame->ShowWindow(SW_SHOW);
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    DeliverPostedMessages();
    // The splitter is the frame's first pane: it fills the middle, between the bars.
    frame->RecalcLayout();
    DeliverPostedMessages();

    const QImage picture = window->grab().toImage();
    picture.save(QString(PK_TEST_BINARY_DIR) + "/frame.png");
    QWidget* menuBar = pkui::GetMenuBarWidget(frame->GetCommandBars()->GetMenuBar());
    QWidget* toolBar = pkui::GetToolBarWidget(frame->toolBar);
    QWidget* statusBar = pkui::GetWidget(&frame->statusBar);
    const QRect menuRect = InFrame(menuBar, window);
    const QRect toolRect = InFrame(toolBar, window);
    const QRect middle = InFrame(pkui::GetWidget(&outer), window);
    const QRect statusRect = InFrame(statusBar, window);
    EXPECT_LE(menuRect.bottom(), toolRect.top());
    EXPECT_LE(toolRect.bottom(), middle.top());
    EXPECT_LE(middle.bottom(), statusRect.top());
    EXPECT_GT(middle.height(), 200);
    // The caption row and the body below it, side by side with the left pane, 6 pixels apart.
    const QRect leftRect = InFrame(pkui::GetWidget(&left), window);
    const QRect captionRect = InFrame(pkui::GetWidget(&caption), window);
    const QRect bodyRect = InFrame(pkui::GetWidget(&body), window);
    EXPECT_EQ(leftRect.width(), 200);
    EXPECT_EQ(captionRect.left() - leftRect.right() - 1, 6);
    EXPECT_EQ(captionRect.height(), 20);
    EXPECT_EQ(bodyRect.top() - captionRect.bottom() - 1, 6);
    EXPECT_EQ(pkui::FromQColor(picture.pixelColor(captionRect.center())), caption.GetFaceColor());

    body.DestroyWindow();
    caption.DestroyWindow();
    inner.DestroyWindow();
    left.DestroyWindow();
    outer.DestroyWindow();
    frame->DestroyWindow();
}
