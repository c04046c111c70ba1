/*
 * Checks that changes to parts run through the command history and can be undone. The first tests
 * build commands by hand, while the later ones drive a tracker that works on copies of parts and
 * executes the commands itself. The tracker is wired to fakes for the parts list, the details
 * panel and the host, which record what they are asked to do. A test then judges the outcome from
 * the part, the history and those records. Executing a command needs a history bound to a parts
 * document, which the fixtures set up first.
 */
#include "PartsTestSupport.h"
#include "commands/CompoundCommand.h"
#include "platform/core/Prompt.h"
#include "project/CPartEdit.h"
#include "project/MultiPartEditTracker.h"
#include "project/ReoptimizeUnplacedPartsCmd.h"

#include <stdexcept>

namespace
{
class PartEdit : public PartsTest
{
protected:
    void SetUp() override
    {
        PartsTest::SetUp();
        // The history is reached globally and is handed the address of this fixture's document, so
        // commands executed in a test body act on doc.
        CreateCmdHistory(&doc);
    }
    void TearDown() override
    {
        // gtest calls TearDown before the fixture's members are destroyed, so the history is
        // replaced while doc is still alive and is not left pointing at a dead object.
        CreateCmdHistory(nullptr);
        PartsTest::TearDown();
    }

    FakePartsDoc doc;
};

// Logs requests by name in the order they arrive, so a test can compare whole sequences. The two
// row queries and SetEditTracker leave no entry.
class FakePartsList : public IPartsListMgr
{
public:
    explicit FakePartsList(MultiPartEditTracker& tracker) : m_tracker(tracker) {}
    void FinishCellEdit() override { calls.push_back("finish"); }
    void CancelCellEditAndRedraw() override { calls.push_back("cancel"); }
    void RedrawAllRows() override { calls.push_back("redraw"); }
    void SetEditTracker(MultiPartEditTracker*) override {}
    void RedrawEditedRow() override { calls.push_back("redraw row"); }
    void BeginEditCurrentRow() override
    {
        calls.push_back("begin");
        // Closes the loop between list and tracker: MarkEdited on a single part asks the list to
        // begin, and the list answers by starting the edit in the tracker. Without this call the
        // log would show "begin" but no edit would be started.
        m_tracker.BeginSingleEdit();
    }
    // The two queries give opposite answers, so a tracker that mixed up previous and next would be
    // noticed.
    bool HasRowBeforeSelection() const override { return false; }
    bool HasRowAfterSelection() const override { return true; }
    void MoveToPreviousRow() override { calls.push_back("previous"); }
    void MoveToNextRow() override { calls.push_back("next"); }
    void NotifySelection() override { calls.push_back("notify"); }

    std::vector<std::string> calls;

private:
    MultiPartEditTracker& m_tracker;
};

// A details panel whose pending group change is a new description.
class FakeDetails : public IPartDetailsPanel
{
public:
    void Refresh() override { ++refreshed; }
    void Clear() override { ++cleared; }
    // Writes to the copy alone and ignores the original. The same pending text goes to whichever
    // part is passed, so a group commit should leave all its parts with one description.
    void ApplyPendingChanges(const CPartEx&, CPartEx& copy) override { copy.SetDescription(pending); }
    void Notify(uint64_t flags, uint64_t extraFlags) override { notified.emplace_back(flags, extraFlags); }

    CString pending = L"Grouped";
    int refreshed = 0;
    int cleared = 0;
    std::vector<std::pair<uint64_t, uint64_t>> notified;
};

class FakeHost : public IPartEditHost
{
public:
    bool IsProjectLocked() const override { return locked; }
    // Returns no command, so callers must cope with null. The recorded vector is what shows that
    // unpinning was requested, and for which parts.
    std::shared_ptr<CommandBase> MakeUnpinCommand(const std::vector<CMilledPart*>& parts) override
    {
        unpinned = parts;
        return nullptr;
    }

    bool locked = false;
    std::vector<CMilledPart*> unpinned;
};

class Tracker : public PartEdit
{
protected:
    FakeHost host;
    // Declaration order matters here: the tracker takes the address of host, and the list binds a
    // reference to the tracker, so each must follow the member it uses.
    MultiPartEditTracker tracker{&host};
    FakePartsList list{tracker};
    FakeDetails details;
    CMilledPart a;
    CMilledPart b;
    CMilledPart c;

    void SetUp() override
    {
        PartEdit::SetUp();
        tracker.SetPartsList(&list);
        tracker.SetDetailsPanel(&details);
    }
};
} // namespace

TEST_F(PartEdit, UndoRestoresTheWholePart)
{
    CMilledPart part;
    part.SetDescription(L"Side");
    part.SetNotes(L"before");
    part.SetWidth(Inches(10));
    auto* edited = new CMilledPart(part);
    edited->SetWidth(Inches(12));
    edited->SetNotes(L"after");
    auto command = std::make_shared<CPartEdit>(&part, edited);
    // The hint and description are read before the command has run, so construction alone must
    // make them ready.
    EXPECT_EQ(command->GetHint().GetFlags(), 0x40A019u);
    EXPECT_EQ(command->GetHint().GetExtraFlags(), 0x1u);
    EXPECT_EQ(command->GetDescription(), CString(L"Edit Part"));
    GetCmdHistory().Execute(command);
    EXPECT_TRUE(part.GetWidth().IsEqual(Inches(12)));
    EXPECT_EQ(part.GetNotes(), CString(L"after"));
    GetCmdHistory().Undo();
    EXPECT_TRUE(part.GetWidth().IsEqual(Inches(10)));
    EXPECT_EQ(part.GetNotes(), CString(L"before"));
    EXPECT_EQ(part.GetDescription(), CString(L"Side"));
    GetCmdHistory().Redo();
    EXPECT_TRUE(part.GetWidth().IsEqual(Inches(12)));
    // Execute, Undo and Redo each pass one edit through the document, which makes three.
    EXPECT_EQ(doc.edits, 3);
}

TEST_F(PartEdit, DescriptionNamesTheKindOfPart)
{
    CNonMilledPart item;
    CLaborPart labor;
    // The wording follows the class of the part: a milled part gives "Edit Part", while these two
    // give "Edit Item" and "Edit Labor Item".
    EXPECT_EQ(CPartEdit(&item, new CNonMilledPart(item)).GetDescription(), CString(L"Edit Item"));
    EXPECT_EQ(CPartEdit(&labor, new CLaborPart(labor)).GetDescription(), CString(L"Edit Labor Item"));
}

TEST_F(PartEdit, OtherItemEditGoesThroughTheDocument)
{
    CNonMilledPart item;
    auto* edited = new CNonMilledPart(item);
    edited->SetAmount(6);
    auto command = std::make_shared<CPartEdit>(&item, edited);
    EXPECT_EQ(command->GetHint().GetFlags(), 0x201Au);
    GetCmdHistory().Execute(command);
    EXPECT_DOUBLE_EQ(item.GetAmount(), 6.0);
    GetCmdHistory().Undo();
    // The test never sets 1.0; it is the amount a newly constructed item starts with.
    EXPECT_DOUBLE_EQ(item.GetAmount(), 1.0);
}

// Uses the base fixture and calls Do directly, so the document comes from SetDoc and not from a
// history. A document of another kind must raise logic_error.
TEST_F(PartsTest, PartEditWithoutAPartsDocumentIsRefused)
{
    FakeDoc plain;
    CMilledPart part;
    CPartEdit command(&part, new CMilledPart(part));
    command.SetDoc(&plain);
    EXPECT_THROW(command.Do(), std::logic_error);
}

TEST_F(PartEdit, ReoptimizeClearsDraggedOffCopiesOfUnplacedPartsAndUndoRestoresThem)
{
    CMilledPart unplaced;
    unplaced.SetCopies(10);
    unplaced.AddPinnedCopies(2);
    unplaced.SetPlacedCopies(5);
    // 5 placed and 2 pinned copies leave 3 of the 10, the same 3 that were dragged off. The part
    // must still count as unplaced, so its count drops to 0. The other part has 4 of 4 placed and
    // keeps its 1.
    unplaced.SetDraggedOffCopies(3);
    CMilledPart placed;
    placed.SetCopies(4);
    placed.SetPlacedCopies(4);
    placed.SetDraggedOffCopies(1);
    doc.milledParts = {&unplaced, &placed};
    auto command = std::make_shared<ReoptimizeUnplacedPartsCmd>();
    EXPECT_EQ(command->GetHint().GetFlags(), 0x402019u);
    EXPECT_EQ(command->GetHint().GetExtraFlags(), 0x1u);
    EXPECT_EQ(command->GetDescription(), CString(L"Reoptimize Unplaced Parts"));
    GetCmdHistory().Execute(command);
    EXPECT_EQ(unplaced.GetDraggedOffCopies(), 0);
    EXPECT_EQ(placed.GetDraggedOffCopies(), 1);
    GetCmdHistory().Undo();
    EXPECT_EQ(unplaced.GetDraggedOffCopies(), 3);
    // Undo empties the saved counts, yet the Redo below must still clear the dragged-off count
    // again.
    EXPECT_TRUE(command->GetSavedCounts().empty());
    GetCmdHistory().Redo();
    EXPECT_EQ(unplaced.GetDraggedOffCopies(), 0);
}

TEST_F(Tracker, SingleEditCommitsOneUndoableEdit)
{
    tracker.SetParts({&a});
    EXPECT_EQ(tracker.GetMode(), MultiPartEditTracker::OnePart);
    tracker.BeginSingleEdit();
    ASSERT_TRUE(tracker.IsSingleEditStarted());
    CPartEx* copy = tracker.GetFirstPart();
    // The tracker hands out a working copy once the edit has started, so text typed into it does
    // not reach the original before the commit.
    ASSERT_NE(copy, &a);
    copy->SetDescription(L"Edited");
    // Setting the parts while editing is ignored.
    tracker.SetParts({&b});
    EXPECT_EQ(tracker.GetFirstPart(), copy);
    tracker.CommitSingleEdit(&a);
    EXPECT_EQ(a.GetDescription(), CString(L"Edited"));
    // A commit also lets go of the part, so SetParts is needed before another edit.
    EXPECT_EQ(tracker.GetMode(), MultiPartEditTracker::NoPart);
    EXPECT_FALSE(tracker.IsEditFlagSet());
    EXPECT_EQ(list.calls.back(), "redraw");
    GetCmdHistory().Undo();
    EXPECT_TRUE(a.GetDescription().IsEmpty());
}

TEST_F(Tracker, CancelledSingleEditChangesNothing)
{
    tracker.SetParts({&a});
    tracker.MarkEdited();
    EXPECT_EQ(list.calls, std::vector<std::string>{"begin"});
    ASSERT_TRUE(tracker.IsSingleEditStarted());
    tracker.GetFirstPart()->SetDescription(L"Dropped");
    tracker.CancelSingleEdit();
    EXPECT_TRUE(a.GetDescription().IsEmpty());
    EXPECT_EQ(tracker.GetMode(), MultiPartEditTracker::NoPart);
    // The dropped text lived in the working copy and no command was executed, so there is nothing
    // to undo.
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}

TEST_F(Tracker, GroupEditIsOneUndoStep)
{
    tracker.SetParts({&a, &b, &c});
    EXPECT_EQ(tracker.GetMode(), MultiPartEditTracker::SeveralParts);
    tracker.CommitGroupEdit();
    // No edit was marked yet, so this commit does nothing even though the panel has a pending
    // description.
    EXPECT_FALSE(GetCmdHistory().CanUndo());
    tracker.MarkEdited();
    tracker.CommitGroupEdit();
    for (CMilledPart* part : {&a, &b, &c})
        EXPECT_EQ(part->GetDescription(), CString(L"Grouped"));
    // Three changed parts give a single history entry, which is why one Undo below clears all
    // three descriptions.
    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    EXPECT_EQ(GetCmdHistory().GetEntries().front()->GetDescription(), CString(L"Group Edit"));
    EXPECT_FALSE(tracker.IsEditFlagSet());
    EXPECT_EQ(details.notified.back(), std::make_pair(uint64_t{0x18000}, uint64_t{0}));
    GetCmdHistory().Undo();
    for (CMilledPart* part : {&a, &b, &c})
        EXPECT_TRUE(part->GetDescription().IsEmpty());
}

TEST_F(Tracker, LockedProjectShowsTheLockMessageAndNeverTheUnpinPrompt)
{
    // The pinned copy would normally lead to the unpin question. Exactly one question, about the
    // lock, shows that the lock is tested first and ends the check.
    a.AddPinnedCopies(1);
    tracker.SetParts({&a});
    host.locked = true;
    CScriptedPromptProvider prompts({IDOK});
    CPromptProviderScope scope(&prompts);
    EXPECT_FALSE(tracker.CanEdit());
    const auto questions = prompts.GetQuestions();
    ASSERT_EQ(questions.size(), 1u);
    // MB_TYPEMASK strips the icon and default-button bits, leaving the button set to compare.
    EXPECT_EQ(questions[0].type & MB_TYPEMASK, MB_OK);
    EXPECT_GE(questions[0].text.Find(L"locked"), 0);
    EXPECT_TRUE(host.unpinned.empty());
}

TEST_F(Tracker, RefusedUnpinPromptRunsNoCommand)
{
    a.AddPinnedCopies(1);
    tracker.SetParts({&a, &b});
    CScriptedPromptProvider prompts({IDCANCEL});
    CPromptProviderScope scope(&prompts);
    EXPECT_FALSE(tracker.UnpinIfPinned(227));
    // Cancelling must stop the call before the host is asked for a command.
    EXPECT_TRUE(host.unpinned.empty());
    EXPECT_FALSE(GetCmdHistory().CanUndo());
    ASSERT_EQ(prompts.GetQuestions().size(), 1u);
    EXPECT_GE(prompts.GetQuestions()[0].text.Find(L"pinned layout diagram"), 0);
}

TEST_F(Tracker, AgreedUnpinPromptUnpinsEveryPartShown)
{
    a.AddPinnedCopies(1);
    tracker.SetParts({&a, &b});
    CScriptedPromptProvider prompts({IDOK});
    CPromptProviderScope scope(&prompts);
    EXPECT_TRUE(tracker.CanEdit());
    // Only a is pinned, yet b goes to the host as well, because the request covers the whole
    // selection.
    EXPECT_EQ(host.unpinned, (std::vector<CMilledPart*>{&a, &b}));
    EXPECT_GE(prompts.GetQuestions()[0].text.Find(L"A selected part"), 0);
}

TEST_F(Tracker, NoPinnedPartNeedsNoPrompt)
{
    tracker.SetParts({&a});
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    EXPECT_TRUE(tracker.CanEdit());
    EXPECT_TRUE(prompts.GetQuestions().empty());
}

TEST_F(Tracker, PartOnLayoutsNeedsPlacedOrPinnedCopiesOfNoRoughLumber)
{
    tracker.SetParts({&a});
    EXPECT_FALSE(tracker.IsPartOnLayouts());
    a.SetPlacedCopies(1);
    EXPECT_TRUE(tracker.IsPartOnLayouts());
    a.SetOwnMaterial(GetDefaultRoughLumber());
    // The placed copy is still there; changing the material to rough lumber is enough to turn the
    // answer to false.
    EXPECT_FALSE(tracker.IsPartOnLayouts());
}

TEST_F(Tracker, PassThroughsReachThePartsList)
{
    tracker.SelectNextPart();
    tracker.SelectPreviousPart();
    tracker.NotifyAndRedraw();
    // Each move is preceded by "finish", so an open cell edit is closed before the selection
    // leaves its row.
    EXPECT_EQ(list.calls, (std::vector<std::string>{"finish", "next", "finish", "previous", "redraw"}));
    EXPECT_TRUE(tracker.HasNextPart());
    EXPECT_FALSE(tracker.HasPreviousPart());
    EXPECT_EQ(details.notified.back(), std::make_pair(uint64_t{0x20000}, uint64_t{0}));
}
