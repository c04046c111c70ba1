/*
 * Adds uses of materials, stock rows and bandings to a registry, takes them away again and asks
 * after each step what is still pinned. Materials and rows are held by a count, bandings by the
 * diagrams that use them, and an object is released when its count or its diagrams run out. Later
 * tests reach a nominal size through a row, empty the registry and move counts to other objects
 * through a mapper. The last test leaves the registry aside and checks how the identities of a
 * material and its rows are set and cleared.
 */
#include "materials/PinnedItemsRegistry.h"

#include "foundation/IdentityMapper.h"
#include "materials/CNominalSize.h"
#include "materials/CSheetGoodEx.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/SheetGoodSizeCost.h"
#include "materials/SimpleBanding.h"

#include <gtest/gtest.h>

namespace
{
// The row is not linked to the material here; a test that needs the link adds the row to the
// material's stock rows itself.
struct Stock
{
    std::shared_ptr<CSheetGoodEx> material = std::make_shared<CSheetGoodEx>(CString(L"Birch"));
    std::shared_ptr<SheetGoodSizeCost> row = std::make_shared<SheetGoodSizeCost>();
};

// The registry never looks into the diagrams it names; any object stands for one.
std::shared_ptr<Diagram> SomeDiagram()
{
    // The cast keeps the int's ownership, so it is freed as an int. The result is non-null and
    // differs from that of another live call, but must not be dereferenced as a Diagram.
    return std::reinterpret_pointer_cast<Diagram>(std::make_shared<int>(0));
}
}

TEST(PinnedItemsRegistry, StockCountsAddAndLeaveNoEmptyEntries)
{
    Stock stock;
    PinnedItemsRegistry registry;
    registry.AddStockUse(stock.row, 2);
    registry.AddStockUse(stock.row, 3);
    // The counts run 2 + 3 = 5, then 5 - 2 = 3, then 3 - 3 = 0, where the row is no longer pinned.
    EXPECT_EQ(registry.GetPinnedStockCount(stock.row.get()), 5u);
    registry.RemoveStockUse(stock.row.get(), 2);
    EXPECT_EQ(registry.GetPinnedStockCount(stock.row.get()), 3u);
    EXPECT_TRUE(registry.IsSizeRowPinned(stock.row.get()));
    registry.RemoveStockUse(stock.row.get(), 3);
    EXPECT_EQ(registry.GetPinnedStockCount(stock.row.get()), 0u);
    EXPECT_FALSE(registry.IsSizeRowPinned(stock.row.get()));
}

TEST(PinnedItemsRegistry, MaterialUsesAndWhetherAnythingIsPinned)
{
    Stock stock;
    PinnedItemsRegistry registry;
    EXPECT_FALSE(registry.HasPinnedItems());
    EXPECT_FALSE(registry.IsMaterialPinned(stock.material));
    EXPECT_EQ(registry.GetPinnedStockCount(stock.row.get()), 0u);
    EXPECT_FALSE(registry.IsItemPinned(stock.material.get()));
    registry.AddMaterialUse(stock.material, 2);
    EXPECT_TRUE(registry.HasPinnedItems());
    EXPECT_TRUE(registry.IsMaterialPinned(stock.material));
    EXPECT_EQ(registry.GetMaterialUseCount(stock.material.get()), 2);
    registry.RemoveMaterialUse(stock.material, 2);
    EXPECT_FALSE(registry.HasPinnedItems());
}

TEST(PinnedItemsRegistry, RemovingWhatIsNotThereIsIgnored)
{
    Stock stock;
    PinnedItemsRegistry registry;
    registry.RemoveMaterialUse(stock.material, 1);
    registry.RemoveStockUse(stock.row.get(), 1);
    registry.RemoveBandingUse(std::make_shared<SimpleBanding>(), SomeDiagram());
    // A null row is accepted and ignored like an unknown one.
    registry.RemoveStockUse(nullptr, 1);
    EXPECT_FALSE(registry.HasPinnedItems());
    // More removed than counted leaves no entry with a negative count.
    registry.AddStockUse(stock.row, 1);
    registry.RemoveStockUse(stock.row.get(), 4);
    EXPECT_FALSE(registry.IsSizeRowPinned(stock.row.get()));
}

TEST(PinnedItemsRegistry, ABandingStaysPinnedUntilItsLastDiagramIsUnpinned)
{
    auto banding = std::make_shared<SimpleBanding>(CString(L"Edge"));
    const auto first = SomeDiagram();
    const auto second = SomeDiagram();
    PinnedItemsRegistry registry;
    registry.AddBandingUses({banding}, first);
    registry.AddBandingUses({banding}, second);
    // The lookup gives null for a banding without diagrams, so the test must stop here before the
    // next line dereferences the result.
    ASSERT_TRUE(registry.FindBandingDiagrams(banding.get()));
    EXPECT_EQ(registry.FindBandingDiagrams(banding.get())->size(), 2u);
    registry.RemoveBandingUses({banding}, first);
    EXPECT_TRUE(registry.IsItemPinned(banding.get()));
    registry.RemoveBandingUses({banding}, second);
    EXPECT_FALSE(registry.IsItemPinned(banding.get()));
    EXPECT_EQ(registry.FindBandingDiagrams(banding.get()), nullptr);
}

TEST(PinnedItemsRegistry, ANominalSizeIsPinnedThroughARowThatUsesIt)
{
    auto size = std::make_shared<CNominalSize>();
    auto row = std::make_shared<DimLumberSizeCost>();
    // The registry is later given just the row, so it has to find the size through it.
    row->SetNominalSize(size);
    PinnedItemsRegistry registry;
    EXPECT_FALSE(registry.IsNominalSizePinned(size));
    registry.AddStockUse(row, 1);
    EXPECT_TRUE(registry.IsNominalSizePinned(size));
    EXPECT_FALSE(registry.IsNominalSizePinned(std::make_shared<CNominalSize>()));
    // A row that no longer exists names no size.
    row.reset();
    // The test gave up its pointer to the row without removing the use, so the count of 1 must not
    // make the size look pinned.
    EXPECT_FALSE(registry.IsNominalSizePinned(size));
}

TEST(PinnedItemsRegistry, ClearEmptiesEverything)
{
    Stock stock;
    PinnedItemsRegistry registry;
    registry.AddMaterialUse(stock.material, 1);
    registry.AddStockUse(stock.row, 1);
    registry.AddBandingUse(std::make_shared<SimpleBanding>(), SomeDiagram());
    registry.Clear();
    EXPECT_FALSE(registry.HasPinnedItems());
    EXPECT_FALSE(registry.IsSizeRowPinned(stock.row.get()));
}

TEST(PinnedItemsRegistry, RemapKeepsCountsUnderTheMappedObjects)
{
    Stock stock;
    PinnedItemsRegistry registry;
    registry.AddMaterialUse(stock.material, 2);
    registry.AddStockUse(stock.row, 2);
    auto mapper = std::make_shared<IdentityMapper>(std::make_shared<IdentityMapper::PartList>());
    auto copy = std::make_shared<SheetGoodSizeCost>();
    // The copy is registered under the old row's identity, which is how the remap finds it. The
    // count of 2 then belongs to the copy and the old row answers 0.
    mapper->RegisterAs(copy, stock.row->GetIdentity());
    registry.Remap(mapper);
    EXPECT_EQ(registry.GetPinnedStockCount(copy.get()), 2u);
    EXPECT_EQ(registry.GetPinnedStockCount(stock.row.get()), 0u);
    EXPECT_TRUE(registry.HasPinnedItems());
}

TEST(PinnableID, ClearingAMaterialsIdentityClearsItsRowsButNotTheOtherWay)
{
    Stock stock;
    // Clearing the material's identity reaches the row through this list.
    stock.material->GetStockRows().push_back(stock.row);
    stock.material->EnsurePinnableID();
    stock.row->EnsurePinnableID();
    const PinId kept = stock.material->GetPinnableID();
    // A second call must keep the identity already given, or references to it would no longer
    // match.
    stock.material->EnsurePinnableID();
    EXPECT_EQ(stock.material->GetPinnableID(), kept);
    stock.row->ClearPinnableID();
    EXPECT_EQ(stock.material->GetPinnableID(), kept);
    // The row gets an identity again so that the final check shows the effect of clearing the
    // material, not of the row's own clearing above.
    stock.row->EnsurePinnableID();
    stock.material->ClearPinnableID();
    EXPECT_FALSE(stock.material->GetPinnableID().IsSet());
    EXPECT_FALSE(stock.row->GetPinnableID().IsSet());
    stock.material->EnsurePinnableID();
    EXPECT_TRUE(stock.material->GetPinnableID().IsSet());
}
