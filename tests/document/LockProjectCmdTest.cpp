/*
 * These tests run LockProjectCmd through the global command history and check the lock state of a
 * FakeDoc, the hints it was sent and the menu texts. The fixture creates the history over its own
 * document before each test. A command that fails to lock must leave no entry behind, and the
 * tests cover this for Execute and Undo.
 */
#include "document/LockProjectCmd.h"

#include "commands/CmdHistory.h"
#include "commands/CommandBase.h"
#include "commands/DocConverter.h"
#include "tests/common/FakeDoc.h"

#include <gtest/gtest.h>

namespace
{
class OtherCmd : public CommandBase
{
public:
    OtherCmd() : CommandBase(0, 0, 0, 0) {}
    CString GetDescription() const override { return L"Edit"; }
    void Do() override {}
    void Undo() override {}
};

class LockProjectCmdTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateCmdHistory(&doc); }
    // The fake document is a member and outlives TearDown, so the history lets go of it while it
    // still exists.
    void TearDown() override { CreateCmdHistory(nullptr); }
    CmdHistory& history() { return GetCmdHistory(); }
    FakeDoc doc;
};
} // namespace

TEST_F(LockProjectCmdTest, LockUndoRedo)
{
    // The argument false makes a command that locks, and true makes one that unlocks.
    history().Execute(std::make_shared<LockProjectCmd>(false));
    EXPECT_EQ(doc.locked, 1);
    EXPECT_EQ(doc.sent.back().GetFlags(), 0x120241u);
    history().Undo();
    EXPECT_EQ(doc.locked, 0);
    EXPECT_EQ(history().GetRedoText(), CString(L"&Redo Lock Project\tCtrl+Y"));
    history().Redo();
    EXPECT_EQ(doc.locked, 1);
}

TEST_F(LockProjectCmdTest, CancelledLockLeavesNoEntry)
{
    history().Execute(std::make_shared<OtherCmd>());
    doc.lockWorks = false;
    history().Execute(std::make_shared<LockProjectCmd>(false));
    EXPECT_EQ(doc.locked, 0);
    EXPECT_EQ(history().GetUndoText(), CString(L"&Undo Edit\tCtrl+Z"));
    EXPECT_EQ(history().GetEntries().size(), 1u);
}

TEST_F(LockProjectCmdTest, UndoOfAnUnlockThatCannotLockDropsItAndTheRedoTail)
{
    doc.locked = 1;
    history().Execute(std::make_shared<OtherCmd>());
    history().Execute(std::make_shared<LockProjectCmd>(true));
    EXPECT_EQ(history().GetUndoText(), CString(L"&Undo Unlock Project\tCtrl+Z"));
    history().Execute(std::make_shared<OtherCmd>());
    // The entries are Edit, Unlock, Edit. This first undo turns the last Edit into the redo tail;
    // the second must relock, fails, and drops both Unlock and that tail, leaving one entry.
    history().Undo();
    doc.lockWorks = false;
    history().Undo();
    EXPECT_EQ(doc.locked, 0);
    EXPECT_FALSE(history().CanRedo());
    EXPECT_EQ(history().GetEntries().size(), 1u);
}

TEST(DocConverter, NoneRegisteredAnswersNull)
{
    SetDocumentConverter(nullptr);
    EXPECT_EQ(DocumentToIDoc(nullptr), nullptr);
}
