// An older project over the default database, opened, optimized, costed, saved and reopened as a
// project made today.
#include "tests/common/DatabaseTestSupport.h"
#include "tests/common/LegacyFileWriter.h"
#include "tests/common/LegacyLayoutFiles.h"
#include "tests/common/ProjectFixture.h"

#include "diagrams/IdenticalDiagramStack.h"
#include "legacy/LegacyReaders.h"
#include "materials/CMaterials.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_manager/OptimizationResults.h"
#include "reports/BOM.h"
#include "reports/LaborBOM.h"
#include "tests/common/TempFolder.h"

namespace
{
class LegacyWholeRoad : public ProjectTest
{
protected:
    // The default-objects source is set and the program folder filled and named before the
    // database is copied and loaded. The two ASSERT lines stop a test from running on an empty or
    // half-loaded database.
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The lambda captures this and reads the defaults member on each call, so it must not
        // outlive the fixture; TearDown clears it for that reason.
        IdentityMapper::SetDefaultObjectsSource([this] { return defaults.Objects(); });
        folder.MakeFolder("db");
        folder.MakeFolder("program");
        WriteBytes(folder.Native("program/DefMats.pkm"), ReadBytes(PK_DEFAULT_MATERIALS_FILE));
        CMaterials::SetProgramDatabaseFolder(folder.File("program/"));
        database = new CMaterials(false);
        database->SetFolder(folder.File("db/"));
        SetMaterialsDatabase(database);
        ASSERT_TRUE(CMaterials::CopyDefaultDatabase(folder.File("db/")));
        ASSERT_TRUE(database->Load(false, false, true));
    }
    // The project fixture is torn down first, while the materials database and the default-objects
    // source are still in place. The global settings made in SetUp are then cleared, so the next
    // test starts without pointers into this one.
    void TearDown() override
    {
        ProjectTest::TearDown();
        SetMaterialsDatabase(nullptr);
        CMaterials::SetProgramDatabaseFolder(CString());
        IdentityMapper::SetDefaultObjectsSource(nullptr);
    }

    // Compares placed with requested copies part by part and prints the part number on a mismatch.
    // A document without parts passes, so callers need another check that the parts were read.
    static void ExpectEveryCopyPlaced(const CPKRDoc& document)
    {
        for (const CMilledPart* part : document.GetMilledParts().GetParts())
            EXPECT_EQ(part->GetPlacedCopies(), part->GetTotalCopies()) << part->GetPartID().GetNumber();
    }
    // Sums the copies in each stack rather than counting stacks: one stack of two identical sheets
    // counts as 2. With no results the answer is 0.
    static int SheetCount(CPKRDoc& document)
    {
        int count = 0;
        for (const auto& results : GetBOMOptMgr(document.GetOptMgr())->GetResults(false))
            for (const auto& stack : results->GetDiagramStacks())
                count += stack->GetCount();
        return count;
    }

    // The tests never name this member; as part of the fixture it exists before SetUp runs and
    // until after TearDown.
    legacy::LegacyReaders readers;
    DefaultMaterials defaults;
    TempFolder folder;
    CMaterials* database = nullptr;
};
} // namespace

TEST_F(LegacyWholeRoad, AnOlderProjectOptimizesCostsAndSavesLikeANewOne)
{
    legacy_files::Project old;
    old.listVersion = 0;
    old.sheetGood = L"Birch Plywood";
    old.otherItem = L"Concealed Hinge";
    old.hours = 6;
    WriteBytes(folder.Native("old.pkd"),
               std::string(reinterpret_cast<const char*>(legacy_files::File(old).data()),
                           legacy_files::File(old).size()));
    CPKRDoc opened(OptimizationManagerServices());
    ASSERT_FALSE(opened.Open(folder.File("old.pkd")).failed);
    // Stops here if the parts were lost on reading; otherwise the placement check below would pass
    // on an empty list.
    ASSERT_EQ(opened.GetMilledParts().GetCount(), 2u);

    HeadlessProgress progress;
    ASSERT_TRUE(OptimizeTargets(opened, TargetKindMask::All, progress));
    ExpectEveryCopyPlaced(opened);
    // Three 12 x 24 parts fit one sheet of birch at 84.00; 8 hinges at 3.75 and 6 hours of assembly
    // at 45.00.
    EXPECT_EQ(SheetCount(opened), 1);
    // The reference points into the first document, which has to stay alive until its total is
    // compared with the reopened one at the end.
    auto& bom = *GetBOMOptMgr(opened.GetOptMgr())->GetBOM();
    // The sum is 84.00 + 30.00 + 270.00 = 384.00, and the tolerance is half a cent.
    EXPECT_NEAR(bom.GetTotalCost().GetAmount(), 84.00 + 8 * 3.75 + 6 * 45.00, 0.005);
    EXPECT_DOUBLE_EQ(bom.GetLaborBOM()->GetTotalHours(), 6.0);

    // Saved in the current form, it reopens and optimizes to the same totals.
    ASSERT_TRUE(opened.Save(folder.File("saved.pkd")));
    CPKRDoc reopened(OptimizationManagerServices());
    ASSERT_FALSE(reopened.Open(folder.File("saved.pkd")).failed);
    // The reopened document is optimized again, so the comparison covers the saved inputs as well
    // as the totals.
    ASSERT_TRUE(OptimizeTargets(reopened, TargetKindMask::All, progress));
    ExpectEveryCopyPlaced(reopened);
    EXPECT_NEAR(GetBOMOptMgr(reopened.GetOptMgr())->GetBOM()->GetTotalCost().GetAmount(),
                bom.GetTotalCost().GetAmount(), 0.005);
}

TEST_F(LegacyWholeRoad, AnOlderLockedProjectKeepsItsBillsAndUnlocksIntoANewOne)
{
    legacy_layout_files::LockedProject locked = legacy_layout_files::KitchenProject(7);
    locked.project.otherItem = L"Concealed Hinge";
    const auto bytes = legacy_layout_files::LockedFile(locked);
    WriteBytes(folder.Native("old.pkd"),
               std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    CPKRDoc opened(OptimizationManagerServices());
    ASSERT_FALSE(opened.Open(folder.File("old.pkd")).failed);
    ASSERT_TRUE(opened.IsLocked());
    // Two stored sheets of birch at 84.00 each: the locked bill keeps what was cut.
    EXPECT_EQ(SheetCount(opened), 2);
    auto& bom = *GetBOMOptMgr(opened.GetOptMgr())->GetBOM();
    const double lockedCost = bom.GetTotalCost().GetAmount();
    // Only a lower bound: the two sheets alone make 168.00, and anything else on the bill can only
    // add to that.
    EXPECT_GE(lockedCost, 2 * 84.00 - 0.005);

    // Saved and reopened it costs the same.
    ASSERT_TRUE(opened.Save(folder.File("saved.pkd")));
    CPKRDoc reopened(OptimizationManagerServices());
    ASSERT_FALSE(reopened.Open(folder.File("saved.pkd")).failed);
    // No optimization has run on either document, so these two sheets can only come from the
    // stored results.
    EXPECT_EQ(SheetCount(reopened), 2);
    EXPECT_NEAR(GetBOMOptMgr(reopened.GetOptMgr())->GetBOM()->GetTotalCost().GetAmount(), lockedCost, 0.005);

    // Unlocked, its parts optimize like a project made today: three 12 x 24 parts on one sheet.
    reopened.Unlock();
    HeadlessProgress progress;
    // Unlocking comes first. The count falling from 2 to 1 shows that a fresh optimization has
    // replaced the stored sheets.
    ASSERT_TRUE(OptimizeTargets(reopened, TargetKindMask::All, progress));
    ExpectEveryCopyPlaced(reopened);
    EXPECT_EQ(SheetCount(reopened), 1);
}
