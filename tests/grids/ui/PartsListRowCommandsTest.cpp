/*
 * Exercises the commands that act on whole rows of the parts list: moving, turning, duplicating,
 * removing an outline, and the row menu that offers them. A typical test adds parts through the
 * command history, selects a row or opens its menu, runs the command on the list and then compares
 * the document's parts, the selection and the undo steps. The menu is built for the state at the
 * time it opens, so tests open it again after changing the row or what the window offers. Changes
 * made directly on a part in the setup are not undo steps, which keeps the following undo to the
 * command alone.
 */
#include "PartsListFixture.h"

#include "tests/common/PartFixtures.h"

#include "platform/ui/CMenu.h"
#include "project/CPartBanding.h"
#include "project/EdgeBandingChoice.h"
#include "project/GluedUpPanelSpec.h"
#include "project/PanelGlueupPart.h"
#include "tests/common/PromptChecks.h"
#include "tests/common/UndoSteps.h"

#include <vector>

namespace
{
constexpr double kTolerance = 1e-9;
const CString kLocked = L"This operation is not possible when the project is locked.";
} // namespace

class PartsListRowCommands : public PartsListFixture
{
protected:
    // Clears first, so that exactly one row is selected whatever an earlier step left behind.
    void Select(long row)
    {
        grid->ClearSelections();
        grid->SelectWholeRow(row);
    }
    // Reads the document and not the grid, so a move that only changed the display would not pass.
    std::vector<CString> Order() const
    {
        std::vector<CString> names;
        for (const CMilledPart* part : doc->GetMilledParts().GetParts())
            names.push_back(part->GetOwnDescription());
        return names;
    }
    // A 20 by 30 glued-up panel of one, appended to the list.
    void AddPanel()
    {
        GluedUpPanelSpec spec;
        spec.SetFinishedWidth(CDimension::FromInches(20));
        spec.SetFinishedLength(CDimension::FromInches(30));
        spec.SetQuantity(1);
        spec.SetMaxPieceWidth(CDimension::FromInches(6));
        // The panel goes in through the same insert command as a plain part and shares the list
        // with them, which lets a test put both kinds side by side.
        auto* panel = new PanelGlueupPart(spec);
        panel->SetComponent(doc->GetRootComponent());
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{panel}));
    }
    // Builds the expected order in the type Order() returns, so the two can be compared directly.
    static std::vector<CString> Names(std::initializer_list<const wchar_t*> names)
    {
        return std::vector<CString>(names.begin(), names.end());
    }
    // The row menu as a right click on the row opens it.
    CMenu* OpenRowMenu(long row)
    {
        // A row of -1 stands for a click outside the rows. The check is an EXPECT because an
        // ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(list->OnContextMenuStart(Position(CPartrixGDM::DescriptionCol), row, UG_GRID));
        return grid->GetPopupMenu();
    }
    static bool Enabled(CMenu* menu, int id)
    {
        return (menu->GetMenuState(static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) == 0;
    }
    static CString Text(CMenu* menu, int id)
    {
        CString text;
        menu->GetMenuString(static_cast<UINT>(id), text, MF_BYCOMMAND);
        return text;
    }
};

TEST_F(PartsListRowCommands, MoveUpAndDownTradePlacesWithTheNeighbourAsOneUndoStepKeepingTheNumbers)
{
    AddPart(L"Side", 10, 20);
    AddPart(L"Top", 12, 24);
    AddPart(L"Back", 20, 30);
    // Counted after the three inserts, so the later comparison with steps + 1 measures the move
    // alone.
    const size_t steps = UndoSteps();

    // Row 1 is Top, which was added second: after the move it stands at index 0 and still has
    // number 2, while Side at index 1 keeps number 1.
    Select(1);
    list->MoveRowUp();
    EXPECT_EQ(Order(), Names({L"Top", L"Side", L"Back"}));
    EXPECT_EQ(Part(0)->GetPartID().GetNumber(), 2) << "a move gives no new numbers";
    EXPECT_EQ(Part(1)->GetPartID().GetNumber(), 1);
    EXPECT_EQ(grid->GetFirstSelectedRow(), 0) << "the moved row stays selected";
    EXPECT_TRUE(grid->IsSingleRowSelected());
    EXPECT_EQ(Shown(CPartrixGDM::DescriptionCol, 0), QStringLiteral("Top")) << "the grid shows the new order";
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_GE(GetCmdHistory().GetUndoText().Find(L"Move Up"), 0) << "the Edit menu names the step";

    GetCmdHistory().Undo();
    EXPECT_EQ(Order(), Names({L"Side", L"Top", L"Back"}));
    EXPECT_EQ(grid->GetFirstSelectedRow(), 1);
    GetCmdHistory().Redo();
    EXPECT_EQ(Order(), Names({L"Top", L"Side", L"Back"}));

    // After the redo row 1 is Side, so moving it down passes Back and ends at row 2.
    Select(1);
    list->MoveRowDown();
    EXPECT_EQ(Order(), Names({L"Top", L"Back", L"Side"}));
    EXPECT_EQ(grid->GetFirstSelectedRow(), 2);
    EXPECT_GE(GetCmdHistory().GetUndoText().Find(L"Move Down"), 0);
}

// Covers the first row moved up, the last part moved down and a move with nothing selected. Below
// the last part there is still the row for a new part, and Top must not trade places with it. None
// of the three may leave an empty step in the undo history.
TEST_F(PartsListRowCommands, AMoveOffEitherEndDoesNothing)
{
    AddPart(L"Side", 10, 20);
    AddPart(L"Top", 12, 24);
    const size_t steps = UndoSteps();
    Select(0);
    list->MoveRowUp();
    Select(1);
    list->MoveRowDown();
    grid->ClearSelections();
    list->MoveRowDown();
    EXPECT_EQ(Order(), Names({L"Side", L"Top"}));
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(PartsListRowCommands, ALockedProjectKeepsItsOrder)
{
    AddPart(L"Side", 10, 20);
    AddPart(L"Top", 12, 24);
    ASSERT_TRUE(doc->Lock());
    // Row 1 could move up in an open project, so only the lock can be what stops it.
    Select(1);
    list->MoveRowUp();
    EXPECT_EQ(Order(), Names({L"Side", L"Top"}));
    EXPECT_TRUE(Asked(prompts, kLocked));
}

TEST_F(PartsListRowCommands, AMoveTakesTheOpenEditAlongFirst)
{
    AddPart(L"Side", 10, 20);
    AddPart(L"Top", 12, 24);
    // Nothing commits this edit before the move: neither LeaveRow nor CommitPendingEdit is called.
    // The move has to commit it first, as a step of its own, which is why the first undo gives
    // back the order with "Lid" in place and the second gives back "Top".
    Type(CPartrixGDM::DescriptionCol, 1, QStringLiteral("Lid"));
    Select(1);
    list->MoveRowUp();
    EXPECT_EQ(Order(), Names({L"Lid", L"Side"}));
    GetCmdHistory().Undo();
    EXPECT_EQ(Order(), Names({L"Side", L"Lid"})) << "the move is undone on its own";
    GetCmdHistory().Undo();
    EXPECT_EQ(Order(), Names({L"Side", L"Top"}));
}

TEST_F(PartsListRowCommands, TurningAPartTurnsItsBandingWithIt)
{
    CMilledPart* part = AddPart(L"Shelf", 10, 20);
    // The banding is changed on the part directly and not by a command, so the undo below takes
    // back the turn and leaves the front edge banded.
    CPartBanding banding = part->GetBanding();
    EdgeBandingChoice primary;
    primary.SetPrimary();
    banding.SetEdge(BandingSide::Front, primary);
    part->SetBanding(banding);

    Select(0);
    list->OnContextMenuCommand(0, 0, UG_GRID, PartRowMenu::TurnPartAndBanding);
    // A 10 by 20 part becomes 20 by 10. The other three edges are checked too, so that the band is
    // seen to move from front to right and not to be copied.
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 20.0, kTolerance);
    EXPECT_NEAR(Part(0)->GetLength().GetInches(), 10.0, kTolerance);
    const CPartBanding& turned = Part(0)->GetBanding();
    EXPECT_FALSE(turned.GetEdge(BandingSide::Front).IsBanded());
    EXPECT_FALSE(turned.GetEdge(BandingSide::Back).IsBanded());
    EXPECT_FALSE(turned.GetEdge(BandingSide::Left).IsBanded());
    EXPECT_TRUE(turned.GetEdge(BandingSide::Right).IsPrimary()) << "the front edge now lies on the right";

    GetCmdHistory().Undo();
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 10.0, kTolerance);
    EXPECT_TRUE(Part(0)->GetBanding().GetEdge(BandingSide::Front).IsPrimary());
    EXPECT_FALSE(Part(0)->GetBanding().GetEdge(BandingSide::Right).IsBanded());
}

// One pinned copy out of two is enough to bring up the question. The fake host answers no, and the
// width must then still be 10.
TEST_F(PartsListRowCommands, TurningAPinnedPartAsksAndADeclineChangesNothing)
{
    CMilledPart* part = AddPart(L"Shelf", 10, 20, 2);
    part->AddPinnedCopies(1);
    Select(0);
    list->OnContextMenuCommand(0, 0, UG_GRID, PartRowMenu::TurnPartAndBanding);
    EXPECT_TRUE(Asked(prompts, L"pinned layout diagram"));
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 10.0, kTolerance);
}

TEST_F(PartsListRowCommands, RemoveDxfIsOfferedForAPartWithAnOutlineAndUndoes)
{
    CMilledPart* drawn = AddPart(L"Arch", 10, 20);
    AddPart(L"Plain", 10, 20);
    // The outline is set outside the command history, so the undo further down can only be giving
    // back what the menu command removed.
    GiveOutline(*drawn);

    EXPECT_FALSE(Enabled(OpenRowMenu(1), PartRowMenu::RemoveDxf)) << "a part without an outline";
    CMenu* menu = OpenRowMenu(0);
    EXPECT_TRUE(Enabled(menu, PartRowMenu::RemoveDxf));
    EXPECT_EQ(Text(menu, PartRowMenu::RemoveDxf), CString(L"Remove DXF from Part"));

    list->OnContextMenuCommand(0, 0, UG_GRID, PartRowMenu::RemoveDxf);
    EXPECT_TRUE(Part(0)->GetDxfOutline().IsEmpty());
    GetCmdHistory().Undo();
    EXPECT_FALSE(Part(0)->GetDxfOutline().IsEmpty());
}

// With nothing selected, the status is that of the clicked row. A click outside the rows reports
// the part that is selected, or that there is none, and a click on one of two selected rows speaks
// of both. Side has three copies with two pinned, hence "2 copies pinned."
TEST_F(PartsListRowCommands, TheRowMenuOpensWithThePartsStatus)
{
    struct Case
    {
        const char* name;
        std::vector<long> selected;
        long clicked;
        const wchar_t* status;
    };
    AddPart(L"Side", 10, 20, 3)->AddPinnedCopies(2);
    AddPart(L"Top", 12, 24);
    const Case cases[] = {
        {"a plain part", {}, 1, L"Status: OK"},
        {"pinned copies", {}, 0, L"Status: 2 copies pinned."},
        {"nothing there", {}, -1, L"Status: No part selected."},
        {"two parts", {0, 1}, 1, L"Status: Multiple parts selected."},
        {"outside the rows, one selected", {1}, -1, L"Status: OK"},
    };
    for (const Case& c : cases)
    {
        // Opening the menu can change the selection, so each case starts from none and selects its
        // own rows.
        grid->ClearSelections();
        for (long row : c.selected)
            grid->SelectWholeRow(row);
        CMenu* menu = OpenRowMenu(c.clicked);
        EXPECT_EQ(Text(menu, PartRowMenu::Status), CString(c.status)) << c.name;
        EXPECT_FALSE(Enabled(menu, PartRowMenu::Status)) << c.name << ": the status is no command";
    }
}

// One pinned copy takes the singular, where two read "2 copies pinned." in the menu. The text
// comes without the "Status: " that the menu puts in front.
TEST(PartStatusText, SaysWhatIsWrongWithAPartOrOK)
{
    CMilledPart part;
    part.SetCopies(3);
    EXPECT_EQ(GetPartStatusText(part), CString(L"OK"));
    part.AddPinnedCopies(1);
    EXPECT_EQ(GetPartStatusText(part), CString(L"1 copy pinned."));
}

TEST_F(PartsListRowCommands, InsertDuplicateCopiesTheSelectedPartAsOneStep)
{
    AddPart(L"Side", 10, 20, 2);
    AddPart(L"Top", 12, 24);
    // Asked first, while no row has been selected or right-clicked yet.
    EXPECT_FALSE(Enabled(OpenRowMenu(-1), PartRowMenu::InsertDuplicate)) << "nothing selected";
    EXPECT_TRUE(Enabled(OpenRowMenu(0), PartRowMenu::InsertDuplicate));
    const size_t steps = UndoSteps();
    list->OnContextMenuCommand(0, 0, UG_GRID, PartRowMenu::InsertDuplicate);
    // Side now stands at 0 and 1 and Top has gone to 2. The copy brings its two copies along, and
    // the whole insert is one undo step.
    ASSERT_EQ(PartCount(), 3u);
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Side")) << "the copy goes in before the selected row";
    EXPECT_EQ(Part(1)->GetOwnDescription(), CString(L"Side"));
    EXPECT_EQ(Part(0)->GetCopies(), 2);
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(PartsListRowCommands, TheListOffersItsImportTargetsAndNothingItOnlyWorksOut)
{
    for (const auto* column : list->GetColumns())
    {
        const int id = column->GetFieldId();
        // These four field ids must refuse to be import targets and every other column must
        // accept, so a new column that cannot be imported has to be added here.
        const bool worked = id == 3 || id == 4 || id == 7 || id == 15;
        EXPECT_EQ(column->IsImportTarget(), !worked) << "field " << id;
    }
}

// In an empty project row 0 is the row for a new part. Typing there turns it into part number 1,
// and the marker moves on to row 1.
TEST_F(PartsListRowCommands, TheNewRowIsMarkedInTheFirstColumnUntilItHoldsAPart)
{
    EXPECT_EQ(Shown(CPartrixGDM::PartIdCol, 0), QStringLiteral(" * "));
    EXPECT_EQ(Shown(CPartrixGDM::DescriptionCol, 0), QStringLiteral("(Click here to add a part)"));
    Type(CPartrixGDM::DescriptionCol, 0, QStringLiteral("Door"));
    // Type() only ends the editor with Return; the row is committed here, before the parts are
    // counted.
    list->CommitPendingEdit();
    DeliverPostedMessages();
    ASSERT_EQ(PartCount(), 1u);
    EXPECT_EQ(Shown(CPartrixGDM::PartIdCol, 0), QStringLiteral("1")) << "the part shows its number";
    EXPECT_EQ(Shown(CPartrixGDM::PartIdCol, 1), QStringLiteral(" * ")) << "the next new row";
    EXPECT_EQ(Part(0)->GetPartID().GetNumber(), 1);
}

TEST_F(PartsListRowCommands, TheRowMenuHoldsItsTwentyEntriesInOrderAndHandsTheWindowsOnesToIt)
{
    AddPart(L"Side", 10, 20);
    CMenu* menu = OpenRowMenu(0);
    // A separator reports the id 0, so comparing ids also fixes where the three separators stand.
    const int separator = 0;
    const std::vector<int> expected = {PartRowMenu::Status,
                                       separator,
                                       PartRowMenu::EditNote,
                                       PartRowMenu::DeleteNote,
                                       separator,
                                       PartRowMenu::InsertRow,
                                       PartRowMenu::InsertDuplicate,
                                       PartRowMenu::InsertPanel,
                                       PartRowMenu::EditPanel,
                                       PartRowMenu::ConvertToPanel,
                                       separator,
                                       PartRowMenu::Delete,
                                       PartRowMenu::Cut,
                                       PartRowMenu::Copy,
                                       PartRowMenu::Paste,
                                       PartRowMenu::GroupEdit,
                                       PartRowMenu::SwapLengthAndWidth,
                                       PartRowMenu::TurnPartAndBanding,
                                       PartRowMenu::RemoveDxf,
                                       PartRowMenu::JumpToDiagram};
    std::vector<int> shown;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i)
        shown.push_back(static_cast<int>(menu->GetMenuItemID(i)));
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(Enabled(menu, PartRowMenu::InsertPanel)) << "the window does not offer it";

    // The host decides whether the window's own entries are enabled, so the menu is opened again
    // after the switch to ask it afresh.
    host.windowItemsOn = true;
    menu = OpenRowMenu(0);
    EXPECT_TRUE(Enabled(menu, PartRowMenu::InsertPanel));
    EXPECT_EQ(Text(menu, PartRowMenu::InsertPanel), CString(L"Insert Glued-Up Panel\tCtrl+G"));
    // The host records each item it is asked to run, which shows that the list hands on these
    // three, once each and in the order given.
    for (int item : {PartRowMenu::InsertPanel, PartRowMenu::ConvertToPanel, PartRowMenu::JumpToDiagram})
        list->OnContextMenuCommand(0, 0, UG_GRID, item);
    EXPECT_EQ(host.windowItemsRun, (std::vector<int>{PartRowMenu::InsertPanel, PartRowMenu::ConvertToPanel,
                                                     PartRowMenu::JumpToDiagram}));
}

// The panel is row 0 and the plain part row 1, so the same two entries are seen disabled and
// enabled in one list.
TEST_F(PartsListRowCommands, AGluedUpPanelIsNeitherSwappedNorTurnedFromTheMenu)
{
    AddPanel();
    AddPart(L"Side", 10, 20);

    CMenu* menu = OpenRowMenu(0);
    EXPECT_FALSE(Enabled(menu, PartRowMenu::SwapLengthAndWidth));
    EXPECT_FALSE(Enabled(menu, PartRowMenu::TurnPartAndBanding));
    menu = OpenRowMenu(1);
    EXPECT_TRUE(Enabled(menu, PartRowMenu::SwapLengthAndWidth)) << "a plain part";
    EXPECT_TRUE(Enabled(menu, PartRowMenu::TurnPartAndBanding));
}

// Convert to and Edit Glued-Up Panel ask the list: exactly one part selected, a plain part to convert,
// a panel to edit.
TEST_F(PartsListRowCommands, ThePanelCommandsAskForOneSelectedPartOfTheirKind)
{
    AddPanel();
    AddPart(L"Side", 10, 20);
    struct Case
    {
        const char* what;
        std::vector<long> selected;
        bool convert;
        bool edit;
    };
    // Row 2 lies just past the two parts. It can be selected but holds no part, so neither command
    // applies, and with both parts selected the mixed pair allows neither as well.
    const Case cases[] = {
        {"nothing", {}, false, false},         {"the panel", {0}, false, true},
        {"the plain part", {1}, true, false},  {"both", {0, 1}, false, false},
        {"the click line", {2}, false, false},
    };
    for (const Case& c : cases)
    {
        // Without this the rows of one case would still be selected in the next, and "the plain
        // part" would count as two.
        grid->ClearRowSelection();
        for (const long row : c.selected)
            grid->SelectWholeRow(row);
        EXPECT_EQ(list->CanConvertSelectedPart(), c.convert) << c.what;
        EXPECT_EQ(list->CanEditSelectedPanel(), c.edit) << c.what;
    }
}
