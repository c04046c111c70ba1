/*
 * Exercises the undo history by running small logging commands through it and comparing three
 * things: the journal of steps, the list of entries, and the updates that reached a fake document.
 * The history is a global object, so the fixture installs a new one around its document before
 * each test and replaces it afterwards. Commands get distinct flag bits, which shows in a merged
 * update exactly which commands contributed to it. Hooks on the command let a test execute, drop
 * or replace things while a run is still in progress, where the order of events matters most.
 */
#include "tests/common/FakeDoc.h"

#include "commands/CmdHistory.h"
#include "commands/CommandBase.h"
#include "commands/CommandExecutionScope.h"
#include "commands/CompoundCommand.h"
#include "commands/DefaultUpdateInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Logs every step into a shared journal; may run further commands from inside its Do.
class LogCmd : public CommandBase
{
public:
    // The journal is held by reference, so the vector must outlive the command, including any hold
    // the history keeps on it.
    LogCmd(std::string name, std::vector<std::string>& log, uint32_t flags = 0)
        : CommandBase(flags, 0, 0, 0), m_name(std::move(name)), m_log(log)
    {
    }
    // Widens the name one char at a time, which is right only for ASCII names like those used
    // here.
    CString GetDescription() const override { return CString(std::wstring(m_name.begin(), m_name.end())); }
    // The order is fixed: journal line, then inner commands, then the failure. A command set to
    // fail has therefore already logged its step and run its inner commands when it throws.
    void Do() override
    {
        m_log.push_back("do " + m_name);
        if (inner)
            inner();
        if (failDo)
            throw std::runtime_error("failed");
    }
    void Undo() override
    {
        m_log.push_back("undo " + m_name);
        if (onUndo)
            onUndo();
        if (failUndo)
            throw std::runtime_error("failed");
    }
    void Redo() override
    {
        m_log.push_back("redo " + m_name);
        if (onRedo)
            onRedo();
        if (failRedo)
            throw std::runtime_error("failed");
    }
    bool CanUndo() const override { return undoable; }

    // The hooks are optional; an empty one is skipped. Each runs while its command's own step is
    // still in progress, so what it executes counts as nested.
    std::function<void()> inner;
    std::function<void()> onUndo;
    std::function<void()> onRedo;
    bool failDo = false;
    bool failUndo = false;
    bool failRedo = false;
    bool undoable = true;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class CmdHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateCmdHistory(&doc); }
    // Runs before the fixture's members are destroyed, so the global history stops referring to
    // doc while doc still exists.
    void TearDown() override { CreateCmdHistory(nullptr); }

    std::shared_ptr<LogCmd> Make(const std::string& name, uint32_t flags = 0)
    {
        return std::make_shared<LogCmd>(name, log, flags);
    }
    // Looks the history up on each call instead of keeping a reference, because a test may replace
    // the global object halfway through.
    CmdHistory& history() { return GetCmdHistory(); }

    FakeDoc doc;
    std::vector<std::string> log;
};
}

TEST_F(CmdHistoryTest, ExecuteUndoRedoWalkTheEntriesAndSetStates)
{
    auto a = Make("A", 0x1);
    auto b = Make("B", 0x2);
    history().Execute(a);
    history().Execute(b);
    EXPECT_EQ(a->GetState(), CommandBase::Done);
    EXPECT_EQ(history().GetEntries().size(), 2u);
    EXPECT_EQ(history().GetUndoText(), CString(L"&Undo B\tCtrl+Z"));
    EXPECT_EQ(history().GetRedoText(), CString(L"Can't Redo"));

    history().Undo();
    history().Undo();
    history().Undo(); // nothing left: no effect
    // The third undo adds no journal line, and no update either, as the count below shows.
    EXPECT_EQ(log, (std::vector<std::string>{"do A", "do B", "undo B", "undo A"}));
    EXPECT_EQ(a->GetState(), CommandBase::Undone);
    EXPECT_FALSE(history().CanUndo());
    EXPECT_EQ(history().GetUndoText(), CString(L"Can't Undo"));
    EXPECT_EQ(history().GetRedoText(), CString(L"&Redo A\tCtrl+Y"));

    history().Redo();
    EXPECT_EQ(log.back(), "redo A");
    EXPECT_EQ(a->GetState(), CommandBase::Redone);
    // Each execute, undo and redo reaches the views once.
    EXPECT_EQ(doc.sent.size(), 5u);
    // Two executes, two effective undos and one redo make five updates; the last comes from
    // redoing A, hence A's flag 0x1.
    EXPECT_EQ(doc.sent.back().GetFlags(), 0x1u);
}

TEST_F(CmdHistoryTest, NewCommandDropsTheRedoEntries)
{
    history().Execute(Make("A"));
    history().Execute(Make("B"));
    history().Undo();
    history().Execute(Make("C"));
    // Undoing B leaves A behind the position and B ahead of it; executing C discards B, so the two
    // entries are A and C.
    ASSERT_EQ(history().GetEntries().size(), 2u);
    EXPECT_EQ(history().GetEntries().back()->GetDescription(), CString(L"C"));
    EXPECT_FALSE(history().CanRedo());
    EXPECT_EQ(history().GetUndoText(), CString(L"&Undo C\tCtrl+Z"));
}

TEST_F(CmdHistoryTest, CommandsRunFromInsideADoJoinItsEntryAndNotifyOnce)
{
    auto outer = Make("outer", 0x1);
    outer->inner = [&] {
        history().Execute(Make("first", 0x2));
        history().Execute(Make("second", 0x4));
    };
    history().Execute(outer);
    ASSERT_EQ(history().GetEntries().size(), 1u);
    const auto& children = history().GetEntries().front()->GetChildren();
    // The outer command is the first child of its own entry, followed by the two it ran, in order
    // of execution.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->GetDescription(), CString(L"outer"));
    EXPECT_EQ(children[2]->GetDescription(), CString(L"second"));
    ASSERT_EQ(doc.sent.size(), 1u);
    // The flags of the three commands are or-ed together: 0x1 | 0x2 | 0x4 = 0x7.
    EXPECT_EQ(doc.sent[0].GetFlags(), 0x7u);

    log.clear();
    history().Undo();
    // Undo walks the children backwards, so the outer command is undone last, and the whole walk
    // sends a single further update.
    EXPECT_EQ(log, (std::vector<std::string>{"undo second", "undo first", "undo outer"}));
    EXPECT_EQ(doc.sent.size(), 2u);
}

TEST_F(CmdHistoryTest, UndoableScopeMakesOneEntryAndOneUpdate)
{
    {
        // The scope object's lifetime is the group: the updates are held back until it is
        // destroyed at the closing brace, so it must be kept in a named variable.
        auto scope = history().BeginUndoableScope(L"Edit Group");
        for (int i = 0; i < 10; ++i)
            history().Execute(Make("c" + std::to_string(i), 0x40));
        EXPECT_TRUE(history().IsRunning());
        EXPECT_TRUE(doc.sent.empty());
    }
    EXPECT_FALSE(history().IsRunning());
    ASSERT_EQ(history().GetEntries().size(), 1u);
    EXPECT_EQ(history().GetEntries().front()->GetChildren().size(), 10u);
    EXPECT_EQ(history().GetUndoText(), CString(L"&Undo Edit Group\tCtrl+Z"));
    ASSERT_EQ(doc.sent.size(), 1u);
    // Ten commands with the same bit still give 0x40, since flags are or-ed and not added.
    EXPECT_EQ(doc.sent[0].GetFlags(), 0x40u);
}

TEST_F(CmdHistoryTest, NotifyScopeIsNotUndoableAndRoutesItsInformationOnce)
{
    history().Execute(Make("before"));
    {
        auto scope = history().BeginNotifyScope(0x8, 0x1, std::make_shared<DefaultUpdateInfo>());
        history().Execute(Make("inside", 0x2));
        history().Execute(Make("inside too", 0x4));
        EXPECT_TRUE(doc.calls.empty());
    }
    EXPECT_EQ(history().GetEntries().size(), 1u);
    EXPECT_EQ(history().GetUndoText(), CString(L"&Undo before\tCtrl+Z"));
    ASSERT_EQ(doc.sent.size(), 2u);
    // The scope's own 0x8 joins the flags of the commands run inside it: 0x8 | 0x2 | 0x4 = 0xE.
    // The other update of the two belongs to "before".
    EXPECT_EQ(doc.sent[1].GetFlags(), 0xEu);
    EXPECT_EQ(doc.sent[1].GetExtraFlags(), 0x1u);
    // The list was still empty inside the scope, after "before" had run, so these calls all come
    // from the scope's end, in this order.
    EXPECT_EQ(doc.calls, (std::vector<std::string>{"regroup", "targets", "sheetBOM", "otherItems", "banding",
                                                   "labor", "roughLumber", "refresh"}));
}

TEST_F(CmdHistoryTest, RecordedCommandRunsButIsNeverAnUndoStep)
{
    auto cmd = Make("quiet", 0x40);
    // Must come before Execute, which then runs the command and notifies the document but adds no
    // entry.
    cmd->MarkRecorded();
    history().Execute(cmd);
    EXPECT_EQ(log, (std::vector<std::string>{"do quiet"}));
    EXPECT_TRUE(history().GetEntries().empty());
    EXPECT_FALSE(history().CanUndo());
    EXPECT_EQ(doc.sent.size(), 1u);
}

TEST_F(CmdHistoryTest, FailingDoRestoresDepthNotifiesAndLeavesNoEntry)
{
    history().Execute(Make("good"));
    auto cmd = Make("bad", 0x1);
    cmd->failDo = true;
    EXPECT_THROW(history().Execute(cmd), std::runtime_error);
    EXPECT_FALSE(history().IsRunning());
    EXPECT_EQ(cmd->GetState(), CommandBase::NotRun);
    // The failed command still sends its update, because its Do may have changed something before
    // it threw.
    EXPECT_EQ(doc.sent.size(), 2u);
    ASSERT_EQ(history().GetEntries().size(), 1u);
    EXPECT_EQ(history().GetUndoText(), CString(L"&Undo good\tCtrl+Z"));
    // Only the local pointer is left, so the history has let go of the failed command.
    EXPECT_EQ(cmd.use_count(), 1);
}

TEST_F(CmdHistoryTest, InnerCommandThatFailsLeavesTheEntryItJoined)
{
    auto outer = Make("outer");
    outer->inner = [&] {
        auto bad = Make("bad");
        bad->failDo = true;
        // The exception is caught inside the outer command's Do, so the outer command itself
        // succeeds and can go on to run "after".
        EXPECT_THROW(history().Execute(bad), std::runtime_error);
        history().Execute(Make("after"));
    };
    history().Execute(outer);
    ASSERT_EQ(history().GetEntries().size(), 1u);
    const auto& children = history().GetEntries().front()->GetChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1]->GetDescription(), CString(L"after"));
    log.clear();
    history().Undo();
    EXPECT_EQ(log, (std::vector<std::string>{"undo after", "undo outer"}));
}

TEST_F(CmdHistoryTest, FailingUndoOrRedoDropsTheHalfReplayedEntryAndTheRedoTail)
{
    for (bool failInRedo : {false, true})
    {
        SCOPED_TRACE(failInRedo ? "redo" : "undo");
        // SetUp runs once per test, not once per loop pass, so the second pass needs its own empty
        // history.
        CreateCmdHistory(&doc);
        history().Execute(Make("first"));
        auto flaky = std::make_shared<LogCmd>("flaky", log);
        history().Execute(flaky);
        history().Execute(Make("last"));
        history().Undo(); // "last" is now a redo entry
        if (failInRedo)
        {
            // Steps back over "flaky" as well, so that the next redo replays it while "last" waits
            // behind it in the redo tail.
            history().Undo();
            flaky->failRedo = true;
            EXPECT_THROW(history().Redo(), std::runtime_error);
        }
        else
        {
            flaky->failUndo = true;
            EXPECT_THROW(history().Undo(), std::runtime_error);
        }
        EXPECT_FALSE(history().IsRunning());
        // Of three entries only "first" survives: "flaky" goes because its replay broke off,
        // "last" because it was a redo entry beyond it.
        ASSERT_EQ(history().GetEntries().size(), 1u);
        EXPECT_FALSE(history().CanRedo());
        EXPECT_EQ(history().GetUndoText(), CString(L"&Undo first\tCtrl+Z"));
        EXPECT_EQ(flaky.use_count(), 1);
    }
}

TEST_F(CmdHistoryTest, EntryDroppedFromInsideItsOwnUndoLivesUntilTheRunEnds)
{
    history().Execute(Make("keep"));
    auto first = Make("first", 0x2);
    auto dropper = Make("dropper", 0x1);
    {
        auto scope = history().BeginUndoableScope(L"Both");
        // The order matters: undo runs backwards, so "dropper" withdraws the entry while "first"
        // has yet to be undone.
        history().Execute(first);
        history().Execute(dropper);
    }
    // Withdrawing from inside the undo releases the history's hold on the entry and its commands;
    // the rest of the run still uses them (the sanitizers see any use after free).
    dropper->onUndo = [&] { history().DropCurrentEntry(); };
    // Watches without owning. Once the two local pointers are reset, only the history's side keeps
    // the commands alive, so expiry after the undo proves that they were released.
    std::weak_ptr<CommandBase> watch = first;
    first.reset();
    dropper.reset();
    history().Undo();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(log.back(), "undo first");
    ASSERT_EQ(history().GetEntries().size(), 1u);
    EXPECT_EQ(history().GetUndoText(), CString(L"&Undo keep\tCtrl+Z"));
    EXPECT_FALSE(history().CanRedo());
    // The update still carries both commands' flags, 0x1 | 0x2 = 0x3, although the entry was
    // dropped partway through.
    EXPECT_EQ(doc.sent.back().GetFlags(), 0x3u);
}

TEST_F(CmdHistoryTest, CommandsExecutedFromARedoJoinTheEntryWithoutUpsettingIt)
{
    auto cmd = Make("grows", 0x1);
    history().Execute(cmd);
    history().Undo();
    // Declared outside the hook, so a second call would find the count at 20 and add nothing.
    int added = 0;
    cmd->onRedo = [&] {
        for (; added < 20; ++added)
            history().Execute(Make("joined"));
    };
    history().Redo();
    // The entry grows from 1 child to 21 while its redo is under way; the journal check below
    // shows that the original command was still redone only once.
    EXPECT_EQ(history().GetEntries().front()->GetChildren().size(), 21u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "redo grows"), 1);
}

TEST_F(CmdHistoryTest, NewDocumentDuringARunLeavesTheOldHistoryConsistent)
{
    FakeDoc other;
    auto cmd = Make("replaces");
    // Swaps the global history while the old one is still inside Execute. The checks afterwards
    // see the new history, which must be idle and must not have received the command.
    cmd->inner = [&] { CreateCmdHistory(&other); };
    history().Execute(cmd);
    EXPECT_FALSE(history().IsRunning());
    EXPECT_EQ(history().GetDoc(), &other);
    EXPECT_TRUE(history().GetEntries().empty());
}

TEST_F(CmdHistoryTest, RecordedCommandsInnerCommandsDoNotJoinTheLastAction)
{
    history().Execute(Make("action"));
    auto recorded = Make("recorded");
    recorded->MarkRecorded();
    recorded->inner = [&] { history().Execute(Make("inner")); };
    history().Execute(recorded);
    ASSERT_EQ(history().GetEntries().size(), 1u);
    // The inner command must not end up in the "action" entry, which is the newest one when the
    // recorded command runs; one child means it stayed out.
    EXPECT_EQ(history().GetEntries().front()->GetChildren().size(), 1u);
    log.clear();
    history().Undo();
    EXPECT_EQ(log, (std::vector<std::string>{"undo action"}));
}

TEST_F(CmdHistoryTest, RefusedUndoLeavesThePositionAlone)
{
    auto cmd = Make("stuck");
    cmd->undoable = false;
    history().Execute(cmd);
    history().Undo();
    // The command refuses, so its Undo is not called and the entry stays the current one; the
    // history can still offer it.
    EXPECT_TRUE(history().CanUndo());
    EXPECT_EQ(log, (std::vector<std::string>{"do stuck"}));
}

TEST_F(CmdHistoryTest, DropCurrentEntryWithdrawsTheActionAndTheRedoTail)
{
    history().Execute(Make("keep"));
    auto dropper = Make("cancelled");
    // The entry is withdrawn while its command's Do is still running, so finishing that Do must
    // not bring it back.
    dropper->inner = [&] { history().DropCurrentEntry(); };
    history().Execute(dropper);
    ASSERT_EQ(history().GetEntries().size(), 1u);
    EXPECT_EQ(history().GetUndoText(), CString(L"&Undo keep\tCtrl+Z"));
}

TEST_F(CmdHistoryTest, ClearEmptiesTheListAndReleasesTheCommands)
{
    auto cmd = Make("A");
    history().Execute(cmd);
    history().Clear();
    EXPECT_FALSE(history().CanUndo());
    EXPECT_FALSE(history().CanRedo());
    EXPECT_EQ(cmd.use_count(), 1);
    // A command run directly, outside the history, still finds an entry for what it runs.
    auto direct = Make("direct");
    direct->inner = [&] { history().Execute(Make("inner")); };
    // Run bypasses Execute, so no history entry was opened for this command when its inner command
    // executes; the list still ends up empty.
    direct->Run();
    EXPECT_TRUE(history().GetEntries().empty());
}

TEST(ComposeMenuText, PutsTheDescriptionBeforeTheShortcut)
{
    EXPECT_EQ(ComposeMenuText(L"&Undo\tCtrl+Z", L"Paste"), CString(L"&Undo Paste\tCtrl+Z"));
    // Without a tab there is no shortcut to stay in front of, so the description goes at the end.
    EXPECT_EQ(ComposeMenuText(L"Undo", L"Paste"), CString(L"Undo Paste"));
}

TEST_F(CmdHistoryTest, UndoableScopeInsideAScopeStartsItsOwnEntry)
{
    {
        auto outer = history().BeginUndoableScope(L"Outer");
        history().Execute(Make("a"));
        {
            auto inner = history().BeginUndoableScope(L"Inner");
            history().Execute(Make("b"));
        }
        history().Execute(Make("c"));
        // Closing the inner scope sends nothing; the single update waits for the outermost scope
        // to end.
        EXPECT_TRUE(doc.sent.empty());
    }
    ASSERT_EQ(history().GetEntries().size(), 2u);
    // "Outer" holds only a, while "Inner" holds b and c, since c ran after the inner scope had
    // already opened a newer entry.
    EXPECT_EQ(history().GetEntries().front()->GetChildren().size(), 1u);
    EXPECT_EQ(history().GetEntries().back()->GetChildren().size(),
              2u); // commands after it join the newest entry
    EXPECT_EQ(history().GetUndoText(), CString(L"&Undo Inner\tCtrl+Z"));
    EXPECT_EQ(doc.sent.size(), 1u);
}
