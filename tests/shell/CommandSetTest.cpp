/*
 * Checks how a CommandSet answers routed command messages and how MainPanelFactories builds such
 * sets. A message goes in through OnCmdMsg with an id, a code and an owner, and the boolean result
 * tells the router whether to stop there. The tests tell running a command, updating its item and
 * merely asking for a handler apart by counting handler calls. The last test registers makers and
 * looks at the sets they fill.
 */
#include "shell/CommandSet.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CCmdUI.h"
#include "shell/CommandIds.h"
#include "shell/IView.h"
#include "shell/IViewMgr.h"
#include "shell/MainPanelFactories.h"
#include "shell/ViewType.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// What an update handler did to the item.
class RecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetCheck(int check) override { checked = check; }
    // -1 means that the method was not called, which keeps an untouched item apart from one that
    // was disabled or unchecked with 0.
    int enabled = -1;
    int checked = -1;
};

TEST(CommandSet, RunsAndUpdatesOnlyItsOwnCommands)
{
    int runs = 0;
    CommandSet commands;
    commands.Add(
        CmdId::Preferences, [&runs] { ++runs; }, [](CCmdUI* ui) { ui->SetCheck(1); });
    CCmdTarget owner;

    EXPECT_TRUE(commands.OnCmdMsg(CmdId::Preferences, CN_COMMAND, nullptr, nullptr, &owner));
    EXPECT_EQ(runs, 1);
    // An id the set does not hold gives FALSE, so the message can go on to another target.
    EXPECT_FALSE(commands.OnCmdMsg(CmdId::FilePrint, CN_COMMAND, nullptr, nullptr, &owner));

    RecordingCmdUI ui;
    EXPECT_TRUE(commands.OnCmdMsg(CmdId::Preferences, CN_UPDATE_COMMAND_UI, &ui, nullptr, &owner));
    EXPECT_EQ(ui.checked, 1);
    // Still 1 from the command message above: updating the item must not run the command.
    EXPECT_EQ(runs, 1);
}

TEST(CommandSet, HandlerQueryRunsNothingAndNamesTheOwner)
{
    int runs = 0;
    CommandSet commands;
    // Both handlers raise the same counter, so the final 0 proves that neither ran for either
    // code.
    commands.Add(
        CmdId::Preferences, [&runs] { ++runs; }, [&runs](CCmdUI*) { ++runs; });
    CCmdTarget owner;
    for (const int code : {CN_COMMAND, CN_UPDATE_COMMAND_UI})
    {
        AFX_CMDHANDLERINFO info;
        // With a handler info passed, the call only reports who would handle the id. That is why
        // the update code can go without a CCmdUI here: the handler that would receive it is not
        // called.
        EXPECT_TRUE(commands.OnCmdMsg(CmdId::Preferences, code, nullptr, &info, &owner)) << code;
        EXPECT_EQ(info.pTarget, &owner) << code;
    }
    EXPECT_EQ(runs, 0);
}

TEST(CommandSet, WithoutUpdateHandlerTheRouterGoesOn)
{
    // The router then finds the command handler and enables the item itself.
    CommandSet commands;
    // Added without an update handler, so an update message finds nothing to call, returns FALSE
    // and leaves the item at -1.
    commands.Add(CmdId::Preferences, [] {});
    RecordingCmdUI ui;
    CCmdTarget owner;
    EXPECT_FALSE(commands.OnCmdMsg(CmdId::Preferences, CN_UPDATE_COMMAND_UI, &ui, nullptr, &owner));
    EXPECT_EQ(ui.enabled, -1);
}

TEST(CommandSet, UpdateThatContinuesRoutingLeavesTheItemToTheNextTarget)
{
    CommandSet commands;
    // The handler does run, but ContinueRouting turns the answer into FALSE, as if the set had no
    // entry for the update.
    commands.AddUpdate(CmdId::Preferences, [](CCmdUI* ui) { ui->ContinueRouting(); });
    RecordingCmdUI ui;
    CCmdTarget owner;
    EXPECT_FALSE(commands.OnCmdMsg(CmdId::Preferences, CN_UPDATE_COMMAND_UI, &ui, nullptr, &owner));
    // An update-only entry has no command to run.
    EXPECT_FALSE(commands.OnCmdMsg(CmdId::Preferences, CN_COMMAND, nullptr, nullptr, &owner));
}

TEST(CommandSet, AddingAnIdAgainReplacesItsEntry)
{
    std::string ran;
    CommandSet commands;
    commands.Add(CmdId::Preferences, [&ran] { ran += "first"; });
    // The key is added between the two Add calls, so it would be lost if the second Add replaced
    // the keys along with the handlers.
    commands.AddKey(CmdId::Preferences, FVIRTKEY | FCONTROL, 'K');
    commands.Add(CmdId::Preferences, [&ran] { ran += "second"; });
    ASSERT_EQ(commands.GetCommands().size(), 1u);
    CCmdTarget owner;
    commands.OnCmdMsg(CmdId::Preferences, CN_COMMAND, nullptr, nullptr, &owner);
    EXPECT_EQ(ran, "second");
    // The keys stay with the command.
    ASSERT_EQ(commands.GetKeys().size(), 1u);
}

TEST(CommandSet, KeysAndUpdateHintFlagsAreCollected)
{
    CommandSet commands;
    commands.Add(CmdId::FilePrint, [] {});
    commands.AddKey(CmdId::FilePrint, FVIRTKEY | FCONTROL, 'P');
    // PrintLabels gets a key and a hint flag but no handler; both are collected all the same.
    commands.AddKey(CmdId::PrintLabels, FVIRTKEY | FCONTROL, 'L');
    commands.AddRouteUpdate(CmdId::FilePrint, 0x8);
    commands.AddRouteUpdate(CmdId::PrintLabels, 0x1);
    const std::vector<ACCEL> keys = commands.GetKeys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].cmd, CmdId::FilePrint);
    EXPECT_EQ(keys[0].key, 'P');
    EXPECT_EQ(keys[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(keys[1].cmd, CmdId::PrintLabels);
    // The flags of all commands are joined bit by bit: 0x8 | 0x1 = 0x9.
    EXPECT_EQ(commands.GetRouteUpdateFlags(), 0x9u);
}

TEST(CommandSet, AnswersOnItsTabOrOnAll)
{
    // A set made without a tab answers on all of them.
    EXPECT_TRUE(CommandSet().AnswersOnTab(ViewType::Parts));
    EXPECT_TRUE(CommandSet().AnswersOnTab(ViewType::Layouts));
    const CommandSet layouts(ViewType::Layouts);
    EXPECT_TRUE(layouts.AnswersOnTab(ViewType::Layouts));
    EXPECT_FALSE(layouts.AnswersOnTab(ViewType::Parts));
}

TEST(MainPanelFactories, MakesOneCommandSetPerRegistrationInOrder)
{
    MainPanelFactories factories;
    factories.RegisterCommands(
        [](CommandSet& commands, const CommandContext&) { commands.Add(CmdId::FilePrint, [] {}); });
    factories.RegisterCommands(
        [](CommandSet& commands, const CommandContext&) { commands.Add(CmdId::GroupEdit, [] {}); },
        ViewType::Parts);
    // Neither a tab nor all tabs, and an empty maker: not registered.
    factories.RegisterCommands([](CommandSet&, const CommandContext&) {}, ViewType::Count);
    factories.RegisterCommands(nullptr);

    // The makers here never touch the context.
    alignas(IView) unsigned char view[sizeof(void*)] = {};
    alignas(IViewMgr) unsigned char viewMgr[sizeof(void*)] = {};
    // The context needs two references, but no view or manager is constructed behind them. A maker
    // added to this test must therefore not call through either one.
    const CommandContext context{reinterpret_cast<IView&>(view), reinterpret_cast<IViewMgr&>(viewMgr)};
    const std::vector<CommandSet> sets = factories.MakeCommandSets(context);
    // Four registrations were made and two were refused, so the sets at 0 and 1 are the accepted
    // ones in the order they were registered.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].GetTab(), CommandSet::AllTabs);
    EXPECT_NE(sets[0].Find(CmdId::FilePrint), nullptr);
    EXPECT_EQ(sets[1].GetTab(), ViewType::Parts);
    EXPECT_NE(sets[1].Find(CmdId::GroupEdit), nullptr);
}
} // namespace
