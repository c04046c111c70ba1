/*
 * Checks the index that gathers what is missing, differing or in conflict when materials are
 * synchronized. What counts as the same entry depends on the kind: missing items and vendors go by
 * exact name, nominal sizes by thickness within a tolerance, and differing materials, banding and
 * stock rows by pin identity or, without one, by the object itself. Adding a second item under an
 * existing key keeps one entry, and where the tests look at its value, the later item has replaced
 * the earlier.
 */
#include "materials/MaterialSyncConflicts.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNominalSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/NMCategory.h"
#include "materials/SheetGoodSizeCost.h"
#include "materials/SimpleBanding.h"

#include <gtest/gtest.h>

namespace
{
// Takes the thickness in raw fixed-point units, so tests can step one unit at a time around the
// tolerance.
std::shared_ptr<CNominalSize> NominalSize(int32_t units)
{
    auto size = std::make_shared<CNominalSize>();
    size->SetNominalThickness(CDimension::FromFixedValue(units));
    return size;
}
}

TEST(MaterialSyncConflicts, StartsEmpty)
{
    const MaterialSyncConflicts index;
    EXPECT_TRUE(index.IsEmpty());
    EXPECT_FALSE(index.HasMissing());
    EXPECT_FALSE(index.HasDiffering());
    EXPECT_TRUE(index.GetMaterialConflicts().empty());
}

TEST(MaterialSyncConflicts, OneEntryPerNameHoldingTheLastItem)
{
    MaterialSyncConflicts index;
    const auto first = std::make_shared<CSheetGoodEx>(L"Oak");
    const auto second = std::make_shared<CSheetGoodEx>(L"Oak");
    index.AddMissingMilledMaterial(first);
    index.AddMissingMilledMaterial(second);
    // Keys respect case: oak gets its own entry beside Oak, while the second Oak replaces the
    // first. That makes two entries from three additions.
    index.AddMissingMilledMaterial(std::make_shared<CSheetGoodEx>(L"oak"));
    ASSERT_EQ(index.GetMissingMilledMaterials().size(), 2u);
    EXPECT_EQ(index.GetMissingMilledMaterials().at(L"Oak"), second);
    EXPECT_TRUE(index.HasMissing());
    EXPECT_FALSE(index.IsEmpty());

    // The key is taken when the item is added.
    second->SetName(L"Walnut");
    // Renaming the item afterwards does not move its entry, which is still filed under Oak.
    EXPECT_EQ(index.GetMissingMilledMaterials().count(L"Walnut"), 0u);

    // Items go by their names, deleted or not.
    auto goneA = std::make_shared<CNonMilledMaterial>(L"A");
    auto goneB = std::make_shared<CNonMilledMaterial>(L"B");
    goneA->SetDeleted(true);
    goneB->SetDeleted(true);
    index.AddMissingOtherItem(goneA);
    index.AddMissingOtherItem(goneB);
    ASSERT_EQ(index.GetMissingOtherItems().size(), 2u);
    EXPECT_EQ(index.GetMissingOtherItems().at(L"B"), goneB);

    // Each kind has its own collection, so these additions leave the sheet goods and other items
    // counted above unchanged.
    index.AddMissingLabor(std::make_shared<CLaborMaterial>(L"Assembly"));
    index.AddMissingBanding(std::make_shared<SimpleBanding>(L"Maple"));
    index.AddMissingCategory(std::make_shared<NMCategory>(L"Hinges"));
    EXPECT_EQ(index.GetMissingLabor().size(), 1u);
    EXPECT_EQ(index.GetMissingBanding().size(), 1u);
    EXPECT_EQ(index.GetMissingCategories().size(), 1u);
}

TEST(MaterialSyncConflicts, VendorsAreEnteredOnceByName)
{
    MaterialSyncConflicts index;
    const auto acme = std::make_shared<CVendor>(L"Acme");
    auto rowA = std::make_shared<SheetGoodSizeCost>();
    auto rowB = std::make_shared<SheetGoodSizeCost>();
    rowA->SetVendor(acme);
    rowB->SetVendor(acme);
    // Both rows share one vendor object, so only one entry results. The lookups that follow use
    // new objects and show that the exact name decides: Acme is found, ACME is not.
    index.AddDifferingVendor(rowA->GetVendor());
    index.AddDifferingVendor(rowB->GetVendor());
    EXPECT_EQ(index.GetDifferingVendors().size(), 1u);
    EXPECT_TRUE(index.HasDifferingVendor(std::make_shared<CVendor>(L"Acme")));
    EXPECT_FALSE(index.HasDifferingVendor(std::make_shared<CVendor>(L"ACME")));
    EXPECT_TRUE(index.HasDiffering());

    auto goneA = std::make_shared<CVendor>(L"X");
    auto goneB = std::make_shared<CVendor>(L"Y");
    goneA->SetDeleted(true);
    goneB->SetDeleted(true);
    index.AddMissingVendor(goneA);
    index.AddMissingVendor(goneB);
    // Vendors go by their names, deleted or not.
    ASSERT_EQ(index.GetMissingVendors().size(), 2u);
    EXPECT_EQ(index.GetMissingVendors().begin()->first, CString(L"X"));
}

TEST(MaterialSyncConflicts, NominalSizesWithinTheLengthToleranceShareAnEntry)
{
    MaterialSyncConflicts index;
    const int32_t quarter = 16384 / 4;
    index.AddDifferingNominalSize(NominalSize(quarter));
    // 4096 and 4098 are two units apart and share an entry, which then holds the later object.
    const auto close = NominalSize(quarter + 2);
    index.AddDifferingNominalSize(close);
    ASSERT_EQ(index.GetDifferingNominalSizes().size(), 1u);
    EXPECT_EQ(index.GetDifferingNominalSizes().begin()->second, close);
    // The entry's key is still the first thickness, 4096: 4094 is two units away and is found,
    // while 4099 is three away and is not. Had the key moved to 4098, both answers would be
    // reversed.
    EXPECT_TRUE(index.HasDifferingNominalSize(NominalSize(quarter - 2)));
    EXPECT_FALSE(index.HasDifferingNominalSize(NominalSize(quarter + 3)));
    // Being out of tolerance of the key 4096, this size gets a second entry, although it is only
    // one unit from the object stored in the first.
    index.AddDifferingNominalSize(NominalSize(quarter + 3));
    EXPECT_EQ(index.GetDifferingNominalSizes().size(), 2u);

    index.AddMissingNominalSize(NominalSize(quarter * 4));
    // Missing sizes follow the same rule: 16384 and 16383 are one unit apart and make one entry.
    index.AddMissingNominalSize(NominalSize(quarter * 4 - 1));
    EXPECT_EQ(index.GetMissingNominalSizes().size(), 1u);
}

TEST(MaterialSyncConflicts, PinIdentitiesKeyTheDifferingItems)
{
    MaterialSyncConflicts index;
    // Items without a pin identity stay apart.
    const auto plainA = std::make_shared<CSheetGoodEx>(L"Birch");
    const auto plainB = std::make_shared<CSheetGoodEx>(L"Cherry");
    index.AddDifferingMaterial(plainA);
    index.AddDifferingMaterial(plainB);
    EXPECT_EQ(index.GetDifferingMaterials().size(), 2u);
    EXPECT_TRUE(index.HasDifferingMaterial(plainA));
    // An equal name is not enough: without a pin identity only the very object that was added is
    // recognized.
    EXPECT_FALSE(index.HasDifferingMaterial(std::make_shared<CSheetGoodEx>(L"Birch")));

    // The same pin identity on two objects is one entry.
    const auto pinnedA = std::make_shared<CSheetGoodEx>(L"Maple");
    const auto pinnedB = std::make_shared<CSheetGoodEx>(L"Maple");
    pinnedA->SetValue(PinId(100, 7));
    pinnedB->SetValue(PinId(100, 7));
    index.AddDifferingMaterial(pinnedA);
    index.AddDifferingMaterial(pinnedB);
    // The two plain materials plus one shared entry for the pinned pair.
    EXPECT_EQ(index.GetDifferingMaterials().size(), 3u);
    EXPECT_TRUE(index.HasDifferingMaterial(pinnedA));

    auto row = std::make_shared<SheetGoodSizeCost>();
    row->SetValue(PinId(5, 9));
    index.AddPinnedStockRow(row);
    auto twin = std::make_shared<SheetGoodSizeCost>();
    twin->SetValue(PinId(5, 9));
    // The twin was never added; it is found because its pin identity equals that of the row.
    EXPECT_TRUE(index.HasPinnedStockRow(twin));

    auto banding = std::make_shared<SimpleBanding>(L"Edge");
    index.AddDifferingBanding(banding);
    EXPECT_TRUE(index.HasDifferingBanding(banding));
    // Banding without a pin identity is matched by object too, even when the names are equal.
    EXPECT_FALSE(index.HasDifferingBanding(std::make_shared<SimpleBanding>(L"Edge")));
}

TEST(MaterialSyncConflicts, ConflictsAloneLeaveTheIndexEmpty)
{
    MaterialSyncConflicts index;
    const auto project = std::make_shared<CSheetGoodEx>(L"Oak");
    const auto databaseA = std::make_shared<CSheetGoodEx>(L"Oak Ply");
    const auto databaseB = std::make_shared<CSheetGoodEx>(L"Oak Veneer");
    index.AddMaterialConflict(project, databaseA);
    // The project material is the key, so the second database candidate replaces the first instead
    // of adding an entry.
    index.AddMaterialConflict(project, databaseB);
    index.AddBandingConflict(std::make_shared<SimpleBanding>(L"a"), std::make_shared<SimpleBanding>(L"b"));
    // IsEmpty does not take conflicts into account, so a caller interested in them has to look at
    // the conflict collections as well.
    EXPECT_TRUE(index.IsEmpty());
    ASSERT_EQ(index.GetMaterialConflicts().size(), 1u);
    EXPECT_EQ(index.GetMaterialConflicts().begin()->second.first, project);
    EXPECT_EQ(index.GetMaterialConflicts().begin()->second.second, databaseB);
    // Keyed by pin identity: another project object of the same identity is the same entry.
    const auto pinned = std::make_shared<CSheetGoodEx>(L"Walnut");
    pinned->SetValue(PinId(3, 4));
    const auto twin = std::make_shared<CSheetGoodEx>(L"Walnut");
    twin->SetValue(PinId(3, 4));
    index.AddMaterialConflict(pinned, databaseA);
    index.AddMaterialConflict(twin, databaseB);
    // One entry for Oak, keyed by its object, and one for both Walnut objects. The banding
    // conflict is kept in its own collection.
    EXPECT_EQ(index.GetMaterialConflicts().size(), 2u);
    EXPECT_EQ(index.GetBandingConflicts().size(), 1u);
}
