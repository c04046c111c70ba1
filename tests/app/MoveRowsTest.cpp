// Move Up and Move Down on the part lists of the running program.
#include "tests/app/RunningProgram.h"

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/LockProjectCmd.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "grids/ui/CUGRowMode.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"
#include "project/CMilledPart.h"
#include "shell/CommandIds.h"
#include "shell/ViewType.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Starts the program with three parts in a known order, Side, Shelf and Door in rows 0 to 2, which
// the expected results below rely on.
class MoveRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.started);
        project = &program.Document()->GetProject();
        for (const wchar_t* description : {L"Side", L"Shelf", L"Door"})
        {
            auto* part = new CMilledPart();
            part->SetDescription(description);
            part->SetComponent(project->GetRootComponent());
            part->SetThickness(CDimension::FromInches(0.75));
            part->SetWidth(CDimension::FromInches(12));
            part->SetLength(CDimension::FromInches(30));
            part->SetCopies(1);
            GetCmdHistory().Execute(
                std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
        }
        // The inserts changed the document, so the flag is cleared: a modified document in a test
        // can then come only from the move.
        program.Document()->SetModifiedFlag(FALSE);
    }
    // Runs before the members are destroyed, so the commands are dropped while the project they
    // act on still exists.
    void TearDown() override { GetCmdHistory().Clear(); }

    // Replaces the selection instead of adding to it. An empty list leaves nothing selected.
    void Select(std::initializer_list<long> rows)
    {
        auto& grid = static_cast<CUGRowMode&>(program.view->GetGrid(ViewType::Parts));
        grid.ClearSelections();
        for (long row : rows)
            grid.SelectWholeRow(row);
    }
    // Gives the descriptions in the project's own order rather than the grid's. Each is followed
    // by a space, so the expected strings end with one too.
    std::string Order() const
    {
        std::string order;
        for (const CMilledPart* part : project->GetMilledParts().GetParts())
            order += ToUtf8(part->GetDescription()) + " ";
        return order;
    }
    bool Enabled(UINT command) { return program.State(command).m_bEnabled; }

    CScriptedPromptProvider prompts;
    CPromptProviderScope scope{&prompts};
    RunningProgram program;
    CPKRDoc* project = nullptr;
};
} // namespace

TEST_F(MoveRows, OneSelectedRowMovesWithinTheListAndTheProjectKeepsTheNewOrder)
{
    // A single row can move except past an end: row 0 not up, row 2 not down. Two rows together,
    // or none, cannot move at all.
    const struct
    {
        std::initializer_list<long> rows;
        bool up, down;
    } cases[] = {{{0}, false, true},
                 {{1}, true, true},
                 {{2}, true, false},
                 {{0, 1}, false, false},
                 {{}, false, false}};
    for (const auto& c : cases)
    {
        Select(c.rows);
        EXPECT_EQ(Enabled(CmdId::MoveUp), c.up)
            << c.rows.size() << " rows from " << (c.rows.size() ? *c.rows.begin() : -1);
        // An empty list has no first row to read, so the message shows -1 for it.
        EXPECT_EQ(Enabled(CmdId::MoveDown), c.down)
            << c.rows.size() << " rows from " << (c.rows.size() ? *c.rows.begin() : -1);
    }

    Select({1});
    // Shelf goes from row 1 to row 0 and takes the selection with it. The two moves down then
    // carry the same part past Side and Door to the end, without selecting again.
    program.Run(CmdId::MoveUp);
    EXPECT_EQ(Order(), "Shelf Side Door ");
    EXPECT_TRUE(program.Document()->IsModified()) << "the new order is a change to save";
    EXPECT_FALSE(Enabled(CmdId::MoveUp)) << "the moved row stays selected, now the first";
    program.Run(CmdId::MoveDown);
    program.Run(CmdId::MoveDown);
    EXPECT_EQ(Order(), "Side Door Shelf ");
    EXPECT_FALSE(Enabled(CmdId::MoveDown));
}

TEST_F(MoveRows, ALockedProjectKeepsItsOrderAndSaysWhy)
{
    GetCmdHistory().Execute(std::make_shared<LockProjectCmd>(false));
    // Confirms that the command has locked the project, without which the move below would rightly
    // succeed.
    ASSERT_NE(project->IsLocked(), 0);
    Select({1});
    // The command is run all the same, and the refusal shows as an unchanged order and one
    // message. No answers are scripted, and the count covers everything since the fixture was
    // built, so the start and the inserts must have asked nothing.
    program.Run(CmdId::MoveUp);
    EXPECT_EQ(Order(), "Side Shelf Door ");
    EXPECT_EQ(prompts.GetQuestions().size(), 1u) << "the locked project's message";
}
