// The optimization and the layouts window's commands as the main window's menus run them, on a
// small project over the program's own database.
#include "tests/app/RunningProgram.h"

#include "app/ViewMgr.h"
#include "commands/CmdHistory.h"
#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/DisplayDiagram.h"
#include "document/CPKRDoc.h"
#include "document/LockProjectCmd.h"
#include "document/PartListCommands.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CPartrixGDM.h"
#include "grids/ui/CUGRowMode.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "layouts/MainDiagramViewMgr.h"
#include "materials/CSheetGoodEx.h"
#include "materials/FindByName.h"
#include "materials/MaterialsBase.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "platform/commandbars/CXTPControlComboBox.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"
#include "platform/grid/CUGCell.h"
#include "project/CMilledPart.h"
#include "project/PartTexts.h"
#include "shell/CommandIds.h"
#include "shell/ViewType.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

namespace
{
// Each test gets a fresh fixture object and so a fresh running program with an empty project.
// Parts are put in through AddPart, layouts are made either by a menu command or by a direct call
// to OptimizeAsNeeded, and the results are read back from the project, the layouts manager or the
// state of a command.
class LayoutsCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here ends SetUp, and googletest then skips the test body. The order
        // matters: Document() is asked for only once the program has started, and the project only
        // once there is a document.
        ASSERT_TRUE(program.started);
        ASSERT_NE(program.Document(), nullptr);
        project = &program.Document()->GetProject();
        MaterialsBase* database = GetMaterialsDatabase();
        ASSERT_NE(database, nullptr);
        birch = FindByName(database->GetSheetGoodList(), L"Birch Plywood");
        ASSERT_NE(birch, nullptr);
        // The run's warning of parts left off would wait for a person.
        UserPrefsBase::GetInstance()->SetBool(PrefId::AlertSkippedParts, false);
    }
    // TearDown runs before the fixture's members are destroyed, so the recorded steps are dropped
    // while the program and its project still exist.
    void TearDown() override { GetCmdHistory().Clear(); }

    // Builds a part with everything the optimizer needs before it is inserted: a material, three
    // dimensions in inches and a number of copies. The pointer returned is the inserted part
    // itself, so a test can ask it later how many copies were placed.
    CMilledPart* AddPart(const wchar_t* description, double width, double length, int copies)
    {
        auto* part = new CMilledPart();
        part->SetDescription(description);
        part->SetComponent(project->GetRootComponent());
        part->SetOwnMaterial(birch);
        part->SetThickness(CDimension::FromInches(0.75));
        part->SetWidth(CDimension::FromInches(width));
        part->SetLength(CDimension::FromInches(length));
        part->SetCopies(copies);
        // The insert goes through the command history like a user's own edit, so each call leaves
        // one undo step. The reoptimize test depends on that when it compares the undo text before
        // and after the run.
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
        return part;
    }
    bool Enabled(UINT command) { return program.State(command).m_bEnabled; }
    // A check state is a number rather than a flag, and whatever is not 0 counts as checked here.
    bool Checked(UINT command) { return program.State(command).m_nCheck != 0; }
    bool Optimized() const { return project->GetOptMgr().IsFullyOptimized(); }
    // Counts the results the manager holds instead of trusting IsFullyOptimized(), so a run that
    // only marked the layouts as up to date would not pass.
    size_t SheetResults() { return GetBOMOptMgr(project->GetOptMgr())->GetResults(false).size(); }
    // Asked for anew at each call instead of being kept in a member. It can be null, which is why
    // tests check it before they go on.
    LayoutsViewMgr* Layouts() const { return program.view->GetManager()->GetLayoutsViewMgr(); }
    void SelectPartRow(long row)
    {
        // The view returns the grid by its base type. The cast is unchecked, so it holds only as
        // long as the Parts grid is a CUGRowMode.
        auto& grid = static_cast<CUGRowMode&>(program.view->GetGrid(ViewType::Parts));
        // Without this the new row would join an earlier selection, and commands that work on a
        // single part would see several. Rows count from 0, so row 1 is the second part added.
        grid.ClearSelections();
        grid.SelectWholeRow(row);
    }

    RunningProgram program;
    CPKRDoc* project = nullptr;
    std::shared_ptr<CSheetGoodEx> birch;
};
} // namespace

TEST_F(LayoutsCommands, ReoptimizeRunsTheOptimizationBehindTheProgressDialogAndAddsNoUndoStepOfItsOwn)
{
    EXPECT_FALSE(Enabled(CmdId::ReoptimizeUnplaced)) << "an empty project has nothing to optimize";
    CMilledPart* side = AddPart(L"Side", 23.25, 34.5, 4);
    CMilledPart* shelf = AddPart(L"Shelf", 11.5, 33, 3);
    ASSERT_FALSE(Optimized());
    EXPECT_TRUE(Enabled(CmdId::ReoptimizeUnplaced));
    // Taken after both inserts and before the run, so that an undo step added by the optimization
    // would show up as a different text.
    const CString lastStep = GetCmdHistory().GetUndoText();

    // The checks below follow with no wait for events, so they also require that Run comes back
    // only after the optimization has ended and its dialog has gone.
    program.Run(CmdId::ReoptimizeUnplaced);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress dialog closed by itself";
    EXPECT_TRUE(Optimized());
    EXPECT_GT(SheetResults(), 0u);
    EXPECT_EQ(side->GetPlacedCopies(), 4);
    EXPECT_EQ(shelf->GetPlacedCopies(), 3);
    // The run is not a change the user undoes: the last step is still the last insert.
    EXPECT_EQ(GetCmdHistory().GetUndoText(), lastStep);
    EXPECT_FALSE(Enabled(CmdId::ReoptimizeUnplaced)) << "every layout is up to date";
}

TEST_F(LayoutsCommands, ReoptimizePutsDraggedOffCopiesBackAsOneUndoStep)
{
    CMilledPart* shelf = AddPart(L"Shelf", 11.5, 33, 3);
    // A copy dragged off its diagram stays off through the next optimization.
    project->SetDraggedOffCopies(*shelf, 1);
    // Calls the project directly, not the menu command, because the command would put the
    // dragged-off copy back. Of 3 copies 1 stays off, so 2 are placed, and the project still
    // counts as fully optimized.
    ASSERT_TRUE(project->OptimizeAsNeeded(-1));
    ASSERT_TRUE(Optimized());
    ASSERT_EQ(shelf->GetPlacedCopies(), 2);
    // The command is on here although the layouts are up to date, so a waiting copy must be enough
    // by itself. The first test covers the other case, where it is on because the layouts are out
    // of date.
    EXPECT_TRUE(Enabled(CmdId::ReoptimizeUnplaced)) << "a copy is waiting to be placed";

    program.Run(CmdId::ReoptimizeUnplaced);
    EXPECT_TRUE(Optimized());
    EXPECT_EQ(shelf->GetDraggedOffCopies(), 0);
    EXPECT_EQ(shelf->GetPlacedCopies(), 3);
    // Find gives the position of the text or a negative number, so 0 or more means the step's name
    // occurs somewhere in the undo text, whatever stands around it.
    EXPECT_GE(GetCmdHistory().GetUndoText().Find(GetResourceText(PartText::ReoptimizeUnplaced)), 0)
        << ToUtf8(GetCmdHistory().GetUndoText());

    // Undo brings back the count of dragged-off copies, not the earlier layouts. The 3 copies
    // placed by the run no longer match the 2 that should be, so the project needs optimizing
    // again.
    program.Run(CmdId::Undo);
    EXPECT_EQ(shelf->GetDraggedOffCopies(), 1);
    EXPECT_FALSE(Optimized()) << "the copy is off its diagram again, so the layouts are out of date";
    EXPECT_TRUE(Enabled(CmdId::ReoptimizeUnplaced));
}

TEST_F(LayoutsCommands, ALockedProjectIsNotReoptimized)
{
    // With a part in the project there is something to optimize, so it must be the lock that turns
    // the command off and not an empty list.
    AddPart(L"Shelf", 11.5, 33, 3);
    GetCmdHistory().Execute(std::make_shared<LockProjectCmd>(false));
    ASSERT_NE(project->IsLocked(), 0);
    EXPECT_FALSE(Enabled(CmdId::ReoptimizeUnplaced));
}

TEST_F(LayoutsCommands, JumpShowsThePartsDiagramOnTheLayoutsTabWhereTheMenuPinsAndUnpinsIt)
{
    AddPart(L"Side", 23.25, 34.5, 4);
    CMilledPart* shelf = AddPart(L"Shelf", 11.5, 33, 3);
    // Side was added first and has row 0, so row 1 is the shelf. The jump has to take its part
    // from this selection.
    SelectPartRow(1);
    EXPECT_FALSE(Enabled(CmdId::JumpToDiagram)) << "no layouts yet";
    ASSERT_TRUE(project->OptimizeAsNeeded(-1));
    // Tested after the optimization but before the jump: layouts exist by now, so the tab is what
    // keeps these commands off.
    for (UINT command : {CmdId::PinDiagram, CmdId::PinAll, CmdId::UnpinAll, CmdId::RemoveEmptyDiagram})
        EXPECT_FALSE(Enabled(command)) << command << " works on the Layouts tab only";
    ASSERT_TRUE(Enabled(CmdId::JumpToDiagram));

    program.Run(CmdId::JumpToDiagram);
    EXPECT_EQ(program.view->GetMainTab(), ViewType::Layouts);
    ASSERT_NE(Layouts(), nullptr);
    EXPECT_EQ(Layouts()->GetSelectedPart().GetPart(), shelf);
    ASSERT_NE(Layouts()->GetCurrentDiagram(), nullptr);
    EXPECT_TRUE(Enabled(CmdId::JumpToDiagram)) << "on to the next diagram of the part";
    // What a person sees after the jump, for a look by eye.
    QWidget* window = pkui::GetWidget(program.frame);
    window->resize(1024, 700);
    // Lets the resize and the painting it causes happen before the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QStringLiteral(PK_TEST_BINARY_DIR "/main-window-jump.png")));

    ASSERT_TRUE(Enabled(CmdId::PinDiagram));
    EXPECT_FALSE(Checked(CmdId::PinDiagram));
    EXPECT_FALSE(Enabled(CmdId::RemoveEmptyDiagram)) << "the diagram holds parts";
    program.Run(CmdId::PinDiagram);
    EXPECT_TRUE(Layouts()->GetCurrentDiagram()->IsStackPinned());
    EXPECT_TRUE(Checked(CmdId::PinDiagram));
    program.Run(CmdId::UnpinAll);
    EXPECT_FALSE(Layouts()->GetCurrentDiagram()->IsStackPinned());
    program.Run(CmdId::Undo);
    // One undo must bring the pin back, which shows that unpinning was recorded in the history
    // like any other edit.
    EXPECT_TRUE(Layouts()->GetCurrentDiagram()->IsStackPinned()) << "unpinning all is one undo step";
}

TEST_F(LayoutsCommands, TheTakeOffOptionsOfTheSettingsMenuShowAndHideTheirColumns)
{
    ASSERT_NE(Layouts(), nullptr);
    LayoutsTakeOffListMgr& takeOff = Layouts()->GetTakeOffMgr();
    // Pairs each menu command with the member function that tells whether its columns are shown,
    // so one loop can compare the menu's check mark with the list itself.
    const struct
    {
        UINT command;
        bool (LayoutsTakeOffListMgr::*shown)() const;
    } options[] = {{CmdId::TakeOffFinalCut, &LayoutsTakeOffListMgr::IsFinalDims},
                   {CmdId::TakeOffRough, &LayoutsTakeOffListMgr::IsRoughDims},
                   {CmdId::TakeOffInfo, &LayoutsTakeOffListMgr::IsInfoColumn}};
    for (const auto& option : options)
    {
        // The starting state is read, not assumed, since it may differ per option. The first run
        // must flip it and the second must flip it back, which also leaves the setting as it was
        // found.
        const bool before = (takeOff.*option.shown)();
        EXPECT_TRUE(Enabled(option.command)) << option.command;
        EXPECT_EQ(Checked(option.command), before) << option.command;
        program.Run(option.command);
        EXPECT_EQ((takeOff.*option.shown)(), !before) << option.command;
        EXPECT_EQ(Checked(option.command), !before) << option.command;
        program.Run(option.command);
        EXPECT_EQ((takeOff.*option.shown)(), before) << option.command;
    }
}

TEST_F(LayoutsCommands, LargeScreenModeAndToolBarLabelsFollowTheirPreferences)
{
    // Each command is paired with the preference it must switch. Check mark and stored value are
    // compared before and after the first run, so neither can change without the other. The second
    // run restores the preference.
    for (const auto& [command, prefId] : {std::pair{CmdId::LargeScreen, PrefId::LayoutsLargeScreen},
                                          std::pair{CmdId::LayoutLabels, PrefId::LayoutsToolbarLabels}})
    {
        UserPrefsBase* prefs = UserPrefsBase::GetInstance();
        const bool before = prefs->GetBool(prefId);
        EXPECT_EQ(Checked(command), before) << command;
        program.Run(command);
        EXPECT_EQ(prefs->GetBool(prefId), !before) << command;
        EXPECT_EQ(Checked(command), !before) << command;
        program.Run(command);
        EXPECT_EQ(prefs->GetBool(prefId), before) << command;
    }
}

TEST_F(LayoutsCommands, CaptureNowAndLargeScreenModeWaitWhileAPartIsHeldOnADiagram)
{
    // Records questions instead of showing them. It is declared before the scope that installs it,
    // so the scope ends first and the provider outlives its use.
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    AddPart(L"Shelf", 11.5, 33, 3);
    SelectPartRow(0);
    ASSERT_TRUE(project->OptimizeAsNeeded(-1));
    program.Run(CmdId::JumpToDiagram);
    ASSERT_EQ(program.view->GetMainTab(), ViewType::Layouts);
    // The parts' screen rectangles read below are filled in by drawing, so the diagram has to be
    // painted first.
    QCoreApplication::processEvents();
    ASSERT_NE(Layouts()->GetCurrentDiagram(), nullptr);
    DrawnPart::Ptr drawn;
    // Parts not yet drawn have an empty rectangle and cannot be clicked. Of those that were drawn,
    // the last one is kept.
    for (const auto& part : Layouts()->GetCurrentDiagram()->GetCurrentDrawnParts())
        if (!part->GetScreenRect().IsRectEmpty())
            drawn = part;
    ASSERT_NE(drawn, nullptr) << "the diagram was not drawn";

    // Without a chosen format a capture says so; while the part is held it does not even start.
    CXTPControlComboBox* chooser = program.frame->GetImportFormatChooser();
    ASSERT_NE(chooser, nullptr);
    // Deselects the import format, so a capture that really starts must ask a question. That
    // question is how the test tells a capture that ran from one that was held back.
    chooser->SetCurSel(-1);
    QGuiApplication::clipboard()->setText(QStringLiteral("Side,2,0.75,12,30"));
    // The commands must hear of the new clipboard text before their state is asked for.
    QCoreApplication::processEvents();
    ASSERT_TRUE(Enabled(CmdId::CaptureClipboardNow));
    const bool largeScreen = UserPrefsBase::GetInstance()->GetBool(PrefId::LayoutsLargeScreen);

    // Pressing the button at the centre of the part starts a drag, and the part stays held until
    // OnLButtonUp below. Everything between the two runs with the drag open.
    Layouts()->GetMouseMgr().OnLButtonDown(0, drawn->GetScreenRect().CenterPoint());
    ASSERT_TRUE(Layouts()->IsDragging());
    program.Run(CmdId::CaptureClipboardNow);
    program.Run(CmdId::LargeScreen);
    EXPECT_TRUE(prompts.GetQuestions().empty())
        << "the capture ran under the held part: " << ToUtf8(prompts.GetQuestions().front().text);
    EXPECT_EQ(UserPrefsBase::GetInstance()->GetBool(PrefId::LayoutsLargeScreen), largeScreen);

    Layouts()->GetMouseMgr().OnLButtonUp(0, drawn->GetScreenRect().CenterPoint());
    ASSERT_FALSE(Layouts()->IsDragging());
    // The same command now asks its one question. This shows that the silence above came from the
    // held part and not from a capture that could not run at all.
    program.Run(CmdId::CaptureClipboardNow);
    EXPECT_EQ(prompts.GetQuestions().size(), 1u) << "once the part is let go the capture runs";
}

// The parts list names the diagrams that hold each part's copies once the layouts are made.
TEST_F(LayoutsCommands, ThePartsListNamesTheDiagramsOfEachPartOnceOptimized)
{
    AddPart(L"Side", 23.25, 34.5, 2);
    // Reads the cell through the list's data source and not from the painted grid. Row 0 is the
    // only part, and the same lambda serves before and after the optimization.
    auto diagrams = [this] {
        CUGCell cell;
        program.view->GetPartsGDM()->GetCell(CPartrixGDM::DiagramsCol, 0, &cell);
        return cell.GetText();
    };
    EXPECT_EQ(diagrams(), GetResourceText(DiagramNamingRegistry::TbdText));
    ASSERT_TRUE(project->OptimizeAsNeeded(-1));
    ASSERT_TRUE(Optimized());
    const CString listed = diagrams();
    EXPECT_NE(listed, GetResourceText(DiagramNamingRegistry::TbdText));
    // The cell must agree with the registry's own list for that part, so the two cannot drift
    // apart in wording or order.
    EXPECT_EQ(listed,
              DiagramNamingRegistry::GetInstance().PartDiagramList(project->GetMilledPartList().front()))
        << ToUtf8(listed);
    EXPECT_EQ(listed.Left(1), CString(L"A")) << "the letters of the part's target, then its diagrams";
}

// A new project replaces the one whose part the layouts window shows: nothing of the old one is
// reached when the window is shown, painted and asked for its commands again.
TEST_F(LayoutsCommands, ANewProjectAfterAJumpLeavesTheLayoutsWindowNothingOfTheOldOne)
{
    AddPart(L"Side", 23.25, 34.5, 4);
    AddPart(L"Shelf", 11.5, 33, 3);
    SelectPartRow(1);
    ASSERT_TRUE(project->OptimizeAsNeeded(-1));
    program.Run(CmdId::JumpToDiagram);
    ASSERT_EQ(program.view->GetMainTab(), ViewType::Layouts);
    ASSERT_NE(Layouts()->GetCurrentDiagram(), nullptr);
    QWidget* window = pkui::GetWidget(program.frame);
    window->resize(1024, 700);
    QCoreApplication::processEvents();

    // The inserts above marked the document as changed. Clearing the flag keeps File New from
    // stopping at a save question, which nothing in this test would answer.
    program.Document()->SetModifiedFlag(FALSE);
    program.Run(CmdId::FileNew);
    DeliverPostedMessages();
    // The pointer taken in SetUp is used again here, so this relies on File New emptying the same
    // project object instead of putting another in its place.
    EXPECT_EQ(project->GetMilledParts().GetCount(), 0u);
    program.view->GetManager()->SelectView(ViewType::Layouts);
    QCoreApplication::processEvents();
    EXPECT_EQ(Layouts()->GetSelectedPart().GetPart(), nullptr) << "the old project's part is gone";
    for (UINT command : {CmdId::JumpToDiagram, CmdId::PinDiagram, CmdId::RemoveEmptyDiagram, CmdId::Copy})
        EXPECT_FALSE(Enabled(command)) << command << " has nothing to work on";
    // Both commands are run although they are off, since a command may be reached without its menu
    // item. With no part and no diagram they must simply come back, and the window must still
    // paint.
    program.Run(CmdId::Copy);
    program.Run(CmdId::JumpToDiagram);
    EXPECT_FALSE(window->grab().isNull());
}
