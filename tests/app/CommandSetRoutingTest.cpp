/*
 * Checks which handler answers a command when panels, the selected tab's set and the sets of all
 * tabs are registered with a ViewMgr over a fake view. The factories are filled first; the manager
 * then makes the panels and the command sets, and commands are routed with the fake view's tab as
 * the selected one. The fixture's handlers append a word to one shared string, which shows who ran
 * and in what order. The last test takes the program's own registrations instead and reads the
 * calls the fake view recorded.
 */
#include "app/MainPanels.h"
#include "app/ViewMgr.h"
#include "commands/UpdateHint.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CCmdUI.h"
#include "shell/CommandIds.h"
#include "shell/CommandSet.h"
#include "shell/IMainPanel.h"
#include "shell/MainPanelFactories.h"
#include "tests/app/FakeView.h"
#include "tests/common/UiTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A tab's panel that brings one command of its own.
class PanelWithCommand : public IMainPanel
{
public:
    // The string belongs to the fixture and is held by reference, so it must still exist whenever
    // the panel's command runs.
    explicit PanelWithCommand(std::string& ran) : m_ran(ran) {}
    int GetViewType() const override { return ViewType::Layouts; }
    void Create(CWnd*, const CRect&) override {}
    void Show(int) override {}
    void Place(const CRect&) override {}
    void OnDocumentUpdate(const UpdateHint&, bool) override {}
    void AddCommands(CommandSet& commands, const CommandContext&) override
    {
        commands.Add(CmdId::PinDiagram, [this] { m_ran += "panel "; });
    }

private:
    std::string& m_ran;
};

// The handlers capture this and the manager gets pointers to the view and the factories, so a
// fixture has to stay where it was built and must not be copied or moved.
struct RoutingFixture
{
    RoutingFixture()
    {
        factories.Register(ViewType::Layouts,
                           [this](IViewMgr*, IDoc*) { return std::make_unique<PanelWithCommand>(ran); });
        // The Parts tab's set and a set of all tabs handle the same command: on the Parts tab the
        // tab's set wins.
        factories.RegisterCommands([this](CommandSet& commands, const CommandContext&) {
            commands.Add(CmdId::GroupEdit, [this] { ran += "all "; });
            commands.Add(CmdId::Preferences, [this] { ran += "preferences "; });
            commands.AddKey(CmdId::Preferences, FVIRTKEY | FCONTROL, 'K');
            // Ties the command to the pricing flag: an update hint with that flag refreshes the
            // command bars.
            commands.AddRouteUpdate(CmdId::Preferences, HintFlags::Pricing);
        });
        factories.RegisterCommands(
            [this](CommandSet& commands, const CommandContext& context) {
                // The context is the view and the manager the sets live with.
                contextView = &context.view;
                commands.Add(CmdId::GroupEdit, [this] { ran += "parts "; });
            },
            ViewType::Parts);
        ViewMgr::Services services;
        services.panels = &factories;
        manager = std::make_unique<ViewMgr>(&view, nullptr, nullptr, services);
        // The panels are made before the command sets, to which the Layouts panel adds PinDiagram
        // through AddCommands.
        manager->CreatePanels(nullptr);
        manager->CreateCommandSets();
    }
    // True means that a set or panel took the command; false leaves it to the view's own handlers.
    bool Run(UINT id) { return manager->RouteCommand(id, CN_COMMAND, nullptr, nullptr, &owner); }

    FakeView view;
    MainPanelFactories factories;
    std::unique_ptr<ViewMgr> manager;
    CCmdTarget owner;
    std::string ran;
    IView* contextView = nullptr;
};

TEST(CommandSetRouting, TheSelectedTabsSetComesBeforeTheSetsOfAllTabs)
{
    RoutingFixture f;
    EXPECT_EQ(f.contextView, &f.view);
    f.view.tab = ViewType::Parts;
    EXPECT_TRUE(f.Run(CmdId::GroupEdit));
    // Labor has no set of its own in the fixture, so the same command now falls to the set of all
    // tabs. The string ends as "parts all ", which also shows that one handler ran per command.
    f.view.tab = ViewType::Labor;
    EXPECT_TRUE(f.Run(CmdId::GroupEdit));
    EXPECT_EQ(f.ran, "parts all ");
}

TEST(CommandSetRouting, PanelsAndWindowsAnswerOnEveryTabAndTheRestGoesToTheView)
{
    RoutingFixture f;
    // Neither tab is Layouts, the view type of the panel that brings PinDiagram, so the panel must
    // answer without being selected.
    for (const int tab : {ViewType::Parts, ViewType::RawMaterials})
    {
        f.view.tab = tab;
        EXPECT_TRUE(f.Run(CmdId::PinDiagram)) << tab;
        EXPECT_TRUE(f.Run(CmdId::Preferences)) << tab;
        // No set has it: the view's own handlers take it.
        EXPECT_FALSE(f.Run(CmdId::Undo)) << tab;
    }
    EXPECT_EQ(f.ran, "panel preferences panel preferences ");
}

TEST(CommandSetRouting, KeysAreCollectedAndAHintOfASetsFlagsRefreshesTheCommandBars)
{
    RoutingFixture f;
    const std::vector<ACCEL> keys = f.manager->GetCommandKeys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].cmd, CmdId::Preferences);

    // Drops the calls recorded during setup, so the counts below come from the two hints alone.
    f.view.calls.clear();
    // No set in the fixture named the labor flag, so this hint must leave the command bars alone.
    UpdateHint labor;
    labor.AddFlags(HintFlags::Labor);
    f.manager->RouteUpdate(labor);
    EXPECT_TRUE(f.view.Calls("UpdateCommandBars").empty());
    UpdateHint pricing;
    pricing.AddFlags(HintFlags::Pricing);
    f.manager->RouteUpdate(pricing);
    EXPECT_EQ(f.view.Calls("UpdateCommandBars").size(), 1u);
}

TEST(CommandSetRouting, CommandSetsAreMadeOnce)
{
    RoutingFixture f;
    // The fixture has already made the sets. Were they added a second time, the key of Preferences
    // would be collected twice and the count below would be 2.
    f.manager->CreateCommandSets();
    f.view.tab = ViewType::Parts;
    f.Run(CmdId::Preferences);
    EXPECT_EQ(f.ran, "preferences ");
    EXPECT_EQ(f.manager->GetCommandKeys().size(), 1u);
}
} // namespace

TEST(CommandSetRouting, LabelsPrintingReachesTheViewsLabelsPrintingThroughTheProgramsSets)
{
    FakeView view;
    MainPanelFactories factories;
    RegisterMainPanels(factories);
    ViewMgr::Services services;
    services.panels = &factories;
    ViewMgr manager(&view, nullptr, nullptr, services);
    // CreatePanels is not called here, so the label commands are answered without a panel having
    // been made.
    manager.CreateCommandSets();
    CCmdTarget owner;
    EXPECT_TRUE(manager.RouteCommand(CmdId::PrintLabels, CN_COMMAND, nullptr, nullptr, &owner));
    EXPECT_TRUE(manager.RouteCommand(CmdId::PreviewLabels, CN_COMMAND, nullptr, nullptr, &owner));
    EXPECT_EQ(view.Calls("PrintLabels").size(), 1u);
    EXPECT_EQ(view.Calls("PreviewLabels").size(), 1u);
}
