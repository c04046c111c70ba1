// The device package collected from a real project over the optimization manager: what each
// list holds and in which order, each material once, and the preference the run holds off.
#include "export/DeviceExportCollector.h"
#include "ExportTestSupport.h"
#include "export/DeviceExporter.h"
#include "tests/common/ProjectFixture.h"

#include "diagrams/IdenticalDiagramStack.h"
#include "document/ProjSettings.h"
#include "foundation/PreferenceIds.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/MaterialType.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_manager/OptimizationTarget.h"
#include "project/CLaborPart.h"
#include "project/CNonMilledPart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace iDeviceExport;

namespace
{
// Holds one small project: a sheet good used by two milled parts, one other item and one labor
// entry. The tests rely on these exact numbers, for example four parts in the package, so adding a
// part here changes their expected counts.
class DeviceExportCollectorTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        // The base class has to run first, because doc and ply are used below without being set up
        // here.
        ProjectTest::SetUp();
        hinge = std::make_shared<CNonMilledMaterial>(CString(L"Hinge"));
        hinge->SetUnits(L"Pair");
        hinge->SetUnitCost(CMoney(2.5));
        assembly = std::make_shared<CLaborMaterial>(CString(L"Assembly"));
        assembly->SetUnitCost(CMoney(30.0));
        side = AddMilled(ply, 23.25, 34.5, 2);
        shelf = AddMilled(ply, 11.5, 33, 3);
        AddPriced<CNonMilledPart>(hinge, 4);
        AddPriced<CLaborPart>(assembly, 1.5);
        // Names the same sheet good that both parts use, so the material reaches the collector by
        // several routes and the check that it is listed once has something to catch.
        doc->GetProjSettings().SetPrimaryMaterial(ply);
    }

    // Runs the optimizer over all target kinds. Tests that expect layouts or sheet good rows must
    // call this before Collect and stop if it returns false.
    bool Optimize()
    {
        HeadlessProgress progress;
        return OptimizeTargets(*doc, TargetKindMask::All, progress);
    }

    // The collector fills the package it was given by reference. A new package for each call keeps
    // the results of two runs apart, which the preference test needs to compare them.
    XPackage Collect()
    {
        XPackage package;
        DeviceExportCollector(*doc, package).Collect();
        return package;
    }

    // With no sheet good target, at(0) throws instead of reading past the end of the list.
    uint64_t SheetTargetId() { return Manager().GetOptTargets()->GetSheetGoodTargets().at(0)->GetIdentity(); }

    std::shared_ptr<CNonMilledMaterial> hinge;
    std::shared_ptr<CLaborMaterial> assembly;
    // Plain pointers that the fixture does not delete; they are null until SetUp has added the
    // parts.
    CMilledPart* side = nullptr;
    CMilledPart* shelf = nullptr;
};

// Counts over both material lists together, so a material that appeared once in each would give 2
// and fail a check for 1.
size_t CountId(const XPackage& package, uint64_t id)
{
    size_t count = 0;
    for (const auto& material : package.MaterialsWithSizes)
        count += material.ID == id;
    for (const auto& material : package.MaterialsWithCosts)
        count += material.ID == id;
    return count;
}
} // namespace

TEST_F(DeviceExportCollectorTest, AnOptimizedProjectListsItsTargetsRowsLayoutsAndParts)
{
    ASSERT_TRUE(Optimize());
    const XPackage package = Collect();
    const uint64_t target = SheetTargetId();

    // Both milled parts are cut from the same ply, so they share a single target.
    ASSERT_EQ(package.OptTargets.size(), 1u);
    EXPECT_EQ(package.OptTargets[0].ID, target);
    EXPECT_EQ(package.OptTargets[0].MaterialID, ply->GetIdentity());
    // Lengths are stored in the package as the integers of GetFixedValue, so the expected inches
    // are converted the same way and compared exactly.
    EXPECT_EQ(package.OptTargets[0].EncStockThick, Inches(PlyThickness).GetFixedValue());
    EXPECT_FALSE(package.OptTargets[0].DisplayName.IsEmpty());

    // The sheet good is named by the bill, both parts and the project settings: listed once.
    EXPECT_EQ(CountId(package, ply->GetIdentity()), 1u);
    // Materials in the order first met: the bill's, then the settings' Secondary material.
    ASSERT_EQ(package.MaterialsWithSizes.size(), 2u);
    EXPECT_EQ(package.MaterialsWithSizes[1].ID, doc->GetProjSettings().GetSecondaryMaterial()->GetIdentity());
    EXPECT_EQ(package.ProjectSettings.SecondaryMat, package.MaterialsWithSizes[1].ID);
    const XMaterialWithSizes& sheet = package.MaterialsWithSizes[0];
    EXPECT_EQ(sheet.MatType, MaterialType::SheetGood);
    EXPECT_EQ(sheet.EncKerf, Inches(0.125).GetFixedValue());
    ASSERT_EQ(sheet.SizeCosts.size(), 1u);
    EXPECT_EQ(sheet.SizeCosts[0].EncActualW, Inches(48).GetFixedValue());
    EXPECT_EQ(sheet.SizeCosts[0].EncL, Inches(96).GetFixedValue());
    EXPECT_DOUBLE_EQ(sheet.SizeCosts[0].UnitCost, 50.0);
    EXPECT_EQ(sheet.SizeCosts[0].ID, ply->GetStockRows().at(0)->GetIdentity());

    // Sheet rows carry their stock row and target; labor and other items neither.
    const auto sheetLine =
        std::find_if(package.BomLineItems.begin(), package.BomLineItems.end(),
                     [](const XBomLineItemDTO& line) { return line.StockSpec.MatType == 3; });
    // Must be an ASSERT, because the iterator is dereferenced next and end() points to no row.
    ASSERT_NE(sheetLine, package.BomLineItems.end());
    EXPECT_EQ(sheetLine->StockSpec.SCID, sheet.SizeCosts[0].ID);
    EXPECT_EQ(sheetLine->OptTgtID, target);
    EXPECT_GT(sheetLine->Qty, 0.0);
    EXPECT_GT(sheetLine->CostPrice.TotalCost, 0.0);
    for (const auto& line : package.BomLineItems)
        if (line.StockSpec.MatType == 4 || line.StockSpec.MatType == 6)
        {
            // Zero in these two fields means that the row refers to no stock row and no target.
            EXPECT_EQ(line.StockSpec.SCID, 0u);
            EXPECT_EQ(line.OptTgtID, 0u);
        }
    const auto laborLine =
        std::find_if(package.BomLineItems.begin(), package.BomLineItems.end(),
                     [](const XBomLineItemDTO& line) { return line.StockSpec.MatType == 6; });
    ASSERT_NE(laborLine, package.BomLineItems.end());
    EXPECT_EQ(laborLine->StockSpec.MaterialID, assembly->GetIdentity());
    EXPECT_DOUBLE_EQ(laborLine->Qty, 1.5);
    // The total is quantity times unit cost: 1.5 at 30.00 each gives 45.00.
    EXPECT_DOUBLE_EQ(laborLine->CostPrice.TotalCost, 45.0);

    // The loop below would pass without checking anything if there were no layouts, so an empty
    // list is ruled out first.
    ASSERT_FALSE(package.Diagrams.empty());
    for (const auto& stack : package.Diagrams)
        EXPECT_EQ(stack.OptTgtID, target);

    // Milled parts first in document order, then other items, then labor.
    ASSERT_EQ(package.Parts.size(), 4u);
    // Ord is the number inside the part's own id, not its position in the list.
    EXPECT_EQ(package.Parts[0].Ord, static_cast<uint32_t>(side->GetPartID().GetNumber()));
    EXPECT_EQ(package.Parts[0].OptTgtID, target);
    EXPECT_EQ(package.Parts[0].Copies, 2u);
    EXPECT_EQ(package.Parts[0].FinishedW, Inches(23.25).GetFixedValue());
    EXPECT_EQ(package.Parts[0].MatID, ply->GetIdentity());
    EXPECT_EQ(package.Parts[1].Copies, 3u);
    // PartType has its own numbering: here 3 is the other item and 1 the labor part, while the
    // bill marks labor with MatType 6.
    EXPECT_EQ(package.Parts[2].PartType, 3);
    EXPECT_EQ(package.Parts[2].MatID, hinge->GetIdentity());
    EXPECT_DOUBLE_EQ(package.Parts[2].Qty, 4.0);
    EXPECT_EQ(package.Parts[3].PartType, 1);
    EXPECT_EQ(package.Parts[3].MatID, assembly->GetIdentity());

    // Searched by id, so the check does not depend on where the hinge stands among the materials
    // with costs.
    const auto hingeRecord =
        std::find_if(package.MaterialsWithCosts.begin(), package.MaterialsWithCosts.end(),
                     [&](const XMaterialWithCost& m) { return m.ID == hinge->GetIdentity(); });
    ASSERT_NE(hingeRecord, package.MaterialsWithCosts.end());
    EXPECT_EQ(hingeRecord->Units, 7); // "Pair"
    EXPECT_DOUBLE_EQ(hingeRecord->UnitCost, 2.5);

    ASSERT_EQ(package.Components.size(), 1u);
    EXPECT_EQ(package.Components[0].Name, doc->GetRootComponent()->GetComponentId());
    EXPECT_EQ(package.ProjectSettings.PrimaryMat, ply->GetIdentity());
}

TEST_F(DeviceExportCollectorTest, AProjectNotYetOptimizedHasNoLayoutsOrOptimizedRows)
{
    // Collects without a call to Optimize. All four parts are still listed, since they need no
    // optimization result, while layouts and sheet good rows do.
    const XPackage package = Collect();
    EXPECT_TRUE(package.Diagrams.empty());
    for (const auto& line : package.BomLineItems)
        EXPECT_NE(line.StockSpec.MatType, MaterialType::SheetGood);
    EXPECT_EQ(package.Parts.size(), 4u);
}

TEST_F(DeviceExportCollectorTest, ProRatedCostsAreHeldOffForTheRunAndRestored)
{
    ASSERT_TRUE(Optimize());
    // The first package is taken with the preference off, the second with it on. Equal sheet
    // quantities then show that the setting does not reach the collected bill, and the check after
    // the second run shows that the setting was put back.
    prefs->switches[PrefId::PickListProRateCosts] = false;
    const XPackage whole = Collect();
    prefs->switches[PrefId::PickListProRateCosts] = true;
    const XPackage held = Collect();
    EXPECT_TRUE(prefs->switches[PrefId::PickListProRateCosts]);

    // Gives the quantity of the first sheet good row, or -1.0 when the bill has none.
    auto sheetQuantity = [](const XPackage& package) {
        for (const auto& line : package.BomLineItems)
            if (line.StockSpec.MatType == MaterialType::SheetGood)
                return line.Qty;
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(sheetQuantity(held), sheetQuantity(whole));
    // A number equal to its own floor is whole. A pro-rated quantity such as 1.4 would have the
    // floor 1 and fail.
    EXPECT_EQ(sheetQuantity(whole), std::floor(sheetQuantity(whole)));
}

TEST_F(DeviceExportCollectorTest, TheExportWritesAWellFormedPackageOrReportsTheFailure)
{
    ASSERT_TRUE(Optimize());
    TempFolder folder;
    DeviceExporter exporter(*doc);
    ASSERT_TRUE(exporter.Export(folder.File("kitchen.ipkd")));
    // xmllint ends with status 0 when the file parses, and --noout keeps it from echoing the
    // document. The single quotes keep a path with spaces together as one argument.
    EXPECT_EQ(std::system(("xmllint --noout '" + folder.Native("kitchen.ipkd") + "'").c_str()), 0);
    const std::string bytes = ReadBytes(folder.Path() / "kitchen.ipkd");
    EXPECT_NE(bytes.find("Name=\"Hinge\""), std::string::npos) << "other-item materials are listed by name";

    // The same exporter is used again after a success; a folder that does not exist makes it
    // return false.
    EXPECT_FALSE(exporter.Export(folder.File("missing/kitchen.ipkd")));
}
