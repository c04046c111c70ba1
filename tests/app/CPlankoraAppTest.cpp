#include "tests/common/UiTestEnvironment.h"

#include "app/CMainFrame.h"
#include "app/CPlankoraApp.h"

#include <QWidget>

TEST(PlankoraApp, StartsWithATitledMainFrameAndEndsCleanlyWhenItCloses)
{
    CPlankoraApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    const HWND hWnd = frame->m_hWnd;
    EXPECT_TRUE(frame->IsWindowVisible());
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, L"Plankora");
    EXPECT_EQ(pkui::GetWidget(frame)->size(), QSize(1024, 700));

    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(IsWindow(hWnd)) << "closing the main window destroys it";
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST(PlankoraApp, ExitCommandClosesTheMainWindow)
{
    CPlankoraApp app;
    ASSERT_TRUE(app.InitInstance());
    const HWND hWnd = AfxGetMainWnd()->m_hWnd;
    AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_APP_EXIT);
    EXPECT_FALSE(IsWindow(hWnd));
}
