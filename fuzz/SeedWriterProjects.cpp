// The seeds of the database and the project: database files, projects plain and pinned, part
// bodies, diagram stacks, optimization results, bills and the optimization block.
#include "SeedWriter.h"
#include "tests/common/QuietProgress.h"

#include "FuzzLineItem.h"
#include "Vaultkeep/CheckoutDescriptor.h"
#include "commands/CmdHistory.h"
#include "diagrams/GeometryBasedStats.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/PinDiagramCmd.h"
#include "diagrams/SpawningDiagramCmdBase.h"
#include "diagrams/StockSpec.h"
#include "document/CPKRDoc.h"
#include "document/LockProjectCmd.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "document/SubAssemblyCommands.h"
#include "foundation/CDimension.h"
#include "foundation/CMarkup.h"
#include "foundation/CMoney.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "foundation/TrimmedSize.h"
#include "grids/GridStateFile.h"
#include "import/CClipboardParser.h"
#include "import/MaterialImportFields.h"
#include "import/MaterialsImportFormat.h"
#include "import/PartsImportFormat.h"
#include "import/PartsTargetFields.h"
#include "materials/CDimLumberSizeCost.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumber.h"
#include "materials/CRoughLumberSizeCost.h"
#include "materials/CSGSizeCost.h"
#include "materials/CSawSetupEx.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/NMCategory.h"
#include "materials/PinnedItemsRegistry.h"
#include "materials/RoughLumberSizeCost.h"
#include "materials/SheetGoodSizeCost.h"
#include "materials/SimpleBanding.h"
#include "optimize/OptimizationOptions.h"
#include "optimize/ThicknessBasedOptTarget.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_bom/IOptimizationProgress.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/concurrency/event.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CObList.h"
#include "platform/core/CStdioFile.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/TextEncoding.h"
#include "project/CComponent.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"
#include "project/CPartID.h"
#include "project/CSubAssembly.h"
#include "project/PanelGlueupPart.h"
#include "reports/BOM.h"
#include "reports/BandingBOM.h"
#include "reports/DimLumberBOM.h"
#include "reports/IOptimizedMaterialBOM.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/RoughLumberBOM.h"
#include "reports/SheetGoodsBOM.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/BandingBodyBytes.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/LegacyDatabaseWriter.h"
#include "tests/common/LegacyLayoutFiles.h"
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The command gets only the part, so the root component set here is what ties it to this document.
// The part is already inserted when the caller gets the pointer, so a later change, such as the
// sub-assembly of "Side", lands on a part the project holds.
template <class Part>
Part* AddPart(CPKRDoc& doc, const wchar_t* description)
{
    auto* part = new Part();
    part->SetDescription(description);
    part->SetComponent(doc.GetRootComponent());
    GetCmdHistory().Execute(std::make_shared<CPartInsert<Part>>(std::vector<Part*>{part}));
    return part;
}

} // namespace

namespace seeds
{
// The database file as stored today, full and reduced, empty and with one item of most lists.
void MaterialsSeeds()
{
    // Each pass builds its own database, so nothing from the filled one can leak into the empty
    // one.
    for (bool filled : {false, true})
    {
        CMaterials database(true);
        database.ResetUnitNames();
        if (filled)
        {
            auto acme = std::make_shared<CVendor>(L"Acme");
            auto fourQuarter = NewNominalSize();
            // The actual thickness is 13/16 inch, 0.8125, under the name 4/4: a nominal size whose
            // name and thickness differ.
            fourQuarter->SetActualThickness(CDimension::FromInches(0.8125));
            fourQuarter->SetPureFractionName(L"4/4");
            auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
            auto sheet = std::make_shared<SheetGoodSizeCost>();
            // The row gets the same vendor object that goes into the vendor list below, so its
            // reference points at a vendor this database holds.
            sheet->SetVendor(acme);
            birch->GetStockRows().push_back(sheet);
            // Assignment replaces whatever these lists held after construction, whereas the vendor
            // is appended and keeps the entries already there.
            database.GetCategoryList() = {NMCategoryUnspecified::GetInstance()};
            database.GetNominalSizeList() = {fourQuarter};
            database.GetSheetGoodList() = {birch};
            database.GetLaborList() = {std::make_shared<CLaborMaterial>(L"Sanding")};
            database.GetBandingList() = {std::make_shared<SimpleBanding>(L"Oak tape")};
            database.GetVendorList().push_back(acme);
            database.RefreshChoices();
        }
        const std::string suffix = filled ? "filled" : "empty";
        // The same database is written in both forms, so the two passes give four seeds:
        // full-empty, reduced-empty, full-filled and reduced-filled.
        Seed("materials_file", "full-" + suffix, Stored([&](CArchive& ar) { database.Serialize(ar); }));
        Seed("materials_file", "reduced-" + suffix,
             Stored([&](CArchive& ar) { database.WriteReducedDatabase(ar); }));
    }
}

// Project files as the document saves them: empty, with parts of every kind, and locked.
void ProjectSeeds()
{
    // Each save in this function goes to this one path, so the bytes must be taken with FileBytes
    // before the next save replaces them.
    const fs::path scratch = fs::temp_directory_path() / "pk_seed_project.pkd";
    const CString path(scratch.wstring());
    {
        // The block ends this document before the next one is made, so the two never exist side by
        // side.
        CPKRDoc doc;
        doc.Save(path);
        Seed("project_file", "empty", FileBytes(scratch));
    }
    CPKRDoc doc;
    auto carcass = std::make_shared<CSubAssembly>(L"Carcass");
    // The sub-assembly enters the project before a part refers to it.
    GetCmdHistory().Execute(std::make_shared<CSANew>(carcass));
    AddPart<CMilledPart>(doc, L"Side")->SetSubAssembly(carcass);
    // The kind is chosen by the factory's argument, which AddPart's plain construction cannot do,
    // so the panel is set up by hand and inserted as a CMilledPart.
    auto* panel = CreateMilledPartOfType(PartType::GluedUpPanel);
    panel->SetDescription(L"Top");
    panel->SetComponent(doc.GetRootComponent());
    GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{panel}));
    AddPart<CNonMilledPart>(doc, L"Hinge");
    AddPart<CLaborPart>(doc, L"Assembly");
    auto component = std::make_shared<CComponent>(L"C1");
    component->SetQuantity(2);
    component->SetFilePath(L"/jobs/C1.pkd");
    // The shelf belongs to the component and not to the root, and is marked as coming from it. The
    // component is complete, with its shelf, before the document gets it.
    auto* shelf = new CMilledPart();
    shelf->SetDescription(L"C1 shelf");
    shelf->SetComponent(component);
    shelf->SetFromComponent(true);
    component->SetMilledParts({shelf});
    doc.AddComponent(component);
    doc.SetCustomColumnCaptions({{62, L"Grain"}});
    doc.Save(path);
    Seed("project_file", "parts", FileBytes(scratch));
    // The document is the same as in the "parts" seed, so the two files differ by what the lock
    // changes.
    GetCmdHistory().Execute(std::make_shared<LockProjectCmd>(false));
    doc.Save(path);
    Seed("project_file", "locked", FileBytes(scratch));
    fs::remove(scratch);
}
// A seed that cannot be made as described would seed nothing of what it is meant to.
[[noreturn]] void SeedFailed(const char* why)
{
    std::fprintf(stderr, "fuzz_seed_writer: %s\n", why);
    // exit does not unwind the stack, so the caller's locals, its document included, are not
    // destroyed. The callers check before they save, so no scratch file of that run is left
    // behind.
    std::exit(1);
}

// A project over the optimization manager, optimized, with its sheet-good diagrams pinned, on a
// sheet good the session's database lacks (an open adds it there).
void PinnedProjectSeed()
{
    const fs::path scratch = fs::temp_directory_path() / "pk_seed_pinned.pkd";
    // The preferences and the session database are global and are set before the document exists.
    // Both are replaced at the end, so the switch turned on here does not reach the seeds made
    // afterwards.
    auto* prefs = new FakePrefs;
    prefs->switches[SpawningDiagramCmdBase::HideLayoutDupesPref] = true;
    UserPrefsBase::SetInstance(prefs);
    // The plywood below is never put into this database; only the parts refer to it. The database
    // has to stay in place until the block has ended the document.
    SetMaterialsDatabase(new CMaterials(false));
    {
        ProjectServices services;
        // This factory gives the document its optimization manager, which is what GetBOMOptMgr
        // later finds through GetOptMgr.
        services.makeOptimization = [] { return std::make_unique<BOMOptMgrBlock>(); };
        CPKRDoc doc(std::move(services));
        // The stock row and the parts all take this one value, so the parts have stock of their
        // own thickness to be cut from.
        const CDimension thickness = CDimension::FromInches(0.75);
        auto ply = std::make_shared<CSheetGoodEx>(L"Birch ply");
        CSawSetupEx saw;
        saw.SetKerf(CDimension::FromInches(0.125));
        ply->SetSawSetup(saw);
        auto sheet = std::make_shared<SheetGoodSizeCost>(thickness);
        sheet->SetTrimmedSize(
            TrimmedSize(CDimension::FromInches(48), CDimension::FromInches(96), CDimension(), CDimension()));
        sheet->SetUnitCost(CMoney(50.0));
        ply->GetStockRows().push_back(sheet);
        // Eight pieces in all. The longest side, 34.5, is under the sheet's width of 48, so each
        // piece fits in either direction, and their total area of 4172.25 square inches is below
        // the 4608 of one 48 by 96 sheet.
        const struct
        {
            const wchar_t* description;
            double width, length;
            int copies;
        } parts[] = {{L"Side", 23.25, 34.5, 2}, {L"Shelf", 11.5, 33, 4}, {L"Door", 17.5, 30, 2}};
        // Each part whole before it goes in, so that the targets are made from what it is.
        std::vector<CMilledPart*> milled;
        for (const auto& row : parts)
        {
            auto* part = new CMilledPart();
            part->SetDescription(row.description);
            part->SetComponent(doc.GetRootComponent());
            // The parts share one material object and one thickness instead of each having a copy
            // of the plywood.
            part->SetOwnMaterial(ply);
            part->SetThickness(thickness);
            part->SetWidth(CDimension::FromInches(row.width));
            part->SetLength(CDimension::FromInches(row.length));
            part->SetCopies(row.copies);
            milled.push_back(part);
        }
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(milled));
        QuietProgress progress;
        // Pinning needs diagrams, so a failed optimization ends the program here instead of
        // leaving a project with nothing to pin.
        if (!OptimizeTargets(doc, TargetKindMask::All, progress))
            SeedFailed("the pinned project's parts could not be optimized");
        const auto manager = GetBOMOptMgr(doc.GetOptMgr());
        // The loop runs over a copy of the stacks because each pin command may change the list it
        // came from, which would invalidate the iteration.
        for (const auto& results : manager->GetResults(false))
            for (const auto& stack : std::vector(results->GetDiagramStacks()))
                GetCmdHistory().Execute(std::make_shared<PinDiagramCmd>(stack, 0));
        // The count is read back from the manager after the commands have run, so it shows what
        // the project really holds. With no results at all the loops do nothing and it stays 0,
        // which fails as well.
        int pinned = 0;
        for (const auto& results : manager->GetResults(false))
            for (const auto& stack : results->GetDiagramStacks())
                pinned += stack->IsPinned() ? 1 : 0;
        if (pinned == 0)
            SeedFailed("the pinned project has no pinned diagram");
        doc.Save(CString(scratch.wstring()));
        // The command history is global and outlasts this block, while its commands were given
        // parts and stacks of this document. It is emptied while the document still exists, and
        // after the save, so the file keeps the pins.
        GetCmdHistory().Clear();
    }
    // The file is read once the document is gone; it was complete from the save above.
    Seed("project_file", "pinned", FileBytes(scratch));
    SetMaterialsDatabase(nullptr);
    UserPrefsBase::SetInstance(new FakePrefs);
    fs::remove(scratch);
}

// Each part class's current body, plain and filled in.
void PartSeeds()
{
    // The position in this table becomes the first byte of each seed: 0 milled, 1 other, 2 labor,
    // 3 panel. Reordering the rows would change what the byte means, so a new kind belongs at the
    // end.
    const std::vector<std::pair<std::string, unsigned>> kinds = {{"milled", PartType::Milled},
                                                                 {"other", PartType::OtherItem},
                                                                 {"labor", PartType::Labor},
                                                                 {"panel", PartType::GluedUpPanel}};
    for (size_t k = 0; k < kinds.size(); ++k)
        for (bool filled : {false, true})
        {
            std::unique_ptr<CPartEx> part;
            // The two classes without a factory route are made directly; plain milled parts and
            // panels both come from the factory, whose raw pointer the unique_ptr takes over.
            if (kinds[k].second == PartType::OtherItem)
                part = std::make_unique<CNonMilledPart>();
            else if (kinds[k].second == PartType::Labor)
                part = std::make_unique<CLaborPart>();
            else
                part.reset(CreateMilledPartOfType(kinds[k].second));
            if (filled)
            {
                // The accented letter lies outside ASCII, so the stored text depends on how the
                // archive encodes it.
                part->SetDescription(L"Side \u00e9");
                part->SetCopies(3);
            }
            const std::string bytes = Stored([&](CArchive& ar) {
                RealArchive wrapper(ar);
                auto mapper = std::make_shared<IdentityMapper>(wrapper);
                part->SerializeBody(wrapper, mapper);
            });
            // The index byte goes ahead of the body to tell which class it belongs to;
            // "panel-filled", for example, starts with 3. For milled parts it is a real zero byte,
            // which the count-and-character constructor keeps.
            Seed("part_bodies", kinds[k].first + (filled ? "-filled" : "-plain"),
                 std::string(1, static_cast<char>(k)) + bytes);
        }
}

// Three stacks as a project file holds them, over parts numbered 1 and 2: two styles of one sheet
// layout in three copies, the same layout again, and one of a single copy.
void DiagramSeeds()
{
    CMilledPart first{CPartID(1)};
    CMilledPart second{CPartID(2)};
    // The list holds plain pointers to the two locals above, so it is of use only while they live.
    IdentityMapper::PartList parts{&first, &second};
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(0.75));
    row->SetTrimmedSize(TrimmedSize(CDimension::FromInches(48), CDimension::FromInches(96),
                                    CDimension::FromInches(0.25), CDimension::FromInches(0.5)));
    birch->GetStockRows().push_back(row);
    // Rectangles hold whole fixed-point numbers, so inches are converted before they go into a
    // CRect.
    const auto at = [](double inches) { return CDimension::FromInches(inches).GetFixedValue(); };
    // In the standard layout part 1 is 10 by 5 inches and part 2 is 20 by 12, starting half an
    // inch after part 1 ends. The first corner, 0.5 and 0.25, repeats the two trims of the sheet.
    // Layout 3 has part 2 alone.
    auto geometries = std::make_shared<Diagram::Geometries>();
    (*geometries)[Diagram::StdLayout] = {
        std::make_shared<DrawnPart>(&first, CRect(at(0.5), at(0.25), at(10.5), at(5.25)), false),
        std::make_shared<DrawnPart>(&second, CRect(at(11), at(0.25), at(31), at(12.25)), true)};
    (*geometries)[3] = {
        std::make_shared<DrawnPart>(&second, CRect(at(0.5), at(0.25), at(20.5), at(12.25)), false)};
    // The statistics use the same keys as the geometries, one entry for each layout, and must be
    // kept in step with them.
    Diagram::GeoStatsMap stats;
    stats[Diagram::StdLayout] = GeometryBasedStats(2, 20.0, 3, 21.0);
    stats[3] = GeometryBasedStats(1, 10.0, 2, 11.0);
    auto diagram = std::make_shared<Diagram>(StockSpec(birch, row, false), geometries, stats);
    // The last argument selects layout 3 for this stack, while the single one below uses the
    // standard layout of the same diagram.
    auto stack = std::make_shared<IdenticalDiagramStack>(diagram, 3, PresentationState(), 3);
    PresentationState odd;
    odd.IsChecked = true;
    odd.IsFancyAnnotationStyle = true;
    // Only state 1 is changed, so the three copies do not all carry the same presentation.
    stack->SetPresentationState(1, odd);
    auto single =
        std::make_shared<IdenticalDiagramStack>(diagram, 1, PresentationState(), Diagram::StdLayout);
    const std::string bytes = Stored([&](CArchive& ar) {
        RealArchive wrapper(ar);
        auto mapper =
            std::make_shared<IdentityMapper>(std::make_shared<IdentityMapper::PartList>(parts), wrapper);
        // One mapper serves all three writes. The first stack comes twice, giving a repeated
        // reference, and the single stack shares its diagram with it.
        for (const auto& each : {stack, stack, single})
            IdentityMapper::SerializeRef(wrapper, mapper, each);
    });
    Seed("diagram_stacks", "stacks", bytes);
}

// A sheet-good target of parts 1 and 2 with a pinned stack, then its results: that stack and a new
// one on another row, each row counted by a bill row.
void ResultsSeeds()
{
    CMilledPart first{CPartID(1)};
    CMilledPart second{CPartID(2)};
    IdentityMapper::PartList parts{&first, &second};
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    std::vector<std::shared_ptr<SheetGoodSizeCost>> rows;
    // Both rows belong to the same sheet good and have the target's thickness of 0.75; they differ
    // in length, 96 and then 48 inches.
    for (double length : {96.0, 48.0})
    {
        auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(0.75));
        row->SetTrimmedSize(TrimmedSize(CDimension::FromInches(48), CDimension::FromInches(length),
                                        CDimension(), CDimension()));
        birch->GetStockRows().push_back(row);
        rows.push_back(row);
    }
    // Declared before the target that is built on it, so it is destroyed after it.
    PinnedItemsRegistry registry;
    auto target = std::make_shared<OptimizationTarget>(
        std::make_shared<ThicknessBasedOptTarget>(birch, CDimension::FromInches(0.75)), registry);
    target->AddPart(&first);
    target->AddPart(&second);
    const auto at = [](double inches) { return CDimension::FromInches(inches).GetFixedValue(); };
    OptimizationResults::Stacks stacks;
    OptimizationResults::LineItems items;
    // Each pass adds one stack and one bill row, so equal positions in the two lists belong
    // together. The parts end at 21 by 10 inches and fit the shorter sheet too.
    for (const auto& row : rows)
    {
        auto geometries = std::make_shared<Diagram::Geometries>();
        (*geometries)[Diagram::StdLayout] = {
            std::make_shared<DrawnPart>(&first, CRect(0, 0, at(10), at(10)), false),
            std::make_shared<DrawnPart>(&second, CRect(at(11), 0, at(21), at(10)), true)};
        Diagram::GeoStatsMap stats;
        stats[Diagram::StdLayout] = GeometryBasedStats(2, 20.0, 3, 21.0);
        auto diagram = std::make_shared<Diagram>(StockSpec(birch, row, false), geometries, stats);
        stacks.push_back(
            std::make_shared<IdenticalDiagramStack>(diagram, 2, PresentationState(), Diagram::StdLayout));
        items.push_back(std::make_shared<FuzzLineItem>(row));
        items.back()->AddStack(stacks.back());
    }
    // The front stack is the one on the 96-inch row. The target and the results share this object,
    // while the 48-inch stack is in the results alone.
    stacks.front()->Pin(registry);
    target->AddStack(stacks.front());
    target->SetOptimized(true);
    OptimizationResults results(target, stacks, items);
    Seed("optimization_results", "target-and-results", Stored([&](CArchive& ar) {
             RealArchive wrapper(ar);
             auto mapper =
                 std::make_shared<IdentityMapper>(std::make_shared<IdentityMapper::PartList>(parts), wrapper);
             // The target goes first and through the same mapper, so the results that follow can
             // refer to it and to its pinned stack instead of meeting them for the first time.
             IdentityMapper::SerializeRef(wrapper, mapper, target);
             results.Serialize(wrapper, mapper, FuzzLineItem::Make);
         }));
}

// Each of the six bills of a new project's bills of materials; a sheet-goods bill with the results
// of one target, its row and its stack over the two parts numbered 1 and 2; and a banding bill in
// the sectioned form of older project files.
void BillSeeds()
{
    BOM bom;
    // As with the part bodies, the position is the seed's first byte, from 0 for sheet goods to 5
    // for other items. The seeds below build on this order.
    const std::vector<std::pair<std::string, std::shared_ptr<BOMBase>>> bills = {
        {"sheet-goods", bom.GetSheetGoodsBOM()},
        {"dim-lumber", bom.GetDimLumberBOM()},
        {"rough-lumber", bom.GetRoughLumberBOM()},
        {"banding", bom.GetBandingBOM()},
        {"labor", bom.GetLaborBOM()},
        {"other-items", bom.GetNonMilledBOM()}};
    for (size_t i = 0; i < bills.size(); ++i)
        Seed("bills", bills[i].first,
             std::string(1, static_cast<char>(i)) + Stored([&](CArchive& ar) {
                 RealArchive wrapper(ar);
                 bills[i].second->Serialize(wrapper, std::make_shared<IdentityMapper>(wrapper));
             }));

    CMilledPart first{CPartID(1)};
    CMilledPart second{CPartID(2)};
    auto parts = std::make_shared<IdentityMapper::PartList>(IdentityMapper::PartList{&first, &second});
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(0.75));
    row->SetTrimmedSize(
        TrimmedSize(CDimension::FromInches(48), CDimension::FromInches(96), CDimension(), CDimension()));
    // The stack below has two copies against an inventory of one, so the bill needs more sheets
    // than are in stock.
    row->SetInventory(1);
    birch->GetStockRows().push_back(row);
    const auto at = [](double inches) { return CDimension::FromInches(inches).GetFixedValue(); };
    // Part 1 fills the sheet's first 48 by 24 inches; part 2, 30 by 12, starts at 24.125, leaving
    // an eighth of an inch between them.
    auto geometries = std::make_shared<Diagram::Geometries>();
    (*geometries)[Diagram::StdLayout] = {
        std::make_shared<DrawnPart>(&first, CRect(at(0), at(0), at(48), at(24)), false),
        std::make_shared<DrawnPart>(&second, CRect(at(0), at(24.125), at(30), at(36.125)), true)};
    Diagram::GeoStatsMap stats{{Diagram::StdLayout, GeometryBasedStats(2, 20.0, 3, 21.0)}};
    auto stack = std::make_shared<IdenticalDiagramStack>(
        std::make_shared<Diagram>(StockSpec(birch, row, false), geometries, stats), 2, PresentationState(),
        Diagram::StdLayout);
    PinnedItemsRegistry registry;
    auto target = std::make_shared<OptimizationTarget>(
        std::make_shared<ThicknessBasedOptTarget>(birch, CDimension::FromInches(0.75)), registry);
    target->AddPart(&first);
    target->AddPart(&second);
    SheetGoodsBOM sheets;
    // The line item is reached through the optimized-material interface, which has the calls to
    // make a row and to add results.
    auto entry = std::dynamic_pointer_cast<IOptimizedMaterialBOM>(sheets.FindOrAddLineItem(birch));
    // The row is made by the entry and given its stack before the results are built, so the bill
    // and the results share the same row and stack.
    auto item = entry->CreateLineItem(row);
    item->AddStack(stack);
    entry->AddResults(std::make_shared<OptimizationResults>(target, OptimizationResults::Stacks{stack},
                                                            OptimizationResults::LineItems{item}));
    // The totals are worked out after the results are added and before the bill is stored, so the
    // stored figures include them.
    sheets.RecalculateTotals();
    // The leading 0 is the index of sheet goods in the table above. Unlike the bills there, this
    // one names parts, so its mapper gets the part list.
    Seed("bills", "sheet-goods-results",
         std::string(1, '\0') + Stored([&](CArchive& ar) {
             RealArchive wrapper(ar);
             sheets.Serialize(wrapper, std::make_shared<IdentityMapper>(parts, wrapper));
         }));

    // Bill version, rows version and count, then one row: version, length and the banding's
    // older body (feet, half-inch overhang, 0.25 a foot marked up 10 %, vendor Woodline).
    const archive_bytes::Bytes older =
        archive_bytes::Builder().Int(1).Int(0).UInt(1).Int(1).Double(10.5).Append(
            SimpleBandingBody(L"Cherry", false, BandingInfo::Feet, L"Pre-glued"));
    // Byte 6 is one past the last index of the table, which sets the older form apart from the
    // current banding bill at 3.
    Seed("bills", "banding-sections", std::string(1, '\6') + std::string(older.begin(), older.end()));
}

// The optimization manager's record: a rough-lumber target of two parts and a labor entry,
// stored for a locked project and for an open one.
void OptimizationBlockSeeds()
{
    // A deque does not move its elements when it grows at the end, so the addresses kept in the
    // list and the references given to the manager stay valid. A vector could move the parts and
    // leave them dangling.
    std::deque<CMilledPart> parts;
    auto list = std::make_shared<IdentityMapper::PartList>();
    auto oak = std::make_shared<CRoughLumber>(CString(L"Red oak"));
    oak->AddSizeCost(std::make_shared<RoughLumberSizeCost>(CDimension::FromInches(0.875)));
    BOMOptMgr manager;
    // Part numbers and copies both follow the counter. Parts 1 and 2 go to the manager with their
    // material and thickness already set; part 3 is only in the mapper's list, so the list holds
    // more than the targets use.
    for (int i = 1; i <= 3; ++i)
    {
        CMilledPart& part = parts.emplace_back(CPartID(i));
        part.SetOwnMaterial(oak);
        part.SetThickness(CDimension::FromInches(0.875));
        part.SetCopies(i);
        list->push_back(&part);
        if (i < 3)
            manager.AddMilledPart(part);
    }
    CLaborPart labor;
    labor.SetMaterial(std::make_shared<CLaborMaterial>(CString(L"Assembly")));
    labor.SetAmount(2.5);
    manager.AddLaborPart(labor);
    // The first byte repeats the flag passed to Serialize, 0 for open and 1 for locked, so it must
    // agree with the body behind it. Each pass has a new mapper and starts without references from
    // the one before.
    for (const bool locked : {false, true})
        Seed("optimization_block", locked ? "locked" : "open",
             std::string(1, static_cast<char>(locked ? 1 : 0)) + Stored([&](CArchive& ar) {
                 RealArchive wrapper(ar);
                 manager.Serialize(wrapper, locked, std::make_shared<IdentityMapper>(list, wrapper));
             }));
}
} // namespace seeds
