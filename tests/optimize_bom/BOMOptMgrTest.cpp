/*
 * Drives a project's BOMOptMgr through edits, undo, resets and archive round trips, and checks
 * that its optimization targets and its bills change together. The tests on edits take the manager
 * from the fixture and hold references or shared pointers to its lists and bills, so one binding
 * shows the state both before and after a step. The record tests write with StoreManager and read
 * into a different manager, with a mapper built over the same part list on both sides.
 * LoadManagerError turns a refused record into a number that the checks can compare.
 */
#include "tests/common/ProjectFixture.h"

#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "foundation/IdentityMapper.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_bom/RLOptTarget.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/core/CException.h"
#include "reports/BOM.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/StockBOMs.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/ProjectSchema.h"
#include "tests/common/TempFolder.h"

namespace
{
// The mapper needs the archive it works on, so it is built inside the callback, before the manager
// writes. Tests that read the bytes back build their mapper at the same point and pass the same
// locked flag.
archive_bytes::Bytes StoreManager(BOMOptMgr& manager, const std::shared_ptr<IdentityMapper::PartList>& parts,
                                  bool locked)
{
    return archive_bytes::Store([&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(parts, ar);
        manager.Serialize(ar, locked, mapper);
    });
}

// Reads the bytes into a throwaway manager and returns the cause of the CArchiveException, or -1
// if the load runs to its end. An exception of another type is not caught here and fails the
// calling test.
int LoadManagerError(const archive_bytes::Bytes& bytes, bool locked)
{
    BOMOptMgr manager;
    try
    {
        archive_bytes::Load(bytes, CurrentProjectSchema, [&](ArchiveWrapper& ar) {
            auto mapper = std::make_shared<IdentityMapper>(std::make_shared<IdentityMapper::PartList>(), ar);
            manager.Serialize(ar, locked, mapper);
        });
    }
    catch (const CArchiveException& e)
    {
        return e.m_cause;
    }
    return -1;
}
} // namespace

// The part, its target and its bill line must come and go as one undo step. Since sheets refers to
// the manager's own list, the same name shows the list after the undo and the redo.
TEST_F(ProjectTest, AddingAndRemovingAMilledPartMakesAndDropsItsTargetAndBill)
{
    auto& manager = Manager();
    CMilledPart* part = AddMilled(ply, 20, 30, 2);
    auto& sheets = manager.GetOptTargets()->GetSheetGoodTargets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_TRUE(sheets[0]->HasPart(part));
    EXPECT_FALSE(sheets[0]->IsOptimized());
    EXPECT_EQ(manager.GetBOM()->GetSheetGoodsBOM()->GetCount(), 1u);

    GetCmdHistory().Undo();
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(manager.GetBOM()->GetSheetGoodsBOM()->GetCount(), 0u);
    GetCmdHistory().Redo();
    EXPECT_EQ(sheets.size(), 1u);
}

// Parts that share a material object share one bill line: 1.5 and 2.0 hours of the same labor give
// one entry of 3.5.
TEST_F(ProjectTest, LaborAndOtherItemsSumPerMaterialAndLeaveAtZero)
{
    auto& manager = Manager();
    auto assembly = std::make_shared<CLaborMaterial>(CString(L"Assembly"));
    auto hinge = std::make_shared<CNonMilledMaterial>(CString(L"Hinge"));
    AddPriced<CLaborPart>(assembly, 1.5);
    AddPriced<CLaborPart>(assembly, 2.0);
    AddPriced<CNonMilledPart>(hinge, 4.0);
    AddPriced<CNonMilledPart>(hinge, 0.0); // nothing to add
    const auto labor = manager.GetBOM()->GetLaborBOM();
    ASSERT_EQ(labor->GetCount(), 1u);
    EXPECT_DOUBLE_EQ(labor->GetTotalHours(), 3.5);
    EXPECT_EQ(manager.GetBOM()->GetNonMilledBOM()->GetCount(), 1u);
    // One undo for each of the four AddPriced calls, including the one with a zero amount.
    for (int i = 0; i < 4; ++i)
        GetCmdHistory().Undo();
    EXPECT_EQ(labor->GetCount(), 0u);
    EXPECT_EQ(manager.GetBOM()->GetNonMilledBOM()->GetCount(), 0u);
}

// None of the three modes keeps this target, because it holds no pinned stack. They differ in the
// name: after mode 1 the dropped target still answers to letter A, after 0 and 2 it does not.
TEST_F(ProjectTest, ResetModesAndNames)
{
    for (int mode : {0, 1, 2})
    {
        SCOPED_TRACE(mode);
        auto& manager = Manager();
        AddMilled(ply, 20, 30, 1);
        // A shared pointer of its own keeps the target alive after Reset drops it from the list,
        // so its letters can still be asked for.
        const auto target = manager.GetOptTargets()->GetSheetGoodTargets().at(0);
        auto& names = DiagramNamingRegistry::GetInstance();
        ASSERT_EQ(names.GetLetters(target), CString(L"A"));
        manager.Reset(mode);
        EXPECT_TRUE(manager.GetOptTargets()->GetSheetGoodTargets().empty());
        EXPECT_EQ(manager.GetBOM()->GetSheetGoodsBOM()->GetCount(), 0u);
        // Compares two truth values, so it fails both when mode 1 loses the letter and when
        // another mode keeps it.
        EXPECT_EQ(names.GetLetters(target) == CString(L"A"), mode == 1);
        // The parts come back as they were.
        manager.RebuildAll(*doc);
        EXPECT_EQ(manager.GetOptTargets()->GetSheetGoodTargets().size(), 1u);
        // Takes the part out again, so that the next mode starts without targets and its new one
        // can be letter A.
        GetCmdHistory().Undo();
    }
}

TEST_F(ProjectTest, RoughLumberPartsRegroupIntoFreshTargets)
{
    auto& manager = Manager();
    auto oak = MakeRoughLumber();
    oak->AddSizeCost(MakeRoughRow({10, 50}));
    CMilledPart* a = AddMilled(oak, 6, 24, 2, RoughActual);
    CMilledPart* b = AddMilled(oak, 6, 24, 3, RoughActual);
    auto& rough = manager.GetOptTargets()->GetRoughLumberTargets();
    ASSERT_EQ(rough.size(), 1u);
    // Holding the old target keeps its memory in use, so the fresh target cannot get the same
    // address and the inequality below is meaningful.
    const auto before = rough[0];
    manager.RegroupRoughLumberTargets();
    ASSERT_EQ(rough.size(), 1u);
    EXPECT_NE(rough[0], before);
    EXPECT_TRUE(rough[0]->HasPart(a) && rough[0]->HasPart(b));
    EXPECT_EQ(manager.GetBOM()->GetRoughLumberBOM()->GetCount(), 1u);
}

// Covers three things: a locked record read back and stored again, a record with an unknown
// leading number, and a record cut short at each possible length.
TEST_F(ProjectTest, RecordRoundTripsAndRefusesDamage)
{
    auto& manager = Manager();
    auto oak = MakeRoughLumber();
    oak->AddSizeCost(MakeRoughRow({10, 50}));
    AddMilled(oak, 6, 24, 2, RoughActual);
    AddPriced<CLaborPart>(std::make_shared<CLaborMaterial>(CString(L"Assembly")), 2.5);
    const auto parts = doc->GetMilledParts().GetSharedParts();
    const auto bytes = StoreManager(manager, parts, true);

    BOMOptMgr reread;
    archive_bytes::Load(bytes, CurrentProjectSchema, [&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(parts, ar);
        reread.Serialize(ar, true, mapper);
    });
    EXPECT_TRUE(reread.IsLocked());
    EXPECT_EQ(reread.GetOptTargets()->GetRoughLumberTargets().size(), 1u);
    EXPECT_DOUBLE_EQ(reread.GetBOM()->GetLaborBOM()->GetTotalHours(), 2.5);
    // Storing the reread manager must give a record of the same length; the contents are not
    // compared.
    EXPECT_EQ(StoreManager(reread, parts, true).size(), bytes.size());

    for (int flag : {0, 3})
    {
        const auto bad = archive_bytes::Store([&](ArchiveWrapper& ar) {
            // Built first, as in StoreManager, so that the flag stands where the manager's own
            // record begins.
            IdentityMapper mapper(ar);
            ar.WriteInt(flag);
        });
        EXPECT_EQ(LoadManagerError(bad, false), CArchiveException::badSchema) << flag;
    }
    const auto unlocked = StoreManager(manager, parts, false);
    // Tries each proper prefix, from no bytes up to all but the last one. Each must end in a
    // CArchiveException; a load that accepts a cut record returns -1 and fails here.
    for (size_t size = 0; size < unlocked.size(); ++size)
    {
        const archive_bytes::Bytes cut(unlocked.begin(),
                                       unlocked.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_NE(LoadManagerError(cut, false), -1) << size;
    }
}

// A locked project's record keeps its layouts: read back, the manager's queries over stacks see
// them, in the same order.
TEST_F(ProjectTest, LockedRecordKeepsItsLayoutsForTheQueries)
{
    AddMilled(ply, 20, 30, 3);
    AddMilled(ply, 10, 30, 1, 0.5);
    HeadlessProgress progress;
    ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::All, progress));
    const auto parts = doc->GetMilledParts().GetSharedParts();
    BOMOptMgr::Stacks before;
    Manager().CollectSheetGoodDiagramStacks(before);
    // The two parts are of the same ply but differ in thickness, so each has a target and a result
    // of its own.
    ASSERT_EQ(Manager().GetResults(false).size(), 2u);

    BOMOptMgr reread;
    archive_bytes::Load(StoreManager(Manager(), parts, true), CurrentProjectSchema, [&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(parts, ar);
        reread.Serialize(ar, true, mapper);
    });
    EXPECT_EQ(reread.GetResults(false).size(), 2u);
    BOMOptMgr::Stacks after;
    reread.CollectSheetGoodDiagramStacks(after);
    // Must stop the test on a mismatch, since the loop indexes both lists by the same number. The
    // reread stacks are new objects, so they are matched by position and copy count instead of by
    // pointer.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i]->GetCount(), before[i]->GetCount()) << i;
}

// Older records hold the sheet-goods bill alone, then the targets; the other bills stay fresh.
TEST_F(ProjectTest, FormatTwoReadsSheetGoodsAndTargets)
{
    BOMOptMgr source;
    const auto parts = std::make_shared<IdentityMapper::PartList>();
    const auto bytes = archive_bytes::Store([&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(parts, ar);
        // The record is written by hand in the order it is read: the format number, the
        // sheet-goods bill, then the version of the target list and a zero for no targets.
        ar.WriteInt(BOMOptMgr::FormatSheetGoodsOnly);
        source.GetBOM()->GetSheetGoodsBOM()->Serialize(ar, mapper);
        ar.WriteInt(OptTargetsMgr::SingleListVersion).WriteInt(0);
    });
    auto& manager = Manager();
    // Added before the load, so that a load which cleared the labor bill would show as 0 hours
    // instead of 2.5.
    AddPriced<CLaborPart>(std::make_shared<CLaborMaterial>(CString(L"Assembly")), 2.5);
    archive_bytes::Load(bytes, CurrentProjectSchema, [&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(parts, ar);
        manager.Serialize(ar, false, mapper);
    });
    // The labor bill was not in the record and keeps what it had.
    EXPECT_DOUBLE_EQ(manager.GetBOM()->GetLaborBOM()->GetTotalHours(), 2.5);
}

// An open project stores only the targets that hold pinned stacks; reopened, its parts find
// their targets again and can be optimized at once.
TEST_F(ProjectTest, ReopenedProjectHasTargetsForItsParts)
{
    auto oak = MakeRoughLumber();
    oak->AddSizeCost(MakeRoughRow({10, 50}));
    AddMilled(ply, 20, 30, 2);
    AddMilled(ply, 10, 30, 1, 0.5);
    AddMilled(oak, 6, 24, 2, RoughActual);
    TempFolder folder;
    ASSERT_TRUE(doc->Save(folder.File("kitchen.pkd")));

    CPKRDoc reopened(OptimizationManagerServices());
    ASSERT_FALSE(reopened.Open(folder.File("kitchen.pkd")).failed);
    const auto manager = GetBOMOptMgr(reopened.GetOptMgr());
    auto& targets = *manager->GetOptTargets();
    ASSERT_EQ(targets.GetSheetGoodTargets().size(), 2u);
    ASSERT_EQ(targets.GetRoughLumberTargets().size(), 1u);
    // These are the part objects of the reopened document, not those of doc, so finding them shows
    // that the targets were tied to the newly read parts.
    for (CMilledPart* part : reopened.GetMilledParts().GetParts())
        EXPECT_NE(targets.FindTargetHoldingPart(part), nullptr);
    std::vector<BOMOptMgr::TargetPtr> todo;
    manager->CollectTargetsToDo(TargetKindMask::All, todo);
    // Two sheet-good targets and one rough-lumber target, none of them optimized yet, make three.
    EXPECT_EQ(todo.size(), 3u);
}
