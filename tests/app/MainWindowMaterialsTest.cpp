// The raw materials window as the real main window reaches it: its grids through the main view,
// and the restore commands posted as a menu item posts them.
#include "tests/common/DialogChecks.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UiTestEnvironment.h"

#include "app/ViewMgr.h"
#include "grids/CLaborPartsGDM.h"
#include "grids/CNMListGDM.h"
#include "help/HelpWindow.h"
#include "materials/CSheetGoodEx.h"
#include "materials/MaterialsBackup.h"
#include "materials/MaterialsBase.h"
#include "materials/NMCategory.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials_window/MatInfoCtrl.h"
#include "materials_window/RawMaterialsPanel.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CMenu.h"
#include "shell/CommandIds.h"
#include "shell/ViewType.h"
#include "tests/app/RunningProgram.h"
#include "tests/common/PromptChecks.h"

#include <QLineEdit>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace
{
// Answers the backup's folder prompt with one path given at construction. Both flags are ignored
// and the answer is a choice made, so a backup can run without a folder dialog waiting for input.
class FixedFolder : public IMaterialsBackupFolderPrompt
{
public:
    explicit FixedFolder(CString folder) : m_folder(std::move(folder)) {}
    bool ChooseFolder(bool, bool, CString& folder) override
    {
        folder = m_folder;
        return true;
    }

private:
    CString m_folder;
};

// An edit's permission check makes the shared-file client; the program's later starts in this
// test run begin without one, as a new start does.
class MainWindowMaterials : public ::testing::Test
{
protected:
    // A fatal failure here makes the test body be skipped, while TearDown still runs. The tests
    // can therefore use running and materials without checking them first.
    void SetUp() override
    {
        running.emplace();
        ASSERT_TRUE(running->started);
        materials =
            dynamic_cast<RawMaterialsPanel*>(running->view->GetManager()->GetPanel(ViewType::RawMaterials));
        ASSERT_NE(materials, nullptr);
    }
    void TearDown() override
    {
        // The program is ended before the shared instance is destroyed, so none of its windows are
        // left to use the instance. The materials pointer is stale from here on; the next test
        // gets a new fixture object.
        running.reset();
        SharedMaterialsMgr::DestroyInstance();
    }

    // Held as an optional so that SetUp and TearDown decide when the program starts and ends. A
    // plain member would live until the fixture's destructor, after DestroyInstance has run.
    std::optional<RunningProgram> running;
    // Not owned: it points at a panel of the running program and is valid only while that program
    // exists.
    RawMaterialsPanel* materials = nullptr;
};

// PostMessage only queues the command, so the queue is delivered before returning and callers can
// check the effect at once. The high word of the parameter stays zero, as it does for a menu item.
void Post(const RunningProgram& program, UINT command)
{
    ::PostMessage(program.frame->m_hWnd, WM_COMMAND, command, 0);
    DeliverPostedMessages();
}
} // namespace

TEST_F(MainWindowMaterials, TheMainViewReachesTheRawMaterialsGridsTheBandingGridAndTheTree)
{
    RunningProgram& program = *running;
    ViewMgr* manager = program.view->GetManager();
    ASSERT_NE(materials->GetBandingGDM(), nullptr);
    // These checks compare addresses, not contents: the view, its manager and the panel must hand
    // out the same grid object. A second grid with equal rows would fail.
    EXPECT_EQ(program.view->GetBandingGDM(), materials->GetBandingGDM());
    EXPECT_EQ(manager->GetBandingGDM(), materials->GetBandingGDM());
    EXPECT_EQ(manager->GetRoughLumberGDM(), &materials->GetRoughLumberGDM());
    EXPECT_EQ(manager->GetDimLumberGDM(), &materials->GetDimLumberGDM());
    EXPECT_EQ(manager->GetSheetGoodGDM(), &materials->GetSheetGoodGDM());
    EXPECT_EQ(manager->GetOtherMaterialsGDM(), &materials->GetOtherMaterialsGDM());
    EXPECT_EQ(manager->GetLaborCostGDM(), &materials->GetLaborCostGDM());
    EXPECT_EQ(program.view->GetMaterialsTree(), &materials->GetTree());
    EXPECT_EQ(manager->GetRMTreeMgr(), &materials->GetTreeMgr());
    // One row is expected for each entry in the banding list. The size is cast so that both sides
    // of the comparison are signed.
    EXPECT_EQ(materials->GetBandingGDM()->GetRowCount(),
              static_cast<long>(GetMaterialsDatabase()->GetBandingList().size()));
}

TEST_F(MainWindowMaterials, RestoreIsOfferedAlwaysAndTheSharedFileCommandsOnlyWhileSharing)
{
    RunningProgram& program = *running;
    const auto restore = program.State(CmdId::RestoreMaterials);
    EXPECT_TRUE(restore.m_bEnabled);
    EXPECT_EQ(restore.m_strText, CString(L"Restore Raw &Materials..."));
    EXPECT_FALSE(program.State(CmdId::RestoreLocalFile).m_bEnabled) << "sharing is off";

    for (UINT command :
         {CmdId::WorkOnline, CmdId::NetworkStatus, CmdId::WorkOffline, CmdId::WorkOfflineButton,
          CmdId::CancelCheckout, CmdId::CheckoutInfo, CmdId::SharedTools})
        EXPECT_FALSE(program.State(command).m_bEnabled) << command << ": sharing is off";

    // An OK answer is ready although no prompt is expected. If the disabled command did run and
    // ask something, the question would be recorded and the check below would fail.
    CScriptedPromptProvider prompts({IDOK});
    CPromptProviderScope scope(&prompts);
    Post(program, CmdId::RestoreLocalFile);
    EXPECT_TRUE(prompts.GetQuestions().empty()) << "a disabled command does not run";
}

TEST_F(MainWindowMaterials, CheckInCheckOutAndGetLatestFollowTheRawMaterialsWindowWithTheMainViewsCaptions)
{
    RunningProgram& program = *running;
    // Each command is paired with its full caption, including the ampersand that marks the access
    // key, so moving the access key also fails the test.
    const struct
    {
        UINT command;
        const wchar_t* caption;
    } steps[] = {{CmdId::CheckIn, L"Check In Chan&ges"},
                 {CmdId::CheckOut, L"Check &Out For Editing"},
                 {CmdId::GetLatest, L"Get &Latest Revisions"}};
    for (const auto& step : steps)
    {
        const auto state = program.State(step.command);
        EXPECT_FALSE(state.m_bEnabled) << step.command << ": sharing is off";
        EXPECT_EQ(state.m_strText, CString(step.caption)) << step.command;
    }
    EXPECT_EQ(program.State(CmdId::CheckOut).m_nCheck, 0) << "nothing is checked out";
}

TEST_F(MainWindowMaterials, RestoreRawMaterialsBringsBackTheBackedUpDatabase)
{
    RunningProgram& program = *running;
    MaterialsBase* database = GetMaterialsDatabase();
    ASSERT_NE(database, nullptr);
    ASSERT_FALSE(database->GetSheetGoodList().empty());
    const auto sheet = database->GetSheetGoodList().front();
    const CString name = sheet->GetName();
    TempFolder temp;
    const std::string backups = temp.MakeFolder("backups");
    // Two OK answers are available to the backup and the restore together. The scope has to be in
    // place before the backup starts and stay until the restore has finished.
    CScriptedPromptProvider prompts({IDOK, IDOK});
    CPromptProviderScope scope(&prompts);
    // The backup is given the folder with a trailing slash, while the restore dialog below
    // receives the same path without one.
    FixedFolder folder(FromUtf8(backups) + L"/");
    MaterialsBackup::BackupDatabase(folder);
    // Makes the live database differ from the backup. Without this change the final name check
    // would pass even if the restore did nothing.
    sheet->SetName(L"Renamed after the backup");

    // Has to be arranged before the command is posted, because Post delivers the command, and with
    // it the dialog, before it returns. The callback puts the backup folder into each line edit it
    // finds in the dialog.
    PressInNextDialog(QStringLiteral("Restore"), [&](QWidget* dialog) {
        for (auto* edit : dialog->findChildren<QLineEdit*>())
            edit->setText(QString::fromStdString(backups));
    });
    Post(program, CmdId::RestoreMaterials);
    EXPECT_TRUE(Asked(prompts, L"Your raw materials database has been restored."));
    ASSERT_FALSE(database->GetSheetGoodList().empty());
    // The name is read through the list again instead of through sheet, so the check holds whether
    // the restore reuses the old object or puts a new one in its place.
    EXPECT_EQ(database->GetSheetGoodList().front()->GetName(), name);
}

TEST_F(MainWindowMaterials, AddNewSheetGoodOpensTheTabWithTheNewMaterialSelected)
{
    RunningProgram& program = *running;
    MaterialsBase* database = GetMaterialsDatabase();
    const size_t count = database->GetSheetGoodList().size();
    EXPECT_TRUE(program.State(CmdId::NewSheetGood).m_bEnabled);
    EXPECT_FALSE(program.State(CmdId::DeleteMaterial).m_bEnabled) << "not on the Parts tab";

    Post(program, CmdId::NewSheetGood);
    EXPECT_EQ(program.view->GetMainTab(), ViewType::RawMaterials);
    ASSERT_EQ(database->GetSheetGoodList().size(), count + 1);
    // The new sheet good is expected at the end of the list, and the tree must have selected that
    // same object.
    const auto added = database->GetSheetGoodList().back();
    EXPECT_EQ(materials->GetTreeMgr().GetSelectedSheetGood(), added);
    EXPECT_TRUE(program.State(CmdId::EditMaterialName).m_bEnabled);
    EXPECT_TRUE(program.State(CmdId::DeleteMaterial).m_bEnabled);
    EXPECT_FALSE(program.State(CmdId::DeleteCategory).m_bEnabled) << "no category is selected";

    // Acts on the selection left by the add. Starting from 5 sheet goods, the count goes to 6,
    // back to 5 here, and to 6 again after the undo.
    Post(program, CmdId::DeleteMaterial);
    EXPECT_EQ(database->GetSheetGoodList().size(), count);
    program.Run(CmdId::Undo);
    EXPECT_EQ(database->GetSheetGoodList().size(), count + 1);
}

TEST_F(MainWindowMaterials, DeleteCategoryRemovesTheSelectedCategoryAndUndoBringsItBack)
{
    RunningProgram& program = *running;
    program.view->GetManager()->SelectView(ViewType::RawMaterials);
    MaterialsBase* database = GetMaterialsDatabase();
    // Taken by reference so that the size checks below see the deletion and the undo. A copy would
    // keep its old size.
    auto& categories = database->GetCategoryList();
    std::shared_ptr<NMCategory> category;
    // There is no break, so the last category that is not the NMCategoryUnspecified instance is
    // kept. If that instance is the sole entry, category stays null and the assertion stops the
    // test.
    for (const auto& candidate : categories)
        if (candidate != NMCategoryUnspecified::GetInstance())
            category = candidate;
    ASSERT_NE(category, nullptr);
    materials->GetTreeMgr().SelectKindNode(MaterialKind::OtherItems);
    DeliverPostedMessages();
    EXPECT_FALSE(program.State(CmdId::DeleteCategory).m_bEnabled) << "the Other Items node itself";
    materials->GetTreeMgr().SelectChildByData(category.get(), MaterialKind::OtherItems);
    DeliverPostedMessages();
    ASSERT_TRUE(program.State(CmdId::DeleteCategory).m_bEnabled);
    EXPECT_TRUE(program.State(CmdId::EditCategoryName).m_bEnabled);

    const size_t count = categories.size();
    Post(program, CmdId::DeleteCategory);
    EXPECT_EQ(categories.size(), count - 1);
    // The test's own shared pointer keeps the category alive after its removal, so searching for
    // it by pointer is still valid.
    EXPECT_EQ(std::find(categories.begin(), categories.end(), category), categories.end());
    program.Run(CmdId::Undo);
    EXPECT_EQ(categories.size(), count);
}

TEST_F(MainWindowMaterials, ARightClickOnAMaterialOffersItsCommandsAndRunsTheChosenOne)
{
    RunningProgram& program = *running;
    program.view->GetManager()->SelectView(ViewType::RawMaterials);
    DeliverPostedMessages();
    MaterialsBase* database = GetMaterialsDatabase();
    const size_t count = database->GetSheetGoodList().size();
    const auto sheet = database->GetSheetGoodList().front();
    RMTreeMgr& tree = materials->GetTreeMgr();
    tree.SelectKindNode(MaterialKind::SheetGoods);
    tree.SelectChildByData(sheet.get(), MaterialKind::SheetGoods);
    DeliverPostedMessages();
    RMTree& window = materials->GetTree();
    // The tree item is found by selecting the material and then reading the selection back. The
    // handle is kept for the click after the selection has moved elsewhere.
    HTREEITEM node = window.GetSelectedItem();
    ASSERT_NE(node, nullptr);
    // Another node is current when the click comes: the click makes the clicked one current.
    tree.SelectKindNode(MaterialKind::Labor);
    DeliverPostedMessages();
    CRect rect;
    ASSERT_TRUE(window.GetItemRect(node, &rect, TRUE));
    // Confirms that the centre of the item's text really hits this node. Otherwise the click below
    // could land on another item or on none.
    ASSERT_EQ(window.HitTest(rect.CenterPoint()), node);

    // The choice is scripted before the click, because the menu comes up while the click is being
    // handled and needs its answer by then.
    CMenu::ScriptChoices({CmdId::DeleteMaterial});
    window.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    DeliverPostedMessages();
    EXPECT_EQ(database->GetSheetGoodList().size(), count - 1);
    EXPECT_EQ(std::find(database->GetSheetGoodList().begin(), database->GetSheetGoodList().end(), sheet),
              database->GetSheetGoodList().end());

    // On a kind node only New Material can be chosen.
    tree.SelectKindNode(MaterialKind::SheetGoods);
    DeliverPostedMessages();
    // The rectangle is fetched again, since the selection is now another node and the deletion may
    // have moved the items.
    ASSERT_TRUE(window.GetItemRect(window.GetSelectedItem(), &rect, TRUE));
    CMenu::ScriptChoices({CmdId::DeleteMaterial});
    window.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    DeliverPostedMessages();
    EXPECT_EQ(database->GetSheetGoodList().size(), count - 1) << "a greyed entry cannot be chosen";
}

TEST_F(MainWindowMaterials, SelectedLaborRatesAndOtherItemsAreAddedToTheProjectsLists)
{
    RunningProgram& program = *running;
    ViewMgr* manager = program.view->GetManager();
    manager->SelectView(ViewType::RawMaterials);
    DeliverPostedMessages();
    CLaborPartsGDM* labor = manager->GetLaborGDM();
    CNMListGDM* others = manager->GetOtherItemsGDM();
    ASSERT_NE(labor, nullptr);
    ASSERT_NE(others, nullptr);

    materials->GetTreeMgr().SelectKindNode(MaterialKind::Labor);
    DeliverPostedMessages();
    ASSERT_GE(materials->GetLaborCostGDM().GetRowCount(), 2);
    // Clearing first makes rows 0 and 1 the whole selection, so the number of rows added can be
    // checked exactly.
    materials->GetGrid().ClearRowSelection();
    materials->GetGrid().SelectWholeRow(0);
    materials->GetGrid().SelectWholeRow(1);
    const long laborRows = labor->GetRowCount();
    materials->RunRowMenuCommand(StockRowMenu::AddToProject);
    ASSERT_EQ(labor->GetRowCount(), laborRows + 2);
    // New rows go to the end in selection order. If the project had 3 labor rows, stock rows 0 and
    // 1 arrive at indexes 3 and 4, each referring to the same material object as the stock grid.
    EXPECT_EQ(labor->GetRow(laborRows)->GetMaterial(), materials->GetLaborCostGDM().GetRow(0));
    EXPECT_EQ(labor->GetRow(laborRows + 1)->GetMaterial(), materials->GetLaborCostGDM().GetRow(1));

    std::shared_ptr<NMCategory> category;
    // The category is taken from an existing item, not from the category list, so it is known to
    // contain something and its grid should have a row to select.
    for (const auto& item : GetMaterialsDatabase()->GetNonMilledList())
        if (item->GetCategory())
            category = item->GetCategory();
    ASSERT_NE(category, nullptr);
    materials->GetTreeMgr().SelectKindNode(MaterialKind::OtherItems);
    materials->GetTreeMgr().SelectChildByData(category.get(), MaterialKind::OtherItems);
    DeliverPostedMessages();
    ASSERT_GT(materials->GetOtherMaterialsGDM().GetRowCount(), 0);
    materials->GetGrid().ClearRowSelection();
    materials->GetGrid().SelectWholeRow(0);
    const long otherRows = others->GetRowCount();
    materials->RunRowMenuCommand(StockRowMenu::AddToProject);
    ASSERT_EQ(others->GetRowCount(), otherRows + 1);
    EXPECT_EQ(others->GetRow(otherRows)->GetMaterial(), materials->GetOtherMaterialsGDM().GetRow(0));
    program.Run(CmdId::Undo);
    EXPECT_EQ(others->GetRowCount(), otherRows) << "one undo step";
}

TEST_F(MainWindowMaterials, HelpWithMaterialsOpensTheRawMaterialsPageOfTheManual)
{
    running->view->GetManager()->SelectView(ViewType::RawMaterials);
    DeliverPostedMessages();
    MatInfoCtrl* info = materials->GetInfoCtrl();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->GetDlgItem(MatInfoCtrl::HelpId), nullptr);
    EXPECT_TRUE(info->GetDlgItem(MatInfoCtrl::HelpId)->IsWindowEnabled());
    // Imitates a click on the button: the control id is in the low word and the notification code
    // in the high word. SendMessage returns after the handler has run, so the help window can be
    // looked up straight away.
    info->SendMessage(WM_COMMAND, MAKEWPARAM(MatInfoCtrl::HelpId, BN_CLICKED), 0);
    HelpWindow* help = HelpWindow::Instance();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("materials"));
    // The window is reached through a static accessor and not through the fixture, so the test
    // hides it itself once the checks are done.
    help->hide();
}
