/*
 * Checks that commands registered through the session's panel factories work in the running
 * program: they are enabled, they run, and their key reaches them. A subclass of the application
 * slips its registration in when the factories are asked for, then hands over to the base class.
 * Its flag and counter are what the first test reads back. The second test runs the plain program
 * and finds a command disabled on a tab where nothing handles it.
 */
#include "tests/app/RunningProgram.h"

#include "app/PlankoraSession.h"
#include "app/ViewMgr.h"
#include "platform/ui/QtWnd.h"
#include "shell/CommandIds.h"
#include "shell/CommandSet.h"
#include "shell/MainPanelFactories.h"
#include "shell/ViewType.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace
{
// The program with one more window's commands registered in the session, as the composition root
// registers a new window's: Preferences, which the main view by itself keeps unavailable.
class ProgramWithPreferencesWindow : public CPlankoraApp
{
public:
    const MainPanelFactories* GetMainPanelFactories() override
    {
        PlankoraSession* session = GetSession();
        if (session != nullptr && !registered)
        {
            // Set before registering, so the command set is added once however often the factories
            // are asked for. A call that finds no session leaves it false, and a later call tries
            // again.
            registered = true;
            session->GetMainPanelFactories().RegisterCommands(
                [this](CommandSet& commands, const CommandContext&) {
                    commands.Add(CmdId::Preferences, [this] { ++opened; });
                    commands.AddKey(CmdId::Preferences, FVIRTKEY | FCONTROL, 'K');
                });
        }
        return CPlankoraApp::GetMainPanelFactories();
    }
    bool registered = false;
    int opened = 0;
};
} // namespace

TEST(WindowCommands, ARegisteredWindowsCommandIsAvailableRunsAndHasItsKey)
{
    BasicRunningProgram<ProgramWithPreferencesWindow> program;
    ASSERT_TRUE(program.started);
    ASSERT_NE(program.view, nullptr);
    EXPECT_TRUE(program.app.registered);
    EXPECT_EQ(program.view->GetManager()->GetCommandKeys().size(), 1u);
    EXPECT_TRUE(program.State(CmdId::Preferences).m_bEnabled) << "the window's set answers before the view";
    program.Run(CmdId::Preferences);
    EXPECT_EQ(program.app.opened, 1);

    QWidget* window = pkui::GetWidget(program.frame);
    QApplication::setActiveWindow(window);
    program.view->GetGrid(ViewType::Parts).SetFocus();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // The key goes to the focused child, not to the frame itself; opened goes from 1, left by Run,
    // to 2.
    QTest::keyClick(focus, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(program.app.opened, 2) << "Ctrl+K reached the frame's accelerators";
}

TEST(WindowCommands, WithoutTheWindowTheCommandStaysUnavailable)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    // Group Edit's set answers on the Parts tab only: elsewhere nothing handles the command.
    program.view->GetManager()->SelectView(ViewType::Layouts);
    EXPECT_FALSE(program.State(CmdId::GroupEdit).m_bEnabled);
}
