/*
 * Drives the sub-assemblies page of the project settings sheet through its real widgets and checks
 * what reaches the project. The fixture builds a document, runs the sheet modally and hands the
 * open page to a callback, which edits rows and ends the sheet with OK or Cancel. Edits stay in
 * the page's working rows and pending commands while the sheet is open; OK carries them into the
 * document as one entry of the shared command history, and Cancel drops them. Row checks therefore
 * belong inside the callback, and checks of the document and the history after Run returns.
 */
#include "tests/common/UiTestEnvironment.h"

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/SubAssemblyCommands.h"
#include "document/ui/CProjSettingsSheet.h"
#include "foundation/ResourceText.h"
#include "grids/ui/CSubAssyPg.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CMenu.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/TestPictures.h"

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{
class SubAssyPageTest : public ::testing::Test
{
protected:
    // The preferences object passes to UserPrefsBase, so the fixture keeps no pointer to delete.
    // The page must be registered before a sheet opens, because Run asks the sheet for it by its
    // page slot.
    void SetUp() override
    {
        UserPrefsBase::SetInstance(new FakePrefs);
        CSubAssyPg::Register();
        doc = std::make_unique<CPKRDoc>();
    }
    // Takes SetUp back in reverse: the document goes while the preferences are still installed,
    // then the page's slot is emptied so that the registration does not outlast the test.
    void TearDown() override
    {
        doc.reset();
        CProjSettingsSheet::RegisterPage(CProjSettingsSheet::SubAssembliesPage, nullptr);
        UserPrefsBase::SetInstance(nullptr);
    }

    // Adds each name through its own CSANew command, then clears the history, so the starting
    // names cannot be undone and do not count in Entries().
    void AddToProject(std::initializer_list<const wchar_t*> names)
    {
        for (const wchar_t* name : names)
            GetCmdHistory().Execute(std::make_shared<CSANew>(std::make_shared<CSubAssembly>(name)));
        GetCmdHistory().Clear();
    }
    std::vector<CString> ProjectNames() const
    {
        std::vector<CString> names;
        for (const auto& subAssembly : doc->GetSubAssemblies())
            names.push_back(subAssembly->GetName());
        return names;
    }
    // Reads the page's working rows, which may differ from ProjectNames() until OK. A row being
    // edited still shows its last committed name here.
    static std::vector<CString> RowNames(const CSubAssyGDM& list)
    {
        std::vector<CString> names;
        for (const auto& row : list.GetWorkingRows())
            names.push_back(row->GetName());
        return names;
    }

    // Runs the sheet on the sub-assemblies page; the action runs once it is up and ends it.
    INT_PTR Run(const std::function<void(CProjSettingsSheet&, CSubAssyPg&)>& whileOpen)
    {
        // The timer is set before DoModal because DoModal blocks until the sheet ends; the zero
        // delay lets the action run from the modal event loop. Capturing by reference works since
        // Run's locals outlive that loop. The callback has to press a button, or DoModal does not
        // return.
        CProjSettingsSheet sheet(*doc, CProjSettingsSheet::SubAssembliesPage);
        QTimer::singleShot(0, [&] {
            auto* page =
                dynamic_cast<CSubAssyPg*>(sheet.GetSettingsPage(CProjSettingsSheet::SubAssembliesPage));
            ASSERT_NE(page, nullptr);
            sheet.SetActivePage(page);
            // Looked up afresh in each run, as the view goes away with its sheet. Type() uses it,
            // so Type() may only be called from inside the callback.
            m_view = qobject_cast<QTableView*>(pkui::GetWidget(&page->GetGrid()));
            ASSERT_NE(m_view, nullptr);
            whileOpen(sheet, *page);
        });
        return sheet.DoModal();
    }
    // Types into a row's name as a person does, ending with Enter.
    void Type(CSubAssyPg& page, long row, const QString& text)
    {
        // The first character goes to the view, which opens an editor over the current cell; the
        // rest goes to that editor. For "Doors" the view gets "D" and the line edit gets "oors".
        // Enter closes the editor, but the row's name is committed only when the row is left or
        // the sheet is accepted.
        page.GetGrid().MoveCurrentCell(0, row, GridMove::NoButton, 0);
        DeliverPostedMessages();
        QTest::keyClicks(m_view, text.left(1));
        auto* editor = qobject_cast<QLineEdit*>(m_view->indexWidget(m_view->currentIndex()));
        ASSERT_NE(editor, nullptr) << "no editor in row " << row;
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        DeliverPostedMessages();
    }
    // Sends the notification of a button click straight to the page. It does not pass through the
    // button, so whether the button is enabled has to be checked separately.
    static void ClickDelete(CSubAssyPg& page)
    {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(CSubAssyPg::DeleteId, BN_CLICKED));
        DeliverPostedMessages();
    }
    size_t Entries() const { return GetCmdHistory().GetEntries().size(); }

    // The order of these members matters: the scope holds a pointer to the prompts, so the prompts
    // come first. The document comes after both and is destroyed before them.
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope{&prompts};
    std::unique_ptr<CPKRDoc> doc;
    QTableView* m_view = nullptr;
};
} // namespace

TEST_F(SubAssyPageTest, ANameTypedIntoTheNewRowBecomesOneSubAssemblyThatOneUndoTakesBack)
{
    // Filled inside the callback, because the page and its pending commands are out of reach once
    // Run returns.
    std::vector<CString> descriptions;
    Run([&](CProjSettingsSheet& sheet, CSubAssyPg& page) {
        // The blank new row is not counted: the list starts at 0 rows, typing into row 0 makes it
        // 1, and the new row then sits at index 1.
        EXPECT_EQ(page.GetList().GetRowCount(), 0);
        Type(page, 0, QStringLiteral("Doors"));
        EXPECT_EQ(page.GetList().GetRowCount(), 1);
        Type(page, 1, QStringLiteral("Drawers"));
        // Leaving the first row committed its name; the second is still being edited.
        EXPECT_EQ(RowNames(page.GetList()), (std::vector<CString>{L"Doors", L"New"}));
        EXPECT_TRUE(ProjectNames().empty()) << "nothing reaches the project before OK";
        EXPECT_TRUE(pkui::GetWidget(&sheet)->grab().toImage().save(PicturePath("sub-assemblies-page.png")));
        // The first new row was made under "New" and then given its typed name.
        for (const auto& command : page.GetPending())
            descriptions.push_back(command->GetDescription());
        // OK also commits the row still being edited: the second row read "New" a moment ago, yet
        // "Drawers" is what reaches the project.
        sheet.PressButton(PSBTN_OK);
    });
    // The pending commands are a new and an edit for "Doors", then a new for the second row. The
    // edit that names it "Drawers" is not among them, since that row was not yet committed when
    // they were read.
    EXPECT_EQ(descriptions, (std::vector<CString>{GetResourceText(CSANew::DescriptionId),
                                                  GetResourceText(CSAEdit::DescriptionId),
                                                  GetResourceText(CSANew::DescriptionId)}));
    EXPECT_EQ(ProjectNames(), (std::vector<CString>{L"Doors", L"Drawers"}));
    // However many commands were pending, OK leaves one history entry, so a single undo removes
    // both sub-assemblies and a single redo brings both back.
    ASSERT_EQ(Entries(), 1u);
    EXPECT_GE(GetCmdHistory().GetUndoText().Find(L"Edit Project Settings"), 0);
    GetCmdHistory().Undo();
    EXPECT_TRUE(ProjectNames().empty());
    GetCmdHistory().Redo();
    EXPECT_EQ(ProjectNames(), (std::vector<CString>{L"Doors", L"Drawers"}));
}

TEST_F(SubAssyPageTest, NamesAreMadeUniqueIgnoringCaseButARowMayChangeTheCaseOfItsOwn)
{
    // "New" and "New (1)" are taken on purpose, so the next free default name is "New (2)".
    AddToProject({L"Doors", L"New", L"New (1)", L"Shelves"});
    Run([&](CProjSettingsSheet& sheet, CSubAssyPg& page) {
        CSubAssyGDM& list = page.GetList();
        // Stepping into the new row makes a sub-assembly at once, under the first free "New".
        page.GetGrid().MoveCurrentCell(0, 4, GridMove::NoButton, 0);
        DeliverPostedMessages();
        EXPECT_EQ(list.GetRowCount(), 5);
        EXPECT_EQ(list.GetRow(4)->GetName(), CString(L"New (2)"));
        // Row 0 still holds "Doors" when this row is committed, so the typed name clashes ignoring
        // case and gets a suffix: "doors (1)", in the letters that were typed.
        Type(page, 3, QStringLiteral("doors")); // another row's name in other letters
        // A row is compared with the other rows and not with itself, so "DOORS" stands without a
        // suffix.
        Type(page, 0, QStringLiteral("DOORS")); // its own name in other letters
        // Moving to another row commits the name typed into row 0; without it the check below
        // would still see "Doors".
        page.GetGrid().MoveCurrentCell(0, 2, GridMove::NoButton, 0);
        DeliverPostedMessages();
        EXPECT_EQ(list.GetRow(3)->GetName(), CString(L"doors (1)"));
        EXPECT_EQ(list.GetRow(0)->GetName(), CString(L"DOORS"));
        // An emptied name is no change: the row keeps the name it had.
        EXPECT_EQ(list.SetCellText(1, CSubAssyGDM::NameColumn, L""), CellResultCode::Unchanged);
        list.EndEditAndCommit();
        EXPECT_EQ(list.GetRow(1)->GetName(), CString(L"New"));
        sheet.PressButton(PSBTN_OK);
    });
    // The project keeps the order of the rows, with the new one last; nothing is sorted by name.
    EXPECT_EQ(ProjectNames(), (std::vector<CString>{L"DOORS", L"New", L"New (1)", L"doors (1)", L"New (2)"}));
}

TEST_F(SubAssyPageTest, DeleteTakesTheFirstSelectedRowKeepsAnotherRowsEditAndCancelChangesNothing)
{
    AddToProject({L"Carcass", L"Doors", L"Drawers"});
    // Cancel comes first because it must leave the project as it was; the OK pass then starts from
    // the same three names.
    for (const bool ok : {false, true})
    {
        SCOPED_TRACE(ok);
        Run([&](CProjSettingsSheet& sheet, CSubAssyPg& page) {
            CSubAssyGDM& list = page.GetList();
            CUGRowMode& grid = page.GetGrid();
            CWnd* button = page.GetDlgItem(CSubAssyPg::DeleteId);
            CString text;
            button->GetWindowText(text);
            EXPECT_EQ(text, CString(L"Delete"));
            // The first row is current and selected when the page opens.
            EXPECT_TRUE(button->IsWindowEnabled());
            // A name typed into the first row, still open, while two other rows are selected.
            list.SetCellText(0, CSubAssyGDM::NameColumn, L"Cabinet");
            // The page opens with row 0 selected. Unless that is cleared, row 0 would be the first
            // selected row and Delete would take it instead of "Doors".
            grid.ClearRowSelection();
            grid.SelectWholeRow(1);
            grid.SelectWholeRow(2);
            ClickDelete(page);
            EXPECT_EQ(RowNames(list), (std::vector<CString>{L"Cabinet", L"Drawers"}))
                << "only the first selected row goes, and the other row's typing stays";
            sheet.PressButton(ok ? PSBTN_OK : PSBTN_CANCEL);
        });
        if (ok)
            EXPECT_EQ(ProjectNames(), (std::vector<CString>{L"Cabinet", L"Drawers"}));
        else
            EXPECT_EQ(ProjectNames(), (std::vector<CString>{L"Carcass", L"Doors", L"Drawers"}));
    }
}

TEST_F(SubAssyPageTest, TheRowMenuDeletesTheSelectedRowAndIsGreyWithoutOne)
{
    AddToProject({L"Doors"});
    Run([&](CProjSettingsSheet& sheet, CSubAssyPg& page) {
        CUGRowMode& grid = page.GetGrid();
        // The row selected on opening has to be dropped first to see the menu item greyed.
        grid.ClearRowSelection();
        ASSERT_TRUE(page.GetList().OnContextMenuStart(0, 0, UG_GRID));
        CMenu* menu = grid.GetPopupMenu();
        ASSERT_EQ(menu->GetMenuItemCount(), 1);
        CString text;
        menu->GetMenuString(0, text, MF_BYPOSITION);
        EXPECT_EQ(text, CString(L"Delete Sub-Assembly"));
        EXPECT_NE(menu->GetMenuState(CSubAssyGDM::DeleteItem, MF_BYCOMMAND) & MF_GRAYED, 0u);
        EXPECT_FALSE(page.GetList().OnContextMenuStart(0, -1, UG_TOPHEADING)) << "no column menu here";
        grid.SelectWholeRow(0);
        // The menu is started again because its item's state is set at that moment; the selection
        // made just above shows only after this call.
        page.GetList().OnContextMenuStart(0, 0, UG_GRID);
        EXPECT_EQ(menu->GetMenuState(CSubAssyGDM::DeleteItem, MF_BYCOMMAND) & MF_GRAYED, 0u);
        // Passes the chosen item straight to the list, so the menu never has to be shown on
        // screen.
        page.GetList().OnContextMenuCommand(0, 0, UG_GRID, CSubAssyGDM::DeleteItem);
        EXPECT_EQ(page.GetList().GetRowCount(), 0);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_TRUE(ProjectNames().empty());
}

TEST_F(SubAssyPageTest, ALockedProjectShowsThePageGreyedAndChangesNothing)
{
    AddToProject({L"Doors"});
    ASSERT_TRUE(doc->Lock());
    // Taken after the project is locked, so that only what the sheet itself adds to the history
    // could make the final comparison fail.
    const size_t before = Entries();
    // These start as true, so the checks after Run fail if the callback never got to read the real
    // states.
    bool pageEnabled = true;
    bool gridEnabled = true;
    bool deleteEnabled = true;
    Run([&](CProjSettingsSheet& sheet, CSubAssyPg& page) {
        pageEnabled = page.IsWindowEnabled() != FALSE;
        gridEnabled = page.GetGrid().IsWindowEnabled() != FALSE;
        deleteEnabled = page.GetDlgItem(CSubAssyPg::DeleteId)->IsWindowEnabled() != FALSE;
        EXPECT_TRUE(pkui::GetWidget(&sheet)->grab().toImage().save(PicturePath("sub-assemblies-locked.png")));
        // OK rather than Cancel, to show that even accepting the sheet leaves a locked project and
        // its history unchanged.
        sheet.PressButton(PSBTN_OK);
    });
    // The warning about the lock must be the first question asked. The scripted provider records
    // it, so no real message box stops the test.
    ASSERT_FALSE(prompts.GetQuestions().empty());
    EXPECT_EQ(prompts.GetQuestions().front().text, GetResourceText(CProjSettingsSheet::LockedWarningTextId));
    EXPECT_FALSE(pageEnabled);
    EXPECT_FALSE(gridEnabled);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_EQ(ProjectNames(), (std::vector<CString>{L"Doors"}));
    EXPECT_EQ(Entries(), before);
}
