/*
 * Tests the windows that fill a main frame: a nested frame with its own tool bar, a splitter, a
 * caption bar and a bitmap button. Each test creates real windows through the platform classes,
 * changes them by call or message, then checks the result both through the class's own getters and
 * on the Qt widget behind it, in some cases by reading pixels from a grabbed picture. The fixture
 * gives each test fresh resources and an application object.
 */
#include "CommandBarsTestSupport.h"

#include "platform/commandbars/CXTPButton.h"
#include "platform/commandbars/CXTPCaption.h"
#include "platform/commandbars/CXTPSplitterWnd.h"
#include "platform/commandbars/QtCommandBars.h"
#include "platform/commandbars/XTPColorManager.h"
#include "platform/ui/CDC.h"
#include "platform/ui/QtConvert.h"

#include <QAction>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace cbtest;

namespace
{

constexpr UINT kContentId = 6226;
// The id after this one is left unregistered on purpose; the button test uses it as a bitmap that
// cannot be found.
constexpr UINT IDB_BUTTON = 9210;

// A frame inside another window, with its own tool bar, as a panel of the main view.
class CPanelFrame : public CXTPFrameWnd
{
public:
    CPanelFrame()
    {
        ON_UPDATE_COMMAND_UI(ID_NEW, [this](CCmdUI* ui) { ui->Enable(newEnabled ? TRUE : FALSE); });
    }
    bool newEnabled = true;
    CXTPToolBar* toolBar = nullptr;

protected:
    // The conditions run left to right, so InitCommandBars is reached only after the base class
    // succeeded, and LoadToolBar only with a bar that exists. The result is 0 for success and -1
    // for failure.
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override
    {
        if (CXTPFrameWnd::OnCreate(lpCreateStruct) == -1 || !InitCommandBars())
            return -1;
        toolBar = GetCommandBars()->Add(L"", xtpBarTop);
        return toolBar && toolBar->LoadToolBar(IDR_MAINBAR) ? 0 : -1;
    }
};

// Needs dynamic creation because CreateView receives a runtime class and makes the pane itself.
class CPaneWnd : public CWnd
{
    DECLARE_DYNCREATE(CPaneWnd)
};
IMPLEMENT_DYNCREATE(CPaneWnd, CWnd)

class PanesTest : public ::testing::Test
{
protected:
    // Declared before app so that the profile folder and the string loader are in place when the
    // application is constructed, and are still there when it is destroyed.
    Resources resources;
    CTestApp app;
};

} // namespace

TEST_F(PanesTest, AChildFrameGivesItsContentTheRoomItsBarsLeaveAndUpdatesFromTheTopFrame)
{
    auto* top = new CTestMainFrame;
    ASSERT_TRUE(top->Create(nullptr, L"Top", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500)));
    top->ShowWindow(SW_SHOW);
    auto* panel = new CPanelFrame;
    ASSERT_TRUE(panel->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                              CRect(0, 0, 500, 300), top, 6225));
    EXPECT_EQ(panel->GetParent(), top);
    EXPECT_EQ(pkui::GetWidget(panel)->geometry().size(), QSize(500, 300));
    DeliverPostedMessages();

    CWnd content;
    ASSERT_TRUE(
        content.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), panel, kContentId));
    CRect free;
    // The query call only measures the room left over by the bars; the second call, without it,
    // moves the content there. Both name kContentId, which must match the id the content was
    // created with.
    panel->RepositionBars(0, 0xFFFF, kContentId, reposQuery, &free);
    panel->RepositionBars(0, 0xFFFF, kContentId);
    CRect placed;
    content.GetWindowRect(&placed);
    // GetWindowRect answers in screen coordinates, so the rectangle is converted to the panel's
    // before it is compared.
    panel->ScreenToClient(&placed);
    EXPECT_EQ(placed.Size(), free.Size());
    EXPECT_GT(free.Height(), 0);
    // The content starts below the tool bar, in the frame's own coordinates.
    QToolBar* bar = pkui::GetToolBarWidget(panel->toolBar);
    const QPoint contentTop = pkui::GetWidget(&content)->mapTo(pkui::GetWidget(panel), QPoint(0, 0));
    EXPECT_GE(contentTop.y(), bar->geometry().bottom());

    // The program's idle pass reaches only the top frame; the panel's buttons follow too.
    for (const bool enabled : {false, true})
    {
        // False comes first because the flag starts as true: the first pass has to change the
        // button, and the second has to change it back.
        panel->newEnabled = enabled;
        top->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_EQ(panel->toolBar->GetControls()->FindControl(static_cast<int>(ID_NEW))->GetEnabled(),
                  enabled ? TRUE : FALSE);
    }
    // The content lives on the stack, so its window is destroyed here, before its parent's window
    // goes.
    content.DestroyWindow();
    top->DestroyWindow(); // the panel goes with it
}

// Without a style, the first pane starts at x 2, inside the border, so dragging the bar to 150
// leaves a column 148 wide. Without the border the pane starts at 0 and the width is 150. With
// XTP_SPLIT_NOSIZE the drag is ignored and the width stays 100.
TEST_F(PanesTest, SplitterStylesControlSizingDraggingAndBorder)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 0));
    struct Case
    {
        DWORD style;
        bool moves;
        int firstLeft;
    };
    const Case cases[] = {{0, true, 2},
                          {XTP_SPLIT_NOSIZE, false, 2},
                          {XTP_SPLIT_NOBORDER, true, 0},
                          {XTP_SPLIT_NOSIZE | XTP_SPLIT_NOBORDER | XTP_SPLIT_NOFULLDRAG, false, 0}};
    for (const Case& c : cases)
    {
        CXTPSplitterWnd splitter;
        ASSERT_TRUE(splitter.CreateStatic(&parent, 1, 2));
        ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CPaneWnd), CSize(100, 100), nullptr));
        ASSERT_TRUE(splitter.CreateView(0, 1, RUNTIME_CLASS(CPaneWnd), CSize(100, 100), nullptr));
        // Set after both panes exist, so the new style must also move panes that are already
        // placed.
        splitter.SetSplitterStyle(c.style);
        EXPECT_EQ(splitter.GetSplitterStyle(), c.style);
        splitter.TrackColumnBar(0, 150);
        int cur = 0;
        int min = 0;
        splitter.GetColumnInfo(0, cur, min);
        EXPECT_EQ(cur, c.moves ? 150 - c.firstLeft : 100) << c.style;
        EXPECT_EQ(pkui::GetWidget(splitter.GetPane(0, 0))->x(), c.firstLeft) << c.style;
    }
}

TEST_F(PanesTest, CaptionBarPaintsTheColourManagersCaptionColours)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 300, 60), nullptr, 0));
    constexpr COLORREF Face = RGB(10, 40, 160);
    // Overridden before the caption is created, which must then take its face colour from the
    // manager instead of the system.
    XTPColorManager()->SetColor(COLOR_ACTIVECAPTION, Face);
    CXTPCaption caption;
    ASSERT_TRUE(caption.Create(&parent, L"Parts Recap", 0, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 20), 100));
    EXPECT_EQ(caption.GetFaceColor(), Face);
    const COLORREF border = XTPColorManager()->GetColor(COLOR_BTNFACE);
    const COLORREF text = XTPColorManager()->GetColor(COLOR_WINDOW);
    caption.SetCaptionColors(border, Face, text);
    const QImage picture = pkui::GetWidget(&caption)->grab().toImage();
    picture.save(QString(PK_TEST_BINARY_DIR) + "/caption.png");
    EXPECT_EQ(pkui::FromQColor(picture.pixelColor(0, 0)), border);
    // This point lies near the right edge, inside the border and well clear of the text, so it
    // shows the plain face colour.
    EXPECT_EQ(pkui::FromQColor(picture.pixelColor(picture.width() - 2, 10)), Face);
    // Some pixels of the text, in the text colour.
    int textPixels = 0;
    // Only exact matches count, so pixels blended at the edges of letters are passed over. The
    // limit of 10 is low for that reason, out of 1600 pixels looked at.
    for (int x = 0; x < 100; ++x)
        for (int y = 2; y < 18; ++y)
            if (pkui::FromQColor(picture.pixelColor(x, y)) == text)
                ++textPixels;
    EXPECT_GT(textPixels, 10);
    caption.UpdateCaption(L"Banding Requirements");
    EXPECT_EQ(caption.GetCaptionText(), CString(L"Banding Requirements"));
    // The colour manager is shared between tests, so the override is dropped here; the check after
    // it shows that the system colour is back.
    ControlBarCleanUp();
    EXPECT_EQ(XTPColorManager()->GetColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_ACTIVECAPTION));
}

TEST_F(PanesTest, FlatButtonShowsItsBitmapWithoutTheMaskAndKeepsItsCheckedState)
{
    // A 16 by 16 picture: magenta with a green square.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            image.setPixelColor(x, y, Qt::darkGreen);
    ASSERT_TRUE(image.save(QString::fromStdString(resources.folder.Native("button.png"))));
    CBitmap::RegisterBitmapResource(IDB_BUTTON, resources.folder.File("button.png"));

    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 60), nullptr, 0));
    CXTPButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE, CRect(2, 2, 20, 20),
                              &parent, 6345));
    button.SetTheme(xtpButtonThemeFlat);
    EXPECT_TRUE(button.GetFlatStyle());
    EXPECT_EQ(button.GetTheme(), xtpButtonThemeFlat);
    ASSERT_TRUE(button.SetBitmap(CSize(16, 16), IDB_BUTTON));
    // A failed load must also leave the earlier bitmap in place, since the icon is read only after
    // this call.
    EXPECT_FALSE(button.SetBitmap(CSize(16, 16), IDB_BUTTON + 1));
    auto* widget = qobject_cast<QPushButton*>(pkui::GetWidget(&button));
    const QImage shown = widget->icon().pixmap(16, 16).toImage();
    // The corner was magenta and must have become transparent, while (8, 8) lies in the green
    // square, which covers 4 to 11 both ways.
    EXPECT_EQ(shown.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::darkGreen));
    // Goes through both changes of state, and compares the button's own answer with that of the Qt
    // widget each time.
    for (const BOOL checked : {TRUE, FALSE, TRUE})
    {
        button.SetChecked(checked);
        EXPECT_EQ(button.GetChecked(), checked);
        EXPECT_EQ(widget->isChecked(), checked != FALSE);
    }
    button.SetTheme(xtpButtonThemeStandard);
    EXPECT_FALSE(button.GetFlatStyle());
}
