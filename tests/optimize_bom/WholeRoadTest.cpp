// The whole road of a small kitchen, without windows: the default database, the parts, the
// targets and their optimization through the manager, the diagrams checked by the layout checker,
// the bills, the project file, undo and redo of an edit, and one against eight worker threads.
#include "tests/common/DatabaseTestSupport.h"
#include "tests/common/ProjectFixture.h"

#include "commands/DefaultUpdateInfo.h"
#include "commands/UpdateHint.h"
#include "diagrams/DrawnPart.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/PinDiagramCmd.h"
#include "diagrams/SpawningDiagramCmdBase.h"
#include "diagrams/StockSpec.h"
#include "document/ProjSettingsEditCmd.h"
#include "materials/CMaterialSCNew.h"
#include "materials/CMaterials.h"
#include "materials/IOptimizableSize.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_manager/IOptimizedBOMLineItem.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/core/TextEncoding.h"
#include "project/CPartEdit.h"
#include "reports/BOM.h"
#include "reports/BandingBOM.h"
#include "reports/CostPriceDTO.h"
#include "reports/IOptimizedMaterialBOM.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/ReportsData.h"
#include "reports/StockBOMs.h"
#include "tests/common/LayoutChecker.h"

#include <oneapi/tbb/global_control.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

namespace
{
// Every stack of every engine-optimized result as text: target, stock, copies and each part's
// place, parts by number, so that two runs (or two documents) compare.
std::string Layouts(BOMOptMgr& manager)
{
    std::ostringstream out;
    for (bool dimLumber : {false, true})
        for (const auto& results : manager.GetResults(dimLumber))
        {
            CString name;
            results->GetTarget()->GetMaterialName(name);
            out << "target " << name.GetLength() << ' '
                << results->GetTarget()->GetThickness().GetFixedValue() << '\n';
            for (const auto& stack : results->GetDiagramStacks())
            {
                const auto& spec = stack->GetStockSpec();
                out << " stack x" << stack->GetCount() << ' ' << spec.GetStockWidth().GetFixedValue() << 'x'
                    << spec.GetStockLength().GetFixedValue() << ':';
                for (const auto& drawn : stack->GetCurrentDrawnParts())
                {
                    const CRect& r = drawn->GetRect();
                    out << ' ' << drawn->GetPart()->GetPartID().GetNumber() << '@' << r.left << ',' << r.top
                        << ',' << r.right << ',' << r.bottom << (drawn->IsRotated() ? "r" : "");
                }
                out << '\n';
            }
        }
    return out.str();
}

// The diagrams in the layout checker's terms: the trimmed sheet, the kerf and each part in the
// trimmed frame at its rough size.
std::vector<std::string> CheckDiagrams(BOMOptMgr& manager)
{
    std::vector<std::string> violations;
    for (bool dimLumber : {false, true})
        for (const auto& results : manager.GetResults(dimLumber))
            for (const auto& stack : results->GetDiagramStacks())
            {
                const auto& spec = stack->GetStockSpec();
                const auto& row = spec.GetStockSize();
                enginetest::CheckedSheet sheet;
                sheet.name = "stack";
                sheet.trimmedWidth = row->GetNetWidth().GetFixedValue();
                sheet.trimmedLength = row->GetNetLength().GetFixedValue();
                sheet.kerf = spec.GetSawSetup().GetKerf().GetFixedValue();
                const int widthTrim = spec.GetTBTrim().GetFixedValue();
                const int lengthTrim = spec.GetLRTrim().GetFixedValue();
                for (const auto& drawn : stack->GetCurrentDrawnParts())
                {
                    const CRect& r = drawn->GetRect();
                    enginetest::CheckedPart part;
                    part.name = std::to_string(drawn->GetPart()->GetPartID().GetNumber());
                    part.left = r.left - lengthTrim;
                    part.right = r.right - lengthTrim;
                    part.top = r.top - widthTrim;
                    part.bottom = r.bottom - widthTrim;
                    part.rotated = drawn->IsRotated();
                    part.width = drawn->GetPart()->GetRoughCutWidth().GetFixedValue();
                    part.length = drawn->GetPart()->GetRoughCutLength().GetFixedValue();
                    sheet.parts.push_back(part);
                }
                enginetest::LayoutChecker::CheckSheet(sheet, violations);
            }
    return violations;
}

int SheetCount(BOMOptMgr& manager, bool dimLumber)
{
    int count = 0;
    for (const auto& results : manager.GetResults(dimLumber))
        for (const auto& stack : results->GetDiagramStacks())
            count += stack->GetCount();
    return count;
}

// Each milled part's copies: number, total, placed and pinned.
std::string PartCounts(const CPKRDoc& document)
{
    std::ostringstream out;
    for (const CMilledPart* part : document.GetMilledParts().GetParts())
        out << part->GetPartID().GetNumber() << ':' << part->GetTotalCopies() << '/'
            << part->GetPlacedCopies() << '/' << part->GetPinnedCopies() << ' ';
    return out.str();
}

// The sheet-good targets: each one's material, its parts by number and its pinned stacks.
std::string SheetTargets(BOMOptMgr& manager)
{
    std::ostringstream out;
    for (const auto& target : manager.GetOptTargets()->GetSheetGoodTargets())
    {
        CString name;
        target->GetMaterialName(name);
        out << ToUtf8(name) << " parts";
        for (const CMilledPart* part : target->GetParts())
            out << ' ' << part->GetPartID().GetNumber();
        out << " stacks " << target->GetStacks().size() << '\n';
    }
    return out.str();
}

class WholeRoad : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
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
        prefs->switches[PrefId::AlertSkippedParts] = true;

        birch = FindByName(database->GetSheetGoodList(), L"Birch Plywood");
        mdf = FindByName(database->GetSheetGoodList(), L"MDF");
        pine = FindByName(database->GetDimLumberList(), L"Pine (Select)");
        banding = FindByName(database->GetBandingList(), L"Birch Veneer Edge Banding");
        hinge = FindByName(database->GetNonMilledList(), L"Concealed Hinge");
        slide = FindByName(database->GetNonMilledList(), L"Drawer Slide, 18\" Full Extension");
        assembly = FindByName(database->GetLaborList(), L"Assembly");
        ASSERT_TRUE(birch && mdf && pine && banding && hinge && slide && assembly);
        MakeKitchen();
    }
    void TearDown() override
    {
        ProjectTest::TearDown();
        SetMaterialsDatabase(nullptr);
        CMaterials::SetProgramDatabaseFolder(CString());
        IdentityMapper::SetDefaultObjectsSource(nullptr);
    }

    CMilledPart* Part(const std::shared_ptr<CMilledMaterial>& material, double thickness, double width,
                      double length, int copies, std::initializer_list<int> bandedSides = {},
                      bool grain = false)
    {
        auto* part = new CMilledPart();
        part->SetComponent(doc->GetRootComponent());
        part->SetOwnMaterial(material);
        part->SetThickness(CDimension::FromInches(thickness));
        part->SetWidth(CDimension::FromInches(width));
        part->SetLength(CDimension::FromInches(length));
        part->SetCopies(copies);
        if (grain)
            part->SetCanRotate(0);
        for (int side : bandedSides)
        {
            EdgeBandingChoice edge;
            edge.SetOwnMaterial(banding);
            part->GetOwnBanding().SetEdge(side, edge);
        }
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
        return part;
    }

    // Two base and two wall cabinets with doors and two drawers each base.
    void MakeKitchen()
    {
        Part(birch, 0.75, 23.25, 34.5, 4, {BandingSide::Front});        // base sides
        Part(birch, 0.75, 23.25, 33, 2);                                // base bottoms
        Part(birch, 0.75, 12, 30, 4, {BandingSide::Front});             // wall sides
        shelves = Part(birch, 0.75, 11.5, 33, 4, {BandingSide::Front}); // wall shelves
        Part(birch, 0.75, 17.5, 30, 4, {0, 1, 2, 3}, true);             // doors, with grain
        Part(mdf, 0.5, 4, 22, 8);                                       // drawer sides
        Part(mdf, 0.5, 4, 15, 8);                                       // drawer fronts and backs
        Part(pine, 0.75, 1.5, 30, 8);                                   // face-frame stiles
        Part(pine, 0.75, 1.5, 33, 4);                                   // face-frame rails
        AddPriced<CNonMilledPart>(hinge, 8);
        AddPriced<CNonMilledPart>(slide, 4);
        AddPriced<CLaborPart>(assembly, 6);
    }

    bool Optimize()
    {
        HeadlessProgress progress;
        return OptimizeTargets(*doc, TargetKindMask::All, progress);
    }

    void ExpectEveryCopyPlaced(const CPKRDoc& document)
    {
        for (const CMilledPart* part : document.GetMilledParts().GetParts())
            EXPECT_EQ(part->GetPlacedCopies(), part->GetTotalCopies()) << part->GetPartID().GetNumber();
    }

    // Pins every sheet-good stack of the material, whole.
    void PinSheetGoodStacks(const std::shared_ptr<CSheetGoodEx>& material)
    {
        prefs->switches[SpawningDiagramCmdBase::HideLayoutDupesPref] = true;
        for (const auto& results : Manager().GetResults(false))
            if (results->GetTarget()->GetMaterial() == material)
                for (const auto& stack : std::vector(results->GetDiagramStacks()))
                    GetCmdHistory().Execute(std::make_shared<PinDiagramCmd>(stack, 0));
    }

    std::shared_ptr<OptimizationTarget> TargetOf(const std::shared_ptr<CMilledMaterial>& material)
    {
        for (bool dimLumber : {false, true})
            for (const auto& target : dimLumber ? Manager().GetOptTargets()->GetDimLumberTargets()
                                                : Manager().GetOptTargets()->GetSheetGoodTargets())
                if (target->GetMaterial() == std::dynamic_pointer_cast<IOptimizableMaterial>(material))
                    return target;
        return nullptr;
    }
    // Whether each material's target has its layouts, as "birch 1 mdf 1 pine 1".
    std::string LaidOut()
    {
        std::ostringstream out;
        const std::pair<const char*, std::shared_ptr<CMilledMaterial>> materials[] = {
            {"birch", birch}, {"mdf", mdf}, {"pine", pine}};
        for (const auto& [name, material] : materials)
        {
            const auto target = TargetOf(material);
            const bool laidOut = target && target->IsOptimized() && Manager().GetResultsFor(target.get());
            out << (out.tellp() > 0 ? " " : "") << name << ' ' << laidOut;
        }
        return out.str();
    }

    // Opens the file, in a document over the optimization manager, as the project window does: the open, then
    // its notice of a whole new project, which rebuilds the targets.
    static void OpenAsTheWindowDoes(CPKRDoc& document, const CString& path)
    {
        ASSERT_FALSE(document.Open(path).failed);
        const auto scope = GetCmdHistory().BeginNotifyScope(HintFlags::WholeProject, 1,
                                                            std::make_shared<DefaultUpdateInfo>());
    }

    DefaultMaterials defaults;
    TempFolder folder;
    CMaterials* database = nullptr;
    std::shared_ptr<CSheetGoodEx> birch;
    std::shared_ptr<CSheetGoodEx> mdf;
    std::shared_ptr<CDimLumber> pine;
    std::shared_ptr<IBandingMaterial> banding;
    std::shared_ptr<CNonMilledMaterial> hinge;
    std::shared_ptr<CNonMilledMaterial> slide;
    std::shared_ptr<CLaborMaterial> assembly;
    CMilledPart* shelves = nullptr;
};
} // namespace

TEST_F(WholeRoad, KitchenFromTheDefaultDatabase)
{
    auto& manager = Manager();
    EXPECT_EQ(manager.GetOptTargets()->GetSheetGoodTargets().size(), 2u);
    EXPECT_EQ(manager.GetOptTargets()->GetDimLumberTargets().size(), 1u);

    ASSERT_TRUE(Optimize());
    ExpectEveryCopyPlaced(*doc);
    const auto violations = CheckDiagrams(manager);
    EXPECT_TRUE(violations.empty()) << (violations.empty() ? "" : violations.front());
    const std::string layouts = Layouts(manager);
    ASSERT_FALSE(layouts.empty());

    // The bills count the stock the diagrams use: every row's quantity is its stacks' copies.
    for (const auto& bill :
         {std::static_pointer_cast<IOptimizedTopLevelBOM>(manager.GetBOM()->GetSheetGoodsBOM()),
          std::static_pointer_cast<IOptimizedTopLevelBOM>(manager.GetBOM()->GetDimLumberBOM())})
        for (size_t i = 0; i < bill->GetCount(); ++i)
            for (const auto& row : bill->GetMaterialBOM(i)->GetLineItems())
            {
                int copies = 0;
                for (const auto& stack : std::dynamic_pointer_cast<IOptimizedBOMLineItem>(row)->GetStacks())
                    copies += stack->GetCount();
                EXPECT_DOUBLE_EQ(row->GetQuantity(), copies);
            }
    // By hand: 3 sheets of 3/4 birch at 84.00, 1 of 1/2 MDF at 38.00, one 1x8 pine board of 8 feet
    // at 26.00 a board, 8 hinges at 3.75, 4 pairs of slides at 14.50, 6 hours of assembly at
    // 45.00; the banding bill on top.
    EXPECT_EQ(SheetCount(manager, false), 4);
    EXPECT_EQ(SheetCount(manager, true), 1);
    const double bandingCost = manager.GetBOM()->GetBandingBOM()->GetCostPriceDTO()->Cost.GetAmount();
    EXPECT_NEAR(manager.GetBOM()->GetTotalCost().GetAmount() - bandingCost,
                3 * 84.00 + 38.00 + 26.00 + 8 * 3.75 + 4 * 14.50 + 6 * 45.00, 0.005);
    EXPECT_GT(bandingCost, 0.0);
    EXPECT_DOUBLE_EQ(manager.GetBOM()->GetLaborBOM()->GetTotalHours(), 6.0);

    const double total = manager.GetBOM()->GetTotalCost().GetAmount();
    // Saved and reopened, the project optimizes to the same layouts and totals.
    ASSERT_TRUE(doc->Save(folder.File("kitchen.pkd")));
    CPKRDoc reopened(OptimizationManagerServices());
    ASSERT_FALSE(reopened.Open(folder.File("kitchen.pkd")).failed);
    HeadlessProgress progress;
    ASSERT_TRUE(OptimizeTargets(reopened, TargetKindMask::All, progress));
    ExpectEveryCopyPlaced(reopened);
    EXPECT_EQ(Layouts(*GetBOMOptMgr(reopened.GetOptMgr())), layouts);
    EXPECT_NEAR(GetBOMOptMgr(reopened.GetOptMgr())->GetBOM()->GetTotalCost().GetAmount(), total, 0.005);
}

// A locked project reopened keeps its layouts and totals, and its banding statistics, which the
// file does not hold, are made again from its parts.
TEST_F(WholeRoad, LockedProjectReopensWithItsBandingStatistics)
{
    ASSERT_TRUE(Optimize());
    ASSERT_TRUE(doc->Lock());
    const auto& reports = *Manager().GetReportsData();
    ASSERT_FALSE(reports.GetPartBandingUses().empty());
    const std::string layouts = Layouts(Manager());
    const double total = Manager().GetBOM()->GetTotalCost().GetAmount();
    ASSERT_TRUE(doc->Save(folder.File("locked.pkd")));

    CPKRDoc reopened(OptimizationManagerServices());
    ASSERT_FALSE(reopened.Open(folder.File("locked.pkd")).failed);
    ASSERT_TRUE(reopened.IsLocked());
    auto& manager = *GetBOMOptMgr(reopened.GetOptMgr());
    EXPECT_EQ(Layouts(manager), layouts);
    EXPECT_NEAR(manager.GetBOM()->GetTotalCost().GetAmount(), total, 0.005);
    EXPECT_EQ(manager.GetReportsData()->GetPartBandingUses().size(), reports.GetPartBandingUses().size());
}

TEST_F(WholeRoad, UndoAndRedoOfAnEditReoptimize)
{
    auto& manager = Manager();
    ASSERT_TRUE(Optimize());
    const std::string before = Layouts(manager);

    auto* edited = static_cast<CMilledPart*>(shelves->Clone());
    edited->SetCopies(8);
    GetCmdHistory().Execute(std::make_shared<CPartEdit>(shelves, edited));
    ASSERT_TRUE(Optimize());
    EXPECT_EQ(shelves->GetPlacedCopies(), 8);
    const std::string after = Layouts(manager);
    EXPECT_NE(after, before);

    GetCmdHistory().Undo();
    ASSERT_TRUE(Optimize());
    EXPECT_EQ(shelves->GetPlacedCopies(), 4);
    EXPECT_EQ(Layouts(manager), before);
    GetCmdHistory().Redo();
    ASSERT_TRUE(Optimize());
    EXPECT_EQ(Layouts(manager), after);
    EXPECT_TRUE(CheckDiagrams(manager).empty());
}

TEST_F(WholeRoad, OneAndEightThreadsGiveTheSameLayouts)
{
    std::vector<std::string> runs;
    for (const int threads : {1, 8})
    {
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        Manager().RebuildAll(*doc);
        ASSERT_TRUE(Optimize());
        runs.push_back(Layouts(Manager()));
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// Opening a project with pinned diagrams and saving it again leaves every part's counts as the file
// held them, however often it is done.
TEST_F(WholeRoad, APinnedProjectKeepsItsCountsOverOpenAndSave)
{
    ASSERT_TRUE(Optimize());
    PinSheetGoodStacks(birch);
    const std::string counts = PartCounts(*doc);
    ASSERT_NE(counts.find("/0/4 "), std::string::npos) << counts; // the pinned parts
    CString path = folder.File("pinned.pkd");
    ASSERT_TRUE(doc->Save(path));
    for (int round = 0; round < 5; ++round)
    {
        CPKRDoc reopened(OptimizationManagerServices());
        OpenAsTheWindowDoes(reopened, path);
        EXPECT_EQ(PartCounts(reopened), counts) << "round " << round;
        path = folder.File("pinned" + std::to_string(round) + ".pkd");
        ASSERT_TRUE(reopened.Save(path));
    }
}

// A pinned sheet good the database lacks is added to it by the first open; a second open of the
// same file in the session finds it again by its pin identity, so the parts keep the target of the
// diagram that holds them.
TEST_F(WholeRoad, ASecondOpenOfAPinnedProjectEqualsTheFirst)
{
    AddMilled(ply, 20, 30, 2);
    ASSERT_TRUE(Optimize());
    PinSheetGoodStacks(ply);
    const CString path = folder.File("own.pkd");
    ASSERT_TRUE(doc->Save(path));
    ASSERT_FALSE(FindByName(database->GetSheetGoodList(), L"Birch ply"));

    CPKRDoc first(OptimizationManagerServices());
    OpenAsTheWindowDoes(first, path);
    const std::string targets = SheetTargets(*GetBOMOptMgr(first.GetOptMgr()));
    const std::string counts = PartCounts(first);
    ASSERT_TRUE(FindByName(database->GetSheetGoodList(), L"Birch ply"));
    ASSERT_NE(targets.find("Birch ply parts 10 stacks 1"), std::string::npos) << targets;

    CPKRDoc second(OptimizationManagerServices());
    OpenAsTheWindowDoes(second, path);
    EXPECT_EQ(SheetTargets(*GetBOMOptMgr(second.GetOptMgr())), targets);
    EXPECT_EQ(PartCounts(second), counts);
}

// A kerf edit and a new stock row of birch put only birch's layouts out of date: MDF (its diagrams
// pinned) and pine keep theirs, and the next run lays out birch alone.
TEST_F(WholeRoad, AnEditOfOneMaterialLeavesTheOthersLaidOut)
{
    ASSERT_TRUE(Optimize());
    PinSheetGoodStacks(mdf);
    const auto mdfStacks = Manager().GetResultsFor(TargetOf(mdf).get())->GetDiagramStacks();
    ASSERT_FALSE(mdfStacks.empty());
    const std::string layouts = Layouts(Manager());

    CSawSetupEx wider = birch->GetSawSetup();
    wider.SetKerf(CDimension::FromInches(0.25));
    const std::vector<std::pair<const char*, std::shared_ptr<CommandBase>>> edits = {
        {"kerf", birch->CreateSawSetupEditCommand(wider)},
        {"stock row",
         std::make_shared<CMaterialSCNew<CSheetGoodEx, ISGSC>>(birch, AddSheet(*birch, 60, 120, 110.0))},
    };
    birch->GetStockRows().pop_back(); // the command adds the row itself
    for (const auto& [name, edit] : edits)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(edit);
        GetCmdHistory().Execute(edit);
        ASSERT_EQ(LaidOut(), "birch 0 mdf 1 pine 1");
        EXPECT_EQ(Manager().GetResultsFor(TargetOf(mdf).get())->GetDiagramStacks(), mdfStacks);
        for (const auto& stack : mdfStacks)
            EXPECT_TRUE(stack->IsPinned());

        HeadlessProgress progress;
        ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::All, progress));
        EXPECT_EQ(progress.shownRows.size(), 1u);
        EXPECT_EQ(LaidOut(), "birch 1 mdf 1 pine 1");
    }
    for (const CMilledPart* part : doc->GetMilledParts().GetParts())
        EXPECT_EQ(part->GetPlacedCopies() + part->GetPinnedCopies(), part->GetTotalCopies())
            << part->GetPartID().GetNumber();
    EXPECT_NE(Layouts(Manager()), layouts);
}

// A new rotation rule redoes the sheet goods' layouts and leaves the dimensioned lumber's.
TEST_F(WholeRoad, ARotationChangeLeavesTheLumberLaidOut)
{
    ASSERT_TRUE(Optimize());
    ProjSettings settings = doc->GetProjSettings();
    auto& rotation = settings.GetOptimizationOptions().rotationMode;
    rotation = rotation == OptimizationOptions::AutoRotate ? OptimizationOptions::ManualStrict
                                                           : OptimizationOptions::AutoRotate;
    GetCmdHistory().Execute(
        std::make_shared<ProjSettingsEditCmd>(*doc, settings, doc->GetProjectComponentId()));
    EXPECT_EQ(LaidOut(), "birch 0 mdf 0 pine 1");
}
