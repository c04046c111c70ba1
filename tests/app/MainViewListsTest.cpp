/*
 * Drives the parts list of a running program the way a person does: with typed keys, clicks, menu
 * commands and dialogs, and then reads the project to see what came of it. The fixture swaps the
 * program's message boxes for a scripted provider, so tests queue an answer before a command and
 * count the questions after it. Dialogs are answered by a timer set up before the command that
 * opens them. Messages posted by the grid have to be delivered before results are read. One test
 * runs the program twice to follow the column layouts through their file.
 */
#include "tests/app/RunningProgram.h"
#include "tests/common/DialogChecks.h"

#include "app/MainImportView.h"
#include "app/ViewMgr.h"
#include "bom_window/BOMViewMgr.h"
#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/PartListCommands.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "foundation/ui/CDimensionEdit.h"
#include "grids/CLaborPartsGDM.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "grids/GridStateFile.h"
#include "grids/ImWizItem.h"
#include "grids/ui/CNotesEditDlg.h"
#include "import/ParsedFieldRecord.h"
#include "import/PartsImportEngine.h"
#include "layouts/CTakeOffGDM.h"
#include "layouts/LayoutsPanel.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CClipboard.h"
#include "platform/ui/CMenu.h"
#include "project/CPartID.h"
#include "project/GluedUpPanelSpec.h"
#include "project/PanelGlueupPart.h"
#include "project/ui/GluedUpPanelDlg.h"
#include "shell/CommandIds.h"
#include "shell/ViewType.h"
#include "tests/common/PromptChecks.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
// Answers the next modal dialog once it is open, as a person would.
void AnswerNextDialog(std::function<void(CDialog&)> step)
{
    // A modal dialog keeps its caller waiting, so this must be called before the command that
    // opens one. The timer then fires inside the dialog's own event loop. The step is copied into
    // the lambda because this function has returned by then, and a failed ASSERT in it leaves only
    // the lambda.
    QTimer::singleShot(0, [step] {
        auto* dialog = dynamic_cast<CDialog*>(pkui::FindWindow(QApplication::activeModalWidget()));
        ASSERT_NE(dialog, nullptr) << "no dialog came up";
        step(*dialog);
    });
}

// Puts a length into a length box of a dialog, as the box takes it in when the user leaves it.
void SetLength(CDialog& dialog, int id, double inches)
{
    // The checked cast gives null both for an id the dialog does not have and for a control of
    // another kind, so a wrong id fails with its number instead of crashing.
    auto* box = dynamic_cast<CDimensionEdit*>(dialog.GetDlgItem(id));
    ASSERT_NE(box, nullptr) << "no length box " << id;
    box->SetValue(CDimension::FromInches(inches));
}

// The glued-up panel wizard as a person finishes it: the first OK calculates the pieces, the
// second accepts them. A wizard that refuses is cancelled, so that the test goes on. A finished
// width of 0 keeps the one shown.
void FinishPanelWizard(CDialog& dialog, double finishedWidth = 0, const wchar_t* quantity = nullptr)
{
    auto* wizard = dynamic_cast<GluedUpPanelDlg*>(&dialog);
    ASSERT_NE(wizard, nullptr);
    if (finishedWidth > 0)
        SetLength(*wizard, GluedUpPanelDlg::IDC_FINISHED_WIDTH, finishedWidth);
    if (quantity != nullptr)
        wizard->SetDlgItemText(GluedUpPanelDlg::IDC_QUANTITY, quantity);
    // The widest piece allowed is set to 6 inches in every run, so wider panels are glued up from
    // several pieces. A panel 20 inches wide, for example, needs at least four, since three cover
    // only 18.
    SetLength(*wizard, GluedUpPanelDlg::IDC_MAX_PIECE_WIDTH, 6);
    Click(*wizard, IDOK);
    // The first OK leaves the wizard open and moves it to Calculated if it accepts the values. In
    // any other state a second OK could leave the dialog open for good and the test would hang, so
    // it is cancelled and counted as a failure.
    if (wizard->GetState() != GluedUpPanelDlg::Calculated)
    {
        ADD_FAILURE() << "the wizard refused the panel";
        wizard->EndDialog(IDCANCEL);
        return;
    }
    Click(*wizard, IDOK);
}

// The program with its parts list as a person reaches it: the grid on the Parts tab of the main
// view, typed into with the keyboard.
class MainViewLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The checks go from the program to its view and then to the list, each relying on the one
        // before. If one fails, SetUp ends and googletest does not run the test body.
        ASSERT_TRUE(program.started);
        ASSERT_NE(program.view, nullptr);
        ASSERT_NE(program.view->GetPartsGDM(), nullptr) << "the parts list is attached to the document";
        project = &program.Document()->GetProject();
        // The Qt table behind the grid is needed because QTest sends its keys and clicks to
        // widgets. The cast gives null if the grid's widget is of another class.
        table = qobject_cast<QTableView*>(pkui::GetWidget(&program.view->GetGrid(ViewType::Parts)));
        ASSERT_NE(table, nullptr);
    }

    CUGRowMode& PartsGrid() { return static_cast<CUGRowMode&>(program.view->GetGrid(ViewType::Parts)); }
    // Turns a column's constant into the place where it is shown. The grid, the model and the
    // table are addressed by place, so a constant passed straight to them could hit another
    // column.
    int Position(int column) const { return program.view->GetPartsGDM()->GetColumnPosition(column); }
    // Gives the editor open in the current cell, or null when there is none. It is looked up each
    // time, because the widget goes away when an edit ends and a kept pointer would then be stale.
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex())); }
    // Types into a cell of the parts grid: the first key opens the editor, Return ends it.
    void Type(int column, long row, const QString& text)
    {
        PartsGrid().MoveCurrentCell(Position(column), row, GridMove::CtrlClick, 0);
        // The table gets only the first character, which opens the editor; the rest must go to the
        // editor itself. For "Door" the table receives "D" and the editor "oor".
        QTest::keyClicks(table, text.left(1));
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << "no editor opened in column " << column;
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // What the grid posts to itself at the end of an edit is carried out here, so that the
        // caller sees the finished result.
        DeliverPostedMessages();
    }
    size_t PartCount() const { return project->GetMilledParts().GetCount(); }
    void Select(std::initializer_list<long> rows)
    {
        // The rows given replace the old selection. An empty list therefore just clears it.
        PartsGrid().ClearSelections();
        for (long row : rows)
            PartsGrid().SelectWholeRow(row);
    }
    bool Enabled(UINT command) { return program.State(command).m_bEnabled; }
    // Locks the project as the lock command does (the run behind its progress dialog), with the
    // skipped-parts warning off.
    void Lock()
    {
        // Locking runs the optimization, whose warning about parts left off would otherwise add a
        // question to those the tests count.
        UserPrefsBase::GetInstance()->SetBool(PrefId::AlertSkippedParts, false);
        ASSERT_TRUE(project->Lock());
        ASSERT_NE(project->IsLocked(), 0);
        DeliverPostedMessages();
    }
    // Looks the part up by its place in the project at each call. Undo, redo and convert can put a
    // different object in that place, so tests ask again instead of keeping a pointer. The index
    // is not checked here.
    CMilledPart* Part(size_t i) const { return project->GetMilledParts().GetParts()[i]; }
    CMilledPart* AddPart(const wchar_t* description, double width, double length, int copies)
    {
        return Insert(new CMilledPart(), description, width, length, copies);
    }
    // Adds a panel without the wizard. Its finished size and quantity go into the spec, and the
    // panel works out its own pieces from that.
    PanelGlueupPart* AddPanel(const wchar_t* description, double width, double length, int copies)
    {
        GluedUpPanelSpec spec;
        spec.SetFinishedWidth(CDimension::FromInches(width));
        spec.SetFinishedLength(CDimension::FromInches(length));
        spec.SetQuantity(copies);
        spec.SetMaxPieceWidth(CDimension::FromInches(6));
        auto* panel = new PanelGlueupPart(spec);
        // Passing 0 copies tells Insert to leave width, length and copies alone. They come from
        // the spec, and overwriting them would turn the panel's pieces into something the spec
        // does not describe.
        Insert(panel, description, 0, 0, 0);
        return panel;
    }
    // A template so that the caller gets back the type it passed in, while the insert command
    // takes the part as a CMilledPart. The part is complete before it is inserted, and the insert
    // is one undo step.
    template <class Part>
    Part* Insert(Part* part, const wchar_t* description, double width, double length, int copies)
    {
        part->SetDescription(description);
        part->SetThickness(CDimension::FromInches(0.75));
        if (copies > 0)
        {
            part->SetWidth(CDimension::FromInches(width));
            part->SetLength(CDimension::FromInches(length));
            part->SetCopies(copies);
        }
        part->SetComponent(project->GetRootComponent());
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
        return part;
    }

    // Declared before the program, and the order matters. Members are built from top to bottom and
    // destroyed the other way round, so the scripted provider is in place before the program
    // starts and stays until it has shut down.
    CScriptedPromptProvider prompts;
    CPromptProviderScope promptScope{&prompts};
    RunningProgram program;
    CPKRDoc* project = nullptr;
    QTableView* table = nullptr;
};
} // namespace

TEST_F(MainViewLists, APartTypedIntoThePartsTabIsInTheProjectAndUndoTakesItOut)
{
    EXPECT_NE(program.view->GetOtherItemsGDM(), nullptr);
    EXPECT_NE(program.view->GetLaborGDM(), nullptr);
    EXPECT_EQ(program.view->GetManager()->GetPartsGDM(), program.view->GetPartsGDM());

    Type(CPartrixGDM::DescriptionCol, 0, QStringLiteral("Door"));
    Type(CPartrixGDM::WidthCol, 0, QStringLiteral("15 1/2"));
    // Leaving the tab ends the row edit as one command.
    program.view->GetManager()->SelectView(ViewType::Labor);
    ASSERT_EQ(PartCount(), 1u);
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Door"));
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 15.5, 1e-9);
    EXPECT_TRUE(project->IsModified());
    EXPECT_EQ(PartsGrid().GetNumberRows(), 2) << "the grid heard the document: the part and the new row";

    // Three steps, undone last first: the new row made a part, Return ended the row edit of the
    // description, the width was a row edit of its own.
    program.view->GetManager()->SelectView(ViewType::Parts);
    // What must be left after one undo: the number of parts and the description of the first. The
    // description is null where no part is left, and the loop goes on before it would be read.
    struct Step
    {
        const char* name;
        size_t parts;
        const wchar_t* description;
    };
    const Step undone[] = {
        {"the width", 1, L"Door"},
        {"the description", 1, L""},
        {"the new part", 0, nullptr},
    };
    // The Edit menu names the step once, with its shortcut once.
    const std::wstring undoCaption(program.State(CmdId::Undo).m_strText.GetString());
    EXPECT_EQ(undoCaption.find(L"&Undo "), 0u);
    // The caption begins with "&Undo ", so its first "Undo" is at position 1. Searching from
    // position 2 skips that one and finds only a repeat.
    EXPECT_EQ(undoCaption.find(L"Undo", 2), std::wstring::npos);
    // The shortcut part is a tab and the six characters of Ctrl+Z, seven in all, so the tab must
    // stand seven characters before the end. An earlier tab would mean that the shortcut was added
    // twice.
    EXPECT_EQ(undoCaption.find(L'\t'), undoCaption.size() - 7);
    EXPECT_EQ(undoCaption.substr(undoCaption.size() - 7), L"\tCtrl+Z");
    for (const Step& step : undone)
    {
        program.Run(CmdId::Undo);
        ASSERT_EQ(PartCount(), step.parts) << step.name;
        if (step.parts == 0)
            continue;
        EXPECT_EQ(Part(0)->GetOwnDescription(), CString(step.description)) << step.name;
        // Checks only that the typed 15.5 is gone after each undo. The width a new part starts
        // with is left open, so the test does not depend on it.
        EXPECT_GT(std::abs(Part(0)->GetWidth().GetInches() - 15.5), 1e-3) << step.name;
    }
    EXPECT_EQ(PartsGrid().GetNumberRows(), 1) << "only the new row is left";
    // Three undos need three redos. Afterwards the part must again have both typed values, which
    // shows that the steps are replayed completely.
    for (size_t i = 0; i < std::size(undone); ++i)
        program.Run(CmdId::Redo);
    ASSERT_EQ(PartCount(), 1u);
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Door"));
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 15.5, 1e-9);
}

// The view hands out its lists through their interfaces, and the part edit tracker of the view
// manager drives the parts list.
TEST_F(MainViewLists, TheListsAreReachedThroughTheirInterfacesAndTheTrackerDrivesThePartsList)
{
    CPKRView& view = *program.view;
    // The cast to the interface may shift the pointer, so the list is converted first and the two
    // are then compared as the same type. Equal means that both ways lead to the same object.
    EXPECT_EQ(view.GetPartsListMgr(), static_cast<IPartsListMgr*>(view.GetPartsGDM()));
    EXPECT_EQ(view.GetOtherItemsListMgr(), static_cast<IOtherItemsListMgr*>(view.GetOtherItemsGDM()));
    EXPECT_EQ(view.GetLaborListMgr(), static_cast<ILaborPartsListMgr*>(view.GetLaborGDM()));
    ASSERT_NE(view.GetLaborListMgr(), nullptr);
    view.GetLaborListMgr()->SetSubAssemblyChoices(L"\nCabinet\n");
    view.GetOtherItemsListMgr()->RefreshCategoryChoices();
    // The text "<Show All Items>" has 16 characters and its line break makes 17, so this compares
    // exactly the first entry of the choices and ignores the categories after it.
    EXPECT_EQ(view.GetOtherItemsGDM()->GetCategoryChoices().Left(17), CString(L"<Show All Items>\n"));

    AddPart(L"Side", 10, 20, 1);
    AddPart(L"Top", 10, 20, 1);
    // A click: the row becomes the current row and the selection.
    PartsGrid().MoveCurrentCell(Position(CPartrixGDM::DescriptionCol), 0, GridMove::NoButton, 0);
    MultiPartEditTracker& tracker = view.GetManager()->GetPartEditMgr();
    EXPECT_TRUE(tracker.HasNextPart());
    tracker.SelectNextPart();
    EXPECT_EQ(PartsGrid().GetCurrentRow(), 1);
    EXPECT_FALSE(tracker.HasNextPart());
}

// Ending all edits (as leaving the tab does) puts a refused value to the user once.
TEST_F(MainViewLists, EndingTheEditsReportsARefusedValueOnce)
{
    AddPart(L"Side", 10, 20, 1);
    PartsGrid().MoveCurrentCell(Position(CPartrixGDM::WidthCol), 0, GridMove::CtrlClick, 0);
    // The keys make "abc", which is no length. The edit is left open on purpose, without Return,
    // so that CommitEdits has to deal with it.
    QTest::keyClicks(table, QStringLiteral("a"));
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), QStringLiteral("bc"));
    const size_t before = prompts.GetQuestions().size();
    program.view->GetManager()->CommitEdits();
    // Delivered before the questions are counted, so that a second message that was only posted
    // would be caught as well.
    DeliverPostedMessages();
    const std::vector<PromptRequest> asked = prompts.GetQuestions();
    ASSERT_EQ(asked.size(), before + 1) << "one message";
    EXPECT_GE(asked.back().text.Find(L"is not a valid entry for this column."), 0);
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 10.0, 1e-9);
}

TEST_F(MainViewLists, ALockedProjectRefusesTypingWithTheLockedText)
{
    // Added before the lock, since a locked project would not take it. The key typed later must
    // then leave its width at 10.
    AddPart(L"Shelf", 10, 20, 1);
    Lock();
    PartsGrid().MoveCurrentCell(Position(CPartrixGDM::WidthCol), 0, GridMove::CtrlClick, 0);
    QTest::keyClicks(table, QStringLiteral("9"));
    EXPECT_EQ(Editor(), nullptr) << "no editor opens on a locked project";
    EXPECT_TRUE(Asked(prompts, L"This operation is not possible when the project is locked."));
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 10.0, 1e-9);
}

TEST_F(MainViewLists, ADozenPartsInTheMainWindow)
{
    struct Row
    {
        const wchar_t* description;
        double width;
        double length;
        int copies;
    };
    const Row rows[] = {
        {L"Side", 23.25, 34.5, 2},         {L"Bottom", 23.25, 34.25, 1},   {L"Top rail", 3.5, 34.25, 2},
        {L"Back", 34.25, 35.0, 1},         {L"Shelf", 22.5, 33.875, 2},    {L"Door", 17.0, 30.0, 2},
        {L"Drawer front", 6.0, 35.5, 1},   {L"Drawer side", 5.0, 22.0, 2}, {L"Drawer back", 4.5, 32.0, 1},
        {L"Drawer bottom", 21.5, 32.5, 1}, {L"Toe kick", 4.0, 34.5, 1},    {L"Nailer", 3.0, 34.25, 2},
    };
    for (const Row& row : rows)
        AddPart(row.description, row.width, row.length, row.copies);
    DeliverPostedMessages();
    // Twelve parts and the empty row at the end for a new one make 13.
    ASSERT_EQ(PartsGrid().GetNumberRows(), 13);
    // Rows count from 0, so row 6 is the seventh entry of the table above, the drawer front. The
    // text is read from the model, the way the table gets it for display.
    const QModelIndex drawerFront = table->model()->index(6, Position(CPartrixGDM::DescriptionCol));
    EXPECT_EQ(drawerFront.data().toString(), QStringLiteral("Drawer front"));

    QWidget* window = pkui::GetWidget(program.frame);
    window->resize(1024, 700);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QStringLiteral(PK_TEST_BINARY_DIR "/main-window-parts.png")));
}

namespace
{
// The take-off list of the program's Layouts tab.
LayoutsTakeOffListMgr* TakeOffList(RunningProgram& program)
{
    // Gives null when the tab has no panel, when the panel is of another class or when it has no
    // controller yet, so callers check the result before using it.
    auto* layouts = dynamic_cast<LayoutsPanel*>(program.view->GetManager()->GetPanel(ViewType::Layouts));
    return layouts && layouts->GetController() ? &layouts->GetController()->GetTakeOffMgr() : nullptr;
}
} // namespace

TEST(MainViewGridState, AColumnHiddenInOneRunIsHiddenInTheNext)
{
    int description = CPartrixGDM::DescriptionCol;
    CString path;
    // The file stores no count for the bills' column orders: a reader must know the grids.
    std::array<int, GridState::BOMGridCount> billColumns{};
    {
        // The program lives in a block of its own because the column layouts are written when it
        // goes away. The file is looked at only after the closing brace.
        RunningProgram program;
        ASSERT_TRUE(program.started);
        // Read while the program runs and kept outside the block, because the path is needed again
        // after the program has gone.
        path = UserPrefsBase::GetInstance()->GetString(PrefId::FolderGridStatPath);
        ASSERT_FALSE(path.IsEmpty());
        std::error_code error;
        // Deletes what earlier runs left, so a file found later must come from this one. The error
        // code variant does not throw when there is no file.
        std::filesystem::remove(std::filesystem::path(path.GetString()), error);
        CPartrixGDM* parts = program.view->GetPartsGDM();
        ASSERT_NE(parts, nullptr);
        ASSERT_TRUE(parts->GetColumn(description)->IsDisplayed());
        // Passing true hides the column and false shows it again, as the checks here and in the
        // second run confirm.
        parts->ToggleColumn(description, true);
        ASSERT_FALSE(parts->GetColumn(description)->IsDisplayed());
        // The take-off list's Info column is shown on request only.
        LayoutsTakeOffListMgr* takeOff = TakeOffList(program);
        ASSERT_NE(takeOff, nullptr);
        ASSERT_FALSE(takeOff->IsInfoColumn());
        takeOff->ToggleInfoColumn();
        BOMViewMgr* bills = program.view->GetManager()->GetBOMViewMgr();
        ASSERT_NE(bills, nullptr);
        for (int grid = 0; grid < GridState::BOMGridCount; ++grid)
            billColumns[static_cast<size_t>(grid)] = bills->GetBOMColumnCount(grid);
    }
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(path.GetString())))
        << "the layouts are kept when the main window goes";
    // What the file holds, read without the program.
    struct Records : GridState::ITarget
    {
        std::map<GridState::Grid, GridState::ColumnStateRecord> read;
        // A limit well above any real list, so that no record is cut short or turned down here.
        // The true sizes are compared after loading.
        int GetColumnCount(GridState::Grid) override { return 1000; }
        void ApplyColumnState(GridState::Grid grid, const GridState::ColumnStateRecord& record) override
        {
            read[grid] = record;
        }
        int GetBOMColumnCount(int grid) override { return columns[static_cast<size_t>(grid)]; }
        void ApplyBOMColumnOrder(int, const std::vector<int>&) override {}
        std::array<int, GridState::BOMGridCount> columns{};
    } stored;
    stored.columns = billColumns;
    EXPECT_TRUE(GridState::Load(path, stored)) << "the whole file reads back";
    // The size is checked before a column is looked up. Asking the map for a grid that was not
    // read creates an empty record, so a missing grid fails here and is not indexed past its end.
    ASSERT_EQ(stored.read[GridState::Grid::PartsList].size(), static_cast<size_t>(CPartrixGDM::ColumnCount));
    EXPECT_TRUE(stored.read[GridState::Grid::PartsList][static_cast<size_t>(description)].hidden);
    ASSERT_EQ(stored.read[GridState::Grid::TakeOff].size(), static_cast<size_t>(CTakeOffGDM::ColumnCount));
    EXPECT_FALSE(stored.read[GridState::Grid::TakeOff][static_cast<size_t>(CTakeOffGDM::InfoColumn)].hidden);
    {
        RunningProgram program;
        ASSERT_TRUE(program.started);
        CPartrixGDM* parts = program.view->GetPartsGDM();
        ASSERT_NE(parts, nullptr);
        EXPECT_FALSE(parts->GetColumn(description)->IsDisplayed()) << "read back at the next start";
        parts->ToggleColumn(description, false);
        LayoutsTakeOffListMgr* takeOff = TakeOffList(program);
        ASSERT_NE(takeOff, nullptr);
        EXPECT_TRUE(takeOff->IsInfoColumn()) << "the take-off list's columns too";
        // After a reset of the file the next start has the built-in layouts.
        std::error_code error;
        std::filesystem::remove(std::filesystem::path(path.GetString()), error);
        // Closing this second program would otherwise write the file that has just been deleted,
        // and the next program started would take over its columns. The check after the block
        // confirms that no file came back.
        program.view->SuppressGridStateSave();
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path.GetString())))
        << "a suppressed save writes nothing";
}

TEST_F(MainViewLists, TheListCommandsAreOnOnlyWhenTheSelectionAndTheTabLetThemWork)
{
    // The cases below count on this order: row 0 is a plain part with a note, row 1 a plain part
    // without one, and row 2 a panel.
    AddPart(L"Side", 10, 20, 2)->SetNotes(L"grain up");
    AddPart(L"Top", 12, 24, 1);
    AddPanel(L"Top panel", 20, 30, 1);
    // One situation for a command: the tab in front, the rows selected in the parts list, and
    // whether the command must be on. A case with rows but another tab shows that the selection
    // alone is not enough.
    struct Case
    {
        const char* name;
        int tab;
        std::vector<long> rows;
        UINT command;
        bool enabled;
    };
    const Case cases[] = {
        {"copy, nothing selected", ViewType::Parts, {}, CmdId::Copy, false},
        {"copy, a row", ViewType::Parts, {1}, CmdId::Copy, true},
        {"delete, nothing selected", ViewType::Parts, {}, CmdId::Delete, false},
        {"delete, two rows", ViewType::Parts, {0, 1}, CmdId::Delete, true},
        {"cut, two rows", ViewType::Parts, {0, 1}, CmdId::Cut, true},
        {"note, one row", ViewType::Parts, {1}, CmdId::AddEditNote, true},
        {"note, two rows", ViewType::Parts, {0, 1}, CmdId::AddEditNote, false},
        {"delete note, row with a note", ViewType::Parts, {0}, CmdId::DeleteNote, true},
        {"delete note, row without", ViewType::Parts, {1}, CmdId::DeleteNote, false},
        {"duplicate, one row", ViewType::Parts, {1}, CmdId::DuplicateRows, true},
        {"duplicate, two rows", ViewType::Parts, {0, 1}, CmdId::DuplicateRows, false},
        {"convert, a plain part", ViewType::Parts, {1}, CmdId::ConvertToGluedUpPanel, true},
        {"convert, a panel", ViewType::Parts, {2}, CmdId::ConvertToGluedUpPanel, false},
        {"convert, two parts", ViewType::Parts, {0, 1}, CmdId::ConvertToGluedUpPanel, false},
        {"edit panel, a panel", ViewType::Parts, {2}, CmdId::EditGluedUpPanel, true},
        {"edit panel, a plain part", ViewType::Parts, {1}, CmdId::EditGluedUpPanel, false},
        {"insert, nothing selected", ViewType::Parts, {}, CmdId::InsertRow, true},
        {"insert, on the layouts tab", ViewType::Layouts, {}, CmdId::InsertRow, true},
        {"renumber", ViewType::Parts, {}, CmdId::RenumberParts, true},
        {"renumber, layouts tab", ViewType::Layouts, {}, CmdId::RenumberParts, false},
        {"sort by cross-section", ViewType::Parts, {}, CmdId::SortByCrossSection, true},
        {"sort by cross-section, labor tab", ViewType::Labor, {}, CmdId::SortByCrossSection, false},
        {"sort by component, other items", ViewType::OtherItems, {}, CmdId::SortByComponent, true},
        {"sort by component, labor", ViewType::Labor, {}, CmdId::SortByComponent, false},
        {"delete, layouts tab", ViewType::Layouts, {1}, CmdId::Delete, false},
        {"copy, layouts tab without its window", ViewType::Layouts, {1}, CmdId::Copy, false},
        {"paste, layouts tab", ViewType::Layouts, {}, CmdId::Paste, false},
        {"group edit, two rows", ViewType::Parts, {0, 1}, CmdId::GroupEdit, true},
        {"group edit, one row", ViewType::Parts, {1}, CmdId::GroupEdit, false},
        {"group edit, layouts tab", ViewType::Layouts, {0, 1}, CmdId::GroupEdit, false},
        {"move up, the middle row", ViewType::Parts, {1}, CmdId::MoveUp, true},
        {"move up, the first row", ViewType::Parts, {0}, CmdId::MoveUp, false},
        {"move up, two rows", ViewType::Parts, {1, 2}, CmdId::MoveUp, false},
        {"move down, the middle row", ViewType::Parts, {1}, CmdId::MoveDown, true},
        {"move down, the last row", ViewType::Parts, {2}, CmdId::MoveDown, false},
        {"move down, nothing selected", ViewType::Parts, {}, CmdId::MoveDown, false},
        {"move up, layouts tab", ViewType::Layouts, {1}, CmdId::MoveUp, false},
    };
    for (const Case& c : cases)
    {
        // Every case starts again from the Parts tab with nothing selected, so that no case
        // depends on the one before it. The rows are selected there first and the tab is changed
        // after that, because the selection belongs to the parts list whichever tab is in front.
        program.view->GetManager()->SelectView(ViewType::Parts);
        Select({});
        for (long row : c.rows)
            PartsGrid().SelectWholeRow(row);
        program.view->SetMainTab(c.tab);
        EXPECT_EQ(Enabled(c.command), c.enabled) << c.name;
    }
}

TEST_F(MainViewLists, CopyPasteDuplicateAndDeleteAreUndoableStepsOfTheList)
{
    AddPart(L"Side", 10, 20, 2);
    AddPart(L"Top", 12, 24, 1);
    Select({1});
    program.Run(CmdId::Copy);
    // Checks the list's own clipboard format, which paste needs if it is to bring back a whole
    // part.
    EXPECT_TRUE(CClipboard::IsFormatAvailable(program.view->GetPartsGDM()->GetClipboardFormat()));
    ASSERT_TRUE(Enabled(CmdId::Paste));
    // Where a paste goes depends on the selection. With none it is added at the end, and with a
    // row selected it goes in front of that row, as the last paste of this test shows.
    Select({});
    program.Run(CmdId::Paste);
    ASSERT_EQ(PartCount(), 3u);
    EXPECT_EQ(Part(2)->GetOwnDescription(), CString(L"Top")) << "pasted after the last part";

    Select({0});
    program.Run(CmdId::DuplicateRows);
    ASSERT_EQ(PartCount(), 4u);
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Side"));
    EXPECT_EQ(Part(1)->GetOwnDescription(), CString(L"Side"));

    // The list is now Side, Side, Top, Top. Deleting rows 1 and 2 takes the copy of Side and the
    // first Top, which leaves Side and the pasted Top.
    Select({1, 2});
    program.Run(CmdId::Delete);
    ASSERT_EQ(PartCount(), 2u);
    EXPECT_EQ(Part(1)->GetOwnDescription(), CString(L"Top"));
    // A single undo brings back both rows, from 2 parts to 4, so deleting several rows counts as
    // one step.
    program.Run(CmdId::Undo);
    EXPECT_EQ(PartCount(), 4u);

    Select({3});
    program.Run(CmdId::Cut);
    EXPECT_EQ(PartCount(), 3u);
    Select({0});
    program.Run(CmdId::Paste);
    ASSERT_EQ(PartCount(), 4u);
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Top")) << "pasted before the selected row";
}

TEST_F(MainViewLists, MoveUpAndDownAreUndoableStepsAndALockedProjectKeepsItsOrder)
{
    AddPart(L"Side", 10, 20, 2);
    AddPart(L"Top", 12, 24, 1);
    AddPart(L"Back", 20, 30, 1);
    // Gives the descriptions in project order, so the moves are checked in the project itself and
    // not only in what the grid shows.
    auto order = [this] {
        std::vector<CString> names;
        for (size_t i = 0; i < PartCount(); ++i)
            names.push_back(Part(i)->GetOwnDescription());
        return names;
    };
    Select({2});
    program.Run(CmdId::MoveUp);
    EXPECT_EQ(order(), (std::vector<CString>{L"Side", L"Back", L"Top"}));
    EXPECT_TRUE(Enabled(CmdId::MoveUp)) << "the moved row stays selected and can go on up";
    // There is no new Select before this: the selection travelled with the row from 2 to 1, so the
    // second move takes the same part on to row 0.
    program.Run(CmdId::MoveUp);
    EXPECT_EQ(order(), (std::vector<CString>{L"Back", L"Side", L"Top"}));
    EXPECT_FALSE(Enabled(CmdId::MoveUp)) << "the first row";
    // Two moves are two steps, so it takes two undos to get back to Side, Top, Back.
    program.Run(CmdId::Undo);
    program.Run(CmdId::Undo);
    EXPECT_EQ(order(), (std::vector<CString>{L"Side", L"Top", L"Back"}));

    auto& laborGrid = static_cast<CUGRowMode&>(program.view->GetGrid(ViewType::Labor));
    program.view->GetManager()->SelectView(ViewType::Labor);
    // Labor items have a list and a part type of their own, but go through the same history.
    // Assembly gets row 0 and Finish row 1, so moving row 0 down must put Finish first.
    for (const wchar_t* name : {L"Assembly", L"Finish"})
    {
        auto* labor = new CLaborPart();
        labor->SetDescription(name);
        labor->SetComponent(project->GetRootComponent());
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CLaborPart>>(std::vector<CLaborPart*>{labor}));
    }
    laborGrid.ClearSelections();
    laborGrid.SelectWholeRow(0);
    ASSERT_TRUE(Enabled(CmdId::MoveDown));
    program.Run(CmdId::MoveDown);
    EXPECT_EQ(project->GetLaborParts().GetParts()[0]->GetOwnDescription(), CString(L"Finish"));

    program.view->GetManager()->SelectView(ViewType::Parts);
    Lock();
    // Row 1 has neighbours on both sides and could move if the project were open, so it is the
    // lock that keeps the order.
    Select({1});
    program.Run(CmdId::MoveDown);
    EXPECT_EQ(order(), (std::vector<CString>{L"Side", L"Top", L"Back"}));
    EXPECT_TRUE(Asked(prompts, L"This operation is not possible when the project is locked."));
}

TEST_F(MainViewLists, ThePartsImportTakesTheOtherItemsAndLaborTargetsFromTheListsColumns)
{
    // Kept in a variable of its own for the whole test, because the cases below hold references to
    // the field maps inside it.
    const PartsImportTarget target = program.view->GetManager()->GetImportView().GetImportTarget();
    struct Case
    {
        const char* list;
        const ImportFieldMap& fields;
        std::vector<int> ids;
        const wchar_t* quantityCaption;
        const wchar_t* materialCaption;
    };
    const Case cases[] = {
        {"labor", target.laborFields, {1, 2, 5, 6, 11, 12, 60, 61}, L"Hours", L"Labor Type"},
        {"other items", target.otherItemFields, {1, 2, 5, 6, 11, 12, 60, 61}, L"Quantity", L"Item"},
    };
    for (const Case& c : cases)
    {
        std::vector<int> ids;
        // Collects the ids in the order in which the map gives them, so the comparison covers both
        // which fields exist and their order.
        for (const auto& [id, field] : c.fields)
            ids.push_back(id);
        ASSERT_EQ(ids, c.ids) << c.list;
        // Field 6 carries the quantity and field 12 the material. Both lists use the same ids and
        // differ in the captions, for example Hours for labor and Quantity for other items.
        EXPECT_EQ(c.fields.at(6)->GetCaption(), CString(c.quantityCaption)) << c.list;
        EXPECT_EQ(c.fields.at(12)->GetCaption(), CString(c.materialCaption)) << c.list;
        EXPECT_FALSE(c.fields.at(11)->IsEnabled()) << c.list << ": the material type only decides the kind";
        EXPECT_TRUE(c.fields.at(11)->GetCaption().IsEmpty()) << c.list;
    }

    ImWizItem item;
    ParsedFieldRecord cells;
    program.view->DescribeLaborColumns(item, cells);
    // The item and the cells are filled together and must match one to one. This is asserted first
    // because the last cell is picked by count below.
    ASSERT_EQ(cells.GetCellCount(), item.GetFields().size());
    const CParseField& notes = cells.GetCell(cells.GetCellCount() - 1);
    EXPECT_EQ(notes.m_text, CString(L"Notes"));
    // The number of a cell is its field id: 61 is the last id in the list expected above.
    EXPECT_EQ(static_cast<int>(notes.m_number), 61);
    EXPECT_EQ(notes.m_hidden, 1u) << "the notes column is never shown";
    EXPECT_EQ(cells.GetCell(0).m_column, 0) << "Item ID is the first column shown";
}

TEST_F(MainViewLists, InsertFromAnotherTabAddsAPartOnThePartsTab)
{
    AddPart(L"Side", 10, 20, 2);
    program.view->GetManager()->SelectView(ViewType::Layouts);
    // Starts on the Layouts tab, where there is no parts list to insert into. The command itself
    // must bring the Parts tab to the front and add one part, from 1 to 2.
    program.Run(CmdId::InsertRow);
    EXPECT_EQ(program.view->GetMainTab(), ViewType::Parts);
    EXPECT_EQ(PartCount(), 2u);
    EXPECT_TRUE(PartsGrid().IsWindowVisible());
}

TEST_F(MainViewLists, TheNoteCommandsEditTheSelectedPartsNoteInTheNotesEditor)
{
    AddPart(L"Side", 10, 20, 2);
    AddPart(L"Top", 12, 24, 1);
    Select({1});
    // Set up before the command is run, since Run does not come back until the editor is closed.
    // The changes are made inside the dialog and checked on the part afterwards.
    AnswerNextDialog([](CDialog& editor) {
        CString title;
        editor.GetWindowText(title);
        EXPECT_EQ(title, CString(L"Add/Edit Notes"));
        EXPECT_FALSE(editor.GetDlgItem(CNotesEditDlg::LineId)->IsWindowVisible())
            << "a plain part has no line";
        editor.SetDlgItemText(CNotesEditDlg::NoteId, L"Edge grain, both faces");
        Click(editor, IDOK);
    });
    program.Run(CmdId::AddEditNote);
    EXPECT_EQ(Part(1)->GetNotes(), CString(L"Edge grain, both faces"));

    AnswerNextDialog([](CDialog& editor) {
        editor.SetDlgItemText(CNotesEditDlg::NoteId, L"changed my mind");
        Click(editor, IDCANCEL);
    });
    // The selection from the start still stands, so this opens the same part's note again. The
    // text typed before Cancel must not reach the part.
    program.Run(CmdId::AddEditNote);
    EXPECT_EQ(Part(1)->GetNotes(), CString(L"Edge grain, both faces")) << "cancel keeps the note";

    program.Run(CmdId::DeleteNote);
    EXPECT_TRUE(Part(1)->GetNotes().IsEmpty());
    // Deleting a note is a step in the history, so a single undo brings the whole text back.
    program.Run(CmdId::Undo);
    EXPECT_EQ(Part(1)->GetNotes(), CString(L"Edge grain, both faces"));
}

TEST_F(MainViewLists, TheRowMenuOffersTheWindowsPanelCommandsAsTheWindowDoes)
{
    AddPart(L"Side", 10, 20, 2);
    AddPanel(L"Top panel", 20, 30, 1);
    CPartrixGDM* list = program.view->GetPartsGDM();
    // Looks an item up in the grid's current popup menu by its command id and counts it as on when
    // its grayed bit is not set. Without a menu the answer is no.
    auto enabled = [this](int item) {
        CMenu* menu = PartsGrid().GetPopupMenu();
        return menu != nullptr &&
               (menu->GetMenuState(static_cast<UINT>(item), MF_BYCOMMAND) & MF_GRAYED) == 0;
    };
    struct Case
    {
        long row;
        int item;
        bool enabled;
    };
    const Case cases[] = {
        {0, PartRowMenu::InsertPanel, true},     {0, PartRowMenu::ConvertToPanel, true},
        {0, PartRowMenu::EditPanel, false},      {1, PartRowMenu::EditPanel, true},
        {1, PartRowMenu::ConvertToPanel, false}, {0, PartRowMenu::GroupEdit, false},
        {0, PartRowMenu::JumpToDiagram, false},
    };
    for (const Case& c : cases)
    {
        // Nothing is selected beforehand, so the row clicked must decide which items are on.
        // Opening the menu prepares it for that row, which is why this comes before each check.
        Select({});
        ASSERT_TRUE(list->OnContextMenuStart(Position(CPartrixGDM::DescriptionCol), c.row, UG_GRID));
        EXPECT_EQ(enabled(c.item), c.enabled) << "row " << c.row << ", item " << c.item;
    }

    Select({});
    ASSERT_TRUE(list->OnContextMenuStart(Position(CPartrixGDM::DescriptionCol), 0, UG_GRID));
    AnswerNextDialog([](CDialog& dialog) { FinishPanelWizard(dialog); });
    // Runs the item directly, as a choice in the menu would. The menu was opened on row 0 just
    // before, and the wizard's answer is already waiting.
    list->OnContextMenuCommand(0, 0, UG_GRID, PartRowMenu::ConvertToPanel);
    ASSERT_EQ(PartCount(), 2u);
    EXPECT_TRUE(Part(0)->IsGluedUpPanel()) << "the clicked part became a panel";
    program.Run(CmdId::Undo);
    EXPECT_FALSE(Part(0)->IsGluedUpPanel());
}

TEST_F(MainViewLists, RenumberFollowsTheOrderShownAndALockedProjectKeepsItsNumbers)
{
    // The numbers run against the order of the rows, 7 before 3. Renumbering must give 1 and 2 by
    // row, so sorting by the old numbers would fail here. They are set directly and not through
    // the history, which leaves the renumbering as the last step to undo.
    AddPart(L"Side", 10, 20, 2)->GetPartID().SetNumber(7);
    AddPart(L"Top", 12, 24, 1)->GetPartID().SetNumber(3);
    program.Run(CmdId::RenumberParts);
    EXPECT_EQ(Part(0)->GetPartID().GetNumber(), 1);
    EXPECT_EQ(Part(1)->GetPartID().GetNumber(), 2);
    program.Run(CmdId::Undo);
    EXPECT_EQ(Part(0)->GetPartID().GetNumber(), 7);

    Lock();
    program.Run(CmdId::RenumberParts);
    EXPECT_EQ(Part(0)->GetPartID().GetNumber(), 7);
    EXPECT_TRUE(Asked(prompts, L"This operation is not possible when the project is locked."));
}

TEST_F(MainViewLists, ConvertReplacesOnlyTheSelectedPartByAPanelInOneUndoStep)
{
    AddPart(L"Side", 10, 20, 2);
    AddPart(L"Top", 12, 24, 3);
    AddPart(L"Back", 30, 30, 1);
    // With two rows selected the command must do nothing and open no wizard: no answer is set up
    // here, so a dialog would stop the test.
    Select({0, 1});
    program.Run(CmdId::ConvertToGluedUpPanel);
    EXPECT_FALSE(Part(0)->IsGluedUpPanel()) << "with two parts selected nothing is converted";
    EXPECT_FALSE(Part(1)->IsGluedUpPanel());

    Select({1});
    AnswerNextDialog([](CDialog& wizard) { FinishPanelWizard(wizard); });
    program.Run(CmdId::ConvertToGluedUpPanel);
    ASSERT_EQ(PartCount(), 3u);
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Side"));
    EXPECT_TRUE(Part(1)->IsGluedUpPanel());
    EXPECT_EQ(Part(1)->GetOwnDescription(), CString(L"Top"));
    EXPECT_EQ(Part(2)->GetOwnDescription(), CString(L"Back"));
    // One undo takes the panel out and puts the original part back in the same place, with its 3
    // copies. Had removing and inserting been two steps, the count or the type would be wrong
    // here.
    program.Run(CmdId::Undo);
    ASSERT_EQ(PartCount(), 3u);
    EXPECT_FALSE(Part(1)->IsGluedUpPanel());
    EXPECT_EQ(Part(1)->GetCopies(), 3);
}

TEST_F(MainViewLists, EditingAPinnedPanelAsksFirstAndADeclineChangesNothing)
{
    PanelGlueupPart* panel = AddPanel(L"Top panel", 20, 30, 2);
    // Marks all pieces as placed and then pins them, without running an optimization. Placed comes
    // first, as a copy has to lie on a diagram before it can be pinned there.
    panel->SetPlacedCopies(panel->GetCopies());
    panel->PinCopies(panel->GetCopies());
    ASSERT_TRUE(panel->HasPinnedCopies());
    // The whole-number form of the width is kept, so that unchanged can be tested exactly and
    // without a tolerance.
    const int32_t width = panel->GetWidth().GetFixedValue();
    const int pieces = panel->GetCopies();
    // One edit that a pinned panel must question, with part of the text expected. The first
    // changes the finished width from 20 to 26 inches, the second lowers the quantity from 2 to 1
    // while all pieces are pinned.
    struct Case
    {
        const char* name;
        double finishedWidth;
        const wchar_t* quantity;
        const wchar_t* asked;
    };
    const Case cases[] = {
        {"wider panel", 26, L"2", L"Its dimensions and materials may not be edited"},
        {"fewer panels than are pinned", 20, L"1", L"To reduce the number of copies that far"},
    };
    for (const Case& c : cases)
    {
        // The answer to the question is queued before the wizard opens, because both come up while
        // Run is still working.
        prompts.AddAnswer(IDCANCEL);
        const size_t questions = prompts.GetQuestions().size();
        Select({0});
        // The case is captured by reference. That holds because the dialog is opened and answered
        // within the same turn of the loop.
        AnswerNextDialog([&c](CDialog& wizard) { FinishPanelWizard(wizard, c.finishedWidth, c.quantity); });
        program.Run(CmdId::EditGluedUpPanel);
        ASSERT_EQ(prompts.GetQuestions().size(), questions + 1) << c.name;
        EXPECT_GE(prompts.GetQuestions().back().text.Find(c.asked), 0) << c.name;
        EXPECT_EQ(Part(0)->GetWidth().GetFixedValue(), width) << c.name << ": declined, unchanged";
        EXPECT_EQ(Part(0)->GetCopies(), pieces) << c.name;
    }
}

// File New ends the open edit first: the typed value is part of the project the save question is
// about, and Cancel keeps it.
TEST_F(MainViewLists, FileNewEndsTheOpenEditBeforeItAsksToSave)
{
    AddPart(L"Side", 10, 20, 1);
    // Forgets that adding the part changed the document. The save question can then come only from
    // the value typed next, which is what the test wants to see.
    program.Document()->SetModifiedFlag(FALSE);
    PartsGrid().MoveCurrentCell(Position(CPartrixGDM::WidthCol), 0, GridMove::CtrlClick, 0);
    // The keys make 12, and the editor stays open without Return, so it is File New that has to
    // take the value in.
    QTest::keyClicks(table, QStringLiteral("1"));
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), QStringLiteral("2"));
    const size_t before = prompts.GetQuestions().size();
    // Cancel is the answer to the save question. The project must then stay open, with the width
    // already 12 and no longer 10.
    prompts.AddAnswer(IDCANCEL);
    program.Run(ID_FILE_NEW);
    DeliverPostedMessages();
    EXPECT_EQ(prompts.GetQuestions().size(), before + 1) << "the save question";
    ASSERT_EQ(PartCount(), 1u) << "Cancel keeps the project";
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 12.0, 1e-9) << "with the typed width";
}

// Closing the window likewise: the question is about the typed value too, and Cancel keeps it.
TEST_F(MainViewLists, ClosingTheWindowEndsTheOpenEditBeforeItAsksToSave)
{
    AddPart(L"Side", 10, 20, 1);
    program.Document()->SetModifiedFlag(FALSE);
    PartsGrid().MoveCurrentCell(Position(CPartrixGDM::WidthCol), 0, GridMove::CtrlClick, 0);
    QTest::keyClicks(table, QStringLiteral("1"));
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), QStringLiteral("4"));
    const size_t before = prompts.GetQuestions().size();
    prompts.AddAnswer(IDCANCEL);
    // Sent and not posted, so the window has handled the close, including the question, by the
    // time this returns. The queued Cancel must stop it from being destroyed.
    program.frame->SendMessage(WM_CLOSE);
    DeliverPostedMessages();
    ASSERT_NE(AfxGetMainWnd(), nullptr) << "Cancel keeps the program";
    EXPECT_EQ(prompts.GetQuestions().size(), before + 1) << "the save question";
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 14.0, 1e-9) << "with the typed width";
}

// A message as the program shows it: a modal window that takes the focus from the grid's editor
// while it is up; it records the question and closes by itself.
class FocusTakingPrompts : public CScriptedPromptProvider
{
public:
    // The plain scripted provider answers without a window, so focus never moves. Here a real
    // dialog takes the focus first, which may end an edit, and the question is then recorded and
    // answered by the base class.
    int MessageBox(const PromptRequest& request) override
    {
        QDialog box(QApplication::activeWindow());
        box.show();
        box.activateWindow();
        box.setFocus();
        // Set before exec, which does not return until the box is closed. The timer fires inside
        // the box's own loop and closes it, and it is tied to the box, so it cannot fire after the
        // box has gone.
        QTimer::singleShot(0, &box, &QDialog::reject);
        box.exec();
        return CScriptedPromptProvider::MessageBox(request);
    }
};

// A text the Thick column refuses, typed after a click on the click line and then on a row, stays
// in its editor with a word why; Tab does not take it away.
TEST_F(MainViewLists, ATextACellRefusesStaysInItsEditorOnTheClickLineAndOnARow)
{
    FocusTakingPrompts shown;
    // Replaces the fixture's provider until the end of this test, so the questions are counted in
    // this one.
    CPromptProviderScope scope(&shown);
    ASSERT_EQ(PartCount(), 0u);
    // The first pass clicks the empty list and the click makes the part. The part is still there
    // after Escape, so the second pass clicks an existing row and the count stays at 1.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // First the click line (the list is empty), then part 1's own row.
        const QModelIndex thick = table->model()->index(0, Position(CPartrixGDM::ThickCol));
        // A real click on the viewport, in whose coordinates visualRect gives the cell.
        // MoveCurrentCell would skip what the grid does on a click, and that is part of what is
        // tested.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(thick).center());
        DeliverPostedMessages();
        ASSERT_EQ(PartCount(), 1u) << "the click makes part 1";
        QTest::keyClicks(table, QStringLiteral("S"));
        ASSERT_NE(Editor(), nullptr);
        QTest::keyClicks(Editor(), QStringLiteral("ide panel"));
        const size_t before = shown.GetQuestions().size();
        // Tab would normally end the edit and go to the next cell. With a refused text it must do
        // neither: the same column stays current and the editor keeps the whole text.
        QTest::keyClick(Editor(), Qt::Key_Tab);
        DeliverPostedMessages();
        ASSERT_EQ(shown.GetQuestions().size(), before + 1) << "a word why";
        EXPECT_GE(shown.GetQuestions().back().text.Find(L"is not a valid entry for this column."), 0);
        ASSERT_NE(Editor(), nullptr) << "the editor stays open";
        EXPECT_EQ(Editor()->text(), QStringLiteral("Side panel"));
        EXPECT_EQ(table->currentIndex().column(), Position(CPartrixGDM::ThickCol));
        // Escape gives the text up, so the editor closes without another question and the next
        // pass starts with none open.
        QTest::keyClick(Editor(), Qt::Key_Escape);
        DeliverPostedMessages();
        EXPECT_EQ(Editor(), nullptr);
    }
}

// The parts list's columns follow the window at once when it is resized.
TEST_F(MainViewLists, TheColumnsFollowTheWindowAtOnce)
{
    AddPart(L"Side", 10, 20, 1);
    DeliverPostedMessages();
    QWidget* window = pkui::GetWidget(program.frame);
    ASSERT_NE(window, nullptr);
    const int before = table->viewport()->width();
    window->resize(window->width() + 300, window->height());
    DeliverPostedMessages();
    DeliverPostedMessages(); // the refit waits for the resizes to settle
    ASSERT_GT(table->viewport()->width(), before);
    // Adds up the widths of the columns in view; hidden ones take no room and are left out.
    int total = 0;
    for (int col = 0; col < table->model()->columnCount(); ++col)
        if (!table->isColumnHidden(col))
            total += table->columnWidth(col);
    // The columns take the new room at once (within a scroll bar's width, which the fit may leave
    // for one), not the old window's width.
    const int scrollBar = table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With a viewport of 1000 pixels and a scroll bar of 16, a total of 984 or more passes.
    // Columns still fitted to the old window, 300 pixels narrower, would fall well short.
    EXPECT_GE(total, table->viewport()->width() - scrollBar) << "the columns fill the wider window";
}

// A value typed into an existing row widens its column once the row's edit is committed and no
// editor is open, and not before: an editor opened meanwhile keeps what is typed in it.
TEST_F(MainViewLists, AValueTypedIntoARowWidensItsColumnOnceNoEditorIsOpen)
{
    AddPart(L"Side", 1, 20, 1);
    AddPart(L"Top", 1, 20, 1);
    DeliverPostedMessages();
    const int widthColumn = Position(CPartrixGDM::WidthCol);
    // Tells whether the text shown in the cell fits its column, by measuring that text in the
    // table's own font. The text comes from the model as displayed, which need not be what was
    // typed.
    const auto fits = [&](long row) {
        const QString shown =
            table->model()->index(static_cast<int>(row), widthColumn).data(Qt::DisplayRole).toString();
        return table->columnWidth(widthColumn) >= table->fontMetrics().horizontalAdvance(shown);
    };

    // 11/16 is 0.6875, so the width becomes 17.6875 inches. Return ends the cell's edit, but the
    // row's edit stays open until CommitEdits.
    Type(CPartrixGDM::WidthCol, 0, QStringLiteral("17 11/16"));
    program.view->GetManager()->CommitEdits(); // the row's edit ends, as on leaving the row
    DeliverPostedMessages();
    ASSERT_NEAR(Part(0)->GetWidth().GetInches(), 17.6875, 1e-9);
    EXPECT_TRUE(fits(0)) << "the column fits the value typed";

    // The next row's edit is committed as the user moves to another row and types there at once.
    Type(CPartrixGDM::WidthCol, 1, QStringLiteral("123 15/16"));
    // Going from row 1 to row 0 ends the edit of row 1 and so calls for a refit. The key that
    // follows opens an editor before that refit can take place.
    PartsGrid().MoveCurrentCell(Position(CPartrixGDM::DescriptionCol), 0, GridMove::CtrlClick, 0);
    QTest::keyClicks(table, QStringLiteral("B"));
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("ack"));
    DeliverPostedMessages();
    ASSERT_NEAR(Part(1)->GetWidth().GetInches(), 123.9375, 1e-9);
    // It must be the very same editor, not one opened again, and hold all four letters. By now the
    // width of row 1 is already in the project, so only the refit is being held back.
    ASSERT_EQ(Editor(), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("Back")) << "no refit reached the open editor";
    // Escape drops the text "Back" and closes the editor. The refit that was waiting can then run
    // when the messages are delivered.
    QTest::keyClick(editor, Qt::Key_Escape);
    DeliverPostedMessages();
    ASSERT_EQ(Editor(), nullptr);
    EXPECT_TRUE(fits(1)) << "the column fits the value once the editor has closed";
}
