// The main view's Adjust Inventory as a person meets it: the first dialog, then the run on the
// bills of an optimized, locked project of one sheet good.
// The headers that reach the thread library come before Qt's, whose keyword macros they would meet.
#include "tests/common/DatabaseTestSupport.h"
#include "tests/common/ProjectFixture.h"

#include "materials/CMaterials.h"
#include "materials_edit/ui/DialogInventoryAdjustmentHost.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "platform/core/Prompt.h"

#include "tests/common/DialogChecks.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test a materials database in a temporary folder and a project whose only part uses
// one sheet good. Message boxes are answered by the scripted prompts, and the dialogs by what
// PressInNextDialog was told beforehand.
class AdjustInventoryEntry : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The lambda holds this fixture's address, so TearDown has to clear the source before the
        // fixture goes away.
        IdentityMapper::SetDefaultObjectsSource([this] { return defaults.Objects(); });
        folder.MakeFolder("db");
        folder.MakeFolder("program");
        WriteBytes(folder.Native("program/DefMats.pkm"), ReadBytes(PK_DEFAULT_MATERIALS_FILE));
        // The program folder and the database folder are both set before the copy and the load
        // that depend on them.
        CMaterials::SetProgramDatabaseFolder(folder.File("program/"));
        database = new CMaterials(false);
        database->SetFolder(folder.File("db/"));
        SetMaterialsDatabase(database);
        ASSERT_TRUE(CMaterials::CopyDefaultDatabase(folder.File("db/")));
        ASSERT_TRUE(database->Load(false, false, true));

        birch = MakePly(L"Test Birch");
        // The tests count from these ten sheets; the single 20 by 20 part below takes one of them.
        birch->GetStockRows()[0]->SetInventory(10);
        database->GetSheetGoodList().push_back(birch);
        AddMilled(birch, 20, 20, 1);
        HeadlessProgress progress;
        // The part must exist before the run, and the project is locked only once it has its
        // optimized result.
        ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::All, progress));
        ASSERT_TRUE(doc->Lock());
        // Drops the steps made by the setup, so that the tests count only inventory adjustments.
        GetCmdHistory().Clear();
    }
    void TearDown() override
    {
        // The project is taken down first, while the materials database it was built on is still
        // set.
        ProjectTest::TearDown();
        SetMaterialsDatabase(nullptr);
        CMaterials::SetProgramDatabaseFolder(CString());
        IdentityMapper::SetDefaultObjectsSource(nullptr);
    }

    // Without an argument the check is an empty function, and the dialogs open as usual.
    AdjustInventoryResult Run(const MayEditMaterials& mayEdit = {})
    {
        return RunAdjustInventoryDialogs(*doc, *Manager().GetBOM(), mayEdit);
    }
    unsigned Stock() const { return birch->GetStockRows()[0]->GetInventory(); }

    DefaultMaterials defaults;
    TempFolder folder;
    CMaterials* database = nullptr;
    std::shared_ptr<CSheetGoodEx> birch;
    CScriptedPromptProvider prompts;
    // Declared after prompts, so it is constructed later and destroyed earlier than the provider
    // it points to.
    CPromptProviderScope promptScope{&prompts};
};
} // namespace

TEST_F(AdjustInventoryEntry, AShutDatabaseOpensNoDialogAndCancelDoesNothing)
{
    // With the materials shut a dialog would wait for ever: none may open.
    EXPECT_EQ(Run([] { return false; }), AdjustInventoryResult::NotEditable);
    // Has to be arranged before Run, which does not return until its dialog is closed.
    PressInNextDialog("Cancel");
    EXPECT_EQ(Run(), AdjustInventoryResult::Dismissed);
    EXPECT_EQ(Stock(), 10u);
    EXPECT_TRUE(GetCmdHistory().GetEntries().empty());
    EXPECT_TRUE(prompts.GetQuestions().empty());
}

TEST_F(AdjustInventoryEntry, OkRunsTheChosenDirectionAndTheSameAgainAsksFirst)
{
    PressInNextDialog("OK");
    EXPECT_EQ(Run(), AdjustInventoryResult::Adjusted);
    EXPECT_EQ(Stock(), 9u);

    // The answer is queued before the run because the question comes up while Run is still busy.
    // Answering No leaves the stock at 9.
    prompts.AddAnswer(IDNO);
    PressInNextDialog("OK");
    EXPECT_EQ(Run(), AdjustInventoryResult::Cancelled);
    ASSERT_EQ(prompts.GetQuestions().size(), 1u);
    EXPECT_EQ(prompts.GetQuestions().back().text,
              CString(L"The inventory has already been adjusted this way from the current B.O.M.\n"
                      L"Adjust it again?"));
    EXPECT_EQ(Stock(), 9u);

    // The opposite direction is no repeat, so no answer is queued for it; the sheet taken before
    // comes back, 9 to 10.
    PressInNextDialog("OK",
                      [](QWidget* modal) { Tick(modal, "Increase inventory based on current B.O.M."); });
    EXPECT_EQ(Run(), AdjustInventoryResult::Adjusted);
    EXPECT_EQ(Stock(), 10u);
    // Two runs were completed; the one refused in between left no undo step.
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), 2u);
}
