/*
 * Runs CCombineProjectsDlg against real project files and checks what reaches the document and the
 * undo history. The fixture saves two project files in a temporary folder, then swaps in a fresh
 * document with one part, into which those files are combined. A test hands Run a callback that
 * plays the user while the dialog is modal: scripted file names feed OnAdd, cells are edited
 * through the grid's data model, and Press ends the dialog. Prompts and reminders are collected
 * rather than shown, so they can be counted. After the dialog closes, the document, its components
 * and the command history are compared with the expected result.
 */
#include "tests/common/ProjectFixture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UiTestEnvironment.h"

#include "commands/CmdHistory.h"
#include "diagrams/PinDiagramCmd.h"
#include "document/CComponentEdit.h"
#include "foundation/ResourceText.h"
#include "grids/ui/CCombineProjectsDlg.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_manager/OptimizationResults.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CFileDialog.h"
#include "tests/common/TestPictures.h"

#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <functional>

namespace
{
// The dialog with its reminders recorded instead of shown.
class RecordingCombineDlg : public CCombineProjectsDlg
{
public:
    using CCombineProjectsDlg::CCombineProjectsDlg;
    std::vector<CString> reminders;
    // Returned from each recorded reminder, as if the user had ticked the box that stops further
    // ones.
    bool tickDontRemind = false;

protected:
    bool ShowReminder(const CString& message) override
    {
        reminders.push_back(message);
        return tickDontRemind;
    }
};

class CombineProjectsTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The reminder state belongs to the class, not to one dialog, so a box ticked in one test
        // would otherwise silence the reminder another test counts.
        CCombineProjectsDlg::ResetReminders();
        // Two saved projects of one part each: one optimized, one with its diagrams pinned too.
        auto* drawer = AddMilled(ply, 20, 30, 2);
        drawer->SetDescription(L"Drawer bottom");
        HeadlessProgress progress;
        // Optimizing comes before both saves because pinning needs diagrams; the first file is
        // saved before the pins are set and the second one after.
        ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::All, progress));
        ASSERT_TRUE(doc->Save(optimized));
        // The stacks are looped over in a copy, so a pin command that changes the list cannot
        // upset the iteration.
        for (const auto& results : Manager().GetResults(false))
            for (const auto& stack : std::vector(results->GetDiagramStacks()))
                GetCmdHistory().Execute(std::make_shared<PinDiagramCmd>(stack, 0));
        // Without a pin here both files would be alike, and the checks on the pinned warning would
        // prove nothing.
        ASSERT_TRUE(doc->GetOptMgr().GetPinnedItemsRegistry()->HasPinnedItems());
        ASSERT_TRUE(doc->Save(pinned));
        // The project they are combined with.
        GetCmdHistory().Clear();
        // The history is emptied before the document goes, because its pin commands were built on
        // this document's diagram stacks.
        doc.reset();
        doc = std::make_unique<CPKRDoc>(OptimizationManagerServices());
        doc->SetProjectComponentId(L"MAIN");
        AddMilled(ply, 10, 10, 1)->SetDescription(L"Top");
        // Emptied again so that the entries a test counts come from the dialog alone: one after
        // OK, none after Cancel.
        GetCmdHistory().Clear();
    }
    void TearDown() override
    {
        // Scripted answers are static and outlive the test, so unused ones are dropped before the
        // next test opens a file dialog.
        CFileDialog::ScriptAnswers({});
        ProjectTest::TearDown();
    }

    // DoModal blocks, so the callback is queued first and runs from the dialog's own event loop.
    // Capturing by reference is sound because Run does not return before the dialog closes. The
    // callback has to close it with OK or Cancel, or DoModal keeps waiting.
    INT_PTR Run(RecordingCombineDlg& dialog, const std::function<void(RecordingCombineDlg&)>& whileOpen)
    {
        QTimer::singleShot(0, [&] { whileOpen(dialog); });
        return dialog.DoModal();
    }
    // SendMessage returns only after the command is handled, so a test can check the effect of the
    // button on the next line.
    static void Press(CWnd& dialog, int id) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)); }

    // Declared before the paths because members are initialized in this order and the paths are
    // made from it.
    TempFolder folder;
    const CString optimized = folder.File("optimized.pkd");
    const CString pinned = folder.File("pinned.pkd");
    // The tests save nothing here; the dialog gets the path as that of the current project.
    const CString own = folder.File("main.pkd");
    CScriptedPromptProvider prompts;
    // Declared after the provider it points to, so it is destroyed first and never refers to a
    // dead one.
    CPromptProviderScope promptScope{&prompts};
};
} // namespace

TEST_F(CombineProjectsTest, TwoSavedProjectsAreCombinedInOneUndoableStepWithThePinnedWarning)
{
    RecordingCombineDlg dialog(CombineMode::Setup, *doc, own);
    std::vector<CString> ids;
    CString title;
    const INT_PTR result = Run(dialog, [&](RecordingCombineDlg& d) {
        d.GetWindowText(title);
        // One answer is used up by each OnAdd, in this order, which puts optimized.pkd in row 1
        // and pinned.pkd in row 2. Row 0 is the current project.
        CFileDialog::ScriptAnswers({optimized, pinned});
        d.OnAdd();
        d.OnAdd();
        CCombineProjGDM& list = d.GetList();
        ASSERT_EQ(list.GetRowCount(), 3);
        EXPECT_EQ(list.GetRow(0)->GetComponentId(), CString(L"MAIN"));
        // Starts at 1 to leave out the current project's row; the IDs are compared once the dialog
        // has closed.
        for (long r = 1; r < list.GetRowCount(); ++r)
            ids.push_back(list.GetRow(r)->GetComponentId());
        EXPECT_EQ(list.GetRow(1)->GetFileName(), CString(L"optimized.pkd"));
        EXPECT_EQ(list.GetRow(2)->GetMilledParts().size(), 1u);
        EXPECT_TRUE(list.GetRow(2)->SourceHasPinnedDiagrams());
        EXPECT_FALSE(list.GetRow(1)->SourceHasPinnedDiagrams());
        EXPECT_TRUE(doc->GetComponents().empty()) << "nothing reaches the project before OK";
        d.GetGrid().ApplyColumnSizing();
        EXPECT_TRUE(pkui::GetWidget(&d)->grab().toImage().save(PicturePath("component-projects-setup.png")));
        Press(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(title, CString(L"Components Projects Setup"));
    EXPECT_TRUE(prompts.GetQuestions().empty()) << "both files read without a message";
    EXPECT_EQ(ids, (std::vector<CString>{L"C1", L"C2"}));
    // Two files were added but only one holds pins, so a single reminder is expected, and it has
    // to name that file.
    ASSERT_EQ(dialog.reminders.size(), 1u);
    EXPECT_GE(dialog.reminders[0].Find(L"at least one pinned diagram"), 0);
    EXPECT_GE(dialog.reminders[0].Find(L"pinned.pkd"), 0);

    ASSERT_EQ(doc->GetComponents().size(), 2u);
    // One part of the project's own plus one from each file: 1 + 1 + 1.
    EXPECT_EQ(doc->GetMilledParts().GetCount(), 3u);
    // Both components share a single history entry, so one Undo takes them and their parts out
    // together and one Redo brings them back.
    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    // Find gives the position of the text or -1, so 0 or more means that the undo text contains
    // the component edit's description.
    EXPECT_EQ(GetCmdHistory().GetUndoText().Find(GetResourceText(CComponentEdit::DescriptionId)) >= 0, true)
        << GetCmdHistory().GetUndoText().str();
    GetCmdHistory().Undo();
    EXPECT_TRUE(doc->GetComponents().empty());
    EXPECT_EQ(doc->GetMilledParts().GetCount(), 1u);
    GetCmdHistory().Redo();
    EXPECT_EQ(doc->GetMilledParts().GetCount(), 3u);
}

TEST_F(CombineProjectsTest, QuantitiesAreBoundedIDsKeptUniqueAndCancelKeepsTheProject)
{
    RecordingCombineDlg dialog(CombineMode::Setup, *doc, own);
    // The first reminder then returns true, which has to keep the second read of the pinned file
    // quiet.
    dialog.tickDontRemind = true;
    Run(dialog, [&](RecordingCombineDlg& d) {
        // The project's own file is refused as a component.
        CFileDialog::ScriptAnswers({own, pinned, pinned});
        d.OnAdd();
        ASSERT_EQ(prompts.GetQuestions().size(), 1u);
        EXPECT_GE(prompts.GetQuestions()[0].text.Find(L"current project file may not be"), 0);
        d.OnAdd();
        d.OnAdd();
        CCombineProjGDM& list = d.GetList();
        // Three OnAdd calls leave the current project and two components: the refused file adds no
        // row, while the same file may be added twice.
        ASSERT_EQ(list.GetRowCount(), 3);
        // The second read of the same file asks for no second reminder: the box was ticked.
        EXPECT_EQ(d.reminders.size(), 1u);
        // Row 1 already has C1. IDs are compared without regard to case, so the typed c1 clashes
        // and gets a suffix, keeping its own lower case.
        list.SetCellText(2, CCombineProjGDM::ComponentCol, L"c1");
        list.CommitPendingEdit();
        EXPECT_EQ(list.GetRow(2)->GetComponentId(), CString(L"c1 (1)"));

        struct Case
        {
            const wchar_t* text;
            int result;
            int quantity;
        };
        // The cases share one row and depend on their order: a refused text leaves the quantity of
        // the case before, so 5001 and -1 both keep the 5000 set first. Text without a number is
        // accepted and reads as 0.
        const Case cases[] = {
            {L"5000", CellResultCode::Changed, 5000}, {L"5001", CellResultCode::Invalid, 5000},
            {L"-1", CellResultCode::Invalid, 5000},   {L"abc", CellResultCode::Changed, 0},
            {L"12", CellResultCode::Changed, 12},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(CString(c.text).str());
            // Counted anew for each case, so a refused entry must add exactly one message and an
            // accepted one none.
            const size_t asked = prompts.GetQuestions().size();
            EXPECT_EQ(list.SetCellText(1, CCombineProjGDM::QuantityCol, c.text), c.result);
            list.CommitPendingEdit();
            EXPECT_EQ(list.GetRow(1)->GetQuantity(), c.quantity);
            EXPECT_EQ(prompts.GetQuestions().size(), asked + (c.result == CellResultCode::Invalid ? 1 : 0));
        }
        // The last message is the one for -1, as the two cases after it ask nothing; the lower
        // bound is thus reported with the same limit text.
        EXPECT_GE(prompts.GetQuestions().back().text.Find(L"limit on Component Quantity is 5"), 0);
        // The current project's own row stays, selected or not.
        d.GetGrid().SelectWholeRow(0);
        d.GetGrid().SelectWholeRow(1);
        d.OnRemove();
        // Of the three rows only the component in row 1 goes, although row 0 was selected too.
        EXPECT_EQ(list.GetRowCount(), 2);
        EXPECT_TRUE(d.GetRemoved().empty()) << "a component added in the dialog leaves no trace";
        Press(d, IDCANCEL);
    });
    // One component was still listed when Cancel was pressed, yet the project keeps just its own
    // part and the history stays empty.
    EXPECT_TRUE(doc->GetComponents().empty());
    EXPECT_EQ(doc->GetMilledParts().GetCount(), 1u);
    EXPECT_TRUE(GetCmdHistory().GetEntries().empty());
}

TEST_F(CombineProjectsTest, UpdateNowReadsTheFilesAgainAndKeepsTheQuantities)
{
    {
        RecordingCombineDlg setup(CombineMode::Setup, *doc, own);
        Run(setup, [&](RecordingCombineDlg& d) {
            CFileDialog::ScriptAnswers({optimized});
            d.OnAdd();
            d.GetList().SetCellText(1, CCombineProjGDM::QuantityCol, L"3");
            // An ID that the file would not give, so that reading it again shows up as a changed
            // ID.
            d.GetList().SetCellText(1, CCombineProjGDM::ComponentCol, L"Drawers");
            Press(d, IDOK);
        });
    }
    ASSERT_EQ(doc->GetComponents().size(), 1u);
    // Keeps the component object itself, to tell later whether the dialog made a new one and
    // whether Undo brings this very one back.
    const auto before = doc->GetComponents().front();
    EXPECT_EQ(before->GetComponentId(), CString(L"Drawers"));
    EXPECT_EQ(before->GetQuantity(), 3);

    RecordingCombineDlg update(CombineMode::Update, *doc, own);
    CString title;
    // The flags start opposite to what is expected, so the checks after the dialog fail if the
    // callback never gets to set them.
    bool addShown = true;
    bool updateShown = false;
    bool allChecked = false;
    Run(update, [&](RecordingCombineDlg& d) {
        d.GetWindowText(title);
        addShown = d.GetDlgItem(CCombineProjectsDlg::AddId)->IsWindowVisible() != FALSE;
        updateShown = d.GetDlgItem(CCombineProjectsDlg::UpdateNowId)->IsWindowVisible() != FALSE;
        allChecked = d.IsDlgButtonChecked(CCombineProjectsDlg::AllId) == BST_CHECKED;
        ASSERT_EQ(d.GetList().GetRowCount(), 1) << "no row of the current project";
        EXPECT_TRUE(pkui::GetWidget(&d)->grab().toImage().save(PicturePath("component-projects-update.png")));
        Press(d, CCombineProjectsDlg::UpdateNowId);
        ASSERT_EQ(d.GetList().GetRowCount(), 1);
        const auto reread = d.GetList().GetRow(0);
        EXPECT_NE(reread, before);
        EXPECT_EQ(reread->GetQuantity(), 3);
        EXPECT_EQ(reread->GetComponentId(), CString(L"C1")) << "the ID comes from the file again";
        EXPECT_EQ(reread->GetMilledParts().size(), 1u);
        // A replaced component that was already in the project is listed as removed, unlike one
        // added and dropped within the same dialog.
        EXPECT_EQ(d.GetRemoved().size(), 1u);
        Press(d, IDOK);
    });
    EXPECT_EQ(title, CString(L"Update Component Projects From Files"));
    EXPECT_FALSE(addShown);
    EXPECT_TRUE(updateShown);
    EXPECT_TRUE(allChecked);
    ASSERT_EQ(doc->GetComponents().size(), 1u);
    EXPECT_EQ(doc->GetComponents().front()->GetQuantity(), 3);
    // The project's own part plus the one read again; it would be 3 if the old component's part
    // had stayed.
    EXPECT_EQ(doc->GetMilledParts().GetCount(), 2u) << "the old component's part went, the new one's came";
    GetCmdHistory().Undo();
    ASSERT_EQ(doc->GetComponents().size(), 1u);
    EXPECT_EQ(doc->GetComponents().front(), before);
    EXPECT_EQ(doc->GetMilledParts().GetCount(), 2u);
}

// Printing makes the dialog without showing it and reads its grid: the current project's row, then
// each component, in the columns as the dialog shows them.
TEST_F(CombineProjectsTest, TheDialogMadeForPrintingHandsOverItsRowsUnseen)
{
    {
        RecordingCombineDlg setup(CombineMode::Setup, *doc, own);
        Run(setup, [&](RecordingCombineDlg& d) {
            CFileDialog::ScriptAnswers({optimized, pinned});
            d.OnAdd();
            d.OnAdd();
            d.GetList().SetCellText(2, CCombineProjGDM::QuantityCol, L"4");
            Press(d, IDOK);
        });
    }
    ASSERT_EQ(doc->GetComponents().size(), 2u);

    // A new dialog on the same document, so its rows must come from the components that OK stored
    // above.
    CCombineProjectsDlg printed(CombineMode::Setup, *doc, own);
    ASSERT_TRUE(printed.CreateForPrinting());
    EXPECT_NE(printed.m_hWnd, nullptr);
    EXPECT_FALSE(printed.IsWindowVisible());
    IPrintable& rows = printed.GetPrintable();
    ASSERT_EQ(rows.GetRowCount(), 3);
    ASSERT_EQ(rows.GetVisibleColumnCount(), 4);
    // Takes a column by its place on screen and translates it to the grid's own column number, as
    // printing has to. Row -1 is the heading.
    auto text = [&](int position, long row) {
        CUGCell cell;
        rows.GetCell(rows.FindColumnAtPosition(position), row, &cell);
        return cell.GetText();
    };
    EXPECT_EQ(text(0, -1), CString(L"File Name"));
    EXPECT_EQ(text(2, 0), CString(L"MAIN"));
    EXPECT_EQ(text(0, 1), CString(L"optimized.pkd"));
    EXPECT_EQ(text(2, 1), CString(L"C1"));
    EXPECT_EQ(text(3, 1), CString(L"1"));
    EXPECT_EQ(text(0, 2), CString(L"pinned.pkd"));
    EXPECT_EQ(text(3, 2), CString(L"4"));
    // Closed by hand, since no DoModal call is there to end the window.
    printed.DestroyWindow();
    EXPECT_TRUE(doc->GetComponents().size() == 2u) << "printing changes nothing";
}
