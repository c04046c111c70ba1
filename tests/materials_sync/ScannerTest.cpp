/*
 * Checks how the differences between a project's materials and the database are sorted into the
 * lists of a MaterialSyncConflicts. A test fills a Project and a CMaterials, runs a
 * MaterialSyncScanner over both and reads the conflicts it hands back. Materials that are merely
 * used can turn up as missing. Pinned ones are also compared in content, which can make them
 * differing, renamed or short of a stock row, but for that a test has to register the uses and
 * point source->pinnedItems at the registry.
 */
#include "SyncFixtures.h"

#include "document/CPKRDoc.h"
#include "materials_sync/MakeConflictScanSource.h"
#include "materials_sync/MaterialSyncScanner.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Follows the map's order and not the order of adding, so expected lists are written in key order:
// Oak, Pine and Cherry added in turn are read back as Cherry, Oak, Pine. The text comes from the
// item, so it shows the project's own spelling.
template <class Map>
std::vector<CString> Names(const Map& map)
{
    std::vector<CString> names;
    for (const auto& [key, item] : map)
        names.push_back(item->GetName());
    return names;
}

class Scanner : public ::testing::Test
{
protected:
    // The defaults have to be installed before a test fetches one, as the placeholder test does.
    Scanner() { InstallDefaultMaterials(); }

    // Uses a new scanner for each call. The conflicts are shared, so they stay valid after the
    // scanner is gone.
    std::shared_ptr<MaterialSyncConflicts> Scan()
    {
        MaterialSyncScanner scanner(project.source, database);
        scanner.Scan();
        return scanner.GetConflicts();
    }
    // Returns the vendor that was put into the database, so that a stock row can refer to one the
    // scan will find.
    std::shared_ptr<CVendor> DatabaseVendor(const wchar_t* name)
    {
        auto vendor = std::make_shared<CVendor>(CString(name));
        database.AddVendor(vendor);
        return vendor;
    }

    CMaterials database{true};
    Project project;
};
}

// Empty and blank names, the text "Not Specified" and the installed defaults all stand for no
// material, whichever kind of item carries them.
TEST_F(Scanner, PlaceholdersNeverCountAsMissing)
{
    for (const wchar_t* name : {L"", L"   ", L"\t", L"Not Specified"})
        project.AddMilled(Sheet(name));
    project.AddMilled(GetDefaultSheetGood());
    project.AddMilled(GetDefaultDimLumber());
    project.AddOtherItem(GetDefaultNonMilledMaterial());
    project.AddLabor(GetDefaultLaborMaterial());
    project.source->primaryBanding = GetDefaultBanding();
    // A blank name is enough to make this a placeholder, although the banding has a real
    // decrement.
    project.source->secondaryBanding = Banding(L"  ", 0.02);
    // Not a placeholder: only the exact text stands for no material.
    project.AddMilled(Sheet(L"not specified"));

    const auto conflicts = Scan();
    EXPECT_EQ(Names(conflicts->GetMissingMilledMaterials()), std::vector<CString>{CString(L"not specified")});
    EXPECT_TRUE(conflicts->GetMissingBanding().empty());
    EXPECT_TRUE(conflicts->GetMissingOtherItems().empty());
    EXPECT_TRUE(conflicts->GetMissingLabor().empty());
}

// Nearly every kind has one item the database holds and one it lacks, so a lookup that finds too
// much or too little shows up in the lists. The items that are found are mostly spelled in another
// case, which must not matter.
TEST_F(Scanner, MissingItemsOfEveryKindAreCollectedOnceEach)
{
    const auto acme = DatabaseVendor(L"Acme");
    database.GetNominalSizeList().push_back(Nominal(1.0, 0.75));
    database.GetSheetGoodList().push_back(Sheet(L"Birch"));
    database.GetLaborList().push_back(std::make_shared<CLaborMaterial>(CString(L"Assembly")));
    database.GetCategoryList().push_back(std::make_shared<NMCategory>(CString(L"Hinges")));
    database.AddBanding(Banding(L"Birch tape", 0.02));

    // In the database under other case: found.
    auto birch = Sheet(L"BIRCH");
    // Acme is in the database, so this row adds nothing to the missing vendors.
    SheetRow(birch, acme);
    project.AddMilled(birch);
    // Missing, twice over, with a vendor the database lacks on one of its rows.
    auto oak = Sheet(L"Oak");
    SheetRow(oak, acme);
    // Oak is added twice below with this row, yet Oak and Zed Supply must each be listed once.
    SheetRow(oak, std::make_shared<CVendor>(CString(L"Zed Supply")));
    project.AddMilled(oak);
    project.AddMilled(oak);
    // Dimensioned and rough lumber with a nominal size the database lacks and one it has.
    auto pine = std::make_shared<CDimLumber>(CString(L"Pine"));
    auto pineRow = std::make_shared<DimLumberSizeCost>(Inches(1.5));
    // The database holds only the nominal size 1.0, so 2.0 is reported here while the cherry row's
    // 1.0 is found.
    pineRow->SetNominalSize(Nominal(2.0, 1.5));
    pine->GetStockRows().push_back(pineRow);
    project.AddMilled(pine);
    auto cherry = std::make_shared<CRoughLumber>(CString(L"Cherry"));
    auto cherryRow = std::make_shared<RoughLumberSizeCost>(Inches(0.75));
    cherryRow->SetNominalSize(Nominal(1.0, 0.75));
    cherry->GetStockRows().push_back(cherryRow);
    project.AddMilled(cherry);
    // A material of the settings, and a part that takes it needs no own check.
    project.source->primaryMaterial = Sheet(L"Maple");
    CMilledPart& byRole = project.AddMilled(Sheet(L"Walnut"));
    // The part now takes the project's primary material, Maple. Its own Walnut no longer counts
    // and must stay out of the missing list.
    byRole.SetMaterialMode(MaterialMode::Primary);
    // Banding: one the database has, one it lacks (on two edges), by role.
    CMilledPart& banded = project.AddMilled(birch);
    BandEdge(banded, BandingSide::Front, Banding(L"birch tape", 0.02));
    const auto teak = Banding(L"Teak tape", 0.02, std::make_shared<CVendor>(CString(L"Tape Co")));
    BandEdge(banded, BandingSide::Back, teak);
    // The same banding on a second edge must not give a second entry. Its vendor, Tape Co, is
    // reported from here too.
    BandEdge(banded, BandingSide::Left, teak);
    project.source->secondaryBanding = Banding(L"Ash tape", 0.02);
    EdgeBandingChoice secondary;
    // The edge refers to the secondary banding by role, so Ash tape is reported through the
    // settings and not through the part.
    secondary.SetSecondary();
    banded.GetOwnBanding().SetEdge(BandingSide::Right, secondary);
    // Other items and labor.
    auto hinge = std::make_shared<CNonMilledMaterial>(CString(L"Hinge"));
    // The hinge itself is missing, but its category matches "Hinges" in the database, so only
    // Pulls is a missing category.
    hinge->SetCategory(std::make_shared<NMCategory>(CString(L"hinges")));
    project.AddOtherItem(hinge);
    auto pull = std::make_shared<CNonMilledMaterial>(CString(L"Pull"));
    pull->SetCategory(std::make_shared<NMCategory>(CString(L"Pulls")));
    pull->SetVendor(std::make_shared<CVendor>(CString(L"Hardware Inc")));
    project.AddOtherItem(pull);
    project.AddLabor(std::make_shared<CLaborMaterial>(CString(L"assembly")));
    project.AddLabor(std::make_shared<CLaborMaterial>(CString(L"Finishing")));

    const auto conflicts = Scan();
    EXPECT_EQ(Names(conflicts->GetMissingMilledMaterials()),
              (std::vector<CString>{L"Cherry", L"Maple", L"Oak", L"Pine"}));
    EXPECT_EQ(Names(conflicts->GetMissingBanding()), (std::vector<CString>{L"Ash tape", L"Teak tape"}));
    EXPECT_EQ(Names(conflicts->GetMissingVendors()),
              (std::vector<CString>{L"Hardware Inc", L"Tape Co", L"Zed Supply"}));
    EXPECT_EQ(Names(conflicts->GetMissingOtherItems()), (std::vector<CString>{L"Hinge", L"Pull"}));
    EXPECT_EQ(Names(conflicts->GetMissingCategories()), std::vector<CString>{CString(L"Pulls")});
    EXPECT_EQ(Names(conflicts->GetMissingLabor()), std::vector<CString>{CString(L"Finishing")});
    ASSERT_EQ(conflicts->GetMissingNominalSizes().size(), 1u);
    EXPECT_EQ(conflicts->GetMissingNominalSizes().begin()->first, Inches(2.0));
    EXPECT_TRUE(conflicts->HasMissing());
    // No pinned items were attached to the source, so there is nothing whose content could differ.
    EXPECT_FALSE(conflicts->HasDiffering());
}

// The two Birch sheets are separate objects and the test gives neither a pin ID, so they are
// matched by name.
TEST_F(Scanner, AProjectTheDatabaseCoversHasNoConflicts)
{
    database.GetSheetGoodList().push_back(Sheet(L"Birch"));
    project.AddMilled(Sheet(L"Birch"));
    EXPECT_TRUE(Scan()->IsEmpty());
}

namespace
{
// A pinned sheet good of the project against what the database holds of it.
struct PinnedCase
{
    const char* what;
    const wchar_t* databaseName; // null: no such material
    // Gives the database's material the pin ID of the project's one, which links the two even
    // under different names.
    bool samePin;
    // The project's sheet is made with the default kerf, which cuts like 0.125 here; 0.25 makes
    // the content differ.
    double databaseKerf;
    // Whether the database's material has a stock row with the pin ID of the pinned row.
    bool databaseKeepsRow;
    // Expected list sizes. The edited count is read from the differing materials and the renamed
    // count from the material conflicts.
    size_t missing, edited, pinnedRows, renamed, editedVendors;
    // Not simply the sum of the counts: a rename alone is recorded, but the conflicts still count
    // as empty.
    bool empty;
};
}

// The pin ID links a renamed material only while the content agrees. With another name and another
// kerf, the project's Birch counts as missing; with the same name and another kerf, it counts as
// edited.
TEST_F(Scanner, PinnedSheetGoodsAgainstTheDatabase)
{
    const PinnedCase cases[] = {
        {"same name, cuts alike", L"Birch", false, 0.125, true, 0, 0, 0, 0, 0, true},
        {"renamed, cuts alike", L"Birch ply", true, 0.125, true, 0, 0, 0, 1, 0, true},
        {"same pin, renamed and other kerf", L"Birch ply", true, 0.25, true, 1, 0, 0, 0, 0, false},
        {"same name, other kerf", L"Birch", false, 0.25, true, 0, 1, 0, 0, 1, false},
        {"same name, pinned row gone", L"Birch", true, 0.125, false, 0, 0, 1, 0, 1, false},
        {"not in the database", nullptr, false, 0.125, true, 1, 0, 0, 0, 0, false},
    };
    for (const PinnedCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A database and a project of its own for each case, so that no material or pin carries
        // over to the next one.
        CMaterials db(true);
        Project pinned;
        auto birch = Sheet(L"Birch");
        birch->EnsurePinnableID();
        // A vendor the database lacks: it shows only where the row is checked.
        const auto row = SheetRow(birch, std::make_shared<CVendor>(CString(L"Gone Lumber")));
        row->EnsurePinnableID();
        pinned.AddMilled(birch);
        // The material and its row are registered separately; without the row's use, its absence
        // from the database would not be a conflict.
        pinned.registry.AddMaterialUse(birch, 1);
        pinned.registry.AddStockUse(row, 1);
        pinned.source->pinnedItems = &pinned.registry;
        if (c.databaseName)
        {
            auto inDatabase = Sheet(c.databaseName, c.databaseKerf);
            if (c.samePin)
                inDatabase->SetValue(birch->GetPinnableID());
            if (c.databaseKeepsRow)
            {
                auto kept = SheetRow(inDatabase, nullptr);
                kept->SetValue(row->GetPinnableID());
            }
            db.GetSheetGoodList().push_back(inDatabase);
        }

        MaterialSyncScanner scanner(pinned.source, db);
        scanner.Scan();
        const auto& conflicts = *scanner.GetConflicts();
        EXPECT_EQ(conflicts.GetMissingMilledMaterials().size(), c.missing);
        EXPECT_EQ(conflicts.GetDifferingMaterials().size(), c.edited);
        EXPECT_EQ(conflicts.GetPinnedStockRows().size(), c.pinnedRows);
        EXPECT_EQ(conflicts.GetMaterialConflicts().size(), c.renamed);
        // The vendor Gone Lumber works as a probe. It is listed when the material's kerf differs
        // or the pinned row is gone, and not when material and row agree. For a missing material
        // it goes to the missing vendors instead.
        EXPECT_EQ(conflicts.GetDifferingVendors().size(), c.editedVendors);
        EXPECT_EQ(conflicts.IsEmpty(), c.empty);
        // A material the database lacks brings its rows' vendors to the missing items.
        EXPECT_EQ(conflicts.GetMissingVendors().size(), c.missing);
    }
}

TEST_F(Scanner, PinnedBandingAgainstTheDatabase)
{
    struct Case
    {
        const char* what;
        const wchar_t* databaseName;
        bool samePin;
        double decrement;
        size_t missing, edited, renamed;
    };
    const Case cases[] = {
        {"same name and decrement", L"Oak tape", false, 0.02, 0, 0, 0},
        {"renamed", L"Oak veneer tape", true, 0.02, 0, 0, 1},
        {"other decrement", L"Oak tape", false, 0.04, 0, 1, 0},
        {"gone", nullptr, false, 0.02, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CMaterials db(true);
        Project pinned;
        auto tape = Banding(L"Oak tape", 0.02);
        tape->EnsurePinnableID();
        pinned.source->primaryBanding = tape;
        auto sheet = Sheet(L"Oak ply");
        // A banding use is recorded against a diagram, so a small stack is made just to supply
        // one. The plywood is not part of the project.
        pinned.registry.AddBandingUse(tape, MakeStack(sheet, SheetRow(sheet, nullptr))->GetDiagram());
        pinned.source->pinnedItems = &pinned.registry;
        if (c.databaseName)
        {
            auto inDatabase = Banding(c.databaseName, c.decrement);
            if (c.samePin)
                inDatabase->SetValue(tape->GetPinnableID());
            db.AddBanding(inDatabase);
        }
        MaterialSyncScanner scanner(pinned.source, db);
        scanner.Scan();
        const auto& conflicts = *scanner.GetConflicts();
        EXPECT_EQ(conflicts.GetMissingBanding().size(), c.missing);
        EXPECT_EQ(conflicts.GetDifferingBanding().size(), c.edited);
        EXPECT_EQ(conflicts.GetBandingConflicts().size(), c.renamed);
    }
}

// The source takes its parts and settings from the document in both cases. Only the pinned items
// depend on whether the document is detached.
TEST(ConflictScanSourceOfADocument, TakesThePartsAndSettingsAndNoRegistryWhenDetached)
{
    InstallDefaultMaterials();
    PinnedItemsRegistry registry;
    for (const bool detached : {false, true})
    {
        SCOPED_TRACE(detached ? "detached" : "open");
        CPKRDoc doc(detached);
        auto* part = new CMilledPart(CPartID(1));
        doc.AppendMilledPart(part);
        auto* item = new CNonMilledPart(CPartID(1));
        doc.AppendOtherItem(item);
        auto maple = Sheet(L"Maple");
        doc.GetProjSettings().SetPrimaryMaterial(maple);
        const auto tape = Banding(L"Maple tape", 0.02);
        doc.GetProjSettings().SetBandings(tape, nullptr);

        const auto source = MakeConflictScanSource(doc, &registry);
        EXPECT_EQ(source->milledParts, std::vector<CMilledPart*>{part});
        EXPECT_EQ(source->otherItems, std::vector<CNonMilledPart*>{item});
        EXPECT_TRUE(source->laborParts.empty());
        EXPECT_EQ(source->primaryMaterial, maple);
        EXPECT_EQ(source->primaryBanding, tape);
        // The same registry is passed both times; for a detached document it is left out, so
        // nothing counts as pinned there.
        EXPECT_EQ(source->pinnedItems, detached ? nullptr : &registry);
    }
}

// The lumber matches the database by name, pin ID and cut, so it is neither missing nor edited.
// Only its pinned row is gone, and what that row refers to goes to the differing lists, not the
// missing ones.
TEST_F(Scanner, APinnedLumberRowTheDatabaseLostBringsItsNominalSizeAndVendorToThePinnedLists)
{
    auto pine = std::make_shared<CDimLumber>(CString(L"Pine"));
    pine->EnsurePinnableID();
    auto row = std::make_shared<DimLumberSizeCost>(Inches(1.5));
    row->SetNominalSize(Nominal(2.0, 1.5));
    row->SetVendor(std::make_shared<CVendor>(CString(L"Yard Co")));
    row->EnsurePinnableID();
    pine->GetStockRows().push_back(row);
    // Another row, not pinned: its references are not looked at.
    auto loose = std::make_shared<DimLumberSizeCost>(Inches(3.5));
    loose->SetNominalSize(Nominal(4.0, 3.5));
    // If this row were looked at, its nominal size 4.0 would be a second entry beside 2.0 in the
    // differing sizes.
    pine->GetStockRows().push_back(loose);
    project.AddMilled(pine);
    project.registry.AddMaterialUse(pine, 1);
    // Only this row is registered as used, which is what sets it apart from the loose one.
    project.registry.AddStockUse(row, 1);
    project.source->pinnedItems = &project.registry;
    // The database has the same lumber, cut alike, without that row.
    auto inDatabase = std::make_shared<CDimLumber>(CString(L"Pine"));
    inDatabase->SetValue(pine->GetPinnableID());
    database.GetDimLumberList().push_back(inDatabase);

    const auto conflicts = Scan();
    EXPECT_TRUE(conflicts->GetMissingMilledMaterials().empty());
    EXPECT_TRUE(conflicts->GetDifferingMaterials().empty());
    ASSERT_EQ(conflicts->GetPinnedStockRows().size(), 1u);
    // The conflict holds the project's own row object, not a copy.
    EXPECT_EQ(conflicts->GetPinnedStockRows().begin()->second, row);
    ASSERT_EQ(conflicts->GetDifferingNominalSizes().size(), 1u);
    EXPECT_EQ(conflicts->GetDifferingNominalSizes().begin()->first, Inches(2.0));
    EXPECT_EQ(Names(conflicts->GetDifferingVendors()), std::vector<CString>{CString(L"Yard Co")});
    EXPECT_TRUE(conflicts->GetMissingNominalSizes().empty());
    EXPECT_FALSE(conflicts->IsEmpty());
}
