/*
 * Runs the insert and delete commands for parts through the real command history and checks the
 * list after each execute, undo and redo. The main concern is who owns a part: the document while
 * it is listed, the command while it is taken out, and a surrounding operation when the command is
 * embedded. The fixture ends each test by dropping the history and then the document, after which
 * no part may be left alive and none may have been deleted twice. The last test covers the stored
 * form of the container.
 */
#include "../../foundation/ArchiveBytes.h"
#include "FakeParts.h"
#include "platform/core/CException.h"
#include "project/commands/CmdHistory.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace
{
// Numbers are collected in list order, so a comparison with Dense checks that each part's number
// matches its place.
std::vector<int> Numbers(const PartContainer<CMilledPart>& list)
{
    std::vector<int> numbers;
    for (const CMilledPart* part : list.GetParts())
        numbers.push_back(part->GetPartID().GetNumber());
    return numbers;
}

std::vector<int> Tags(const PartContainer<CMilledPart>& list)
{
    std::vector<int> tags;
    for (const CMilledPart* part : list.GetParts())
        tags.push_back(part->tag);
    return tags;
}

// The numbers a list of n parts should carry: Dense(4) is {1, 2, 3, 4}.
std::vector<int> Dense(size_t n)
{
    std::vector<int> numbers;
    for (size_t i = 1; i <= n; ++i)
        numbers.push_back(static_cast<int>(i));
    return numbers;
}

class PartListCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fault count is static and outlives a test, so it starts from 0 each time.
        FakePartBase::Faults() = 0;
        doc = std::make_unique<FakePartDoc>();
        CreateCmdHistory(doc.get());
        // Tags and numbers are both 1 to 5 at the start. Numbers change as the list changes but
        // tags stay, so a tag tells which part is where.
        for (int tag = 1; tag <= 5; ++tag)
            doc->milled.Append(new CMilledPart(tag));
    }
    void TearDown() override
    {
        CreateCmdHistory(nullptr); // the history's commands go first, then the document with its parts
        doc.reset();
        EXPECT_TRUE(FakePartBase::Live().empty());
        EXPECT_EQ(FakePartBase::Faults(), 0);
    }
    CMilledPart* At(size_t i) { return doc->milled.GetParts()[i]; }

    std::unique_ptr<FakePartDoc> doc;
};
} // namespace

TEST_F(PartListCommandsTest, ContainerKeepsNumbersDense)
{
    CMilledPart* third = At(2);
    // Remove takes the part out without deleting it, so third stays usable and the test owns it
    // until it is inserted again.
    doc->milled.Remove(third);
    EXPECT_EQ(Numbers(doc->milled), Dense(4));
    EXPECT_EQ(Tags(doc->milled), (std::vector<int>{1, 2, 4, 5}));
    // Numbers count from 1 and indexes from 0, so the part going to index 1 is given number 2
    // first.
    third->GetPartID().SetNumber(2);
    doc->milled.Insert(third, 1);
    EXPECT_EQ(Numbers(doc->milled), Dense(5));
    EXPECT_EQ(Tags(doc->milled), (std::vector<int>{1, 3, 2, 4, 5}));
    doc->milled.Renumber();
    EXPECT_EQ(Numbers(doc->milled), Dense(5));
    auto* stray = new CMilledPart(9);
    stray->GetPartID().SetNumber(7);
    // Index 9 is past the end of a list of five. The failed insert takes no ownership, which is
    // why the test deletes the stray part itself.
    EXPECT_THROW(doc->milled.Insert(stray, 9), std::out_of_range);
    EXPECT_FALSE(doc->milled.Remove(stray));
    delete stray;
}

TEST_F(PartListCommandsTest, DeleteRemovesHighestFirstAndUndoPutsEachBackAtItsNumber)
{
    // Each entry pairs a part with its index before the delete. They are passed in falling order
    // to show that the command sorts them itself.
    auto cmd = std::make_shared<CPartDelete<CMilledPart>>(
        std::vector<CPartDelete<CMilledPart>::Placed>{{At(4), 4}, {At(2), 2}, {At(0), 0}});
    EXPECT_EQ(cmd->GetRemoved().front().first->tag, 1); // sorted by number: 1, 3, 5
    GetCmdHistory().Execute(cmd);
    EXPECT_EQ(Tags(doc->milled), (std::vector<int>{2, 4}));
    EXPECT_EQ(Numbers(doc->milled), Dense(2));
    EXPECT_TRUE(cmd->OwnsParts());
    EXPECT_EQ(cmd->GetDescription(), CString(L"Delete Part"));
    EXPECT_EQ(doc->sent.back().GetFlags(), HintFlags::MilledPartChange);

    GetCmdHistory().Undo();
    // Each index refers to the full list, so the parts must go back lowest first. From {2, 4}, 1
    // at index 0 gives {1, 2, 4}, 3 at index 2 gives {1, 2, 3, 4}, and 5 goes to index 4.
    EXPECT_EQ(Tags(doc->milled), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Numbers(doc->milled), Dense(5));
    EXPECT_FALSE(cmd->OwnsParts());
    const auto grid = doc->sent.back().FindGridHint<CMilledPart>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->action, 2);

    GetCmdHistory().Redo();
    EXPECT_EQ(Tags(doc->milled), (std::vector<int>{2, 4}));
    EXPECT_TRUE(cmd->OwnsParts());
}

TEST_F(PartListCommandsTest, InsertUndoThenANewCommandDeletesTheDroppedParts)
{
    auto* part = new CMilledPart(42);
    part->GetPartID().SetNumber(2);
    auto insert = std::make_shared<CPartInsert<CMilledPart>>(part, 1);
    EXPECT_TRUE(insert->OwnsParts()); // handed over with the command
    GetCmdHistory().Execute(insert);
    EXPECT_FALSE(insert->OwnsParts());
    EXPECT_EQ(Tags(doc->milled), (std::vector<int>{1, 42, 2, 3, 4, 5}));
    EXPECT_EQ(Numbers(doc->milled), Dense(6));
    EXPECT_EQ(insert->GetDescription(), CString(L"Insert Part"));
    EXPECT_EQ(doc->sent.back().FindGridHint<CMilledPart>()->rows, (std::vector<CMilledPart*>{part}));

    GetCmdHistory().Undo();
    EXPECT_TRUE(insert->OwnsParts());
    EXPECT_EQ(Numbers(doc->milled), Dense(5));
    // Lets go of the test's own reference, so that the history holds the last one and dropping the
    // command really destroys it.
    insert.reset();
    // A new command drops the undone insert, and with it the part.
    GetCmdHistory().Execute(std::make_shared<CPartDelete<CMilledPart>>(
        std::vector<CPartDelete<CMilledPart>::Placed>{{At(0), 0}}));
    // The pointer now refers to a deleted part; it serves as a key for the lookup and must not be
    // dereferenced.
    EXPECT_EQ(FakePartBase::Live().count(part), 0u);
    EXPECT_EQ(FakePartBase::Live().size(), 5u); // four in the list, one held by the delete
}

TEST_F(PartListCommandsTest, DeleteThenClearingTheHistoryDeletesTheRemovedPartsOnce)
{
    GetCmdHistory().Execute(std::make_shared<CPartDelete<CMilledPart>>(
        std::vector<CPartDelete<CMilledPart>::Placed>{{At(1), 1}, {At(3), 3}}));
    // The parts tagged 2 and 4 have left the list but must stay alive, because an undo would need
    // them again.
    EXPECT_EQ(FakePartBase::Live().size(), 5u);
    GetCmdHistory().Clear();
    EXPECT_EQ(FakePartBase::Live().size(), 3u);
    EXPECT_EQ(Tags(doc->milled), (std::vector<int>{1, 3, 5}));
}

TEST_F(PartListCommandsTest, EmbeddedCommandsLeaveNoEntryAndNeverOwn)
{
    // An embedded command does not take the parts over, so the test holds them until the document
    // has them.
    std::vector<std::unique_ptr<CMilledPart>> held;
    held.push_back(std::make_unique<CMilledPart>(7));
    held.push_back(std::make_unique<CMilledPart>(8));
    {
        // The inner block destroys the command before the checks that follow. If it had wrongly
        // kept ownership, the parts would be deleted here and the faults would show in TearDown.
        auto append = std::make_shared<CPartInsert<CMilledPart>>(
            std::vector<CMilledPart*>{held[0].get(), held[1].get()});
        append->SetEmbedded();
        append->MarkRecorded();
        GetCmdHistory().Execute(append);
        EXPECT_FALSE(append->OwnsParts());
    }
    // Without the release both the document and these pointers would delete the same parts.
    for (auto& part : held)
        part.release(); // the document holds them now
    EXPECT_EQ(Tags(doc->milled), (std::vector<int>{1, 2, 3, 4, 5, 7, 8}));
    EXPECT_EQ(Numbers(doc->milled), Dense(7));

    // The part with tag 7, which sits at index 5 and therefore has number 6.
    CMilledPart* seventh = At(5);
    {
        auto remove = std::make_shared<CPartDelete<CMilledPart>>(
            std::vector<CPartDelete<CMilledPart>::Placed>{{seventh, 5}});
        remove->SetEmbedded();
        remove->MarkRecorded();
        GetCmdHistory().Execute(remove);
        EXPECT_FALSE(remove->OwnsParts());
    }
    EXPECT_TRUE(GetCmdHistory().GetEntries().empty());
    EXPECT_EQ(FakePartBase::Live().count(seventh), 1u); // the operation that removed it keeps it
    delete seventh;
}

TEST_F(PartListCommandsTest, OtherItemsSayTheirOwnNoun)
{
    auto* item = new CNonMilledPart(1);
    item->GetPartID().SetNumber(1);
    auto insert = std::make_shared<CPartInsert<CNonMilledPart>>(item, 0);
    EXPECT_EQ(insert->GetDescription(), CString(L"Insert Item"));
    GetCmdHistory().Execute(insert);
    EXPECT_EQ(doc->sent.back().GetFlags(), HintFlags::OtherItemChange);
    EXPECT_EQ(doc->other.GetCount(), 1u);
}

TEST_F(PartListCommandsTest, ContainerBlockRoundTripsAndRefusesBadInput)
{
    const Bytes stored = Store([&](ArchiveWrapper& ar) { doc->milled.Serialize(ar, nullptr); });
    // The container version 2, the list version 0 and the count 5 come first, then a type code of
    // 1 and the tag for each part.
    const Bytes expected = Builder()
                               .Int(2)
                               .Int(0)
                               .Int(5)
                               .UInt(1)
                               .Int(1)
                               .UInt(1)
                               .Int(2)
                               .UInt(1)
                               .Int(3)
                               .UInt(1)
                               .Int(4)
                               .UInt(1)
                               .Int(5);
    EXPECT_EQ(stored, expected);
    for (int version : {0, 1, 2})
    {
        Bytes older = stored;
        // The first byte is the low byte of the container version. Versions 0, 1 and 2 must all
        // read the same body.
        older[0] = static_cast<BYTE>(version);
        PartContainer<CMilledPart> back(&FakePartDoc::Make<CMilledPart>);
        Load(older, 1, [&](ArchiveWrapper& ar) { back.Serialize(ar, nullptr); });
        EXPECT_EQ(Tags(back), (std::vector<int>{1, 2, 3, 4, 5}));
        // The stored parts carry no numbers, so a dense result shows that loading numbers them
        // afresh.
        EXPECT_EQ(Numbers(back), Dense(5));
    }
    struct Bad
    {
        const char* what;
        Bytes bytes;
    };
    // Each block breaks a single value and keeps those before it valid, so the refusal can be
    // traced to that value.
    for (const Bad& bad : {Bad{"container version 3", Builder().Int(3).Int(0).Int(0)},
                           Bad{"list version 1", Builder().Int(2).Int(1).Int(0)},
                           Bad{"negative count", Builder().Int(2).Int(0).Int(-1)}})
    {
        SCOPED_TRACE(bad.what);
        PartContainer<CMilledPart> back(&FakePartDoc::Make<CMilledPart>);
        EXPECT_THROW(Load(bad.bytes, 1, [&](ArchiveWrapper& ar) { back.Serialize(ar, nullptr); }),
                     CArchiveException);
    }
    // Later cuts fail after some parts have already been read. Those parts must be freed with the
    // container, which the live count in TearDown confirms.
    for (size_t cut = 0; cut < stored.size(); ++cut)
    {
        PartContainer<CMilledPart> back(&FakePartDoc::Make<CMilledPart>);
        const Bytes truncated(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(Load(truncated, 1, [&](ArchiveWrapper& ar) { back.Serialize(ar, nullptr); }),
                     CArchiveException)
            << cut;
    }
}
