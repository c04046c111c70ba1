// The Edit menu's Delete, Copy, Paste and note commands on the Raw Materials tab of the running
// program, carried out on the sizes of the sheet good the tab shows.
#include "tests/app/RunningProgram.h"

#include "app/ViewMgr.h"
#include "commands/CmdHistory.h"
#include "grids/ui/CUGRowMode.h"
#include "materials/CSheetGoodEx.h"
#include "materials/ISGSC.h"
#include "materials/MaterialsBase.h"
#include "materials_window/RawMaterialsPanel.h"
#include "platform/core/Prompt.h"
#include "shell/CommandIds.h"
#include "shell/ViewType.h"

#include <gtest/gtest.h>

namespace
{
// Starts the program on the Raw Materials tab with a sheet good of at least two sizes chosen in
// the tree, so the grid's rows are that sheet's stock sizes. A failed ASSERT in SetUp keeps the
// test body from running, so tests may use the pointers without checking them.
class MaterialsTabCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.started);
        database = GetMaterialsDatabase();
        ASSERT_NE(database, nullptr);
        // Two sizes are needed because one test selects rows 0 and 1 together. The first sheet
        // good that has them is taken.
        for (const auto& candidate : database->GetSheetGoodList())
            if (candidate->GetStockRows().size() >= 2)
            {
                sheet = candidate;
                break;
            }
        ASSERT_NE(sheet, nullptr) << "the database has a sheet good of two sizes";
        program.view->GetManager()->SelectView(ViewType::RawMaterials);
        ASSERT_EQ(program.view->GetMainTab(), ViewType::RawMaterials);
        window =
            dynamic_cast<RawMaterialsPanel*>(program.view->GetManager()->GetPanel(ViewType::RawMaterials));
        ASSERT_NE(window, nullptr);
        // The kind is chosen first and then the sheet below it. The grid's kind is checked only
        // after the posted messages have been delivered.
        window->GetTreeMgr().SelectKindNode(MaterialKind::SheetGoods);
        window->GetTreeMgr().SelectChildByData(sheet.get(), MaterialKind::SheetGoods);
        DeliverPostedMessages();
        ASSERT_EQ(window->GetCurrentKind(), RawMaterialsPanel::GridKind::SheetGoods);
        sizes = sheet->GetStockRows().size();
    }
    void TearDown() override
    {
        // The program's database is the same for the tests after: it goes back as it was.
        while (GetCmdHistory().CanUndo())
            GetCmdHistory().Undo();
    }
    // Clears first because SelectWholeRow adds to the selection: selecting row 1 after row 0
    // leaves both selected.
    void SelectRow(long row)
    {
        window->GetGrid().ClearRowSelection();
        window->GetGrid().SelectWholeRow(row);
    }

    // Declared before the program, so the scripted prompts are in place while it starts and, as
    // members are destroyed in reverse order, until it has ended.
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope{&prompts};
    RunningProgram program;
    MaterialsBase* database = nullptr;
    std::shared_ptr<CSheetGoodEx> sheet;
    RawMaterialsPanel* window = nullptr;
    size_t sizes = 0;
};
} // namespace

TEST_F(MaterialsTabCommands, DeleteIsOffUntilASizeIsSelectedAndThenDeletesItInOneUndoStep)
{
    window->GetGrid().ClearRowSelection();
    EXPECT_FALSE(program.State(CmdId::Delete).m_bEnabled) << "nothing selected";
    EXPECT_FALSE(program.State(CmdId::Cut).m_bEnabled);
    EXPECT_FALSE(program.State(CmdId::AddEditNote).m_bEnabled);
    SelectRow(0);
    EXPECT_TRUE(program.State(CmdId::Delete).m_bEnabled);
    EXPECT_TRUE(program.State(CmdId::Cut).m_bEnabled);
    EXPECT_TRUE(program.State(CmdId::AddEditNote).m_bEnabled);
    // Two selected sizes delete together, but one note is edited at a time.
    window->GetGrid().SelectWholeRow(1);
    ASSERT_FALSE(window->GetGrid().IsSingleRowSelected());
    EXPECT_TRUE(program.State(CmdId::Delete).m_bEnabled);
    EXPECT_FALSE(program.State(CmdId::AddEditNote).m_bEnabled);
    SelectRow(0);
    // Taken just before the command, so the difference counts the steps of this delete alone.
    const size_t undoSteps = GetCmdHistory().GetEntries().size();
    program.Run(CmdId::Delete);
    // Both counts matter: one size fewer in the sheet, and one entry more in the history, so that
    // a single undo restores it.
    EXPECT_EQ(sheet->GetStockRows().size(), sizes - 1);
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), undoSteps + 1);
    GetCmdHistory().Undo();
    EXPECT_EQ(sheet->GetStockRows().size(), sizes);
}

TEST_F(MaterialsTabCommands, ACopiedSizeCanBePastedBackAsANewSize)
{
    SelectRow(0);
    program.Run(CmdId::Copy);
    // Paste is judged by what the clipboard holds, so the copy has to come first.
    EXPECT_TRUE(program.State(CmdId::Paste).m_bEnabled)
        << "the sheet good grid's own rows are on the clipboard";
    program.Run(CmdId::Paste);
    EXPECT_EQ(sheet->GetStockRows().size(), sizes + 1);
    GetCmdHistory().Undo();
    EXPECT_EQ(sheet->GetStockRows().size(), sizes);

    // Another kind's grid does not take sheet good rows.
    window->GetTreeMgr().SelectKindNode(MaterialKind::Banding);
    DeliverPostedMessages();
    ASSERT_EQ(window->GetCurrentKind(), RawMaterialsPanel::GridKind::Banding);
    // The sheet good rows are still on the clipboard. Paste is off because the grid now shown is
    // of another kind, not because there is nothing to paste.
    EXPECT_FALSE(program.State(CmdId::Paste).m_bEnabled);
}

TEST_F(MaterialsTabCommands, DeleteNoteIsOnOnlyForASizeWithANoteAndTakesItAway)
{
    SelectRow(0);
    const auto size = window->GetSheetGoodGDM().GetRow(0);
    ASSERT_NE(size, nullptr);
    // The size comes from the database and may already have a note, so one is taken off first to
    // give the test a known start.
    if (!size->GetSpecialNotes().IsEmpty())
    {
        // The edit is made on a clone and handed over with the old row as a command, so TearDown
        // can undo it. Changing the row directly would leave the shared database altered.
        std::shared_ptr<ISGSC> plain(size->Clone());
        plain->SetSpecialNotes(CString());
        GetCmdHistory().Execute(window->GetSheetGoodGDM().CreateEditCommand(size, plain));
    }
    SelectRow(0);
    EXPECT_FALSE(program.State(CmdId::DeleteNote).m_bEnabled) << "the size has no note";
    // The row is read from the grid's data again, since after an edit the earlier pointer need not
    // be the object now in that row.
    std::shared_ptr<ISGSC> noted(window->GetSheetGoodGDM().GetRow(0)->Clone());
    noted->SetSpecialNotes(L"Order from the mill");
    GetCmdHistory().Execute(
        window->GetSheetGoodGDM().CreateEditCommand(window->GetSheetGoodGDM().GetRow(0), noted));
    SelectRow(0);
    ASSERT_FALSE(window->GetSheetGoodGDM().GetRow(0)->GetSpecialNotes().IsEmpty());
    EXPECT_TRUE(program.State(CmdId::DeleteNote).m_bEnabled);
    // The note is not put back here; TearDown undoes this step along with the edits before it.
    program.Run(CmdId::DeleteNote);
    EXPECT_TRUE(window->GetSheetGoodGDM().GetRow(0)->GetSpecialNotes().IsEmpty());
}

TEST_F(MaterialsTabCommands, ACopiedLaborCostIsPastedIntoTheLaborCostsAsOneUndoStep)
{
    // Labor costs are listed for the whole kind, so no child node is chosen and the count comes
    // from the database itself.
    window->GetTreeMgr().SelectKindNode(MaterialKind::Labor);
    DeliverPostedMessages();
    ASSERT_EQ(window->GetCurrentKind(), RawMaterialsPanel::GridKind::Labor);
    const size_t rates = database->GetLaborList().size();
    // Row 0 is copied below, so there must be at least one.
    ASSERT_GT(rates, 0u) << "the database has labor costs";
    SelectRow(0);
    program.Run(CmdId::Copy);
    ASSERT_TRUE(program.State(CmdId::Paste).m_bEnabled);
    const size_t undoSteps = GetCmdHistory().GetEntries().size();
    program.Run(CmdId::Paste);
    EXPECT_EQ(database->GetLaborList().size(), rates + 1);
    // The paste must be a single entry, so the one undo below takes the new cost away again.
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), undoSteps + 1);
    GetCmdHistory().Undo();
    EXPECT_EQ(database->GetLaborList().size(), rates);
}
