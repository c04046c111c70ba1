/*
 * Tests the context menu of a grid: which entries it holds, when they are enabled and what they do
 * to the grid. FakeMenuGrid stands in for the grid, with selection, notes and clipboard set by the
 * test and counters for the calls it receives. The menu items work on that fake, while
 * GridContextMenuMgr gives them IDs, fills the pop-up menu of a real CUGRowMode window and passes
 * commands on by ID or by kind. Enabled states are read back from the built pop-up, so a test
 * changes the fake, calls BuildMenu and only then looks.
 */
#include "grids/IContextMenuGrid.h"
#include "grids/ui/CUGRowMode.h"
#include "grids/ui/ContextMenuItemBase.h"
#include "grids/ui/GridContextMenuMgr.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"

#include "tests/common/FoundationTestSupport.h"
#include "tests/common/UiTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The banding grid's first command id.
constexpr int kFirstId = 6120;

// A grid whose selection, notes and clipboard the test sets, recording what the commands did.
class FakeMenuGrid : public IContextMenuGrid
{
public:
    bool CanEditNow() override { return editable; }
    // The first entry of the list counts as the first row, so tests list rows in ascending order;
    // -1 means that nothing is selected.
    long GetFirstSelectedRow() const override { return selected.empty() ? -1 : selected.front(); }
    bool IsSingleRowSelected() const override { return selected.size() == 1; }
    // A row outside the notes, such as the -1 of an empty selection, gives an empty note.
    CString GetRowNote(long row) const override
    {
        return row >= 0 && row < static_cast<long>(notes.size()) ? notes[static_cast<size_t>(row)]
                                                                 : CString();
    }
    // Records the text the editor was opened with, then overwrites it only if the editor is
    // confirmed; on a cancel the caller's note stays as it was.
    bool EditNoteText(CString& note) override
    {
        ++editorRuns;
        shownNote = note;
        if (!confirmEditor)
            return false;
        note = typedNote;
        return true;
    }
    // The row must be a valid index into the notes; unlike GetRowNote, it is not checked here.
    void SetRowNoteAndCommit(long row, const CString& note) override
    {
        notes[static_cast<size_t>(row)] = note;
        ++commands;
    }
    // Counts the call even when nothing is selected, but then returns false, which is what keeps a
    // cut from deleting.
    bool CopySelectedRows() override
    {
        ++copies;
        return !selected.empty();
    }
    void DeleteSelectedRows() override { ++deletes; }
    void PasteRows() override { ++pastes; }
    bool ClipboardHasOwnRows() const override { return ownRowsOnClipboard; }

    std::vector<long> selected;
    // Three rows, of which only row 1 has a note.
    std::vector<CString> notes{L"", L"Edge grain", L""};
    bool editable = true;
    bool confirmEditor = true;
    bool ownRowsOnClipboard = false;
    CString typedNote = L"Veneer up";
    CString shownNote;
    int editorRuns = 0;
    int commands = 0;
    int copies = 0;
    int deletes = 0;
    int pastes = 0;
};

// The banding grid's menu, in its order.
std::unique_ptr<GridContextMenuMgr> MakeMenu(const std::shared_ptr<FakeMenuGrid>& grid)
{
    // IDs follow the order of the AddItem calls, and the separator uses one too: Edit Note is
    // 6120, the separator 6122 and Paste 6126. The tests address entries by these offsets, so a
    // changed order changes their meaning.
    auto menu = std::make_unique<GridContextMenuMgr>(kFirstId);
    menu->AddItem(std::make_shared<EditNoteContextMenuItem>(grid));
    menu->AddItem(std::make_shared<DeleteNoteContextMenuItem>(grid));
    menu->AddItem(std::make_shared<ContextMenuItemSeparator>());
    menu->AddItem(std::make_shared<DeleteContextMenuItem>(grid));
    menu->AddItem(std::make_shared<CutContextMenuItem>(grid));
    menu->AddItem(std::make_shared<CopyContextMenuItem>(grid));
    menu->AddItem(std::make_shared<PasteContextMenuItem>(grid));
    return menu;
}

class GridContextMenuTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(rowMode.CreateGrid(WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 1)); }
    // Whether the entry of that id is enabled in the grid's pop-up menu.
    bool Enabled(int id)
    {
        const UINT state = rowMode.GetPopupMenu()->GetMenuState(static_cast<UINT>(id), MF_BYCOMMAND);
        // A missing entry is reported as -1, which has all bits set and would otherwise pass for a
        // disabled one.
        EXPECT_NE(state, static_cast<UINT>(-1)) << id;
        return (state & (MF_GRAYED | MF_DISABLED)) == 0;
    }

    // Has to come before the menu, whose initializer passes this grid to the items.
    std::shared_ptr<FakeMenuGrid> grid = std::make_shared<FakeMenuGrid>();
    std::unique_ptr<GridContextMenuMgr> menu = MakeMenu(grid);
    CUGRowMode rowMode;
};
} // namespace

TEST_F(GridContextMenuTest, ItemsTakeConsecutiveIdsAndTheMenuHoldsThemInOrderWithTheirTexts)
{
    menu->BuildMenu(rowMode);
    CMenu* popup = rowMode.GetPopupMenu();
    ASSERT_EQ(popup->GetMenuItemCount(), 7);
    const int kinds[] = {ContextMenuKind::EditNote, ContextMenuKind::DeleteNote, ContextMenuKind::Separator,
                         ContextMenuKind::Delete,   ContextMenuKind::Cut,        ContextMenuKind::Copy,
                         ContextMenuKind::Paste};
    const wchar_t* texts[] = {L"Add/Edit Note", L"Delete Note", L"", L"Delete", L"Cut", L"Copy", L"Paste"};
    for (int i = 0; i < 7; ++i)
    {
        const auto& item = menu->GetItems()[static_cast<size_t>(i)];
        EXPECT_EQ(item->GetCommandId(), kFirstId + i);
        EXPECT_EQ(item->GetKind(), kinds[i]);
        CString text;
        popup->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        EXPECT_EQ(text, CString(texts[i])) << i;
    }
    // A separator has no command of its own in the pop-up, although its item object does hold an
    // ID.
    EXPECT_EQ(popup->GetMenuItemID(2), 0u) << "the third entry is a line";
    // Built again for the next click, the menu does not grow.
    menu->BuildMenu(rowMode);
    EXPECT_EQ(popup->GetMenuItemCount(), 7);
}

TEST_F(GridContextMenuTest, EntriesAreEnabledByTheSelectionTheNoteAndTheClipboard)
{
    struct Case
    {
        const char* name;
        std::vector<long> selected;
        bool ownRows;
        // deleteRows is the expected state of Delete, Cut and Copy alike, since all three need
        // just some selected row.
        bool editNote, deleteNote, deleteRows, paste;
    };
    // The note entries need exactly one row: with rows 1 and 2 selected both are off, although row
    // 1 has a note. Paste depends on the clipboard alone and is on even without a selection.
    const Case cases[] = {
        {"nothing selected, empty clipboard", {}, false, false, false, false, false},
        {"nothing selected, own rows on the clipboard", {}, true, false, false, false, true},
        {"one row without a note", {0}, false, true, false, true, false},
        {"one row with a note", {1}, false, true, true, true, false},
        {"two rows, one with a note", {1, 2}, true, false, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        grid->selected = c.selected;
        grid->ownRowsOnClipboard = c.ownRows;
        menu->BuildMenu(rowMode);
        EXPECT_EQ(Enabled(kFirstId), c.editNote);
        EXPECT_EQ(Enabled(kFirstId + 1), c.deleteNote);
        EXPECT_EQ(Enabled(kFirstId + 3), c.deleteRows);
        EXPECT_EQ(Enabled(kFirstId + 4), c.deleteRows);
        EXPECT_EQ(Enabled(kFirstId + 5), c.deleteRows);
        EXPECT_EQ(Enabled(kFirstId + 6), c.paste);
        // A main-window command asks by kind and gets the same answer.
        CCmdUI byKind;
        // Goes through the manager without the pop-up, so the state has to come from the item
        // itself.
        menu->UpdateKind(ContextMenuKind::DeleteNote, byKind);
        EXPECT_EQ(byKind.m_bEnabled != FALSE, c.deleteNote);
    }
}

TEST_F(GridContextMenuTest, TheNoteEditorChangesTheRowOnlyWhenConfirmedAndAllowed)
{
    grid->selected = {1};
    grid->confirmEditor = false;
    // The editor opens with the note of row 1, but its cancel must keep the item from writing
    // anything back.
    menu->ExecuteCommand(kFirstId, 1);
    EXPECT_EQ(grid->editorRuns, 1);
    EXPECT_EQ(grid->shownNote, CString(L"Edge grain"));
    EXPECT_EQ(grid->commands, 0) << "a cancelled editor records nothing";

    grid->confirmEditor = true;
    // The same entry reached by kind instead of ID; confirmed this time, it stores the typed note
    // as one command.
    menu->ExecuteKind(ContextMenuKind::EditNote, 1);
    EXPECT_EQ(grid->commands, 1);
    EXPECT_EQ(grid->notes[1], CString(L"Veneer up"));

    grid->editable = false;
    // Both note entries ask CanEditNow first, so the editor count stays at 2, one cancelled and
    // one confirmed run, and the note is not deleted.
    menu->ExecuteCommand(kFirstId, 1);
    menu->ExecuteCommand(kFirstId + 1, 1);
    EXPECT_EQ(grid->editorRuns, 2) << "a refused edit check opens no editor";
    EXPECT_EQ(grid->commands, 1);

    grid->editable = true;
    // Deleting a note stores an empty one through the same call as editing, which takes the
    // command count from 1 to 2.
    menu->ExecuteCommand(kFirstId + 1, 1);
    EXPECT_EQ(grid->commands, 2);
    EXPECT_TRUE(grid->notes[1].IsEmpty());
}

TEST_F(GridContextMenuTest, RowCommandsReachTheGridAndUnknownOrExpiredOnesDoNothing)
{
    grid->selected = {0, 2};
    // Cut is a copy followed by a delete, so it moves both counters.
    menu->ExecuteCommand(kFirstId + 4, 0); // cut
    EXPECT_EQ(grid->copies, 1);
    EXPECT_EQ(grid->deletes, 1);
    menu->ExecuteCommand(kFirstId + 5, 0);
    menu->ExecuteCommand(kFirstId + 6, 0);
    menu->ExecuteCommand(kFirstId + 3, 0);
    EXPECT_EQ(grid->copies, 2);
    EXPECT_EQ(grid->pastes, 1);
    EXPECT_EQ(grid->deletes, 2);

    grid->selected.clear();
    // The copy is still tried, which makes it the third, but it returns false and the delete is
    // left out.
    menu->ExecuteCommand(kFirstId + 4, 0);
    EXPECT_EQ(grid->deletes, 2) << "nothing copied, nothing cut";

    // The separator's ID, an ID beyond the last item and an unknown kind must all pass without
    // reaching the grid.
    menu->ExecuteCommand(kFirstId + 2, 0);
    menu->ExecuteCommand(kFirstId + 40, 0);
    menu->ExecuteKind(99, 0);
    EXPECT_EQ(grid->copies, 3);
    // Two deletes, one paste and no note command, the same as before these calls.
    EXPECT_EQ(grid->deletes + grid->pastes + grid->commands, 3);

    // The items hold their grid weakly: once it is gone they are disabled and do nothing.
    std::weak_ptr<FakeMenuGrid> watch = grid;
    // Drops the last owning pointer; if an item held the grid strongly, the next check would find
    // it alive.
    grid.reset();
    EXPECT_TRUE(watch.expired());
    menu->BuildMenu(rowMode);
    for (int i = 0; i < 7; ++i)
    {
        // Entry 2 is the separator, which cannot be looked up as a command.
        if (i != 2)
        {
            EXPECT_FALSE(Enabled(kFirstId + i)) << i;
        }
    }
    // With the grid gone there is no counter left to check; the call just has to return without
    // touching it.
    menu->ExecuteCommand(kFirstId + 3, 0);
}
