/*
 * Checks what makes two optimization targets the same, which stock rows a target takes, and what
 * clears its optimized flag. Criteria are compared by material identity and by thickness within a
 * tolerance, and only rows of the target's thickness become its stock.
 */
#include "ManagerFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Adds the offset to the stored fixed value and not in inches, so no rounding shifts the tolerance
// limits under test.
std::shared_ptr<ThicknessBasedOptTarget> Criteria(const std::shared_ptr<CSheetGoodEx>& material, int counts)
{
    return std::make_shared<ThicknessBasedOptTarget>(
        material,
        CDimension::FromFixedValue(CDimension::FromInches(SheetThickness).GetFixedValue() + counts));
}

TEST(TargetCriteriaTest, ThicknessesWithinTheWideToleranceShareATarget)
{
    auto material = MakeSheetGood();
    const auto base = Criteria(material, 0);
    EXPECT_TRUE(base->IsEqual(Criteria(material, 20)));
    EXPECT_FALSE(base->IsEqual(Criteria(material, 40)));
    // IsLess has a narrower limit than IsEqual: it already orders 3 counts, while IsEqual accepts
    // 20. Neither can be derived from the other.
    EXPECT_FALSE(base->IsLess(*Criteria(material, 2)));
    EXPECT_TRUE(base->IsLess(*Criteria(material, 3)));
}

TEST(TargetCriteriaTest, MaterialIdentityNotNameDecides)
{
    auto first = MakeSheetGood(L"Maple ply");
    auto second = MakeSheetGood(L"Maple ply");
    EXPECT_FALSE(Criteria(first, 0)->IsEqual(Criteria(second, 0)));
    EXPECT_TRUE(Criteria(first, 0)->IsEqual(Criteria(first, 0)));
    // Which material sorts first is left open; exactly one of the two directions must hold.
    EXPECT_NE(Criteria(first, 0)->IsLess(*Criteria(second, 0)),
              Criteria(second, 0)->IsLess(*Criteria(first, 0)));
}

TEST(TargetCriteriaTest, StockOfOtherThicknessIsNotTheTargets)
{
    auto material = MakeSheetGood();
    auto row = AddSheetRow(*material, 48, 96);
    auto thin = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(0.5));
    material->GetStockRows().push_back(thin);
    PinnedItemsRegistry registry;
    auto target = MakeTarget(material, registry);
    ASSERT_EQ(target->GetStock().size(), 1u);
    EXPECT_EQ(target->GetStock()[0], row);
    EXPECT_EQ(target->GetMaterialKind(), material->GetTypeCode());
}

TEST(TargetCriteriaTest, PartListChangesClearTheOptimizedFlag)
{
    auto material = MakeSheetGood();
    PinnedItemsRegistry registry;
    PartStore store;
    CMilledPart& part = store.Add(material, 1, 10, 10, 1);
    CMilledPart& other = store.Add(material, 2, 10, 10, 1);
    auto target = MakeTarget(material, registry);
    target->AddPart(&part);
    target->SetOptimized(true);
    // This part was never added to the target, yet removing it clears the flag all the same.
    target->RemovePart(&other);
    EXPECT_FALSE(target->IsOptimized());
    target->SetOptimized(true);
    target->RefreshStock(registry, false);
    EXPECT_TRUE(target->IsOptimized());
    target->RefreshStock(registry, true);
    EXPECT_FALSE(target->IsOptimized());
}
} // namespace
