// Inventory adjusted from the bills of an optimized, locked project: the default database with a
// small kitchen, and two sheet goods of our own.
#include "tests/common/DatabaseTestSupport.h"
#include "tests/common/ProjectFixture.h"

#include "commands/CompoundCommand.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "materials/CDimLumber.h"
#include "materials/CMaterials.h"
#include "materials/CVendor.h"
#include "materials_edit/AdjustInventory.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "project/CLaborPart.h"
#include "project/CNonMilledPart.h"
#include "reports/BOM.h"
#include "reports/BOMLineItemBase.h"
#include "reports/IAdjustableInventoryBOMLineItem.h"
#include "reports/MaterialBOMBase.h"
#include "reports/StockBOMs.h"

namespace
{
// An increase stops a row's count here: a row at 999999 that gets two sheets back ends at 1000000,
// not at 1000001.
constexpr unsigned MaxInventory = 1000000;

// Plays the user during a run. It keeps what it was shown and gives the answers the test set
// beforehand. Both answers start as yes, so a refusal seen with the defaults comes from the run
// itself and not from the host.
class RecordingHost : public IInventoryAdjustmentHost
{
public:
    bool ShowInventoryWarning(const InvAdjWarning& warning) override
    {
        // A copy is kept, because the tests read the fields after the run has returned and the
        // reference need not live that long.
        warnings.push_back(warning);
        return answer;
    }
    bool ConfirmRepeatedAdjustment(bool) override
    {
        // The argument is dropped, so a test can check how often the question came but not what it
        // was asked with.
        ++confirmations;
        return confirm;
    }

    std::vector<InvAdjWarning> warnings;
    bool answer = true;
    int confirmations = 0;
    bool confirm = true;
};

// Puts a materials database, read from a temporary copy of the defaults, beside the project of
// ProjectTest. A test adds its materials and parts, calls OptimizeAndLock and then Run, in that
// order, since a run on a project not yet optimized is refused.
class AdjustInventory : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The lambda holds this, so TearDown has to clear it before the fixture is destroyed.
        IdentityMapper::SetDefaultObjectsSource([this] { return defaults.Objects(); });
        folder.MakeFolder("db");
        folder.MakeFolder("program");
        WriteBytes(folder.Native("program/DefMats.pkm"), ReadBytes(PK_DEFAULT_MATERIALS_FILE));
        CMaterials::SetProgramDatabaseFolder(folder.File("program/"));
        database = new CMaterials(false);
        database->SetFolder(folder.File("db/"));
        SetMaterialsDatabase(database);
        // The files have to be in the folder before Load looks for them there, and the program
        // folder has to be set before the copy, which is told only the target.
        ASSERT_TRUE(CMaterials::CopyDefaultDatabase(folder.File("db/")));
        ASSERT_TRUE(database->Load(false, false, true));
    }
    // The base class goes first, while the database is still set. Then the static settings are put
    // back, so that the next test does not start with this one's folder and default objects.
    void TearDown() override
    {
        ProjectTest::TearDown();
        SetMaterialsDatabase(nullptr);
        CMaterials::SetProgramDatabaseFolder(CString());
        IdentityMapper::SetDefaultObjectsSource(nullptr);
    }

    // Two sheet goods of one 48 x 96 row each, with stock, and parts on both.
    void MakeTwoMaterials(unsigned birchStock, unsigned mapleStock)
    {
        birch = MakePly(L"Test Birch");
        maple = MakePly(L"Test Maple");
        birch->GetStockRows()[0]->SetInventory(birchStock);
        maple->GetStockRows()[0]->SetInventory(mapleStock);
        database->GetSheetGoodList().push_back(birch);
        database->GetSheetGoodList().push_back(maple);
        // Six parts of 20 x 40 cover 4800 square inches and one 48 x 96 sheet has 4608, so birch
        // needs at least two sheets. The single maple part fits on one.
        AddMilled(birch, 20, 40, 6);
        AddMilled(maple, 20, 20, 1);
    }

    // Brings the project to the state in which Run accepts it. Parts have to be added before this
    // call, as the layouts are made from what the document holds at that moment.
    void OptimizeAndLock()
    {
        HeadlessProgress progress;
        ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::All, progress));
        ASSERT_TRUE(doc->Lock());
    }

    // The pieces of stock the layouts of the material use, counted from the diagrams.
    int PiecesUsed(const wchar_t* name, bool dimLumber)
    {
        int count = 0;
        // A stack stands for several equal layouts, so its count is added and not 1: stacks of 2
        // and 1 make 3 pieces. Results are matched by material name, which therefore has to be
        // unique in the project.
        for (const auto& results : Manager().GetResults(dimLumber))
        {
            CString material;
            results->GetTarget()->GetMaterialName(material);
            if (material == CString(name))
                for (const auto& stack : results->GetDiagramStacks())
                    count += stack->GetCount();
        }
        return count;
    }

    // Books the bill as it is now. With an empty mayEdit the run goes ahead without asking for
    // leave to edit. Calls share one host, so warnings and confirmations add up over several runs
    // unless the test clears them.
    AdjustInventoryResult Run(bool increase, bool exact = false, const MayEditMaterials& mayEdit = {})
    {
        return RunAdjustInventory(*doc, *Manager().GetBOM(), increase, exact, host, mayEdit);
    }

    // Reads the first row only. A row that a run adds comes behind it and has to be read by its
    // own index.
    static unsigned Stock(const std::shared_ptr<CSheetGoodEx>& material)
    {
        return material->GetStockRows()[0]->GetInventory();
    }

    // The project's own stock row the sheet-goods bill books for the material.
    std::shared_ptr<ISGSC> BillRow(const wchar_t* name)
    {
        const auto& bill = *Manager().GetBOM()->GetSheetGoodsBOM();
        for (size_t i = 0; i < bill.GetCount(); ++i)
        {
            // An entry without line items is skipped, as it has no item 0. If the first line is
            // not adjustable the search goes on. The result can be null, so the caller checks it
            // before use.
            const auto entry = bill.GetLineItemAt(i);
            if (entry->GetName() == CString(name) && entry->GetLineItemCount() > 0)
                if (auto line =
                        std::dynamic_pointer_cast<IAdjustableInventoryBOMLineItem>(entry->GetLineItemAt(0)))
                    return std::dynamic_pointer_cast<ISGSC>(line->GetAdjustableInventory());
        }
        return nullptr;
    }

    DefaultMaterials defaults;
    TempFolder folder;
    CMaterials* database = nullptr;
    RecordingHost host;
    std::shared_ptr<CSheetGoodEx> birch;
    std::shared_ptr<CSheetGoodEx> maple;
};
} // namespace

TEST_F(AdjustInventory, ReducingTakesTheSheetsUsedOffInOneUndoableStep)
{
    MakeTwoMaterials(10, 3);
    OptimizeAndLock();
    const int birchUsed = PiecesUsed(L"Test Birch", false);
    const int mapleUsed = PiecesUsed(L"Test Maple", false);
    // With a single sheet, a run that took 1 off for the bill line instead of the number of sheets
    // would pass too.
    ASSERT_GT(birchUsed, 1);
    ASSERT_EQ(mapleUsed, 1);
    GetCmdHistory().Clear();
    // The history and the modified flag start clean, so the one entry and the flag seen below come
    // from the run, and undo has an unmodified state to return to.
    database->SetDirty(false);

    EXPECT_EQ(Run(false), AdjustInventoryResult::Adjusted);
    // If the layouts use two birch sheets, this is 10 - 2 = 8. Maple goes from 3 to 2 in the same
    // step.
    EXPECT_EQ(Stock(birch), 10u - birchUsed);
    EXPECT_EQ(Stock(maple), 2u);
    EXPECT_TRUE(host.warnings.empty());
    EXPECT_TRUE(database->IsDirty());
    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    EXPECT_EQ(GetCmdHistory().GetEntries().back()->GetDescription(), CString(L"Adjust Inventory"));

    GetCmdHistory().Undo();
    EXPECT_EQ(Stock(birch), 10u);
    EXPECT_EQ(Stock(maple), 3u);
    EXPECT_FALSE(database->IsDirty());
    GetCmdHistory().Redo();
    EXPECT_EQ(Stock(birch), 10u - birchUsed);
    EXPECT_EQ(Stock(maple), 2u);

    // The database keeps the counts through a save and a new read of its file.
    ASSERT_TRUE(database->Store());
    ASSERT_TRUE(database->Reload());
    // The materials are looked up again, because birch and maple point to the objects held since
    // before the read and would not show what the file contains.
    const auto birchRead = FindByName(database->GetSheetGoodList(), L"Test Birch");
    const auto mapleRead = FindByName(database->GetSheetGoodList(), L"Test Maple");
    ASSERT_TRUE(birchRead && mapleRead);
    EXPECT_EQ(Stock(birchRead), 10u - birchUsed);
    EXPECT_EQ(Stock(mapleRead), 2u);
}

TEST_F(AdjustInventory, ShortStockRefusesTheWholeRunAndNamesTheRow)
{
    // Birch has enough sheets and maple lacks the one it needs. The shortage of one row has to
    // leave the other row's count alone as well.
    MakeTwoMaterials(10, 0);
    OptimizeAndLock();
    GetCmdHistory().Clear();
    // The host answers yes here and the result is still Cancelled: agreeing to an Insufficient
    // warning does not let the run go on.
    EXPECT_EQ(Run(false), AdjustInventoryResult::Cancelled);
    ASSERT_EQ(host.warnings.size(), 1u);
    EXPECT_EQ(host.warnings[0].kind, InvAdjWarning::Insufficient);
    EXPECT_EQ(host.warnings[0].materialName, CString(L"Test Maple"));
    EXPECT_EQ(host.warnings[0].materialType, CString(L"Sheet Good"));
    EXPECT_TRUE(host.warnings[0].hideNominalThickness);
    EXPECT_TRUE(host.warnings[0].hideNominalWidth);
    EXPECT_FALSE(host.warnings[0].hideTrims);
    EXPECT_EQ(Stock(birch), 10u);
    EXPECT_EQ(Stock(maple), 0u);
    EXPECT_TRUE(GetCmdHistory().GetEntries().empty());

    // Putting stock back never warns and never goes past the bound.
    maple->GetStockRows()[0]->SetInventory(MaxInventory);
    EXPECT_EQ(Run(true), AdjustInventoryResult::Adjusted);
    // One sheet more would make 1000001, so the count stays where it was and the result is still
    // Adjusted.
    EXPECT_EQ(Stock(maple), MaxInventory);
    EXPECT_EQ(host.warnings.size(), 1u);
}

// The bound cut the increase short; undo gives back the count the row had, not the bound less
// the sheets booked.
TEST_F(AdjustInventory, UndoAfterTheBoundGivesBackTheCountBefore)
{
    // At least two sheets go back to birch, so 999999 is cut to 1000000. An undo that only
    // subtracted two sheets would leave 999998, which is why the earlier count itself has to come
    // back.
    MakeTwoMaterials(MaxInventory - 1, 3);
    OptimizeAndLock();
    ASSERT_EQ(Run(true), AdjustInventoryResult::Adjusted);
    EXPECT_EQ(Stock(birch), MaxInventory);
    EXPECT_EQ(Stock(maple), 4u);
    GetCmdHistory().Undo();
    EXPECT_EQ(Stock(birch), MaxInventory - 1);
    EXPECT_EQ(Stock(maple), 3u);
    GetCmdHistory().Redo();
    EXPECT_EQ(Stock(birch), MaxInventory);
}

TEST_F(AdjustInventory, ARunIsRefusedUntilTheProjectsBillIsFinal)
{
    MakeTwoMaterials(10, 3);
    EXPECT_EQ(Run(false), AdjustInventoryResult::NotOptimized);
    OptimizeAndLock();
    int asked = 0;
    // A callback that says no stops the run with the stock unchanged. It is asked once for the
    // whole run, not once for each material.
    EXPECT_EQ(Run(false, false,
                  [&asked] {
                      ++asked;
                      return false;
                  }),
              AdjustInventoryResult::NotEditable);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Stock(birch), 10u);
    EXPECT_EQ(Stock(maple), 3u);
}

TEST_F(AdjustInventory, ASecondAdjustmentInTheSameDirectionAsksFirst)
{
    MakeTwoMaterials(10, 3);
    OptimizeAndLock();
    ASSERT_EQ(Run(false), AdjustInventoryResult::Adjusted);
    const unsigned once = Stock(birch);
    EXPECT_EQ(host.confirmations, 0);

    // From here on a repeat is declined, so any later run that asks ends as Cancelled and shows it
    // in its result.
    host.confirm = false;
    EXPECT_EQ(Run(false), AdjustInventoryResult::Cancelled);
    EXPECT_EQ(host.confirmations, 1);
    EXPECT_EQ(Stock(birch), once);
    // The other direction is not a repeat.
    EXPECT_EQ(Run(true), AdjustInventoryResult::Adjusted);
    EXPECT_EQ(host.confirmations, 1);
    EXPECT_EQ(Stock(birch), 10u);

    // The declined run left no step, so these two undos take back the increase and then the first
    // reduction. With them goes the memory of the last direction: the next reduction is not a
    // repeat. It would be Cancelled if it asked, as confirm is still false.
    GetCmdHistory().Undo();
    GetCmdHistory().Undo();
    EXPECT_EQ(Run(false), AdjustInventoryResult::Adjusted);
    EXPECT_EQ(host.confirmations, 1);
    EXPECT_EQ(Stock(birch), once);
}

// The database lacks an exact match of the bill's row: reducing asks and adds the row, without
// taking stock from it; increasing adds it silently with the booked count, which undo takes back
// while the row stays. A vendor deleted meanwhile never comes back as a vendor named "<Deleted>".
TEST_F(AdjustInventory, AMissingRowIsAddedAndAVendorDeletedMeanwhileIsNotMadeAgain)
{
    MakeTwoMaterials(10, 3);
    OptimizeAndLock();
    // A new bin in the database is enough to break the exact match, as the bill's row still has
    // the old one. Maple keeps its match, so only one warning is expected.
    birch->GetStockRows()[0]->SetBin(L"Rack 2");
    const auto billRow = BillRow(L"Test Birch");
    ASSERT_TRUE(billRow);
    auto gone = std::make_shared<CVendor>(L"Gone Lumber");
    gone->SetDeleted(true);
    billRow->SetVendor(gone);

    host.answer = false;
    EXPECT_EQ(Run(false, true), AdjustInventoryResult::Cancelled);
    ASSERT_EQ(host.warnings.size(), 1u);
    EXPECT_EQ(host.warnings[0].kind, InvAdjWarning::WillBeAdded);
    EXPECT_TRUE(host.warnings[0].details);
    EXPECT_EQ(host.warnings[0].vendor, CString(L"<Deleted>"));
    EXPECT_EQ(birch->GetStockRows().size(), 1u);

    host.answer = true;
    EXPECT_EQ(Run(false, true), AdjustInventoryResult::Adjusted);
    ASSERT_EQ(birch->GetStockRows().size(), 2u);
    const auto added = birch->GetStockRows()[1];
    // The new row is not counted, so there is nothing to take the sheets from. The old birch row
    // stays at 10 because it is no longer the row the bill means, while maple is reduced as usual.
    EXPECT_TRUE(added->IsUnlimited());
    EXPECT_EQ(Stock(birch), 10u);
    EXPECT_EQ(Stock(maple), 2u);
    for (const auto& vendor : database->GetVendorList())
        EXPECT_NE(vendor->GetName(), CString(L"<Deleted>"));
    // The added row still has a vendor object, one without a name and not marked deleted, so code
    // that reads the vendor's name needs no null check here.
    EXPECT_TRUE(added->GetVendor()->GetName().IsEmpty());
    EXPECT_FALSE(added->GetVendor()->IsDeleted());

    GetCmdHistory().Undo();
    // Undo leaves the added row in place. It is removed by hand so that the increase below finds
    // the match missing again.
    birch->GetStockRows().pop_back();
    host.warnings.clear();
    EXPECT_EQ(Run(true, true), AdjustInventoryResult::Adjusted);
    EXPECT_TRUE(host.warnings.empty());
    ASSERT_EQ(birch->GetStockRows().size(), 2u);
    EXPECT_EQ(birch->GetStockRows()[1]->GetInventory(),
              static_cast<unsigned>(PiecesUsed(L"Test Birch", false)));
    GetCmdHistory().Undo();
    // The row now counts 0 sheets, which differs from the unlimited row a reduction adds. With two
    // sheets booked, the count went 2 and then back to 0.
    EXPECT_EQ(birch->GetStockRows()[1]->GetInventory(), 0u);
    EXPECT_EQ(birch->GetStockRows().size(), 2u);
}

TEST_F(AdjustInventory, TheKitchenOfTheDefaultDatabase)
{
    const auto birchPly = FindByName(database->GetSheetGoodList(), L"Birch Plywood");
    const auto mdf = FindByName(database->GetSheetGoodList(), L"MDF");
    const auto pine = FindByName(database->GetDimLumberList(), L"Pine (Select)");
    ASSERT_TRUE(birchPly && mdf && pine);
    for (const auto& row : birchPly->GetStockRows())
        row->SetInventory(10);
    for (const auto& row : pine->GetStockRows())
        row->SetInventory(5);
    // Adds up the counted rows of a material, with an unlimited row as 0. The sum makes the checks
    // independent of which stock size the layouts chose.
    const auto total = [](const auto& material) {
        unsigned sum = 0;
        for (const auto& row : material->GetStockRows())
            sum += row->IsUnlimited() ? 0 : row->GetInventory();
        return sum;
    };
    const unsigned plyBefore = total(birchPly);
    const unsigned pineBefore = total(pine);
    // Stock that is not counted never changes.
    for (const auto& row : mdf->GetStockRows())
        row->SetUnlimited();

    // The parts of the kitchen the whole-road test builds: two base and two wall cabinets, their
    // doors and drawers, the face frames, the hinges, slides and the assembly.
    AddMilled(birchPly, 23.25, 34.5, 4);
    AddMilled(birchPly, 23.25, 33, 2);
    AddMilled(birchPly, 12, 30, 4);
    AddMilled(birchPly, 11.5, 33, 4);
    AddMilled(birchPly, 17.5, 30, 4)->SetCanRotate(0);
    AddMilled(mdf, 4, 22, 8, 0.5);
    AddMilled(mdf, 4, 15, 8, 0.5);
    AddMilled(pine, 1.5, 30, 8);
    AddMilled(pine, 1.5, 33, 4);
    const auto hinge = FindByName(database->GetNonMilledList(), L"Concealed Hinge");
    const auto slide = FindByName(database->GetNonMilledList(), L"Drawer Slide, 18\" Full Extension");
    const auto assembly = FindByName(database->GetLaborList(), L"Assembly");
    ASSERT_TRUE(hinge && slide && assembly);
    // Hardware and labor put lines on the bill besides the sheets and boards. The run has to get
    // past them and still end as Adjusted.
    AddPriced<CNonMilledPart>(hinge, 8);
    AddPriced<CNonMilledPart>(slide, 4);
    AddPriced<CLaborPart>(assembly, 6);
    OptimizeAndLock();
    const int plyUsed = PiecesUsed(L"Birch Plywood", false);
    const int pineUsed = PiecesUsed(L"Pine (Select)", true);
    // Without pieces used, the subtractions below would hold even if the run had changed nothing.
    ASSERT_GT(plyUsed, 0);
    ASSERT_GT(pineUsed, 0);

    ASSERT_EQ(Run(false), AdjustInventoryResult::Adjusted);
    EXPECT_EQ(total(birchPly), plyBefore - plyUsed);
    EXPECT_EQ(total(pine), pineBefore - pineUsed);
    for (const auto& row : mdf->GetStockRows())
        EXPECT_TRUE(row->IsUnlimited());

    ASSERT_TRUE(database->Store());
    ASSERT_TRUE(database->Reload());
    EXPECT_EQ(total(FindByName(database->GetSheetGoodList(), L"Birch Plywood")), plyBefore - plyUsed);
    EXPECT_EQ(total(FindByName(database->GetDimLumberList(), L"Pine (Select)")), pineBefore - pineUsed);
}
