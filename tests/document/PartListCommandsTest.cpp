/*
 * These tests cover the container of numbered parts and the commands that insert into it and
 * delete from it, with attention to who owns a part at each moment. Each part has a tag that
 * identifies it and a number that must match its place in the list, so comparing tags shows the
 * order and comparing numbers shows the numbering. A part belongs to the document while it is in
 * the list, and to the command while it is out, unless the command is embedded. The last test
 * stores the container, reads it back and feeds it damaged blocks.
 */
#include "FakeParts.h"
#include "commands/CmdHistory.h"
#include "commands/CompoundCommand.h"
#include "foundation/IdentityMapper.h"
#include "platform/core/CException.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/ProjectSchema.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace
{
// Returns the numbers in list order; a correct list gives the same result as Dense() for its size.
std::vector<int> Numbers(const PartContainer<CMilledPart>& list)
{
    std::vector<int> numbers;
    for (const CMilledPart* part : list.GetParts())
        numbers.push_back(part->GetPartID().GetNumber());
    return numbers;
}

// Tags travel with the parts, unlike numbers, which change as parts are inserted or removed. That
// is why only the tags show the order.
std::vector<int> Tags(const PartContainer<CMilledPart>& list)
{
    std::vector<int> tags;
    for (const CMilledPart* part : list.GetParts())
        tags.push_back(TagOf(part));
    return tags;
}

std::vector<int> Dense(size_t n)
{
    std::vector<int> numbers;
    for (size_t i = 1; i <= n; ++i)
        numbers.push_back(static_cast<int>(i));
    return numbers;
}

// Part bodies are read by the schema of the project file.

// A mapper over the archive, as the project file makes one: its block of default identities comes first.
std::shared_ptr<IdentityMapper> Mapper(const PartContainer<CMilledPart>& list, ArchiveWrapper& ar)
{
    // Building the mapper already reads or writes its block. As an argument it is built before
    // Serialize() starts, which puts its block ahead of the container's.
    return std::make_shared<IdentityMapper>(list.GetSharedParts(), ar);
}
// The container's own version therefore starts at byte 48 of the stored data; the offsets below
// rely on this size.
constexpr size_t MapperBlock = 48;

class PartListCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = std::make_unique<FakePartDoc>();
        CreateCmdHistory(doc.get());
        // Each test starts with tags 1 to 5 at indexes 0 to 4, so index and tag differ by one.
        for (int tag = 1; tag <= 5; ++tag)
            doc->milled.Append(NewMilledPart(tag));
    }
    void TearDown() override
    {
        CreateCmdHistory(nullptr); // the history's commands go first, then the document with its parts
        doc.reset();               // the sanitizers report a part deleted twice or never
    }
    CMilledPart* At(size_t i) { return doc->milled.GetParts()[i]; }

    std::unique_ptr<FakePartDoc> doc;
};
} // namespace

TEST_F(PartListCommandsTest, ContainerKeepsNumbersDense)
{
    CMilledPart* third = At(2);
    doc->milled.Remove(third);
    EXPECT_EQ(Numbers(doc->milled), Dense(4));
    EXPECT_EQ(Tags(doc->milled), (std::vector<int>{1, 2, 4, 5}));
    // The number is set to fit the place before inserting: index 1 means number 2. The old second
    // part then moves to number 3.
    third->GetPartID().SetNumber(2);
    doc->milled.Insert(third, 1);
    EXPECT_EQ(Numbers(doc->milled), Dense(5));
    EXPECT_EQ(Tags(doc->milled), (std::vector<int>{1, 3, 2, 4, 5}));
    // Renumbering a list that is already dense must change nothing.
    doc->milled.Renumber();
    EXPECT_EQ(Numbers(doc->milled), Dense(5));
    auto* stray = NewMilledPart(9);
    stray->GetPartID().SetNumber(7);
    // Index 9 lies past the end of five parts. The failed insert does not take the part, and it
    // was never in the list to remove, so the test still has to delete it.
    EXPECT_THROW(doc->milled.Insert(stray, 9), std::out_of_range);
    EXPECT_FALSE(doc->milled.Remove(stray));
    delete stray;
}

TEST_F(PartListCommandsTest, DeleteRemovesHighestFirstAndUndoPutsEachBackAtItsNumber)
{
    // The parts are given in descending order with their indexes in the full list. The command
    // sorts them, so the first one it reports is tag 1.
    auto cmd = std::make_shared<CPartDelete<CMilledPart>>(
        std::vector<CPartDelete<CMilledPart>::Placed>{{At(4), 4}, {At(2), 2}, {At(0), 0}});
    EXPECT_EQ(TagOf(cmd->GetRemoved().front().first), 1); // sorted by number: 1, 3, 5
    GetCmdHistory().Execute(cmd);
    EXPECT_EQ(Tags(doc->milled), (std::vector<int>{2, 4}));
    EXPECT_EQ(Numbers(doc->milled), Dense(2));
    // Once removed, the parts are in no list, so the command owns them until an undo hands them
    // back.
    EXPECT_TRUE(cmd->OwnsParts());
    EXPECT_EQ(cmd->GetDescription(), CString(L"Delete Part"));
    EXPECT_EQ(doc->sent.back().GetFlags(), HintFlags::MilledPartChange);

    GetCmdHistory().Undo();
    // The saved indexes fit when the parts return lowest first: from {2, 4}, index 0 gives {1, 2,
    // 4}, index 2 gives {1, 2, 3, 4}, and index 4 puts tag 5 at the end.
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
    auto* part = NewMilledPart(42);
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
    // The test gives up its own pointer, so the history holds the undone command alone. Otherwise
    // the part would live until the end of the test.
    insert.reset();
    // A new command drops the undone insert, and with it the part.
    GetCmdHistory().Execute(std::make_shared<CPartDelete<CMilledPart>>(
        std::vector<CPartDelete<CMilledPart>::Placed>{{At(0), 0}}));
    EXPECT_EQ(doc->milled.GetCount(), 4u); // the dropped part is gone; the sanitizers see it deleted once
}

TEST_F(PartListCommandsTest, DeleteThenClearingTheHistoryDeletesTheRemovedPartsOnce)
{
    GetCmdHistory().Execute(std::make_shared<CPartDelete<CMilledPart>>(
        std::vector<CPartDelete<CMilledPart>::Placed>{{At(1), 1}, {At(3), 3}}));
    // The history entry wraps the delete as its child. A weak pointer lets the test watch that
    // command without keeping it alive past Clear().
    std::weak_ptr<CommandBase> command = GetCmdHistory().GetEntries().front()->GetChildren().front();
    GetCmdHistory().Clear();
    EXPECT_TRUE(command.expired()); // and with it the two parts it held
    EXPECT_EQ(Tags(doc->milled), (std::vector<int>{1, 3, 5}));
}

TEST_F(PartListCommandsTest, EmbeddedCommandsLeaveNoEntryAndNeverOwn)
{
    // Embedded commands never own their parts, so these pointers hold them until the document has
    // them.
    std::vector<std::unique_ptr<CMilledPart>> held;
    held.emplace_back(NewMilledPart(7));
    held.emplace_back(NewMilledPart(8));
    {
        auto append = std::make_shared<CPartInsert<CMilledPart>>(
            std::vector<CMilledPart*>{held[0].get(), held[1].get()});
        // Both marks are set before Execute(); the command then leaves no history entry and does
        // not take the parts.
        append->SetEmbedded();
        append->MarkRecorded();
        GetCmdHistory().Execute(append);
        EXPECT_FALSE(append->OwnsParts());
    }
    for (auto& part : held)
        part.release(); // the document holds them now
    EXPECT_EQ(Tags(doc->milled), (std::vector<int>{1, 2, 3, 4, 5, 7, 8}));
    EXPECT_EQ(Numbers(doc->milled), Dense(7));

    // No part has tag 6, so index 5 holds tag 7.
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
    // The command is already destroyed here, yet the part can still be read, which shows that the
    // command did not delete it. The test therefore has to.
    EXPECT_EQ(TagOf(seventh), 7); // the operation that removed it keeps it
    delete seventh;
}

TEST_F(PartListCommandsTest, OtherItemsSayTheirOwnNoun)
{
    auto* item = new CNonMilledPart(CPartID(1));
    auto insert = std::make_shared<CPartInsert<CNonMilledPart>>(item, 0);
    EXPECT_EQ(insert->GetDescription(), CString(L"Insert Item"));
    GetCmdHistory().Execute(insert);
    EXPECT_EQ(doc->sent.back().GetFlags(), HintFlags::OtherItemChange);
    EXPECT_EQ(doc->other.GetCount(), 1u);
}

TEST_F(PartListCommandsTest, ContainerBlockRoundTripsAndRefusesBadInput)
{
    auto* panel = CreateMilledPartOfType(PartType::GluedUpPanel);
    // The description supplies the tag, so this panel reads as tag 6 in the list below.
    panel->SetDescription(L"6");
    doc->milled.Append(panel);
    const Bytes stored =
        Store([&](ArchiveWrapper& ar) { doc->milled.Serialize(ar, Mapper(doc->milled, ar)); });
    // After the mapper's block come four 4-byte values: container version 2, list version 0, the
    // count of 6 parts, and the type code of the first part.
    EXPECT_EQ(Bytes(stored.begin() + MapperBlock, stored.begin() + MapperBlock + 16),
              Builder().Int(2).Int(0).Int(6).UInt(PartType::Milled).Get());
    for (int version : {0, 1, 2})
    {
        SCOPED_TRACE(version);
        Bytes older = stored;
        // Only the low byte of the version changes. All three versions must read to the same parts
        // here.
        older[MapperBlock] = static_cast<BYTE>(version);
        PartContainer<CMilledPart> back(&FakePartDoc::MakeMilled);
        bool allUsed = false;
        Load(
            older, CurrentProjectSchema, [&](ArchiveWrapper& ar) { back.Serialize(ar, Mapper(back, ar)); },
            &allUsed);
        // Reading must use up the whole input; leftover bytes would shift whatever follows the
        // container in a file.
        EXPECT_TRUE(allUsed);
        EXPECT_EQ(Tags(back), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(Numbers(back), Dense(6));
        // The type code ahead of each part must bring back the right class, not just a milled part
        // with the same data.
        EXPECT_NE(dynamic_cast<PanelGlueupPart*>(back.GetParts().back()), nullptr);
        // Writing uses the current version again, so the result is compared with the original
        // bytes and not with the altered ones.
        const Bytes again = Store([&](ArchiveWrapper& ar) { back.Serialize(ar, Mapper(back, ar)); });
        EXPECT_EQ(again.size(), stored.size());
        const auto diff = std::mismatch(again.begin(), again.end(), stored.begin(), stored.end());
        // The first difference must lie at the very end, meaning there is none. If the check
        // fails, the printed offset shows where the bytes part.
        EXPECT_EQ(diff.first - again.begin(), static_cast<std::ptrdiff_t>(again.size()));
    }
    // Other items are read as other items whatever code precedes them.
    const Bytes items = Store([&](ArchiveWrapper& ar) {
        // The header announces one item, and 77 stands where a milled part has its type code. This
        // container must ignore it.
        ar.WriteInt(2).WriteInt(0).WriteInt(1).WriteUnsigned(77);
        // A mapper built without an archive stores no block, so these bytes start directly with
        // the container version.
        CNonMilledPart(CPartID(1)).SerializeBody(ar, std::make_shared<IdentityMapper>(nullptr));
    });
    PartContainer<CNonMilledPart> itemsBack(&FakePartDoc::Make<CNonMilledPart>);
    Load(items, CurrentProjectSchema,
         [&](ArchiveWrapper& ar) { itemsBack.Serialize(ar, std::make_shared<IdentityMapper>(nullptr)); });
    EXPECT_EQ(itemsBack.GetCount(), 1u);

    struct Bad
    {
        const char* what;
        Bytes bytes;
    };
    for (const Bad& bad : {Bad{"container version 3", Builder().Int(3).Int(0).Int(0)},
                           Bad{"negative container version", Builder().Int(-1).Int(0).Int(0)},
                           Bad{"list version 1", Builder().Int(2).Int(1).Int(0)},
                           Bad{"negative count", Builder().Int(2).Int(0).Int(-1)}})
    {
        SCOPED_TRACE(bad.what);
        PartContainer<CMilledPart> back(&FakePartDoc::MakeMilled);
        // Zero bytes fill the place of the mapper's block, so reading gets as far as the faulty
        // header that follows.
        Bytes withBlock(MapperBlock, 0);
        withBlock.insert(withBlock.end(), bad.bytes.begin(), bad.bytes.end());
        EXPECT_THROW(Load(withBlock, CurrentProjectSchema,
                          [&](ArchiveWrapper& ar) { back.Serialize(ar, Mapper(back, ar)); }),
                     CArchiveException);
    }
    // Steps of 7 make the cuts fall inside values as well as between them: 49, for example, ends
    // one byte into the container version. Each cut must raise an archive exception.
    for (size_t cut = 0; cut < stored.size(); cut += 7)
    {
        PartContainer<CMilledPart> back(&FakePartDoc::MakeMilled);
        const Bytes truncated(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(Load(truncated, CurrentProjectSchema,
                          [&](ArchiveWrapper& ar) { back.Serialize(ar, Mapper(back, ar)); }),
                     CArchiveException)
            << cut;
    }
}
